/*
 * Reads the V7 band values, the paired TX routes and the route details from the target, and keeps
 * them in one process-wide model. A query runs in a fixed order: receive-gain information,
 * capability, band values, paired routes, then the details, whose request is built from the routes
 * in the receive-gain table. The results are stored together at the end, so accessors see either
 * the full set or nothing. Each accessor takes the lock and first drops data that belongs to an
 * earlier capability cache. The decoders work on plain bytes and need neither lock nor target.
 */
#include "Controller/CLteRouteModelV7.h"

#include <cstring>
#include <memory>
#include <mutex>

#include "capability/CLteCapability.h"
#include "common/CSupportQueryScope.h"
#include "connection/CConnectionCtrl.h"
#include "framework/v7/HwSettingV7.h"
#include "QuilByteOrder.h"
#include "QuilCore.h"
#include "QuilCoreCapability.h"

namespace {

constexpr int kTimeoutMs = 10000;

// Offsets in the receive-gain information's route table (its gain-table area).
constexpr int kTxCountAt = 0;
constexpr int kType1CountAt = 2;
constexpr int kType2CountAt = 4;
// The three entry areas follow each other without a gap: 8 + 100 * 24 = 2408, 2408 + 100 * 4 =
// 2808 and 2808 + 100 * 10 = 3808, the table size asserted below. A changed entry size or maximum
// therefore moves every later area.
constexpr int kTxEntriesAt = 8;
constexpr int kTxEntry = 24;
constexpr int kType1EntriesAt = 2408;
constexpr int kType1Entry = 4;
constexpr int kType2EntriesAt = 2808;
constexpr int kType2Entry = 10;
constexpr int kMaxTxRoutes = 100;
constexpr int kMaxRxRoutes = 100;
static_assert(sizeof(QUIL_RxGainInfoV7::gainTable) == CLteRouteModelV7::kRouteTableBytes, "route table size");

// The mutex guards all other fields. The bands, paired and details fields are filled in one go
// after the last exchange succeeds, so they hold data only while status.ok is true.
struct SModel {
    std::mutex mutex;
    // Starts at the largest value so that it differs from an ordinary reset count and the first
    // Refresh adopts the current one.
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
    // The caller must hold the model's lock. After a capability reset the count differs, and the
    // status goes back to not queried, which lets the next query talk to the target again.
    const std::uint64_t resets = CLteCapability::ResetCount();
    if (m.resets == resets)
        return;
    m.resets = resets;
    m.status = CLteRouteModelV7::SStatus{};
    m.bands = SLteBandValueV7{};
    m.paired.clear();
    m.details.clear();
}

// The entry count at `at`, at most `max` and at most the entries of `entryBytes` from `entriesAt`
// the table holds.
int Count(const std::uint8_t* table, std::size_t size, std::size_t at, int max, std::size_t entriesAt,
          std::size_t entryBytes)
{
    // The count comes from the table itself, so it is limited twice. A type-1 count of 120 becomes
    // 100; with a table of only 2428 bytes there is room for (2428 - 2408) / 4 = 5 entries, and 5
    // is returned. A table that ends before the entries gives 0, and the comparison keeps the
    // unsigned subtraction from wrapping.
    int n = quilbytes::LoadLeAt<std::uint16_t>(table, size, std::ptrdiff_t(at));
    n = n < max ? n : max;
    const std::size_t room = size > entriesAt ? (size - entriesAt) / entryBytes : 0;
    return std::size_t(n) < room ? n : int(room);
}

}  // namespace

std::vector<CLteRouteModelV7::SRoute> CLteRouteModelV7::DecodeRxRoutes(const std::uint8_t* table, std::size_t size,
                                                                        int type)
{
    std::vector<SRoute> routes;
    if (table == nullptr)
        return routes;
    // Any type other than 2 is decoded as type 1, whose 4-byte entries carry no flag; the flag of
    // type 2 is byte 8 of its 10-byte entry.
    const bool second = type == 2;
    const std::size_t entriesAt = second ? kType2EntriesAt : kType1EntriesAt;
    const std::size_t entry = second ? kType2Entry : kType1Entry;
    const int n = Count(table, size, second ? kType2CountAt : kType1CountAt, kMaxRxRoutes, entriesAt, entry);
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* e = table + entriesAt + std::size_t(i) * entry;
        routes.push_back(SRoute{quilbytes::LoadLe16(e), quilbytes::LoadLe16(e + 2), second ? e[8] : std::uint8_t(0)});
    }
    return routes;
}

std::vector<CLteRouteModelV7::STxRoute> CLteRouteModelV7::DecodeTxRoutes(const std::uint8_t* table, std::size_t size)
{
    std::vector<STxRoute> routes;
    if (table == nullptr)
        return routes;
    const int n = Count(table, size, kTxCountAt, kMaxTxRoutes, kTxEntriesAt, kTxEntry);
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* e = table + kTxEntriesAt + std::size_t(i) * kTxEntry;
        STxRoute route;
        route.first = quilbytes::LoadLe16(e);
        route.route = quilbytes::LoadLe16(e + 2);
        const std::uint16_t count = quilbytes::LoadLe16(e + 4);
        // The entry has four value slots, so a larger count is cut to 4. All four values are
        // copied below regardless, and readers must stop at count.
        route.count = count < 4 ? count : 4;
        for (int k = 0; k < 4; ++k)
            route.values[k] = quilbytes::LoadLe32(e + 8 + 4 * k);
        routes.push_back(route);
    }
    return routes;
}

