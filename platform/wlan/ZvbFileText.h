#pragma once
// Reading a whole file that a program of the WLAN stand-ins is given (a profile, an image, a
// kernel log), with the reason when it cannot be used.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The largest file a WLAN stand-in reads whole: a profile, an image or a kernel log is far less.
constexpr std::size_t kZvbLargestInput = 64u << 20;

// The whole of a regular file of at most `largest` bytes; false with the reason (the system's
// word, "it is a folder", "it is not a regular file" or its size) otherwise. It is opened without
// waiting for a writer (a FIFO in its place would hold the program before it serves) and judged
// by what was opened, so a device that never ends (/dev/zero) is refused before a byte is read.
inline bool ZvbReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& reason,
                             std::size_t largest = kZvbLargestInput)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        ::close(fd);
        return false;
    }
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        // A file that grows while it is read is bounded all the same.
        if (bytes.size() + std::size_t(got) > largest) {
            reason = "it is larger than " + std::to_string(largest) + " bytes";
            ::close(fd);
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    ::close(fd);
    return true;
}

// A value or name a refusal quotes, cut to its first 40 bytes (never inside a UTF-8 character)
// with its length beside: a long mistake is shown by its start, not copied whole to stderr.
inline std::string ZvbExcerpt(const std::string& text)
{
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown)
        return text;
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}
