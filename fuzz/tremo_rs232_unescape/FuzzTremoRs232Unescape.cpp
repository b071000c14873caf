// Serial escaping as received: the first byte picks the mode and where the input is cut into
// two reads (an escape may be split across them). What the sender escaped comes back whole.
#include "TremoComm/Rs232Escaping.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int mode = 1 + data[0] % 3;
    const std::uint8_t* body = data + 1;
    const int length = static_cast<int>(size - 1);
    const int cut = length == 0 ? 0 : data[0] % (length + 1);
    tremo::Rs232Escaping unescaper(mode);
    std::vector<std::uint8_t> out;
    unescaper.Unescape(body, cut, out);
    unescaper.Unescape(body + cut, length - cut, out);
    if (out.size() > static_cast<std::size_t>(length))
        __builtin_trap();
    // Escaping then unescaping gives the message back (mode 3 keeps the header as it is).
    std::vector<std::uint8_t> escaped(static_cast<std::size_t>(2 * length) + 1);
    escaped.resize(static_cast<std::size_t>(tremo::Rs232Escaping::Escape(mode, body, length, escaped.data())));
    if (mode != 3) {
        tremo::Rs232Escaping back(mode);
        std::vector<std::uint8_t> round;
        back.Unescape(escaped.data(), static_cast<int>(escaped.size()), round);
        if (round != std::vector<std::uint8_t>(body, body + length))
            __builtin_trap();
    }
    return 0;
}
