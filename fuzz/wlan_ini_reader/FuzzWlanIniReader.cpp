// The WLAN library's settings file reader: the input is the INI text, read as the library reads
// its sections and keys.
#include "wlan/platform/CZvbIniReader.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const char* const kSections[] = {"Settings", "settings_uart", "Settings_VQZ7961", ""};
    static const char* const kKeys[] = {"DebugMode", "APIP", "comport", "CalID31", ""};
    std::size_t total = 0;
    for (const char* section : kSections) {
        for (const char* key : kKeys) {
            total += std::size_t(CZvbIniReader::GetInt(text, section, key, -1));
            total += CZvbIniReader::GetString(text, section, key, "Nil").size();
            total += CZvbIniReader::GetString(text, section, key, "", 5).size();
        }
    }
    total += std::size_t(CZvbIniReader::ParseLeadingInt(text));
    return total == 1 ? 0 : 0;
}
