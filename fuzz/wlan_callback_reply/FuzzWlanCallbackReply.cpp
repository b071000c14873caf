// The host callback's reply as the WLAN library checks it: the input is what the callback writes
// into the library's 1024-byte reply buffer, taken with and without an output buffer, and as an
// HE RX report.
#include "wlan/engine/ULMAX.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

const std::uint8_t* g_fuzzReply = nullptr;
std::size_t g_fuzzReplySize = 0;

extern "C" int FuzzReplyCallback(int, const void*, int, unsigned char* reply, int)
{
    const std::size_t n = std::min<std::size_t>(g_fuzzReplySize, 1024);
    if (n)
        std::memcpy(reply, g_fuzzReply, n);
    return int(n);
}

ULMAX& FuzzCallbackEngine()
{
    static ULMAX* engine = [] {
        auto* e = new ULMAX();
        e->PLOX_RegisterCallBack(&FuzzReplyCallback, 0);
        return e;
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ULMAX& engine = FuzzCallbackEngine();
    g_fuzzReply = data;
    g_fuzzReplySize = size;
    std::uint8_t out[1100];
    int capacity = size ? int(data[0]) * 5 : 0;  // up to past the reply buffer
    engine.SendControlCommand(0x1300, nullptr, 0, out, &capacity);
    engine.SendControlCommand(0x1300, nullptr, 0, nullptr, nullptr);
    capacity = sizeof out;
    engine.SendControlCommand(0x1500, data, int(std::min<std::size_t>(size, 64)), out, &capacity);
    // The HE RX report's blocks and counts come from the device.
    std::uint32_t heRecord[115] = {};
    engine.PLOX_GetAXRXInfoAll(15, 0, heRecord);
    return 0;
}
