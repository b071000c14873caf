// The modem port's MUX stream, demultiplexed and each payload of source 0 parsed as ZHQ.
#include "TremoComm/MuxStreamDecoder.h"
#include "TremoComm/ZhqStreamDecoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Checks the slot and length of each demultiplexed payload, gathers slot 0's bytes in arrival
// order, and only then runs the ZHQ decoder over them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> source0;
    tremo::MuxStreamDecoder::DecodeAll(data, size, [&](int source, int slot, const std::uint8_t* p, int n, std::uint64_t) {
        if (slot != tremo::MuxStreamDecoder::SlotOf(source) || n <= 0 || n > 65535)
            __builtin_trap();
        // Joined end to end, so a frame cut across two payloads lies whole in the buffer.
        if (slot == 0)
            source0.insert(source0.end(), p, p + n);
        return true;
    });
    tremo::ZhqStreamDecoder::DecodeAll(source0.data(), source0.size(), true,
                                       [](int, const std::uint8_t* frame, int length, std::uint64_t) {
                                           // The volatile read keeps the compiler from dropping
                                           // the access, so a sanitizer can catch a length past
                                           // the buffer.
                                           volatile std::uint8_t last = frame[length - 1];
                                           (void)last;
                                       });
    return 0;
}
