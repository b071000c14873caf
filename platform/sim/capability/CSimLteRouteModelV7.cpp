#include "sim/capability/CSimLteRouteModelV7.h"

#include <cstring>

#include "sim/capability/CSimLteCapability.h"
#include "QuilCore.h"
#include "QuilCorePaItems.h"

namespace {

bool ReadTables(const CSimProfile& profile, QUIL_RxGainInfoV7* gain, SRxRouteInfoV7* routes, QString* problem)
{
    if (!CSimLteCapability::BuildRxGainInfoV7(profile, 0, gain, problem))
        return false;
    std::memcpy(routes, gain->gainTable, sizeof(*routes));
    return true;
}

// A detail the handset keeps per route: the route number, then bytes that follow from it, so
// that copies can be told apart.
void FillDetail(std::uint8_t* at, int size, int route, int salt)
{
    at[0] = static_cast<std::uint8_t>(route & 0xFF);
    at[1] = static_cast<std::uint8_t>(route >> 8);
    for (int i = 2; i < size; ++i)
        at[i] = static_cast<std::uint8_t>((route * 7 + i * 3 + salt) & 0xFF);
}

}  // namespace

int CSimLteRouteModelV7::BandValues(const CSimProfile& profile, SLteBandValueV7* record, QString* detail,
                                    QString* problem)
{
    QUIL_RxGainInfoV7 gain;
    SRxRouteInfoV7 routes;
    if (!ReadTables(profile, &gain, &routes, problem))
        return QUIL_CORE_ERROR;
    std::memset(record, 0, sizeof(*record));
    int count = 0;
    for (std::uint32_t i = 0; i < gain.bandCount && count < QUIL_LTE_V7_BAND_VALUES; ++i) {
        if (gain.bands[i].band == 0)
            continue;
        record->band[count] = gain.bands[i].band;
        record->value[count] = 2;
        ++count;
    }
    record->count = static_cast<std::uint8_t>(count);
    *detail += QStringLiteral(";bands=%1").arg(count);
    return QUIL_CORE_OK;
}

int CSimLteRouteModelV7::PairedTxRoutes(const CSimProfile& profile, bool longForm, std::uint8_t* record,
                                        QString* detail, QString* problem)
{
    QUIL_LteCapability capability;
    if (!CSimLteCapability::Build(profile, &capability, problem))
        return QUIL_CORE_ERROR;
    std::uint32_t word272 = 0;
    std::memcpy(&word272, reinterpret_cast<const std::uint8_t*>(&capability) + 272, sizeof word272);
    if (((word272 & 1u) != 0) != longForm) {
        *detail += QStringLiteral(";offset272=%1").arg(word272);
        return QUIL_CORE_NOT_SUPPORTED;
    }
    QUIL_RxGainInfoV7 gain;
    SRxRouteInfoV7 routes;
    if (!ReadTables(profile, &gain, &routes, problem))
        return QUIL_CORE_ERROR;
    const int capacity = longForm ? QUIL_LTE_V7_PAIRED_LONG : QUIL_LTE_V7_PAIRED_SHORT;
    std::memset(record, 0, std::size_t(longForm ? QUIL_LTE_V7_PAIRED_LONG_BYTES : QUIL_LTE_V7_PAIRED_SHORT_BYTES));
    int count = 0;
    for (int i = 0; i < routes.type1Count && count < capacity; ++i) {
        SLtePairedTxRouteV7 entry{};
        entry.rxRoute = routes.type1[i].route;
        for (int k = 0; k < routes.aptCount && entry.count < QUIL_LTE_V7_PAIRED_TX; ++k)
            if (routes.apt[k].band == routes.type1[i].band)
                entry.txRoute[entry.count++] = routes.apt[k].route;
        std::memcpy(record + 2 + std::size_t(count) * sizeof entry, &entry, sizeof entry);
        ++count;
    }
    record[0] = static_cast<std::uint8_t>(count & 0xFF);
    record[1] = static_cast<std::uint8_t>(count >> 8);
    *detail += QStringLiteral(";entries=%1").arg(count);
    return QUIL_CORE_OK;
}

int CSimLteRouteModelV7::RouteDetails(const CSimProfile& profile, const SLteRouteInfoV7Request& request,
                                      std::uint8_t* record, QString* detail, QString* problem)
{
    QUIL_RxGainInfoV7 gain;
    SRxRouteInfoV7 routes;
    if (!ReadTables(profile, &gain, &routes, problem))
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
    std::memset(record, 0, QUIL_LTE_V7_DETAIL_BYTES);
    for (int i = 0; i < request.type1Count; ++i)
        FillDetail(record + QUIL_LTE_V7_TYPE1_DETAILS_AT + i * QUIL_LTE_V7_RX_DETAIL, QUIL_LTE_V7_RX_DETAIL,
                   request.type1Route[i], 1);
    for (int i = 0; i < request.type2Count; ++i)
        FillDetail(record + QUIL_LTE_V7_TYPE2_DETAILS_AT + i * QUIL_LTE_V7_RX_DETAIL, QUIL_LTE_V7_RX_DETAIL,
                   request.type2Route[i], 2);
    for (int i = 0; i < request.txPairCount; ++i)
        FillDetail(record + QUIL_LTE_V7_TX_DETAILS_AT + i * QUIL_LTE_V7_TX_DETAIL, QUIL_LTE_V7_TX_DETAIL,
                   request.txPair[i].route, int(request.txPair[i].value & 0xFF));
    return QUIL_CORE_OK;
}
