#pragma once
// The operations the older multi-RAT DPD PA and DPD items share: their data per TX mode (0
// normal over the DPD bands, 1 HRM over the DPD bands that are HRM bands while the target has the
// HRM flag, 2 filter mode likewise with the filter-mode flag) and LTE band, one calibration-file
// section per band and mode, a data-valid flag that gates the download. Only the LTE multi-RAT
// indexes (4, 5) are served.
#include "items/multirat/CMultiRatBandPartItem.h"

class CMultiRatDpdModeItem : public CMultiRatBandPartItem {
public:
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

protected:
    // sectionFormat takes the band and the mode suffix; hrmWriteMessage is what a save says of
    // HRM bands it cannot get.
    CMultiRatDpdModeItem(unsigned ratIndex, const SLayout& layout, const char* sectionFormat,
                         const char* hrmWriteMessage);

    bool IsAnySectionExist(TIniFile* file);
    QByteArray SectionName(int bandIndex, int mode) const;

    // The section of a band and mode from or into the band's row.
    virtual void ReadSection(TIniFile* file, const char* section, int mode, int bandIndex) = 0;
    virtual void WriteSection(TIniFile* file, const char* section, int mode, int bandIndex) = 0;

private:
    // The bands of each mode (false for a mode the target does not have).
    struct SModeBands {
        bool bands[kModes][kBands] = {};
    };
    // DPD bands, then the HRM and filter-mode bands where the target has those modes; false with
    // the message of the set it could not get.
    bool QueryTransferBands(SModeBands* sets);
    bool QueryDpdBands(bool out[kBands]);
    // The mode's bands among the DPD bands; false when the mode's set is unavailable.
    bool QueryModeBands(int mode, const bool dpd[kBands], bool out[kBands]);
    bool RatServed(bool setMessageForUnknown);
    // A load's or save's bands of a mode: absent while the target lacks the mode, failed (with
    // the set's text; hrmFailure for HRM) when the set is unavailable.
    enum EModeSet { kModeAbsent, kModeBands, kModeFailed };
    EModeSet ModeSet(int mode, const bool dpd[kBands], bool out[kBands], const char* hrmFailure);

    const char* m_sectionFormat;
    const char* m_hrmWriteMessage;
};
