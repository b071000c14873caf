#include "Controller/CNrDataModelCapUpdater.h"

#include <QFile>

#include "Controller/NrLogging.h"
#include "framework/model/IJsonModel.h"
#include "framework/model/JsonModelPath.h"
#include "QuilByteOrder.h"

namespace {

// One half of the route frequency range block: count, 14 bands, 14 routes, 14 low and 14 high
// limits (kHz).
constexpr std::size_t kHalfBytes = 172;
constexpr std::size_t kHalfRouteAt = 30;
constexpr std::size_t kHalfLowAt = 60;
constexpr std::size_t kHalfHighAt = 116;
constexpr std::size_t kHalfBandAt = 2;

const QString kBandKeyPrefix = QStringLiteral("n");

QJsonObject Range(long long low, long long high, bool rangeCheck)
{
    QJsonObject range{{QStringLiteral("min"), rangeCheck ? 0 : low}, {QStringLiteral("max"), high}};
    if (rangeCheck)
        range.insert(QStringLiteral("rangeCheck"),
                     QStringLiteral("0,") + QString::number(low) + QLatin1Char('~') + QString::number(high));
    return range;
}

QJsonObject BandRange(const QJsonObject& operatingBand, const QString& band, bool rangeCheck, const char* direction)
{
    long long low = 0;
    long long high = CNrDataModelCapUpdater::kFullRange;
    const QJsonValue entry = operatingBand.value(band);
    if (!entry.isNull() && !entry.isUndefined()) {
        const QJsonObject edges = entry.toObject().value(QLatin1String(direction)).toObject();
        low = edges.value(QStringLiteral("low")).toVariant().toLongLong();
        high = edges.value(QStringLiteral("high")).toVariant().toLongLong();
    }
    return Range(low, high, rangeCheck);
}

// The valid entries of a half, held to its 14 entries.
int HalfCount(const std::vector<std::uint8_t>& block, bool tx)
{
    if (block.size() < 2 * kHalfBytes)
        return 0;
    const int n = block[tx ? 0 : kHalfBytes];
    if (n > CNrDataModelCapUpdater::kFreqEntries) {
        qCWarning(lcNrCapUpdater) << "route frequency range count" << n << "beyond"
                                  << CNrDataModelCapUpdater::kFreqEntries << "entries; the rest is ignored";
        return CNrDataModelCapUpdater::kFreqEntries;
    }
    return n;
}

QJsonObject RouteRange(const std::vector<std::uint8_t>& block, int route, bool rangeCheck, bool tx)
{
    const int n = HalfCount(block, tx);
    const std::uint8_t* half = block.data() + (tx ? 0 : kHalfBytes);
    for (int i = 0; i < n; ++i)
        if (quilbytes::LoadLe16(half + kHalfRouteAt + 2 * i) == route)
            return Range(quilbytes::LoadLe<std::int32_t>(half + kHalfLowAt + 4 * i),
                         quilbytes::LoadLe<std::int32_t>(half + kHalfHighAt + 4 * i), rangeCheck);
    return QJsonObject();
}

bool BandInHalf(const std::vector<std::uint8_t>& block, int band, bool tx)
{
    const int n = HalfCount(block, tx);
    const std::uint8_t* half = block.data() + (tx ? 0 : kHalfBytes);
    for (int i = 0; i < n; ++i)
        if (quilbytes::LoadLe16(half + kHalfBandAt + 2 * i) == band)
            return true;
    return false;
}

// "n78" gives 78; "78" too, so a band text that lost its letter is never read as another band.
int BandNumber(const QString& key)
{
    return (key.startsWith(kBandKeyPrefix) ? key.mid(1) : key).toInt();
}

// The band and frequency step's paths: the band list and default of a group, the frequency
// relation at its own path.
SBandFreqPathV7 BandPaths(const QString& group, const QString& frequencyPath, bool isTx, bool byRoute)
{
    SBandFreqPathV7 band;
    band.m_bandFilter = SBandFilterV7{isTx, false, false};
    band.m_bandValuePaths = QStringList{group + QStringLiteral("band.trait.value")};
    band.m_bandDefaultPaths = QStringList{group + QStringLiteral("band.trait.defaultValue")};
    band.m_isFreqByRoute = byRoute;
    band.m_freqValuePairPaths = QStringList{frequencyPath};
    return band;
}

CNrDataModelCapUpdater::SSource CapabilitySource()
{
    CNrDataModelCapUpdater::SSource s;
    s.bands = [](int isTx, std::vector<CNrBenchCapability::SBandEntry>* out) {
        return CNrBenchCapability().GetSupportBandListV7(out, isTx);
    };
    s.freqBlock = [](std::vector<std::uint8_t>* out) { return CNrBenchCapability().GetRouteFreqRangeV7(out); };
    s.rxRoutes = [](std::vector<CNrBenchCapability::SRxRoute>* out) {
        return CNrBenchCapability().GetRxRouteCapV7(out);
    };
    s.txRoutes = [](std::vector<CNrBenchCapability::STxRoute>* out) {
        return CNrBenchCapability().GetTxRouteCapV7(out);
    };
    s.rxRouteDetails = [](std::vector<CNrBenchCapability::SRxRoute>* out) {
        return CNrBenchCapability().GetRxRouteCapV7(out, true);
    };
    s.txRouteDetails = [](std::vector<CNrBenchCapability::STxRoute>* out) {
        return CNrBenchCapability().GetTxRouteCapV7(out, true);
    };
    s.syncFree = [] { return CNrBenchCapability().IsSyncFreeSupported(); };
    s.gainEntry = [](int powerMode, std::vector<std::uint8_t>* out) {
        const std::uint8_t* entry = CNrBenchCapability().GetSupportRxGainInfoV7(powerMode);
        if (entry == nullptr)
            return false;
        out->assign(entry, entry + 84);
        return true;
    };
    return s;
}

}  // namespace

CNrDataModelCapUpdater::CNrDataModelCapUpdater() : m_source(CapabilitySource()) {}

CNrDataModelCapUpdater::CNrDataModelCapUpdater(SSource source) : m_source(std::move(source)) {}

bool CNrDataModelCapUpdater::New3gppDataModel()
{
    QFile file(QStringLiteral(":/Nr3gpp.json"));
    IJsonModel reader;
    QJsonObject table;
    const bool ok = reader.ReadDataModel(file, table);
    if (!ok)
        qCCritical(lcNrCapUpdater) << "CNrDataModelCapUpdater::Get3gppDataModel: cannon get the NR data Model";
    Set3gppDataModel(table);
    return ok;
}

void CNrDataModelCapUpdater::Set3gppDataModel(const QJsonObject& table)
{
    m_3gppDataModel = table;
    m_txRouteListByBand.clear();
    m_rxType1RouteListByBand.clear();
    m_rxType2RouteListByBand.clear();
    m_txRouteIndex.clear();
    m_rxRouteIndex.clear();
    m_txMapsFilled = false;
    m_rxMapsFilled = false;
}

QJsonObject CNrDataModelCapUpdater::OperatingBand() const
{
    return m_3gppDataModel.value(QStringLiteral("operatingBand")).toObject();
}

bool CNrDataModelCapUpdater::Fail(QJsonObject& model, const QString& text, bool record)
{
    qCCritical(lcNrCapUpdater).noquote() << model.value(QStringLiteral("modelName")).toString() << text;
    if (record)
        AddModelUpdateResult(model, false, text);
    return false;
}

bool CNrDataModelCapUpdater::WritePaths(QJsonObject& model, const QStringList& paths, const QJsonValue& value,
                                        const QString& failure)
{
    for (const QString& path : paths)
        if (!ModifyJsonValueByPath(model, path, value))
            return Fail(model, failure);
    return true;
}

bool CNrDataModelCapUpdater::GetBandList(QJsonArray& bands, const SBandFilterV7& filter)
{
    std::vector<CNrBenchCapability::SBandEntry> entries;
    if (!m_source.bands || !m_source.bands(filter.m_isTx ? 1 : 0, &entries))
        return false;
    const QJsonObject operatingBand = OperatingBand();
    for (const CNrBenchCapability::SBandEntry& e : entries) {
        if (filter.m_is4x4Only && e.is4x4 != 1)
            continue;
        const QString key = kBandKeyPrefix + QString::number(e.band);
        if (filter.m_isFddOnly) {
            if (e.restricted != 0)
                continue;
            const QString duplex = operatingBand.value(key).toObject().value(QStringLiteral("duplex")).toString();
            if (!duplex.contains(QLatin1String("FDD")))
                continue;
        }
        bands.append(key);
    }
    return true;
}

