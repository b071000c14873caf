#pragma once
// The V7 RX path-loss page against a route's type-1 or type-2 record: where every page cell lies
// in the record (one table serves the merge and the response, so a cell is never read from one
// place and written to another), the merge of the page's values over the stored record, and the
// page model filled from a record with the type-1 rows captioned by the supported gain states.
//
// The merge keeps every byte the page does not show: the other power mode's half of each pair,
// the other frequency entries, path and gain modes of a type-2 record. Losses are stored x32 in
// single precision truncated toward zero (saturated), shown with five decimals.
#include <cstdint>
#include <string>
#include <vector>

#include <QJsonObject>
#include <QString>

#include "items/multirat/SPathLossV7Records.h"

namespace rx_pathloss_v7 {

constexpr int kFrequencies = 64;
constexpr int kGainModes = 7;  // type-2 gain-by-gain tables "G0" to "G6"

// The selection the V7 builders read from "calDataIf.config.group1.memberValue".
struct SSelection {
    QString powerModeText;
    bool hpm = false;    // the text holds "H"
    int path = 1;        // 0 when the text holds "0"
    int freqIndex = 0;   // type-2 frequency entry
    int gainMode = 0;    // type-2 gain-by-gain table: the text after its first character
};
SSelection ReadSelection(const QJsonObject& page);
// Empty when the selection lies within a type-2 record, else why not.
QString Type2SelectionError(const SSelection& s);

// One page member's cells in the record: element e at base + stride * e.
enum class ECellV7 : std::uint8_t { Frequency, Loss };
struct SMemberCells {
    QString group;    // "calDataIf.data.group2"
    QString member;   // "lna3"
    int elements;
    int base;
    int stride;
    ECellV7 cell;
    QString failure;  // the response's message when the model lacks the member
};
// In the response's writing order (offsets, frequencies, then the loss tables).
std::vector<SMemberCells> Type1Cells(const SSelection& s);
std::vector<SMemberCells> Type2Cells(const SSelection& s);

// The number of 16-frequency blocks in use: the block of the first zero frequency, 4 when none is.
std::int32_t BlockCountOf(const std::uint32_t (&frequencies)[kFrequencies]);

// The page's values over the record. Missing elements give 0; a type-2 selection outside the
// record (frequency index outside 0 to 63, gain mode outside G0 to G6) leaves it unchanged.
SPathLossType1Record MergeType1(const QJsonObject& page, SPathLossType1Record record);
SPathLossType2Record MergeType2(const QJsonObject& page, SPathLossType2Record record);

// The page model with the record's values, or the error model naming the failed step. The
// type-1 rows are captioned "G<mode>,g<sub>" from the 21 supported-gain flags of the selected
// power mode, the rows left over "NA"; no flags (nullptr) fails the model.
std::string Type1Model(QJsonObject model, const SPathLossType1Record& record, const std::uint8_t* supportedGain);
std::string Type2Model(QJsonObject model, const SPathLossType2Record& record);

}  // namespace rx_pathloss_v7
