// The WCDMA core's per-band calibration-data pages: the band the page selects, copied between
// the page's model and the item of the target's generation.
#include "Controller/CWcdmaBenchCore.h"

#include <type_traits>

#include <QJsonDocument>

#include "Controller/WcdmaCalDataFields.h"
#include "Controller/WcdmaLogging.h"
#include "capability/CWcdmaCapability.h"
#include "cores/CCoreItemSlot.h"
#include "items/wcdma/CWcdmaDpdV3.h"
#include "items/wcdma/CWcdmaMipi.h"
#include "items/wcdma/CWcdmaPathLoss.h"
#include "items/wcdma/CWcdmaPathLossV1.h"
#include "items/wcdma/CWcdmaPathLossV3.h"
#include "items/wcdma/CWcdmaPathLossV7.h"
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

// The RX path-loss layouts, in the order the target's capability is tested.
enum class EWcdmaPathlossLayout { kV3, kV5, kV7, kV2, kV1, kUnversioned };

EWcdmaPathlossLayout WcdmaPathlossLayout()
{
    const CWcdmaCapability capability;
    switch (capability.GetCapVersion()) {
    case 1:
        return EWcdmaPathlossLayout::kV3;
    case 2:
        return EWcdmaPathlossLayout::kV5;
    case 3:
        return EWcdmaPathlossLayout::kV7;
    default:
        break;
    }
    if (!capability.IsRxPathLossL1Supported())
        return EWcdmaPathlossLayout::kUnversioned;
    return capability.IsRxPathLossV5Supported() && capability.IsRxPathLossCapBits4And8() ? EWcdmaPathlossLayout::kV2
                                                                                          : EWcdmaPathlossLayout::kV1;
}

// The caption inputs of the V3 and V5 writers: the band's RX capability of the path (eLNA type,
// loss-mode counts, gain-mode table variant). The per-band RX capability table is not read by
// this build yet: every band reads as the empty record.
CWcdmaDataModelResponseBuilder::SRxPathCaps WcdmaPathlossCaps(int band, bool diversity)
{
    // The band's record of the RX capability table (read once from the target, with the page's
    // model).
    const SWcdmaRxBandCapability record = CWcdmaCapability().GetRxCapabilityByBand(band);
    CWcdmaDataModelResponseBuilder::SRxPathCaps caps;
    caps.elnaType = diversity ? record.eLnaTypeDiv : record.eLnaTypeMain;
    caps.hpmModes = record.hpmLossModes;
    caps.lpmModesLess3 = record.lpmLossModesLess3;
    caps.tableVariant = diversity ? record.gainVariantDiv : record.gainVariantMain;
    return caps;
}

// One path's record of the band through the writer, and back through the builder.
template <typename Item, typename Show>
void WcdmaPathlossShow(CWcdmaCore* core, const char* slot, int band, Show show)
{
    if (Item* item = WcdmaCalDataItem<Item>(core, slot))
        show(item->GetBandData(band));
}

template <typename Item, typename Build>
void WcdmaPathlossStore(CWcdmaCore* core, const char* slot, int band, Build build)
{
    if (Item* item = WcdmaCalDataItem<Item>(core, slot))
        item->SetBandData(band, build(item->GetBandData(band)));
}

}  // namespace

std::string CWcdmaBenchCore::GetTpcCalibrationData(const std::string& pageJson)
{
    std::lock_guard<std::mutex> itemLock(m_itemMutex);
    QJsonObject model = WcdmaCalDataParse(pageJson);
    const int band = WcdmaCalDataTableBand(model, "TPC");
    qCDebug(lcWcdmaBenchCore).noquote() << "GetTpcCalibrationData: band " << band;
    CWcdmaTpc* item = WcdmaCalDataTpcItem(this);
    if (band == 0 || item == nullptr)
        return ToCompactModelText(model);
    // The DC-DC texts ask the target for its VPA voltages only until the item holds them; only
    // then does the band switch wait for another page's device calls.
    std::unique_lock<std::mutex> calls(m_callMutex, std::defer_lock);
    if (!item->IsVpaVoltageListLoaded())
        calls.lock();
    const std::string text = m_responseBuilder.GetTpcDataModel(item, model, item->GetBandData(band));
    qCDebug(lcWcdmaBenchCore).noquote() << "GetTpcCalibrationData: done";
    return text;
}

