// The synchronous relays of the RX path-loss pages: between a page's JSON and the record the
// core's path-loss item keeps for the page's band or route. They move data in memory only; the
// target sees it with the next download.
#include "Controller/CLteBenchCore.h"

#include <cstring>

#include <QJsonDocument>
#include <QLoggingCategory>

#include "Controller/LteCoreItemAccess.h"
#include "Controller/LteRxGainModeCaption.h"
#include "Controller/LteRxPathlossFields.h"
#include "framework/model/CModelTextCache.h"
#include "framework/model/JsonModelPath.h"
#include "items/lte/CLtePathLoss.h"
#include "items/lte/CLtePathLossCa.h"
#include "items/lte/CLtePathLossCaV2.h"
#include "Controller/LteLogging.h"


namespace rx_pathloss_relay {

using namespace lte_rx_pathloss;
using lte_core_items::ItemOf;

// The record a page selection names: the legacy band table or a route record of versions 2 to 4.
struct STable {
    bool served = false;  // the version and route type name a table
    // Sets how many bytes BytesOf copies and which grids the relays lay over them, so it has to
    // agree with the item pointer that is set.
    ERecord kind = ERecord::Legacy;
    // At most one of the three item pointers is set, and BytesOf and Store choose their branch by
    // the one that is not null. With all three null the record counts as not held.
    CLtePathLoss* legacy = nullptr;
    CLtePathLossCaV2* routes = nullptr;  // also the V3 and V5 items
    CLtePathLossCa* ca = nullptr;
    int index = -1;                      // band index or route
    // 0 means the page's text gave no route type, and TableOf then leaves the table unserved; 1
    // selects the type 1 records and any other value the type 2 ones.
    int routeType = 0;
    bool caBranch = false;  // version 0 with CA: band and CA category are logged, found or not
    int usage = 0;          // CA band usage of the route found
};

// The CA route of the page's band and CA category, in its record form by the route's usage.
void CaTableOf(CLteBenchCore* core, const SSelection& s, STable* t)
{
    // Set before the lookup, so a CA selection that finds no route is still logged although served
    // stays false.
    t->caBranch = true;
    t->ca = ItemOf<CLtePathLossCa>(core, "CLtePathLossCa");
    std::uint16_t route = 0;
    std::int32_t usage = 0;
    if (t->ca == nullptr || !t->ca->GetRouteInfoByCaBandScenario(s.band, s.caCategoryText, &route, &usage))
        return;
    t->served = true;
    t->usage = usage;
    // Both kinds are copied as one whole SLteCaPathLossRecord in BytesOf, so RecordSize must cover
    // that struct for either of them; the kind only changes how the bytes are laid out.
    t->kind = usage == 3 ? ERecord::CaNcca : ERecord::CaSingle;
    t->index = route;
}

// Resolves version, CA support and selection to one record without reading it. Version 0 leads to
// a CA route or the legacy band table and versions 2 to 4 to a route item; any other version, 1
// for example, stays unserved and the relays stop there.
STable TableOf(CLteBenchCore* core, int version, bool caSupported, const SSelection& s)
{
    STable t;
    // Has to come before the plain version 0 case, which would otherwise give CA targets the
    // legacy band table.
    if (version == 0 && caSupported) {
        CaTableOf(core, s, &t);
        return t;
    }
    if (version == 0) {
        t.served = true;
        t.legacy = ItemOf<CLtePathLoss>(core, "CLtePathLoss");
        // Bands count from 1 and slots from 0: band 7 is index 6. Band 0 becomes -1, which BytesOf
        // reports as not held.
        t.index = s.band - 1;
        return t;
    }
    if (version < 2 || version > 4)
        return t;
    t.routeType = RouteTypeByLastCharacter(s.routeTypeText);
    if (t.routeType == 0)
        return t;
    t.served = true;
    const bool v2 = version == 2;
    // Versions 3 and 4 share their record kinds and differ only in the item: version 4 with route
    // type 2 is a Type2V3 record of the CLtePathLossCaV5 item.
    t.kind = v2 ? (t.routeType == 1 ? ERecord::Type1V2 : ERecord::Type2V2)
                : (t.routeType == 1 ? ERecord::Type1V3 : ERecord::Type2V3);
    t.routes = ItemOf<CLtePathLossCaV2>(core, v2 ? "CLtePathLossCaV2" : version == 3 ? "CLtePathLossCaV3"
                                                                                     : "CLtePathLossCaV5");
    // Taken from the page unchecked; BytesOf finds out whether the item has the route by the size
    // of the bytes it gets.
    t.index = s.route;
    return t;
}

// The record's bytes; zeros (held false) for a band or route the item has no slot for.
QByteArray BytesOf(const STable& t, bool* held)
{
    // Sized for the kind and zeroed up front, so a caller can lay its grids over the bytes even
    // when nothing is held.
    QByteArray bytes(int(RecordSize(t.kind)), '\0');
    *held = false;
    // The index comes from the page, so its range is tested before GetRecord is called with it.
    if (t.legacy != nullptr && t.index >= 0 && t.index < CLtePathLoss::kBands) {
        std::memcpy(bytes.data(), &t.legacy->GetRecord(t.index), sizeof(SLteRxPathLossBandRecord));
        *held = true;
    } else if (t.ca != nullptr && t.index >= 0 && t.index < CLtePathLossCa::kMaxRoutes) {
        std::memcpy(bytes.data(), &t.ca->GetRecord(t.index), sizeof(SLteCaPathLossRecord));
        *held = true;
    } else if (t.routes != nullptr) {
        const QByteArray record = t.routes->GetRecordBytes(t.index);
        // An item's record may be longer than the kind describes; only the leading part is used. A
        // shorter or empty one counts as not held.
        if (record.size() >= bytes.size()) {
            bytes = record.left(bytes.size());
            *held = true;
        }
    }
    return bytes;
}

// Writes back to the record BytesOf read. Call it only with bytes from BytesOf and held true: that
// is what bounds the index and makes the bytes long enough for the fixed-size copies below.
bool Store(const STable& t, const QByteArray& bytes)
{
    if (t.legacy != nullptr) {
        SLteRxPathLossBandRecord record;
        std::memcpy(&record, bytes.constData(), sizeof(record));
        return t.legacy->SetRecord(t.index, record);
    }
    if (t.ca != nullptr) {
        SLteCaPathLossRecord record;
        std::memcpy(&record, bytes.constData(), sizeof(record));
        return t.ca->SetRecord(t.index, record);
    }
    if (t.routes == nullptr)
        return false;
    QByteArray whole = t.routes->GetRecordBytes(t.index);
    if (whole.size() < bytes.size())
        return false;
    // Only the leading part is replaced, so the bytes behind the part this kind describes keep
    // their stored values.
    whole.replace(0, bytes.size(), bytes);
    return t.routes->SetRecordBytes(t.index, whole);
}

void LogSelection(const char* head, const STable& t, const SSelection& s)
{
    // Tested before the kind, because a CA lookup that failed leaves the kind at its Legacy
    // default and the CA category would be missing from the log.
    if (t.caBranch) {
        qCDebug(lcLteBenchCore).noquote() << head << "Band " << s.band;
        qCDebug(lcLteBenchCore).noquote() << "band: " << s.band << "uiCaBandScenarioText " << s.caCategoryText;
    } else if (t.kind == ERecord::Legacy)
        qCDebug(lcLteBenchCore).noquote() << head << "Band " << s.band;
    else
        qCDebug(lcLteBenchCore).noquote() << head << "Route Type:" << t.routeType << ", Route:" << s.route
                                          << ", FreqIdx:" << s.freqIndex << ", PowerMode:" << s.powerMode
                                          << ", Path:" << s.path;
}

const char* VersionHead(int version, const char* relay)
{
    static const char* const kHeads[][3] = {
        {"GetRxPathlossCalibrationData: ", "GetRxPathlossCalibrationData V2: ", "GetRxPathlossCalibrationData V3: "},
        {"SetRxPathlossCalibrationData: ", "SetRxPathlossCalibrationData V2: ", "SetRxPathlossCalibrationData V3: "},
    };
    const int row = relay[0] == 'G' ? 0 : 1;
    // Columns by version: 0 takes the plain head, 2 the V2 head, and the rest the V3 head, so
    // version 4 logs as V3.
    return kHeads[row][version == 0 ? 0 : version == 2 ? 1 : 2];
}

}  // namespace rx_pathloss_relay


