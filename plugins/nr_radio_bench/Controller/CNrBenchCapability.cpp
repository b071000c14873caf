#include "Controller/CNrBenchCapability.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>

#include "Controller/NrLogging.h"
#include "common/CSupportQueryScope.h"
#include "connection/CConnectionCtrl.h"
#include "QuilByteOrder.h"
#include "QuilCore.h"
#include "QuilCoreCapability.h"
#include "QuilCoreLteV7.h"
#include "QuilCoreNr.h"
#include "QuilCorePaItems.h"

namespace {

constexpr int kTimeoutMs = 10000;
// Offsets in the receive-gain information record.
constexpr std::size_t kBandEntriesAt = 4;
constexpr std::size_t kFreqBlockAt = 104;
constexpr std::size_t kGainTableAt = offsetof(QUIL_RxGainInfoV7, gainTable);

struct SRouteInfo {
    std::mutex mutex;
    bool queried = false;
    bool valid = false;
    QUIL_NrBandTable bands{};
    std::vector<std::uint8_t> details;       // the route detail table (15005)
    std::vector<std::uint8_t> routeDetails;  // the route details (13201)
};

SRouteInfo& RouteInfo()
{
    static SRouteInfo info;
    return info;
}

// The receive-gain information record (6080 bytes) of NR, or null.
const std::uint8_t* GainRecord(const CNrCapability& nr)
{
    const std::uint8_t* table = nr.GetRxGainInfoV7Table();
    return table != nullptr ? table - kGainTableAt : nullptr;
}

bool RouteTable(const CNrCapability& nr, SRxRouteInfoV7* table)
{
    const std::uint8_t* gain = nr.GetRxGainInfoV7Table();
    if (gain == nullptr)
        return false;
    std::memcpy(table, gain, sizeof(*table));
    return true;
}

}  // namespace

int CNrBenchCapability::GetModemGeneration() const
{
    return GetCapWord3();
}

bool CNrBenchCapability::IsSyncFreeSupported() const
{
    return GetCapabilityStatus().ok && (GetCapWord(13) & 1u) != 0;
}

bool CNrBenchCapability::QueryRouteInfoV7() const
{
    if (!QueryRxGainInfoV7() || GetRxGainInfoV7Table() == nullptr)
        return false;
    SRouteInfo& info = RouteInfo();
    std::lock_guard<std::mutex> lock(info.mutex);
    if (info.queried)
        return info.valid;
    // A failed query is not repeated until the capability is reset.
    info.queried = true;
    static std::once_flag registered;
    std::call_once(registered, [] { CConnectionCtrl::RegisterCapabilityCacheReset(&CNrBenchCapability::ResetRouteInfo); });
    const QuilContext ctx = CConnectionCtrl::GetConnectionContext();
    std::memset(&info.bands, 0, sizeof(info.bands));
    // A table that cannot be read leaves the pages' bands and routes unknown: the failure is kept
    // with the failed queries, so no page built on it passes for the handset's.
    if (const int result = QuilCore_NR_GetBandTable(ctx, kTimeoutMs, &info.bands); result != QUIL_CORE_OK) {
        CSupportQueryScope::Record("QuilCore_NR_GetBandTable", result);
        std::memset(&info.bands, 0, sizeof(info.bands));
        qCWarning(lcNrCapability) << "the NR band table cannot be read";
        return false;
    }
    info.details.assign(std::size_t(QUIL_NR_ROUTE_DETAIL_BYTES), 0);
    if (const int result = QuilCore_NR_GetRouteDetailTable(ctx, kTimeoutMs, info.details.data()); result != QUIL_CORE_OK) {
        CSupportQueryScope::Record("QuilCore_NR_GetRouteDetailTable", result);
        info.details.assign(std::size_t(QUIL_NR_ROUTE_DETAIL_BYTES), 0);
        qCWarning(lcNrCapability) << "the NR route detail table cannot be read";
        return false;
    }
    auto table = std::make_unique<SRxRouteInfoV7>();
    auto request = std::make_unique<SLteRouteInfoV7Request>();
    if (!RouteTable(*this, table.get()))
        return false;
    BuildDetailRequest(*table, request.get());
    info.routeDetails.assign(std::size_t(QUIL_LTE_V7_DETAIL_BYTES), 0);
    if (const int result = QuilCore_MMRF_GetRouteDetailsV7(ctx, kTimeoutMs, request.get(), info.routeDetails.data());
        result != QUIL_CORE_OK) {
        CSupportQueryScope::Record("QuilCore_MMRF_GetRouteDetailsV7", result);
        info.routeDetails.clear();
        qCWarning(lcNrCapability) << "the NR route details cannot be read";
        return false;
    }
    info.valid = true;
    return true;
}

