/*
 * Fits V7 LTE page models to the connected target by writing its bands, frequency ranges, routes,
 * hardware settings and gain choices into member paths of the JSON model. Target data enters
 * through the callbacks in m_source; the default set reads the cached capability record and the
 * route model. Page updates chain shared steps: bands and frequencies first, then routes, then
 * page-specific members, mostly keyed by band, by route or by both. Route lists and indexes are
 * built on first use under a recursive mutex and dropped when the 3GPP table is replaced. Writes
 * made before a failing one stay in the model.
 */
#include "Controller/CLteDataModelCapUpdaterV7.h"


#include <cstring>
#include <map>

#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>

#include "Controller/CLteModelCapability.h"
#include "Controller/CLteRouteModelV7.h"
#include "capability/CLteCapability.h"
#include "framework/model/JsonModelPath.h"
#include "Controller/LteLogging.h"
#include "QuilByteOrder.h"


namespace {

// Offsets in the receive-gain information record.
constexpr int kGainTableAt = 448;
// The record opens with a 32-bit count and the band entries follow it, four bytes each, so entry 2
// starts at 4 + 4 * 2 = 12.
constexpr int kBandEntriesAt = 4;
// Start of the route frequency range block in the same record; the freqBlock callback copies
// kFreqBlockSize bytes from here.
constexpr int kFreqBlockAt = 104;
// Offsets in one half of the route frequency range block.
constexpr int kHalfBandAt = 2;
// Each half holds parallel arrays: 16-bit bands and routes, then 32-bit lows and highs. The
// spacing leaves room for (30 - 2) / 2 = 14 bands and (116 - 60) / 4 = 14 lows, so reading more
// entries than that would run into the neighbouring array.
constexpr int kHalfRouteAt = 30;
constexpr int kHalfLowAt = 60;
constexpr int kHalfHighAt = 116;
// Largest signed 32-bit value, used as the upper limit for a band that the 3GPP table does not
// list.
constexpr int kFullRange = 2147483647;
// Bytes copied from one power mode's gain entry. The gain updates below read no further than byte
// 83 of it.
constexpr int kGainEntryBytes = 610;

// Builds the range object that frequency value pairs hold. With rangeCheck the minimum drops to 0
// and the real interval moves into a text: 1920000 to 1980000 gives min 0, max 1980000 and
// rangeCheck "0,1920000~1980000". Without it the object is just min 1920000 and max 1980000.
QJsonObject KhzRange(long long low, long long high, bool rangeCheck)
{
    QJsonObject range{{QStringLiteral("min"), rangeCheck ? 0 : low}, {QStringLiteral("max"), high}};
    if (rangeCheck)
        range.insert(QStringLiteral("rangeCheck"),
                     QStringLiteral("0,") + QString::number(low) + QLatin1Char('~') + QString::number(high));
    return range;
}

// The valid entry count of a block half, held to the half's room.
int FreqHalfCount(const std::vector<std::uint8_t>& block, bool uplink)
{
    // An empty block is a normal result for a target without the V7 route model. Counting it as
    // zero entries keeps the callers from indexing into it and sends them to the 3GPP ranges.
    if (block.size() < std::size_t(CLteDataModelCapUpdaterV7::kFreqBlockSize))
        return 0;
    // The uplink half comes first and the downlink half starts at kFreqHalfSize; the first byte of
    // either half is its entry count.
    const int n = block[uplink ? 0 : CLteDataModelCapUpdaterV7::kFreqHalfSize];
    if (n > CLteDataModelCapUpdaterV7::kFreqEntries) {
        qCWarning(lcLteCapUpdaterV7) << "route frequency range count" << n << "beyond"
                                     << CLteDataModelCapUpdaterV7::kFreqEntries << "entries; the rest is ignored";
        return CLteDataModelCapUpdaterV7::kFreqEntries;
    }
    return n;
}

// Writes one value to several members and stops at the first path that fails. An empty path list
// succeeds without writing, which is how a page opts out of a member it does not have.
bool WriteEveryPath(QJsonObject& model, const QStringList& paths, const QJsonValue& value)
{
    for (const QString& path : paths)
        if (!ModifyJsonValueByPath(model, path, value))
            return false;
    return true;
}

// False both for a failed capability query and for another capability version. The callers below
// take either case as "nothing to offer" and report success with empty data.
bool HasV7RouteModel()
{
    CLteCapability cap;
    return cap.QueryCapability() && cap.GetCapabilityVersion() == 5;
}

// Steps back from the gain table to the start of the record that holds it. The null test has to
// come before the subtraction: null moved back by 448 would no longer compare equal to null in the
// callers. The result points into the cached record and must not be freed.
const std::uint8_t* RxGainRecordV7()
{
    const std::uint8_t* table = CLteCapability().GetRxGainInfoV7Table();
    // The gain table lies at a fixed offset of the one cached record.
    return table == nullptr ? nullptr : table - kGainTableAt;
}

// Assembles the callbacks that read the real target. Output vectors are emptied before they are
// filled, false means the data could not be read, and true with an empty vector means the target
// has none. The two detail callbacks build on the route callbacks, so the order of the assignments
// below matters.
CLteDataModelCapUpdaterV7::SSource V7CapabilitySource()
{
    CLteDataModelCapUpdaterV7::SSource s;
    s.bands = [](bool isTx, std::vector<CLteDataModelCapUpdaterV7::SBandEntry>* out) {
        out->clear();
        if (!HasV7RouteModel())
            return true;
        // Both queries have to succeed first: the band entries come from the gain record and the
        // per-band values from the route model.
        if (!CLteCapability().QueryRxGainInfoV7() || !CLteRouteModelV7::QueryRouteInfoV7())
            return false;
        const std::uint8_t* record = RxGainRecordV7();
        if (record == nullptr)
            return false;
        // Held in a local because BandListFromRecord reads it through a byte pointer, so it must
        // live until that call returns.
        const SLteBandValueV7 values = CLteRouteModelV7::BandValues();
        *out = CLteDataModelCapUpdaterV7::BandListFromRecord(record, isTx,
                                                               reinterpret_cast<const std::uint8_t*>(&values));
        return true;
    };
    s.txRoutes = [](std::vector<CLteDataModelCapUpdaterV7::STxRoute>* out) {
        out->clear();
        if (!CLteCapability().QueryRxGainInfoV7())
            return false;
        // Copies the route model's table in its own order. That order is a contract:
        // GetTxRouteIndex hands out positions in it, and txRouteDetails walks it to assign the
        // details.
        for (const CLteRouteModelV7::STxRoute& r : CLteRouteModelV7::TxRoutes()) {
            CLteDataModelCapUpdaterV7::STxRoute e;
            e.band = r.first;
            e.route = r.route;
            // Taken over unchecked; FillTxMaps and the detail readers hold it to kRegions before
            // they index bounds or hw with it.
            e.regions = r.count;
            // The size comes from the destination, so the source array must be at least as large
            // as bounds.
            std::memcpy(e.bounds, r.values, sizeof(e.bounds));
            out->push_back(e);
        }
        return true;
    };
    s.rxRoutes = [](std::vector<CLteDataModelCapUpdaterV7::SRxRoute>* out) {
        out->clear();
        if (!CLteCapability().QueryRxGainInfoV7())
            return false;
        // Type-1 routes are listed before type-2 routes. Positions in this combined list are what
        // GetRxRouteIndex returns, and UpdateRxHwSettingV7 uses them on the detail table, which
        // starts from the same list.
        for (int type = 1; type <= 2; ++type)
            for (const CLteRouteModelV7::SRoute& r : CLteRouteModelV7::RxRoutes(type))
                out->push_back({r.band, r.route, type});
        return true;
    };
    s.freqBlock = [](std::vector<std::uint8_t>* out) {
        out->clear();
        // Success with an empty block, so that route ranges fall back to the 3GPP table instead of
        // failing the page.
        if (!HasV7RouteModel())
            return true;
        const std::uint8_t* record = RxGainRecordV7();
        if (record == nullptr)
            return false;
        // A copy, so callers may keep the block without depending on the cached record.
        out->assign(record + kFreqBlockAt, record + kFreqBlockAt + CLteDataModelCapUpdaterV7::kFreqBlockSize);
        return true;
    };
    s.ul256Qam = [] { return CLteModelCapability().IsUl256QamSupported(); };
    // Captures a copy of s as filled so far, so txRoutes must already be assigned at this point. A
    // reference would dangle once s is returned.
    s.txRouteDetails = [s](std::vector<CLteDataModelCapUpdaterV7::STxRoute>* out) {
        if (!s.txRoutes(out) || !CLteRouteModelV7::QueryRouteInfoV7())
            return false;
        // Details come one per region, routes in table order.
        int k = 0;
        // The detail number k runs on across routes: if the first route has two regions and the
        // second has one, they take details 0, 1 and 2.
        for (CLteDataModelCapUpdaterV7::STxRoute& r : *out)
            for (int j = 0; j < r.regions && j < CLteDataModelCapUpdaterV7::kRegions; ++j) {
                // The counter moves on even when the detail has an unexpected size. That region
                // then keeps its initial hw value, and the following regions still get their own
                // details.
                const std::vector<std::uint8_t> d = CLteRouteModelV7::TxDetail(k++);
                if (d.size() == std::size_t(CLteDataModelCapUpdaterV7::kTxDetailSize))
                    r.hw[j] = CLteDataModelCapUpdaterV7::ParseTxDetail(d.data());
            }
        return true;
    };
    // Adds hardware details to both route types and the paired TX routes to type 1. Like
    // txRouteDetails it captures a copy of s, so rxRoutes must be assigned before it.
    s.rxRouteDetails = [s](std::vector<CLteDataModelCapUpdaterV7::SRxRoute>* out) {
        if (!s.rxRoutes(out) || !CLteRouteModelV7::QueryRouteInfoV7())
            return false;
        // One running detail number per type, indexed by the type itself; slot 0 stays unused.
        int index[3] = {0, 0, 0};
        const std::vector<SLtePairedTxRouteV7> paired = CLteRouteModelV7::PairedTxRoutes();
        for (CLteDataModelCapUpdaterV7::SRxRoute& r : *out) {
            // Keeps the type within the slots of index that are in use.
            if (r.type != 1 && r.type != 2)
                continue;
            // Counted up before the size test, so a detail that does not fit leaves its own route
            // at the initial values without shifting the later ones.
            const std::vector<std::uint8_t> d = CLteRouteModelV7::RxDetail(r.type, index[r.type]++);
            if (d.size() == std::size_t(CLteDataModelCapUpdaterV7::kRxDetailSize))
                r.hw = CLteDataModelCapUpdaterV7::ParseRxDetail(d.data(), r.type);
            // Pairings are matched by RX route number and the first match is taken.
            // UpdateRsrpForceModeV7 later offers a route for its "Pseudo TX/RX" choice only if
            // this list is not empty.
            if (r.type == 1)
                for (const SLtePairedTxRouteV7& p : paired)
                    if (p.rxRoute == r.route) {
                        for (int k = 0; k < p.count; ++k)
                            r.pairedTx << QString::number(p.txRoute[k]);
                        break;
                    }
        }
        return true;
    };
    // Copies the gain entry of one power mode. The updates below ask for mode 0 and treat it as
    // HPM, and for mode 1 as LPM.
    s.rxGainInfo = [](int powerMode, std::vector<std::uint8_t>* out) {
        out->clear();
        CLteCapability cap;
        if (!cap.QueryRxGainInfoV7())
            return false;
        const std::uint8_t* entry = cap.GetSupportRxGainInfoV7(powerMode);
        if (entry == nullptr)
            return false;
        out->assign(entry, entry + kGainEntryBytes);
        return true;
    };
    return s;
}

}  // namespace

