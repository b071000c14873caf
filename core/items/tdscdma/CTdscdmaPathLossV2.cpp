#include "items/tdscdma/CTdscdmaPathLossV2.h"

#include "items/common/CQuilDeviceCall.h"
#include "nvram/CCalDataIntegritySentry.h"

CTdscdmaPathLossV2::CTdscdmaPathLossV2()
{
    m_message.clear();
    for (bool& valid : m_isBandValid)
        valid = false;
    for (QUIL_TdsPathLossRecord& record : m_records)
        record = QUIL_TdsPathLossRecord{};
}

CTdscdmaPathLossV2::~CTdscdmaPathLossV2() = default;

int CTdscdmaPathLossV2::UploadFromFlash()
{
    m_message.clear();
    ClearFlags();
    const QuilContext context = ConnectionContext();
    for (int band = 0; band < kBandGroupCount; ++band) {
        if (!IsHandled(band))
            continue;
        const QUIL_TdsPathLossRead_Req req{static_cast<std::uint16_t>(band), QUIL_TDS_TRANSFER_PATHLOSS};
        QUIL_TdsPathLossRead_Cnf cnf{};
        if (JQD_Quil_NVRAM_Pathloss_Read_r(context, CQuilDeviceCall::kDefaultTimeoutMs, &req, &cnf) != 0)
            return EQuilAppStatusCode_General_CommandFailed;
        m_records[band] = cnf.record;
        m_isDataValid = true;
        m_isBandValid[band] = true;
    }
    return EQuilAppStatusCode_Success;
}

int CTdscdmaPathLossV2::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    const QuilContext context = ConnectionContext();
    CCalDataIntegritySentry sentry;
    for (int band = 0; band < kBandGroupCount; ++band) {
        if (!IsHandled(band) || !m_isBandValid[band])
            continue;
        QUIL_TdsPathLossWrite_Req req{};
        req.bandIndex = static_cast<std::uint16_t>(band);
        req.version = QUIL_TDS_TRANSFER_PATHLOSS;
        req.record = m_records[band];
        if (JQD_Quil_NVRAM_Pathloss_Write_r(context, CQuilDeviceCall::kDefaultTimeoutMs, &req) != 0)
            return EQuilAppStatusCode_General_CommandFailed;
    }
    return EQuilAppStatusCode_Success;
}
