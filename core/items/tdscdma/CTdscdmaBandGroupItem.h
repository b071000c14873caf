#pragma once
// What the TD-SCDMA items kept per band group in NVRAM share: the band groups the capability
// supports take part ("handled"), a band group's records count as valid once uploaded or read
// from its section, and a download writes only the valid band groups after reading the target's
// records, so fields the item does not hold keep the target's values.
#include <vector>

#include "QuilCoreTdsItems.h"
#include "capability/CTdscdmaCapability.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"

class CTdscdmaBandGroupItem : public ICalItemByNvramOperation {
public:
    static constexpr int kBandGroupCount = QUIL_TDS_BAND_GROUPS;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    // One band group's section; always 0.
    virtual int ReadFromFileSingleBand(TIniFile* file, int bandIndex) = 0;
    virtual int WriteToFileSingleBand(TIniFile* file, int bandIndex) = 0;

    bool IsBandValid(int band) const { return band >= 0 && band < kBandGroupCount && m_isBandValid[band]; }

protected:
    // sections: the item's section of each band group.
    explicit CTdscdmaBandGroupItem(const char* const* sections) : m_sections(sections) {}

    bool IsHandled(int band) const { return m_tdsCap.IsBandSupported(band); }
    bool AnySectionOfAHandledBandGroup(TIniFile* file);
    void ClearFlags();
    // The records of each handled band group (of those holding data when onlyValid), in band order.
    virtual std::vector<CNvramLidBuffer*> Records(bool onlyValid) = 0;
    // While ReadFromFile reads a band group's section: whether the item held that band group's
    // data before the file was laid over it (CFileOverHeld).
    bool IsBandHeld(int band) const { return band >= 0 && band < kBandGroupCount && m_isBandHeld[band]; }

    bool m_isBandValid[kBandGroupCount] = {};
    CTdscdmaCapability m_tdsCap;

private:
    bool m_isBandHeld[kBandGroupCount] = {};
    const char* const* m_sections;
};
