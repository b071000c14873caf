// A request message as the proxy reads it from a client: the text up to its NUL is checked for
// a command word, split into words and scanned with every command's option list.
#include "ruxproxy/RuxPipeProtocol.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t>(kRuxMessageSize))
        return 0;
    const std::string message = size > 0 ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    const std::string request = message.substr(0, message.find('\0'));
    MatchCommand(request.c_str());
    const std::vector<std::string> words = SplitRequestLine(request);
    if (words.size() > static_cast<std::size_t>(kRuxMaxWords))
        __builtin_trap();
    std::size_t total = 0;
    for (const char* options : {"tvpcd:", "pcf:", "o:"}) {
        CRuxOptionScanner scanner(words, options);
        // Each call takes at least one letter, so the scan ends within the request's length.
        for (std::size_t calls = 0; scanner.Next() != -1; ++calls) {
            if (calls > request.size())
                __builtin_trap();
            total += scanner.Argument().size();
        }
    }
    volatile std::size_t sink = total;
    (void)sink;
    return 0;
}
