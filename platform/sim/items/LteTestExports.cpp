// The device command library's LTE RF test commands (QuilCoreLteTest.h) as the simulated target
// answers them: each waits the profile's latency, then runs its body of CSimLteRfTest in the RAT
// call frame (live context, time-out, [Functions], a modem with LTE).
#include <QByteArray>
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimLteRfTest.h"
#include "sim/items/CSimNrRfTest.h"
#include "QuilCore.h"
#include "QuilCoreLteTest.h"

namespace {

constexpr int kNrRatOfV7Commands = 1;

template <typename T>
QByteArray BytesOf(const T* record)
{
    return QByteArray(reinterpret_cast<const char*>(record), int(sizeof(T)));
}

// A start command: the request must be there; its bytes go to the journal.
template <typename T>
int StartCall(const char* function, QuilContext ctx, int timeoutMs, int ordinal, const T* req)
{
    CSimLteRfTest::Latency();
    return RunRatCall(function, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimLteRfTest::StartTest(s, ordinal, BytesOf(req), d, p);
    });
}

template <typename T>
int RouteCall(const char* function, QuilContext ctx, int timeoutMs, int ordinal, const T* req, std::uint8_t* result,
              int resultSize)
{
    CSimLteRfTest::Latency();
    return RunRatCall(function, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || result == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimLteRfTest::CalculateRoute(s, ordinal, BytesOf(req), result, resultSize, d, p);
    });
}

// A measurement: the request and the result record must be there; the result is the target's.
template <typename T, typename R>
int MeasureCall(const char* function, QuilContext ctx, int timeoutMs, int ordinal, const T* req, R* result,
                int (*body)(SSimCallScope&, int, const QByteArray&, std::uint8_t*, int, QString*, QString*))
{
    CSimLteRfTest::Latency();
    return RunRatCall(function, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || result == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return body(s, ordinal, BytesOf(req), reinterpret_cast<std::uint8_t*>(result), int(sizeof(R)), d, p);
    });
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_LTE_StartRssi,
                (QuilContext ctx, const ERfTestCmdRSSI* req, int timeoutMs, ERfTestResultRSSI* result))
{
    return MeasureCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_RSSI, req, result, &CSimLteRfTest::Rssi);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartRssiCaMode,
                (QuilContext ctx, const ERfTestCmdRSSI_CaMode* req, int timeoutMs, ERfTestResultRSSI_CaMode* result))
{
    return MeasureCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_RSSI_CA, req, result, &CSimLteRfTest::Rssi);
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetRssiAntennaPass, (QuilContext ctx, int timeoutMs, const std::uint8_t* pass))
{
    CSimLteRfTest::Latency();
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (pass == nullptr) {
            *d += QStringLiteral(";pass=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimLteRfTest::AntennaPass(s, *pass, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartRssiV2,
                (QuilContext ctx, int timeoutMs, const ERfTestCmdRSSIV2* req, ERfTestResultRSSIV2* result))
{
    return MeasureCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_RSSI_V2, req, result, &CSimLteRfTest::Rssi);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartRssiV3,
                (QuilContext ctx, int timeoutMs, const ERfTestCmd_StartRssiV3_ReqParam_T* req,
                 ERfTestCmd_StartRssiV3_CnfParam_T* result))
{
    return MeasureCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_RSSI_V3, req, result, &CSimLteRfTest::Rssi);
}

QUILSIM_COMMAND(int, QuilCore_LTE_GetRxGainInfoV3,
                (QuilContext ctx, int timeoutMs, const ERfTestCmd_GetRxGainInfoV3_ReqParam_T* req,
                 ERfTestCmd_GetRxGainInfoV3_CnfParam_T* result))
{
    return MeasureCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_GAIN_SEARCH_V3, req, result,
                       &CSimLteRfTest::GainSearch);
}

QUILSIM_COMMAND(int, QuilCore_LTE_GetRxGainInfoV5,
                (QuilContext ctx, int timeoutMs, const ERfTestCmd_GetRxGainInfoV5_ReqParam* req,
                 ERfTestCmd_GetRxGainInfoV5_CnfParam* result))
{
    return MeasureCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_GAIN_SEARCH_V5, req, result,
                       &CSimLteRfTest::GainSearch);
}