QJsonObject CNrDataModelCapUpdater::GetRxBandFreqRange(const QJsonObject& operatingBand, const QString& band,
                                                       bool rangeCheck)
{
    return BandRange(operatingBand, band, rangeCheck, "downlink");
}

QJsonObject CNrDataModelCapUpdater::GetTxBandFreqRange(const QJsonObject& operatingBand, const QString& band,
                                                       bool rangeCheck)
{
    return BandRange(operatingBand, band, rangeCheck, "uplink");
}

QJsonObject CNrDataModelCapUpdater::GetTxRouteFreqRange(const std::vector<std::uint8_t>& block, int route,
                                                        bool rangeCheck)
{
    return RouteRange(block, route, rangeCheck, true);
}

QJsonObject CNrDataModelCapUpdater::GetRxRouteFreqRange(const std::vector<std::uint8_t>& block, int route,
                                                        bool rangeCheck)
{
    return RouteRange(block, route, rangeCheck, false);
}

QJsonObject CNrDataModelCapUpdater::GetRxFrequencyJsonObjectPair(const QJsonArray& bands, bool byRoute,
                                                                 bool rangeCheck)
{
    return FrequencyRelation(false, bands, byRoute, rangeCheck);
}

QJsonObject CNrDataModelCapUpdater::GetTxFrequencyJsonObjectPair(const QJsonArray& bands, bool byRoute,
                                                                 bool rangeCheck)
{
    return FrequencyRelation(true, bands, byRoute, rangeCheck);
}

QJsonObject CNrDataModelCapUpdater::FrequencyRelation(bool tx, const QJsonArray& bands, bool byRoute, bool rangeCheck)
{
    QJsonObject relation;
    const QJsonObject operatingBand = OperatingBand();
    const auto bandRange = [&](const QString& band) {
        return tx ? GetTxBandFreqRange(operatingBand, band, rangeCheck)
                  : GetRxBandFreqRange(operatingBand, band, rangeCheck);
    };
    if (!byRoute) {
        for (const QJsonValue& b : bands)
            relation.insert(b.toString(), bandRange(b.toString()));
        return relation;
    }
    std::vector<std::uint8_t> block;
    if (!m_source.freqBlock || !m_source.freqBlock(&block)) {
        qCCritical(lcNrCapUpdater) << "Get route frequency range from L1 failed";
        return QJsonObject();
    }
    for (const QJsonValue& b : bands) {
        const int band = BandNumber(b.toString());
        // TX: the band's routes; RX: its type-1 routes, then its type-2 routes.
        QStringList routes;
        QStringList type2;
        const bool ok = tx ? GetTxRouteListByBand(routes, band)
                           : GetRxRouteListByBand(routes, 1, band) && GetRxRouteListByBand(type2, 2, band);
        if (!ok) {
            qCCritical(lcNrCapUpdater) << "Get route by band failed";
            return relation;
        }
        const QJsonObject range = bandRange(b.toString());
        const bool listed = BandInHalf(block, band, tx);
        for (const QString& route : routes + type2) {
            const QJsonObject r = listed ? RouteRange(block, route.toInt(), rangeCheck, tx) : QJsonObject();
            relation.insert(route, r.isEmpty() ? range : r);
        }
    }
    return relation;
}

QJsonObject CNrDataModelCapUpdater::GetFrequencyJsonObjectPair(int isTx, const QJsonArray& bands, bool byRoute,
                                                               bool rangeCheck)
{
    return isTx == 1 ? GetTxFrequencyJsonObjectPair(bands, byRoute, rangeCheck)
                     : GetRxFrequencyJsonObjectPair(bands, byRoute, rangeCheck);
}

bool CNrDataModelCapUpdater::UpdateBandAndFrequency(QJsonObject& model, const SBandFreqPathV7& paths, bool rangeCheck)
{
    QJsonArray bands;
    if (!GetBandList(bands, paths.m_bandFilter))
        return Fail(model, QStringLiteral("Get band info failed"));
    if (!bands.isEmpty() &&
        !WritePaths(model, paths.m_bandValuePaths, bands, QStringLiteral("Update band failed")))
        return false;
    const QString first = bands.isEmpty() ? QString() : bands.first().toString();
    if (!WritePaths(model, paths.m_bandDefaultPaths, first, QStringLiteral("Update band default value failed")))
        return false;
    const QJsonObject relation = GetFrequencyJsonObjectPair(paths.m_bandFilter.m_isTx ? 1 : 0, bands,
                                                            paths.m_isFreqByRoute, rangeCheck);
    if (relation.isEmpty() && bands.isEmpty())
        return Fail(model, QStringLiteral("Get frequency value relation failed"));
    if (relation.isEmpty())
        return true;
    for (const QString& path : paths.m_freqValuePairPaths)
        if (!ModifyJsonValueByPath(model, path, relation))
            return Fail(model, QStringLiteral("Update frequency value failed"), false);
    return true;
}

bool CNrDataModelCapUpdater::FillTxMaps()
{
    if (m_txMapsFilled)
        return true;
    std::vector<CNrBenchCapability::STxRoute> routes;
    if (!m_source.txRoutes || !m_source.txRoutes(&routes))
        return false;
    for (int i = 0; i < int(routes.size()); ++i) {
        m_txRouteListByBand[routes[i].band].append(QString::number(routes[i].route));
        if (!m_txRouteIndex.contains(routes[i].route))
            m_txRouteIndex.insert(routes[i].route, i);
    }
    m_txMapsFilled = true;
    return true;
}

bool CNrDataModelCapUpdater::FillRxMaps()
{
    if (m_rxMapsFilled)
        return true;
    std::vector<CNrBenchCapability::SRxRoute> routes;
    if (!m_source.rxRoutes || !m_source.rxRoutes(&routes))
        return false;
    for (int i = 0; i < int(routes.size()); ++i) {
        const CNrBenchCapability::SRxRoute& r = routes[i];
        (r.type == 2 ? m_rxType2RouteListByBand : m_rxType1RouteListByBand)[r.band].append(QString::number(r.route));
        if (!m_rxRouteIndex.contains(r.route))
            m_rxRouteIndex.insert(r.route, i);
    }
    m_rxMapsFilled = true;
    return true;
}

bool CNrDataModelCapUpdater::GetTxRouteListByBand(QStringList& routes, int band)
{
    routes.clear();
    if (!FillTxMaps())
        return false;
    routes = m_txRouteListByBand.value(band);
    return true;
}

bool CNrDataModelCapUpdater::GetRxRouteListByBand(QStringList& routes, int routeType, int band)
{
    routes.clear();
    if (!FillRxMaps())
        return false;
    if (routeType == 1)
        routes = m_rxType1RouteListByBand.value(band);
    else if (routeType == 2)
        routes = m_rxType2RouteListByBand.value(band);
    return true;
}

int CNrDataModelCapUpdater::GetTxRouteIndex(int route)
{
    return FillTxMaps() ? m_txRouteIndex.value(route, -1) : -1;
}

int CNrDataModelCapUpdater::GetRxRouteIndex(int route)
{
    return FillRxMaps() ? m_rxRouteIndex.value(route, -1) : -1;
}

const QStringList& CNrDataModelCapUpdater::BandwidthNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (int mhz = 5; mhz <= 100; mhz += 5)
            n << QString::number(mhz) + QStringLiteral(" MHZ");
        return n;
    }();
    return names;
}

const QStringList& CNrDataModelCapUpdater::RbCounts()
{
    static const QStringList counts{
        QStringLiteral("25"),  QStringLiteral("52"),  QStringLiteral("79"),  QStringLiteral("106"), QStringLiteral("133"),
        QStringLiteral("160"), QStringLiteral("216"), QStringLiteral("270"), QStringLiteral("11"),  QStringLiteral("24"),
        QStringLiteral("38"),  QStringLiteral("51"),  QStringLiteral("65"),  QStringLiteral("78"),  QStringLiteral("162"),
        QStringLiteral("217"), QStringLiteral("273"), QStringLiteral("18"),  QStringLiteral("31"),  QStringLiteral("107"),
        QStringLiteral("135")};
    return counts;
}

