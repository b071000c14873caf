// The synchronous relays of the DPD and MIPI PA pages: between a page's JSON and the record the
// core's item keeps for the page's selection. They move data in memory only; the target sees it
// with the next download.
#include "Controller/CLteBenchCore.h"

#include <array>
#include <cstring>

#include <QJsonDocument>
#include <QLoggingCategory>

#include "Controller/CLteDataModelResponseBuilder.h"
#include "Controller/LteCoreItemAccess.h"
#include "Controller/LteCalDataSelection.h"
#include "cores/CCoreItemSlot.h"
#include "framework/model/JsonModelPath.h"
#include "items/lte/CLteTpcCaV2.h"
#include "items/lte/CLteDpdV5.h"
#include "items/lte/CLteMipiPa.h"
#include "Controller/LteLogging.h"


namespace {

using lte_core_items::ItemOf;
using lte_core_items::ParsePage;

// The DPD selection of a page on the item of the target's DPD version.
struct SDpdSelection {
    int version = 0;  // 1, 2 or 3; 0 none
    int route = 0;
    int pathType = 0;
    int slot = 0;     // the item's variant slot of the path type
    // Stays null while version is 0, so a caller has to test version before it looks up the item.
    const char* itemClass = nullptr;
    // The item whose record supplies the uplink frequencies. It is null for version 3, whose model
    // is built without them.
    const char* tpcClass = nullptr;
    // Byte offset of the frequency list inside the TPC record; it belongs to the record layout of
    // tpcClass, so the two change together.
    int tpcUlFreqOffset = 0;
};

// Turns the page's route and path texts into item coordinates. A DPD version outside 1 to 3
// returns the default selection with version 0, which both callers take as nothing to do.
SDpdSelection DpdSelectionOf(int dpdVersion, const QJsonObject& page)
{
    SDpdSelection s;
    if (dpdVersion < 1 || dpdVersion > 3)
        return s;
    s.version = dpdVersion;
    // The page carries the route as text; text that is missing or not a number becomes route 0.
    s.route = GetJsonValueByPathConst(page, QStringLiteral("calDataIf.config.group1.memberValue.txRoute"))
                  .toString()
                  .toInt();
    const QString pathText =
        GetJsonValueByPathConst(page, QStringLiteral("calDataIf.config.group1.memberValue.routePathType")).toString();
    // Version 1 knows two path types only, filter (1) or not (0); the later versions take the code
    // from the command builder.
    s.pathType = dpdVersion == 1 ? (CLteCoreCmdBuilder::IsFilterRoutePath(pathText) ? 1 : 0)
                                 : CLteCoreCmdBuilder::GetDpdRoutePathTypeCode(pathText);
    // The braces are evaluated before the assignment, so s.route and s.pathType on the right still
    // hold the values read above. The values follow the member order of SDpdSelection; a member
    // inserted there shifts them.
    switch (dpdVersion) {
    case 1:
        s = {1, s.route, s.pathType, s.pathType, "CLteDpdV2", "CLteTpcCaV2", 100};
        break;
    case 2:
        s = {2, s.route, s.pathType, s.pathType, "CLteDpdV3", "CLteTpcCaV3", 84};
        break;
    default:
        // V5 keeps a plain and a CCA table: path type 2 selects the second.
        s = {3, s.route, s.pathType, s.pathType == 2 ? 1 : 0, "CLteDpdV5", nullptr, 0};
        break;
    }
    return s;
}

// The leading bytes of the selected record, all zero for a route the item's tables do not hold.
template <typename Record>
Record RecordOf(const CLteDpdV2* item, const SDpdSelection& s, bool* held)
{
    // Cleared first, so a caller gets defined zeros rather than stack contents when the copy below
    // is skipped.
    Record record;
    std::memset(&record, 0, sizeof(record));
    // A missing item gives an empty array and so takes the same path as a route without a record.
    const QByteArray bytes = item != nullptr ? item->GetRecordBytes(s.route, s.slot) : QByteArray();
    *held = std::size_t(bytes.size()) >= sizeof(record);
    // A longer record is accepted and only its leading part copied; a shorter one is not copied at
    // all, so a record is never half filled.
    if (*held)
        std::memcpy(&record, bytes.constData(), sizeof(record));
    return record;
}

// Reads the 15 uplink frequencies from the TPC item, since the version 1 and 2 models show them
// beside the DPD data. They stay zero when the item or a long enough record is absent.
std::array<std::uint16_t, 15> UlFreqOf(CLteBenchCore* core, const SDpdSelection& s)
{
    std::array<std::uint16_t, 15> freq{};
    auto* tpc = ItemOf<CLteTpcCaV2>(core, s.tpcClass);
    const QByteArray bytes = tpc != nullptr ? tpc->GetRecordBytes(s.route, s.pathType) : QByteArray();
    // 15 values of two bytes need 30 bytes from the offset: at offset 100 the record must have at
    // least 130 bytes, at 84 at least 114. Each value is stored low byte first, so the bytes 0x34
    // 0x12 give 0x1234.
    if (bytes.size() >= s.tpcUlFreqOffset + 30)
        for (std::size_t c = 0; c < freq.size(); ++c)
            freq[c] = std::uint16_t(std::uint8_t(bytes[int(s.tpcUlFreqOffset + 2 * c)]) |
                                    std::uint8_t(bytes[int(s.tpcUlFreqOffset + 2 * c + 1)]) << 8);
    return freq;
}

}  // namespace