CLteDataModelCapUpdaterV7::CLteDataModelCapUpdaterV7() : CLteDataModelCapUpdaterV7(V7CapabilitySource()) {}

// Takes the callbacks that stand between the updates and the target. A callback may be left unset:
// its users test it first and treat it as a failed read, except ul256Qam, where unset counts as
// not supported.
CLteDataModelCapUpdaterV7::CLteDataModelCapUpdaterV7(SSource source) : m_source(std::move(source)) {}

CLteDataModelCapUpdaterV7::~CLteDataModelCapUpdaterV7() = default;

// Decodes the bands of the record for one direction. An entry is a 16-bit band, a byte marking it
// as receive only and a second flag byte. The other input, bandValues152, holds a count in byte 0,
// up to 50 16-bit bands from byte 2 and one value byte per band from byte 102.
std::vector<CLteDataModelCapUpdaterV7::SBandEntry> CLteDataModelCapUpdaterV7::BandListFromRecord(
    const std::uint8_t* record, bool isTx, const std::uint8_t* bandValues152)
{
    std::vector<SBandEntry> list;
    // Compared as unsigned, so that a negative count ends up in the limit below as well: -1 turns
    // into 4294967295 and is cut to kBandEntries.
    std::uint32_t count = std::uint32_t(quilbytes::LoadLe<std::int32_t>(record));
    if (count > std::uint32_t(kBandEntries)) {
        qCWarning(lcLteCapUpdaterV7) << "V7 band count" << count << "beyond" << kBandEntries
                                     << "entries; the rest is ignored";
        count = kBandEntries;
    }
    int values = bandValues152[0];
    // The bands fill bytes 2 to 101 and the values bytes 102 to 151, so a 51st entry would read a
    // value byte as part of a band.
    if (values > 50) {
        qCWarning(lcLteCapUpdaterV7) << "V7 band value count" << values << "beyond 50 entries; the rest is ignored";
        values = 50;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* e = record + kBandEntriesAt + 4 * i;
        const std::uint16_t band = quilbytes::LoadLe16(e);
        const bool rxOnly = e[2] != 0;
        const bool second = e[3] != 0;
        // Each direction drops the bands that one of the flags takes from it. An entry with only
        // the receive-only byte set appears in the RX list but not in the TX list; one with only
        // the second byte set is the other way round.
        if ((isTx && rxOnly) || (!isTx && second))
            continue;
        SBandEntry entry;
        entry.band = band;
        // Remembers that the band is missing from the other direction's list. GetBandJsonArray
        // uses this to leave it out when only FDD bands are wanted.
        entry.marker = (rxOnly || second) ? 1 : 0;
        // Only RX entries get a value, which GetMimoValuePair later turns into MIMO choices. A
        // band without a match keeps the initial value; if a band is listed more than once, its
        // last value counts.
        if (!isTx)
            for (int k = 0; k < values; ++k)
                if (quilbytes::LoadLe16(bandValues152 + 2 + 2 * k) == band)
                    entry.value = bandValues152[102 + k];
        list.push_back(entry);
    }
    return list;
}

// Loads the band table from the application resources. When it cannot be read or is not a JSON
// object, an empty table is installed and false returned, so no older table stays in use. The
// route caches are dropped as well, which makes the next route lookup read the target again.
bool CLteDataModelCapUpdaterV7::New3gppDataModel()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto table = std::make_unique<QJsonObject>();
    QFile file(QStringLiteral(":/3gpp.json"));
    bool ok = false;
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
        ok = doc.isObject();
        if (ok)
            *table = doc.object();
    }
    if (!ok)
        qCCritical(lcLteCapUpdaterV7).noquote()
            << "CLteDataModelCapUpdaterV7::Get3gppDataModel: cannon get the LTE data Model";
    m_3gppModel = std::move(table);
    // FillTxMaps and FillRxMaps read the target only while their maps are empty, so clearing them
    // is what forces a refresh. The index maps and m_txTable must go together with the lists,
    // since the indexes are positions in the table.
    m_txRoutesByBand.clear();
    m_rxType1RoutesByBand.clear();
    m_rxType2RoutesByBand.clear();
    m_txRouteIndex.clear();
    m_rxRouteIndex.clear();
    m_txTable.clear();
    return ok;
}

// Installs a given table in place of the resource file and resets the same caches as
// New3gppDataModel, so both ways of setting the table leave the object in the same state.
void CLteDataModelCapUpdaterV7::Set3gppDataModel(const QJsonObject& table)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_3gppModel = std::make_unique<QJsonObject>(table);
    m_txRoutesByBand.clear();
    m_rxType1RoutesByBand.clear();
    m_rxType2RoutesByBand.clear();
    m_txRouteIndex.clear();
    m_rxRouteIndex.clear();
    m_txTable.clear();
}

// The per-band entries of the 3GPP table, keyed by band number as text. Without a loaded table, or
// without this member, the result is an empty object and lookups in it find nothing.
QJsonObject CLteDataModelCapUpdaterV7::OperatingBand() const
{
    return m_3gppModel ? m_3gppModel->value(QStringLiteral("operatingBand")).toObject() : QJsonObject();
}

// Appends the band numbers as decimal texts in record order and keeps what the array already
// holds, so callers pass an empty array. Repeated bands stay repeated. False is returned only when
// the source fails; a target without bands gives true and adds nothing.
bool CLteDataModelCapUpdaterV7::GetBandJsonArray(QJsonArray& bands, const SBandFilterV7& filter)
{
    std::vector<SBandEntry> list;
    if (!m_source.bands || !m_source.bands(filter.m_isTx, &list))
        return false;
    const QJsonObject operatingBand = OperatingBand();
    std::size_t n = list.size();
    if (n > std::size_t(kBandEntries)) {
        qCWarning(lcLteCapUpdaterV7) << "V7 band list of" << n << "entries; the rest is ignored";
        n = kBandEntries;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const QString band = QString::number(list[i].band);
        if (filter.m_isFddOnly) {
            // A band missing from the 3GPP table has an empty duplex text and is therefore dropped
            // by this filter, so the FDD-only list is empty until the table is loaded.
            const QString duplex =
                operatingBand.value(band).toObject().value(QStringLiteral("duplex")).toString();
            if (list[i].marker != 0 || !duplex.contains(QStringLiteral("FDD")))
                continue;
        }
        bands.append(band);
    }
    return true;
}

// Looks up a band's limits and multiplies them by 100 to reach the unit of the frequency members:
// a table value of 19200 becomes 1920000. A band without an entry gets the open range 0 to
// kFullRange, while an entry that lacks the requested side yields 0 to 0.
QJsonObject CLteDataModelCapUpdaterV7::Get3gppFrequencyJsonObject(const QJsonObject& operatingBand,
                                                                  const QString& band, bool rangeCheck, bool uplink)
{
    const QJsonValue entry = operatingBand.value(band);
    if (entry.isUndefined() || entry.isNull())
        return KhzRange(0, kFullRange, rangeCheck);
    const QJsonObject side = entry.toObject().value(uplink ? QStringLiteral("uplink") : QStringLiteral("downlink")).toObject();
    const long long low = (long long)(side.value(QStringLiteral("low")).toDouble(0)) * 100;
    const long long high = (long long)(side.value(QStringLiteral("high")).toDouble(0)) * 100;
    return KhzRange(low, high, rangeCheck);
}

// Finds the target's own range for a route. The limits are used as stored, without the factor of
// 100 that the 3GPP table needs. An empty object means the route is not listed, and callers take
// that as the sign to use the 3GPP range.
QJsonObject CLteDataModelCapUpdaterV7::GetRouteFrequencyJsonObject(const std::vector<std::uint8_t>& block, int route,
                                                                   bool rangeCheck, bool uplink)
{
    const int n = FreqHalfCount(block, uplink);
    const std::uint8_t* half = n > 0 ? block.data() + (uplink ? 0 : kFreqHalfSize) : nullptr;
    // The half pointer is null only when n is 0, so the loop never follows it then. The first
    // entry with the route decides.
    for (int i = 0; i < n; ++i)
        if (quilbytes::LoadLe16(half + kHalfRouteAt + 2 * i) == route)
            return KhzRange(quilbytes::LoadLe<std::int32_t>(half + kHalfLowAt + 4 * i), quilbytes::LoadLe<std::int32_t>(half + kHalfHighAt + 4 * i), rangeCheck);
    return QJsonObject();
}

// Tells whether one half of the block names the band at all. Callers ask this once per band before
// they look up its individual routes.
bool CLteDataModelCapUpdaterV7::IsBandInFreqBlock(const std::vector<std::uint8_t>& block, int band, bool uplink)
{
    const int n = FreqHalfCount(block, uplink);
    const std::uint8_t* half = n > 0 ? block.data() + (uplink ? 0 : kFreqHalfSize) : nullptr;
    for (int i = 0; i < n; ++i)
        if (quilbytes::LoadLe16(half + kHalfBandAt + 2 * i) == band)
            return true;
    return false;
}

// tx selects whose routes are used and uplink which direction's limits are returned. The two are
// independent: UpdatePuschTxForceV7 asks for TX routes with downlink ranges.
QJsonObject CLteDataModelCapUpdaterV7::GetFrequencyJsonObjectPair(bool tx, bool uplink, const QJsonArray& bands,
                                                                  bool byRoute, bool rangeCheck)
{
    return tx ? GetTxFrequencyJsonObjectPair(bands, byRoute, rangeCheck, uplink)
              : GetRxFrequencyJsonObjectPair(bands, byRoute, rangeCheck, uplink);
}