// Reads the record through TableOf, Grids and BytesOf and lets Show write it into the page,
// leaving the item unchanged. An empty string means that no table serves the selection.
std::string CLteBenchCore::GetRxPathlossCalibrationData(const std::string& pageJson)
{
    QJsonObject page = lte_core_items::ParsePage(pageJson);
    const int version = m_lteCapObj.GetCapabilityVersion();
    // Branches off first, since TableOf would leave version 5 unserved.
    if (version == 5)
        return GetRxPathlossCalibrationDataV7(page);
    const rx_pathloss_relay::SSelection s = rx_pathloss_relay::ReadSelection(page);
    const rx_pathloss_relay::STable t = rx_pathloss_relay::TableOf(this, version, m_lteCapObj.IsCaSupported(), s);
    if (t.served || t.caBranch)
        rx_pathloss_relay::LogSelection(rx_pathloss_relay::VersionHead(version, "Get"), t, s);
    if (!t.served)
        return std::string();
    QString error;
    const std::vector<lte_rx_pathloss::SGrid> grids = rx_pathloss_relay::Grids(t.kind, s, &error);
    // Grids reports failure by an empty list with the reason in error; the reason goes to the
    // core's last message and into the answer.
    if (grids.empty()) {
        SetLastMessage(error);
        return GetEmptyDataModelWithError(error);
    }
    bool held = false;
    const QByteArray record = rx_pathloss_relay::BytesOf(t, &held);
    // Reading goes on with zeros here, while the Set relay refuses to write in the same case.
    if (!held)
        qCWarning(lcLteBenchCore).noquote() << "GetRxPathlossCalibrationData: band or route" << t.index
                                            << "is not held by the item; shown as zeros";
    if (lte_rx_pathloss::IsBandBased(t.kind)) {
        if (t.kind == lte_rx_pathloss::ERecord::Legacy)
            qCDebug(lcLteBenchCore).noquote() << "GetRxPathlossDataModel temp_idx: " << s.temperatureIndex;
        else
            qCDebug(lcLteBenchCore).noquote() << "ucCurrSccLnaMode: " << s.sccLnaMode << " caBandUsage " << t.usage;
        // A band page sent without a data section has nothing to fill and goes back as it came.
        const QJsonValue data = GetJsonValueByPathConst(page, QStringLiteral("calDataIf.data"));
        if (data.isNull() || data.isUndefined())
            return QJsonDocument(page).toJson(QJsonDocument::Compact).toStdString();
        if (!rx_pathloss_relay::Show(page, record, grids))
            return GetEmptyDataModel();
    } else {
        rx_pathloss_relay::Show(page, record, grids);  // a member the model lacks is skipped
        if (version == 4)
            lte_rx_pathloss::WriteRxGainModeCaptions(page, t.routeType == 2, std::uint16_t(s.route), s.powerMode != 0);
    }
    // The page asks for its model again and again, a selection or a few values apart (an
    // Import's judge for every selection of the page): the parts that are as they were keep
    // their text.
    thread_local CModelTextCache answerText;
    // The cache is per thread, so calls on different threads do not share it and need no lock.
    return ToCompactModelText(page, answerText);
}

