#pragma once
// The calibration-file sections of the ET items of interface versions 1, 2, 3 and 5: every key
// after "RF Chip ID", in the order the files keep them, walked from one key table per version.
// The caller names the section, writes "RF Chip ID" and sets the record's head; readers fill the
// rest of a record the caller zero-filled, so a short or missing list leaves zeros.
#include "QuilCoreMultiRatDpdEt.h"

class TIniFile;

namespace et_sections {

// Version 1: the LUT0 section carries part LUT0, the LUT1 section part LUT1.
void ReadV1Lut0(TIniFile* file, const char* section, QUIL_EtRecordV1* record);
void ReadV1Lut1(TIniFile* file, const char* section, QUIL_EtRecordV1* record);
void WriteV1Lut0(TIniFile* file, const char* section, const QUIL_EtRecordV1& record);
void WriteV1Lut1(TIniFile* file, const char* section, const QUIL_EtRecordV1& record);

// "Route" (and "path_select" from version 3 on) are written from the head and not read.
void ReadV2(TIniFile* file, const char* section, QUIL_EtRecordV2* record);
void WriteV2(TIniFile* file, const char* section, const QUIL_EtRecordV2& record);
void ReadV3(TIniFile* file, const char* section, QUIL_EtRecordV3* record);
void WriteV3(TIniFile* file, const char* section, const QUIL_EtRecordV3& record);
void ReadV5(TIniFile* file, const char* section, QUIL_EtRecordV5* record);
void WriteV5(TIniFile* file, const char* section, const QUIL_EtRecordV5& record);

}  // namespace et_sections
