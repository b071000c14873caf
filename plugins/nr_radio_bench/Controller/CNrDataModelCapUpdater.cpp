#include "Controller/CNrDataModelCapUpdater.h"

#include <QFile>

#include "Controller/NrLogging.h"
#include "framework/IJsonModel.h"
#include "framework/JsonModelPath.h"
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
    SBandFreqPathV7 band;
    band.m_bandFilter = SBandFilterV7{false, false, false};
    band.m_bandValuePaths = QStringList{g1 + QStringLiteral("band.trait.value")};
    band.m_bandDefaultPaths = QStringList{g1 + QStringLiteral("band.trait.defaultValue")};
    band.m_isFreqByRoute = true;
    band.m_freqValuePairPaths = QStringList{g1 + QStringLiteral("dlFrequency.trait.valuePair")};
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
    if (!WritePaths(model, QStringList{g1 + QStringLiteral("band.trait.valuePair")}, bands,
                    QStringLiteral("Update band failed")) ||
        !WritePaths(model, QStringList{g1 + QStringLiteral("band.trait.defaultValue")},
                    dlRx.isEmpty() ? QString() : dlRx.first().toString(), QStringLiteral("Update band default value failed")))
        return false;
    const QJsonObject relation = GetRxFrequencyJsonObjectPair(dlRx, false, false);
    if (relation.isEmpty() && dlRx.isEmpty())
        return Fail(model, QStringLiteral("Get frequency value relation failed"));
    if (!ModifyJsonValueByPath(model, g1 + QStringLiteral("dlFrequency.trait.valuePair"), relation))
        return Fail(model, QStringLiteral("Update frequency value failed"), false);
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

}  // namespace

bool CNrDataModelCapUpdater::UpdateSingleToneTxV7(QJsonObject& model)
{
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    SBandFreqPathV7 band;
    band.m_bandFilter = SBandFilterV7{true, false, false};
    band.m_bandValuePaths = QStringList{g1 + QStringLiteral("band.trait.value")};
    band.m_bandDefaultPaths = QStringList{g1 + QStringLiteral("band.trait.defaultValue")};
    band.m_isFreqByRoute = true;
    band.m_freqValuePairPaths = QStringList{g1 + QStringLiteral("ulFrequency.trait.valuePair")};
    if (!UpdateBandAndFrequency(model, band, false))
        return false;
    SCWTxCommonPathV7 cw = CwPaths(g1, true);
    GetBandList(cw.m_bandList, band.m_bandFilter);
    return UpdateCwTxCommonV7(model, cw);
}

bool CNrDataModelCapUpdater::UpdateAptProfileV7(QJsonObject& model)
{
    const QString g1 = QStringLiteral("calDataIf.config.group1.memberProperty.");
    SBandFreqPathV7 band;
    band.m_bandFilter = SBandFilterV7{true, false, false};
    band.m_bandValuePaths = QStringList{g1 + QStringLiteral("band.trait.value")};
    band.m_bandDefaultPaths = QStringList{g1 + QStringLiteral("band.trait.defaultValue")};
    band.m_isFreqByRoute = true;
    band.m_freqValuePairPaths = QStringList{QStringLiteral("calDataIf.data.group12.memberProperty.ulFreq.trait.valuePair")};
    if (!UpdateBandAndFrequency(model, band, true))
        return false;
    SCWTxCommonPathV7 cw = CwPaths(g1, false);
    GetBandList(cw.m_bandList, band.m_bandFilter);
    return UpdateCwTxCommonV7(model, cw);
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

bool CNrDataModelCapUpdater::UpdateRssiV7(QJsonObject& model)
{
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    SBandFreqPathV7 band;
    band.m_bandValuePaths = QStringList{g1 + QStringLiteral("band.trait.value")};
    band.m_bandDefaultPaths = QStringList{g1 + QStringLiteral("band.trait.defaultValue")};
    band.m_isFreqByRoute = true;
    band.m_freqValuePairPaths = QStringList{QStringLiteral("cmdIf.request.group2.memberProperty.dlFrequency.trait.valuePair")};
    if (!UpdateBandAndFrequency(model, band, false))
        return false;
    SRxCommonPathV7 rx;
    if (!GetBandList(rx.m_bandList, band.m_bandFilter))
        return false;
    rx.m_withRouteType = true;
    rx.m_routeValuePairPaths = QStringList{g1 + QStringLiteral("rxRoute.trait.valuePair")};
    rx.m_routeTypeValuePairPaths = QStringList{g1 + QStringLiteral("routeType.trait.valuePair")};
    rx.m_routeDefaultPaths = QStringList{g1 + QStringLiteral("rxRoute.trait.defaultValue")};
    if (!UpdateRxCommonV7(model, rx))
        return false;
    SRxGainInfoPathV7 gains;
    gains.m_path0ValuePairPaths =
        QStringList{g1 + QStringLiteral("path0MainSearch.trait.valuePair"), g1 + QStringLiteral("path0DivSearch.trait.valuePair")};
    gains.m_path1ValuePairPaths =
        QStringList{g1 + QStringLiteral("path1MainSearch.trait.valuePair"), g1 + QStringLiteral("path1DivSearch.trait.valuePair")};
    return UpdateRSSIGainInfoV7(model, gains);
}
