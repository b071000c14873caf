#include "sim/capability/CSimV7Routes.h"

#include <algorithm>
#include <cstring>

#include <QStringList>

#include "sim/capability/CSimCapabilityReader.h"

namespace {

QVector<CSimV7Routes::SRoute> Routes(CSimCapabilityReader& reader, const char* key,
                                     const QVector<CSimV7Routes::SRoute>& def, int capacity)
{
    if (!reader.Has(key))
        return def;
    QVector<CSimV7Routes::SRoute> out;
    for (const QString& entry : reader.List(key, {})) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        quint64 band = 0;
        quint64 route = 0;
        if (parts.size() != 2 || !CSimCapabilityReader::ParseUInt(parts[0], 0xFFFF, &band) ||
            !CSimCapabilityReader::ParseUInt(parts[1], 0xFFFF, &route) || out.size() >= capacity) {
            reader.Fail(key, QStringLiteral("expects at most %1 'band:route' entries, not '%2'").arg(capacity).arg(entry));
            return def;
        }
        out.append(CSimV7Routes::SRoute{static_cast<int>(band), static_cast<int>(route)});
    }
    return out;
}

QVector<CSimV7Routes::SAptRoute> AptRoutes(CSimCapabilityReader& reader, const QVector<CSimV7Routes::SAptRoute>& def)
{
    const char* const key = "V7AptRoutes";
    if (!reader.Has(key))
        return def;
    QVector<CSimV7Routes::SAptRoute> out;
    for (const QString& entry : reader.List(key, {})) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        CSimV7Routes::SAptRoute route;
        quint64 band = 0;
        quint64 number = 0;
        bool ok = parts.size() == 3 && CSimCapabilityReader::ParseUInt(parts[0], 0xFFFF, &band) &&
                  CSimCapabilityReader::ParseUInt(parts[1], 0xFFFF, &number) && out.size() < QUIL_V7_APT_ROUTES;
        const QStringList bandwidths = ok ? parts[2].split(QLatin1Char('/')) : QStringList();
        ok = ok && !bandwidths.isEmpty() && bandwidths.size() <= QUIL_V7_APT_BANDWIDTHS;
        for (int i = 0; ok && i < bandwidths.size(); ++i) {
            quint64 value = 0;
            ok = CSimCapabilityReader::ParseUInt(bandwidths[i], 0xFFFFFFFFu, &value);
            route.bandwidths.append(static_cast<quint32>(value));
        }
        if (!ok) {
            reader.Fail(key, QStringLiteral("expects at most %1 'band:route:bw[/bw...]' entries of 1 to 4 bandwidths, "
                                            "not '%2'")
                                 .arg(QUIL_V7_APT_ROUTES)
                                 .arg(entry));
            return def;
        }
        route.band = static_cast<int>(band);
        route.route = static_cast<int>(number);
        out.append(route);
    }
    return out;
}

}  // namespace

CSimV7Routes::STable CSimV7Routes::Read(CSimCapabilityReader& reader, const QVector<int>& bands)
{
    QVector<SAptRoute> aptDefault;
    QVector<SRoute> type1Default;
    for (int band : bands) {
        if (band == 0 || aptDefault.size() >= QUIL_V7_APT_ROUTES)
            continue;
        const int route = aptDefault.size();
        aptDefault.append(SAptRoute{band, route, {20000u}});
        type1Default.append(SRoute{band, route});
    }
    STable table;
    table.apt = AptRoutes(reader, aptDefault);
    table.type1 = Routes(reader, "V7Type1Routes", type1Default, QUIL_V7_TYPE1_ROUTES);
    table.type2 = Routes(reader, "V7Type2Routes", {}, QUIL_V7_TYPE2_ROUTES);
    return table;
}

void CSimV7Routes::Fill(const STable& table, SRxRouteInfoV7* out)
{
    std::memset(out, 0, sizeof(*out));
    out->aptCount = static_cast<std::uint16_t>(std::min(table.apt.size(), int(QUIL_V7_APT_ROUTES)));
    for (int i = 0; i < out->aptCount; ++i) {
        QUIL_V7AptRouteEntry& entry = out->apt[i];
        entry.band = static_cast<std::uint16_t>(table.apt[i].band);
        entry.route = static_cast<std::uint16_t>(table.apt[i].route);
        entry.bandwidthCount =
            static_cast<std::uint16_t>(std::min(table.apt[i].bandwidths.size(), int(QUIL_V7_APT_BANDWIDTHS)));
        for (int k = 0; k < entry.bandwidthCount; ++k)
            entry.bandwidths[k] = table.apt[i].bandwidths[k];
    }
    out->type1Count = static_cast<std::uint16_t>(std::min(table.type1.size(), int(QUIL_V7_TYPE1_ROUTES)));
    for (int i = 0; i < out->type1Count; ++i)
        out->type1[i] = QUIL_V7Type1RouteEntry{static_cast<std::uint16_t>(table.type1[i].band),
                                               static_cast<std::uint16_t>(table.type1[i].route)};
    out->type2Count = static_cast<std::uint16_t>(std::min(table.type2.size(), int(QUIL_V7_TYPE2_ROUTES)));
    for (int i = 0; i < out->type2Count; ++i) {
        out->type2[i].band = static_cast<std::uint16_t>(table.type2[i].band);
        out->type2[i].route = static_cast<std::uint16_t>(table.type2[i].route);
    }
}
