#include "items/gsm/CGsmPathLossV2.h"

#include <cstring>

#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/gsm/CGsmRxLossLists.h"
#include "items/gsm/GsmItemTexts.h"
#include "nvram/CCalDataIntegritySentry.h"

namespace {
using SV2Entry = QUIL_GsmRxPathLossEntryV2;
}

CGsmPathLossV2::CGsmPathLossV2() = default;

CGsmPathLossV2::~CGsmPathLossV2() = default;

bool CGsmPathLossV2::IsAnyPathLossSectionExist(TIniFile* file)
{
    using namespace gsm_item_texts;
    bool supported[kBandCount] = {};
    m_gsmCap.GetSupportBands(supported);
    return CGsmRxLossLists::AnySupportedSection(file, supported, kRxLossSections);
}

int CGsmPathLossV2::UploadFromFlash()
{
    BeginUpload();
    for (bool& valid : m_isBandValid)
        valid = false;
    QUIL_GsmRxPathLossV2_Cnf cnf{};
    const int result = QUIL_Rf_GetRxPathLossV2_r(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &cnf);
    if (result != 0)
        return FailCommand(result);
    std::memcpy(m_bands, cnf.bands, sizeof(m_bands));
    m_isDataValid = true;
    for (bool& valid : m_isBandValid)
        valid = true;
    return EQuilAppStatusCode_Success;
}

int CGsmPathLossV2::DownloadToFlash()
{
    using namespace gsm_item_texts;
    if (const int code = BeginDownload())
        return code;
    const QuilContext context = ConnectionContext();
    m_targetCopy = QUIL_GsmRxPathLossV2_Cnf{};
    int result = QUIL_Rf_GetRxPathLossV2_r(context, CQuilDeviceCall::kDefaultTimeoutMs, &m_targetCopy);
    if (result != 0) {
        m_message = QLatin1String(kPartialUpdateV2Message) + CQuilDeviceCall::ResultMessage(result);
        return EQuilAppStatusCode_General_CommandFailed;
    }
    for (int band = 0; band < kBandCount; ++band) {
        if (!m_isBandValid[band])
            m_bands[band] = m_targetCopy.bands[band];
    }
    CCalDataIntegritySentry sentry;
    QUIL_GsmRxPathLossV2_Req req{};
    req.flag = 1;
    std::memcpy(req.bands, m_bands, sizeof(req.bands));
    result = QUIL_Rf_SetRxPathLossV2_r(context, CQuilDeviceCall::kDefaultTimeoutMs, &req);
    if (result != 0)
        return FailCommand(result);
    return EQuilAppStatusCode_Success;
}

int CGsmPathLossV2::ReadFromFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    m_message.clear();
    m_isDataValid = false;
    for (bool& valid : m_isBandValid)
        valid = false;
    if (const int code = CheckFile(file))
        return code;
    if (!IsAnyPathLossSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    bool supported[kBandCount] = {};
    m_gsmCap.GetSupportBands(supported);
    const auto keys =
        CGsmRxLossLists::LossKeys<SV2Entry>(m_gsmCap.IsRxLossMiddleSupported(), m_gsmCap.IsRxLossTlfSupported(), false);
    m_isDataValid = true;
    for (int band = 0; band < kBandCount; ++band) {
        if (!supported[band] || !file->SectionExists(kRxLossSections[band]))
            continue;
        CGsmRxLossLists::ReadBand(file, kRxLossSections[band], m_bands[band].entries, keys);
        m_isBandValid[band] = true;
    }
    return EQuilAppStatusCode_Success;
}

int CGsmPathLossV2::WriteToFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (const int code = BeginWrite(file))
        return code;
    bool supported[kBandCount] = {};
    m_gsmCap.GetSupportBands(supported);
    const auto keys =
        CGsmRxLossLists::LossKeys<SV2Entry>(m_gsmCap.IsRxLossMiddleSupported(), m_gsmCap.IsRxLossTlfSupported(), true);
    for (int band = 0; band < kBandCount; ++band) {
        if (!supported[band])
            continue;
        m_rfCapSet.WriteGsmRfChipId(file, kRxLossSections[band]);
        CGsmRxLossLists::WriteBand(file, kRxLossSections[band], m_bands[band].entries, keys, kLossDecimals);
    }
    return EQuilAppStatusCode_Success;
}