bool CNrDataModelCapUpdater::UpdateRxCommonV7(QJsonObject& model, const SRxCommonPathV7& p)
{
    const QJsonObject operatingBand = OperatingBand();
    const QJsonObject scsByBand = m_3gppDataModel.value(QStringLiteral("SCSkHzByBand")).toObject();
    const QJsonObject rbByBandScs = m_3gppDataModel.value(QStringLiteral("RBNumByBandSCS")).toObject();
    const QJsonObject bwByBand = m_3gppDataModel.value(QStringLiteral("BandWidthByBand")).toObject();
    QJsonObject slotFormat, routesByKey, routeTypes, scsObject, rbObject, channelBw;
    QString defaultScs, defaultRb, defaultBw;
    const QJsonArray names = QJsonArray::fromStringList(BandwidthNames());
    for (const QJsonValue& b : p.m_bandList) {
        const QString band = b.toString();
        const int number = BandNumber(band);
        const QString duplex = operatingBand.value(band).toObject().value(QStringLiteral("duplex")).toString();
        slotFormat.insert(band, duplex.contains(QLatin1String("TDD")) ? 1 : 0);
        QJsonArray types;
        QStringList routes;
        if (GetRxRouteListByBand(routes, 1, number)) {
            routesByKey.insert(p.m_withRouteType ? band + QStringLiteral(",Type1") : band,
                               QJsonArray::fromStringList(routes));
            types.append(QStringLiteral("Type1"));
        }
        if (p.m_withRouteType) {
            if (GetRxRouteListByBand(routes, 2, number) && !routes.isEmpty()) {
                routesByKey.insert(band + QStringLiteral(",Type2"), QJsonArray::fromStringList(routes));
                types.append(QStringLiteral("Type2"));
            }
            routeTypes.insert(band, types);
        }
        const QJsonArray spacings = scsByBand.value(band).toArray();
        scsObject.insert(band, spacings);
        if (defaultScs.isEmpty() && !spacings.isEmpty())
            defaultScs = spacings.first().toString();
        for (const QJsonValue& s : spacings) {
            const QString key = band + QLatin1Char(',') + s.toString();
            const QJsonArray rb = rbByBandScs.value(key).toArray();
            rbObject.insert(QStringLiteral("false,") + key, rb);
            rbObject.insert(QStringLiteral("true,") + key, names);
            if (defaultRb.isEmpty() && !rb.isEmpty())
                defaultRb = rb.first().toString();
        }
        const QJsonArray bw = bwByBand.value(band).toArray();
        channelBw.insert(band, bw);
        if (defaultBw.isEmpty() && !bw.isEmpty())
            defaultBw = bw.first().toString();
    }
    QJsonObject vrbStart, vrbLength;
    if (!p.m_vrbStartValuePairPaths.isEmpty() || !p.m_vrbLengthValuePairPaths.isEmpty()) {
        for (const QString& n : RbCounts()) {
            const int count = n.toInt();
            vrbStart.insert(n + QStringLiteral(" RB"), QJsonObject{{QStringLiteral("min"), 0},
                                                                   {QStringLiteral("max"), count - 1},
                                                                   {QStringLiteral("value"), 0}});
            vrbLength.insert(n + QStringLiteral(" RB"), QJsonObject{{QStringLiteral("min"), 1},
                                                                    {QStringLiteral("max"), count},
                                                                    {QStringLiteral("value"), 1}});
        }
    }
    const QString firstBand = p.m_bandList.isEmpty() ? QString() : p.m_bandList.first().toString();
    const int firstSlot = firstBand.isEmpty() ? 0 : slotFormat.value(firstBand).toInt();
    const QJsonArray firstRoutes =
        routesByKey.value(p.m_withRouteType ? firstBand + QStringLiteral(",Type1") : firstBand).toArray();
    const QString defaultRoute = firstRoutes.isEmpty() ? QString() : firstRoutes.first().toString();

    if (!WritePaths(model, p.m_slotFormatEnableStatusPairPaths, slotFormat, QStringLiteral("Update slot format failed")) ||
        !WritePaths(model, p.m_slotFormatDefaultEnableStatusPaths, firstSlot,
                    QStringLiteral("Update slot format default enable failed")) ||
        !WritePaths(model, p.m_routeValuePairPaths, routesByKey, QStringLiteral("Update route route failed")) ||
        !WritePaths(model, p.m_routeDefaultPaths, defaultRoute, QStringLiteral("Update route default value failed")))
        return false;
    if (p.m_withRouteType &&
        !WritePaths(model, p.m_routeTypeValuePairPaths, routeTypes, QStringLiteral("Update route type failed")))
        return false;
    return WritePaths(model, p.m_rbBandwidthValuePairPaths, rbObject, QStringLiteral("Update UL Bandwidth failed")) &&
           WritePaths(model, p.m_rbBandwidthDefaultValuePaths, defaultRb,
                      QStringLiteral("Update UL Bandwidth RB default value failed")) &&
           WritePaths(model, p.m_channelBandwidthValuePairPaths, channelBw,
                      QStringLiteral("Update UL Bandwidth failed")) &&
           WritePaths(model, p.m_channelBandwidthDefaultValuePaths, defaultBw,
                      QStringLiteral("Update UL Bandwidth default value failed")) &&
           WritePaths(model, p.m_scsValuePairPaths, scsObject, QStringLiteral("Update SCS failed")) &&
           WritePaths(model, p.m_scsDefaultValuePaths, defaultScs, QStringLiteral("Update SCS default value failed")) &&
           WritePaths(model, p.m_vrbStartValuePairPaths, vrbStart, QStringLiteral("Update VRB start range failed")) &&
           WritePaths(model, p.m_vrbLengthValuePairPaths, vrbLength, QStringLiteral("Update VRB length range failed"));
}

bool CNrDataModelCapUpdater::UpdateContRxV7(QJsonObject& model)
{
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    const SBandFreqPathV7 band = BandPaths(g1, g1 + QStringLiteral("dlFrequency.trait.valuePair"), false, true);
    if (!UpdateBandAndFrequency(model, band, false))
        return false;
    QJsonArray bands;
    GetBandList(bands, band.m_bandFilter);
    SRxCommonPathV7 rx;
    rx.m_bandList = bands;
    rx.m_withRouteType = true;
    rx.m_routeValuePairPaths = QStringList{g1 + QStringLiteral("rxRoute.trait.valuePair")};
    rx.m_channelBandwidthValuePairPaths = QStringList{g1 + QStringLiteral("dlBw.trait.valuePair")};
    rx.m_routeTypeValuePairPaths = QStringList{g1 + QStringLiteral("routeType.trait.valuePair")};
    rx.m_routeDefaultPaths = QStringList{g1 + QStringLiteral("rxRoute.trait.defaultValue")};
    rx.m_channelBandwidthDefaultValuePaths = QStringList{g1 + QStringLiteral("dlBw.trait.defaultValue")};
    return UpdateRxCommonV7(model, rx);
}

bool CNrDataModelCapUpdater::UpdatePseudoTxBands(QJsonObject& model, const QJsonArray& bands, int group)
{
    if (bands.isEmpty())
        return true;
    const QJsonObject operatingBand = OperatingBand();
    QJsonObject txBands;
    QJsonObject offsets;
    for (const QJsonValue& b : bands) {
        txBands.insert(b.toString(), b.toString());
        offsets.insert(b.toString(), operatingBand.value(b.toString()).toObject().value(QStringLiteral("diffFreqInTxRx")));
    }
    const QString g = QStringLiteral("cmdIf.request.group%1.memberProperty.").arg(group);
    const auto write = [&](const QString& path, const QJsonValue& value, const char* failure) {
        if (ModifyJsonValueByPath(model, g + path, value))
            return true;
        return Fail(model, QLatin1String(failure), false);
    };
    return write(QStringLiteral("band.trait.valuePair"), txBands, "Update tx band value failed") &&
           write(QStringLiteral("band.trait.defaultValue"), QStringLiteral("n1"), "Update tx band value failed") &&
           write(QStringLiteral("ulFrequency.trait.valuePair"), offsets, "Update ulFrequency value failed") &&
           write(QStringLiteral("ulFrequency.trait.defaultValue"), QStringLiteral("1920000"),
                 "Update ulFrequency value failed");
}

