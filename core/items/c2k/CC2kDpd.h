#pragma once
// The C2K DPD profile of every band class with a DPD profile, for both air interfaces: PA level
// settings, switching thresholds, APT/DPD switching points, TX gain compensation and the DPD
// tables; plus the DPD calibration flag where the target keeps it. Version-1 targets only; the
// records of one air interface travel in one request, and the target's reply (count and status)
// is checked before anything is taken from it.
//
// Values marked Q5 in the record are kept in units of 1/32.
//
// Data file: "C2K BC<n> DPD 1xRTT" and "C2K BC<n> DPD EVDO" (the EVDO section marks a band
// class as present), "C2K DPD CAL FLAG".
#include <cstdint>
#include <memory>

#include "capability/CC2kCapability.h"
#include "items/common/ICalItemByL1Operation.h"
#include "QuilCoreC2k.h"
#include "common/TZeroedArray.h"

class CC2kDpd : public ICalItemByL1Operation {
public:
    static constexpr const char* kFlagSection = "C2K DPD CAL FLAG";

    CC2kDpd();
    ~CC2kDpd() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyDpdSectionExist(TIniFile* file);
    bool IsBandValid(int bandClass) const;
    // The records of a band class (1xRTT, EVDO); null outside band classes 0 to 15.
    QUIL_C2K_DpdRecord* GetDpdDataV3(int bandClass);
    std::int32_t GetCalFlag() const { return m_calFlag; }

private:
    struct SRecords;

    // Over what the record holds (`isHeld`) a value whose text is what the Export writes of the
    // held one stays held (CFileOverHeld).
    static void ReadRecord(TIniFile* file, const char* section, QUIL_C2K_DpdRecord* record, bool isHeld);
    static void WriteRecord(TIniFile* file, const char* section, const QUIL_C2K_DpdRecord& record);

    TZeroedPtr<SRecords> m_records;  // [band class][air interface]
    std::int32_t m_calFlag = 0;
    bool m_bandValid[CC2kCapability::kBandClassCount] = {};
    CC2kCapability m_c2kCap;
};
