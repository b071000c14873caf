#include "sim/capability/CSimLteBandInfo.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>

#include <QMap>
#include <QStringList>

#include "sim/capability/CSimCapabilityReader.h"
#include "sim/capability/CSimLteCapability.h"
#include "sim/capability/SimCapabilityWords.h"

using simcapability::FillPattern;

namespace {

struct SLteRoute {
    int band = 0;
    int id = 0;
};

struct SLteTxRoute {
    int band = 0;
    int route = 0;
    int kindMask = 0;
    int caIndexPlus1 = 0;
};

// "band:id" entries.
QVector<SLteRoute> LteRoutes(CSimCapabilityReader& reader, const char* key, const QVector<SLteRoute>& def)
{
    if (!reader.Has(key))
        return def;
    QVector<SLteRoute> out;
    for (const QString& entry : reader.List(key, {})) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        quint64 band = 0;
        quint64 id = 0;
        if (parts.size() != 2 || !CSimCapabilityReader::ParseUInt(parts[0], 255, &band) || band == 0 ||
            !CSimCapabilityReader::ParseUInt(parts[1], 0xFFFF, &id)) {
            reader.Fail(key, QStringLiteral("expects 'band:route' entries, not '%1'").arg(entry));
            return def;
        }
        out.append(SLteRoute{static_cast<int>(band), static_cast<int>(id)});
    }
    return out;
}

QVector<SLteRoute> PrimaryRoutes(CSimCapabilityReader& reader)
{
    QVector<SLteRoute> def;
    for (int band : CSimLteCapability::Bands(reader))
        def.append(SLteRoute{band, band * 10});
    return LteRoutes(reader, "PrimaryRoutes", def);
}

QVector<SLteRoute> SecondaryRoutes(CSimCapabilityReader& reader)
{
    return LteRoutes(reader, "SecondaryRoutes", {});
}

QVector<SLteTxRoute> TxCaRoutes(CSimCapabilityReader& reader)
{
    // One route per band, numbered by its band: every generation's TPC slots hold it.
    QVector<SLteTxRoute> def;
    for (int band : CSimLteCapability::Bands(reader))
        def.append(SLteTxRoute{band, band, 1, 0});
    if (!reader.Has("TxCaRoutes"))
        return def;
    QVector<SLteTxRoute> out;
    for (const QString& entry : reader.List("TxCaRoutes", {})) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        quint64 v[4] = {0, 0, 0, 0};
        const quint64 max[4] = {0xFFFF, 0xFFFF, 0xFF, 0xFF};
        bool ok = parts.size() == 3 || parts.size() == 4;
        for (int i = 0; ok && i < parts.size(); ++i)
            ok = CSimCapabilityReader::ParseUInt(parts[i], max[i], &v[i]);
        if (!ok || v[0] == 0) {
            reader.Fail("TxCaRoutes", QStringLiteral("expects 'band:route:kindMask[:caIndex+1]' entries, not '%1'").arg(entry));
            return def;
        }
        out.append(SLteTxRoute{int(v[0]), int(v[1]), int(v[2]), int(v[3])});
    }
    return out;
}

// What a TX route's detail says: its front-end route index, port name, STX number and the
// routes it combines ("route: fe: port: stx: total routes" entries; the routes blank-separated).
struct STxRouteDetail {
    int fe = 0;
    QByteArray port;
    int stx = 0;
    QVector<int> totals;
};

QMap<int, STxRouteDetail> TxRouteDetails(CSimCapabilityReader& reader)
{
    QMap<int, STxRouteDetail> out;
    for (const QString& entry : reader.List("TxRouteDetails", {})) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        quint64 route = 0;
        quint64 fe = 0;
        quint64 stx = 0;
        STxRouteDetail detail;
        bool ok = parts.size() == 5 && CSimCapabilityReader::ParseUInt(parts[0], 0xFFFF, &route) &&
                  CSimCapabilityReader::ParseUInt(parts[1], 0xFF, &fe) && CSimCapabilityReader::ParseUInt(parts[3], 0xFF, &stx);
        if (ok) {
            detail.port = parts[2].trimmed().toLatin1();
            ok = detail.port.size() <= 8;
            for (const QString& total : parts[4].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                quint64 value = 0;
                ok = ok && CSimCapabilityReader::ParseUInt(total, 0xFFFF, &value);
                detail.totals << int(value);
            }
            ok = ok && detail.totals.size() <= 3;
        }
        if (!ok) {
            reader.Fail("TxRouteDetails",
                        QStringLiteral("expects 'route: fe: port (8 characters at most): stx: up to 3 routes', not '%1'").arg(entry));
            return {};
        }
        detail.fe = int(fe);
        detail.stx = int(stx);
        out.insert(int(route), detail);
    }
    return out;
}

