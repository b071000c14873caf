// One MUX source's ZHQ stream; the first byte chooses whether it starts with a sync search.
#include "TremoComm/ZhqStreamDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    tremo::ZhqStreamDecoder::DecodeAll(data + 1, size - 1, (data[0] & 1) != 0,
                                       [](int, const std::uint8_t* frame, int length, std::uint64_t) {
                                           if (length <= 0)
                                               __builtin_trap();
                                           volatile std::uint8_t last = frame[length - 1];
                                           (void)last;
                                       });
    return 0;
}
