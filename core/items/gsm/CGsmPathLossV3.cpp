#include "items/gsm/CGsmPathLossV3.h"
#include "items/ItemsLogging.h"

#include <cstring>

#include <QDebug>

#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/gsm/CGsmRxLossLists.h"
#include "items/gsm/GsmItemTexts.h"
#include "nvram/CCalDataIntegritySentry.h"

namespace {

using SV3Entry = QUIL_GsmRxPathLossEntryV3;

// The keys of one band: those of the second form, then the two external-LNA losses.
std::vector<CGsmRxLossLists::SLossKey<SV3Entry>> V3BandKeys(const CGsmCapability& capability, bool forWrite)
{
    using namespace gsm_item_texts;
    auto keys = CGsmRxLossLists::LossKeys<SV3Entry>(capability.IsRxLossMiddleSupported(),
                                                    capability.IsRxLossTlfSupported(), forWrite);
    keys.push_back({kRxLossElnaUltraHighKey, &SV3Entry::lossExtra6});
    keys.push_back({kRxLossElnaBypassLowKey, &SV3Entry::lossExtra7});
    return keys;
}

}  // namespace

CGsmPathLossV3::CGsmPathLossV3() = default;

CGsmPathLossV3::~CGsmPathLossV3() = default;

bool CGsmPathLossV3::IsAnyPathLossSectionExist(TIniFile* file)
{
    using namespace gsm_item_texts;
    bool supported[kBandCount] = {};
    m_gsmCap.GetSupportBands(supported);
    return CGsmRxLossLists::AnySupportedSection(file, supported, kRxLossSections);
}

int CGsmPathLossV3::UploadFromFlash()
{
    m_message.clear();
    for (bool& valid : m_isBandValid)
        valid = false;
    QUIL_GsmRxPathLossV3_Cnf cnf{};
    const int result = QUIL_Rf_GetRxPathLossV3_r(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &cnf);
    if (result != 0) {
        m_message = CQuilDeviceCall::ErrorText(result);
        return EQuilAppStatusCode_General_CommandFailed;
    }
    std::memcpy(m_bands, cnf.bands, sizeof(m_bands));
    m_isDataValid = true;
    for (bool& valid : m_isBandValid)
        valid = true;
    return EQuilAppStatusCode_Success;
}

int CGsmPathLossV3::DownloadToFlash()
{
    using namespace gsm_item_texts;
    if (const int code = BeginDownload())
        return code;
    const QuilContext context = ConnectionContext();
    // Every band the item does not hold keeps the target's record, GSM400 included: sending
    // the item's zeros for it would wipe a calibration the file never named.
    bool missing = false;
    for (int band = 0; band < kBandCount; ++band)
        missing = missing || !m_isBandValid[band];
    if (missing) {
        m_targetCopy = QUIL_GsmRxPathLossV3_Cnf{};
        const int result = QUIL_Rf_GetRxPathLossV3_r(context, CQuilDeviceCall::kDefaultTimeoutMs, &m_targetCopy);
        if (result != 0) {
            m_message = QLatin1String(kPartialUpdateMessage) + CQuilDeviceCall::ErrorText(result);
            return EQuilAppStatusCode_General_CommandFailed;
        }
        for (int band = 0; band < kBandCount; ++band) {
            if (!m_isBandValid[band])
                m_bands[band] = m_targetCopy.bands[band];
        }
    }
    CCalDataIntegritySentry sentry;
    QUIL_GsmRxPathLossV3_Req req{};
    req.flag = 1;
    std::memcpy(req.bands, m_bands, sizeof(req.bands));
    const int result = QUIL_Rf_SetRxPathLossV3_r(context, CQuilDeviceCall::kDefaultTimeoutMs, &req);
    if (result != 0) {
        m_message = CQuilDeviceCall::ErrorText(result);
        return EQuilAppStatusCode_General_CommandFailed;
    }
    return EQuilAppStatusCode_Success;
}

int CGsmPathLossV3::ReadFromFileSingleBand(TIniFile* file, int band)
{
    using namespace gsm_item_texts;
    qCDebug(lcItemsGsm).noquote() << QStringLiteral("CGsmPathLossV3::ReadFromFileSingleBand ") + QString::number(band);
    CGsmRxLossLists::ReadBand(file, kRxLossSections[band], m_bands[band].entries, V3BandKeys(m_gsmCap, false));
    return EQuilAppStatusCode_Success;
}

int CGsmPathLossV3::WriteToFileSingleBand(TIniFile* file, int band)
{
    using namespace gsm_item_texts;
    m_rfCapSet.WriteGsmRfChipId(file, kRxLossSections[band]);
    CGsmRxLossLists::WriteBand(file, kRxLossSections[band], m_bands[band].entries, V3BandKeys(m_gsmCap, true),
                               kLossDecimals);
    return EQuilAppStatusCode_Success;
}

int CGsmPathLossV3::ReadFromFile(TIniFile* file)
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
    m_isDataValid = true;
    for (int band = 0; band < kBandCount; ++band) {
        if (!supported[band] || !file->SectionExists(kRxLossSections[band]))
            continue;
        ReadFromFileSingleBand(file, band);
        m_isBandValid[band] = true;
    }
    return EQuilAppStatusCode_Success;
}

int CGsmPathLossV3::WriteToFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (const int code = BeginWrite(file))
        return code;
    bool supported[kBandCount] = {};
    m_gsmCap.GetSupportBands(supported);
    for (int band = 0; band < kBandCount; ++band) {
        if (supported[band])
            WriteToFileSingleBand(file, band);
    }
    return EQuilAppStatusCode_Success;
}