// Builds the frequency ranges for RX pages, keyed by band or, with byRoute, by route number of
// both types. A failed read is logged and the pairs gathered so far are returned, so the caller
// sees no error, only a shorter or empty object.
QJsonObject CLteDataModelCapUpdaterV7::GetRxFrequencyJsonObjectPair(const QJsonArray& bands, bool byRoute,
                                                                    bool rangeCheck, bool uplink)
{
    QJsonObject pair;
    const QJsonObject operatingBand = OperatingBand();
    // Ranges per band come from the 3GPP table alone and need no access to the target.
    if (!byRoute) {
        for (const QJsonValue& b : bands)
            pair.insert(b.toString(), Get3gppFrequencyJsonObject(operatingBand, b.toString(), rangeCheck, uplink));
        return pair;
    }
    std::vector<std::uint8_t> block;
    if (!m_source.freqBlock || !m_source.freqBlock(&block)) {
        qCCritical(lcLteCapUpdaterV7).noquote() << "Get route frequency range from L1 failed";
        return pair;
    }
    for (const QJsonValue& b : bands) {
        const int band = b.toString().toInt();
        QStringList type1;
        QStringList type2;
        if (!GetRxRouteListByBand(type1, 1, band) || !GetRxRouteListByBand(type2, 2, band)) {
            qCCritical(lcLteCapUpdaterV7).noquote() << "Get route by band failed";
            return pair;
        }
        const QJsonObject fallback = Get3gppFrequencyJsonObject(operatingBand, b.toString(), rangeCheck, uplink);
        // The downlink half tells which bands the target ranges itself.
        const bool inTable = IsBandInFreqBlock(block, band, false);
        for (const QString& r : type1 + type2) {
            // A route takes the target's range if its band and the route itself are listed in the
            // block. In all other cases, including an empty block, it gets the 3GPP range of its
            // band, so no route of the band is left without one.
            QJsonObject value = inTable ? GetRouteFrequencyJsonObject(block, r.toInt(), rangeCheck, uplink) : fallback;
            pair.insert(r, value.isEmpty() ? fallback : value);
        }
    }
    return pair;
}

// Counterpart of GetRxFrequencyJsonObjectPair for TX routes. It handles failed reads the same way,
// but has a single route list per band and checks the band against the uplink half.
QJsonObject CLteDataModelCapUpdaterV7::GetTxFrequencyJsonObjectPair(const QJsonArray& bands, bool byRoute,
                                                                    bool rangeCheck, bool uplink)
{
    QJsonObject pair;
    const QJsonObject operatingBand = OperatingBand();
    if (!byRoute) {
        for (const QJsonValue& b : bands)
            pair.insert(b.toString(), Get3gppFrequencyJsonObject(operatingBand, b.toString(), rangeCheck, uplink));
        return pair;
    }
    std::vector<std::uint8_t> block;
    if (!m_source.freqBlock || !m_source.freqBlock(&block)) {
        qCCritical(lcLteCapUpdaterV7).noquote() << "Get route frequency range from L1 failed";
        return pair;
    }
    for (const QJsonValue& b : bands) {
        const int band = b.toString().toInt();
        QStringList routes;
        if (!GetTxRouteListByBand(routes, band)) {
            qCCritical(lcLteCapUpdaterV7).noquote() << "Get route by band failed";
            return pair;
        }
        const QJsonObject fallback = Get3gppFrequencyJsonObject(operatingBand, b.toString(), rangeCheck, uplink);
        // The uplink half decides this even when downlink ranges are requested. The range itself
        // is then looked up in the downlink half, and a route not listed there falls back to the
        // 3GPP downlink range.
        const bool inTable = IsBandInFreqBlock(block, band, true);
        for (const QString& r : routes) {
            QJsonObject value = inTable ? GetRouteFrequencyJsonObject(block, r.toInt(), rangeCheck, uplink) : fallback;
            pair.insert(r, value.isEmpty() ? fallback : value);
        }
    }
    return pair;
}

// Fills the band-to-routes map, the route index and m_txTable from one read, so that an index
// always fits the table. The caller must hold m_mutex. A target without TX routes succeeds but
// leaves the maps empty, so the next call reads it again.
bool CLteDataModelCapUpdaterV7::FillTxMaps()
{
    if (!m_txRoutesByBand.isEmpty() && !m_txRouteIndex.isEmpty())
        return true;
    std::vector<STxRoute> table;
    if (!m_source.txRoutes || !m_source.txRoutes(&table))
        return false;
    if (table.size() > std::size_t(kTxRoutes)) {
        qCWarning(lcLteCapUpdaterV7) << "TX route table of" << table.size() << "entries; the rest is ignored";
        table.resize(kTxRoutes);
    }
    m_txRoutesByBand.clear();
    m_txRouteIndex.clear();
    // Has to happen before the table is stored: TxRouteAt returns these entries, and
    // UpdateCwTxCommonV7 loops up to regions without a limit of its own.
    for (STxRoute& r : table)
        if (r.regions > kRegions) {
            qCWarning(lcLteCapUpdaterV7) << "TX route" << r.route << "with" << r.regions << "bandwidth regions; beyond"
                                         << kRegions << "they are ignored";
            r.regions = kRegions;
        }
    m_txTable = table;
    for (std::size_t i = 0; i < table.size(); ++i) {
        m_txRoutesByBand[table[i].band].append(QString::number(table[i].route));
        // A route number that occurs more than once keeps its first position, while the list of
        // each band still receives every occurrence.
        if (!m_txRouteIndex.contains(table[i].route))
            m_txRouteIndex.insert(table[i].route, int(i));
    }
    return true;
}

// Fills both RX route lists and a common index, with m_mutex held by the caller. One non-empty map
// is enough to skip the read, because a target may have routes of just one type.
bool CLteDataModelCapUpdaterV7::FillRxMaps()
{
    if (!m_rxType1RoutesByBand.isEmpty() || !m_rxType2RoutesByBand.isEmpty() || !m_rxRouteIndex.isEmpty())
        return true;
    std::vector<SRxRoute> table;
    if (!m_source.rxRoutes || !m_source.rxRoutes(&table))
        return false;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const QString route = QString::number(table[i].route);
        if (table[i].type == 1)
            m_rxType1RoutesByBand[table[i].band].append(route);
        else if (table[i].type == 2)
            m_rxType2RoutesByBand[table[i].band].append(route);
        // The index counts through the whole table across both types, not within one type, and a
        // repeated route number keeps its first position.
        if (!m_rxRouteIndex.contains(table[i].route))
            m_rxRouteIndex.insert(table[i].route, int(i));
    }
    return true;
}

// Gives the TX routes of a band as texts. A band without routes returns true with an empty list;
// false means that the route table could not be read.
bool CLteDataModelCapUpdaterV7::GetTxRouteListByBand(QStringList& routes, int band)
{
    routes.clear();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!FillTxMaps())
        return false;
    routes = m_txRoutesByBand.value(band);
    return true;
}

// Position of a route in the TX table as first read. Both an unknown route and a failed read give
// -1, so callers must test the index before using it.
int CLteDataModelCapUpdaterV7::GetTxRouteIndex(int route)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!FillTxMaps())
        return -1;
    return m_txRouteIndex.value(route, -1);
}

// Gives the RX routes of a band for type 1 or 2. Another type, or a band without routes, returns
// true with an empty list; false is reserved for a failed read.
bool CLteDataModelCapUpdaterV7::GetRxRouteListByBand(QStringList& routes, int routeType, int band)
{
    routes.clear();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!FillRxMaps())
        return false;
    if (routeType == 1)
        routes = m_rxType1RoutesByBand.value(band);
    else if (routeType == 2)
        routes = m_rxType2RoutesByBand.value(band);
    return true;
}

// Position of a route in the combined RX table, or -1 if it is unknown or the table cannot be
// read. Callers check it against the size of their own table too, since they read that one
// separately.
int CLteDataModelCapUpdaterV7::GetRxRouteIndex(int route)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!FillRxMaps())
        return -1;
    return m_rxRouteIndex.value(route, -1);
}

// Writes the band list, the default band and the frequency ranges of a page. The bands are read
// first because both the default and the ranges are derived from them. A failure is logged with
// the model's name and also recorded in the model.
bool CLteDataModelCapUpdaterV7::UpdateBandAndFrequency(QJsonObject& model, const SBandFreqPathV7& p, bool rangeCheck)
{
    const auto fail = [&model](const QString& text) {
        qCCritical(lcLteCapUpdaterV7).noquote() << model.value(QStringLiteral("modelName")).toVariant().toString()
                                                << text;
        AddModelUpdateResult(model, false, text);
        return false;
    };
    QJsonArray bands;
    if (!GetBandJsonArray(bands, p.m_bandFilter))
        return fail(QStringLiteral("Get band info failed"));
    // With no bands the model keeps its band list; only the default below is replaced, by an empty
    // text.
    if (!bands.isEmpty() && !WriteEveryPath(model, p.m_bandValuePaths, bands))
        return fail(QStringLiteral("Update band failed"));
    const QString first = bands.isEmpty() ? QString() : bands.first().toString();
    if (!WriteEveryPath(model, p.m_bandDefaultPaths, first))
        return fail(QStringLiteral("Update band default value failed"));
    const QJsonObject pair =
        GetFrequencyJsonObjectPair(p.m_bandFilter.m_isTx, p.m_isUplinkFreq, bands, p.m_isFreqByRoute, rangeCheck);
    // Only the lack of both bands and ranges fails here. If there are bands but their ranges could
    // not be read, the members keep the ranges they had and the update succeeds.
    if (pair.isEmpty() && bands.isEmpty())
        return fail(QStringLiteral("Get frequency value relation failed"));
    if (!pair.isEmpty() && !WriteEveryPath(model, p.m_freqValuePairPaths, pair))
        return fail(QStringLiteral("Update frequency value failed"));
    return true;
}

// The AFC page needs no routes or hardware settings, only TX bands and their uplink ranges, all in
// group 1 and with the real minimum instead of the 0 that rangeCheck brings.
bool CLteDataModelCapUpdaterV7::UpdateAfcV7(QJsonObject& model)
{
    SBandFreqPathV7 p;
    p.m_bandFilter.m_isTx = true;
    p.m_isUplinkFreq = true;
    p.m_bandValuePaths = QStringList{QStringLiteral("cmdIf.request.group1.memberProperty.band.trait.value")};
    p.m_bandDefaultPaths = QStringList{QStringLiteral("cmdIf.request.group1.memberProperty.band.trait.defaultValue")};
    p.m_freqValuePairPaths =
        QStringList{QStringLiteral("cmdIf.request.group1.memberProperty.ulFrequency.trait.valuePair")};
    return UpdateBandAndFrequency(model, p, false);
}