// Reads, merges and stores: the page's values are laid over a copy of the held record, so what
// Merge does not touch keeps its stored value. There is no return value; a refusal shows only in
// the log.
void CLteBenchCore::SetRxPathlossCalibrationData(const std::string& pageJson)
{
    const QJsonObject page = lte_core_items::ParsePage(pageJson);
    const int version = m_lteCapObj.GetCapabilityVersion();
    if (version == 5)
        return SetRxPathlossCalibrationDataV7(page);
    const rx_pathloss_relay::SSelection s = rx_pathloss_relay::ReadSelection(page);
    const rx_pathloss_relay::STable t = rx_pathloss_relay::TableOf(this, version, m_lteCapObj.IsCaSupported(), s);
    if (t.served || t.caBranch)
        rx_pathloss_relay::LogSelection(rx_pathloss_relay::VersionHead(version, "Set"), t, s);
    if (!t.served)
        return;
    QString error;
    const std::vector<lte_rx_pathloss::SGrid> grids = rx_pathloss_relay::Grids(t.kind, s, &error);
    bool held = false;
    QByteArray record = rx_pathloss_relay::BytesOf(t, &held);
    // Without this stop the zeros BytesOf returns for a record that is not held would serve as the
    // base of the merge.
    if (grids.empty() || !held) {
        qCWarning(lcLteBenchCore).noquote()
            << "SetRxPathlossCalibrationData:"
            << (grids.empty() ? error : QStringLiteral("the band or route is not held by the item")) << "nothing stored";
        return;
    }
    rx_pathloss_relay::Merge(page, record, grids);
    rx_pathloss_relay::Store(t, record);
}

// Serves version 2 targets only and returns silently on others. It works on the route item
// directly, without TableOf.
void CLteBenchCore::ClearRxPathlossCalibrationData(const std::string& pageJson)
{
    if (m_lteCapObj.GetCapabilityVersion() != 2)
        return;
    const rx_pathloss_relay::SSelection s = rx_pathloss_relay::ReadSelection(lte_core_items::ParsePage(pageJson));
    const int type = rx_pathloss_relay::RouteTypeByLastCharacter(s.routeTypeText);
    qCDebug(lcLteBenchCore).noquote() << "ClearRxPathlossCalibrationData V2: Route Type:" << type << ", Route:"
                                      << s.route;
    auto* item = lte_core_items::ItemOf<CLtePathLossCaV2>(this, "CLtePathLossCaV2");
    // Type 0 must stop here, because the size chosen below treats everything but 1 as type 2.
    if (type == 0 || item == nullptr)
        return;
    QByteArray record = item->GetRecordBytes(s.route);
    if (record.isEmpty())
        return;  // not one of the item's routes
    rx_pathloss_relay::ClearAfterFrequencies(record, int(rx_pathloss_relay::RecordSize(type == 1 ? lte_rx_pathloss::ERecord::Type1V2 : lte_rx_pathloss::ERecord::Type2V2)));
    item->SetRecordBytes(s.route, record);
}
