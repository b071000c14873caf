#pragma once

#include "wlan/beamforming/ZvbBfRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text files of the MU-MIMO and beamforming batch runs: batch lists, LQ, MCS and QD
// reference files, the QD report and the MU table file. Every reader stops at the size of
// the table it fills.
class CZvbMuFiles
{
public:
    // Lines as a 255-byte line reader delivers them: at most 254 characters, a longer line in
    // pieces; each piece keeps its line feed if it has one.
    static std::vector<std::string_view> Lines(std::string_view text, std::size_t maxChars = 254);

    // Configuration paths of a batch list: comment lines (";") skipped, line ends removed.
    static std::vector<std::string> BatchList(std::string_view text);

    // Up to four user lines of five real LQ values (missing values 0); returns the user count.
    static int ParseLqReference(std::string_view text, float values[4][5]);
    // The device value a reference LQ expects: ceiling of value x 64, held to 32 bits.
    static std::int32_t LqExpected(float value);
    // Up to four MCS values, one per line; returns the count.
    static int ParseMcsReference(std::string_view text, std::int32_t values[4]);

    // Eight 26-bit fields of a 224-bit number of seven words, the first least significant.
    static void QdFields(const std::uint32_t words[7], std::uint32_t fields[8]);
    // The four table entries of one subcarrier from the first fourteen reply words.
    static void UnpackQd(const std::uint32_t reply[14], std::uint32_t entries[kZvbQdTables][4]);
    // Table index of a subcarrier (-255..255); -1 outside.
    static int QdEntry(int subcarrier);
    // One line of the QD report.
    static std::string QdLine(const std::uint32_t entries[kZvbQdTables][4], int subcarrier);
    struct SQdReference
    {
        SZvbQdTables tables {};
        int lines = 0;          // non-comment lines read
        bool tooMany = false;   // reading stopped at the table's 512 lines
        int skipped = 0;        // lines without a usable subcarrier
    };
    static void ParseQdReference(std::string_view text, SQdReference& reference);

    // The MU table file: six SU rows and 3 x 16 MU rows of ten values, converted to table
    // values (x 64, truncated, low 32 bits). SU rows not given are 0, MU rows 255.
    struct SMuTables
    {
        std::uint32_t su[6][10];
        std::uint32_t mu[3][16][10];
    };
    static std::uint32_t MuTableValue(float value);
    static void ParseMuTable(std::string_view text, SMuTables& tables);
};
