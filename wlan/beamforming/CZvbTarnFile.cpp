#include "wlan/beamforming/CZvbTarnFile.h"

#include "wlan/beamforming/CZvbNumberText.h"

#include <array>

namespace {

// The lines of a group that make a record, each giving its two numbers in turn.
constexpr int kRecordLines[9] = {0, 4, 8, 1, 5, 9, 2, 6, 10};

bool Blank(std::string_view line)
{
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

CZvbTarnFile::SLoad CZvbTarnFile::Parse(std::string_view text)
{
    SLoad load;
    std::vector<std::array<std::uint8_t, 2>> lines;
    while (!text.empty() && int(lines.size()) < kMaxLines) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line[0] == ';' || Blank(line))
            continue;
        std::int32_t a = 0;
        std::int32_t b = 0;
        if (CZvbNumberText::ScanInt(line, a))
            CZvbNumberText::ScanInt(line, b);
        lines.push_back({std::uint8_t(a), std::uint8_t(b)});
    }
    load.lines = int(lines.size());
    const int groups = load.lines / kLinesPerGroup;
    for (int g = 0; g < groups; ++g) {
        if (g >= kMaxGroups) {
            load.tooManyGroups = true;
            break;
        }
        SGroup group;
        group.subcarrier = Subcarrier(g);
        for (int i = 0; i < 9; ++i) {
            const auto& line = lines[std::size_t(g * kLinesPerGroup + kRecordLines[i])];
            group.record.bytes[2 * i] = line[0];
            group.record.bytes[2 * i + 1] = line[1];
        }
        load.groups.push_back(group);
    }
    return load;
}