bool CNrDataModelCapUpdater::UpdateSyncFree(QJsonObject& model, bool supported)
{
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    const auto failed = [&] { return Fail(model, QStringLiteral("Update value failed"), false); };
    if (supported)
        return (ModifyJsonValueByPath(model, g1 + QStringLiteral("syncFreeEnable.defaultEnableStatus"), 1) &&
                ModifyJsonValueByPath(model, g1 + QStringLiteral("rxScs.defaultEnableStatus"), 0)) ||
               failed();
    return (RemoveJsonValueByPath(model, g1 + QStringLiteral("syncFreeEnable"), QStringLiteral("publishEnableStatusList")) &&
            RemoveJsonValueByPath(model, g1 + QStringLiteral("rxScs.trait"), QStringLiteral("enableStatusPair")) &&
            ModifyJsonValueByPath(model, g1 + QStringLiteral("syncFreeEnable.trait.defaultValue"), QStringLiteral("false")) &&
            ModifyJsonValueByPath(model, g1 + QStringLiteral("syncFreeEnable.defaultEnableStatus"), 0) &&
            ModifyJsonValueByPath(model, g1 + QStringLiteral("rxScs.defaultEnableStatus"), 1)) ||
           failed();
}

bool CNrDataModelCapUpdater::UpdateRsrpBands(QJsonObject& model, const QJsonObject& bands, const QJsonArray& dlRx,
                                             bool byRoute)
{
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    if (!WritePaths(model, QStringList{g1 + QStringLiteral("band.trait.valuePair")}, bands,
                    QStringLiteral("Update band failed")) ||
        !WritePaths(model, QStringList{g1 + QStringLiteral("band.trait.defaultValue")},
                    dlRx.isEmpty() ? QString() : dlRx.first().toString(), QStringLiteral("Update band default value failed")))
        return false;
    const QJsonObject relation = GetRxFrequencyJsonObjectPair(dlRx, byRoute, false);
    if (relation.isEmpty() && dlRx.isEmpty())
        return Fail(model, QStringLiteral("Get frequency value relation failed"));
    if (!ModifyJsonValueByPath(model, g1 + QStringLiteral("dlFrequency.trait.valuePair"), relation))
        return Fail(model, QStringLiteral("Update frequency value failed"), false);
    return true;
}

bool CNrDataModelCapUpdater::UpdateRsrpForceModeV7(QJsonObject& model)
{
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    const QString g2 = QStringLiteral("cmdIf.request.group2.memberProperty.");
    const QString g3 = QStringLiteral("cmdIf.request.group3.memberProperty.");
    const QString g4 = QStringLiteral("cmdIf.request.group4.memberProperty.");
    QJsonArray dlRx, pseudo;
    if (!GetBandList(dlRx, SBandFilterV7{false, false, false}) || !GetBandList(pseudo, SBandFilterV7{false, true, false}))
        return Fail(model, QStringLiteral("Get band info failed"));
    const QJsonObject bands{{QStringLiteral("DL RX"), dlRx}, {QStringLiteral("Pseudo TX/RX"), pseudo}};
    if (!UpdateRsrpBands(model, bands, dlRx, true))
        return false;
    SRxCommonPathV7 rx;
    rx.m_bandList = dlRx;
    rx.m_routeValuePairPaths = QStringList{g1 + QStringLiteral("rxRoute.trait.valuePair")};
    rx.m_scsValuePairPaths = QStringList{g1 + QStringLiteral("rxScs.trait.valuePair")};
    rx.m_rbBandwidthValuePairPaths = QStringList{g1 + QStringLiteral("dlBandwidth.trait.valuePair")};
    rx.m_vrbLengthValuePairPaths = QStringList{g3 + QStringLiteral("vrbLength.trait.valuePair")};
    rx.m_vrbStartValuePairPaths = QStringList{g3 + QStringLiteral("vrbStart.trait.valuePair")};
    rx.m_slotFormatEnableStatusPairPaths = QStringList{g1 + QStringLiteral("tddSlotConfig.trait.enableStatusPair")};
    rx.m_scsDefaultValuePaths = QStringList{g1 + QStringLiteral("rxScs.trait.defaultValue")};
    rx.m_rbBandwidthDefaultValuePaths = QStringList{g1 + QStringLiteral("dlBandwidth.trait.defaultValue")};
    rx.m_routeDefaultPaths = QStringList{g1 + QStringLiteral("rxRoute.trait.defaultValue")};
    rx.m_slotFormatDefaultEnableStatusPaths = QStringList{g1 + QStringLiteral("tddSlotConfig.defaultEnableStatus")};
    if (!UpdateRxCommonV7(model, rx))
        return false;
    const SHwSettingV7 rxHw = HwSettingPathsV7(dlRx, g2, {"feRouteNum", "port", "srx", "antMask", "mimoPairNum"});
    if (!UpdateRxHwSettingAndTxRouteV7(model, rxHw, g3 + QStringLiteral("txRoute.trait.valuePair"),
                                       g3 + QStringLiteral("txRoute.trait.defaultValue")))
        return false;
    if (!pseudo.isEmpty()) {
        qCDebug(lcNrCapUpdater) << "UpdateTxHwSettingByScsRBv7";
        const SHwSettingV7 txHw = HwSettingPathsV7(pseudo, g4, {"feRouteNum", "port", "stx"});
        if (!UpdateTxHwSettingByScsRBv7(model, txHw) || !UpdatePseudoTxBands(model, pseudo, 3))
            return false;
    }
    return UpdateSyncFree(model, m_source.syncFree && m_source.syncFree());
}

bool CNrDataModelCapUpdater::UpdateRsrpNormalModeV7(QJsonObject& model)
{
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    const QString g2 = QStringLiteral("cmdIf.request.group2.memberProperty.");
    QJsonArray dlRx, dlRx4x4, pseudo, pseudo4x4;
    if (!GetBandList(dlRx, SBandFilterV7{false, false, false}) || !GetBandList(dlRx4x4, SBandFilterV7{false, false, true}) ||
        !GetBandList(pseudo, SBandFilterV7{false, true, false}) || !GetBandList(pseudo4x4, SBandFilterV7{false, true, true}))
        return Fail(model, QStringLiteral("Get band info failed"));
    const QJsonObject bands{{QStringLiteral("DL RX,2x2"), dlRx},
                            {QStringLiteral("DL RX,4x4"), dlRx4x4},
                            {QStringLiteral("Pseudo TX/RX,2x2"), pseudo},
                            {QStringLiteral("Pseudo TX/RX,4x4"), pseudo4x4}};
    if (!UpdateRsrpBands(model, bands, dlRx, false))
        return false;
    SRxCommonPathV7 rx;
    rx.m_bandList = dlRx;
    rx.m_scsValuePairPaths = QStringList{g1 + QStringLiteral("rxScs.trait.valuePair")};
    rx.m_rbBandwidthValuePairPaths = QStringList{g1 + QStringLiteral("dlBandwidth.trait.valuePair")};
    rx.m_vrbLengthValuePairPaths = QStringList{g2 + QStringLiteral("vrbLength.trait.valuePair")};
    rx.m_vrbStartValuePairPaths = QStringList{g2 + QStringLiteral("vrbStart.trait.valuePair")};
    rx.m_slotFormatEnableStatusPairPaths = QStringList{g1 + QStringLiteral("tddSlotConfig.trait.enableStatusPair")};
    rx.m_scsDefaultValuePaths = QStringList{g1 + QStringLiteral("rxScs.trait.defaultValue")};
    rx.m_rbBandwidthDefaultValuePaths = QStringList{g1 + QStringLiteral("dlBandwidth.trait.defaultValue")};
    rx.m_slotFormatDefaultEnableStatusPaths = QStringList{g1 + QStringLiteral("tddSlotConfig.defaultEnableStatus")};
    if (!UpdateRxCommonV7(model, rx) || !UpdatePseudoTxBands(model, pseudo, 2))
        return false;
    return UpdateSyncFree(model, m_source.syncFree && m_source.syncFree());
}

