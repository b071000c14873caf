#include "sim/base/CSimFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {
// Paths and texts handed over without a buffer size are bounded all the same, so a missing
// terminator cannot run the scan off into unrelated memory forever.
constexpr std::size_t kUnboundedTextLimit = 32768;
}  // namespace

bool CSimFiles::ReadWide(const wchar_t* text, std::size_t capacity, QString* out)
{
    if (text == nullptr)
        return false;
    for (std::size_t i = 0; i < capacity; ++i) {
        if (text[i] == L'\0') {
            *out = QString::fromWCharArray(text, static_cast<int>(i));
            return true;
        }
    }
    return false;
}

bool CSimFiles::ReadWide(const wchar_t* text, QString* out)
{
    return ReadWide(text, kUnboundedTextLimit, out);
}

bool CSimFiles::WriteWide(const QString& text, wchar_t* buffer, std::size_t capacity)
{
    if (buffer == nullptr)
        return false;
    const std::wstring wide = text.toStdWString();
    if (wide.size() + 1 > capacity)
        return false;
    std::wmemcpy(buffer, wide.c_str(), wide.size() + 1);
    return true;
}

bool CSimFiles::WriteNarrow(const QByteArray& text, char* buffer, int capacity)
{
    if (buffer == nullptr || capacity <= 0 || text.size() + 1 > capacity)
        return false;
    std::memcpy(buffer, text.constData(), static_cast<std::size_t>(text.size()));
    buffer[text.size()] = '\0';
    return true;
}

QString CSimFiles::Join(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

bool CSimFiles::IsRegularFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool CSimFiles::IsFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(path).isDir();
}

bool CSimFiles::EnsureFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    if (IsFolder(path))
        return true;
    return QDir().mkpath(path) && IsFolder(path);
}

bool CSimFiles::EnsurePrivateFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    if (IsFolder(path))
        return true;
    // The missing folders, the outermost last; each made as the user's alone, whatever the umask
    // (one that left the user without write or search would lock the handset out of its own).
    QStringList missing;
    for (QString folder = QDir::cleanPath(path); !folder.isEmpty() && !QFileInfo::exists(folder);) {
        missing << folder;
        const QString above = QFileInfo(folder).path();
        if (above == folder)
            break;
        folder = above;
    }
    for (auto it = missing.crbegin(); it != missing.crend(); ++it) {
        const QByteArray name = QFile::encodeName(*it);
        if (::mkdir(name.constData(), 0700) != 0) {
            if (errno != EEXIST)
                return false;
        } else if (::chmod(name.constData(), 0700) != 0) {
            return false;
        }
    }
    return IsFolder(path);
}

bool CSimFiles::WriteAtomically(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The write only fills Qt's buffer; a full disk shows when it is flushed and synced, and
    // commit() would not report a failed flush. Not committed, the temporary goes away.
    if (file.write(data) != data.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool CSimFiles::ReplaceFile(const QString& path, const QByteArray& data, QString* error)
{
    const auto fail = [error](const QString& what) {
        if (error)
            *error = what + QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(errno)) + QLatin1Char(')');
        return false;
    };
    const QFileInfo info(path);
    static std::atomic<unsigned> s_serial{0};
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // Unique within the process by the serial, between processes by the process ID; a name
        // left by a killed process is skipped.
        temporary = QFile::encodeName(Join(info.path(), QStringLiteral(".%1.%2-%3")
                                                             .arg(info.fileName())
                                                             .arg(::getpid())
                                                             .arg(s_serial.fetch_add(1))));
        // The handset's records are nobody else's to read, whatever the umask.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && errno != EEXIST)
            return fail(QStringLiteral("cannot create a temporary beside '%1'").arg(path));
    }
    if (fd < 0)
        return fail(QStringLiteral("cannot create a temporary beside '%1'").arg(path));
    // Readable and writable by the user whatever the umask took away.
    if (::fchmod(fd, 0600) != 0) {
        const int saved = errno;
        ::close(fd);
        ::unlink(temporary.constData());
        errno = saved;
        return fail(QStringLiteral("cannot create a temporary beside '%1'").arg(path));
    }
    const char* next = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, next, static_cast<std::size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int saved = errno;
            ::close(fd);
            ::unlink(temporary.constData());
            errno = saved;
            return fail(QStringLiteral("cannot write '%1'").arg(path));
        }
        next += n;
        left -= n;
    }
    // A full disk may show only when the file is closed.
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temporary.constData());
        errno = saved;
        return fail(QStringLiteral("cannot write '%1'").arg(path));
    }
    if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        const int saved = errno;
        ::unlink(temporary.constData());
        errno = saved;
        return fail(QStringLiteral("cannot replace '%1'").arg(path));
    }
    return true;
}

QString CSimFiles::FreeFileName(const QString& folder, const QString& stem, const QString& suffix)
{
    for (int n = 1;; ++n) {
        const QString name = stem + QLatin1Char('_') + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) + suffix;
        const QString path = Join(folder, name);
        if (!QFileInfo::exists(path))
            return path;
    }
}

QString CSimFiles::TimeStamp()
{
    // localtime_r keeps the time zone it read first, where the date classes' local-time
    // conversion looks the zone file up again on every call; the debug logs stamp every device
    // call, and a whole-handset back-up makes thousands of them.
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm local {};
    localtime_r(&now.tv_sec, &local);
    char text[48];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                                     local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                                     static_cast<int>(now.tv_nsec / 1000000));
    return QString::fromLatin1(text, length > 0 ? std::min<int>(length, sizeof text - 1) : 0);
}

CSimFiles::FolderLock::FolderLock(const QString& folder)
{
    if (folder.isEmpty())
        return;
    // The folder itself carries the lock: no extra file appears in it, and the lock stays with
    // the folder while the files in it are replaced by renames.
    m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    int result = 0;
    do {
        result = ::flock(m_fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

CSimFiles::FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);  // closing the only descriptor releases the lock
}
