// The handset's TST byte stream: escaped 0x55 frames with embedded 0xA5 frames.
#include "TremoComm/TstStreamDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tremo::TstStreamDecoder::DecodeAll(data, size, [](int type, const std::uint8_t* frame, int length) {
        // A delivered frame is whole: header, payload and checksum within the length.
        if (length < 4 || (type != 6 && type != 7 && type != 9))
            __builtin_trap();
        volatile std::uint8_t sink = frame[length - 1];
        (void)sink;
    });
    return 0;
}
