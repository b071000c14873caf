#pragma once
// The MIPI PA control words of a C2K handset: five NVRAM records (the page's "BAND_A" to
// "BAND_E"), each in four LIDs of one 820-byte section (MIPI 1xRTT, MIPI EVDO, DPD MIPI 1xRTT,
// DPD MIPI EVDO; record number r + 1 in each). Only the plug-in has it: it travels between the
// target and the page, never through a calibration-data file.
#include <array>

#include "Controller/C2kTestRecords.h"
#include "items/common/ICalItemByL1Operation.h"

class CC2kMipi : public ICalItemByL1Operation {
public:
    static const char* const kSectionLids[C2K_MIPI_SECTIONS];

    CC2kMipi();
    ~CC2kMipi() override;

    // Reads every section of the five records; a failed read keeps the records read so far
    // valid and the item's data invalid. 0 or 3.
    int UploadFromFlash() override;
    // Writes the records whose read succeeded; 2 without a complete upload (nothing sent).
    int DownloadToFlash() override;
    // No file form: 50 for a null file, otherwise 0 without reading or writing.
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    // Record r of 0 to 4; outside, an empty record (get) or nothing stored (set).
    C2kTestResultMIPIData GetMipiData(int record) const;
    void SetMipiData(int record, const C2kTestResultMIPIData& data);
    bool IsRecordValid(int record) const;

private:
    std::array<C2kTestResultMIPIData, C2K_MIPI_RECORDS> m_records{};
    std::array<bool, C2K_MIPI_RECORDS> m_recordValid{};
};