void CWcdmaBenchCore::SetTpcCalibrationData(const std::string& pageJson)
{
    std::lock_guard<std::mutex> itemLock(m_itemMutex);
    QJsonObject model = WcdmaCalDataParse(pageJson);
    const int band = WcdmaCalDataTableBand(model, "TPC");
    qCDebug(lcWcdmaBenchCore).noquote() << "SetTpcCalibration: band " << band;
    CWcdmaTpc* item = WcdmaCalDataTpcItem(this);
    if (band == 0 || item == nullptr)
        return;
    std::unique_lock<std::mutex> calls(m_callMutex, std::defer_lock);
    if (!item->IsVpaVoltageListLoaded())
        calls.lock();
    item->SetBandData(band, m_cmdBuilder.GetTpcCalDataCmd(item, item->GetBandData(band), model));
    qCDebug(lcWcdmaBenchCore).noquote() << "SetTpcCalibration: setDone ";
}

std::string CWcdmaBenchCore::GetDpdCalibrationData(const std::string& pageJson)
{
    std::lock_guard<std::mutex> itemLock(m_itemMutex);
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
    // profile; the list is asked of the target until the item holds it.
    CWcdmaDpdV3* names = WcdmaCalDataItem<CWcdmaDpdV3>(this, "CWcdmaDpdV3");
    std::unique_lock<std::mutex> calls(m_callMutex, std::defer_lock);
    if (names == nullptr || !names->IsVpaVoltageListLoaded())
        calls.lock();
    return m_responseBuilder.GetDpdDataModelV3(names, model, items.profile->GetPaProfile(band), uarfcns,
                                               items.profile->IsBandValid(band));
}

void CWcdmaBenchCore::SetDpdCalibrationData(const std::string& pageJson)
{
    std::lock_guard<std::mutex> itemLock(m_itemMutex);
    const SWcdmaDpdItems items = WcdmaCalDataDpdItems(this);
    if (items.profile == nullptr)
        return;
    QJsonObject model = WcdmaCalDataParse(pageJson);
    const int band = WcdmaCalDataTableBand(model, "DPD");
    qCDebug(lcWcdmaBenchCore).noquote() << "SetDpdCalibration: band " << band;
    if (band == 0)
        return;
    CWcdmaDpdV3* names = WcdmaCalDataItem<CWcdmaDpdV3>(this, "CWcdmaDpdV3");
    std::unique_lock<std::mutex> calls(m_callMutex, std::defer_lock);
    if (names == nullptr || !names->IsVpaVoltageListLoaded())
        calls.lock();
    items.profile->SetPaProfile(band, m_cmdBuilder.GetDpdCalDataCmdV3(names, items.profile->GetPaProfile(band), model));
}

std::string CWcdmaBenchCore::GetMipiCalibrationData(const std::string& pageJson)
{
    std::lock_guard<std::mutex> itemLock(m_itemMutex);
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
    std::lock_guard<std::mutex> itemLock(m_itemMutex);
    QJsonObject model = WcdmaCalDataParse(pageJson);
    const int band = WcdmaCalDataTableBand(model, "MIPI");
    qCDebug(lcWcdmaBenchCore).noquote() << "SetMipiCalibrationData: band " << band;
    CWcdmaMipi* item = WcdmaCalDataItem<CWcdmaMipi>(this, "CWcdmaMipi");
    if (band == 0 || item == nullptr)
        return;
    item->SetBandData(band, m_cmdBuilder.GetMipiCalDataCmd(item->GetBandData(band), model));
    qCDebug(lcWcdmaBenchCore).noquote() << "SetMipiCalibrationData: setDone ";
}

