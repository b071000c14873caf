// What the WLAN test driver hands the library, and the firmware image files it reads. The input
// is a firmware file (its length in the first two bytes, then its bytes) followed by the
// driver's replies, each {ok byte, 16-bit length, bytes}, given in turn to every I/O control of
// a USB adapter's register reads, driver commands, QA commands, firmware packet commands and a
// firmware download.
#include "wlan/engine/ULMAX.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

class CFuzzDriver : public IDriverChannel
{
public:
    CFuzzDriver(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Control(std::uint32_t, const void*, std::uint32_t, std::uint32_t capacity,
                 std::vector<std::uint8_t>& output) override
    {
        output.clear();
        if (m_pos + 3 > m_size)
            return false;
        const bool ok = m_data[m_pos] & 1;
        std::size_t length = std::size_t(m_data[m_pos + 1]) | (std::size_t(m_data[m_pos + 2]) << 8);
        m_pos += 3;
        length = std::min({length, m_size - m_pos, std::size_t(capacity)});
        output.assign(m_data + m_pos, m_data + m_pos + length);
        m_pos += length;
        return ok;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// The process's folder, removed when it ends (a plain array outlives every exit handler).
const char* FuzzFolder()
{
    static char folder[] = "/tmp/zvb-fuzz-driver-XXXXXX";
    static const bool made = [] {
        if (!::mkdtemp(folder))
            return false;
        ::setenv("ZVBDLL_INI", (std::string(folder) + "/ZVBDLL.ini").c_str(), 1);
        ::setenv("ZVB_FIRMWARE_DIR", folder, 1);
        ::setenv("ZVB_TRACE_FILE", "/dev/null", 1);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return true;
    }();
    return made ? folder : "/tmp";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string folder = FuzzFolder();
    if (folder == "/tmp")
        return 0;
    if (size < 2)
        return 0;
    const std::size_t fileSize = std::min<std::size_t>(std::size_t(data[0]) | (std::size_t(data[1]) << 8), size - 2);
    // The image is handed over as the library reads it from its file: no disk per run.
    const std::vector<std::uint8_t> image(data + 2, data + 2 + fileSize);
    ULMAX engine;
    engine.PLOX_SetDeviceType(1);
    DeviceSystem& device = engine.Device();
    device.SetSleep([](int) {});
    device.SetDriverChannel(std::make_unique<CFuzzDriver>(data + 2 + fileSize, size - 2 - fileSize));
    device.m_ChipId = 0x7663;  // a family whose packet commands are answered through the driver
    unsigned value = 0;
    device.HwMemoryReadDword(0x80000008, &value, 4);
    std::uint8_t small[4] = {};
    unsigned length = 2;
    device.SendCMDToDriver(0x223688, 76, small, &length);
    device.FWPacketCMD_AccessReg(0x820, &value, 0);
    std::uint8_t block[64];
    device.FWPacketCMD_AccessEfuse(0, block, 0, 16);
    device.FWPacketCMD_AccessEEPROM(0, block, 0, 64);
    engine.EtherQA().SetDeviceHandle(reinterpret_cast<std::intptr_t>(device.DriverHandle()));
    unsigned words[4] = {};
    engine.EtherQA().QA_MacBbpRegBulkRead(0x820, words, 16);
    std::uint8_t fwInfo[54];
    engine.EtherQA().QA_GetFWInfo(fwInfo);
    // The folder holds no image: the download stops after the ROM check and the image goes in
    // through the library's own steps.
    device.FWDownload(nullptr);
    device.FWDScattersImage(image, "FW_Nauv.bin");
    device.FWDownloadDriverImage(image);
    engine.EtherQA().SetDeviceHandle(0);
    return 0;
}
