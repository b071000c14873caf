#pragma once

#include "wlan/beamforming/ZvbBfRecords.h"

#include <string_view>
#include <vector>

// The golden device's profile text file: twelve lines of two numbers per subcarrier,
// subcarriers 0 to 63 and then -64 to -1; ";" starts a comment line.
class CZvbTarnFile
{
public:
    static constexpr int kLinesPerGroup = 12;
    static constexpr int kMaxGroups = 128;
    static constexpr int kMaxLines = 3072;

    struct SGroup
    {
        int subcarrier = 0;
        SZvbTarnProfileRecord record {};
    };
    struct SLoad
    {
        std::vector<SGroup> groups;  // at most kMaxGroups
        int lines = 0;               // data lines taken, at most kMaxLines
        bool tooManyGroups = false;  // a group numbered kMaxGroups or more was found
    };

    // Subcarrier of group g: g below 64, g - 128 after.
    static int Subcarrier(int group) { return group < 64 ? group : group - 128; }
    static SLoad Parse(std::string_view text);
};
