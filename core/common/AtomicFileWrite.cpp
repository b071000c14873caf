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

CAtomicFileWriter::CAtomicFileWriter(const QString& path) : m_path(path) {}

// Not committed: QSaveFile's destructor removes the temporary.
CAtomicFileWriter::~CAtomicFileWriter() = default;

bool CAtomicFileWriter::Open(QString* error)
{
    m_error.clear();
    if (!IsUsablePath(m_path, &m_error))
        return Fail(error, m_error);
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_error = m_file->errorString();
        m_file.reset();
        return Fail(error, m_error);
    }
    return true;
}

bool CAtomicFileWriter::Write(const char* data, qint64 size)
{
    if (!m_file || !m_error.isEmpty())
        return false;
    if (size > 0 && m_file->write(data, size) != size) {
        m_error = m_file->errorString();
        return false;
    }
    return true;
}

bool CAtomicFileWriter::Commit(QString* error)
{
    if (!m_file)
        return Fail(error, m_error.isEmpty() ? QStringLiteral("file not open") : m_error);
    if (m_error.isEmpty() && !m_file->flush())
        m_error = m_file->errorString();
    // File systems that allocate late report a full disk only when the data is synced.
    if (m_error.isEmpty() && ::fsync(m_file->handle()) != 0 && errno != EINVAL && errno != EROFS)
        m_error = QString::fromLocal8Bit(std::strerror(errno));
    if (m_error.isEmpty() && !m_file->commit())
        m_error = m_file->errorString();
    if (!m_error.isEmpty()) {
        m_file.reset();
        return Fail(error, m_error);
    }
    m_file.reset();
    return true;
}

bool QuilWriteFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    CAtomicFileWriter file(path);
    if (!file.Open(error))
        return false;
    file.Write(data.constData(), data.size());
    return file.Commit(error);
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