std::string CLteBenchCore::GetDpdCalibrationData(const std::string& pageJson)
{
    const QJsonObject page = ParsePage(pageJson);
    const SDpdSelection s = DpdSelectionOf(m_lteCapObj.GetDpdVersion(), page);
    if (s.version == 0)
        return std::string();
    qCDebug(lcLteBenchCore).noquote() << (s.version == 3 ? "GetDpdCalibrationDataV5: route "
                                                         : "GetDpdCalibrationData: route ")
                                      << s.route << " pathType -" << s.pathType;
    // All three versions are reached through CLteDpdV2, whose byte access is enough here; the
    // version decides below which record type the bytes are read as.
    const auto* item = ItemOf<CLteDpdV2>(this, s.itemClass);
    bool held = false;
    CLteDataModelResponseBuilder builder;
    std::string model;
    if (s.version == 1)
        model = builder.GetDpdDataModelV2(page, RecordOf<MMRfTestCmdSetGetLteDpdTpcPeer>(item, s, &held),
                                          UlFreqOf(this, s));
    else if (s.version == 2)
        model = builder.GetDpdDataModelV3(page, RecordOf<ERfTestCmdSetGetDpdTpcPeerV3>(item, s, &held),
                                          UlFreqOf(this, s));
    else
        model = builder.GetDpdDataModelV5(page, RecordOf<ERfTestCmdSetGetDpdTpcPeerV5>(item, s, &held));
    // The model is still returned in this case, so the warning is the only sign that the zeros are
    // not stored data.
    if (!held)
        qCWarning(lcLteBenchCore).noquote() << "GetDpdCalibrationData: route" << s.route << "path type"
                                            << s.pathType << "is not held by the item; shown as zeros";
    return model;
}

void CLteBenchCore::SetDpdCalibrationData(const std::string& pageJson)
{
    const QJsonObject page = ParsePage(pageJson);
    const SDpdSelection s = DpdSelectionOf(m_lteCapObj.GetDpdVersion(), page);
    if (s.version == 0)
        return;
    qCDebug(lcLteBenchCore).noquote() << "SetDpdCalibration: route " << s.route << " pathType-" << s.pathType;
    // Checked before the item is touched, so a bad index leaves the stored record as it was.
    if (!lte_cal_selection::IsTempRowValid(lte_cal_selection::DpdTempRow(page))) {
        qCWarning(lcLteBenchCore).noquote() << "SetDpdCalibration: the temperature index is outside 1 to 8; "
                                               "nothing stored";
        return;
    }
    auto* item = ItemOf<CLteDpdV2>(this, s.itemClass);
    bool held = false;
    QByteArray updated;
    // Each branch starts from the stored record and lets the command builder apply the page to it.
    // The record type must match the one GetDpdCalibrationData uses for the same version.
    if (s.version == 1) {
        const auto r = m_cmdBuilder.GetDpdCalDataCmdV2(RecordOf<MMRfTestCmdSetGetLteDpdTpcPeer>(item, s, &held), page);
        updated = QByteArray(reinterpret_cast<const char*>(&r), sizeof(r));
    } else if (s.version == 2) {
        const auto r = m_cmdBuilder.GetDpdCalDataCmdV3(RecordOf<ERfTestCmdSetGetDpdTpcPeerV3>(item, s, &held), page);
        updated = QByteArray(reinterpret_cast<const char*>(&r), sizeof(r));
    } else {
        const auto r = m_cmdBuilder.GetDpdCalDataCmdV5(RecordOf<ERfTestCmdSetGetDpdTpcPeerV5>(item, s, &held), page);
        updated = QByteArray(reinterpret_cast<const char*>(&r), sizeof(r));
    }
    // When the record is not held, the test stops before SetRecordPart, so a record built on zeros
    // never reaches the item.
    if (!held || item == nullptr || !item->SetRecordPart(s.route, s.slot, updated))
        qCWarning(lcLteBenchCore).noquote() << "SetDpdCalibration: route" << s.route << "path type" << s.pathType
                                            << "is not held by the item; nothing stored";
}

