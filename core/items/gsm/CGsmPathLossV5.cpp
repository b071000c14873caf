#include "items/gsm/CGsmPathLossV5.h"
#include "items/ItemsLogging.h"

#include <cstring>

#include <QDebug>

#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/gsm/CGsmRxLossLists.h"
#include "items/gsm/GsmItemTexts.h"
#include "nvram/CCalDataIntegritySentry.h"

namespace {

using SV5Entry = QUIL_GsmRxPathLossEntryV3;

std::vector<CGsmRxLossLists::SLossKey<SV5Entry>> V5BandKeys(const CGsmCapability& capability, bool forWrite)
{
    using namespace gsm_item_texts;
    auto keys = CGsmRxLossLists::LossKeys<SV5Entry>(capability.IsRxLossMiddleSupported(),
                                                    capability.IsRxLossTlfSupported(), forWrite);
    const bool ultra = capability.IsRxLossUltraModeSupported();
    keys.push_back({ultra ? kRxLossUltraHighKey : kRxLossElnaUltraHighKey, &SV5Entry::lossExtra6});
    keys.push_back({ultra ? kRxLossUltraLowKey : kRxLossElnaBypassLowKey, &SV5Entry::lossExtra7});
    return keys;
}

}  // namespace

CGsmPathLossV5::CGsmPathLossV5() = default;

CGsmPathLossV5::~CGsmPathLossV5() = default;

bool CGsmPathLossV5::IsBandValid(int set, int band) const
{
    using namespace gsm_item_texts;
    return set >= 0 && set < kSetCount && band >= 0 && band < kBandCount && m_isBandValid[set][band];
}

void CGsmPathLossV5::SupportedBands(int set, bool out[kBandCount]) const
{
    using namespace gsm_item_texts;
    for (int band = 0; band < kBandCount; ++band)
        out[band] = false;
    if (set == 0)
        m_gsmCap.GetSupportBands(out);
    else
        m_gsmCap.GetSupportBandsV5(out);
}

const char* CGsmPathLossV5::Section(int set, int band)
{
    using namespace gsm_item_texts;
    return set == 0 ? kRxLossSections[band] : kRxdLossSections[band];
}

std::uint16_t CGsmPathLossV5::BandMask(const bool bands[kSetCount][kBandCount])
{
    using namespace gsm_item_texts;
    std::uint16_t mask = 0;
    for (int set = 0; set < kSetCount; ++set) {
        for (int band = 1; band < kBandCount; ++band) {
            if (bands[set][band])
                mask |= QuilGsmRxCalV5BandBit(set, band);
        }
    }
    return mask;
}

bool CGsmPathLossV5::IsAnyPathLossSectionExist(TIniFile* file)
{
    using namespace gsm_item_texts;
    for (int set = 0; set < kSetCount; ++set) {
        bool supported[kBandCount];
        SupportedBands(set, supported);
        if (CGsmRxLossLists::AnySupportedSection(file, supported, set == 0 ? kRxLossSections : kRxdLossSections))
            return true;
    }
    return false;
}

int CGsmPathLossV5::UploadFromFlash()
{
    using namespace gsm_item_texts;
    m_message.clear();
    for (auto& set : m_isBandValid)
        for (bool& valid : set)
            valid = false;
    bool supported[kSetCount][kBandCount];
    for (int set = 0; set < kSetCount; ++set)
        SupportedBands(set, supported[set]);
    QUIL_GsmRxCalV5_GetReq req{};
    req.content = QUIL_GSM_RX_CAL_V5_CONTENT_PATHLOSS;
    req.pathLossMask = BandMask(supported);
    auto cnf = std::make_unique<QUIL_GsmRxCalV5_Cnf>();
    const int result = QUIL_Rf_GetRxCalDataV5_r(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &req, cnf.get());
    if (result != 0) {
        m_message = CQuilDeviceCall::ErrorText(result);
        return EQuilAppStatusCode_General_CommandFailed;
    }
    m_isDataValid = true;
    for (int set = 0; set < kSetCount; ++set)
        for (int band = 1; band < kBandCount; ++band)
            m_isBandValid[set][band] = supported[set][band];
    std::memcpy(m_bands, cnf->bands, sizeof(m_bands));
    return EQuilAppStatusCode_Success;
}

int CGsmPathLossV5::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    auto req = std::make_unique<QUIL_GsmRxCalV5_SetReq>();
    req->one = 1;
    req->pathLossMask = BandMask(m_isBandValid);
    std::memcpy(req->bands, m_bands, sizeof(req->bands));
    CCalDataIntegritySentry sentry;
    const int result = QUIL_Rf_SetRxCalDataV5_r(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, req.get());
    if (result != 0) {
        m_message = CQuilDeviceCall::ErrorText(result);
        return EQuilAppStatusCode_General_CommandFailed;
    }
    return EQuilAppStatusCode_Success;
}

int CGsmPathLossV5::ReadFromFileSingleBand(TIniFile* file, int set, int band)
{
    CGsmRxLossLists::ReadBand(file, Section(set, band), m_bands[set][band].entries, V5BandKeys(m_gsmCap, false));
    return EQuilAppStatusCode_Success;
}

int CGsmPathLossV5::WriteToFileSingleBand(TIniFile* file, int set, int band)
{
    qCDebug(lcItemsGsm).noquote() << QStringLiteral("CGsmPathLossV5::WriteToFileSingleBand");
    m_rfCapSet.WriteGsmRfChipId(file, Section(set, band));
    CGsmRxLossLists::WriteBand(file, Section(set, band), m_bands[set][band].entries, V5BandKeys(m_gsmCap, true),
                               kLossDecimals);
    return EQuilAppStatusCode_Success;
}

int CGsmPathLossV5::ReadFromFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    m_message.clear();
    for (auto& set : m_isBandValid)
        for (bool& valid : set)
            valid = false;
    m_isDataValid = false;
    if (const int code = CheckFile(file))
        return code;
    if (!IsAnyPathLossSectionExist(file)) {
        qCDebug(lcItemsGsm).noquote() << QStringLiteral("EQuilAppStatusCode_File_SectionNonExist");
        return EQuilAppStatusCode_File_SectionNonExist;
    }
    m_isDataValid = true;
    for (int set = 0; set < kSetCount; ++set) {
        bool supported[kBandCount];
        SupportedBands(set, supported);
        // GSM400 has no place in the record's band mask: it is not read.
        for (int band = 1; band < kBandCount; ++band) {
            if (!supported[band] || !file->SectionExists(Section(set, band)))
                continue;
            qCDebug(lcItemsGsm).noquote() << QStringLiteral("CGsmPathLossV5::ReadFromFile %1 %2").arg(set).arg(band);
            ReadFromFileSingleBand(file, set, band);
            m_isBandValid[set][band] = true;
        }
    }
    return EQuilAppStatusCode_Success;
}

int CGsmPathLossV5::WriteToFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    qCDebug(lcItemsGsm).noquote() << QStringLiteral("CGsmPathLossV5::WriteToFile");
    if (const int code = BeginWrite(file))
        return code;
    for (int set = 0; set < kSetCount; ++set) {
        bool supported[kBandCount];
        SupportedBands(set, supported);
        for (int band = 0; band < kBandCount; ++band) {
            if (supported[band])
                WriteToFileSingleBand(file, set, band);
        }
    }
    return EQuilAppStatusCode_Success;
}
