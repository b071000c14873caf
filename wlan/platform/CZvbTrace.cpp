#include "wlan/platform/CZvbTrace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

std::string CZvbTrace::Format(const char* prefix, const char* format, std::va_list args)
{
    char line[kMaxLine + 1];
    const std::size_t prefixLength = std::min(std::strlen(prefix), kMaxLine);
    std::memcpy(line, prefix, prefixLength);
    std::va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(line + prefixLength, sizeof line - prefixLength, format, copy);
    va_end(copy);
    std::size_t length = prefixLength;
    if (n > 0)
        length = std::min(prefixLength + std::size_t(n), kMaxLine);
    return std::string(line, length);
}

void CZvbTrace::Write(const char* prefix, const char* format, std::va_list args)
{
    WriteText(Format(prefix, format, args));
}

void CZvbTrace::WriteText(const std::string& text)
{
    const char* file = std::getenv("ZVB_TRACE_FILE");
    if (file && *file) {
        const int fd = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd >= 0) {
            [[maybe_unused]] ssize_t w = ::write(fd, text.data(), text.size());
            ::close(fd);
            return;
        }
    }
    [[maybe_unused]] ssize_t w = ::write(STDERR_FILENO, text.data(), text.size());
}

const char* CZvbTrace::Prefix(int deviceType, bool golden)
{
    switch (deviceType) {
    case 0:
        return golden ? "PCIe_G:" : "PCIe_D:";
    case 1:
        return golden ? "USB_G:" : "USB_D:";
    case 2:
        return golden ? "APSOC_G:" : "APSOC_D:";
    case 3:
        return golden ? "SDIO_G:" : "SDIO_D:";
    default:
        return "UNKNOW:";
    }
}
