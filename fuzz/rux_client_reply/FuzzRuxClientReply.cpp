// A reply as the client library reads it from its proxy: copied out into buffers of every small
// length, read as progress, and, as an upload destination, checked for parent steps.
#include "ruxproxy/client/RuxReplyParsing.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply = size > 0 ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    const char* text = reply.c_str();
    for (int length = 0; length <= 8; ++length) {
        char buffer[8];
        CopyReplyOut(text, length == 0 ? nullptr : buffer, length > 8 ? 8 : length);
        if (length > 0 && std::strlen(buffer) >= static_cast<std::size_t>(length))
            __builtin_trap();
    }
    int status = 0;
    int percent = 0;
    const int read = ParseProgressReply(text, &status, &percent);
    bool absolute = false;
    const bool relative = IsRelativeUploadPath(text, absolute);
    if (read > 2 || (relative && absolute))
        __builtin_trap();
    return 0;
}
