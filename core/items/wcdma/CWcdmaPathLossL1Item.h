#pragma once
// What the WCDMA RX path-loss items moved by L1 commands share: the receive path of the object
// (1 main, 2 diversity: its sections and its bands), the band-valid flags, the section probe and
// the file operations around each version's keys of one band.
#include <array>
#include <cstring>
#include <functional>

#include "items/common/ICalItemByL1Operation.h"
#include "items/wcdma/CWcdmaBands.h"
#include "items/wcdma/CWcdmaGroupRecords.h"

class CWcdmaPathLossL1Item : public ICalItemByL1Operation {
public:
    ~CWcdmaPathLossL1Item() override;

    // 50 without a file, 51 when no band of the path has its section, 200 when the chip check
    // refuses; then every band of the path whose section exists is read and flagged.
    int ReadFromFile(TIniFile* file) override;
    // Every band of the path, flags not consulted.
    int WriteToFile(TIniFile* file) override;

    bool IsAnyPathLossSectionExist(TIniFile* file);
    bool IsPathBandSupported(int bandIndex) const { return m_rxPath.IsBandSupported(bandIndex + 1); }

    // One band's keys (band index 0..18); always 0.
    virtual int ReadFromFileSingleBand(TIniFile* file, int bandIndex) = 0;
    virtual int WriteToFileSingleBand(TIniFile* file, int bandIndex) = 0;

    bool IsBandValid(int band) const { return m_bandValid[static_cast<std::size_t>(band - 1)]; }
    int RxPath() const { return m_rxPath.Path(); }

protected:
    explicit CWcdmaPathLossL1Item(int rxPath);

    void ClearFlags();
    void SetBandValid(int band) { m_bandValid[static_cast<std::size_t>(band - 1)] = true; }
    // The bands of the path whose flag is set, in band order.
    std::vector<int> FlaggedBands() const;

    // The per-band transfers of the older forms. The upload passes bands 1 .. 19 and flags each
    // band as it is passed (a failure keeps the flags of the bands before); read(band) is called
    // for the path's bands. The download calls write(band) for the flagged bands of the path
    // inside one integrity recording. The first failed call ends either with 3.
    int UploadBandByBand(const std::function<int(int band)>& read);
    int DownloadBandByBand(const std::function<int(int band)>& write);

    // The grouped transfers of the versioned forms: the path's region of each record, records
    // filed by their band byte into table (band n at n - 1). The upload sets the flags of the
    // bands while packing, before any call; a returned record outside bands 1 .. 19 is ignored
    // and the upload then ends with 1.
    template <typename Form, typename TBand>
    int UploadGroups(const std::vector<int>& bands, int perCall, TBand* table);
    template <typename Form, typename TBand>
    int DownloadGroups(const std::vector<std::vector<int>>& groups, const TBand* table);

    CWcdmaRxPath m_rxPath;
    std::array<bool, CWcdmaBands::kCount> m_bandValid{};

private:
    EWcdmaGroupRegion Region() const { return m_rxPath.Path() == 1 ? kWcdmaRegionMain : kWcdmaRegionDiversity; }
    static constexpr int kGroupTimeoutMs = 10000;
};

template <typename Form, typename TBand>
int CWcdmaPathLossL1Item::UploadGroups(const std::vector<int>& bands, int perCall, TBand* table)
{
    for (const int band : bands) {
        m_isDataValid = true;
        SetBandValid(band);
    }
    const CWcdmaGroupPacker::SResult result = CWcdmaGroupPacker::Read<Form>(
        ConnectionContext(), kGroupTimeoutMs, Region(), CWcdmaGroupPacker::Groups(bands, perCall),
        [table](int band, const std::uint8_t* record) { std::memcpy(&table[band - 1], record, sizeof(TBand)); });
    if (result.quilResult != 0)
        return FailCommand(result.quilResult);
    if (!result.ignoredBands.empty()) {
        m_message = CWcdmaGroupPacker::IgnoredMessage(result.ignoredBands);
        return EQuilAppStatusCode_General_Error;
    }
    return EQuilAppStatusCode_Success;
}

template <typename Form, typename TBand>
int CWcdmaPathLossL1Item::DownloadGroups(const std::vector<std::vector<int>>& groups, const TBand* table)
{
    const CWcdmaGroupPacker::SResult result = CWcdmaGroupPacker::Write<Form>(
        ConnectionContext(), kGroupTimeoutMs, Region(), groups,
        [table](int band, std::uint8_t* out) { std::memcpy(out, &table[band - 1], sizeof(TBand)); });
    return result.quilResult != 0 ? FailCommand(result.quilResult) : EQuilAppStatusCode_Success;
}