std::string CWcdmaBenchCore::GetPathlossCalibrationData(const std::string& pageJson)
{
    std::lock_guard<std::mutex> itemLock(m_itemMutex);
    QJsonObject model = WcdmaCalDataParse(pageJson);
    const int band = WcdmaCalDataTableBand(model, "Path loss");
    if (band == 0)
        return ToCompactModelText(model);
    const CWcdmaDataModelResponseBuilder& out = m_responseBuilder;
    switch (WcdmaPathlossLayout()) {
    case EWcdmaPathlossLayout::kV3:
        WcdmaPathlossShow<CWcdmaPathLossV3>(this, "CWcdmaPathLossV3(1)", band, [&](const URfPathlossV3& r) {
            out.UpdatePathlossDataModelV3(model, r, WcdmaPathlossCaps(band, false));
        });
        WcdmaPathlossShow<CWcdmaPathLossV3>(this, "CWcdmaPathLossV3(2)", band, [&](const URfPathlossV3& r) {
            out.UpdateRxdPathlossDataModelV3(model, r, WcdmaPathlossCaps(band, true));
        });
        break;
    case EWcdmaPathlossLayout::kV5:
        WcdmaPathlossShow<CWcdmaPathLossV3>(this, "CWcdmaPathLossV5(1)", band, [&](const URfPathlossV3& r) {
            out.UpdatePathlossDataModelV5(model, r, WcdmaPathlossCaps(band, false));
        });
        WcdmaPathlossShow<CWcdmaPathLossV3>(this, "CWcdmaPathLossV5(2)", band, [&](const URfPathlossV3& r) {
            out.UpdateRxdPathlossDataModelV5(model, r, WcdmaPathlossCaps(band, true));
        });
        break;
    case EWcdmaPathlossLayout::kV7:
        WcdmaPathlossShow<CWcdmaPathLossV7>(this, "CWcdmaPathLossV7(1)", band,
                                            [&](const URfPathlossV7& r) { out.UpdatePathlossDataModelV7(model, r); });
        WcdmaPathlossShow<CWcdmaPathLossV7>(this, "CWcdmaPathLossV7(2)", band,
                                            [&](const URfPathlossV7& r) { out.UpdateRxdPathlossDataModelV7(model, r); });
        break;
    case EWcdmaPathlossLayout::kV2:
        WcdmaPathlossShow<CWcdmaPathLossV2>(this, "CWcdmaPathLossV2(1)", band,
                                            [&](const URfTestResultGetRxCalData& r) { out.UpdatePathlossDataModelV2(model, r); });
        WcdmaPathlossShow<CWcdmaPathLossV2>(this, "CWcdmaPathLossV2(2)", band,
                                            [&](const URfTestResultGetRxCalData& r) { out.UpdateRxdPathlossDataModelV2(model, r); });
        break;
    case EWcdmaPathlossLayout::kV1:
        WcdmaPathlossShow<CWcdmaPathLossV1>(this, "CWcdmaPathLossV1(1)", band,
                                            [&](const URfTestResultGetRxPathLoss& r) { out.UpdatePathlossDataModelV1(model, r); });
        WcdmaPathlossShow<CWcdmaPathLossV1>(this, "CWcdmaPathLossV1(2)", band,
                                            [&](const URfTestResultGetRxPathLoss& r) { out.UpdateRxdPathlossDataModelV1(model, r); });
        break;
    case EWcdmaPathlossLayout::kUnversioned:
        WcdmaPathlossShow<CWcdmaPathLoss>(this, "CWcdmaPathLoss", band,
                                          [&](const ul1cal_pathlossData_T& r) { out.UpdatePathlossDataModel(model, r); });
        WcdmaPathlossShow<CWcdmaPathLossRxD>(this, "CWcdmaPathLossRxD", band,
                                             [&](const ul1cal_pathlossRxdData_T& r) { out.UpdateRxdPathlossDataModel(model, r); });
        break;
    }
    return ToCompactModelText(model);
}

