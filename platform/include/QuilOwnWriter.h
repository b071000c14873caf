#pragma once
// The one writer of an output file of the user's own (a result, a dump, a log, a journal): the
// file is opened from its folder's checked descriptor (QuilOwnFile.h) or handed in already
// opened by such a check, what is written is held and put out in blocks through every partial
// and interrupted write, and a byte that does not reach the file (a full disk, a reader gone, a
// refused place) is told once on stderr with the path and the reason; Flush() and Close() then
// answer false, so no caller answers success for a file that lost what it was meant to hold.
// Plain C++ and POSIX: the WLAN, script and update parts are not Qt code.
#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "QuilOwnFile.h"
#include "QuilWriteWhole.h"

namespace quilfiles {

class COwnWriter
{
public:
    // A failure is told as "<teller> <path> cannot be written: <why><after>".
    explicit COwnWriter(std::string teller, std::string after = std::string())
        : m_teller(std::move(teller)), m_after(std::move(after))
    {
    }
    ~COwnWriter() { Close(); }
    COwnWriter(const COwnWriter&) = delete;
    COwnWriter& operator=(const COwnWriter&) = delete;

    // Opens path to append to (at its end) or fresh (emptied once it passed the check: what an
    // earlier run left goes), new files with mode; false when it cannot be, told.
    bool Open(const std::string& path, bool append, mode_t mode = 0600)
    {
        Close();
        m_path = path;
        m_why.clear();
        m_held.clear();
        m_fd = OpenOwnFileIn(path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), mode, &m_why);
        if (m_fd >= 0)
            return true;
        Tell(m_path, m_why);
        errno = EACCES;
        return false;
    }

    // Takes fd, opened by the caller's own check of path (a log it locks, a journal it keeps),
    // to write through as Open's file.
    void Adopt(int fd, const std::string& path)
    {
        Close();
        m_path = path;
        m_why.clear();
        m_held.clear();
        m_fd = fd;
    }

    bool IsOpen() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }
    const std::string& Path() const { return m_path; }
    // Why the file lost bytes or was not opened, or empty.
    const std::string& Why() const { return m_why; }

    void Write(const char* data, std::size_t size)
    {
        if (m_fd < 0 || !m_why.empty())
            return;
        m_held.append(data, size);
        if (m_held.size() >= kBlock)
            Flush();
    }
    void Write(const std::string& text) { Write(text.data(), text.size()); }

    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)))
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
        std::vsnprintf(&longer[0], longer.size(), format, args);
        va_end(args);
        Write(longer.data(), std::size_t(length));
    }

    // Puts out what is held (for a reader that follows the file line by line): false once a
    // byte since Open was lost.
    bool Flush()
    {
        if (m_fd >= 0 && m_why.empty() && !m_held.empty()) {
            const std::string why = WriteWhole(m_fd, m_held.data(), m_held.size());
            m_held.clear();
            if (!why.empty())
                Fail(why);
        }
        return m_fd >= 0 && m_why.empty();
    }

    // Puts out what is held and closes: true when every byte since Open reached the file.
    bool Close()
    {
        if (m_fd < 0)
            return false;
        Flush();
        if (::close(m_fd) != 0)
            Fail(std::strerror(errno));
        m_fd = -1;
        return m_why.empty();
    }

    // Tells why path cannot be written, as this writer tells a failed write.
    void Tell(const std::string& path, const std::string& why) const
    {
        std::fprintf(stderr, "%s %s cannot be written: %s%s\n", m_teller.c_str(), path.c_str(), why.c_str(),
                     m_after.c_str());
    }

private:
    // Held bytes go out in blocks of this size: a capture of hundreds of thousands of lines is
    // not one write per line.
    static constexpr std::size_t kBlock = 64 * 1024;

    void Fail(const std::string& why)
    {
        if (!m_why.empty())
            return;
        m_why = why;
        Tell(m_path, why);
    }

    std::string m_teller;
    std::string m_after;
    std::string m_path;
    std::string m_held;
    std::string m_why;
    int m_fd = -1;
};

// The first reason the program's standard output did not take what it was given, or 0.
inline int& StandardOutputError()
{
    static int error = 0;
    return error;
}

// Puts out what the standard output holds, as a program does after each answer line; false when
// it did not take it, whose reason StandardOutputFault() then tells.
inline bool FlushStandardOutput()
{
    errno = 0;
    if (std::fflush(stdout) == 0)
        return true;
    if (StandardOutputError() == 0)
        StandardOutputError() = errno != 0 ? errno : EIO;
    return false;
}

// Why the program's standard output lost what it was given (a full disk, a reader gone), or
// empty: for a program whose answer is what it prints, to end with a failure then, not 0.
inline std::string StandardOutputFault()
{
    if (FlushStandardOutput() && !std::ferror(stdout))
        return std::string();
    return std::strerror(StandardOutputError() != 0 ? StandardOutputError() : EIO);
}

}  // namespace quilfiles