// The detail of a TX route: total-route count, front-end route index, 8-character port name,
// STX number, a spare byte, then up to three total routes (16 bits each).
template <int N>
void FillTxRoutes(const QVector<SLteTxRoute>& routes, const QMap<int, STxRouteDetail>& details,
                  QUIL_LteTxCaRoute (&out)[N])
{
    const int count = std::min(routes.size(), N);
    for (int i = 0; i < count; ++i) {
        out[i].kindMask = static_cast<std::uint8_t>(routes[i].kindMask);
        out[i].caIndexPlus1 = static_cast<std::uint8_t>(routes[i].caIndexPlus1);
        out[i].routeIndex = static_cast<std::uint16_t>(routes[i].route);
        out[i].band = static_cast<std::uint16_t>(routes[i].band);
        STxRouteDetail detail;
        detail.fe = routes[i].route & 0xFF;
        detail.port = "TX_M";
        detail.totals = {routes[i].route};
        detail = details.value(routes[i].route, detail);
        std::uint8_t* d = out[i].detail;
        d[0] = static_cast<std::uint8_t>(detail.totals.size());
        d[1] = static_cast<std::uint8_t>(detail.fe);
        std::memcpy(d + 2, detail.port.constData(), static_cast<std::size_t>(detail.port.size()));
        d[10] = static_cast<std::uint8_t>(detail.stx);
        for (int t = 0; t < detail.totals.size(); ++t) {
            d[12 + 2 * t] = static_cast<std::uint8_t>(detail.totals[t] & 0xFF);
            d[13 + 2 * t] = static_cast<std::uint8_t>(detail.totals[t] >> 8);
        }
    }
}

// Routes of one band, in profile order.
QVector<int> RoutesOfBand(const QVector<SLteRoute>& routes, int band)
{
    QVector<int> ids;
    for (const SLteRoute& route : routes)
        if (route.band == band)
            ids << route.id;
    return ids;
}

// What an RX route tells about itself in the band information: "route: fe: mainIo/divIo:
// srx[/srx1]: elnaMain/elnaDiv[: mimoType[/mimoType1]: pair routes]" entries.
struct SRxRouteDetail {
    int fe = 0;
    QByteArray io[2];
    int srx[2] = {0, 0};
    int elna[2] = {0, 0};
    int mimo[2] = {2, 2};
    QVector<int> pairs;
};

QMap<int, SRxRouteDetail> RxRouteDetails(CSimCapabilityReader& reader)
{
    QMap<int, SRxRouteDetail> out;
    for (const QString& entry : reader.Lines("RxRouteDetails")) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        SRxRouteDetail d;
        quint64 route = 0;
        quint64 v = 0;
        bool ok = (parts.size() == 5 || parts.size() == 7) && CSimCapabilityReader::ParseUInt(parts[0], 0xFFFF, &route) &&
                  CSimCapabilityReader::ParseUInt(parts[1], 0xFFFF, &v);
        d.fe = int(v);
        auto pairOf = [&](int part, int* values, int max, bool second) {
            const QStringList halves = parts.value(part).split(QLatin1Char('/'));
            for (int i = 0; ok && i < halves.size() && i < 2; ++i) {
                ok = CSimCapabilityReader::ParseUInt(halves[i], quint64(max), &v);
                values[i] = int(v);
            }
            ok = ok && (halves.size() == 2 || (!second && halves.size() == 1));
            if (halves.size() == 1)
                values[1] = values[0];
        };
        if (ok) {
            const QStringList names = parts[2].split(QLatin1Char('/'));
            ok = names.size() == 2 && names[0].trimmed().size() <= 16 && names[1].trimmed().size() <= 16;
            for (int i = 0; ok && i < 2; ++i)
                d.io[i] = names[i].trimmed().toLatin1();
        }
        if (ok)
            pairOf(3, d.srx, 255, false);
        if (ok)
            pairOf(4, d.elna, 255, true);
        if (ok && parts.size() == 7) {
            pairOf(5, d.mimo, 255, false);
            for (const QString& pair : parts[6].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                ok = ok && CSimCapabilityReader::ParseUInt(pair, 0xFFFF, &v) && d.pairs.size() < 5;
                d.pairs << int(v);
            }
        }
        if (!ok) {
            reader.Fail("RxRouteDetails",
                        QStringLiteral("expects 'route: fe: mainIo/divIo: srx[/srx1]: elnaMain/elnaDiv[: mimo[/mimo1]: "
                                       "up to 5 pair routes]', not '%1'")
                            .arg(entry));
            return {};
        }
        out.insert(int(route), d);
    }
    return out;
}

