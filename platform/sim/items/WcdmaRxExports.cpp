// The device command library's WCDMA receive commands (QuilCoreWcdmaRx.h) as the simulated
// target answers them: each waits the profile's latency, then runs its body of CSimWcdmaRx in the
// RAT call frame (live context, time-out, [Functions], a modem with WCDMA).
#include <cstring>

#include <QByteArray>
#include <QString>

#include "sim/base/CSimCommands.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimWcdmaRfTest.h"
#include "sim/items/CSimWcdmaRx.h"
#include "QuilCore.h"
#include "QuilCoreWcdmaRx.h"

namespace {

template <typename T>
QByteArray WcdmaRxBytesOf(const T* record)
{
    return QByteArray(reinterpret_cast<const char*>(record), int(sizeof(T)));
}

int WcdmaRxCall(const char* function, QuilContext ctx, int timeoutMs, int ordinal, TSimRatBody body)
{
    CSimWcdmaRfTest::Latency();
    return RunRatCall(function, ctx, timeoutMs, "WCDMA", [&](SSimCallScope& s, QString* d, QString* p) {
        *d += QStringLiteral(";ord=%1").arg(ordinal);
        return body(s, d, p);
    });
}

template <typename Req>
int WcdmaRxFrequencyList(const char* function, QuilContext ctx, int timeoutMs, int ordinal, int layout, const Req* req,
                         URfTestResultRSSI* single, URfTestResultELNARSSI* dual)
{
    return WcdmaRxCall(function, ctx, timeoutMs, ordinal, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || (single == nullptr && dual == nullptr)) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        URfTestResultRSSI a;
        URfTestResultELNARSSI b;
        const int r = CSimWcdmaRx::Rssi(s, function, layout, WcdmaRxBytesOf(req), &a, &b, d, p);
        if (r == QUIL_CORE_OK) {
            if (single != nullptr)
                *single = a;
            else
                *dual = b;
        }
        return r;
    });
}

template <typename Req, typename Res>
int WcdmaRxOneChannel(const char* function, QuilContext ctx, int timeoutMs, int ordinal, int version, const Req* req,
                      Res* result)
{
    return WcdmaRxCall(function, ctx, timeoutMs, ordinal, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || result == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        QByteArray answer;
        const int r = CSimWcdmaRx::RssiOneChannel(s, function, version, WcdmaRxBytesOf(req), &answer, d, p);
        if (r == QUIL_CORE_OK && answer.size() == int(sizeof(Res)))
            std::memcpy(result, answer.constData(), sizeof(Res));
        return r;
    });
}

template <typename Req>
int WcdmaRxGain(const char* function, QuilContext ctx, int timeoutMs, int ordinal, int version, const Req* req,
                URfTestResultRxGainCalc* result)
{
    return WcdmaRxCall(function, ctx, timeoutMs, ordinal, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || result == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        URfTestResultRxGainCalc answer;
        const int r = CSimWcdmaRx::RxGainCalc(s, function, version, WcdmaRxBytesOf(req), &answer, d, p);
        if (r == QUIL_CORE_OK)
            *result = answer;
        return r;
    });
}

