#include "wlan/beamforming/CZvbMuFiles.h"

#include "wlan/beamforming/CZvbNumberText.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <strings.h>

namespace {

bool Comment(std::string_view line)
{
    return !line.empty() && line[0] == ';';
}

std::string_view Trimmed(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

// Table names of the MU table file: 0-5 the SU names; then per MU variant and coding the
// configurations 11, 12, 21, 22, 111, 121, 211, 1111 (empty where no name reaches).
constexpr const char* kSuNames[6] = {"su_1ss_bcc", "su_2ss_bcc", "su_3ss_bcc",
                                     "su_1ss_ldpc", "su_2ss_ldpc", "su_3ss_ldpc"};
constexpr const char* kConfigs[8] = {"11", "12", "21", "22", "111", "121", "211", "1111"};

bool MuNameReached(int variant, int config)
{
    if (variant == 0)
        return config == 0;
    if (variant == 1)
        return config == 0 || config == 1 || config == 2 || config == 4;
    return true;
}

std::string MuName(int variant, int group)
{
    const bool ldpc = group >= 8;
    std::string name = std::string("mu_") + kConfigs[group % 8] + (ldpc ? "_ss_ldpc" : "_ss_bcc");
    if (variant == 0)
        name += "_Nr2";
    else if (variant == 1)
        name += "_Nr3";
    return name;
}

}  // namespace

std::vector<std::string_view> CZvbMuFiles::Lines(std::string_view text, std::size_t maxChars)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::size_t take = end == std::string_view::npos ? text.size() : end + 1;
        if (take > maxChars)
            take = maxChars;
        lines.push_back(text.substr(0, take));
        text.remove_prefix(take);
    }
    return lines;
}

std::vector<std::string> CZvbMuFiles::BatchList(std::string_view text)
{
    std::vector<std::string> paths;
    for (std::string_view line : Lines(text))
        if (!Comment(line))
            paths.emplace_back(Trimmed(line));
    return paths;
}

int CZvbMuFiles::ParseLqReference(std::string_view text, float values[4][5])
{
    int users = 0;
    for (std::string_view line : Lines(text)) {
        if (users == 4)
            break;
        if (Comment(line))
            continue;
        for (int v = 0; v < 5; ++v)
            values[users][v] = 0.0f;
        for (int v = 0; v < 5; ++v)
            if (!CZvbNumberText::ScanFloat(line, values[users][v]))
                break;
        ++users;
    }
    return users;
}

