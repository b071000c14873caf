// The WCDMA core's per-band calibration-data pages: the band the page selects, copied between
// the page's model and the item of the target's generation.
#include "Controller/CWcdmaBenchCore.h"

#include <QJsonDocument>

#include "Controller/WcdmaCalDataFields.h"
#include "Controller/WcdmaLogging.h"
#include "capability/CWcdmaCapability.h"
#include "cores/CCoreItemSlot.h"
#include "items/wcdma/CWcdmaDpdV3.h"
#include "items/wcdma/CWcdmaMipi.h"
#include "items/wcdma/CWcdmaTpc.h"

namespace {

QJsonObject WcdmaCalDataParse(const std::string& pageJson)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(pageJson)).object();
}

template <typename Item>
Item* WcdmaCalDataItem(CWcdmaCore* core, const char* slotClass)
{
    CCoreItemSlot* slot = core->GetItemSlot(QLatin1String(slotClass));
    return slot != nullptr ? dynamic_cast<Item*>(slot->GetObject()) : nullptr;
}

// The band of the page's selector when an item table holds it; 0 otherwise (logged).
int WcdmaCalDataTableBand(QJsonObject& model, const char* page)
{
    const int band = WcdmaCalDataBand(model);
    if (band < 1 || band > CWcdmaCapability::kMaxBand) {
        qCWarning(lcWcdmaBenchCore).noquote()
            << QStringLiteral("%1 band %2 is outside bands 1 to %3; no item data moves.")
                   .arg(QLatin1String(page))
                   .arg(band)
                   .arg(CWcdmaCapability::kMaxBand);
        return 0;
    }
    return band;
}

// The TPC item of the target's generation.
CWcdmaTpc* WcdmaCalDataTpcItem(CWcdmaCore* core)
{
    const CWcdmaCapability capability;
    const char* slot = capability.IsRxPathLossVersion3()   ? "CWcdmaTpcV7"
                       : capability.IsRxPathLossVersion2() ? "CWcdmaTpcV5"
                       : capability.IsRxPathLossVersion1() ? "CWcdmaTpcV3"
                                                           : "CWcdmaTpc";
    return WcdmaCalDataItem<CWcdmaTpc>(core, slot);
}

// The DPD profile item and the TPC item of its sub-band UARFCNs, by the target's DPD version;
// none for other versions.
struct SWcdmaDpdItems {
    CWcdmaDpdV3* profile = nullptr;
    CWcdmaTpc* tpc = nullptr;
};

SWcdmaDpdItems WcdmaCalDataDpdItems(CWcdmaCore* core)
{
    const CWcdmaCapability capability;
    if (capability.IsDpdVersion2())
        return {WcdmaCalDataItem<CWcdmaDpdV3>(core, "CWcdmaDpdV3"), WcdmaCalDataItem<CWcdmaTpc>(core, "CWcdmaTpcV3")};
    if (capability.IsDpdVersion3())
        return {WcdmaCalDataItem<CWcdmaDpdV3>(core, "CWcdmaDpdV5"), WcdmaCalDataItem<CWcdmaTpc>(core, "CWcdmaTpcV5")};
    return {};
}

}  // namespace

std::string CWcdmaBenchCore::GetTpcCalibrationData(const std::string& pageJson)
{
    QJsonObject model = WcdmaCalDataParse(pageJson);
    const int band = WcdmaCalDataTableBand(model, "TPC");
    qCDebug(lcWcdmaBenchCore).noquote() << "GetTpcCalibrationData: band " << band;
    CWcdmaTpc* item = WcdmaCalDataTpcItem(this);
    if (band == 0 || item == nullptr)
        return ToCompactModelText(model);
    // The DC-DC texts may ask the target for its VPA voltages.
    std::lock_guard<std::mutex> calls(m_callMutex);
    const std::string text = m_responseBuilder.GetTpcDataModel(item, model, item->GetBandData(band));
    qCDebug(lcWcdmaBenchCore).noquote() << "GetTpcCalibrationData: done";
    return text;
}