namespace {

// Logs one text under the model's name and records another in the model, since the two wordings
// differ in places. It returns false so that callers can report and leave in one statement.
bool Fail(QJsonObject& model, const QString& log, const QString& record)
{
    qCCritical(lcLteCapUpdaterV7).noquote() << model.value(QStringLiteral("modelName")).toVariant().toString() << log;
    AddModelUpdateResult(model, false, record);
    return false;
}

// Lets a page leave out a member by leaving its path empty; this counts as success. UpdateAptV7
// relies on it, as that page has no bandwidth range member.
bool WriteIfPath(QJsonObject& model, const QString& path, const QJsonValue& value)
{
    return path.isEmpty() || ModifyJsonValueByPath(model, path, value);
}

// Path of a member's value pair in a request group, returned as a one-element list so that several
// can be joined with +. Group(2, "vrbStart") holds
// "cmdIf.request.group2.memberProperty.vrbStart.trait.valuePair".
QStringList Group(int g, const char* member)
{
    return QStringList{QStringLiteral("cmdIf.request.group%1.memberProperty.%2.trait.valuePair").arg(g).arg(QLatin1String(member))};
}

}  // namespace

// Describes region k by its limits in MHz, the lower one being the bound of the region before it,
// or 0 for the first. With bounds 20000 and 40000, region 1 reads "20 < BW1 <= 40MHz". The caller
// must keep k below the route's region count.
QString CLteDataModelCapUpdaterV7::RegionText(const STxRoute& route, int k)
{
    const std::uint32_t lower = k == 0 ? 0 : route.bounds[k - 1] / 1000;
    const QString name = QStringLiteral("BW") + QString::number(k);
    return QString::number(lower) + QStringLiteral(" < ") + name + QStringLiteral(" <= ") +
           QString::number(route.bounds[k] / 1000) + QStringLiteral("MHz");
}

// Copies one entry of the cached TX table. It accepts the -1 that GetTxRouteIndex returns for an
// unknown route and answers false, in which case *out is left untouched.
bool CLteDataModelCapUpdaterV7::TxRouteAt(int index, STxRoute* out)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!FillTxMaps() || index < 0 || std::size_t(index) >= m_txTable.size())
        return false;
    *out = m_txTable[std::size_t(index)];
    return true;
}

// Maps each band to its TX routes. A band without routes gets an empty list, whereas a band whose
// routes could not be read gets no key.
QJsonObject CLteDataModelCapUpdaterV7::RoutesByBand(const QJsonArray& bands)
{
    QJsonObject routesByBand;
    for (const QJsonValue& b : bands) {
        QStringList routes;
        if (GetTxRouteListByBand(routes, b.toString().toInt()))
            routesByBand.insert(b.toString(), QJsonArray::fromStringList(routes));
    }
    return routesByBand;
}

// Fills the chain of choices band, TX route, bandwidth region, region limits. Each level is keyed
// by the one before: band "1" lists its routes, route "5" lists "BW0" and "BW1", and "5,BW1" gives
// the text with the limits. Members without a path are skipped.
bool CLteDataModelCapUpdaterV7::UpdateCwTxCommonV7(QJsonObject& model, const SCWTxCommonPathV7& p)
{
    std::vector<STxRoute> table;
    // The entries come from the cached table further down. This read only checks that the target
    // can deliver its routes, because the loop skips a band it cannot read without reporting it.
    if (!m_source.txRoutes || !m_source.txRoutes(&table)) {
        AddModelUpdateResult(model, false, QStringLiteral("Get route info from L1 capbiliy failed "));
        return false;
    }
    QJsonObject routesByBand;
    QJsonObject regionsByRoute;
    QJsonObject rangeByRouteRegion;
    for (const QJsonValue& b : p.m_bandList) {
        QStringList routes;
        if (!GetTxRouteListByBand(routes, b.toString().toInt()))
            continue;
        for (const QString& r : routes) {
            STxRoute entry;
            QJsonArray regions;
            // If the route is not found in the table, it still gets a key, with an empty region
            // list.
            if (TxRouteAt(GetTxRouteIndex(r.toInt()), &entry))
                for (int k = 0; k < entry.regions; ++k) {
                    const QString name = QStringLiteral("BW") + QString::number(k);
                    regions.append(name);
                    rangeByRouteRegion.insert(r + QLatin1Char(',') + name, RegionText(entry, k));
                }
            regionsByRoute.insert(r, regions);
        }
        routesByBand.insert(b.toString(), QJsonArray::fromStringList(routes));
    }
    // The defaults follow the same chain as the choices: the first band, its first route, then BW0
    // and the limits of that region. This keeps the preset values consistent with each other.
    // Without bands or routes the default route is an empty text.
    const QString firstBand = p.m_bandList.isEmpty() ? QString() : p.m_bandList.first().toString();
    const QJsonArray firstRoutes = routesByBand.value(firstBand).toArray();
    const QString defaultRoute = firstRoutes.isEmpty() ? QString() : firstRoutes.first().toString();

    if (!WriteIfPath(model, p.m_routeValuePairPath, routesByBand))
        return Fail(model, QStringLiteral("Update comp route failed"), QStringLiteral("Update comp rRoute failed"));
    if (!WriteIfPath(model, p.m_routeDefaultPath, defaultRoute))
        return Fail(model, QStringLiteral("Update comp route default value failed"),
                    QStringLiteral("Update comp Route default value  failed"));
    if (!WriteIfPath(model, p.m_bwRegionValuePairPath, regionsByRoute))
        return Fail(model, QStringLiteral("Update BW region failed"), QStringLiteral("Update BW region failed"));
    if (!WriteIfPath(model, p.m_bwRegionDefaultPath, QStringLiteral("BW0")))
        return Fail(model, QStringLiteral("Update BW region default value failed"),
                    QStringLiteral("Update BW region default value  failed"));
    if (!WriteIfPath(model, p.m_bwRangeValuePairPath, rangeByRouteRegion))
        return Fail(model, QStringLiteral("Update BW region failed"), QStringLiteral("Update BW region failed"));
    // The lookup uses the key form of the loop above, such as "5,BW0". A missing key yields an
    // empty text.
    const QString defaultRange = rangeByRouteRegion.value(defaultRoute + QStringLiteral(",BW0")).toString();
    if (!WriteIfPath(model, p.m_bwRangeDefaultPath, defaultRange))
        return Fail(model, QStringLiteral("Update BW range default value failed"),
                    QStringLiteral("Update BW range default value  failed"));
    return true;
}

// Writes the TX routes by band and the first route of the first band as default, for pages that
// have a route member but no bandwidth regions. The same values go to all listed paths.
bool CLteDataModelCapUpdaterV7::UpdateTxRouteV7(QJsonObject& model, const STxRoutePathV7& p)
{
    const QJsonObject routesByBand = RoutesByBand(p.m_bandList);
    if (!WriteEveryPath(model, p.m_routeValuePairPaths, routesByBand))
        return Fail(model, QStringLiteral("Update route failed"), QStringLiteral("Update route failed"));
    const QString firstBand = p.m_bandList.isEmpty() ? QString() : p.m_bandList.first().toString();
    const QJsonArray firstRoutes = routesByBand.value(firstBand).toArray();
    if (!WriteEveryPath(model, p.m_routeDefaultPaths, firstRoutes.isEmpty() ? QString() : firstRoutes.first().toString()))
        return Fail(model, QStringLiteral("Update route default value failed"),
                    QStringLiteral("Update route default value failed"));
    return true;
}

// Builds the downlink ranges for a choice of three carriers with one band each. The key is the
// carrier number followed by all three bands, and the value is the range of the band that this
// carrier uses: "2,1,3,7" holds the range of band 3. The number of keys is three times the cube of
// the band count, so 20 bands make 24000.
bool CLteDataModelCapUpdaterV7::UpdatePuschTxDlFreqV7(QJsonObject& model)
{
    QJsonArray bands;
    if (!GetBandJsonArray(bands, {false, false}))
        return false;
    const QJsonObject operatingBand = OperatingBand();
    // Each band once, in key order, with its range: a band listed twice gives the same keys and
    // ranges again, and keys made in their sorted order are appended to the object instead of
    // moving every key after them (a long band list makes tens of thousands of keys).
    std::map<QString, QJsonObject> rangeOf;
    // emplace leaves an existing key alone, so repeated bands collapse into one.
    for (const QJsonValue& b : bands)
        rangeOf.emplace(b.toString(), QJsonObject());
    for (auto& band : rangeOf)
        band.second = Get3gppFrequencyJsonObject(operatingBand, band.first, false, false);
    QJsonObject pair;
    for (int cc = 1; cc <= 3; ++cc)
        for (const auto& b1 : rangeOf)
            for (const auto& b2 : rangeOf)
                for (const auto& b3 : rangeOf) {
                    const QJsonObject& range = (cc == 1 ? b1 : cc == 2 ? b2 : b3).second;
                    // The comma sorts before the digits, so the joined keys keep the order of the
                    // map: "1,1,..." comes before "1,10,...". Another separator could break the
                    // sorted insertion described above.
                    pair.insert(QString::number(cc) + QLatin1Char(',') + b1.first + QLatin1Char(',') + b2.first +
                                    QLatin1Char(',') + b3.first,
                                range);
                }
    if (pair.isEmpty() && bands.isEmpty())
        return Fail(model, QStringLiteral("Get frequency value relation failed"),
                    QStringLiteral("Get frequency value relation failed"));
    if (!pair.isEmpty() &&
        !ModifyJsonValueByPath(model, QStringLiteral("cmdIf.request.group5.memberProperty.dlFrequency.trait.valuePair"), pair))
        return Fail(model, QStringLiteral("Update frequency value failed"), QStringLiteral("Update frequency value failed"));
    return true;
}

// Sets the allowed resource block start and length for each bandwidth, keyed by its number of
// blocks. For "25 RB" the start runs from 0 to 24 with value 0 and the length from 1 to 25 with
// value 1.
bool CLteDataModelCapUpdaterV7::UpdateVrbStartLengthValuePair(QJsonObject& model, const QStringList& startPaths,
                                                              const QStringList& lengthPaths)
{
    QJsonObject start;
    QJsonObject length;
    for (int n : {6, 15, 25, 50, 75, 100}) {
        const QString key = QString::number(n) + QStringLiteral(" RB");
        start.insert(key, QJsonObject{{QStringLiteral("min"), 0}, {QStringLiteral("max"), n - 1}, {QStringLiteral("value"), 0}});
        length.insert(key, QJsonObject{{QStringLiteral("min"), 1}, {QStringLiteral("max"), n}, {QStringLiteral("value"), 1}});
    }
    if (!WriteEveryPath(model, startPaths, start))
        return Fail(model, QStringLiteral("Update VRB start range failed"), QStringLiteral("Update VRB start range failed"));
    if (!WriteEveryPath(model, lengthPaths, length))
        return Fail(model, QStringLiteral("Update VRB length range failed"), QStringLiteral("Update VRB length range failed"));
    return true;
}

