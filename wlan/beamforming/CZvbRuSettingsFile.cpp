#include "wlan/beamforming/CZvbRuSettingsFile.h"

#include "wlan/beamforming/CZvbNumberText.h"
#include "wlan/platform/CZvbIniReader.h"

#include <string>

namespace {

constexpr const char* kSection = "RUSettings";
constexpr const char* kFields[11] = {"Cat", "Alloc", "StaID", "RUIdx", "MCS", "LDPC",
                                     "NSS", "Stream", "Length", "PWR", "MUNSS"};

std::int32_t Number(std::string_view text, const std::string& key, bool hex)
{
    std::string value;
    if (!CZvbIniReader::Lookup(text, kSection, key, value))
        return 0;
    return hex ? std::int32_t(CZvbNumberText::ToHex(value)) : CZvbNumberText::ToInt(value);
}

}  // namespace

bool CZvbRuSettingsFile::Parse(std::string_view text, SSettings& s, int& badSegment, int& badCount)
{
    s = SSettings();
    s.band = Number(text, "Band", false);
    for (int seg = 0; seg < 2; ++seg) {
        const std::int32_t count = Number(text, "Segment" + std::to_string(seg) + "Count", false);
        if (count < 0 || count > kZvbRuRecordsPerSegment) {
            badSegment = seg;
            badCount = count;
            return false;
        }
        s.count[seg] = count;
        for (int i = 0; i < count; ++i) {
            std::int32_t* words = &s.records[seg][i].category;
            for (int f = 0; f < 11; ++f)
                words[f] = Number(text, kFields[f] + std::to_string(seg) + "-" + std::to_string(i), f == 1);
        }
    }
    return true;
}
