// The device command library's LTE V7 test commands and V7 route model queries
// (QuilCoreLteV7.h) as the simulated target answers them: the tests by CSimLteRfTest, the route
// model by CSimLteRouteModelV7.
#include <QByteArray>
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/capability/CSimLteRouteModelV7.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimLteRfTest.h"
#include "sim/items/CSimNrRfTest.h"
#include "QuilCore.h"
#include "QuilCoreLteV7.h"

namespace {

template <typename T>
QByteArray RecordBytesV7(const T* record)
{
    return QByteArray(reinterpret_cast<const char*>(record), int(sizeof(T)));
}

// The route model belongs to the V7 generation: other targets do not know the queries.
bool IsV7(SSimCallScope& s, QString* detail, QString* problem)
{
    const int generation = CSimLteRfTest::Generation(s.profile, problem);
    if (generation != 7)
        *detail += QStringLiteral(";generation=%1").arg(generation);
    return generation == 7;
}

int PairedCall(const char* function, QuilContext ctx, int timeoutMs, std::uint8_t* record, bool longForm)
{
    return RunRatCall(function, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (record == nullptr) {
            *d += QStringLiteral(";record=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        if (!IsV7(s, d, p))
            return p->isEmpty() ? int(QUIL_CORE_NOT_SUPPORTED) : int(QUIL_CORE_ERROR);
        return CSimLteRouteModelV7::PairedTxRoutes(s.profile, longForm, record, d, p);
    });
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_LTE_StartMixRxV7,
                (QuilContext ctx, int timeoutMs, const ERfTestCmd_StartMixRxNormalCaV7_ReqParam* req))
{
    CSimLteRfTest::Latency();
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimLteRfTest::StartTest(s, QUIL_ORDINAL_LTE_MIX_RX_V7, RecordBytesV7(req), d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_StartSingleToneTxV7,
                (QuilContext ctx, int timeoutMs, const ERfTestCmd_StartSingleToneTxV7_ReqParam* req))
{
    CSimLteRfTest::Latency();
    if (req != nullptr && req->ratType == 1)
        return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* d, QString* p) {
            return CSimNrRfTest::StartSingleToneTxV7(s, RecordBytesV7(req), d, p);
        });
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimLteRfTest::StartTest(s, QUIL_ORDINAL_MMRF_SINGLE_TONE_TX_V7, RecordBytesV7(req), d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_GetRxGainInfoV7,
                (QuilContext ctx, int timeoutMs, const ERfTestCmd_GetRxGainInfoV7_ReqParam* req,
                 MMRfTestResultRxGainInfoV7* result))
{
    CSimLteRfTest::Latency();
    if (req != nullptr && result != nullptr && req->ratType == 1)
        return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* d, QString* p) {
            return CSimNrRfTest::GainSearchV7(s, RecordBytesV7(req), result, d, p);
        });
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || result == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimLteRfTest::GainSearch(s, QUIL_ORDINAL_MMRF_GAIN_SEARCH_V7, RecordBytesV7(req),
                                         reinterpret_cast<std::uint8_t*>(result), int(sizeof(*result)), d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_StartRssiV7,
                (QuilContext ctx, int timeoutMs, const ERfTestCmd_StartRssiV7_ReqParam* req,
                 MMRfTestResultRssiV7* result))
{
    CSimLteRfTest::Latency();
    // An odd selector names the RAT 1 (NR).
    if (req != nullptr && result != nullptr && (req->routeKind & 1u) != 0)
        return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* d, QString* p) {
            return CSimNrRfTest::RssiV7(s, RecordBytesV7(req), reinterpret_cast<std::uint8_t*>(result), d, p);
        });
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || result == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimLteRfTest::Rssi(s, QUIL_ORDINAL_MMRF_RSSI_V7, RecordBytesV7(req), reinterpret_cast<std::uint8_t*>(result),
                                   int(sizeof(*result)), d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_GetBandValuesV7, (QuilContext ctx, int timeoutMs, SLteBandValueV7* record))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (record == nullptr) {
            *d += QStringLiteral(";record=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        if (!IsV7(s, d, p))
            return p->isEmpty() ? int(QUIL_CORE_NOT_SUPPORTED) : int(QUIL_CORE_ERROR);
        return CSimLteRouteModelV7::BandValues(s.profile, record, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_GetPairedTxRoutesV7, (QuilContext ctx, int timeoutMs, std::uint8_t* record))
{
    return PairedCall(__func__, ctx, timeoutMs, record, false);
}

QUILSIM_COMMAND(int, QuilCore_LTE_GetPairedTxRoutesLongV7, (QuilContext ctx, int timeoutMs, std::uint8_t* record))
{
    return PairedCall(__func__, ctx, timeoutMs, record, true);
}

QUILSIM_COMMAND(int, QuilCore_MMRF_GetRouteDetailsV7,
                (QuilContext ctx, int timeoutMs, const SLteRouteInfoV7Request* req, std::uint8_t* record))
{
    // The request's first word names the RAT: 1 asks for the NR routes.
    if (req != nullptr && record != nullptr && req->zero == 1)
        return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* d, QString* p) {
            *d += QStringLiteral(";req=") + QString::fromLatin1(RecordBytesV7(req).toHex());
            return CSimNrRfTest::RouteDetails(s, *req, record, d, p);
        });
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || record == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        *d += QStringLiteral(";req=") + QString::fromLatin1(RecordBytesV7(req).toHex());
        if (!IsV7(s, d, p))
            return p->isEmpty() ? int(QUIL_CORE_NOT_SUPPORTED) : int(QUIL_CORE_ERROR);
        return CSimLteRouteModelV7::RouteDetails(s.profile, *req, record, d, p);
    });
}
