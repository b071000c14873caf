#include "wlan/platform/CZvbOutputFile.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "QuilOwnFile.h"
#include "QuilWriteWhole.h"

namespace {

// Held bytes go out in blocks of this size: a capture of hundreds of thousands of lines is
// not one write per line.
constexpr std::size_t kBlock = 64 * 1024;

void Tell(const std::string& path, const std::string& why)
{
    std::fprintf(stderr, "libZVBDLL: the result file %s cannot be written: %s\n", path.c_str(), why.c_str());
}

}  // namespace

CZvbOutputFile::~CZvbOutputFile()
{
    Close();
}

bool CZvbOutputFile::Open(const std::string& path, bool append)
{
    Close();
    m_path = path;
    m_why.clear();
    m_held.clear();
    m_fd = quilfiles::OpenOwnFileIn(path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), 0600, &m_why);
    if (m_fd < 0) {
        Tell(m_path, m_why);
        errno = EACCES;
        return false;
    }
    return true;
}

void CZvbOutputFile::Write(const char* data, std::size_t size)
{
    if (m_fd < 0 || !m_why.empty())
        return;
    m_held.append(data, size);
    if (m_held.size() >= kBlock)
        Flush();
}

void CZvbOutputFile::Printf(const char* format, ...)
{
    char line[512];
    std::va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length < 0)
        return;
    if (std::size_t(length) < sizeof line) {
        Write(line, std::size_t(length));
        return;
    }
    std::string longer(std::size_t(length) + 1, '\0');
    va_start(args, format);
    std::vsnprintf(longer.data(), longer.size(), format, args);
    va_end(args);
    Write(longer.data(), std::size_t(length));
}

bool CZvbOutputFile::Flush()
{
    if (m_fd >= 0 && m_why.empty() && !m_held.empty()) {
        const std::string why = quilfiles::WriteWhole(m_fd, m_held.data(), m_held.size());
        m_held.clear();
        if (!why.empty())
            Fail(why);
    }
    return m_fd >= 0 && m_why.empty();
}

void CZvbOutputFile::Fail(const std::string& why)
{
    if (!m_why.empty())
        return;
    m_why = why;
    Tell(m_path, why);
}

bool CZvbOutputFile::Close()
{
    if (m_fd < 0)
        return false;
    Flush();
    if (::close(m_fd) != 0)
        Fail(std::strerror(errno));
    m_fd = -1;
    return m_why.empty();
}

bool CZvbOutputFile::MakeEmpty(const std::string& path)
{
    CZvbOutputFile file;
    return file.Open(path, false) && file.Close();
}

bool CZvbOutputFile::Remove(const std::string& path)
{
    std::string folder;
    std::string name;
    quilfiles::SplitOwnPath(path, &folder, &name);
    std::string why;
    const int at = quilfiles::OpenOwnFolder(folder, &why);
    if (at < 0) {
        // No folder, no file in it.
        if (why == std::strerror(ENOENT))
            return true;
        Tell(path, "the folder " + folder + " is refused: " + why);
        return false;
    }
    const bool removed = ::unlinkat(at, name.c_str(), 0) == 0 || errno == ENOENT;
    if (!removed)
        Tell(path, std::strerror(errno));
    ::close(at);
    return removed;
}

bool CZvbOutputFile::WriteWhole(const std::string& path, const void* bytes, std::size_t size, unsigned mode)
{
    const std::string why = quilfiles::WriteOwnFileWhole(path, bytes, size, mode_t(mode));
    if (why.empty())
        return true;
    Tell(path, why);
    return false;
}
