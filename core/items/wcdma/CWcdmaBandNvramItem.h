#pragma once
// The shape of the WCDMA NVRAM items that keep one LID per band (PA drift and PRACH
// temperature compensation): which bands an item handles, the per-band LID buffers, the data-
// valid flag and the band-valid flags, and the four operations in their order of steps. A
// derived item gives its band test, its conversions of one band and its keys of one band.
#include <array>
#include <vector>

#include "items/common/ICalItemByNvramOperation.h"
#include "items/wcdma/CWcdmaBandLids.h"
#include "items/wcdma/CWcdmaBands.h"

class CWcdmaBandNvramItem : public ICalItemByNvramOperation {
public:
    ~CWcdmaBandNvramItem() override;

    // For every handled band: the band's decompose (record buffer -> structure); the first
    // non-zero result.
    int DecomposeData() override;
    // For every handled band whose band-valid flag is set: the band's compose.
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsBandValid(int band) const { return m_bandValid[static_cast<std::size_t>(band - 1)]; }
    const char* Section(int band) const { return m_sections[static_cast<std::size_t>(band - 1)].constData(); }

protected:
    CWcdmaBandNvramItem(const char* lidPattern, const char* sectionPattern);

    // Whether band n (1..19) takes part.
    virtual bool IsHandled(int band) const = 0;
    virtual int DecomposeBand(int band, const std::uint8_t* buffer, int size) = 0;
    virtual int ComposeBand(int band, std::uint8_t* buffer, int size) = 0;
    virtual void ReadBand(TIniFile* file, int band) = 0;
    virtual void WriteBand(TIniFile* file, int band) = 0;

    std::vector<int> HandledBands() const;
    bool HasAnySection(TIniFile* file) const;

    CWcdmaBands::Names m_sections;
    CWcdmaBandLids m_lids;
    std::array<bool, CWcdmaBands::kCount> m_bandValid{};
};