void CNrBenchCapability::ResetRouteInfo()
{
    SRouteInfo& info = RouteInfo();
    std::lock_guard<std::mutex> lock(info.mutex);
    info.queried = false;
    info.valid = false;
    std::memset(&info.bands, 0, sizeof(info.bands));
    info.details.clear();
    info.routeDetails.clear();
}

bool CNrBenchCapability::GetSupportBandListV7(std::vector<SBandEntry>* bands, int isTx) const
{
    bands->clear();
    if (GetModemGeneration() != 1)
        return true;
    if (!QueryRxGainInfoV7() || !QueryRouteInfoV7())
        return false;
    const std::uint8_t* record = GainRecord(*this);
    if (record == nullptr)
        return false;
    QUIL_NrBandTable table;
    {
        SRouteInfo& info = RouteInfo();
        std::lock_guard<std::mutex> lock(info.mutex);
        table = info.bands;
    }
    *bands = DecodeBandList(record, table, isTx);
    return true;
}

std::vector<CNrBenchCapability::SBandEntry> CNrBenchCapability::DecodeBandList(const std::uint8_t* record,
                                                                              const QUIL_NrBandTable& table, int isTx)
{
    std::vector<SBandEntry> bands;
    const int tableCount = std::min<int>(table.count, QUIL_NR_BANDS);
    const std::uint32_t count = quilbytes::LoadLe32(record);
    const int n = count < std::uint32_t(QUIL_RXGAIN_V7_BANDS) ? int(count) : QUIL_RXGAIN_V7_BANDS;
    for (int i = 0; i < n && int(bands.size()) < kMaxBands; ++i) {
        // Each entry: band, downlink-only flag, uplink-only flag.
        const std::uint8_t* e = record + kBandEntriesAt + 4 * std::size_t(i);
        const std::uint16_t band = quilbytes::LoadLe16(e);
        const bool downlinkOnly = e[2] != 0;
        const bool uplinkOnly = e[3] != 0;
        if (band == 0 || (downlinkOnly && isTx == 1) || (uplinkOnly && isTx == 0))
            continue;
        SBandEntry entry;
        entry.band = band;
        entry.restricted = downlinkOnly || uplinkOnly ? 1 : 0;
        for (int k = 0; k < tableCount; ++k)
            if (table.band[k] == band)
                entry.is4x4 = isTx == 1 ? table.tx4x4[k] : table.rx4x4[k];
        bands.push_back(entry);
    }
    if (n > kMaxBands)
        qCDebug(lcNrCapability) << "receive-gain bands beyond" << kMaxBands << "are not offered";
    return bands;
}

bool CNrBenchCapability::GetRouteFreqRangeV7(std::vector<std::uint8_t>* block) const
{
    block->assign(std::size_t(kFreqBlockBytes), 0);
    if (GetModemGeneration() != 1)
        return true;
    if (!QueryRxGainInfoV7())
        return false;
    const std::uint8_t* record = GainRecord(*this);
    if (record == nullptr)
        return false;
    block->assign(record + kFreqBlockAt, record + kFreqBlockAt + kFreqBlockBytes);
    return true;
}

bool CNrBenchCapability::GetRxRouteCapV7(std::vector<SRxRoute>* routes, bool withDetail) const
{
    routes->clear();
    if (GetModemGeneration() != 1)
        return true;
    auto table = std::make_unique<SRxRouteInfoV7>();
    if (!QueryRxGainInfoV7() || !RouteTable(*this, table.get()))
        return false;
    *routes = DecodeRxRoutes(*table);
    if (!withDetail)
        return true;
    if (!QueryRouteInfoV7())
        return false;
    SRouteInfo& info = RouteInfo();
    std::lock_guard<std::mutex> lock(info.mutex);
    AddRxDetails(routes, info.routeDetails, info.details);
    return true;
}

bool CNrBenchCapability::GetTxRouteCapV7(std::vector<STxRoute>* routes, bool withDetail) const
{
    routes->clear();
    if (GetModemGeneration() != 1)
        return true;
    auto table = std::make_unique<SRxRouteInfoV7>();
    if (!QueryRxGainInfoV7() || !RouteTable(*this, table.get()))
        return false;
    *routes = DecodeTxRoutes(*table);
    if (!withDetail)
        return true;
    if (!QueryRouteInfoV7())
        return false;
    SRouteInfo& info = RouteInfo();
    std::lock_guard<std::mutex> lock(info.mutex);
    AddTxDetails(routes, info.routeDetails);
    return true;
}