// The gain table (type and variant) each listed V4 route reports: `route: type: variant`.
QMap<int, QPair<int, int>> RxRouteGainTables(CSimCapabilityReader& reader)
{
    QMap<int, QPair<int, int>> out;
    for (const QString& entry : reader.Lines("RxRouteGainTable")) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        quint64 route = 0;
        quint64 type = 0;
        quint64 variant = 0;
        if (parts.size() != 3 || !CSimCapabilityReader::ParseUInt(parts[0], 0xFFFF, &route) ||
            !CSimCapabilityReader::ParseUInt(parts[1], 255, &type) ||
            !CSimCapabilityReader::ParseUInt(parts[2], 255, &variant)) {
            reader.Fail("RxRouteGainTable", QStringLiteral("expects 'route: type: variant', not '%1'").arg(entry));
            return {};
        }
        out.insert(int(route), qMakePair(int(type), int(variant)));
    }
    return out;
}

// Where a route record keeps the labels, per band-information version (2, 3, 4) and route
// type: front-end route number (16 bits on type 1), IO names, SRX numbers and eLNA modes, and
// how far the route's position in its band moves each (version 4 has no positions).
struct SRxDetailLayout {
    int fe, feStride, io, ioStride, ioLength, srx, srxStride, elna, mimo;
};
constexpr SRxDetailLayout kRxDetailLayouts[3][2] = {
    {{6, 2, 38, 16, 8, 294, 1, -1, -1}, {6, 1, 14, 16, 8, 142, 2, -1, -1}},
    {{6, 2, 14, 16, 8, 86, 1, 78, -1}, {6, 1, 8, 16, 8, 44, 2, 40, -1}},
    {{6, 0, 8, 0, 16, 40, 0, -1, 41}, {6, 0, 7, 0, 16, 39, 0, -1, 41}},
};

// Writes a route's labels through `at`, which maps a route-record offset to its byte in the
// band information.
void WriteRxRouteDetail(const std::function<std::uint8_t*(int)>& at, int version, int type, int k,
                        const SRxRouteDetail& d)
{
    const SRxDetailLayout& l = kRxDetailLayouts[version - 2][type - 1];
    auto put = [&at](int offset, int value) {
        if (std::uint8_t* b = at(offset))
            *b = static_cast<std::uint8_t>(value);
    };
    const int fe = l.fe + l.feStride * k;
    put(fe, d.fe & 0xFF);
    if (type == 1)
        put(fe + 1, d.fe >> 8);
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < l.ioLength; ++i)
            put(l.io + l.ioStride * k + side * l.ioLength + i, i < d.io[side].size() ? d.io[side].at(i) : 0);
    const int srx = l.srx + l.srxStride * k;
    put(srx, d.srx[0]);
    if (type == 2)
        put(srx + 1, d.srx[1]);
    if (l.elna >= 0) {
        put(l.elna + 2 * k, d.elna[0]);
        put(l.elna + 2 * k + 1, d.elna[1]);
    }
    if (l.mimo >= 0) {
        put(l.mimo, d.mimo[0]);
        if (type == 2)
            put(l.mimo + 1, d.mimo[1]);
        const int count = l.mimo + (type == 2 ? 2 : 1);
        put(count, d.pairs.size());
        for (int i = 0; i < d.pairs.size(); ++i) {
            put(44 + 2 * i, d.pairs[i] & 0xFF);
            put(45 + 2 * i, d.pairs[i] >> 8);
        }
    }
}

// The labels of a band's routes of one type: those the profile names, and for the others what a
// handset that has none reports (numbers 0, empty names).
void WriteRxRouteDetails(const QMap<int, SRxRouteDetail>& details, const QVector<int>& ids, int maxPositions,
                         int version, int type, const std::function<std::function<std::uint8_t*(int)>(int)>& mapOf)
{
    for (int k = 0; k < std::min(ids.size(), maxPositions); ++k)
        WriteRxRouteDetail(mapOf(k), version, type, k, details.value(ids[k]));
}

