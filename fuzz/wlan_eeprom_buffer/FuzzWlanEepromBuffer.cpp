// The EEPROM buffer file ("eeprom.bin") as the device back-end loads it and works from it: the
// chip settings, the hand-over to the driver and the firmware, the per-channel TX power and the
// DAC slots. The first input byte picks the chip family, the image size and the channel; the
// rest is the file.
#include "wlan/engine/ULMAX.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// A driver that takes every request and answers with zeros.
class CFuzzQuietDriver : public IDriverChannel
{
public:
    bool Control(std::uint32_t, const void*, std::uint32_t, std::uint32_t capacity,
                 std::vector<std::uint8_t>& output) override
    {
        output.assign(std::min<std::uint32_t>(capacity, 1024), 0);
        return true;
    }
};

const char* FuzzFolder()
{
    static char folder[] = "/tmp/zvb-fuzz-eeprom-XXXXXX";
    static const bool made = [] {
        if (!::mkdtemp(folder))
            return false;
        ::setenv("ZVB_FIRMWARE_DIR", folder, 1);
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
    // The file's bytes are handed over as the library reads them: no disk per run.
    if (!FuzzFolder() || size < 1)
        return 0;
    static const unsigned kChips[] = {0x7601, 0x7603, 0x7615, 0x7622};
    ULMAX engine;
    engine.PLOX_SetDeviceType(1);
    DeviceSystem& device = engine.Device();
    device.SetSleep([](int) {});
    device.SetDriverChannel(std::make_unique<CFuzzQuietDriver>());
    device.m_ChipId = kChips[data[0] & 3];
    device.g_nEFUSESize = (data[0] & 4) ? 1024 : 512;
    device.CurrentChannel = std::uint8_t(data[0] & 0xF8);
    device.LoadBuffer(data + 1, size - 1);
    device.g_EEPROMBufferMode = 1;
    device.ReadSettingFromEEPROMBuffer();
    device.WriteEEPROMDataToDriver();
    device.SetBufferModeToFW();
    device.ReadChannelTxPower0();
    device.ReadChannelTxPower1();
    device.SetTxPower0(0x20, 0x22);
    device.SendExpectedDac(0, data[0] & 1, data[0] & 3, (data[0] >> 2) & 7, 36, 0x1234, 12, 15);
    device.ReadEEPROM(0, unsigned(device.g_nEFUSESize));
    return 0;
}