// Cuts the modulation list down to three entries when the target lacks uplink 256QAM. When it is
// supported, the list in the model stays as it is, so the page model itself must already contain
// the full choice.
bool CLteDataModelCapUpdaterV7::UpdateMcsModeListV7(QJsonObject& model, const QStringList& listPaths)
{
    if (m_source.ul256Qam && m_source.ul256Qam())
        return true;
    return WriteEveryPath(model, listPaths, QJsonArray{QStringLiteral("QPSK"), QStringLiteral("16QAM"), QStringLiteral("64QAM")});
}

// Groups 2 to 4 take the same bands, ranges and modulation list, so their paths are collected
// first and written by shared calls. The resource block members exist in group 6 as well.
bool CLteDataModelCapUpdaterV7::UpdatePuschTxV7(QJsonObject& model)
{
    SBandFreqPathV7 p;
    p.m_bandFilter.m_isTx = true;
    p.m_isUplinkFreq = true;
    for (int g = 2; g <= 4; ++g) {
        p.m_bandValuePaths << QStringLiteral("cmdIf.request.group%1.memberProperty.band.trait.value").arg(g);
        p.m_bandDefaultPaths << QStringLiteral("cmdIf.request.group%1.memberProperty.band.trait.defaultValue").arg(g);
        p.m_freqValuePairPaths << Group(g, "ulFrequency");
    }
    if (!UpdateBandAndFrequency(model, p, false))
        return false;
    UpdatePuschTxDlFreqV7(model);  // the page goes on without the carrier-search ranges
    if (!UpdateVrbStartLengthValuePair(model, Group(2, "vrbStart") + Group(3, "vrbStart") + Group(4, "vrbStart") + Group(6, "vrbStart"),
                                       Group(2, "vrbLength") + Group(3, "vrbLength") + Group(4, "vrbLength") + Group(6, "vrbLength")))
        return false;
    QStringList mcs;
    for (int g = 2; g <= 4; ++g)
        mcs << QStringLiteral("cmdIf.request.group%1.memberProperty.mcsMode.trait.value").arg(g);
    return UpdateMcsModeListV7(model, mcs);
}

namespace {

using SHwObjects = SHwObjectsV7;

// Writes the five objects and their defaults in member order. Defaults are left as the model has
// them when no route gave any.
bool WriteHw(QJsonObject& model, const CLteDataModelCapUpdaterV7::SHwSettingV7& p, const SHwObjects& hw)
{
    // The position in these arrays ties everything together: entry i belongs to hw.member[i], to
    // hw.defaults[i] and to the failure texts with the same index. A new or moved entry has to
    // change in all of them. An empty path list is passed over.
    const QStringList* values[5] = {&p.m_feRouteNumValuePairPaths, &p.m_portValuePairPaths, &p.m_stxValuePairPaths,
                                    &p.m_antMaskValuePairPaths, &p.m_mimoPairValuePairPaths};
    const QStringList* defaults[5] = {&p.m_feRouteNumDefaultPaths, &p.m_portDefaultPaths, &p.m_stxDefaultPaths,
                                      &p.m_antMaskDefaultPaths, &p.m_mimoPairDefaultPaths};
    for (int i = 0; i < 5; ++i) {
        if (!WriteEveryPath(model, *values[i], hw.member[i]))
            return Fail(model, QLatin1String(kHwSettingFailureV7[i]), QLatin1String(kHwSettingFailureV7[i]));
        if (!hw.defaults.isEmpty() && !WriteEveryPath(model, *defaults[i], hw.defaults[i]))
            return Fail(model, QLatin1String(kHwSettingDefaultLogV7[i]), QLatin1String(kHwSettingDefaultRecordV7[i]));
    }
    return true;
}

const QString kHwQueryFailed = QLatin1String(kHwSettingQueryFailedV7);

}  // namespace

// Writes the TX hardware settings, either per bandwidth region with keys such as "5,BW1" or, with
// perRouteOnly, per route with the key "5" and the details of region 0. Bands whose routes cannot
// be read are left out.
bool CLteDataModelCapUpdaterV7::UpdateTxHwSettingByBwRegion(QJsonObject& model, const SHwSettingV7& p,
                                                            bool perRouteOnly)
{
    std::vector<STxRoute> table;
    if (!m_source.txRouteDetails || !m_source.txRouteDetails(&table)) {
        AddModelUpdateResult(model, false, kHwQueryFailed);
        return false;
    }
    SHwObjects hw;
    for (const QJsonValue& b : p.m_bandList) {
        QStringList routes;
        if (!GetTxRouteListByBand(routes, b.toString().toInt()))
            continue;
        for (const QString& r : routes) {
            const int index = GetTxRouteIndex(r.toInt());
            // The index comes from the cached route maps but the table was just read again, so it
            // is checked against the size of this table before use.
            if (index < 0 || index >= kTxRoutes || std::size_t(index) >= table.size())
                continue;
            const STxRoute& entry = table[std::size_t(index)];
            // With perRouteOnly the loop runs exactly once, even for a route that reports no
            // regions. Otherwise the count is limited here because this table has not gone through
            // FillTxMaps.
            const int n = perRouteOnly ? 1 : std::min<int>(entry.regions, kRegions);
            for (int k = 0; k < n; ++k) {
                const QString key = perRouteOnly ? r : r + QStringLiteral(",BW") + QString::number(k);
                hw.Set(key, HwSettingTextsV7(entry.hw[k], entry.hw[k].srx0));
            }
        }
    }
    return WriteHw(model, p, hw);
}

// Writes the RX hardware settings by route. With route types the keys look like "5,Type1" and
// "7,Type2" and a second set of members is filled for path 1; without them only type-1 routes are
// used and the key is the route alone.
bool CLteDataModelCapUpdaterV7::UpdateRxHwSettingV7(QJsonObject& model, const SHwSettingV7& p)
{
    std::vector<SRxRoute> table;
    if (!m_source.rxRouteDetails || !m_source.rxRouteDetails(&table)) {
        AddModelUpdateResult(model, false, kHwQueryFailed);
        return false;
    }
    SHwObjects hw;
    SHwObjects path1;
    for (const QJsonValue& b : p.m_bandList) {
        const int band = b.toString().toInt();
        for (int type = 1; type <= (p.m_withRouteType ? 2 : 1); ++type) {
            QStringList routes;
            if (!GetRxRouteListByBand(routes, type, band))
                continue;
            for (const QString& r : routes) {
                const int index = GetRxRouteIndex(r.toInt());
                if (index < 0 || std::size_t(index) >= table.size())
                    continue;  // the table changed between the reads
                const SHwDetail& d = table[std::size_t(index)].hw;
                const QString key = p.m_withRouteType ? r + QStringLiteral(",Type") + QString::number(type) : r;
                if (type == 1) {
                    hw.Set(key, HwSettingTextsV7(d, d.srx0));  // the first type-1 route gives the defaults
                    // Type-1 routes have no second path. The empty texts give path 1 an entry for
                    // the same keys as path 0.
                    for (int i = 0; i < 5; ++i)
                        path1.member[i].insert(key, QString());
                } else {
                    // A type-2 route uses both receive paths, srx0 for path 0 and srx1 for path 1.
                    // Its texts are inserted directly instead of through Set, so they never become
                    // the defaults; with type-2 routes alone the defaults in the model stay.
                    const QStringList texts = HwSettingTextsV7(d, d.srx0);
                    const QStringList texts1 = HwSettingTextsV7(d, d.srx1);
                    for (int i = 0; i < 5; ++i) {
                        hw.member[i].insert(key, texts[i]);
                        path1.member[i].insert(key, texts1[i]);
                    }
                }
            }
        }
    }
    if (!WriteHw(model, p, hw))
        return false;
    // Path 1 members are used only together with route types, and no defaults are written for
    // them.
    if (!p.m_withRouteType)
        return true;
    const QStringList* values[5] = {&p.m_path1FeRouteNumValuePairPaths, &p.m_path1PortValuePairPaths,
                                    &p.m_path1StxValuePairPaths, &p.m_path1AntMaskValuePairPaths,
                                    &p.m_path1MimoPairValuePairPaths};
    for (int i = 0; i < 5; ++i)
        if (!WriteEveryPath(model, *values[i], path1.member[i]))
            return Fail(model, QLatin1String(kHwSettingFailureV7[i]), QLatin1String(kHwSettingFailureV7[i]));
    return true;
}

// Writes the RX routes by band, the default route and, if the page has them, the route types by
// band. With types the route keys are extended to "3,Type1" and "3,Type2", matching what the type
// list offers for band 3.
bool CLteDataModelCapUpdaterV7::UpdateRxCommonV7(QJsonObject& model, const SRxCommonPathV7& p)
{
    QJsonObject routes;
    QJsonObject types;
    for (const QJsonValue& b : p.m_bandList) {
        const QString band = b.toString();
        QJsonArray bandTypes;
        QStringList list;
        // Type1 is offered for a band as soon as its routes can be read, even if there are none.
        // Type2 below is offered only if the band really has such routes.
        if (GetRxRouteListByBand(list, 1, band.toInt())) {
            routes.insert(p.m_withRouteType ? band + QStringLiteral(",Type1") : band, QJsonArray::fromStringList(list));
            if (p.m_withRouteType)
                bandTypes.append(QStringLiteral("Type1"));
        }
        if (p.m_withRouteType) {
            if (GetRxRouteListByBand(list, 2, band.toInt()) && !list.isEmpty()) {
                routes.insert(band + QStringLiteral(",Type2"), QJsonArray::fromStringList(list));
                bandTypes.append(QStringLiteral("Type2"));
            }
            types.insert(band, bandTypes);
        }
    }
    if (!WriteEveryPath(model, p.m_routeValuePairPaths, routes))
        return Fail(model, QStringLiteral("Update route route failed"), QStringLiteral("Update route route failed"));
    // The default comes from the type-1 routes of the first band. It is an empty text if that band
    // has none, even when it has type-2 routes.
    QString defaultRoute;
    if (!p.m_bandList.isEmpty()) {
        const QString first = p.m_bandList.first().toString();
        const QJsonArray list = routes.value(p.m_withRouteType ? first + QStringLiteral(",Type1") : first).toArray();
        if (!list.isEmpty())
            defaultRoute = list.first().toString();
    }
    if (!WriteEveryPath(model, p.m_routeDefaultPaths, defaultRoute))
        return Fail(model, QStringLiteral("Update route default value failed"),
                    QStringLiteral("Update route default value failed"));
    if (p.m_withRouteType && !WriteEveryPath(model, p.m_routeTypeValuePairPaths, types))
        return Fail(model, QStringLiteral("Update route type failed"), QStringLiteral("Update route type failed"));
    return true;
}

