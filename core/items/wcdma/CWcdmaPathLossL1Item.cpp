#include "items/wcdma/CWcdmaPathLossL1Item.h"

#include "common/TIniFile.h"
#include "nvram/CCalDataIntegritySentry.h"

CWcdmaPathLossL1Item::CWcdmaPathLossL1Item(int rxPath) : m_rxPath(rxPath) {}

CWcdmaPathLossL1Item::~CWcdmaPathLossL1Item() = default;

void CWcdmaPathLossL1Item::ClearFlags()
{
    m_isDataValid = false;
    m_bandValid.fill(false);
}

std::vector<int> CWcdmaPathLossL1Item::FlaggedBands() const
{
    return CWcdmaBands::Where([this](int band) { return m_rxPath.IsBandSupported(band) && IsBandValid(band); });
}

int CWcdmaPathLossL1Item::UploadBandByBand(const std::function<int(int band)>& read)
{
    m_message.clear();
    ClearFlags();
    for (int band = 1; band <= CWcdmaBands::kCount; ++band) {
        if (m_rxPath.IsBandSupported(band)) {
            if (const int result = read(band))
                return FailCommand(result);
        }
        m_isDataValid = true;
        SetBandValid(band);
    }
    return EQuilAppStatusCode_Success;
}

int CWcdmaPathLossL1Item::DownloadBandByBand(const std::function<int(int band)>& write)
{
    if (const int code = BeginDownload())
        return code;
    CCalDataIntegritySentry sentry;
    for (const int band : FlaggedBands())
        if (const int result = write(band))
            return FailCommand(result);
    return EQuilAppStatusCode_Success;
}

bool CWcdmaPathLossL1Item::IsAnyPathLossSectionExist(TIniFile* file)
{
    if (file == nullptr)
        return false;
    for (const int band : m_rxPath.Bands())
        if (file->SectionExists(m_rxPath.Section(band)))
            return true;
    return false;
}

int CWcdmaPathLossL1Item::ReadFromFile(TIniFile* file)
{
    m_message.clear();
    ClearFlags();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    if (!IsAnyPathLossSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    const std::vector<int> bands = m_rxPath.Bands();
    for (const int band : bands)
        if (!m_rfCapSet.CheckRfChipIdInFile(file, m_rxPath.Section(band), &m_message))
            return EQuilAppStatusCode_Target_RfChipIdMismatch;
    m_isDataValid = true;
    for (const int band : bands) {
        if (!file->SectionExists(m_rxPath.Section(band)))
            continue;
        ReadFromFileSingleBand(file, band - 1);
        SetBandValid(band);
    }
    return EQuilAppStatusCode_Success;
}

int CWcdmaPathLossL1Item::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    for (const int band : m_rxPath.Bands())
        WriteToFileSingleBand(file, band - 1);
    return EQuilAppStatusCode_Success;
}
