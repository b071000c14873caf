// The capture dialog's settings: the input is the settings file's text; the chip ID is that of
// the family whose section the corpus uses. Tables, bit widths, flags and lists are loaded twice
// (the second load keeps empty graph-scale values from the first).
#include "wlan/fft/CFftSettings.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view ini(reinterpret_cast<const char*>(data), size);
    CFftSettings settings;
    settings.GetFFTBWScaleIniSettings(ini, 0x7650);
    settings.GetFFTBWScaleIniSettings(ini, 0x7650);
    settings.LoadDialogKeys(ini, 0x7650);
    return 0;
}
