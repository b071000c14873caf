// The beamforming profile replies of the WLAN test driver and the text files made from them
// ("Phi.txt", "Psi.txt", the steering matrix file). The input's first two bytes are the TX and
// RX stream counts; the rest is the driver's reply, given to a subcarrier read, a full profile
// read and a tag read in turn.
#include "wlan/engine/ULMAX.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

class CFuzzProfileDriver : public IDriverChannel
{
public:
    CFuzzProfileDriver(const std::uint8_t* data, std::size_t size) : m_reply(data, data + size) {}
    bool Control(std::uint32_t, const void*, std::uint32_t, std::uint32_t capacity,
                 std::vector<std::uint8_t>& output) override
    {
        output.assign(m_reply.begin(), m_reply.begin() + std::ptrdiff_t(std::min<std::size_t>(m_reply.size(), capacity)));
        return true;
    }

private:
    std::vector<std::uint8_t> m_reply;
};

const char* FuzzFolder()
{
    static char folder[] = "/tmp/zvb-fuzz-bf-XXXXXX";
    static const bool made = [] {
        if (!::mkdtemp(folder))
            return false;
        ::setenv("ZVB_OUTPUT_DIR", folder, 1);
        ::setenv("ZVB_TRACE_FILE", "/dev/null", 1);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return true;
    }();
    return made ? folder : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!FuzzFolder() || size < 2)
        return 0;
    ULMAX engine;
    engine.PLOX_SetDeviceType(1);
    DeviceSystem& device = engine.Device();
    device.SetSleep([](int) {});
    device.SetDriverChannel(std::make_unique<CFuzzProfileDriver>(data + 2, size - 2));
    device.m_iTarnTXTTest = data[0] & 0x80 ? 1 : 0;
    std::uint8_t buffer[6096];
    int length = 16;
    device.TXBFProfileDataRead(1, 2, buffer, &length);
    length = 16;
    device.TXBFProfileDataReadAll(0, 1, 0, buffer, &length);
    length = 16;
    device.TXBFProfileTagRead(1, buffer, &length);
    device.CreateTarnTxt(nullptr, data[0] & 7, data[1] & 7);
    return 0;
}
