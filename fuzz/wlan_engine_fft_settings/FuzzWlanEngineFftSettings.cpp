// The capture settings as the test engine reads them (ULMAX::FftCapture): the settings file's
// text for the engine's chip, then what the engine's capture does with the tables without a
// window: the capture length and stop clock of each bandwidth code and the readers' path count.
// The first two input bytes, when the input starts with "#", pick the chip (any chip ID the
// engine may have), else the corpus's family; the rest is the file's text. The capture model is
// made once (its sample buffers are large); a run only reloads its settings.
#include "wlan/fft/CFftCapture.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CFftCapture* capture = new CFftCapture;
    unsigned chip = 0x7650;
    std::string_view ini(reinterpret_cast<const char*>(data), size);
    if (size >= 3 && data[0] == '#') {
        chip = unsigned(data[1]) << 8 | data[2];
        ini.remove_prefix(3);
    }
    capture->m_settings.GetFFTBWScaleIniSettings(ini, chip);
    capture->SetChipId(chip);
    const std::int32_t time = size > 0 ? std::int32_t(data[size - 1]) * 997 - 1000 : 0;
    for (int code = -1; code <= 8; ++code) {
        capture->ConvertCaptureTimeToLength(time, code);
        capture->ConvertCaptureStopTimeToClock(time, code);
        capture->SyncBandwidthFromDevice(code);
    }
    // A device that sends nothing: each path the settings name is read once and found empty.
    capture->GetCaptureData_Halm([](int, int, std::uint32_t*, std::size_t) { return 0; }, int(size % 8));
    return 0;
}