QString CNrDataModelCapUpdater::RegionText(const CNrBenchCapability::STxRoute& route, int k)
{
    const std::uint32_t lower = k == 0 ? 0 : route.bounds[k - 1] / 1000;
    return QString::number(lower) + QStringLiteral(" < BW") + QString::number(k) + QStringLiteral(" <= ") +
           QString::number(route.bounds[k] / 1000) + QStringLiteral("MHz");
}

bool CNrDataModelCapUpdater::UpdateCwTxCommonV7(QJsonObject& model, const SCWTxCommonPathV7& p)
{
    std::vector<CNrBenchCapability::STxRoute> table;
    if (!m_source.txRoutes || !m_source.txRoutes(&table) || !FillTxMaps()) {
        AddModelUpdateResult(model, false, QStringLiteral("Get route info from L1 capbiliy failed "));
        return false;
    }
    QJsonObject routesByBand, regionsByRoute, ranges;
    for (const QJsonValue& b : p.m_bandList) {
        QStringList routes;
        if (!GetTxRouteListByBand(routes, BandNumber(b.toString())))
            continue;
        for (const QString& r : routes) {
            const int index = GetTxRouteIndex(r.toInt());
            if (index < 0 || index >= int(table.size()))
                continue;
            const CNrBenchCapability::STxRoute& entry = table[std::size_t(index)];
            QJsonArray regions;
            for (int k = 0; k < entry.regions && k < 4; ++k) {
                const QString name = QStringLiteral("BW%1").arg(k);
                regions.append(name);
                ranges.insert(r + QLatin1Char(',') + name, RegionText(entry, k));
            }
            regionsByRoute.insert(r, regions);
        }
        routesByBand.insert(b.toString(), QJsonArray::fromStringList(routes));
    }
    const QString firstBand = p.m_bandList.isEmpty() ? QString() : p.m_bandList.first().toString();
    const QJsonArray firstRoutes = routesByBand.value(firstBand).toArray();
    const QString defaultRoute = firstRoutes.isEmpty() ? QString() : firstRoutes.first().toString();
    const auto write = [&](const QString& path, const QJsonValue& value, const char* log, const char* record) {
        if (path.isEmpty() || ModifyJsonValueByPath(model, path, value))
            return true;
        qCCritical(lcNrCapUpdater).noquote() << model.value(QStringLiteral("modelName")).toString() << log;
        AddModelUpdateResult(model, false, QLatin1String(record));
        return false;
    };
    return write(p.m_routeValuePairPath, routesByBand, "Update comp route failed", "Update comp rRoute failed") &&
           write(p.m_routeDefaultPath, defaultRoute, "Update comp route default value failed",
                 "Update comp Route default value  failed") &&
           write(p.m_bwRegionValuePairPath, regionsByRoute, "Update BW region failed", "Update BW region failed") &&
           write(p.m_bwRegionDefaultPath, QStringLiteral("BW0"), "Update BW region default value failed",
                 "Update BW region default value  failed") &&
           write(p.m_bwRangeValuePairPath, ranges, "Update BW region failed", "Update BW region failed") &&
           write(p.m_bwRangeDefaultPath, ranges.value(defaultRoute + QStringLiteral(",BW0")).toString(),
                 "Update BW range default value failed", "Update BW range default value  failed");
}

namespace {

// The TX pages' common steps: bands and frequencies by route, then routes and regions.
SCWTxCommonPathV7 CwPaths(const QString& g, bool withRanges)
{
    SCWTxCommonPathV7 cw;
    cw.m_routeValuePairPath = g + QStringLiteral("txRoute.trait.valuePair");
    cw.m_bwRegionValuePairPath = g + QStringLiteral("aggBwRegion.trait.valuePair");
    cw.m_routeDefaultPath = g + QStringLiteral("txRoute.trait.defaultValue");
    cw.m_bwRegionDefaultPath = g + QStringLiteral("aggBwRegion.trait.defaultValue");
    if (withRanges) {
        cw.m_bwRangeValuePairPath = g + QStringLiteral("aggBwKhzRange.trait.valuePair");
        cw.m_bwRangeDefaultPath = g + QStringLiteral("aggBwKhzRange.trait.defaultValue");
    }
    return cw;
}

// The ten hardware-setting lists of a TX page's group: feRouteNum, port, stx, antMask and
// mimoPairNum, their value pairs and defaults.
SHwSettingV7 HwPaths(const QString& g, const QJsonArray& bands)
{
    return HwSettingPathsV7(bands, g, {"feRouteNum", "port", "stx", "antMask", "mimoPairNum"});
}

}  // namespace

bool CNrDataModelCapUpdater::UpdateSingleToneTxV7(QJsonObject& model)
{
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    const SBandFreqPathV7 band = BandPaths(g1, g1 + QStringLiteral("ulFrequency.trait.valuePair"), true, true);
    if (!UpdateBandAndFrequency(model, band, false))
        return false;
    SCWTxCommonPathV7 cw = CwPaths(g1, true);
    GetBandList(cw.m_bandList, band.m_bandFilter);
    return UpdateCwTxCommonV7(model, cw) &&
           UpdateTxHwSettingByBwRegion(model, HwPaths(QStringLiteral("cmdIf.request.group2.memberProperty."), cw.m_bandList));
}

bool CNrDataModelCapUpdater::UpdateAptProfileV7(QJsonObject& model)
{
    const QString g1 = QStringLiteral("calDataIf.config.group1.memberProperty.");
    const SBandFreqPathV7 band = BandPaths(g1, QStringLiteral("calDataIf.data.group12.memberProperty.ulFreq.trait.valuePair"), true, true);
    if (!UpdateBandAndFrequency(model, band, true))
        return false;
    SCWTxCommonPathV7 cw = CwPaths(g1, false);
    GetBandList(cw.m_bandList, band.m_bandFilter);
    return UpdateCwTxCommonV7(model, cw) &&
           UpdateTxHwSettingByBwRegion(model, HwPaths(QStringLiteral("calDataIf.config.group2.memberProperty."), cw.m_bandList));
}

bool CNrDataModelCapUpdater::UpdateRSSIGainInfoV7(QJsonObject& model, const SRxGainInfoPathV7& p)
{
    std::vector<std::uint8_t> entries[2];
    if (!m_source.gainEntry || !m_source.gainEntry(0, &entries[0]) || !m_source.gainEntry(1, &entries[1]) ||
        entries[0].size() < 84 || entries[1].size() < 84) {
        AddModelUpdateResult(model, false, QStringLiteral("Get RX gain Hpm info failed"));
        return false;
    }
    const QString modes[2] = {QStringLiteral("HPM"), QStringLiteral("LPM")};
    const auto g = [](int n) { return QStringLiteral("g%1").arg(n); };
    QJsonObject path0, path1;
    QString firstHpm;
    for (int i = 0; i < 7; ++i) {
        const QString state = QStringLiteral("G%1").arg(i);
        for (int m = 0; m < 2; ++m) {
            const std::vector<std::uint8_t>& e = entries[m];
            QJsonArray partial;
            for (int j = 0; j < 3; ++j)
                if (e[std::size_t(3 * i + j)] == 1) {
                    partial.append(g(j));
                    if (m == 0 && firstHpm.isEmpty())
                        firstHpm = g(j);
                }
            path0.insert(modes[m] + QStringLiteral(",Partial-On Path0,") + state, partial);
            for (const char* suffix : {",", ",g0", ",g1", ",g2"})
                path1.insert(modes[m] + QStringLiteral(",Partial-On Path1,") + state + QLatin1String(suffix), partial);
            QJsonArray simultaneous0;
            for (int j = 0; j < 3; ++j) {
                QJsonArray pair;
                for (int k = 0; k < 3; ++k)
                    if (e[std::size_t(21 + 9 * i + 3 * j + k)] == 1)
                        pair.append(g(k));
                path1.insert(modes[m] + QStringLiteral(",Simultaneously,") + state + QLatin1Char(',') + g(j), pair);
                if (!pair.isEmpty())
                    simultaneous0.append(g(j));
            }
            path1.insert(modes[m] + QStringLiteral(",Simultaneously,") + state + QLatin1Char(','), QString());
            path0.insert(modes[m] + QStringLiteral(",Simultaneously,") + state, simultaneous0);
        }
    }
    const auto write = [&](const QStringList& paths, const QJsonValue& value, const char* log, const char* record) {
        for (const QString& path : paths)
            if (!ModifyJsonValueByPath(model, path, value)) {
                qCCritical(lcNrCapUpdater).noquote() << model.value(QStringLiteral("modelName")).toString() << log;
                AddModelUpdateResult(model, false, QLatin1String(record));
                return false;
            }
        return true;
    };
    return write(p.m_path0ValuePairPaths, path0, "Update path0 gain mode(gx) info failed",
                 "Update type1 gain mode(gx) info failed") &&
           write(p.m_path0DefaultPaths, firstHpm, "Update path0 gain mode(gx) default value failed",
                 "Update type1 gain mode(gx) default value failed") &&
           write(p.m_path1ValuePairPaths, path1, "Update path1 gain mode(gx) info failed",
                 "Update path1 gain mode(gx) info failed") &&
           write(p.m_path1DefaultPaths, QString(), "Update path1 gain mode(gx) default value failed",
                 "Update path1 gain mode(gx) default value failed");
}

