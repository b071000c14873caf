#include "items/tdscdma/CTdscdmaPathLossV3.h"
#include "items/ItemsLogging.h"

#include <QDebug>

#include "items/common/CQuilDeviceCall.h"
#include "nvram/CCalDataIntegritySentry.h"

CTdscdmaPathLossV3::CTdscdmaPathLossV3() = default;

CTdscdmaPathLossV3::~CTdscdmaPathLossV3() = default;

int CTdscdmaPathLossV3::UploadFromFlash()
{
    m_message.clear();
    ClearFlags();
    const QuilContext context = ConnectionContext();
    for (int band = 0; band < kBandGroupCount; ++band) {
        if (!IsHandled(band))
            continue;
        const QUIL_TdsPathLossRead_Req req{static_cast<std::uint16_t>(band), QUIL_TDS_TRANSFER_8LEVEL};
        QUIL_TdsPathLoss8LevelRead_Cnf cnf{};
        if (JQD_Quil_NVRAM_Pathloss_8level_Read_r(context, CQuilDeviceCall::kDefaultTimeoutMs, &req, &cnf) != 0)
            return EQuilAppStatusCode_General_CommandFailed;
        m_recordsV3[band] = cnf.record;
        m_isBandValid[band] = true;
    }
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CTdscdmaPathLossV3::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    const QuilContext context = ConnectionContext();
    CCalDataIntegritySentry sentry;
    for (int band = 0; band < kBandGroupCount; ++band) {
        if (!IsHandled(band) || !m_isBandValid[band])
            continue;
        QUIL_TdsPathLoss8LevelWrite_Req req{};
        req.bandIndex = static_cast<std::uint16_t>(band);
        req.version = QUIL_TDS_TRANSFER_8LEVEL;
        req.record = m_recordsV3[band];
        if (JQD_Quil_NVRAM_Pathloss_8level_Write_r(context, CQuilDeviceCall::kDefaultTimeoutMs, &req) != 0)
            return EQuilAppStatusCode_General_CommandFailed;
    }
    return EQuilAppStatusCode_Success;
}

int CTdscdmaPathLossV3::ReadFromFileSingleBand(TIniFile* file, int bandIndex)
{
    qCDebug(lcItemsTdscdma).noquote() << QStringLiteral("CTdscdmaPathLossV3::ReadFromFileSingleBand");
    ReadBandKeys(file, bandIndex, m_recordsV3[bandIndex], QUIL_TDS_GAIN_MODES_V3);
    return EQuilAppStatusCode_Success;
}

int CTdscdmaPathLossV3::WriteToFileSingleBand(TIniFile* file, int bandIndex)
{
    qCDebug(lcItemsTdscdma).noquote() << QStringLiteral("CTdscdmaPathLossV3::WriteToFileSingleBand");
    WriteBandKeys(file, bandIndex, m_recordsV3[bandIndex], QUIL_TDS_GAIN_MODES_V3);
    return EQuilAppStatusCode_Success;
}
