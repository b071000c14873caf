#pragma once
// Writes every byte to an open descriptor, through interrupted and partial writes, for the
// stand-ins that keep files of their own (a journal line, a saved memory image). Plain C++ and
// POSIX, as QuilByteOrder.h: the WLAN and script stand-ins are not Qt code.
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

#include <unistd.h>

namespace quilfiles {

// Empty when all `size` bytes went out; else why not (a write of nothing counts as a full disk).
inline std::string WriteWhole(int fd, const void* bytes, std::size_t size)
{
    const char* data = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return std::strerror(written < 0 ? errno : ENOSPC);
        data += written;
        size -= std::size_t(written);
    }
    return std::string();
}

}  // namespace quilfiles