void CNrBenchCapability::BuildDetailRequest(const SRxRouteInfoV7& table, SLteRouteInfoV7Request* request)
{
    std::memset(request, 0, sizeof(*request));
    request->zero = 1;  // the RAT: NR
    int pairs = 0;
    for (const STxRoute& tx : DecodeTxRoutes(table))
        for (int k = 0; k < tx.regions && pairs < 255; ++k) {
            request->txPair[pairs].route = tx.route;
            request->txPair[pairs].value = tx.bounds[k];
            ++pairs;
        }
    request->txPairCount = static_cast<std::uint8_t>(pairs);
    int counts[3] = {0, 0, 0};
    for (const SRxRoute& r : DecodeRxRoutes(table)) {
        int& n = counts[r.type == 2 ? 2 : 1];
        if (n >= 255)
            continue;
        (r.type == 2 ? request->type2Route : request->type1Route)[n++] = r.route;
    }
    request->type1Count = static_cast<std::uint8_t>(counts[1]);
    request->type2Count = static_cast<std::uint8_t>(counts[2]);
}

void CNrBenchCapability::AddRxDetails(std::vector<SRxRoute>* routes, const std::vector<std::uint8_t>& details,
                                      const std::vector<std::uint8_t>& paired)
{
    const std::vector<SLtePairedTxRouteV7> pairings = DecodePairedTxRoutesV7(paired.data(), paired.size());
    int index[3] = {0, 0, 0};
    for (SRxRoute& r : *routes) {
        const int type = r.type == 2 ? 2 : 1;
        const int i = index[type]++;
        const std::size_t at = std::size_t(type == 2 ? QUIL_LTE_V7_TYPE2_DETAILS_AT : QUIL_LTE_V7_TYPE1_DETAILS_AT) +
                               std::size_t(i) * QUIL_LTE_V7_RX_DETAIL;
        if (i < 255 && details.size() >= at + QUIL_LTE_V7_RX_DETAIL)
            r.hw = ParseRxDetailV7(details.data() + at, type);
        if (type != 1)
            continue;
        for (const SLtePairedTxRouteV7& p : pairings)
            if (p.rxRoute == r.route) {
                for (int k = 0; k < p.count; ++k)
                    r.pairedTx << QString::number(p.txRoute[k]);
                break;
            }
    }
}

void CNrBenchCapability::AddTxDetails(std::vector<STxRoute>* routes, const std::vector<std::uint8_t>& details)
{
    // One detail per region, routes in table order.
    int k = 0;
    for (STxRoute& r : *routes)
        for (int j = 0; j < r.regions && j < 4; ++j, ++k) {
            const std::size_t at = std::size_t(QUIL_LTE_V7_TX_DETAILS_AT) + std::size_t(k) * QUIL_LTE_V7_TX_DETAIL;
            if (k < 255 && details.size() >= at + QUIL_LTE_V7_TX_DETAIL)
                r.hw[j] = ParseTxDetailV7(details.data() + at);
        }
}

std::vector<CNrBenchCapability::SRxRoute> CNrBenchCapability::DecodeRxRoutes(const SRxRouteInfoV7& table)
{
    std::vector<SRxRoute> routes;
    const int n1 = std::min<int>(table.type1Count, QUIL_V7_TYPE1_ROUTES);
    const int n2 = std::min<int>(table.type2Count, QUIL_V7_TYPE2_ROUTES);
    for (int i = 0; i < n1; ++i)
        routes.push_back({table.type1[i].band, table.type1[i].route, 1});
    for (int i = 0; i < n2; ++i)
        routes.push_back({table.type2[i].band, table.type2[i].route, 2});
    return routes;
}

std::vector<CNrBenchCapability::STxRoute> CNrBenchCapability::DecodeTxRoutes(const SRxRouteInfoV7& table)
{
    std::vector<STxRoute> routes;
    const int n = std::min<int>(table.aptCount, QUIL_V7_APT_ROUTES);
    for (int i = 0; i < n; ++i) {
        STxRoute r;
        r.band = table.apt[i].band;
        r.route = table.apt[i].route;
        r.regions = table.apt[i].bandwidthCount < 4 ? table.apt[i].bandwidthCount : 4;
        for (int k = 0; k < 4; ++k)
            r.bounds[k] = table.apt[i].bandwidths[k];
        routes.push_back(r);
    }
    return routes;
}

bool CNrBenchCapability::IsType2RxRoute(std::uint16_t route) const
{
    std::vector<SRxRoute> routes;
    if (!GetRxRouteCapV7(&routes))
        return false;
    for (const SRxRoute& r : routes)
        if (r.type == 2 && r.route == route)
            return true;
    return false;
}