// Turns the gain flags of both power modes into the choices for path 0 and path 1. The first 21
// flags belong to partial-on operation, three g steps for each of seven G modes; the other 63
// belong to simultaneous operation, nine combinations of two g steps for each G mode.
bool CLteDataModelCapUpdaterV7::UpdateRSSIGainInfoV7(QJsonObject& model, const SRxGainInfoPathV7& p)
{
    // 7 * 3 partial-on flags plus 7 * 9 simultaneous flags. A shorter entry is refused, because
    // the loops below index up to byte 83.
    constexpr int kFlagBytes = 84;
    std::vector<std::uint8_t> entry[2];
    for (int mode = 0; mode < 2; ++mode)
        if (!m_source.rxGainInfo || !m_source.rxGainInfo(mode, &entry[mode]) || entry[mode].size() < std::size_t(kFlagBytes)) {
            AddModelUpdateResult(model, false, QStringLiteral("Get RX gain Hpm info failed"));
            return false;
        }
    qCDebug(lcLteCapUpdaterV7) << " gainInfoHpm->t1[i][j] " << (entry[0][1] != 0);
    const QString pm[2] = {QStringLiteral("HPM"), QStringLiteral("LPM")};
    const auto g = [](int n) { return QStringLiteral("g") + QString::number(n); };
    QJsonObject path0;
    QJsonObject path1;
    QString path0Default;
    for (int G = 0; G < 7; ++G)
        for (int mode = 0; mode < 2; ++mode) {
            QJsonArray list;
            // The flag for step s of mode G is at 3 * G + s, so G2 with g1 is byte 7. If this is
            // the only one set for HPM in G2, "HPM,Partial-On Path0,G2" lists just "g1".
            for (int s = 0; s < 3; ++s)
                if (entry[mode][std::size_t(3 * G + s)] == 1) {
                    list.append(g(s));
                    // The default for path 0 is the first step allowed in HPM, searching from G0
                    // upwards; LPM does not contribute. It stays empty if no HPM flag is set.
                    if (mode == 0 && path0Default.isEmpty())
                        path0Default = g(s);
                }
            const QString head = pm[mode] + QStringLiteral(",Partial-On Path");
            path0.insert(head + QStringLiteral("0,G") + QString::number(G), list);
            const QString key1 = head + QStringLiteral("1,G") + QString::number(G) + QLatin1Char(',');
            // In partial-on operation the choice for path 1 does not depend on path 0. The same
            // list is therefore stored for an empty path 0 value and for each of the three steps,
            // so a lookup hits whatever path 0 holds.
            for (const QString& tail : {QString(), g(0), g(1), g(2)})
                path1.insert(key1 + tail, list);
        }
    for (int G = 0; G < 7; ++G)
        for (int mode = 0; mode < 2; ++mode) {
            const QString head = pm[mode] + QStringLiteral(",Simultaneously,G") + QString::number(G);
            QJsonArray path0List;
            for (int g0 = 0; g0 < 3; ++g0) {
                QJsonArray list;
                // Here the flag depends on both paths: it lies at 21 + 9 * G + 3 * g0 + g1, so G2
                // with g1 on path 0 and g2 on path 1 is byte 21 + 18 + 3 + 2 = 44.
                for (int g1 = 0; g1 < 3; ++g1)
                    if (entry[mode][std::size_t(21 + 9 * G + 3 * g0 + g1)] == 1)
                        list.append(g(g1));
                // Path 0 offers only steps that leave at least one step for path 1. The path 1
                // entry is stored even when empty, so the key always exists.
                if (!list.isEmpty())
                    path0List.append(g(g0));
                path1.insert(head + QLatin1Char(',') + g(g0), list);
            }
            // Covers the case that path 0 has no value yet; path 1 then gets an empty text instead
            // of a list.
            path1.insert(head + QLatin1Char(','), QString());
            path0.insert(head, path0List);
        }
    if (!WriteEveryPath(model, p.m_path0ValuePairPaths, path0))
        return Fail(model, QStringLiteral("Update path0 gain mode(gx) info failed"),
                    QStringLiteral("Update type1 gain mode(gx) info failed"));
    if (!WriteEveryPath(model, p.m_path0DefaultPaths, path0Default))
        return Fail(model, QStringLiteral("Update path0 gain mode(gx) default value failed"),
                    QStringLiteral("Update type1 gain mode(gx) default value failed"));
    if (!WriteEveryPath(model, p.m_path1ValuePairPaths, path1))
        return Fail(model, QStringLiteral("Update path1 gain mode(gx) info failed"),
                    QStringLiteral("Update path1 gain mode(gx) info failed"));
    if (!WriteEveryPath(model, p.m_path1DefaultPaths, QString()))
        return Fail(model, QStringLiteral("Update path1 gain mode(gx) default value failed"),
                    QStringLiteral("Update path1 gain mode(gx) default value failed"));
    return true;
}

namespace {

// Full path of a member's trait; group 3 of "cmdIf.request" with "band" and "value" gives
// "cmdIf.request.group3.memberProperty.band.trait.value".
QString Member(const char* iface, int g, const char* member, const char* trait)
{
    return QStringLiteral("%1.group%2.memberProperty.%3.trait.%4")
        .arg(QLatin1String(iface))
        .arg(g)
        .arg(QLatin1String(member))
        .arg(QLatin1String(trait));
}

// The member prefix of a group of an interface ("cmdIf.request.group3.memberProperty.").
QString MemberPrefix(const char* iface, int g)
{
    return QStringLiteral("%1.group%2.memberProperty.").arg(QLatin1String(iface)).arg(g);
}

// FE route #, port and STX of a TX page's group.
CLteDataModelCapUpdaterV7::SHwSettingV7 TxHwPaths(const QJsonArray& bands, const char* iface, int g)
{
    return HwSettingPathsV7(bands, MemberPrefix(iface, g), {"feRouteNum", "port", "stx"});
}

// The route and bandwidth-region members of a TX page's group; the kHz range members too when asked.
CLteDataModelCapUpdaterV7::SCWTxCommonPathV7 CwPaths(const QJsonArray& bands, const char* iface, int g, bool withRange)
{
    CLteDataModelCapUpdaterV7::SCWTxCommonPathV7 cw;
    cw.m_bandList = bands;
    cw.m_routeValuePairPath = Member(iface, g, "txRoute", "valuePair");
    cw.m_bwRegionValuePairPath = Member(iface, g, "aggBwRegion", "valuePair");
    cw.m_routeDefaultPath = Member(iface, g, "txRoute", "defaultValue");
    cw.m_bwRegionDefaultPath = Member(iface, g, "aggBwRegion", "defaultValue");
    // Without the range members their paths stay empty, and UpdateCwTxCommonV7 passes over empty
    // paths.
    if (withRange) {
        cw.m_bwRangeValuePairPath = Member(iface, g, "aggBwKhzRange", "valuePair");
        cw.m_bwRangeDefaultPath = Member(iface, g, "aggBwKhzRange", "defaultValue");
    }
    return cw;
}

// The RX route members of a page's group (named routeMember) with their route types.
CLteDataModelCapUpdaterV7::SRxCommonPathV7 RxCommonPaths(const QJsonArray& bands, const char* iface, int g,
                                                         const char* routeMember)
{
    CLteDataModelCapUpdaterV7::SRxCommonPathV7 rx;
    rx.m_bandList = bands;
    rx.m_routeValuePairPaths = QStringList{Member(iface, g, routeMember, "valuePair")};
    rx.m_routeDefaultPaths = QStringList{Member(iface, g, routeMember, "defaultValue")};
    // Pages built on these paths have a route type member, so their route keys carry the type, as
    // in "3,Type1".
    rx.m_withRouteType = true;
    rx.m_routeTypeValuePairPaths = QStringList{Member(iface, g, "routeType", "valuePair")};
    return rx;
}

// Collects the band and frequency paths of a page. The frequency path is passed in whole because
// that member may lie in another group or interface than the band. The frequency direction follows
// tx; a caller that needs the other one changes m_isUplinkFreq afterwards.
CLteDataModelCapUpdaterV7::SBandFreqPathV7 BandPaths(bool tx, const char* iface, int bandGroup, bool byRoute,
                                                     const QString& freqPath)
{
    CLteDataModelCapUpdaterV7::SBandFreqPathV7 p;
    p.m_bandFilter.m_isTx = tx;
    p.m_isUplinkFreq = tx;
    p.m_bandValuePaths = QStringList{Member(iface, bandGroup, "band", "value")};
    p.m_bandDefaultPaths = QStringList{Member(iface, bandGroup, "band", "defaultValue")};
    p.m_isFreqByRoute = byRoute;
    p.m_freqValuePairPaths = QStringList{freqPath};
    return p;
}

}  // namespace

// Bands, routes and regions are in the configuration's group 1 and the hardware settings in its
// group 2, while the frequency column is in group 12 of the data. That column uses the rangeCheck
// form, so 0 is listed next to the real interval.
bool CLteDataModelCapUpdaterV7::UpdateAptV7(QJsonObject& model)
{
    const char* cfg = "calDataIf.config";
    if (!UpdateBandAndFrequency(model, BandPaths(true, cfg, 1, true, Member("calDataIf.data", 12, "ulFreq", "valuePair")),
                                true))
        return false;
    // UpdateBandAndFrequency does not hand back its bands, so the same list is read again for the
    // route and hardware steps. The filter must match the one in BandPaths, or the routes would be
    // keyed by other bands than the page offers.
    QJsonArray bands;
    if (!GetBandJsonArray(bands, {true, false}))
        return false;
    if (!UpdateCwTxCommonV7(model, CwPaths(bands, cfg, 1, false)))
        return false;
    return UpdateTxHwSettingByBwRegion(model, TxHwPaths(bands, cfg, 2), false);
}

// Follows the same steps as UpdateAptV7 within the request groups, but shows the limits of the
// chosen bandwidth region and uses plain frequency ranges.
bool CLteDataModelCapUpdaterV7::UpdateSingleToneTxV7(QJsonObject& model)
{
    const char* req = "cmdIf.request";
    if (!UpdateBandAndFrequency(model, BandPaths(true, req, 1, true, Member(req, 1, "ulFrequency", "valuePair")), false))
        return false;
    QJsonArray bands;
    if (!GetBandJsonArray(bands, {true, false}))
        return false;
    if (!UpdateCwTxCommonV7(model, CwPaths(bands, req, 1, true)))
        return false;
    return UpdateTxHwSettingByBwRegion(model, TxHwPaths(bands, req, 2), false);
}

