#include "sim/capability/CSimLteRouteModelV7.h"

#include <cstring>

#include <QMap>
#include <QStringList>

#include "sim/capability/CSimCapabilityReader.h"
#include "sim/capability/CSimLteCapability.h"
#include "QuilCore.h"
#include "QuilCorePaItems.h"
#include "QuilByteOrder.h"

namespace {

bool ReadTables(const CSimProfile& profile, QUIL_RxGainInfoV7* gain, SRxRouteInfoV7* routes, QString* problem,
                int ratSelector = 0)
{
    if (!CSimLteCapability::BuildRxGainInfoV7(profile, ratSelector, gain, problem))
        return false;
    std::memcpy(routes, gain->gainTable, sizeof(*routes));
    return true;
}

// The hardware a route tells about itself (V7TxDetails, V7RxDetails).
struct SHw {
    quint64 antMask = 1;
    int fe = 0;
    QByteArray port[2];
    int sx[2] = {0, 0};
    QVector<int> pairs;
};

bool ParsePairs(const QString& text, int room, QVector<int>* pairs)
{
    for (const QString& pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        quint64 v = 0;
        if (!CSimCapabilityReader::ParseUInt(pair, 0xFFFF, &v) || pairs->size() >= room)
            return false;
        pairs->append(int(v));
    }
    return true;
}

// `route: antenna mask: FE route: port[/port]: STX or SRX[/SRX of path 1][: MIMO pairs]`.
QMap<int, SHw> Details(CSimCapabilityReader& reader, const char* key, bool rx, int room)
{
    QMap<int, SHw> out;
    for (const QString& entry : reader.Lines(key)) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        SHw hw;
        quint64 route = 0;
        quint64 v = 0;
        bool ok = (parts.size() == 5 || parts.size() == 6) && CSimCapabilityReader::ParseUInt(parts[0], 0xFFFF, &route) &&
                  CSimCapabilityReader::ParseUInt(parts[1], 0xFFFFFFFFu, &hw.antMask) &&
                  CSimCapabilityReader::ParseUInt(parts[2], 0xFFFF, &v);
        hw.fe = int(v);
        if (ok) {
            const QStringList ports = parts[3].split(QLatin1Char('/'));
            ok = ports.size() == (rx ? 2 : 1);
            for (int i = 0; ok && i < ports.size(); ++i) {
                hw.port[i] = ports[i].trimmed().toLatin1();
                ok = hw.port[i].size() <= 16;
            }
        }
        if (ok) {
            const QStringList sx = parts[4].split(QLatin1Char('/'));
            ok = sx.size() == 1 || (rx && sx.size() == 2);
            for (int i = 0; ok && i < sx.size(); ++i) {
                ok = CSimCapabilityReader::ParseUInt(sx[i], 0xFF, &v);
                hw.sx[i] = int(v);
            }
        }
        ok = ok && (parts.size() == 5 || ParsePairs(parts[5], room, &hw.pairs));
        if (!ok) {
            reader.Fail(key, QStringLiteral("expects 'route: antenna mask: FE route: %1: %2[: up to %3 MIMO pairs]', "
                                            "not '%4'")
                                 .arg(rx ? QStringLiteral("port/port") : QStringLiteral("port"))
                                 .arg(rx ? QStringLiteral("srx[/srx of path 1]") : QStringLiteral("stx"))
                                 .arg(room)
                                 .arg(entry));
            return {};
        }
        out.insert(int(route), hw);
    }
    return out;
}

// A route without a line: one antenna (two on RX), FE route = route, ports named after it.
SHw DefaultHw(int route, bool rx)
{
    SHw hw;
    hw.antMask = rx ? 3 : 1;
    hw.fe = route;
    hw.port[0] = (rx ? "RX_M_" : "TX_") + QByteArray::number(route);
    hw.port[1] = "RX_D_" + QByteArray::number(route);
    hw.sx[1] = rx ? 1 : 0;
    return hw;
}

void FillTxDetail(std::uint8_t* at, const SHw& hw)
{
    quilbytes::StoreLe32(at, std::uint32_t(hw.antMask));
    quilbytes::StoreLe16(at + 4, std::uint16_t(hw.fe));
    std::memcpy(at + 6, hw.port[0].constData(), std::size_t(hw.port[0].size()));
    at[22] = static_cast<std::uint8_t>(hw.sx[0]);
    at[23] = static_cast<std::uint8_t>(hw.pairs.size());
    for (int i = 0; i < hw.pairs.size(); ++i)
        quilbytes::StoreLe16(at + 24 + 2 * i, std::uint16_t(hw.pairs[i]));
}

