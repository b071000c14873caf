#pragma once
// The DPD pages' field tables: where each value of the page sits in the DPD records, how the
// page's text is merged into it and how the record's value is shown. The merges and the
// response builders both walk these rows.
#include <cstddef>

#include "framework/model/CalDataFields.h"
#include "QuilCoreLteDpdPeer.h"

namespace lte_dpd_tables {

constexpr const char* kConfig = "calDataIf.config.group1";

// V2 and V3 record (998 bytes): the values of data groups 1 to 8, in the order they are shown.
inline constexpr SCalField kPeerV2[] = {
    {6, 1, false, 1, "calDataIf.data.group1", "paControlLevel", ECalRead::Integer, ECalShow::Decimal},
    {8, 2, true, 1, "calDataIf.data.group1", "hysteresisStart0", ECalRead::SingleTimes32, ECalShow::Q5Fixed},
    {10, 2, true, 1, "calDataIf.data.group1", "hysteresisEnd0", ECalRead::SingleTimes32, ECalShow::Q5Fixed},
    {12, 2, true, 1, "calDataIf.data.group1", "hysteresisStart1", ECalRead::SingleTimes32, ECalShow::Q5Fixed},
    {14, 2, true, 1, "calDataIf.data.group1", "hysteresisEnd1", ECalRead::SingleTimes32, ECalShow::Q5Fixed},
    {16, 1, false, 8, "calDataIf.data.group2", "paMode", ECalRead::Position, ECalShow::PaMode},
    {24, 2, true, 8, "calDataIf.data.group3", "pRf", ECalRead::Tenths, ECalShow::Tenths},
    {40, 2, false, 8, "calDataIf.data.group4", "paGain", ECalRead::SingleTimes32Wide, ECalShow::UQ5Fixed},
    {56, 1, false, 8, "calDataIf.data.group5", "dc2dcLevel", ECalRead::PositionPlus1, ECalShow::Volts},
    {64, 2, false, 8, "calDataIf.data.group6", "vBiasDac", ECalRead::Integer, ECalShow::Decimal},
    {80, 1, false, 8, "calDataIf.data.group7", "vm0", ECalRead::Integer, ECalShow::Decimal},
    {88, 1, false, 8, "calDataIf.data.group8", "vm1", ECalRead::Integer, ECalShow::Decimal},
};
static_assert(CalFieldsFit(kPeerV2, sizeof(QUIL_LteDpdTpcPeerLayout)), "V2 fields leave the record");

// The PA gain per temperature row of the three PA modes (data group 9).
inline constexpr SCalTempRow kPeerV2Temp[] = {
    {96, "calDataIf.data.group9", "paHighPaGain", ECalRead::SingleTimes32Wide},
    {336, "calDataIf.data.group9", "paMiddlePaGain", ECalRead::SingleTimes32Wide},
    {576, "calDataIf.data.group9", "paLowPaGain", ECalRead::SingleTimes32Wide},
};
static_assert(CalTempRowsFit(kPeerV2Temp, sizeof(QUIL_LteDpdTpcPeerLayout)), "V2 rows leave the record");

// V5 record (500 bytes): groups 1 to 4; the normal temperature index (group 6) is merged last and
// shown after the table.
inline constexpr SCalField kPeerV5[] = {
    {6, 1, false, 1, "calDataIf.data.group1", "paControlLevel", ECalRead::Integer, ECalShow::Decimal},
    {8, 2, true, 8, "calDataIf.data.group2", "pRf", ECalRead::DoubleTimes10, ECalShow::Tenths},
    {24, 2, false, 8, "calDataIf.data.group3", "paGain", ECalRead::DoubleTimes32, ECalShow::UQ5Fixed},
    {40, 1, false, 8, "calDataIf.data.group4", "dc2dcLevel", ECalRead::PositionPlus1, ECalShow::Volts},
};
static_assert(CalFieldsFit(kPeerV5, sizeof(ERfTestCmdSetGetDpdTpcPeerV5)), "V5 fields leave the record");

inline constexpr SCalField kPeerV5TempIndex[] = {
    {7, 1, false, 1, "calDataIf.data.group6", "normalTempIndex", ECalRead::IntegerMinus1, ECalShow::DecimalPlus1},
};
static_assert(CalFieldsFit(kPeerV5TempIndex, sizeof(ERfTestCmdSetGetDpdTpcPeerV5)), "V5 fields leave the record");

inline constexpr SCalTempRow kPeerV5Temp[] = {
    {48, "calDataIf.data.group5", "paHighPaGain", ECalRead::DoubleTimes32},
};
static_assert(CalTempRowsFit(kPeerV5Temp, sizeof(ERfTestCmdSetGetDpdTpcPeerV5)), "V5 rows leave the record");

// The head both record kinds start with (merge only).
inline constexpr SCalField kPeerHead[] = {
    {0, 2, false, 1, "calDataIf.config.group1", "band", ECalRead::Integer, ECalShow::Decimal},
    {2, 2, false, 1, "calDataIf.config.group1", "txRoute", ECalRead::Integer, ECalShow::Decimal},
};

constexpr std::size_t kPathSelectOffset = 4;
constexpr std::size_t kV5UlFreqOffset = offsetof(ERfTestCmdSetGetDpdTpcPeerV5, ulFreq);

}  // namespace lte_dpd_tables

// MIPI PA bias sections: a section of 184 bytes (APT, DPD: 5 frequency indexes by 2 route path
// types, 9 codeword columns) or 44 bytes (ET: 8 by 2, 2 columns) from byte 6 of the record; the
// codeword of row cw<c+1> in column k is the 16-bit value at section byte 20·k + 4·c.
namespace lte_mipi_tables {

struct SMipiView {
    int sectionBytes;
    int frequencies;  // per route path type
    int columns;
};
inline constexpr SMipiView kAptDpdView{184, 5, 9};
inline constexpr SMipiView kEtView{44, 8, 2};
constexpr int kSectionsStart = 6;
constexpr int kColumnBytes = 20;
constexpr int kSlotBytes = 4;
constexpr int kRows = 5;        // cw1 to cw5
constexpr int kShownColumns = 9;

// The last codeword of each view ends within the record.
constexpr bool ViewFits(const SMipiView& view)
{
    return kSectionsStart + (2 * view.frequencies - 1) * view.sectionBytes + kColumnBytes * (view.columns - 1) +
               kSlotBytes * (kRows - 1) + 2 <=
           int(sizeof(SLtePaBiasSectionData));
}
static_assert(ViewFits(kAptDpdView) && ViewFits(kEtView), "MIPI views leave the record");

}  // namespace lte_mipi_tables
