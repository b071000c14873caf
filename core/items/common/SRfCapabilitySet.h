#pragma once
// The RF capability accessors every item holds. The accessors keep no data: they read the
// process-wide capability caches, so every item sees the same capability. There is no C2K or
// multi-RAT accessor here; items that need one hold their own.
//
// Also the "RF Chip ID" entries of calibration-data files.
#include <QString>

#include "capability/CGsmCapability.h"
#include "capability/CLteCapability.h"
#include "capability/CNrCapability.h"
#include "capability/CTdscdmaCapability.h"
#include "capability/CWcdmaCapability.h"

class TIniFile;

struct SRfCapabilitySet {
    static constexpr const char* kRfChipIdKey = "RF Chip ID";
    static constexpr int kTdscdmaChipNameCount = 33;

    SRfCapabilitySet();
    ~SRfCapabilitySet();
    SRfCapabilitySet(const SRfCapabilitySet&) = delete;
    SRfCapabilitySet& operator=(const SRfCapabilitySet&) = delete;

    // Empties *message (when given); false when file is null, otherwise true. The file's entry
    // is not compared with the target's chip: callers turn false into 200.
    bool CheckRfChipIdInFile(TIniFile* file, const char* section, QString* message);
    // Set "RF Chip ID" of the section to the device library's name of the RAT's RF chip. A
    // null file: nothing.
    void WriteGsmRfChipId(TIniFile* file, const char* section);
    void WriteWcdmaRfChipId(TIniFile* file, const char* section);
    void WriteLteRfChipId(TIniFile* file, const char* section);
    void WriteNrRfChipId(TIniFile* file, const char* section);
    // Name from the TD-SCDMA chip-name table ("Unknown" above id 32); then saves the file.
    void WriteTdscdmaRfChipId(TIniFile* file, const char* section);

    // Entry of the TD-SCDMA chip-name table; "Unknown" for ids outside it.
    static const char* TdscdmaChipName(unsigned chipId);

    CGsmCapability m_gsmCapObj;
    CWcdmaCapability m_wcdmaCapObj;
    CLteCapability m_lteCapObj;
    CTdscdmaCapability m_tdscdmaCapObj;
    CNrCapability m_nrCapObj;
};