void CWcdmaBenchCore::SetTpcCalibrationData(const std::string& pageJson)
{
    QJsonObject model = WcdmaCalDataParse(pageJson);
    const int band = WcdmaCalDataTableBand(model, "TPC");
    qCDebug(lcWcdmaBenchCore).noquote() << "SetTpcCalibration: band " << band;
    CWcdmaTpc* item = WcdmaCalDataTpcItem(this);
    if (band == 0 || item == nullptr)
        return;
    std::lock_guard<std::mutex> calls(m_callMutex);
    item->SetBandData(band, m_cmdBuilder.GetTpcCalDataCmd(item, item->GetBandData(band), model));
    qCDebug(lcWcdmaBenchCore).noquote() << "SetTpcCalibration: setDone ";
}

std::string CWcdmaBenchCore::GetDpdCalibrationData(const std::string& pageJson)
{
    const SWcdmaDpdItems items = WcdmaCalDataDpdItems(this);
    if (items.profile == nullptr || items.tpc == nullptr)
        return std::string();
    QJsonObject model = WcdmaCalDataParse(pageJson);
    const int band = WcdmaCalDataTableBand(model, "DPD");
    qCDebug(lcWcdmaBenchCore).noquote() << "GetDpdCalibrationData: band " << band;
    if (band == 0)
        return ToCompactModelText(model);
    std::uint16_t uarfcns[15] = {};
    items.tpc->GetPdSubbandMaxUarfcn(band, uarfcns);
    // The builders name the DC-DC levels by the V3 item's VPA voltages, whichever item holds the
    // profile; the list may be asked of the target.
    std::lock_guard<std::mutex> calls(m_callMutex);
    return m_responseBuilder.GetDpdDataModelV3(WcdmaCalDataItem<CWcdmaDpdV3>(this, "CWcdmaDpdV3"), model,
                                               items.profile->GetPaProfile(band), uarfcns);
}

void CWcdmaBenchCore::SetDpdCalibrationData(const std::string& pageJson)
{
    const SWcdmaDpdItems items = WcdmaCalDataDpdItems(this);
    if (items.profile == nullptr)
        return;
    QJsonObject model = WcdmaCalDataParse(pageJson);
    const int band = WcdmaCalDataTableBand(model, "DPD");
    qCDebug(lcWcdmaBenchCore).noquote() << "SetDpdCalibration: band " << band;
    if (band == 0)
        return;
    std::lock_guard<std::mutex> calls(m_callMutex);
    items.profile->SetPaProfile(band, m_cmdBuilder.GetDpdCalDataCmdV3(WcdmaCalDataItem<CWcdmaDpdV3>(this, "CWcdmaDpdV3"),
                                                                      items.profile->GetPaProfile(band), model));
}

std::string CWcdmaBenchCore::GetMipiCalibrationData(const std::string& pageJson)
{
    QJsonObject model = WcdmaCalDataParse(pageJson);
    const int band = WcdmaCalDataTableBand(model, "MIPI");
    qCDebug(lcWcdmaBenchCore).noquote() << "GetMipiCalibrationData: band " << band;
    CWcdmaMipi* item = WcdmaCalDataItem<CWcdmaMipi>(this, "CWcdmaMipi");
    if (band == 0 || item == nullptr)
        return ToCompactModelText(model);
    const std::string text = m_responseBuilder.GetMipiDataModel(model, item->GetBandData(band));
    qCDebug(lcWcdmaBenchCore).noquote() << "GetMipiCalibrationData: done";
    return text;
}

void CWcdmaBenchCore::SetMipiCalibrationData(const std::string& pageJson)
{
    QJsonObject model = WcdmaCalDataParse(pageJson);
    const int band = WcdmaCalDataTableBand(model, "MIPI");
    qCDebug(lcWcdmaBenchCore).noquote() << "SetMipiCalibrationData: band " << band;
    CWcdmaMipi* item = WcdmaCalDataItem<CWcdmaMipi>(this, "CWcdmaMipi");
    if (band == 0 || item == nullptr)
        return;
    item->SetBandData(band, m_cmdBuilder.GetMipiCalDataCmd(item->GetBandData(band), model));
    qCDebug(lcWcdmaBenchCore).noquote() << "SetMipiCalibrationData: setDone ";
}
