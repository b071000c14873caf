// The WCDMA core's per-band calibration-data pages: the band the page selects, copied between
// the page's model and the item of the target's generation.
#include "Controller/CWcdmaBenchCore.h"

#include <QJsonDocument>

#include "Controller/WcdmaCalDataFields.h"
#include "Controller/WcdmaLogging.h"
#include "capability/CWcdmaCapability.h"
#include "cores/CCoreItemSlot.h"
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
