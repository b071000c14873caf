/*
 * Guards access to the target's V7 route data: a table is copied out of the LTE or NR capability,
 * then its counts and route numbers are compared with the slots the items have. Load does the
 * copying and checking, and IsBeyondSlots runs it on a throwaway table when just the verdict
 * matters. Block information is instead fetched from the device at each call. No state is kept
 * between calls; results go to the caller's structures and message.
 */
#include "items/multirat/V7RouteTable.h"
#include "items/ItemsLogging.h"

#include <cstring>

#include <QDebug>

#include "common/QuilErrorCode.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/multirat/V7TxRxTexts.h"
#include "common/CSupportQueryScope.h"

namespace v7_route_table {

namespace {

constexpr int kType2FirstRoute = 512;

}  // namespace

int ReadBlockInfo(QuilContext context, int ratType, const char* failText, QUIL_V7BlockInfoConfirm* info,
                  QString* message)
{
    // Cleared before the call, so fields the device call leaves untouched read as zero.
    std::memset(info, 0, sizeof(*info));
    const int result = CSupportQueryScope::Check(
        "QUIL_MMRf_GetTxRxBlkInfoV7_r", QUIL_MMRf_GetTxRxBlkInfoV7_r(context, CQuilDeviceCall::kDefaultTimeoutMs, ratType, info));
    if (result == 0)
        return 0;
    *message = QLatin1String(failText) + CQuilDeviceCall::ErrorText(result);
    // The device's own result code survives only in the message text; callers get this one code
    // for each failure.
    return EQuilAppStatusCode_General_CommandFailed;
}

QString OverLimitMessage(const char* head, int value, int limit)
{
    return QString::fromLatin1(head) + QString::number(value) + QLatin1String(v7_txrx_texts::kOverMaxRouteTail) +
           QString::number(limit) + QLatin1String(")");
}

// False does not mean the table is usable: a table that cannot be read gives false too, and
// *message is then left as it was.
bool IsBeyondSlots(int ratType, const CLteCapability& lte, const CNrCapability& nr, bool checkApt, QString* message)
{
    SRxRouteInfoV7 table;
    QString text;
    if (Load(ratType, lte, nr, checkApt, &table, &text) != ELoad::OverLimit)
        return false;
    *message = text;
    return true;
}

void LogBlockTotals(int total, int blocks)
{
    qCDebug(lcItemsMultiRat).noquote() << QStringLiteral("    current total blk num = ") + QString::number(total) +
                              QStringLiteral(", to be added blk num = ") + QString::number(blocks);
}

void LogSwitchRoute(int route)
{
    qCDebug(lcItemsMultiRat).noquote() << QLatin1String(v7_txrx_texts::kOverLimitSwitch) + QString::number(route) +
                              QLatin1String(v7_txrx_texts::kOverLimitNextRound);
}

ELoad Load(int ratType, const CLteCapability& lte, const CNrCapability& nr, bool checkApt, SRxRouteInfoV7* table,
           QString* message)
{
    const std::uint8_t* raw = nullptr;
    if (ratType == QUIL_V7_TXRX_RAT_LTE)
        raw = lte.GetRxGainInfoV7Table();
    else if (ratType == QUIL_V7_TXRX_RAT_NR)
        raw = nr.GetRxGainInfoV7Table();
    // Also reached for a RAT type that is neither LTE nor NR, since raw then keeps its initial
    // null.
    if (raw == nullptr) {
        *message = QLatin1String(v7_txrx_texts::kNoRouteInfo);
        return ELoad::Missing;
    }
    // Copied before checking, so after OverLimit the caller's table already holds the refused data
    // and must not be indexed.
    std::memcpy(table, raw, sizeof(*table));
    const auto over = [&](const char* head, int value, int limit) {
        *message = OverLimitMessage(head, value, limit);
        return ELoad::OverLimit;
    };
    // Just one half of the table is checked per call. A table loaded with checkApt set has
    // unchecked type-1 and type-2 entries, and the reverse.
    if (checkApt) {
        // The count is tested before the loop because it bounds the index into apt.
        if (table->aptCount > QUIL_V7_APT_ROUTES)
            return over("APT route count(", table->aptCount, QUIL_V7_APT_ROUTES);
        for (int i = 0; i < table->aptCount; ++i) {
            const QUIL_V7AptRouteEntry& entry = table->apt[i];
            // Routes are refused at the limit, counts only above it: with 100 slots a count of 100
            // fits, while route 100 would need a 101st slot.
            if (entry.route >= QUIL_V7_APT_ROUTES)
                return over(v7_txrx_texts::kAptOverMaxRouteHead, entry.route, QUIL_V7_APT_ROUTES);
            if (entry.bandwidthCount > QUIL_V7_APT_BANDWIDTHS)
                return over(v7_txrx_texts::kAptOverMaxBandwidthHead, entry.bandwidthCount, QUIL_V7_APT_BANDWIDTHS);
        }
        return ELoad::Ok;
    }
    if (table->type1Count > QUIL_V7_TYPE1_ROUTES)
        return over("Type1 route count(", table->type1Count, QUIL_V7_TYPE1_ROUTES);
    if (table->type2Count > QUIL_V7_TYPE2_ROUTES)
        return over("Type2 route count(", table->type2Count, QUIL_V7_TYPE2_ROUTES);
    for (int i = 0; i < table->type1Count; ++i) {
        if (table->type1[i].route >= QUIL_V7_TYPE1_ROUTES)
            return over("Type1 route(", table->type1[i].route, QUIL_V7_TYPE1_ROUTES);
    }
    for (int i = 0; i < table->type2Count; ++i) {
        const int route = table->type2[i].route;
        // Routes below 512 are refused as well, and the message gives the exclusive upper end as
        // the limit.
        if (route < kType2FirstRoute || route >= kType2FirstRoute + QUIL_V7_TYPE2_ROUTES)
            return over("Type2 route(", route, kType2FirstRoute + QUIL_V7_TYPE2_ROUTES);
    }
    return ELoad::Ok;
}

}  // namespace v7_route_table
