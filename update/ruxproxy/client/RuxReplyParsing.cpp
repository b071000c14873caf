/*
 * Turns the proxy's reply texts into caller buffers and integers, and checks upload destinations
 * before they are sent. The functions keep no state and work on NUL-terminated text.
 */
#include "ruxproxy/client/RuxReplyParsing.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// One number as "%d" reads it; false when there is none or it does not fit an int.
bool ReadInt(const char*& text, int& value)
{
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    text = end;
    return true;
}

} // namespace

void CopyReplyOut(const char* reply, char* buffer, int length)
{
    if (!buffer || length < 1 || !reply)
        return;
    const std::size_t size = std::strlen(reply);
    // With length 5, "download" becomes "down" and its NUL.
    const std::size_t count = size < static_cast<std::size_t>(length - 1) ? size : static_cast<std::size_t>(length - 1);
    std::memcpy(buffer, reply, count);
    buffer[count] = '\0';
}

int ParseProgressReply(const char* reply, int* status, int* percent)
{
    if (!reply)
        return 0;
    const char* text = reply;
    int first = 0;
    if (!ReadInt(text, first))
        return 0;
    if (status)
        *status = first;
    // "7" alone sets status and returns 1; percent stays unchanged.
    if (*text != ',')
        return 1;
    ++text;
    int second = 0;
    if (!ReadInt(text, second))
        return 1;
    if (percent)
        *percent = second;
    return 2;
}

bool IsRelativeUploadPath(const char* destination, bool& absolute)
{
    absolute = destination[0] == '/' || destination[0] == '\\';
    if (absolute)
        return false;
    const char* start = destination;
    for (;;) {
        // Compares whole steps, so "a/../b" is refused while "a..b/c" passes.
        const std::size_t length = std::strcspn(start, "/\\");
        if (length == 2 && start[0] == '.' && start[1] == '.')
            return false;
        if (start[length] == '\0')
            return true;
        start += length + 1;
    }
}