bool CNrDataModelCapUpdater::UpdateRxBandsAndRoutesV7(QJsonObject& model, const QString& group,
                                                      const QString& frequencyPath, const QString& route,
                                                      bool rangeCheck, QJsonArray* bands)
{
    const SBandFreqPathV7 band = BandPaths(group, frequencyPath, false, true);
    if (!UpdateBandAndFrequency(model, band, rangeCheck))
        return false;
    SRxCommonPathV7 rx;
    if (!GetBandList(rx.m_bandList, band.m_bandFilter))
        return false;
    rx.m_withRouteType = true;
    rx.m_routeValuePairPaths = QStringList{group + route + QStringLiteral(".trait.valuePair")};
    rx.m_routeTypeValuePairPaths = QStringList{group + QStringLiteral("routeType.trait.valuePair")};
    rx.m_routeDefaultPaths = QStringList{group + route + QStringLiteral(".trait.defaultValue")};
    if (bands != nullptr)
        *bands = rx.m_bandList;
    return UpdateRxCommonV7(model, rx);
}

bool CNrDataModelCapUpdater::UpdateRssiV7(QJsonObject& model)
{
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    QJsonArray bands;
    const QString frequency = QStringLiteral("cmdIf.request.group2.memberProperty.dlFrequency.trait.valuePair");
    if (!UpdateRxBandsAndRoutesV7(model, g1, frequency, QStringLiteral("rxRoute"), false, &bands))
        return false;
    SRxGainInfoPathV7 gains;
    gains.m_path0ValuePairPaths =
        QStringList{g1 + QStringLiteral("path0MainSearch.trait.valuePair"), g1 + QStringLiteral("path0DivSearch.trait.valuePair")};
    gains.m_path1ValuePairPaths =
        QStringList{g1 + QStringLiteral("path1MainSearch.trait.valuePair"), g1 + QStringLiteral("path1DivSearch.trait.valuePair")};
    if (!UpdateRSSIGainInfoV7(model, gains))
        return false;
    const QString g3 = QStringLiteral("cmdIf.request.group3.memberProperty.");
    const QString g4 = QStringLiteral("cmdIf.request.group4.memberProperty.");
    SHwSettingV7 hw = HwSettingPathsV7(bands, g3, {"feRouteNumP0", "portP0", "srxP0", "antMaskP0", "mimoPairNumP0"});
    hw.m_withRouteType = true;
    SetHwPath1PathsV7(hw, g4, {"feRouteNumP1", "portP1", "srxP1", "antMaskP1", "mimoPairNumP1"});
    return UpdateRxHwSettingAndTxRouteV7(model, hw, QString(), QString());
}

bool CNrDataModelCapUpdater::WriteHw(QJsonObject& model, const SHwSettingV7& p, const SHwObjectsV7& hw)
{
    const QStringList* values[5] = {&p.m_feRouteNumValuePairPaths, &p.m_portValuePairPaths, &p.m_stxValuePairPaths,
                                    &p.m_antMaskValuePairPaths, &p.m_mimoPairValuePairPaths};
    const QStringList* defaults[5] = {&p.m_feRouteNumDefaultPaths, &p.m_portDefaultPaths, &p.m_stxDefaultPaths,
                                      &p.m_antMaskDefaultPaths, &p.m_mimoPairDefaultPaths};
    for (int i = 0; i < 5; ++i) {
        if (!WritePaths(model, *values[i], hw.member[i], QLatin1String(kHwSettingFailureV7[i])))
            return false;
        // Without any route the defaults stay as the model has them.
        if (hw.defaults.isEmpty())
            continue;
        for (const QString& path : *defaults[i])
            if (!ModifyJsonValueByPath(model, path, hw.defaults[i])) {
                Fail(model, QLatin1String(kHwSettingDefaultLogV7[i]), false);
                AddModelUpdateResult(model, false, QLatin1String(kHwSettingDefaultRecordV7[i]));
                return false;
            }
    }
    return true;
}

bool CNrDataModelCapUpdater::UpdateTxHwSettingByBwRegion(QJsonObject& model, const SHwSettingV7& p)
{
    std::vector<CNrBenchCapability::STxRoute> table;
    if (!m_source.txRouteDetails || !m_source.txRouteDetails(&table) || !FillTxMaps()) {
        AddModelUpdateResult(model, false, QLatin1String(kHwSettingQueryFailedV7));
        return false;
    }
    SHwObjectsV7 hw;
    for (const QJsonValue& b : p.m_bandList) {
        QStringList routes;
        if (!GetTxRouteListByBand(routes, BandNumber(b.toString())))
            continue;
        for (const QString& r : routes) {
            const int index = GetTxRouteIndex(r.toInt());
            if (index < 0 || index >= int(table.size()))
                continue;  // the table changed between the reads
            const CNrBenchCapability::STxRoute& entry = table[std::size_t(index)];
            for (int k = 0; k < entry.regions && k < 4; ++k)
                hw.Set(r + QStringLiteral(",BW") + QString::number(k), HwSettingTextsV7(entry.hw[k], entry.hw[k].srx0));
        }
    }
    return WriteHw(model, p, hw);
}

bool CNrDataModelCapUpdater::UpdateTxHwSettingByScsRBv7(QJsonObject& model, const SHwSettingV7& p)
{
    std::vector<CNrBenchCapability::STxRoute> table;
    if (!m_source.txRouteDetails || !m_source.txRouteDetails(&table) || !FillTxMaps()) {
        AddModelUpdateResult(model, false, QLatin1String(kHwSettingQueryFailedV7));
        return false;
    }
    const QJsonObject scsByBand = m_3gppDataModel.value(QStringLiteral("SCSkHzByBand")).toObject();
    const QJsonObject rbByBandScs = m_3gppDataModel.value(QStringLiteral("RBNumByBandSCS")).toObject();
    const QJsonObject bwByScsRb = m_3gppDataModel.value(QStringLiteral("BandwidthBySscRb")).toObject();
    const QString notFound = QStringLiteral("Not found");
    SHwObjectsV7 hw;
    for (const QJsonValue& b : p.m_bandList) {
        const QString band = b.toString();
        QStringList routes;
        if (!GetTxRouteListByBand(routes, BandNumber(band)))
            continue;
        for (const QString& r : routes) {
            const int index = GetTxRouteIndex(r.toInt());
            for (const QJsonValue& scs : scsByBand.value(band).toArray()) {
                const QString s = scs.toString();
                for (const QJsonValue& rb : rbByBandScs.value(band + QLatin1Char(',') + s).toArray()) {
                    const QString n = rb.toString();
                    const QString key = r + QLatin1Char(',') + s + QLatin1Char(',') + n;
                    const QJsonValue bw = bwByScsRb.value(s + QLatin1Char(',') + n);
                    const long long bandwidth = bw.isDouble() ? static_cast<long long>(bw.toDouble()) : -1;
                    if (bandwidth == -1 || index < 0 || index >= int(table.size())) {
                        for (QJsonObject& member : hw.member)
                            member.insert(key, notFound);
                        continue;
                    }
                    const CNrBenchCapability::STxRoute& entry = table[std::size_t(index)];
                    int region = 0;
                    for (int k = 0; k < entry.regions && k < 4; ++k)
                        if (entry.bounds[k] >= bandwidth) {
                            region = k;
                            break;
                        }
                    hw.Set(key, HwSettingTextsV7(entry.hw[region], entry.hw[region].srx0));
                }
            }
        }
    }
    return WriteHw(model, p, hw);
}