// Bands that carry routes, in the order of the band list, then any others.
QVector<int> RouteBands(const QVector<int>& bands, const QVector<SLteRoute>& primary,
                        const QVector<SLteRoute>& secondary)
{
    QVector<int> out;
    for (int band : bands)
        if (!RoutesOfBand(primary, band).isEmpty() || !RoutesOfBand(secondary, band).isEmpty())
            out << band;
    for (const QVector<SLteRoute>* list : {&primary, &secondary})
        for (const SLteRoute& route : *list)
            if (!out.contains(route.band))
                out << route.band;
    return out;
}

void FillRouteGroup(QUIL_LteRouteGroup& group, int band, const QVector<int>& ids, const QVector<int>& disabled)
{
    group.band = static_cast<std::uint16_t>(band);
    const int count = std::min(ids.size(), 6);
    group.count = static_cast<std::uint16_t>(count);
    for (int k = 0; k < count; ++k) {
        group.routeIds[k] = static_cast<std::uint16_t>(ids[k]);
        group.enabled[k] = disabled.contains(ids[k]) ? 0 : 1;
    }
}

// Route groups of the ET and DPD records: one group per band, primary and secondary apart.
void FillRouteGroups(CSimCapabilityReader& reader, QUIL_LteRouteGroup* primary, std::uint16_t* primaryCount,
                     QUIL_LteRouteGroup* secondary, std::uint16_t* secondaryCount)
{
    const QVector<int> bands = CSimLteCapability::Bands(reader);
    const QVector<SLteRoute> primaryRoutes = PrimaryRoutes(reader);
    const QVector<SLteRoute> secondaryRoutes = SecondaryRoutes(reader);
    const QVector<int> disabled = reader.Numbers("DisabledRoutes", {}, 0, 0xFFFF);
    int p = 0;
    int s = 0;
    for (int band : RouteBands(bands, primaryRoutes, secondaryRoutes)) {
        const QVector<int> pIds = RoutesOfBand(primaryRoutes, band);
        const QVector<int> sIds = RoutesOfBand(secondaryRoutes, band);
        if (!pIds.isEmpty() && p < QUIL_LTE_ROUTE_GROUPS)
            FillRouteGroup(primary[p++], band, pIds, disabled);
        if (!sIds.isEmpty() && s < QUIL_LTE_ROUTE_GROUPS)
            FillRouteGroup(secondary[s++], band, sIds, disabled);
    }
    *primaryCount = static_cast<std::uint16_t>(p);
    *secondaryCount = static_cast<std::uint16_t>(s);
}

// A band's primary or secondary paths in a header of band information version 2 or 3.
template <typename Header>
void FillBandPaths(Header& header, int band, const QVector<int>& ids, int detailSeed)
{
    header.pathCount = static_cast<std::uint8_t>(std::min(ids.size(), static_cast<int>(std::size(header.pathIds))));
    header.band = static_cast<std::uint16_t>(band);
    for (int k = 0; k < header.pathCount; ++k)
        header.pathIds[k] = static_cast<std::uint16_t>(ids[k]);
    FillPattern(header.detail, sizeof(header.detail), detailSeed);
}

