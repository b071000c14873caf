#pragma once
// One DPD section of a calibration file and the V2 or V3 record it describes. The caller names
// the section, writes "RF Chip ID" and sets band, route and variant from the route entry; these
// functions move every other key, in the order the files keep them.
#include "QuilCorePaItems.h"

class TIniFile;

namespace lte_dpd_sections {

// Absent keys read as their defaults; short lists leave zeros, never what the record held.
// The record's route is left to the caller (it keeps the route entry's id, whatever "Route"
// says).
void ReadSection(TIniFile* file, const char* section, QUIL_LteDpdRecordV2* record);
void ReadSection(TIniFile* file, const char* section, QUIL_LteDpdRecordV3* record);
void WriteSection(TIniFile* file, const char* section, const QUIL_LteDpdRecordV2& record);
void WriteSection(TIniFile* file, const char* section, const QUIL_LteDpdRecordV3& record);

}  // namespace lte_dpd_sections
