#pragma once
// One DPD section of a calibration file and the V2 or V3 record it describes. The caller names
// the section, writes "RF Chip ID" and sets band, route and variant from the route entry; these
// functions move every other key, in the order the files keep them.
#include <QString>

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

// Version 5 checks its PA control lists: each needs 8 values ("Number of %s is not equal to 8 @
// [%s]", 1). With shortPaTables (the target's PA-section indicator 0) only sections 0 to 3 may
// be used, 0 to 5 on an extended band; a PRF or PA gain above them that is not 0, or a DC-DC
// level above them that is not the lowest, gives "Please check the value of %s @ [%s]" and 1.
int ReadSection(TIniFile* file, const char* section, bool shortPaTables, bool extendedBand,
                QUIL_LteDpdRecordV5* record, QString* message);
void WriteSection(TIniFile* file, const char* section, const QUIL_LteDpdRecordV5& record);

}  // namespace lte_dpd_sections
