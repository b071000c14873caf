/*
 * Transfers path-loss records with several bands per device call and converts them to and from the
 * data file one band at a time. Both classes share m_bands and the file methods; they differ in
 * the group form and in how the bands are split, into as many groups as needed or into a single
 * one. Uploads clear the message and the flags first, and downloads take their bands from the
 * flags.
 */
#include "items/wcdma/CWcdmaPathLossV3.h"

#include <cstring>

#include "common/TIniFile.h"
#include "items/wcdma/CWcdmaGroupRecords.h"
#include "items/wcdma/WcdmaItemTexts.h"
#include "items/wcdma/WcdmaPointColumns.h"
#include "nvram/CCalDataIntegritySentry.h"

CWcdmaPathLossV3::CWcdmaPathLossV3(int rxPath) : CWcdmaPathLossL1Item(rxPath) {}

CWcdmaPathLossV3::~CWcdmaPathLossV3() = default;

int CWcdmaPathLossV3::UploadFromFlash()
{
    m_message.clear();
    ClearFlags();
    return UploadGroups<SWcdmaGroupV3>(m_rxPath.Bands(), SWcdmaGroupV3::kBands, m_bands.data());
}

int CWcdmaPathLossV3::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    // Created only once BeginDownload has passed, and alive until the return, so it spans all the
    // group calls.
    CCalDataIntegritySentry sentry;
    // Seven flagged bands, for example, need two records, since one holds at most 5.
    return DownloadGroups<SWcdmaGroupV3>(CWcdmaGroupPacker::Groups(FlaggedBands(), SWcdmaGroupV3::kBands), m_bands.data());
}

int CWcdmaPathLossV3::ReadFromFileSingleBand(TIniFile* file, int bandIndex)
{
    QUIL_WCDMA_PathLossV3Band& band = m_bands[static_cast<std::size_t>(bandIndex)];
    // The record carries its own band number, which the file does not list as a value, so it is
    // set from the index: index 0 is band 1.
    band.band = static_cast<std::uint8_t>(bandIndex + 1);
    wcdma_columns::ReadGainBand(file, m_rxPath.Section(bandIndex + 1), 2, kGainSteps, band);
    return 0;
}

int CWcdmaPathLossV3::WriteToFileSingleBand(TIniFile* file, int bandIndex)
{
    const char* section = m_rxPath.Section(bandIndex + 1);
    m_rfCapSet.WriteWcdmaRfChipId(file, section);
    wcdma_columns::WriteGainBand(file, section, 2, kGainSteps, m_bands[static_cast<std::size_t>(bandIndex)]);
    return 0;
}

// --- version 2: one record of at most 8 bands

CWcdmaPathLossV5::CWcdmaPathLossV5(int rxPath) : CWcdmaPathLossV3(rxPath) {}

CWcdmaPathLossV5::~CWcdmaPathLossV5() = default;

int CWcdmaPathLossV5::UploadFromFlash()
{
    m_message.clear();
    ClearFlags();
    std::vector<int> bands = m_rxPath.Bands();
    if (bands.size() > static_cast<std::size_t>(SWcdmaGroupV5::kBands))
        bands.resize(SWcdmaGroupV5::kBands);
    // With no band there is nothing to request: the result is success, with the flags left
    // cleared.
    if (bands.empty())
        return EQuilAppStatusCode_Success;
    return UploadGroups<SWcdmaGroupV5>(bands, SWcdmaGroupV5::kBands, m_bands.data());
}

int CWcdmaPathLossV5::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    CCalDataIntegritySentry sentry;
    const std::vector<int> bands = FlaggedBands();
    // The upload trims its list to the limit, but the download refuses a longer one, so success
    // never hides a flagged band that was not sent.
    if (bands.size() > static_cast<std::size_t>(SWcdmaGroupV5::kBands)) {
        m_message = QString::fromLatin1(wcdma_texts::kComposeRxPathLossFailed);
        return EQuilAppStatusCode_General_Error;
    }
    // The inner braces make the list one group, so all its bands travel in one record.
    return DownloadGroups<SWcdmaGroupV5>({bands}, m_bands.data());
}