// This page has no bandwidth regions, so it uses the plain route update and asks for hardware
// settings per route. Uplink and downlink frequencies are both keyed by TX route and therefore
// need two passes of UpdateBandAndFrequency.
bool CLteDataModelCapUpdaterV7::UpdatePuschTxForceV7(QJsonObject& model)
{
    const char* req = "cmdIf.request";
    if (!UpdateBandAndFrequency(model, BandPaths(true, req, 3, true, Member(req, 3, "ulFrequency", "valuePair")), false))
        return false;
    // The second pass changes only the frequency member and its direction; the band members are
    // written again with the same values.
    SBandFreqPathV7 dl = BandPaths(true, req, 3, true, Member(req, 2, "dlFrequency", "valuePair"));
    dl.m_isUplinkFreq = false;
    if (!UpdateBandAndFrequency(model, dl, false))
        return false;
    QJsonArray bands;
    if (!GetBandJsonArray(bands, {true, false}))
        return false;
    STxRoutePathV7 routes;
    routes.m_bandList = bands;
    routes.m_routeValuePairPaths = QStringList{Member(req, 3, "txRoute", "valuePair")};
    routes.m_routeDefaultPaths = QStringList{Member(req, 3, "txRoute", "defaultValue")};
    if (!UpdateTxRouteV7(model, routes) ||
        !UpdateVrbStartLengthValuePair(model, QStringList{Member(req, 3, "vrbStart", "valuePair")},
                                       QStringList{Member(req, 3, "vrbLength", "valuePair")}) ||
        !UpdateTxHwSettingByBwRegion(model, TxHwPaths(bands, req, 4), true))
        return false;
    return UpdateMcsModeListV7(model, QStringList{Member(req, 3, "mcsMode", "value")});
}

// Needs only bands, downlink ranges by route and the route choices; there are no hardware or gain
// members to fill.
bool CLteDataModelCapUpdaterV7::UpdateContRxV7(QJsonObject& model)
{
    const char* req = "cmdIf.request";
    if (!UpdateBandAndFrequency(model, BandPaths(false, req, 1, true, Member(req, 1, "dlFrequency", "valuePair")), false))
        return false;
    QJsonArray bands;
    if (!GetBandJsonArray(bands, {false, false}))
        return false;
    SRxCommonPathV7 rx = RxCommonPaths(bands, req, 1, "rxRoute");
    return UpdateRxCommonV7(model, rx);
}

// Combines the RX steps: bands and routes in group 1, frequency in group 2, gain choices in group
// 1 and hardware settings split by receive path into groups 3 and 4.
bool CLteDataModelCapUpdaterV7::UpdateRssiV7(QJsonObject& model)
{
    const char* req = "cmdIf.request";
    if (!UpdateBandAndFrequency(model, BandPaths(false, req, 1, true, Member(req, 2, "dlFrequency", "valuePair")), false))
        return false;
    QJsonArray bands;
    if (!GetBandJsonArray(bands, {false, false}))
        return false;
    SRxCommonPathV7 rx = RxCommonPaths(bands, req, 1, "rxRoute");
    if (!UpdateRxCommonV7(model, rx))
        return false;
    SRxGainInfoPathV7 gain;
    // The main and the diversity search members take identical lists. No default paths are set, so
    // UpdateRSSIGainInfoV7 leaves the defaults of the page alone.
    gain.m_path0ValuePairPaths = QStringList{Member(req, 1, "path0MainSearch", "valuePair"),
                                             Member(req, 1, "path0DivSearch", "valuePair")};
    gain.m_path1ValuePairPaths = QStringList{Member(req, 1, "path1MainSearch", "valuePair"),
                                             Member(req, 1, "path1DivSearch", "valuePair")};
    if (!UpdateRSSIGainInfoV7(model, gain))
        return false;
    SHwSettingV7 hw =
        HwSettingPathsV7(bands, MemberPrefix(req, 3), {"feRouteNumP0", "portP0", "srxP0", "antMaskP0", "mimoPairNumP0"});
    // Must be on here: it adds the type-2 routes, makes the keys match those of the route members
    // and is the condition for writing the path 1 members set next.
    hw.m_withRouteType = true;
    SetHwPath1PathsV7(hw, MemberPrefix(req, 4), {"feRouteNumP1", "portP1", "srxP1", "antMaskP1", "mimoPairNumP1"});
    return UpdateRxHwSettingV7(model, hw);
}

// Names the LNA columns of the result tables after the gain steps the target allows, in addition
// to the usual band and route members. Only the partial-on flags are needed, which is why 21 bytes
// per power mode are enough.
bool CLteDataModelCapUpdaterV7::UpdatePathLossV7(QJsonObject& model)
{
    const char* cfg = "calDataIf.config";
    if (!UpdateBandAndFrequency(model, BandPaths(false, cfg, 1, true, Member("calDataIf.data", 4, "freq", "valuePair")),
                                true))
        return false;
    QJsonArray bands;
    if (!GetBandJsonArray(bands, {false, false}))
        return false;
    SRxCommonPathV7 rx = RxCommonPaths(bands, cfg, 1, "route");
    if (!UpdateRxCommonV7(model, rx))
        return false;
    std::vector<std::uint8_t> entry[2];
    for (int mode = 0; mode < 2; ++mode)
        if (!m_source.rxGainInfo || !m_source.rxGainInfo(mode, &entry[mode]) || entry[mode].size() < 21) {
            AddModelUpdateResult(model, false, QStringLiteral("Get RX gain Hpm info failed"));
            return false;
        }
    // The type-1 tables have eight LNA columns.
    constexpr int kLnaColumns = 8;
    const QString overLimit = QStringLiteral("LNA mode number is over the current limitation 8");
    QJsonArray hpm;
    QJsonArray lpm;
    bool hpmOver = false;
    for (int g = 0; g < 7 && !hpmOver; ++g) {
        for (int i = 0; i < 3; ++i) {
            const QString caption = QStringLiteral("G%1,g%2").arg(g).arg(i);
            // A set flag becomes a caption such as "G2,g1" for byte 3 * 2 + 1 = 7. HPM captions
            // also name the table columns, whereas LPM captions only go into the scGainInfo list.
            if (entry[0][std::size_t(3 * g + i)] == 1) {
                hpm.append(caption);
                if (hpm.size() > kLnaColumns) {
                    // The columns are lna0 to lna7, so a ninth caption has no column to name. It
                    // is recorded in the model and ends the search, and the lists gathered up to
                    // then are still written below.
                    AddModelUpdateResult(model, false, overLimit);
                    hpmOver = true;
                    break;
                }
                // Columns are filled without gaps in the order the flags are found: if only G0,g0
                // and G1,g2 are set, they name lna0 and lna1. The main table (group 2) and the div
                // table (group 3) get the same names.
                const int k = hpm.size() - 1;
                if (!ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group2.memberProperty.lna%1.caption").arg(k),
                                           caption))
                    return Fail(model, QStringLiteral("Update Type1 main table lna%1caption failed").arg(k),
                                QStringLiteral("Update Type1 main table lna%1caption failed").arg(k));
                if (!ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group3.memberProperty.lna%1.caption").arg(k),
                                           caption))
                    return Fail(model, QStringLiteral("Update Type1 div table lna%1caption failed").arg(k),
                                QStringLiteral("Update Type1 div table lna%1caption failed").arg(k));
            }
            if (entry[1][std::size_t(3 * g + i)] == 1) {
                lpm.append(caption);
                if (lpm.size() > kLnaColumns) {
                    AddModelUpdateResult(model, false, overLimit);
                    break;  // on with the next gain mode
                }
            }
        }
    }
    if (!ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group5.memberProperty.colFieldCaptionList"), hpm))
        return Fail(model, QStringLiteral("Update Type2 partial-on colFieldCaptionList failed"),
                    QStringLiteral("Update Type2 partial-on colFieldCaptionList failed"));
    if (!ModifyJsonValueByPath(model, QStringLiteral("calDataIf.config.group1.memberProperty.scGainInfo.trait.valuePair.HPM"),
                               hpm)) {
        AddModelUpdateResult(model, false, QStringLiteral("Update scGainInfo HPM failed"));
        return false;
    }
    if (!ModifyJsonValueByPath(model, QStringLiteral("calDataIf.config.group1.memberProperty.scGainInfo.trait.valuePair.LPM"),
                               lpm)) {
        AddModelUpdateResult(model, false, QStringLiteral("Update scGainInfo LPM failed"));
        return false;
    }
    return true;
}

// Offers the duplex modes per band: FDD alone if the 3GPP table marks the band as FDD, otherwise
// TDD first and then FDD. A band that is missing from the table falls into the second case.
bool CLteDataModelCapUpdaterV7::UpdateDuplexValuePair(QJsonObject& model, const QString& path,
                                                      const std::vector<SBandEntry>& entries)
{
    const QJsonObject operatingBand = OperatingBand();
    QJsonObject duplex;
    for (const SBandEntry& e : entries) {
        const QString d = operatingBand.value(QString::number(e.band)).toObject().value(QStringLiteral("duplex")).toString();
        duplex.insert(QString::number(e.band), d.contains(QLatin1String("FDD"))
                                                   ? QJsonArray{QStringLiteral("FDD")}
                                                   : QJsonArray{QStringLiteral("TDD"), QStringLiteral("FDD")});
    }
    return ModifyJsonValueByPath(model, path, duplex);
}

// Derives the MIMO choices from the value that BandListFromRecord found for the band: 2 gives
// "2x2", 4 gives "2x2" and "4x4", and with any other value the band gets no key. If a band is
// listed twice, its first entry decides.
QJsonObject CLteDataModelCapUpdaterV7::GetMimoValuePair(const QJsonArray& bands, const std::vector<SBandEntry>& entries)
{
    QJsonObject mimo;
    for (const QJsonValue& b : bands)
        for (const SBandEntry& e : entries) {
            if (QString::number(e.band) != b.toString())
                continue;
            if (e.value == 2)
                mimo.insert(b.toString(), QJsonArray{QStringLiteral("2x2")});
            else if (e.value == 4)
                mimo.insert(b.toString(), QJsonArray{QStringLiteral("2x2"), QStringLiteral("4x4")});
            break;
        }
    return mimo;
}

namespace {

// Like Fail, but writes only to the log and leaves no result in the model.
bool LogOnly(QJsonObject& model, const QString& log)
{
    qCCritical(lcLteCapUpdaterV7).noquote() << model.value(QStringLiteral("modelName")).toVariant().toString() << log;
    return false;
}

// Paths of one member in a run of request groups, both ends included: Groups(7, 8, "mcs", "value")
// gives two paths.
QStringList Groups(int from, int to, const char* member, const char* trait)
{
    QStringList paths;
    for (int g = from; g <= to; ++g)
        paths << Member("cmdIf.request", g, member, trait);
    return paths;
}

}  // namespace

