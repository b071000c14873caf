/*
 * Does the grouped path-loss transfer and file conversion for records with three modes and eight
 * gain steps. Uploads request the path's bands and downloads send the flagged ones, both split
 * into groups of at most SWcdmaGroupV7::kBands, with m_bands as the store between device and file.
 */
#include "items/wcdma/CWcdmaPathLossV7.h"

#include <cstring>

#include "common/TIniFile.h"
#include "items/wcdma/CWcdmaGroupRecords.h"
#include "items/wcdma/WcdmaPointColumns.h"
#include "nvram/CCalDataIntegritySentry.h"

CWcdmaPathLossV7::CWcdmaPathLossV7(int rxPath) : CWcdmaPathLossL1Item(rxPath) {}

CWcdmaPathLossV7::~CWcdmaPathLossV7() = default;

int CWcdmaPathLossV7::UploadFromFlash()
{
    m_message.clear();
    ClearFlags();
    return UploadGroups<SWcdmaGroupV7>(m_rxPath.Bands(), SWcdmaGroupV7::kBands, m_bands.data());
}

int CWcdmaPathLossV7::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    CCalDataIntegritySentry sentry;
    return DownloadGroups<SWcdmaGroupV7>(CWcdmaGroupPacker::Groups(FlaggedBands(), SWcdmaGroupV7::kBands),
                                         m_bands.data());
}

int CWcdmaPathLossV7::ReadFromFileSingleBand(TIniFile* file, int bandIndex)
{
    QUIL_WCDMA_PathLossV7Band& band = m_bands[static_cast<std::size_t>(bandIndex)];
    band.band = static_cast<std::uint8_t>(bandIndex + 1);
    // The mode count 3 and kGainSteps must match the call in WriteToFileSingleBand, or a saved
    // file would not read back in full.
    wcdma_columns::ReadGainBand(file, m_rxPath.Section(bandIndex + 1), 3, kGainSteps, band);
    return 0;
}

int CWcdmaPathLossV7::WriteToFileSingleBand(TIniFile* file, int bandIndex)
{
    const char* section = m_rxPath.Section(bandIndex + 1);
    m_rfCapSet.WriteWcdmaRfChipId(file, section);
    wcdma_columns::WriteGainBand(file, section, 3, kGainSteps, m_bands[static_cast<std::size_t>(bandIndex)]);
    return 0;
}
