// A WLAN firmware image as the device back-end downloads it: through the packet download of the
// Nauv family (1024-byte packets, the 54-byte information trailer) and through the driver's
// chunked download of the Lisk and Wemp ROM and RAM images. The first input byte picks the
// adapter type and the test mode; the rest is the image, handed over as the library reads it
// from its file (no disk per run).
#include "wlan/engine/ULMAX.h"
#include "zvbdevice/ZvbDriverWire.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A driver that takes every packet and acknowledges the download steps as a device would: the
// sequence number asked for is the one of the last packet it was given, the status is "done".
class CFuzzFirmwareDriver : public IDriverChannel
{
public:
    bool Control(std::uint32_t code, const void* input, std::uint32_t inputSize, std::uint32_t capacity,
                 std::vector<std::uint8_t>& output) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(input);
        // The transmit buffer: the ring word, then the packet with its sequence number at 7.
        if (code == zvbdriver::kLoadTxBuffer && bytes && inputSize > 11)
            m_seq = bytes[11];
        output.assign(std::min<std::uint32_t>(capacity, 1024), 0);
        if (code == zvbdriver::kFwDownloadSeq && !output.empty())
            output[0] = m_seq;
        return true;
    }

private:
    std::uint8_t m_seq = 0;
};

bool Settle()
{
    ::setenv("ZVB_TRACE_FILE", "/dev/null", 1);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool settled = Settle();
    if (!settled || size < 1)
        return 0;
    const std::vector<std::uint8_t> image(data + 1, data + size);
    static const int kTypes[] = {0, 1, 3, 4};
    ULMAX engine;
    engine.PLOX_SetDeviceType(kTypes[data[0] & 3]);
    DeviceSystem& device = engine.Device();
    device.SetSleep([](int) {});
    device.SetDriverChannel(std::make_unique<CFuzzFirmwareDriver>());
    device.m_ChipId = (data[0] & 4) ? 0x7601 : 0x7663;
    device.SetATEMode((data[0] >> 3) & 1);
    device.FWDScattersImage(image, "FW_Nauv.bin");
    device.FWDownloadDriverImage(image);
    return 0;
}