void FillRxDetail(std::uint8_t* at, const SHw& hw, int type)
{
    quilbytes::StoreLe32(at, std::uint32_t(hw.antMask));
    quilbytes::StoreLe16(at + 4, std::uint16_t(hw.fe));
    std::memcpy(at + 6, hw.port[0].constData(), std::size_t(hw.port[0].size()));
    std::memcpy(at + 22, hw.port[1].constData(), std::size_t(hw.port[1].size()));
    at[38] = static_cast<std::uint8_t>(hw.sx[0]);
    const int countAt = type == 2 ? 40 : 39;
    if (type == 2)
        at[39] = static_cast<std::uint8_t>(hw.sx[1]);
    at[countAt] = static_cast<std::uint8_t>(hw.pairs.size());
    for (int i = 0; i < hw.pairs.size(); ++i)
        quilbytes::StoreLe16(at + (type == 2 ? 42 : 40) + 2 * i, std::uint16_t(hw.pairs[i]));
}

}  // namespace

int CSimLteRouteModelV7::BandValues(const CSimProfile& profile, SLteBandValueV7* record, QString* detail,
                                    QString* problem)
{
    QUIL_RxGainInfoV7 gain;
    SRxRouteInfoV7 routes;
    if (!ReadTables(profile, &gain, &routes, problem))
        return QUIL_CORE_ERROR;
    CSimCapabilityReader reader(profile, QStringLiteral("LTE"));
    QMap<int, int> mimo;
    for (const QString& entry : reader.List("V7BandMimo", {})) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        quint64 band = 0;
        quint64 value = 0;
        if (parts.size() != 2 || !CSimCapabilityReader::ParseUInt(parts[0], 0xFFFF, &band) ||
            !CSimCapabilityReader::ParseUInt(parts[1], 0xFF, &value)) {
            reader.Fail("V7BandMimo", QStringLiteral("expects 'band:value' entries, not '%1'").arg(entry));
            break;
        }
        mimo.insert(int(band), int(value));
    }
    if (!reader.Report(problem))
        return QUIL_CORE_ERROR;
    std::memset(record, 0, sizeof(*record));
    int count = 0;
    for (std::uint32_t i = 0; i < gain.bandCount && count < QUIL_LTE_V7_BAND_VALUES; ++i) {
        if (gain.bands[i].band == 0)
            continue;
        record->band[count] = gain.bands[i].band;
        record->value[count] = static_cast<std::uint8_t>(mimo.value(gain.bands[i].band, 2));
        ++count;
    }
    record->count = static_cast<std::uint8_t>(count);
    *detail += QStringLiteral(";bands=%1").arg(count);
    return QUIL_CORE_OK;
}

int CSimLteRouteModelV7::PairedTxRoutes(const CSimProfile& profile, bool longForm, std::uint8_t* record,
                                        QString* detail, QString* problem, int ratSelector)
{
    const bool nr = ratSelector == 1;
    // The NR route detail table has the short form only.
    if (!nr) {
        QUIL_LteCapability capability;
        if (!CSimLteCapability::Build(profile, &capability, problem))
            return QUIL_CORE_ERROR;
        std::uint32_t word272 = 0;
        std::memcpy(&word272, reinterpret_cast<const std::uint8_t*>(&capability) + 272, sizeof word272);
        if (((word272 & 1u) != 0) != longForm) {
            *detail += QStringLiteral(";offset272=%1").arg(word272);
            return QUIL_CORE_NOT_SUPPORTED;
        }
    }
    QUIL_RxGainInfoV7 gain;
    SRxRouteInfoV7 routes;
    if (!ReadTables(profile, &gain, &routes, problem, ratSelector))
        return QUIL_CORE_ERROR;
    const int capacity = longForm ? QUIL_LTE_V7_PAIRED_LONG : QUIL_LTE_V7_PAIRED_SHORT;
    // `rx route: TX routes` replaces the pairing by band for that RX route.
    CSimCapabilityReader reader(profile, nr ? QStringLiteral("NR") : QStringLiteral("LTE"));
    QMap<int, QVector<int>> pairedBy;
    for (const QString& entry : reader.Lines("V7PairedTxRoutes")) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        quint64 rx = 0;
        QVector<int> tx;
        if (parts.size() != 2 || !CSimCapabilityReader::ParseUInt(parts[0], 0xFFFF, &rx) ||
            !ParsePairs(parts[1], QUIL_LTE_V7_PAIRED_TX, &tx)) {
            reader.Fail("V7PairedTxRoutes", QStringLiteral("expects 'rx route: up to %1 TX routes', not '%2'")
                                                .arg(int(QUIL_LTE_V7_PAIRED_TX))
                                                .arg(entry));
            break;
        }
        pairedBy.insert(int(rx), tx);
    }
    if (!reader.Report(problem))
        return QUIL_CORE_ERROR;
    std::memset(record, 0, std::size_t(longForm ? QUIL_LTE_V7_PAIRED_LONG_BYTES : QUIL_LTE_V7_PAIRED_SHORT_BYTES));
    int count = 0;
    for (int i = 0; i < routes.type1Count && count < capacity; ++i) {
        SLtePairedTxRouteV7 entry{};
        entry.rxRoute = routes.type1[i].route;
        if (pairedBy.contains(entry.rxRoute)) {
            for (int tx : pairedBy.value(entry.rxRoute))
                entry.txRoute[entry.count++] = static_cast<std::uint16_t>(tx);
        } else {
            for (int k = 0; k < routes.aptCount && entry.count < QUIL_LTE_V7_PAIRED_TX; ++k)
                if (routes.apt[k].band == routes.type1[i].band)
                    entry.txRoute[entry.count++] = routes.apt[k].route;
        }
        std::memcpy(record + 2 + std::size_t(count) * sizeof entry, &entry, sizeof entry);
        ++count;
    }
    record[0] = static_cast<std::uint8_t>(count & 0xFF);
    record[1] = static_cast<std::uint8_t>(count >> 8);
    *detail += QStringLiteral(";entries=%1").arg(count);
    return QUIL_CORE_OK;
}

