#include "Controller/CLteRouteModelV7.h"

#include <cstring>
#include <memory>
#include <mutex>

#include "capability/CLteCapability.h"
#include "connection/CConnectionCtrl.h"
#include "QuilCore.h"

namespace {

constexpr int kTimeoutMs = 10000;

// Offsets in the receive-gain information's route table (its gain-table area).
constexpr int kTxCountAt = 0;
constexpr int kType1CountAt = 2;
constexpr int kType2CountAt = 4;
constexpr int kTxEntriesAt = 8;
constexpr int kTxEntry = 24;
constexpr int kType1EntriesAt = 2408;
constexpr int kType1Entry = 4;
constexpr int kType2EntriesAt = 2808;
constexpr int kType2Entry = 10;
constexpr int kMaxTxRoutes = 100;
constexpr int kMaxRxRoutes = 100;

struct SModel {
    std::mutex mutex;
    std::uint64_t resets = ~std::uint64_t(0);
    CLteRouteModelV7::SStatus status;
    SLteBandValueV7 bands{};
    std::vector<std::uint8_t> paired;
    std::vector<std::uint8_t> details;
};

SModel& Model()
{
    static SModel model;
    return model;
}

// Drops what was read under an earlier capability cache.
void Refresh(SModel& m)
{
    const std::uint64_t resets = CLteCapability::ResetCount();
    if (m.resets == resets)
        return;
    m.resets = resets;
    m.status = CLteRouteModelV7::SStatus{};
    m.bands = SLteBandValueV7{};
    m.paired.clear();
    m.details.clear();
}

std::uint16_t U16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t U32(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) | (std::uint32_t(at[1]) << 8) | (std::uint32_t(at[2]) << 16) |
           (std::uint32_t(at[3]) << 24);
}

int Count(const std::uint8_t* table, int at, int max)
{
    const int n = U16(table + at);
    return n < max ? n : max;
}

}  // namespace

std::vector<CLteRouteModelV7::SRoute> CLteRouteModelV7::RxRoutes(int type)
{
    std::vector<SRoute> routes;
    const std::uint8_t* table = CLteCapability().GetRxGainInfoV7Table();
    if (table == nullptr)
        return routes;
    const bool second = type == 2;
    const int n = Count(table, second ? kType2CountAt : kType1CountAt, kMaxRxRoutes);
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* e = table + (second ? kType2EntriesAt + i * kType2Entry : kType1EntriesAt + i * kType1Entry);
        routes.push_back(SRoute{U16(e), U16(e + 2), second ? e[8] : std::uint8_t(0)});
    }
    return routes;
}

std::vector<CLteRouteModelV7::STxRoute> CLteRouteModelV7::TxRoutes()
{
    std::vector<STxRoute> routes;
    const std::uint8_t* table = CLteCapability().GetRxGainInfoV7Table();
    if (table == nullptr)
        return routes;
    const int n = Count(table, kTxCountAt, kMaxTxRoutes);
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* e = table + kTxEntriesAt + i * kTxEntry;
        STxRoute route;
        route.first = U16(e);
        route.route = U16(e + 2);
        route.count = U16(e + 4) < 4 ? U16(e + 4) : 4;
        for (int k = 0; k < 4; ++k)
            route.values[k] = U32(e + 8 + 4 * k);
        routes.push_back(route);
    }
    return routes;
}

std::uint8_t CLteRouteModelV7::GetRxRouteTypeV7(int route)
{
    for (const SRoute& r : RxRoutes(2))
        if (r.route == route)
            return r.flag;
    return 0;
}

