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

void PutWord(std::vector<std::uint8_t>& out, std::int32_t value)
{
    SZvbBe32 w;
    w.Set(std::uint32_t(value));
    out.insert(out.end(), w.b, w.b + 4);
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

std::vector<std::uint8_t> CZvbRuSettingsFile::Payload(std::int32_t band, std::int32_t count0, std::int32_t count1,
                                                      const SZvbRuRecord* segment0, const SZvbRuRecord* segment1)
{
    std::vector<std::uint8_t> out;
    PutWord(out, band);
    PutWord(out, count0);
    PutWord(out, count1);
    const auto records = [&](const SZvbRuRecord* r, std::int32_t count) {
        for (std::int32_t i = 0; r && i < count; ++i)
            for (int f = 0; f < 11; ++f)
                PutWord(out, (&r[i].category)[f]);
    };
    records(segment0, count0);
    records(segment1, count1);
    return out;
}