namespace {

struct SMipiSelection {
    bool valid = false;  // a route the item's 16-bit keys can hold
    quint16 route = 0;
    quint8 type = 0;
};

SMipiSelection MipiSelectionOf(const QJsonObject& page)
{
    SMipiSelection s;
    bool ok = false;
    const int route = GetJsonValueByPathConst(page, QStringLiteral("calDataIf.config.group1.memberValue.feRoute"))
                          .toString()
                          .toInt(&ok);
    // The range is tested before narrowing: 65536 cast to 16 bits would become 0 and address
    // another route's data.
    s.valid = route >= 0 && route <= 0xFFFF;
    s.route = s.valid ? quint16(route) : 0;
    s.type = quint8(lte_cal_selection::MipiTpcTypeCode(
        GetJsonValueByPathConst(page, QStringLiteral("calDataIf.config.group1.memberValue.tpcType")).toString()));
    return s;
}

// Returns a copy, so changing it leaves the item alone until SetPaBiasData is called. A null item,
// an invalid selection or an unknown route gives all zeros.
SLtePaBiasSectionData PaBiasOf(const CLteMipiPa* item, const SMipiSelection& s)
{
    SLtePaBiasSectionData data;
    std::memset(&data, 0, sizeof(data));
    if (item != nullptr && s.valid) {
        const auto& routes = item->GetPaBiasData(s.type);
        // constFind leaves the map unchanged, so looking at an unknown route does not add an entry
        // for it.
        const auto found = routes.constFind(s.route);
        if (found != routes.constEnd())
            data = found.value();
    }
    return data;
}

}  // namespace

std::string CLteBenchCore::GetMipiCalibrationData(const std::string& pageJson)
{
    const QJsonObject page = ParsePage(pageJson);
    const SMipiSelection s = MipiSelectionOf(page);
    qCDebug(lcLteBenchCore).noquote() << "GetMipiCalibrationData: route " << s.route;
    const std::string model =
        CLteDataModelResponseBuilder().GetMipiDataModel(page, PaBiasOf(ItemOf<CLteMipiPa>(this, "CLteMipiPa"), s));
    qCDebug(lcLteBenchCore).noquote() << "GetMipiCalibrationData: done";
    return model;
}

void CLteBenchCore::SetMipiCalibrationData(const std::string& pageJson)
{
    const QJsonObject page = ParsePage(pageJson);
    const SMipiSelection s = MipiSelectionOf(page);
    qCDebug(lcLteBenchCore).noquote() << "SetMipiCalibrationData: route " << s.route;
    auto* item = ItemOf<CLteMipiPa>(this, "CLteMipiPa");
    // Only an absent item or a route outside 0 to 65535 is refused.
    if (item == nullptr || !s.valid) {
        qCWarning(lcLteBenchCore).noquote() << "SetMipiCalibrationData: no route to store; nothing stored";
        return;
    }
    // Unlike the DPD store, this does not require the route to be held already: for an unknown one
    // the page's values are applied to a zeroed section and passed on under that route.
    item->SetPaBiasData(s.type, s.route, m_cmdBuilder.GetMipiCalDataCmd(PaBiasOf(item, s), page));
    qCDebug(lcLteBenchCore).noquote() << "SetMipiCalibrationData: setDone ";
}
