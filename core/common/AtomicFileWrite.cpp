#include "common/AtomicFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// replacing: the path is renamed over, so a link there is replaced whatever it points at.
bool IsUsablePath(const QString& path, QString* error, bool replacing)
{
    if (path.isEmpty())
        return Fail(error, QStringLiteral("no file name"));
    const QFileInfo info(path);
    // A link is replaced whatever it points at; anything else at the path must be a file.
    if (info.exists() && !info.isFile() && !(replacing && info.isSymLink()))
        return Fail(error, path + QStringLiteral(" is not a regular file"));
    return true;
}

// Makes folder and every missing folder above it; *reason is the system's word when one cannot
// be made.
bool MakeFolder(const QByteArray& folder, QString* reason)
{
    struct stat status {};
    if (::stat(folder.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return true;
        *reason = QString::fromLocal8Bit(std::strerror(ENOTDIR));
        return false;
    }
    const int slash = folder.lastIndexOf('/');
    if (slash > 0 && !MakeFolder(folder.left(slash), reason))
        return false;
    if (::mkdir(folder.constData(), 0777) != 0 && errno != EEXIST) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

// The mode the file gets: that of the regular file it replaces, else what a new file gets.
mode_t ModeFor(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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

// Not committed: the temporary's destructor removes it.
CAtomicFileWriter::~CAtomicFileWriter() = default;

bool CAtomicFileWriter::Open(QString* error)
{
    m_error.clear();
    if (!IsUsablePath(m_path, &m_error, true))
        return Fail(error, m_error);
    // Made new (never an existing file or link) beside the path, so the rename stays on one
    // file system and replaces whatever is at the path itself.
    const QFileInfo info(m_path);
    m_file = std::make_unique<QTemporaryFile>(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                              QStringLiteral(".XXXXXX"));
    if (!m_file->open()) {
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
    if (m_error.isEmpty() && ::fchmod(m_file->handle(), ModeFor(m_path)) != 0)
        m_error = QString::fromLocal8Bit(std::strerror(errno));
    if (m_error.isEmpty()) {
        m_file->close();
        if (std::rename(QFile::encodeName(m_file->fileName()).constData(), QFile::encodeName(m_path).constData()) != 0)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
        else
            m_file->setAutoRemove(false);
    }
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
    if (!IsUsablePath(path, error, false))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return Fail(error, file.errorString());
    return WriteAndFlush(file, data, error);
}

bool QuilMakeFolderOf(const QString& path, QString* error)
{
    const QString folder = QFileInfo(path).absolutePath();
    QString reason;
    if (MakeFolder(QFile::encodeName(folder), &reason))
        return true;
    return Fail(error, QStringLiteral("the folder %1 cannot be made (%2)").arg(folder, reason));
}
