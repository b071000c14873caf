#pragma once
// What the WCDMA calibration-data builders share: the paths of a page's calibration data and the
// band selector, on the framework's record-field engine (framework/model/CalDataFields.h), which
// also reads and writes the records' fields at their byte offsets, little-endian whatever the
// host's byte order (cal_data_fields::RecordField, SetRecordField); and the offsets of the
// WCDMA records.
#include <cstddef>
#include <cstdint>

#include <QJsonObject>
#include <QString>

#include "framework/model/CalDataFields.h"
#include "framework/model/JsonModelPath.h"

// "calDataIf.data.group<g>.memberProperty.<member>.trait.defaultValue"
inline QString WcdmaCalDataDefaultPath(int group, const QString& member)
{
    return cal_data_fields::DefaultValuePath(cal_data_fields::DataGroup(group), member);
}

// "calDataIf.data.group<g>.memberValue.<member>"
inline QString WcdmaCalDataValuePath(int group, const QString& member)
{
    return cal_data_fields::ValuePath(cal_data_fields::DataGroup(group), member);
}

// A member of the page's band and path selectors (config group 1).
inline QString WcdmaCalDataConfigPath(const char* member)
{
    return cal_data_fields::ValuePath(QStringLiteral("calDataIf.config.group1"), QLatin1String(member));
}

// The band selector's text as a base-10 number; 0 when missing, not a text or no number.
inline int WcdmaCalDataBand(QJsonObject& model)
{
    return GetJsonValueByPath(model, WcdmaCalDataConfigPath("band")).toString().toInt();
}

// The row count of a table group ("dimentionCount"), bounded by the record's room; 0 when absent.
int WcdmaTableRows(QJsonObject& model, int group, int room, const char* what);

// Offsets of the TPC band record (SWcdmaTpcDataForUIByBand).
namespace wcdma_tpc {
constexpr std::size_t kModeBlock = 28;       // + 320 k, PA mode k (0 high, 1 middle, 2 low): coupler loss
constexpr std::size_t kModeSize = 320;
constexpr std::size_t kSubbandUarfcn = 174;  // + 6 j in the mode block; the PA gain at + 2
constexpr std::size_t kTempComp = 264;       // + 4 j in the mode block
constexpr std::size_t kHysteresis = 964;
constexpr std::size_t kPdSubband = 1102;     // + 6 j: UARFCN, then the detector compensation at + 2
constexpr std::size_t kControlLevel = 1224;
constexpr std::size_t kPhase = 1228;         // + 4 k
constexpr std::size_t kLevels = 1240;        // + 10 n, PA octave level n
constexpr std::size_t kPga12a = 1320;
constexpr std::size_t kPga12b = 1322;
constexpr int kSubbands = 15;
constexpr int kPageSubbands = 14;            // the page writes all but the last
constexpr int kTemperatures = 8;
}  // namespace wcdma_tpc

// Offsets of the DPD PA profile (URfTestCmdSetGetDpdTpcPeerV3).
namespace wcdma_dpd {
constexpr std::size_t kPaGain = 34;          // + 30 k + 2 j, PA mode k, sub-band j
constexpr std::size_t kPaGainModeSize = 30;
constexpr std::size_t kTempComp = 124;       // + 16 k + 2 j
constexpr std::size_t kTempCompModeSize = 16;
constexpr std::size_t kHysteresis = 172;
constexpr std::size_t kControlLevel = 180;
constexpr std::size_t kPhase = 184;          // + 4 k
constexpr std::size_t kLevels = 196;         // + 10 n
constexpr int kSubbands = 15;
constexpr int kPageSubbands = 14;
constexpr int kTemperatures = 8;
}  // namespace wcdma_dpd

// The MIPI table the capability describes: code words per row and rows, each bounded by the
// record's 16 x 16 table (a larger count is logged).
struct SWcdmaMipiCounts {
    int codeWords;
    int rows;
};
SWcdmaMipiCounts WcdmaMipiCounts();
constexpr int kWcdmaMipiRoom = 16;
// Offset of row r, code word c (0-based) of the MIPI record.
constexpr std::size_t WcdmaMipiOffset(int row, int codeWord)
{
    return 4 + 64 * std::size_t(row) + 4 * std::size_t(codeWord);
}