template <typename Req>
int WcdmaRxCont(const char* function, QuilContext ctx, int timeoutMs, int ordinal, int layout, const Req* req)
{
    return WcdmaRxCall(function, ctx, timeoutMs, ordinal, [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimWcdmaRx::ContRx(s, layout, WcdmaRxBytesOf(req), d, p);
    });
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetRssi,
                (QuilContext ctx, int timeoutMs, const URfTestCmdRssi* req, URfTestResultRSSI* result))
{
    return WcdmaRxFrequencyList("QuilCore_WCDMA_GetRssi", ctx, timeoutMs, QUIL_ORDINAL_WCDMA_RSSI, 0, req, result,
                                nullptr);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetRssiLpm,
                (QuilContext ctx, int timeoutMs, const URfTestCmdRssiLpm* req, URfTestResultRSSI* result))
{
    return WcdmaRxFrequencyList("QuilCore_WCDMA_GetRssiLpm", ctx, timeoutMs, QUIL_ORDINAL_WCDMA_RSSI_LPM, 1, req,
                                result, nullptr);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetRssiElna,
                (QuilContext ctx, int timeoutMs, const URfTestCmdRssiDual* req, URfTestResultELNARSSI* result))
{
    return WcdmaRxFrequencyList("QuilCore_WCDMA_GetRssiElna", ctx, timeoutMs, QUIL_ORDINAL_WCDMA_RSSI_ELNA, 2, req,
                                nullptr, result);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetRssiV3,
                (QuilContext ctx, int timeoutMs, const URfTestCmdRssiV3* req, URfTestResultRssiV3* result))
{
    return WcdmaRxOneChannel("QuilCore_WCDMA_GetRssiV3", ctx, timeoutMs, QUIL_ORDINAL_WCDMA_RSSI_V3, 1, req, result);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetRssiV5,
                (QuilContext ctx, int timeoutMs, const URfTestCmdRssiV5* req, URfTestResultRssiV3* result))
{
    return WcdmaRxOneChannel("QuilCore_WCDMA_GetRssiV5", ctx, timeoutMs, QUIL_ORDINAL_WCDMA_RSSI_V5, 2, req, result);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_GetRssiV7,
                (QuilContext ctx, int timeoutMs, const URfTestCmdRssiV7* req, URfTestResultRssiV7* result))
{
    return WcdmaRxOneChannel("QuilCore_WCDMA_GetRssiV7", ctx, timeoutMs, QUIL_ORDINAL_WCDMA_RSSI_V7, 3, req, result);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_RxGainCalcV3,
                (QuilContext ctx, int timeoutMs, const URfTestCmdRxGainCalcV3* req, URfTestResultRxGainCalc* result))
{
    return WcdmaRxGain("QuilCore_WCDMA_RxGainCalcV3", ctx, timeoutMs, QUIL_ORDINAL_WCDMA_RX_GAIN_V3, 1, req, result);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_RxGainCalcV5,
                (QuilContext ctx, int timeoutMs, const URfTestCmdRxGainCalcV5* req, URfTestResultRxGainCalc* result))
{
    return WcdmaRxGain("QuilCore_WCDMA_RxGainCalcV5", ctx, timeoutMs, QUIL_ORDINAL_WCDMA_RX_GAIN_V5, 2, req, result);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_RxGainCalcV7,
                (QuilContext ctx, int timeoutMs, const URfTestCmdRxGainCalcV7* req, URfTestResultRxGainCalc* result))
{
    return WcdmaRxGain("QuilCore_WCDMA_RxGainCalcV7", ctx, timeoutMs, QUIL_ORDINAL_WCDMA_RX_GAIN_V7, 3, req, result);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_StartContRx, (QuilContext ctx, int timeoutMs, const URfTestCmdRssi* req))
{
    return WcdmaRxCont("QuilCore_WCDMA_StartContRx", ctx, timeoutMs, QUIL_ORDINAL_WCDMA_CONT_RX, 0, req);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_StartContRxLpm, (QuilContext ctx, int timeoutMs, const URfTestCmdRssiLpm* req))
{
    return WcdmaRxCont("QuilCore_WCDMA_StartContRxLpm", ctx, timeoutMs, QUIL_ORDINAL_WCDMA_CONT_RX_LPM, 1, req);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_StartContRxDual, (QuilContext ctx, int timeoutMs, const URfTestCmdRssiDual* req))
{
    return WcdmaRxCont("QuilCore_WCDMA_StartContRxDual", ctx, timeoutMs, QUIL_ORDINAL_WCDMA_CONT_RX_DUAL, 2, req);
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_SetRxPath, (QuilContext ctx, int timeoutMs, std::int32_t path))
{
    return WcdmaRxCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_RX_PATH,
                       [&](SSimCallScope& s, QString* d, QString* p) { return CSimWcdmaRx::SetRxPath(s, path, d, p); });
}

QUILSIM_COMMAND(int, QuilCore_WCDMA_SetRxBandwidth, (QuilContext ctx, int timeoutMs, std::uint8_t fiveMhz))
{
    return WcdmaRxCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_RX_BANDWIDTH, [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimWcdmaRx::SetRxBandwidth(s, fiveMhz, d, p);
    });
}

namespace {

template <typename Req, typename Cnf>
int WcdmaRxCapability(const char* function, QuilContext ctx, int timeoutMs, int ordinal, int version, const Req* req,
                      Cnf* cnf)
{
    return RunRatCall(function, ctx, timeoutMs, "WCDMA", [&](SSimCallScope& s, QString* d, QString* p) {
        *d += QStringLiteral(";ord=%1").arg(ordinal);
        if (req == nullptr || cnf == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        QByteArray answer;
        const int r = CSimWcdmaRx::QueryRxCapability(s, version, WcdmaRxBytesOf(req), &answer, d, p);
        if (r == QUIL_CORE_OK && answer.size() == int(sizeof(Cnf)))
            std::memcpy(cnf, answer.constData(), sizeof(Cnf));
        return r;
    });
}

}  // namespace

QUILSIM_COMMAND(int, QUIL_3Grf_QueryRxCapabilityV1_r,
                (QuilContext ctx, int timeoutMs, const QUIL_WcdmaRxCapabilityV1Req* req, QUIL_WcdmaRxCapabilityV1Cnf* cnf))
{
    return WcdmaRxCapability(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_RX_CAPABILITY_V1, 1, req, cnf);
}

QUILSIM_COMMAND(int, QUIL_3Grf_QueryRxCapabilityV2_r,
                (QuilContext ctx, int timeoutMs, const QUIL_WcdmaRxCapabilityV2Req* req, QUIL_WcdmaRxCapabilityV2Cnf* cnf))
{
    return WcdmaRxCapability(__func__, ctx, timeoutMs, QUIL_ORDINAL_WCDMA_RX_CAPABILITY_V2, 2, req, cnf);
}