bool CLteRouteModelV7::QueryRouteInfoV7()
{
    CLteCapability capability;
    if (!capability.QueryRxGainInfoV7())
        return false;
    SModel& m = Model();
    std::lock_guard<std::mutex> lock(m.mutex);
    Refresh(m);
    if (m.status.queried)
        return true;  // whatever the first attempt gave
    if (!capability.QueryCapability())
        return false;
    m.status = SStatus{true, true, false};
    const QuilContext ctx = CConnectionCtrl::GetConnectionContext();

    SLteBandValueV7 bands{};
    if (QuilCore_LTE_GetBandValuesV7(ctx, kTimeoutMs, &bands) != QUIL_CORE_OK)
        return false;
    const bool longForm = capability.IsCapOffset272Set();
    std::vector<std::uint8_t> paired(
        std::size_t(longForm ? QUIL_LTE_V7_PAIRED_LONG_BYTES : QUIL_LTE_V7_PAIRED_SHORT_BYTES), 0);
    const int pairedResult = longForm ? QuilCore_LTE_GetPairedTxRoutesLongV7(ctx, kTimeoutMs, paired.data())
                                      : QuilCore_LTE_GetPairedTxRoutesV7(ctx, kTimeoutMs, paired.data());
    if (pairedResult != QUIL_CORE_OK)
        return false;

    // The routes whose details are wanted: every TX sub-entry, then the type-1 and type-2 RX
    // routes, each list in table order; the counts are 8-bit.
    auto request = std::make_unique<SLteRouteInfoV7Request>();
    std::memset(request.get(), 0, sizeof(*request));
    int pairs = 0;
    for (const STxRoute& tx : TxRoutes())
        for (int k = 0; k < tx.count && pairs < 255; ++k) {
            request->txPair[pairs].route = tx.route;
            request->txPair[pairs].value = tx.values[k];
            ++pairs;
        }
    request->txPairCount = static_cast<std::uint8_t>(pairs);
    const std::vector<SRoute> type1 = RxRoutes(1);
    const std::vector<SRoute> type2 = RxRoutes(2);
    for (std::size_t i = 0; i < type1.size() && i < 255; ++i)
        request->type1Route[i] = type1[i].route;
    request->type1Count = static_cast<std::uint8_t>(type1.size() < 255 ? type1.size() : 255);
    for (std::size_t i = 0; i < type2.size() && i < 255; ++i)
        request->type2Route[i] = type2[i].route;
    request->type2Count = static_cast<std::uint8_t>(type2.size() < 255 ? type2.size() : 255);
    std::vector<std::uint8_t> details(std::size_t(QUIL_LTE_V7_DETAIL_BYTES), 0);
    if (QuilCore_MMRF_GetRouteDetailsV7(ctx, kTimeoutMs, request.get(), details.data()) != QUIL_CORE_OK)
        return false;

    m.bands = bands;
    m.paired = std::move(paired);
    m.details = std::move(details);
    m.status.ok = true;
    return true;
}

CLteRouteModelV7::SStatus CLteRouteModelV7::Status()
{
    SModel& m = Model();
    std::lock_guard<std::mutex> lock(m.mutex);
    Refresh(m);
    return m.status;
}

SLteBandValueV7 CLteRouteModelV7::BandValues()
{
    SModel& m = Model();
    std::lock_guard<std::mutex> lock(m.mutex);
    Refresh(m);
    return m.bands;
}

std::vector<SLtePairedTxRouteV7> CLteRouteModelV7::PairedTxRoutes()
{
    SModel& m = Model();
    std::lock_guard<std::mutex> lock(m.mutex);
    Refresh(m);
    std::vector<SLtePairedTxRouteV7> entries;
    if (m.paired.size() < 2)
        return entries;
    const int room = int((m.paired.size() - 2) / sizeof(SLtePairedTxRouteV7));
    const int n = U16(m.paired.data()) < room ? U16(m.paired.data()) : room;
    for (int i = 0; i < n; ++i) {
        SLtePairedTxRouteV7 entry;
        std::memcpy(&entry, m.paired.data() + 2 + std::size_t(i) * sizeof entry, sizeof entry);
        if (entry.count > QUIL_LTE_V7_PAIRED_TX)
            entry.count = QUIL_LTE_V7_PAIRED_TX;
        entries.push_back(entry);
    }
    return entries;
}

std::vector<std::uint8_t> CLteRouteModelV7::RxDetail(int type, int i)
{
    SModel& m = Model();
    std::lock_guard<std::mutex> lock(m.mutex);
    Refresh(m);
    if (m.details.empty() || i < 0 || i >= QUIL_LTE_V7_DETAIL_ROUTES)
        return {};
    const std::size_t at = std::size_t(type == 2 ? QUIL_LTE_V7_TYPE2_DETAILS_AT : QUIL_LTE_V7_TYPE1_DETAILS_AT) +
                           std::size_t(i) * QUIL_LTE_V7_RX_DETAIL;
    return std::vector<std::uint8_t>(m.details.begin() + std::ptrdiff_t(at),
                                     m.details.begin() + std::ptrdiff_t(at + QUIL_LTE_V7_RX_DETAIL));
}

std::vector<std::uint8_t> CLteRouteModelV7::TxDetail(int k)
{
    SModel& m = Model();
    std::lock_guard<std::mutex> lock(m.mutex);
    Refresh(m);
    if (m.details.empty() || k < 0 || k >= (QUIL_LTE_V7_DETAIL_BYTES - QUIL_LTE_V7_TX_DETAILS_AT) / QUIL_LTE_V7_TX_DETAIL)
        return {};
    const std::size_t at = std::size_t(QUIL_LTE_V7_TX_DETAILS_AT) + std::size_t(k) * QUIL_LTE_V7_TX_DETAIL;
    return std::vector<std::uint8_t>(m.details.begin() + std::ptrdiff_t(at),
                                     m.details.begin() + std::ptrdiff_t(at + QUIL_LTE_V7_TX_DETAIL));
}
