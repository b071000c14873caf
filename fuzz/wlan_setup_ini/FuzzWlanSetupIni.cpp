// "Setup.ini", the calibration-item switches and the buffer-bin name, as the device back-end
// reads it.
#include "wlan/engine/ULMAX.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        ::setenv("ZVB_TRACE_FILE", "/dev/null", 1);
        return true;
    }();
    (void)quiet;
    ULMAX engine;
    DeviceSystem& device = engine.Device();
    device.ParseSetupCfg(std::string(reinterpret_cast<const char*>(data), size));
    // The name stays inside its buffer, terminated.
    volatile std::size_t n = std::string(device.eFuseBufferName).size();
    if (n > 128)
        std::abort();
    return 0;
}
