#pragma once

#include "wlan/beamforming/ZvbBfRecords.h"

#include <cstdint>
#include <string_view>

// The HE RU settings file (section "RUSettings").
class CZvbRuSettingsFile
{
public:
    struct SSettings
    {
        std::int32_t band = 0;
        std::int32_t count[2] = {};
        SZvbRuRecord records[2][kZvbRuRecordsPerSegment] {};
    };
    // Reads the settings; false (with the offending segment and count) when a segment count
    // lies outside 0..20, so no record is read past the table.
    static bool Parse(std::string_view text, SSettings& settings, int& badSegment, int& badCount);
};