QUILSIM_COMMAND(int, QuilCore_LTE_TestStop, (QuilContext ctx, int timeoutMs))
{
    CSimLteRfTest::Latency();
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteRfTest::Stop(s, QUIL_ORDINAL_LTE_TEST_STOP, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_AfcControlTest, (QuilContext ctx, const ERfTestCmdAfcControl* req, int timeoutMs))
{
    return StartCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_AFC_CONTROL, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_FetchPdValue, (QuilContext ctx, int timeoutMs, std::int16_t* pd))
{
    CSimLteRfTest::Latency();
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (pd == nullptr) {
            *d += QStringLiteral(";pd=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimLteRfTest::FetchPd(s, QUIL_ORDINAL_LTE_FETCH_PD, pd, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_MeasureTadc,
                (QuilContext ctx, int timeoutMs, std::uint16_t count, SLteTadcMeasureResult* result))
{
    CSimLteRfTest::Latency();
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (result == nullptr) {
            *d += QStringLiteral(";result=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        std::int32_t valid = 0;
        std::uint32_t sum = 0;
        const int r = CSimLteRfTest::MeasureTadc(s, count, &valid, &sum, d, p);
        if (r == QUIL_CORE_OK) {
            result->valid = valid;
            result->adcSum = sum;
        }
        return r;
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartContRx, (QuilContext ctx, const ERfTestCmdContRx* req, int timeoutMs))
{
    return StartCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_CONT_RX, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetRxCommonCfg, (QuilContext ctx, const ERfTestCmdSetRxCommonCfg* req, int timeoutMs))
{
    return StartCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_SET_RX_COMMON_CFG, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartContRxCaMode,
                (QuilContext ctx, const ERfTestCmdContRx_CaMode* req, int timeoutMs))
{
    return StartCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_CONT_RX_CA, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartContRxV2, (QuilContext ctx, int timeoutMs, const ERfTestCmdContRxV2* req))
{
    return StartCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_CONT_RX_V2, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_CalculateRouteV2,
                (QuilContext ctx, int timeoutMs, const ERfTestCmdGetTxRxRouteInfo* req, std::uint8_t* result))
{
    return RouteCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_ROUTE_CALC_V2, req, result, QUIL_LTE_ROUTE_RESULT_V2);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartContRxV3,
                (QuilContext ctx, int timeoutMs, const ERfTestCmd_StartContRxV3_ReqParam_T* req))
{
    return StartCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_CONT_RX_V3, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartContRxV5,
                (QuilContext ctx, int timeoutMs, const ERfTestCmd_StartContRxV5_ReqParam* req,
                 std::uint8_t* routeStatus))
{
    CSimLteRfTest::Latency();
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || routeStatus == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimLteRfTest::StartContRxV5(s, BytesOf(req), routeStatus, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_LTE_CalculateRouteV5,
                (QuilContext ctx, int timeoutMs, const ERfTestCmd_GetTxRxRouteInfoV5_ReqParam* req,
                 std::uint8_t* result))
{
    return RouteCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_ROUTE_CALC_V5, req, result, QUIL_LTE_ROUTE_RESULT_V5);
}

QUILSIM_COMMAND(int, QuilCore_MMRF_TestStopV7, (QuilContext ctx, int timeoutMs, int rat))
{
    CSimLteRfTest::Latency();
    if (rat == kNrRatOfV7Commands)
        return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* d, QString* p) {
            *d += QStringLiteral(";rat=1");
            return CSimNrRfTest::Stop(s, QUIL_ORDINAL_MMRF_TEST_STOP_V7, d, p);
        });
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (rat != 0) {
            *d += QStringLiteral(";rat=%1").arg(rat);
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimLteRfTest::Stop(s, QUIL_ORDINAL_MMRF_TEST_STOP_V7, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_FetchPdValueV7, (QuilContext ctx, int timeoutMs, int rat, std::int16_t* pd))
{
    CSimLteRfTest::Latency();
    if (rat == kNrRatOfV7Commands)
        return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* d, QString* p) {
            *d += QStringLiteral(";rat=1");
            if (pd == nullptr)
                return int(QUIL_CORE_INVALID_ARGUMENT);
            return CSimNrRfTest::FetchPdV7(s, pd, d, p);
        });
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (rat != 0 || pd == nullptr) {
            *d += QStringLiteral(";rat=%1").arg(rat);
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimLteRfTest::FetchPd(s, QUIL_ORDINAL_MMRF_FETCH_PD_V7, pd, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_StartContRxV7,
                (QuilContext ctx, int timeoutMs, const ERfTestCmd_StartContRxV7_ReqParam* req))
{
    // An odd selector names the RAT 1 (NR).
    if (req != nullptr && (req->routeKind & 1u) != 0) {
        CSimLteRfTest::Latency();
        return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* d, QString* p) {
            return CSimNrRfTest::StartContRxV7(s, BytesOf(req), d, p);
        });
    }
    return StartCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_MMRF_CONT_RX_V7, req);
}