std::vector<SLtePairedTxRouteV7> CLteRouteModelV7::DecodePairedTxRoutes(const std::uint8_t* record, std::size_t size)
{
    return DecodePairedTxRoutesV7(record, size);
}

// Takes no lock, and must not: QueryRouteInfoV7 calls it while holding the model's mutex, which is
// not recursive. The table read here belongs to CLteCapability, not to the model.
std::vector<CLteRouteModelV7::SRoute> CLteRouteModelV7::RxRoutes(int type)
{
    return DecodeRxRoutes(CLteCapability().GetRxGainInfoV7Table(), kRouteTableBytes, type);
}

std::vector<CLteRouteModelV7::STxRoute> CLteRouteModelV7::TxRoutes()
{
    return DecodeTxRoutes(CLteCapability().GetRxGainInfoV7Table(), kRouteTableBytes);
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
    // Held through all the target exchanges below, so a second caller waits for the first outcome
    // instead of starting its own read, and the accessors wait as well.
    std::lock_guard<std::mutex> lock(m.mutex);
    Refresh(m);
    // After a failed first attempt the next call also returns true here, so only Status().ok tells
    // whether there is data.
    if (m.status.queried)
        return true;  // whatever the first attempt gave
    if (!capability.QueryCapability())
        return false;
    // Set before the exchanges, so a failure below stays recorded as queried but not ok. The
    // returns above leave queried false, and a later call tries again.
    m.status = SStatus{true, true, false};
    const QuilContext ctx = CConnectionCtrl::GetConnectionContext();

    SLteBandValueV7 bands{};
    // A table that cannot be read leaves the pages' bands and routes unknown: the failure is
    // kept with the failed queries, so no page built on it passes for the handset's.
    if (const int result = QuilCore_LTE_GetBandValuesV7(ctx, kTimeoutMs, &bands); result != QUIL_CORE_OK) {
        CSupportQueryScope::Record("QuilCore_LTE_GetBandValuesV7", result);
        return false;
    }
    // The form decides both the buffer size and the call that fills it; the two choices must stay
    // together, or the long reply would not fit the short buffer.
    const bool longForm = capability.IsCapOffset272Set();
    std::vector<std::uint8_t> paired(
        std::size_t(longForm ? QUIL_LTE_V7_PAIRED_LONG_BYTES : QUIL_LTE_V7_PAIRED_SHORT_BYTES), 0);
    const int pairedResult = longForm ? QuilCore_LTE_GetPairedTxRoutesLongV7(ctx, kTimeoutMs, paired.data())
                                      : QuilCore_LTE_GetPairedTxRoutesV7(ctx, kTimeoutMs, paired.data());
    if (pairedResult != QUIL_CORE_OK) {
        CSupportQueryScope::Record(longForm ? "QuilCore_LTE_GetPairedTxRoutesLongV7" : "QuilCore_LTE_GetPairedTxRoutesV7",
                                   pairedResult);
        return false;
    }

    // The routes whose details are wanted: every TX sub-entry, then the type-1 and type-2 RX
    // routes, each list in table order; the counts are 8-bit.
    auto request = std::make_unique<SLteRouteInfoV7Request>();
    std::memset(request.get(), 0, sizeof(*request));
    int pairs = 0;
    // 100 routes of 4 values could give 400 pairs, but the count stops at 255. This running number
    // is the k of TxDetail: if the first route has two values they take 0 and 1, and the second
    // route starts at 2.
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
    if (const int result = QuilCore_MMRF_GetRouteDetailsV7(ctx, kTimeoutMs, request.get(), details.data());
        result != QUIL_CORE_OK) {
        CSupportQueryScope::Record("QuilCore_MMRF_GetRouteDetailsV7", result);
        return false;
    }

    // Only now are the local results moved into the model; an earlier return leaves it with the
    // empty records from Refresh.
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
    return DecodePairedTxRoutes(m.paired.data(), m.paired.size());
}

std::vector<std::uint8_t> CLteRouteModelV7::RxDetail(int type, int i)
{
    SModel& m = Model();
    std::lock_guard<std::mutex> lock(m.mutex);
    Refresh(m);
    // The bound is the number of slots in the record, not of routes requested, so callers take i
    // from the list RxRoutes gives for the same type.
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
    // The TX details run to the end of the record, so the number of slots is the remaining bytes
    // divided by the size of one detail.
    if (m.details.empty() || k < 0 || k >= (QUIL_LTE_V7_DETAIL_BYTES - QUIL_LTE_V7_TX_DETAILS_AT) / QUIL_LTE_V7_TX_DETAIL)
        return {};
    const std::size_t at = std::size_t(QUIL_LTE_V7_TX_DETAILS_AT) + std::size_t(k) * QUIL_LTE_V7_TX_DETAIL;
    return std::vector<std::uint8_t>(m.details.begin() + std::ptrdiff_t(at),
                                     m.details.begin() + std::ptrdiff_t(at + QUIL_LTE_V7_TX_DETAIL));
}