std::int32_t CZvbMuFiles::LqExpected(float value)
{
    const double expected = std::ceil(double(value) * 64.0);
    if (std::isnan(expected))
        return 0;
    if (expected >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (expected <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(expected);
}

int CZvbMuFiles::ParseMcsReference(std::string_view text, std::int32_t values[4])
{
    int count = 0;
    for (std::string_view line : Lines(text)) {
        if (count == 4)
            break;
        if (Comment(line))
            continue;
        values[count] = 0;
        CZvbNumberText::ScanInt(line, values[count]);
        ++count;
    }
    return count;
}

void CZvbMuFiles::QdFields(const std::uint32_t words[7], std::uint32_t fields[8])
{
    for (int k = 0; k < 8; ++k) {
        const int bit = 26 * k;
        const int word = bit / 32;
        const int shift = bit % 32;
        std::uint64_t pair = words[word];
        if (word + 1 < 7)
            pair |= std::uint64_t(words[word + 1]) << 32;
        fields[k] = std::uint32_t(pair >> shift) & 0x3FFFFFFu;
    }
}

void CZvbMuFiles::UnpackQd(const std::uint32_t reply[14], std::uint32_t entries[kZvbQdTables][4])
{
    std::uint32_t a[8];
    std::uint32_t b[8];
    QdFields(reply, a);
    QdFields(reply + 7, b);
    for (int u = 0; u < kZvbQdTables; ++u) {
        entries[u][0] = a[u];
        entries[u][1] = a[u + 4];
        entries[u][2] = b[u];
        entries[u][3] = b[u + 4];
    }
}

int CZvbMuFiles::QdEntry(int subcarrier)
{
    if (subcarrier > 255 || subcarrier < -255)
        return -1;
    return subcarrier < 0 ? subcarrier + 256 : subcarrier;
}

std::string CZvbMuFiles::QdLine(const std::uint32_t entries[kZvbQdTables][4], int subcarrier)
{
    std::string line;
    for (int k = 0; k < 4; ++k)
        for (int u = 0; u < kZvbQdTables; ++u) {
            line += CZvbNumberText::Hex(entries[u][k] & 0x1FFF, 4) + ' ';
            line += CZvbNumberText::Hex((entries[u][k] >> 13) & 0x1FFF, 4) + ' ';
        }
    // The report has always ended its lines with CR, CR, LF: reference files made from it
    // compare byte for byte.
    line += "////subcarrier " + std::to_string(subcarrier < 0 ? subcarrier + 256 : subcarrier) + "\r\r\n";
    return line;
}

void CZvbMuFiles::ParseQdReference(std::string_view text, SQdReference& ref)
{
    ref = SQdReference();
    for (std::string_view line : Lines(text)) {
        if (Comment(line))
            continue;
        if (ref.lines == 2 * kZvbQdEntries) {
            ref.tooMany = true;
            break;
        }
        ++ref.lines;
        const std::size_t at = line.find("subcarrier");
        std::string_view rest = at == std::string_view::npos ? std::string_view() : line.substr(at + 10);
        std::int32_t s = -1;
        if (rest.empty() || !CZvbNumberText::ScanInt(rest, s) || s < 0 || s >= kZvbQdEntries) {
            ++ref.skipped;
            continue;
        }
        std::uint32_t fields[32] = {};
        std::string_view cursor = line;
        for (int i = 0; i < 32; ++i)
            if (!CZvbNumberText::ScanHex(cursor, fields[i], 4))
                break;
        for (int k = 0; k < 4; ++k)
            for (int u = 0; u < kZvbQdTables; ++u)
                ref.tables.word[u][s][k] = fields[8 * k + 2 * u] | fields[8 * k + 2 * u + 1] << 13;
    }
}

std::uint32_t CZvbMuFiles::MuTableValue(float value)
{
    const float scaled = value * 64.0f;
    // Truncation through 64 bits keeps the low 32 bits of negative and large values defined.
    if (!(std::fabs(scaled) < 9.0e18f))
        return 0;
    return std::uint32_t(std::int64_t(scaled));
}

void CZvbMuFiles::ParseMuTable(std::string_view text, SMuTables& tables)
{
    for (auto& row : tables.su)
        for (auto& v : row)
            v = 0;
    for (auto& variant : tables.mu)
        for (auto& row : variant)
            for (auto& v : row)
                v = 255;
    for (std::string_view line : Lines(text)) {
        if (Comment(line))
            continue;
        const std::size_t end = line.find_first_of(" ,\t\n\r");
        const std::string name(line.substr(0, end));
        if (name.empty() || name.size() > 31)
            continue;
        std::uint32_t* row = nullptr;
        for (int i = 0; i < 6 && !row; ++i)
            if (::strcasecmp(name.c_str(), kSuNames[i]) == 0)
                row = tables.su[i];
        for (int variant = 0; variant < 3 && !row; ++variant)
            for (int group = 0; group < 16 && !row; ++group)
                if (MuNameReached(variant, group % 8) && ::strcasecmp(name.c_str(), MuName(variant, group).c_str()) == 0)
                    row = tables.mu[variant][group];
        if (!row)
            continue;
        std::string_view rest = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
        for (int i = 0; i < 10; ++i) {
            float v = 0.0f;
            CZvbNumberText::ScanFloat(rest, v);
            row[i] = MuTableValue(v);
        }
    }
}
