#include "common/AtomicFileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

bool IsUsablePath(const QString& path, QString* error)
{
    if (path.isEmpty())
        return Fail(error, QStringLiteral("no file name"));
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return Fail(error, path + QStringLiteral(" is not a regular file"));
    return true;
}

// Writes everything and flushes Qt's buffer, so that an error of the file system (no space
// left, quota, I/O) shows here rather than being lost on close.
bool WriteAndFlush(QFileDevice& file, const QByteArray& data, QString* error)
{
    if (file.write(data) != data.size() || !file.flush())
        return Fail(error, file.errorString());
    return true;
}

}  // namespace

bool QuilWriteFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    if (!IsUsablePath(path, error))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(error, file.errorString());
    // Not committed on any failure below: QSaveFile's destructor removes the temporary.
    if (!WriteAndFlush(file, data, error))
        return false;
    // File systems that allocate late report a full disk only when the data is synced.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return Fail(error, QString::fromLocal8Bit(std::strerror(errno)));
    if (!file.commit())
        return Fail(error, file.errorString());
    return true;
}

bool QuilAppendToFile(const QString& path, const QByteArray& data, QString* error)
{
    if (!IsUsablePath(path, error))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return Fail(error, file.errorString());
    return WriteAndFlush(file, data, error);
}
