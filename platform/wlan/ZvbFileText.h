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

// The whole of a regular file; false with the reason (the system's word, or "it is a folder")
// otherwise. A folder opens as a stream but fails its first read with an exception.
inline bool ZvbReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& reason)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        reason = "it is a folder, not a file";
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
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