int CSimLteRouteModelV7::RouteDetails(const CSimProfile& profile, const SLteRouteInfoV7Request& request,
                                      std::uint8_t* record, QString* detail, QString* problem, int ratSelector)
{
    QUIL_RxGainInfoV7 gain;
    SRxRouteInfoV7 routes;
    if (!ReadTables(profile, &gain, &routes, problem, ratSelector))
        return QUIL_CORE_ERROR;
    *detail += QStringLiteral(";type1=%1;type2=%2;tx=%3")
                   .arg(request.type1Count)
                   .arg(request.type2Count)
                   .arg(request.txPairCount);
    // Only routes of the table have details; a route it lacks is refused.
    const auto hasRoute = [](const auto* list, int n, int route) {
        for (int i = 0; i < n; ++i)
            if (list[i].route == route)
                return true;
        return false;
    };
    for (int i = 0; i < request.type1Count; ++i)
        if (!hasRoute(routes.type1, routes.type1Count, request.type1Route[i])) {
            *detail += QStringLiteral(";unknown=%1").arg(request.type1Route[i]);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
    for (int i = 0; i < request.type2Count; ++i)
        if (!hasRoute(routes.type2, routes.type2Count, request.type2Route[i])) {
            *detail += QStringLiteral(";unknown=%1").arg(request.type2Route[i]);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
    for (int i = 0; i < request.txPairCount; ++i)
        if (!hasRoute(routes.apt, routes.aptCount, request.txPair[i].route)) {
            *detail += QStringLiteral(";unknown=%1").arg(request.txPair[i].route);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
    CSimCapabilityReader reader(profile, ratSelector == 1 ? QStringLiteral("NR") : QStringLiteral("LTE"));
    const QMap<int, SHw> rxHw = Details(reader, "V7RxDetails", true, 5);
    const QMap<int, SHw> txHw = Details(reader, "V7TxDetails", false, 6);
    if (!reader.Report(problem))
        return QUIL_CORE_ERROR;
    const auto hwOf = [](const QMap<int, SHw>& map, int route, bool rx) {
        return map.contains(route) ? map.value(route) : DefaultHw(route, rx);
    };
    std::memset(record, 0, QUIL_LTE_V7_DETAIL_BYTES);
    for (int i = 0; i < request.type1Count; ++i)
        FillRxDetail(record + QUIL_LTE_V7_TYPE1_DETAILS_AT + i * QUIL_LTE_V7_RX_DETAIL,
                     hwOf(rxHw, request.type1Route[i], true), 1);
    for (int i = 0; i < request.type2Count; ++i)
        FillRxDetail(record + QUIL_LTE_V7_TYPE2_DETAILS_AT + i * QUIL_LTE_V7_RX_DETAIL,
                     hwOf(rxHw, request.type2Route[i], true), 2);
    for (int i = 0; i < request.txPairCount; ++i)
        FillTxDetail(record + QUIL_LTE_V7_TX_DETAILS_AT + i * QUIL_LTE_V7_TX_DETAIL,
                     hwOf(txHw, request.txPair[i].route, false));
    return QUIL_CORE_OK;
}