bool CNrDataModelCapUpdater::UpdateRxHwSettingAndTxRouteV7(QJsonObject& model, const SHwSettingV7& p,
                                                           const QString& txRouteValuePairPath,
                                                           const QString& txRouteDefaultValuePath)
{
    std::vector<CNrBenchCapability::SRxRoute> table;
    if (!m_source.rxRouteDetails || !m_source.rxRouteDetails(&table)) {
        AddModelUpdateResult(model, false, QLatin1String(kHwSettingQueryFailedV7));
        return false;
    }
    SHwObjectsV7 path0;
    QJsonObject path1[5];
    QJsonObject txRoutes;
    QString defaultTxRoute;
    for (const QJsonValue& b : p.m_bandList) {
        const int band = BandNumber(b.toString());
        for (int type = 1; type <= 2; ++type) {
            QStringList routes;
            if (!GetRxRouteListByBand(routes, type, band) || routes.isEmpty())
                continue;
            for (const QString& r : routes) {
                const int index = GetRxRouteIndex(r.toInt());
                if (index < 0 || index >= int(table.size()))
                    continue;  // the table changed between the reads
                const CNrBenchCapability::SRxRoute& entry = table[std::size_t(index)];
                const SHwDetailV7& d = entry.hw;
                if (type == 1) {
                    const QString key = p.m_withRouteType ? r + QStringLiteral(",Type1") : r;
                    const bool first = path0.defaults.isEmpty();
                    path0.Set(key, HwSettingTextsV7(d, d.srx0));
                    for (QJsonObject& member : path1)
                        member.insert(key, QString());
                    if (!txRouteValuePairPath.isEmpty()) {
                        qCDebug(lcNrCapUpdater) << "RX route" << r << "TX routes" << entry.pairedTx;
                        txRoutes.insert(r, QJsonArray::fromStringList(entry.pairedTx));
                    }
                    if (first)
                        defaultTxRoute = entry.pairedTx.isEmpty() ? QString() : entry.pairedTx.first();
                } else {
                    const QString key = r + QStringLiteral(",Type2");
                    const QStringList texts = HwSettingTextsV7(d, d.srx0);
                    const QStringList texts1 = HwSettingTextsV7(d, d.srx1);
                    for (int i = 0; i < 5; ++i) {
                        path0.member[i].insert(key, texts[i]);
                        path1[i].insert(key, texts1[i]);
                    }
                }
            }
        }
    }
    if (!WriteHw(model, p, path0))
        return false;
    const QStringList* values1[5] = {&p.m_path1FeRouteNumValuePairPaths, &p.m_path1PortValuePairPaths,
                                     &p.m_path1StxValuePairPaths, &p.m_path1AntMaskValuePairPaths,
                                     &p.m_path1MimoPairValuePairPaths};
    for (int i = 0; i < 5; ++i)
        if (!WritePaths(model, *values1[i], path1[i], QLatin1String(kHwSettingFailureV7[i])))
            return false;
    if (txRouteValuePairPath.isEmpty())
        return true;
    if (!ModifyJsonValueByPath(model, txRouteValuePairPath, txRoutes)) {
        Fail(model, QStringLiteral("Update tx list route by rx route value failed"), false);
        AddModelUpdateResult(model, false, QStringLiteral("Update tx list route by rx route value faile"));
        return false;
    }
    if (!txRouteDefaultValuePath.isEmpty() && !ModifyJsonValueByPath(model, txRouteDefaultValuePath, defaultTxRoute))
        return Fail(model, QStringLiteral("Update  tx list route by rx route default value failed"));
    return true;
}

bool CNrDataModelCapUpdater::UpdateModulationTxCommonV7(QJsonObject& model, const SModulationTxCommonPathV7& p,
                                                        bool withSecondCarrier)
{
    const QJsonObject operatingBand = OperatingBand();
    const QJsonObject scsByBand = m_3gppDataModel.value(QStringLiteral("SCSkHzByBand")).toObject();
    const QJsonObject rbByBandScs = m_3gppDataModel.value(QStringLiteral("RBNumByBandSCS")).toObject();
    std::vector<CNrBenchCapability::SBandEntry> capBands;
    const bool capOk = m_source.bands && m_source.bands(1, &capBands);
    QJsonObject slot, slot2, mimoValue, mimo, mimo2, routes, scsObject, ulBw;
    QString defaultScs, defaultUlBw;
    for (const QJsonValue& b : p.m_bandList) {
        const QString band = b.toString();
        const int number = BandNumber(band);
        const int tdd =
            operatingBand.value(band).toObject().value(QStringLiteral("duplex")).toString().contains(QLatin1String("TDD")) ? 1 : 0;
        slot.insert(band, tdd);
        slot2.insert(QStringLiteral("2,") + band, tdd);
        slot2.insert(QStringLiteral("1,") + band, 0);
        mimoValue.insert(band, QStringLiteral("false"));
        int capable = 0;
        if (capOk)
            for (const CNrBenchCapability::SBandEntry& e : capBands)
                if (e.band == number) {
                    capable = e.is4x4 == 1 ? 1 : 0;
                    break;
                }
        mimo.insert(band, capable);
        mimo2.insert(QStringLiteral("2,") + band, capable);
        mimo2.insert(QStringLiteral("1,") + band, 0);
        QStringList list;
        if (GetTxRouteListByBand(list, number))
            routes.insert(band, QJsonArray::fromStringList(list));
        const QJsonArray spacings = scsByBand.value(band).toArray();
        scsObject.insert(band, spacings);
        if (defaultScs.isEmpty() && !spacings.isEmpty())
            defaultScs = spacings.first().toString();
        for (const QJsonValue& sc : spacings) {
            const QString key = band + QLatin1Char(',') + sc.toString();
            const QJsonArray rb = rbByBandScs.value(key).toArray();
            ulBw.insert(key, rb);
            if (defaultUlBw.isEmpty() && !rb.isEmpty())
                defaultUlBw = rb.first().toString();
        }
    }
    QJsonObject vrbStart, vrbLength;
    for (const QString& n : RbCounts()) {
        const int count = n.toInt();
        vrbStart.insert(n + QStringLiteral(" RB"), QJsonObject{{QStringLiteral("min"), 0},
                                                               {QStringLiteral("max"), count - 1},
                                                               {QStringLiteral("value"), 0}});
        vrbLength.insert(n + QStringLiteral(" RB"), QJsonObject{{QStringLiteral("min"), 1},
                                                                {QStringLiteral("max"), count},
                                                                {QStringLiteral("value"), 1}});
    }
    const QString first = p.m_bandList.isEmpty() ? QString() : p.m_bandList.first().toString();
    const QJsonArray firstRoutes = routes.value(first).toArray();
    // Path 1 of an enable list gets the objects keyed by carrier count when there is a second carrier.
    const auto writeEnable = [&](const QStringList& paths, const QJsonObject& single, const QJsonObject& second,
                                 const char* failure) {
        for (int i = 0; i < paths.size(); ++i)
            if (!ModifyJsonValueByPath(model, paths[i], withSecondCarrier && i == 1 ? second : single))
                return Fail(model, QLatin1String(failure));
        return true;
    };
    return writeEnable(p.m_slotFormatEnableStatusPairPaths, slot, slot2, "Update slot format failed") &&
           WritePaths(model, p.m_slotFormatDefaultEnableStatusPaths, slot.value(first).toInt(),
                      QStringLiteral("Update slot format default enable failed")) &&
           WritePaths(model, p.m_mimoValuePairPaths, mimoValue, QStringLiteral("Update mimo band value pair failed")) &&
           writeEnable(p.m_mimoEnableStatusPairPaths, mimo, mimo2, "Update mimo enable failed") &&
           WritePaths(model, p.m_mimoDefaultEnableStatusPaths, mimo.value(first).toInt(),
                      QStringLiteral("Update mimo enable default enable failed")) &&
           WritePaths(model, p.m_txRouteValuePairPaths, routes, QStringLiteral("Update route failed")) &&
           WritePaths(model, p.m_txRouteDefaultValuePaths, firstRoutes.isEmpty() ? QString() : firstRoutes.first().toString(),
                      QStringLiteral("Update route default value failed")) &&
           WritePaths(model, p.m_ulBandwidthValuePairPaths, ulBw, QStringLiteral("Update UL Bandwidth failed")) &&
           WritePaths(model, p.m_ulBandwidthDefaultValuePaths, defaultUlBw,
                      QStringLiteral("Update UL Bandwidth default value failed")) &&
           WritePaths(model, p.m_scsValuePairPaths, scsObject, QStringLiteral("Update SCS failed")) &&
           WritePaths(model, p.m_scsDefaultValuePaths, defaultScs, QStringLiteral("Update SCS default value failed")) &&
           WritePaths(model, p.m_vrbStartValuePairPaths, vrbStart, QStringLiteral("Update VRB start range failed")) &&
           WritePaths(model, p.m_vrbLengthValuePairPaths, vrbLength, QStringLiteral("Update VRB length range failed"));
}

