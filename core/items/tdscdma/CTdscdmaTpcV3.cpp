#include "items/tdscdma/CTdscdmaTpcV3.h"
#include "items/ItemsLogging.h"

#include <QDebug>

#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/tdscdma/CTdscdmaLists.h"

namespace {

QUIL_TdsTxReqHeader Header(int band, std::uint32_t recordId)
{
    return QUIL_TdsTxReqHeader{static_cast<std::uint16_t>(band), QUIL_TDS_TRANSFER_8LEVEL, recordId};
}

}  // namespace

CTdscdmaTpcV3::CTdscdmaTpcV3() = default;

CTdscdmaTpcV3::~CTdscdmaTpcV3() = default;

bool CTdscdmaTpcV3::HasMaxPaPowerField(int)
{
    return true;
}

int CTdscdmaTpcV3::CheckStatus(std::uint16_t status)
{
    using namespace tdscdma_item_texts;
    if (status == QUIL_TDS_NVRAM_OPER_SUCCESS)
        return EQuilAppStatusCode_Success;
    m_message = QLatin1String(kStatusMessagePrefix) + QString::number(status) + QLatin1String(kStatusMessageMiddle) +
                QString::number(QUIL_TDS_NVRAM_OPER_SUCCESS);
    return EQuilAppStatusCode_General_Error;
}

int CTdscdmaTpcV3::UploadFromFlash()
{
    using namespace tdscdma_item_texts;
    m_message.clear();
    ClearFlags();
    qCDebug(lcItemsTdscdma).noquote() << QStringLiteral("CTdscdmaTpcV3::UploadFromFlash");
    const QuilContext context = ConnectionContext();
    const bool clpc = HasClpc();
    for (int band = 0; band < kBandGroupCount; ++band) {
        if (!IsHandled(band))
            continue;
        const QUIL_TdsTxReqHeader dacReq = Header(band, QUIL_TDS_TX_ID_TXDAC_READ);
        QUIL_TdsTxDacRead_Cnf dacCnf{};
        if (JQD_Quil_NVRAM_TX_Read_r(context, CQuilDeviceCall::kDefaultTimeoutMs, &dacReq, sizeof(dacReq), &dacCnf,
                                     sizeof(dacCnf)) != 0)
            return EQuilAppStatusCode_General_CommandFailed;
        if (const int refused = CheckStatus(dacCnf.header.status))
            return refused;
        m_txDac[band] = dacCnf.body.record;
        m_wantedPowerOffset[band] = dacCnf.body.wantedPowerOffset;
        m_paMiddlePowerOffset[band] = dacCnf.body.paMiddlePowerOffset;
        if (clpc) {
            const QUIL_TdsTxReqHeader clpcReq = Header(band, QUIL_TDS_TX_ID_TXCLPC_READ);
            QUIL_TdsTxClpcRead_Cnf clpcCnf{};
            if (JQD_Quil_NVRAM_TX_Read_r(context, CQuilDeviceCall::kDefaultTimeoutMs, &clpcReq, sizeof(clpcReq),
                                         &clpcCnf, sizeof(clpcCnf)) != 0)
                return EQuilAppStatusCode_General_CommandFailed;
            if (const int refused = CheckStatus(clpcCnf.header.status))
                return refused;
            m_txClpc[band] = clpcCnf.record;
        }
        m_isDataValid = true;
        m_isBandValid[band] = true;
    }
    return EQuilAppStatusCode_Success;
}

int CTdscdmaTpcV3::DownloadToFlash()
{
    using namespace tdscdma_item_texts;
    if (const int code = BeginDownload())
        return code;
    qCDebug(lcItemsTdscdma).noquote() << QStringLiteral("CTdscdmaTpcV3::DownloadToFlash");
    const QuilContext context = ConnectionContext();
    const bool clpc = HasClpc();
    for (int band = 0; band < kBandGroupCount; ++band) {
        if (!IsHandled(band) || !m_isBandValid[band])
            continue;
        QUIL_TdsTxDacWrite_Req dacReq{};
        dacReq.header = Header(band, QUIL_TDS_TX_ID_TXDAC_WRITE);
        dacReq.body.record = m_txDac[band];
        dacReq.body.wantedPowerOffset = m_wantedPowerOffset[band];
        dacReq.body.paMiddlePowerOffset = m_paMiddlePowerOffset[band];
        QUIL_TdsNvramCnfHeader cnf{};
        if (JQD_Quil_NVRAM_TX_Write_r(context, CQuilDeviceCall::kDefaultTimeoutMs, &dacReq, sizeof(dacReq), &cnf,
                                      sizeof(cnf)) != 0)
            return EQuilAppStatusCode_General_CommandFailed;
        if (const int refused = CheckStatus(cnf.status))
            return refused;
        if (clpc) {
            QUIL_TdsTxClpcWrite_Req clpcReq{};
            clpcReq.header = Header(band, QUIL_TDS_TX_ID_TXCLPC_WRITE);
            clpcReq.record = m_txClpc[band];
            cnf = QUIL_TdsNvramCnfHeader{};
            if (JQD_Quil_NVRAM_TX_Write_r(context, CQuilDeviceCall::kDefaultTimeoutMs, &clpcReq, sizeof(clpcReq), &cnf,
                                          sizeof(cnf)) != 0)
                return EQuilAppStatusCode_General_CommandFailed;
            if (const int refused = CheckStatus(cnf.status))
                return refused;
        }
    }
    return EQuilAppStatusCode_Success;
}

int CTdscdmaTpcV3::ReadFromFileSingleBand(TIniFile* file, int bandIndex)
{
    using namespace tdscdma_item_texts;
    qCDebug(lcItemsTdscdma).noquote() << QStringLiteral("CTdscdmaTpcV3::ReadFromFileSingleBand");
    const int result = CTdscdmaTpc::ReadFromFileSingleBand(file, bandIndex);
    if (result != 0)
        return result;
    const char* section = kTpcSections[bandIndex];
    m_wantedPowerOffset[bandIndex] = CTdscdmaLists::DbToFixed16(file->ReadDouble(section, kWantedPowerOffsetKey, 0.0), kPowerScale);
    m_paMiddlePowerOffset[bandIndex] =
        CTdscdmaLists::DbToFixed16(file->ReadDouble(section, kPaMiddlePowerOffsetKey, 0.0), kPowerScale);
    return EQuilAppStatusCode_Success;
}

int CTdscdmaTpcV3::WriteToFileSingleBand(TIniFile* file, int bandIndex)
{
    using namespace tdscdma_item_texts;
    qCDebug(lcItemsTdscdma).noquote() << QStringLiteral("CTdscdmaTpcV3::WriteToFileSingleBand");
    const int result = CTdscdmaTpc::WriteToFileSingleBand(file, bandIndex);
    if (result != 0)
        return result;
    const char* section = kTpcSections[bandIndex];
    file->WriteDouble(section, kWantedPowerOffsetKey, m_wantedPowerOffset[bandIndex] * 0.03125);
    file->WriteDouble(section, kPaMiddlePowerOffsetKey, m_paMiddlePowerOffset[bandIndex] * 0.03125);
    return EQuilAppStatusCode_Success;
}