// Band information versions 2 and 3: the band table, then per route band its primary and
// secondary paths (fillGroup, at most `groups` of them), then the TX CA routes.
template <typename Record, typename FillGroup>
bool BuildRoutedBandInfo(const CSimProfile& profile, Record* record, int groups, QString* problem, FillGroup fillGroup)
{
    std::memset(record, 0, sizeof(*record));
    CSimCapabilityReader reader(profile, QStringLiteral("LTE"));
    const QVector<int> bands = CSimLteCapability::Bands(reader);
    for (int i = 0; i < std::min(bands.size(), 64); ++i)
        record->bands[i] = static_cast<std::uint16_t>(bands[i]);
    const QVector<SLteRoute> primary = PrimaryRoutes(reader);
    const QVector<SLteRoute> secondary = SecondaryRoutes(reader);
    int g = 0;
    for (int band : RouteBands(bands, primary, secondary)) {
        if (g >= groups)
            break;
        fillGroup(g, band, RoutesOfBand(primary, band), RoutesOfBand(secondary, band));
        ++g;
    }
    RxRouteDetails(reader);  // the groups wrote them; a malformed entry is reported here
    FillTxRoutes(TxCaRoutes(reader), TxRouteDetails(reader), record->txRoutes);
    reader.ApplyBytes("BandInfoBytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

// The route groups of the ET and DPD route records (whose counts sit unaligned in the record).
template <typename Record>
void FillRecordRouteGroups(CSimCapabilityReader& reader, Record* record)
{
    std::uint16_t primaryCount = 0;
    std::uint16_t secondaryCount = 0;
    FillRouteGroups(reader, record->primary, &primaryCount, record->secondary, &secondaryCount);
    record->primaryCount = primaryCount;
    record->secondaryCount = secondaryCount;
}

}  // namespace

bool CSimLteBandInfo::BuildV2(const CSimProfile& profile, QUIL_LteBandInfoV2* record, QString* problem)
{
    return BuildRoutedBandInfo(profile, record, QUIL_LTE_BANDINFO_V2_GROUPS, problem,
                               [record, &profile](int g, int band, const QVector<int>& pIds, const QVector<int>& sIds) {
                                   FillBandPaths(record->primaryHeaders[g], band, pIds, band * 2);
                                   FillPattern(record->primaryData[g], 324, band * 3);
                                   FillBandPaths(record->secondaryHeaders[g], band, sIds, band * 5);
                                   FillPattern(record->secondaryData[g], 164, band * 7);
                                   CSimCapabilityReader reader(profile, QStringLiteral("LTE"));
                                   const QMap<int, SRxRouteDetail> details = RxRouteDetails(reader);
                                   // The route record is pieced from the header and the group's data.
                                   std::uint8_t* ph = reinterpret_cast<std::uint8_t*>(&record->primaryHeaders[g]);
                                   std::uint8_t* pd = record->primaryData[g];
                                   WriteRxRouteDetails(details, pIds, 16, 2, 1, [ph, pd](int) {
                                       return [ph, pd](int o) -> std::uint8_t* {
                                           return o < 38 ? ph + o + 62 : (o < 294 ? pd + o + 30 : ph + o - 146);
                                       };
                                   });
                                   std::uint8_t* sh = reinterpret_cast<std::uint8_t*>(&record->secondaryHeaders[g]);
                                   std::uint8_t* sd = record->secondaryData[g];
                                   WriteRxRouteDetails(details, sIds, 8, 2, 2, [sh, sd](int) {
                                       return [sh, sd](int o) -> std::uint8_t* {
                                           return o < 14 ? sh + o + 30 : (o < 142 ? sd + o + 22 : sh + o - 74);
                                       };
                                   });
                               });
}

bool CSimLteBandInfo::BuildV3(const CSimProfile& profile, QUIL_LteBandInfoV3* record, QString* problem)
{
    return BuildRoutedBandInfo(profile, record, QUIL_LTE_BANDINFO_V3_GROUPS, problem,
                               [record, &profile](int g, int band, const QVector<int>& pIds, const QVector<int>& sIds) {
                                   FillBandPaths(record->primaryHeaders[g], band, pIds, band * 2);
                                   FillBandPaths(record->secondaryItems[g], band, sIds, band * 5);
                                   CSimCapabilityReader reader(profile, QStringLiteral("LTE"));
                                   const QMap<int, SRxRouteDetail> details = RxRouteDetails(reader);
                                   std::uint8_t* pd = record->primaryHeaders[g].detail;
                                   std::uint8_t* sd = record->secondaryItems[g].detail;
                                   WriteRxRouteDetails(details, pIds, 4, 3, 1, [pd](int) {
                                       return [pd](int o) -> std::uint8_t* { return o >= 6 && o < 90 ? pd + o - 6 : nullptr; };
                                   });
                                   WriteRxRouteDetails(details, sIds, 2, 3, 2, [sd](int) {
                                       return [sd](int o) -> std::uint8_t* { return o >= 6 && o < 48 ? sd + o - 6 : nullptr; };
                                   });
                               });
}

bool CSimLteBandInfo::BuildV4(const CSimProfile& profile, QUIL_LteBandInfoV4* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CSimCapabilityReader reader(profile, QStringLiteral("LTE"));
    const QVector<int> bands = CSimLteCapability::Bands(reader);
    for (int i = 0; i < std::min(bands.size(), QUIL_LTE_BANDINFO_V4_BANDS); ++i)
        record->bands[i].band = static_cast<std::uint16_t>(bands[i]);
    const QVector<SLteRoute> primary = PrimaryRoutes(reader);
    const QMap<int, SRxRouteDetail> details = RxRouteDetails(reader);
    const QMap<int, QPair<int, int>> gainTables = RxRouteGainTables(reader);
    // A route the profile names no gain table for has the first one (type 0, variant 0), as a
    // handset's route does: the filler would name a type no handset has, and its path-loss rows
    // would read as a route without gain stages.
    const auto setGainTable = [&gainTables](int id, std::uint8_t* attributes) {
        const QPair<int, int> table = gainTables.value(id, qMakePair(0, 0));
        attributes[1] = static_cast<std::uint8_t>(table.first);
        attributes[2] = static_cast<std::uint8_t>(table.second);
    };
    for (int i = 0; i < std::min(primary.size(), QUIL_LTE_BANDINFO_V4_PRIMARY); ++i) {
        QUIL_LteBandInfoV4Primary& path = record->primary[i];
        path.band = static_cast<std::uint16_t>(primary[i].band);
        path.pathId = static_cast<std::uint16_t>(primary[i].id);
        FillPattern(path.attributes, sizeof(path.attributes), primary[i].id);
        FillPattern(path.detail, sizeof(path.detail), primary[i].id * 3);
        // Labels the profile does not name read as those of a handset without them.
        std::uint8_t* d = path.detail;
        WriteRxRouteDetail([d](int o) -> std::uint8_t* { return o >= 6 && o < 56 ? d + o - 6 : nullptr; }, 4, 1, 0,
                           details.value(primary[i].id));
        path.attributes[3] = static_cast<std::uint8_t>(details.value(primary[i].id).elna[0]);
        setGainTable(primary[i].id, path.attributes);
    }
    const QVector<SLteRoute> secondary = SecondaryRoutes(reader);
    for (int i = 0; i < std::min(secondary.size(), QUIL_LTE_BANDINFO_V4_SECONDARY); ++i) {
        QUIL_LteBandInfoV4Secondary& path = record->secondary[i];
        path.band = static_cast<std::uint16_t>(secondary[i].band);
        path.pathId = static_cast<std::uint16_t>(secondary[i].id);
        FillPattern(path.attributes, sizeof(path.attributes), secondary[i].id + 1);
        FillPattern(path.detail, sizeof(path.detail), secondary[i].id * 5);
        // Labels the profile does not name read as those of a handset without them.
        std::uint8_t* d = path.detail;
        WriteRxRouteDetail([d](int o) -> std::uint8_t* { return o >= 6 && o < 58 ? d + o - 6 : nullptr; }, 4, 2, 0,
                           details.value(secondary[i].id));
        path.attributes[3] = static_cast<std::uint8_t>(details.value(secondary[i].id).elna[0]);
        setGainTable(secondary[i].id, path.attributes);
    }
    FillTxRoutes(TxCaRoutes(reader), TxRouteDetails(reader), record->txRoutes);
    reader.ApplyBytes("BandInfoBytes", record, sizeof(*record));
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimLteBandInfo::BuildEtRoutes(const CSimProfile& profile, QUIL_LteEtRouteCapability* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CSimCapabilityReader reader(profile, QStringLiteral("LTE"));
    FillRecordRouteGroups(reader, record);
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}

bool CSimLteBandInfo::BuildDpdRoutes(const CSimProfile& profile, QUIL_LteDpdRouteCapability* record, QString* problem)
{
    std::memset(record, 0, sizeof(*record));
    CSimCapabilityReader reader(profile, QStringLiteral("LTE"));
    FillRecordRouteGroups(reader, record);
    record->value = static_cast<std::uint16_t>(reader.UInt("DpdRouteValue", 1, 0xFFFF));
    const QVector<int> dpdBands = reader.Numbers("DpdBands", {}, 1, 255);
    const int count = std::min(dpdBands.size(), 25);
    for (int i = 0; i < count; ++i)
        record->bandList[i] = static_cast<std::uint16_t>(dpdBands[i]);
    record->bandListCount = static_cast<std::uint16_t>(count);
    if (!reader.Ok())
        std::memset(record, 0, sizeof(*record));
    return reader.Report(problem);
}