// Fills a page that works in two ways: "DL RX" with all RX bands and "Pseudo TX/RX" with the FDD
// bands that are in both directions' lists. Bands and routes are keyed by this choice. The uplink
// members are filled only if the target has bands for the second one.
bool CLteDataModelCapUpdaterV7::UpdateRsrpForceModeV7(QJsonObject& model)
{
    const auto path = [](const char* member, const char* trait) { return Member("cmdIf.request", 1, member, trait); };
    QJsonArray rxBands;
    QJsonArray pseudoBands;
    if (!GetBandJsonArray(rxBands, {false, false}) || !GetBandJsonArray(pseudoBands, {false, true}))
        return Fail(model, QStringLiteral("Get band info failed"), QStringLiteral("Get band info failed"));
    if (!ModifyJsonValueByPath(model, path("band", "valuePair"),
                               QJsonObject{{QStringLiteral("DL RX"), rxBands}, {QStringLiteral("Pseudo TX/RX"), pseudoBands}}))
        return Fail(model, QStringLiteral("Update band failed"), QStringLiteral("Update band failed"));
    const QString firstBand = rxBands.isEmpty() ? QString() : rxBands.first().toString();
    if (!ModifyJsonValueByPath(model, path("band", "defaultValue"), firstBand))
        return Fail(model, QStringLiteral("Update band default value failed"),
                    QStringLiteral("Update band default value failed"));
    // Read again as full entries because the duplex update works on band entries rather than
    // texts. The limit below is the same as in GetBandJsonArray, so both cover the same bands.
    std::vector<SBandEntry> entries;
    if (!m_source.bands || !m_source.bands(false, &entries))
        return false;
    if (entries.size() > std::size_t(kBandEntries))
        entries.resize(kBandEntries);
    if (!UpdateDuplexValuePair(model, path("duplex", "valuePair"), entries))
        return Fail(model, QStringLiteral("Get duplex info failed"), QStringLiteral("Get duplex info failed"));
    const QJsonObject freq = GetFrequencyJsonObjectPair(false, false, rxBands, true, false);
    if (freq.isEmpty() && rxBands.isEmpty())
        return Fail(model, QStringLiteral("Get frequency value relation failed"),
                    QStringLiteral("Get frequency value relation failed"));
    // Unlike UpdateBandAndFrequency, this writes the object even when it is empty, so a failed
    // read of the ranges replaces what the model held.
    if (!ModifyJsonValueByPath(model, path("freq", "valuePair"), freq))
        return LogOnly(model, QStringLiteral("Update frequency value failed"));
    std::vector<SRxRoute> table;
    if (!m_source.rxRouteDetails || !m_source.rxRouteDetails(&table)) {
        AddModelUpdateResult(model, false, kHwQueryFailed);
        return false;
    }
    QJsonObject routes;
    QJsonObject txRoutes;
    for (const QJsonValue& b : rxBands) {
        QStringList list;
        if (!GetRxRouteListByBand(list, 1, b.toString().toInt()))
            continue;
        QJsonArray dl;
        QJsonArray pseudo;
        for (const QString& r : list) {
            const int index = GetRxRouteIndex(r.toInt());
            // The index is from the cached maps and the table from a fresh read, so a route
            // outside the table is treated as having no paired TX routes.
            const QStringList paired =
                index >= 0 && std::size_t(index) < table.size() ? table[std::size_t(index)].pairedTx : QStringList();
            qCDebug(lcLteCapUpdaterV7).noquote() << "RX route" << r << "(" + paired.join(QStringLiteral(", ")) + ")";
            dl.append(r);
            // Only a route with a paired TX route can be used for "Pseudo TX/RX". For band 1 with
            // routes 5 and 6, of which only 5 is paired, "DL RX,1" lists both and "Pseudo TX/RX,1"
            // just route 5.
            if (!paired.isEmpty()) {
                pseudo.append(r);
                txRoutes.insert(r, QJsonArray::fromStringList(paired));
            }
        }
        routes.insert(QStringLiteral("DL RX,") + b.toString(), dl);
        routes.insert(QStringLiteral("Pseudo TX/RX,") + b.toString(), pseudo);
    }
    if (!ModifyJsonValueByPath(model, path("route", "valuePair"), routes))
        return Fail(model, QStringLiteral("Update route route failed"), QStringLiteral("Update route route failed"));
    const QJsonArray firstRoutes = routes.value(QStringLiteral("DL RX,") + firstBand).toArray();
    if (!ModifyJsonValueByPath(model, path("route", "defaultValue"),
                               firstRoutes.isEmpty() ? QString() : firstRoutes.first().toString()))
        return Fail(model, QStringLiteral("Update route default value failed"),
                    QStringLiteral("Update route default value failed"));
    if (!ModifyJsonValueByPath(model, path("txRoute", "valuePair"), txRoutes))
        return Fail(model, QStringLiteral("Update tx list route by rx route value failed"),
                    QStringLiteral("Update tx list route by rx route value faile"));
    // Keys in text order, so route 12 comes before route 5.
    const QJsonArray firstTx = txRoutes.isEmpty() ? QJsonArray() : txRoutes.begin().value().toArray();
    if (!ModifyJsonValueByPath(model, path("txRoute", "defaultValue"),
                               firstTx.isEmpty() ? QString() : firstTx.first().toString()))
        return Fail(model, QStringLiteral("Update  tx list route by rx route default value failed"),
                    QStringLiteral("Update  tx list route by rx route default value failed"));
    if (!UpdateVrbStartLengthValuePair(model, QStringList{path("vrbStart", "valuePair")},
                                       QStringList{path("vrbLength", "valuePair")}))
        return false;
    const QString group1 = MemberPrefix("cmdIf.request", 1);
    const SHwSettingV7 rxHw = HwSettingPathsV7(rxBands, group1, {"rxRouteNum", "rxPort", "srx", "antMask", "mimoPair"});
    if (!UpdateRxHwSettingV7(model, rxHw))
        return false;
    // Without such bands the TX members keep what the page model came with.
    if (!pseudoBands.isEmpty()) {
        qCDebug(lcLteCapUpdaterV7) << "UpdateTxHwSettingByBwRegion";
        const SHwSettingV7 txHw = HwSettingPathsV7(pseudoBands, group1, {"txRouteNum", "txPort", "stx"});
        if (!UpdateTxHwSettingByBwRegion(model, txHw, true))
            return false;
        const QJsonObject operatingBand = OperatingBand();
        QJsonObject txBand;
        QJsonObject ulOffset;
        // The TX band always equals the RX band, so it maps to itself. The uplink value is taken
        // unchanged from the 3GPP table; where that has none, insert receives an undefined value
        // and the band gets no key.
        for (const QJsonValue& p : pseudoBands) {
            txBand.insert(p.toString(), p.toString());
            ulOffset.insert(p.toString(), operatingBand.value(p.toString()).toObject().value(QStringLiteral("diffFreqInTxRx")));
        }
        // This default and the uplink frequency default below are fixed texts and do not depend on
        // the bands the target has.
        if (!ModifyJsonValueByPath(model, path("txBand", "valuePair"), txBand) ||
            !ModifyJsonValueByPath(model, path("txBand", "defaultValue"), QStringLiteral("1")))
            return LogOnly(model, QStringLiteral("Update tx band value failed"));
        if (!ModifyJsonValueByPath(model, path("ulFrequency", "valuePair"), ulOffset) ||
            !ModifyJsonValueByPath(model, path("ulFrequency", "defaultValue"), QStringLiteral("1920000")))
            return LogOnly(model, QStringLiteral("Update ulFrequency value failed"));
    }
    return UpdateMcsModeListV7(model, QStringList{path("mcs", "value")});
}

// Fills the same band, duplex, frequency and MIMO choices into groups 2 to 6 and the uplink
// settings into groups 7 and 8. There are no route members here, so nothing is read about routes
// or hardware settings.
bool CLteDataModelCapUpdaterV7::UpdateRsrpNormalModeV7(QJsonObject& model)
{
    QJsonArray rxBands;
    QJsonArray pseudoBands;
    if (!GetBandJsonArray(rxBands, {false, false}) || !GetBandJsonArray(pseudoBands, {false, true}))
        return Fail(model, QStringLiteral("Get band info failed"), QStringLiteral("Get band info failed"));
    if (!WriteEveryPath(model, Groups(2, 6, "band", "valuePair"),
                        QJsonObject{{QStringLiteral("DL RX"), rxBands}, {QStringLiteral("Pseudo TX/RX"), pseudoBands}}))
        return Fail(model, QStringLiteral("Update band failed"), QStringLiteral("Update band failed"));
    if (!WriteEveryPath(model, Groups(2, 6, "band", "defaultValue"),
                        rxBands.isEmpty() ? QString() : rxBands.first().toString()))
        return Fail(model, QStringLiteral("Update band default value failed"),
                    QStringLiteral("Update band default value failed"));
    std::vector<SBandEntry> entries;
    if (!m_source.bands || !m_source.bands(false, &entries))
        return false;
    if (entries.size() > std::size_t(kBandEntries))
        entries.resize(kBandEntries);
    for (const QString& p : Groups(2, 6, "duplex", "valuePair"))
        if (!UpdateDuplexValuePair(model, p, entries))
            return Fail(model, QStringLiteral("Get duplex info failed"), QStringLiteral("Get duplex info failed"));
    // Keyed by band instead of route, so the ranges come from the 3GPP table alone and the
    // target's frequency block is not read.
    const QJsonObject freq = GetFrequencyJsonObjectPair(false, false, rxBands, false, false);
    if (freq.isEmpty() && rxBands.isEmpty())
        return Fail(model, QStringLiteral("Get frequency value relation failed"),
                    QStringLiteral("Get frequency value relation failed"));
    if (!WriteEveryPath(model, Groups(2, 6, "freq", "valuePair"), freq))
        return LogOnly(model, QStringLiteral("Update frequency value failed"));
    // Uses both lists: rxBands decides which bands get a key, and entries supplies the values
    // behind the choices.
    if (!WriteEveryPath(model, Groups(2, 6, "mimo", "valuePair"), GetMimoValuePair(rxBands, entries)))
        return LogOnly(model, QStringLiteral("Update mimo value failed"));
    if (!UpdateMcsModeListV7(model, Groups(7, 8, "mcs", "value")) ||
        !UpdateVrbStartLengthValuePair(model, Groups(7, 8, "vrbStart", "valuePair"), Groups(7, 8, "vrbLength", "valuePair")))
        return false;
    // Only FDD bands present in both directions have an uplink to offer; without any, groups 7 and
    // 8 keep their uplink frequency members as they are.
    if (!pseudoBands.isEmpty()) {
        const QJsonObject operatingBand = OperatingBand();
        QJsonObject ulOffset;
        for (const QJsonValue& p : pseudoBands)
            ulOffset.insert(p.toString(), operatingBand.value(p.toString()).toObject().value(QStringLiteral("diffFreqInTxRx")));
        if (!WriteEveryPath(model, Groups(7, 8, "ulFreq", "valuePair"), ulOffset) ||
            !WriteEveryPath(model, Groups(7, 8, "ulFreq", "defaultValue"), QStringLiteral("1920000")))
            return LogOnly(model, QStringLiteral("Update ulFrequency value failed"));
    }
    return true;
}