void CWcdmaBenchCore::SetPathlossCalibrationData(const std::string& pageJson)
{
    std::lock_guard<std::mutex> itemLock(m_itemMutex);
    const QJsonObject model = WcdmaCalDataParse(pageJson);
    QJsonObject selector = model;
    const int band = WcdmaCalDataTableBand(selector, "Path loss");
    qCDebug(lcWcdmaBenchCore).noquote() << "SetPathlossCalibrationData band:" << band;
    if (band == 0)
        return;
    const CWcdmaCapability capability;
    const bool main = capability.IsBandSupported(band);
    const bool diversity = capability.IsRxDBandSupported(band);
    const CWcdmaCoreCmdBuilder& in = m_cmdBuilder;
    const auto store = [&](auto item, const char* mainSlot, const char* diversitySlot, auto buildMain, auto buildDiversity) {
        using Item = std::remove_pointer_t<decltype(item)>;
        if (main)
            WcdmaPathlossStore<Item>(this, mainSlot, band, buildMain);
        if (diversity)
            WcdmaPathlossStore<Item>(this, diversitySlot, band, buildDiversity);
    };
    switch (WcdmaPathlossLayout()) {
    case EWcdmaPathlossLayout::kV3:
    case EWcdmaPathlossLayout::kV5: {
        const bool v5 = WcdmaPathlossLayout() == EWcdmaPathlossLayout::kV5;
        store(static_cast<CWcdmaPathLossV3*>(nullptr), v5 ? "CWcdmaPathLossV5(1)" : "CWcdmaPathLossV3(1)",
              v5 ? "CWcdmaPathLossV5(2)" : "CWcdmaPathLossV3(2)",
              [&](const URfPathlossV3& r) { return in.GetRxPathLossCmdV3(model, r); },
              [&](const URfPathlossV3& r) { return in.GetRxdPathLossCmdV3(model, r); });
        break;
    }
    case EWcdmaPathlossLayout::kV7:
        store(static_cast<CWcdmaPathLossV7*>(nullptr), "CWcdmaPathLossV7(1)", "CWcdmaPathLossV7(2)",
              [&](const URfPathlossV7& r) { return in.GetRxPathLossCmdV7(model, r); },
              [&](const URfPathlossV7& r) { return in.GetRxdPathLossCmdV7(model, r); });
        break;
    case EWcdmaPathlossLayout::kV2:
        store(static_cast<CWcdmaPathLossV2*>(nullptr), "CWcdmaPathLossV2(1)", "CWcdmaPathLossV2(2)",
              [&](const URfTestResultGetRxCalData& r) { return in.GetRxPathLossCmdV2(model, r); },
              [&](const URfTestResultGetRxCalData& r) { return in.GetRxdPathLossCmdV2(model, r); });
        break;
    case EWcdmaPathlossLayout::kV1:
        store(static_cast<CWcdmaPathLossV1*>(nullptr), "CWcdmaPathLossV1(1)", "CWcdmaPathLossV1(2)",
              [&](const URfTestResultGetRxPathLoss& r) { return in.GetRxPathLossCmdV1(model, r); },
              [&](const URfTestResultGetRxPathLoss& r) { return in.GetRxdPathLossCmdV1(model, r); });
        break;
    case EWcdmaPathlossLayout::kUnversioned:
        if (main)
            WcdmaPathlossStore<CWcdmaPathLoss>(this, "CWcdmaPathLoss", band,
                                               [&](const ul1cal_pathlossData_T& r) { return in.GetRxPathLossCmd(model, r); });
        if (diversity)
            WcdmaPathlossStore<CWcdmaPathLossRxD>(this, "CWcdmaPathLossRxD", band,
                                                  [&](const ul1cal_pathlossRxdData_T& r) { return in.GetRxdPathLossCmd(model, r); });
        break;
    }
    qCDebug(lcWcdmaBenchCore).noquote() << "SetPathlossCalibration: setDone ";
}

int CWcdmaBenchCore::RunSlot(int index, EOperation operation, CCoreItemSlot& slot)
{
    // A transfer's worker and the pages' band exchanges take turns on the items.
    std::lock_guard<std::mutex> itemLock(m_itemMutex);
    return CWcdmaCore::RunSlot(index, operation, slot);
}

void CWcdmaBenchCore::FitTpcModel(QJsonObject& model)
{
    if (CWcdmaCapability().IsExtCapByte72Set()) {
        // The PGA 12A and 12B generation has a model of its own.
        model = ReadPageModel(QStringLiteral("WcdmaTpcV2"));
        if (model.isEmpty())
            SetLastMessage(QStringLiteral("CWcdmaCore::GetDataModel: cannon get the data ModelTPC Profile"));
    }
    m_capUpdater.UpdateBandFreqInDataModel(
        model, {SBandPathDir{QStringLiteral("calDataIf.config.group1.memberProperty.band.trait.value"), true}}, {});
    // The DC-DC levels may ask the target for its VPA voltages: the fitting holds the call lock,
    // as a band exchange does while it loads them, and never the item lock (a band exchange takes
    // the item lock first).
    m_capUpdater.UpdateTpcCap(WcdmaCalDataTpcItem(this), model);
}

void CWcdmaBenchCore::FitDpdModel(QJsonObject& model)
{
    m_capUpdater.UpdateBandFreqInDataModel(
        model, {SBandPathDir{QStringLiteral("calDataIf.config.group1.memberProperty.band.trait.value"), true}}, {});
    m_capUpdater.UpdateDpdCapV3(WcdmaCalDataItem<CWcdmaDpdV3>(this, "CWcdmaDpdV3"), model);
}

void CWcdmaBenchCore::FitMipiModel(QJsonObject& model)
{
    m_capUpdater.UpdateMipiBandFreqInDataModel(
        model, {SBandPathDir{QStringLiteral("calDataIf.config.group1.memberProperty.band.trait.value"), true}}, {});
    m_capUpdater.UpdateMipiCap(model);
}