bool CNrDataModelCapUpdater::UpdatePuschSyncType(QJsonObject& model)
{
    if (m_source.syncFree && m_source.syncFree())
        return true;
    if (ModifyJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberProperty.syncType.trait.value"),
                              QJsonArray{QStringLiteral("No Sync"), QStringLiteral("Cell Search")}))
        return true;
    return Fail(model, QStringLiteral("Update syncType value failed"), false);
}

bool CNrDataModelCapUpdater::UpdatePuschTxForceModeV7(QJsonObject& model)
{
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    const SBandFreqPathV7 band = BandPaths(g1, g1 + QStringLiteral("ulFrequency.trait.valuePair"), true, true);
    if (!UpdateBandAndFrequency(model, band, false))
        return false;
    SModulationTxCommonPathV7 tx;
    if (!GetBandList(tx.m_bandList, band.m_bandFilter))
        return false;
    const auto one = [&](const char* tail) { return QStringList{g1 + QLatin1String(tail)}; };
    tx.m_txRouteValuePairPaths = one("txRoute.trait.valuePair");
    tx.m_slotFormatEnableStatusPairPaths = one("tddSlotConfig.trait.enableStatusPair");
    tx.m_scsValuePairPaths = one("txScs.trait.valuePair");
    tx.m_ulBandwidthValuePairPaths = one("ulBandwidth.trait.valuePair");
    tx.m_vrbStartValuePairPaths = one("vrbStart.trait.valuePair");
    tx.m_vrbLengthValuePairPaths = one("vrbLength.trait.valuePair");
    tx.m_txRouteDefaultValuePaths = one("txRoute.trait.defaultValue");
    tx.m_slotFormatDefaultEnableStatusPaths = one("tddSlotConfig.defaultEnableStatus");
    tx.m_scsDefaultValuePaths = one("txScs.trait.defaultValue");
    tx.m_ulBandwidthDefaultValuePaths = one("ulBandwidth.trait.defaultValue");
    if (!UpdateModulationTxCommonV7(model, tx, false) ||
        !UpdateTxHwSettingByScsRBv7(model, HwPaths(QStringLiteral("cmdIf.request.group2.memberProperty."), tx.m_bandList)))
        return false;
    return UpdatePuschSyncType(model);
}

bool CNrDataModelCapUpdater::UpdatePuschTxNormalModeV7(QJsonObject& model)
{
    const auto both = [](const char* tail) {
        return QStringList{QStringLiteral("cmdIf.request.group1.memberProperty.") + QLatin1String(tail),
                           QStringLiteral("cmdIf.request.group2.memberProperty.") + QLatin1String(tail)};
    };
    const auto one = [](const char* tail) {
        return QStringList{QStringLiteral("cmdIf.request.group1.memberProperty.") + QLatin1String(tail)};
    };
    SBandFreqPathV7 band;
    band.m_bandFilter = SBandFilterV7{true, false, false};
    band.m_bandValuePaths = both("band.trait.value");
    band.m_bandDefaultPaths = both("band.trait.defaultValue");
    band.m_isFreqByRoute = false;
    band.m_freqValuePairPaths = both("ulFrequency.trait.valuePair");
    if (!UpdateBandAndFrequency(model, band, false))
        return false;
    SModulationTxCommonPathV7 tx;
    if (!GetBandList(tx.m_bandList, band.m_bandFilter))
        return false;
    tx.m_slotFormatEnableStatusPairPaths = both("tddSlotConfig.trait.enableStatusPair");
    tx.m_scsValuePairPaths = both("txScs.trait.valuePair");
    tx.m_ulBandwidthValuePairPaths = both("ulBandwidth.trait.valuePair");
    tx.m_vrbStartValuePairPaths = both("vrbStart.trait.valuePair");
    tx.m_vrbLengthValuePairPaths = both("vrbLength.trait.valuePair");
    tx.m_mimoValuePairPaths = both("enableMimo.trait.valuePair");
    tx.m_mimoEnableStatusPairPaths = both("enableMimo.trait.enableStatusPair");
    tx.m_slotFormatDefaultEnableStatusPaths = one("tddSlotConfig.defaultEnableStatus");
    tx.m_mimoDefaultEnableStatusPaths = one("enableMimo.defaultEnableStatus");
    tx.m_scsDefaultValuePaths = both("txScs.trait.defaultValue");
    tx.m_ulBandwidthDefaultValuePaths = both("ulBandwidth.trait.defaultValue");
    if (!UpdateModulationTxCommonV7(model, tx, true))
        return false;
    return UpdatePuschSyncType(model);
}

bool CNrDataModelCapUpdater::UpdatePathLossV7(QJsonObject& model)
{
    const QString c1 = QStringLiteral("calDataIf.config.group1.memberProperty.");
    const QString frequency = QStringLiteral("calDataIf.data.group4.memberProperty.freq.trait.valuePair");
    if (!UpdateRxBandsAndRoutesV7(model, c1, frequency, QStringLiteral("route"), true, nullptr))
        return false;
    std::vector<std::uint8_t> hpm, lpm;
    if (!m_source.gainEntry || !m_source.gainEntry(0, &hpm) || !m_source.gainEntry(1, &lpm) || hpm.size() < 21 ||
        lpm.size() < 21) {
        AddModelUpdateResult(model, false, QStringLiteral("Get RX gain Hpm info failed"));
        return false;
    }
    const QString overflow = QStringLiteral("LNA mode number is over the current limitation 8");
    QJsonArray hpmList, lpmList;
    for (int g = 0; g < 7 && hpmList.size() <= 8; ++g) {
        for (int i = 0; i < 3; ++i) {
            const QString text = QStringLiteral("G%1,g%2").arg(g).arg(i);
            const std::size_t at = std::size_t(3 * g + i);
            if (hpm[at] == 1) {
                hpmList.append(text);
                if (hpmList.size() > 8) {
                    AddModelUpdateResult(model, false, overflow);
                    break;
                }
                const int k = hpmList.size() - 1;
                for (const char* table : {"group2", "group3"}) {
                    const QString path =
                        QStringLiteral("calDataIf.data.%1.memberProperty.lna%2.caption").arg(QLatin1String(table)).arg(k);
                    if (!ModifyJsonValueByPath(model, path, text))
                        return Fail(model, QStringLiteral("Update Type1 %1 table lna%2caption failed")
                                               .arg(QLatin1String(table) == QLatin1String("group2") ? QStringLiteral("main")
                                                                                                    : QStringLiteral("div"))
                                               .arg(k));
                }
            }
            // An LPM list beyond eight modes stops the rest of the row.
            if (lpm[at] == 1) {
                lpmList.append(text);
                if (lpmList.size() > 8) {
                    AddModelUpdateResult(model, false, overflow);
                    break;
                }
            }
        }
    }
    if (!ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group5.memberProperty.colFieldCaptionList"), hpmList))
        return Fail(model, QStringLiteral("Update Type2 partial-on colFieldCaptionList failed"));
    if (!ModifyJsonValueByPath(model, c1 + QStringLiteral("scGainInfo.trait.valuePair.HPM"), hpmList)) {
        AddModelUpdateResult(model, false, QStringLiteral("Update scGainInfo HPM failed"));
        return false;
    }
    if (!ModifyJsonValueByPath(model, c1 + QStringLiteral("scGainInfo.trait.valuePair.LPM"), lpmList)) {
        AddModelUpdateResult(model, false, QStringLiteral("Update scGainInfo LPM failed"));
        return false;
    }
    return true;
}
