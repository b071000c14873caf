// The device command library's LTE calibration-data functions (QuilCoreLte.h,
// QuilCoreLteRoutes.h), as the simulated target answers them: each runs its body of
// CSimLteItems inside the RAT call frame (live context, time-out, [Functions], a modem with
// LTE).
#include "QuilCoreLte.h"
#include "QuilCoreLteRoutes.h"
#include "sim/CSimLteItems.h"
#include "sim/SimCallFrame.h"

extern "C" {

int QuilCore_LTE_GetAfcData(QuilContext ctx, int timeoutMs, SLteAfcRecord* record)
{
    return RunRatCall("QuilCore_LTE_GetAfcData", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetAfc(s, record, d, p);
    });
}

int QuilCore_LTE_SetAfcData(QuilContext ctx, const SLteAfcRecord* record, int timeoutMs)
{
    return RunRatCall("QuilCore_LTE_SetAfcData", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetAfc(s, record, d, p);
    });
}

int QuilCore_LTE_GetTadcData(QuilContext ctx, int timeoutMs, SLteTadcRecord* record)
{
    return RunRatCall("QuilCore_LTE_GetTadcData", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetTadc(s, record, d, p);
    });
}

int QuilCore_LTE_SetTadcData(QuilContext ctx, int timeoutMs, const SLteTadcRecord* record)
{
    return RunRatCall("QuilCore_LTE_SetTadcData", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetTadc(s, record, d, p);
    });
}

int QuilCore_LTE_GetRxPathLoss(QuilContext ctx, std::uint8_t band, int timeoutMs, SLteRxPathLossBandRecord* record)
{
    return RunRatCall("QuilCore_LTE_GetRxPathLoss", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetRxPathLoss(s, band, record, d, p);
    });
}

int QuilCore_LTE_SetRxPathLoss(QuilContext ctx, std::uint8_t band, const SLteRxPathLossBandRecord* record,
                               int timeoutMs)
{
    return RunRatCall("QuilCore_LTE_SetRxPathLoss", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetRxPathLoss(s, band, record, d, p);
    });
}

int QuilCore_LTE_GetCaRxPathLoss(QuilContext ctx, std::uint8_t routeIndex, int timeoutMs, SLteCaPathLossRecord* record)
{
    return RunRatCall("QuilCore_LTE_GetCaRxPathLoss", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetCaRxPathLoss(s, routeIndex, record, d, p);
    });
}

int QuilCore_LTE_SetCaRxPathLoss(QuilContext ctx, std::uint8_t routeType, const SLteCaPathLossRecord* record,
                                 int timeoutMs, std::int32_t* status)
{
    return RunRatCall("QuilCore_LTE_SetCaRxPathLoss", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetCaRxPathLoss(s, routeType, record, status, d, p);
    });
}

int QuilCore_LTE_GetTpc(QuilContext ctx, std::uint16_t band, int timeoutMs, SLteTpcBandRecord* record)
{
    return RunRatCall("QuilCore_LTE_GetTpc", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetTpc(s, CSimLteItems::kTpcNormal, band, record, d, p);
    });
}

int QuilCore_LTE_SetTpc(QuilContext ctx, std::uint16_t band, const SLteTpcBandRecord* record, int timeoutMs)
{
    return RunRatCall("QuilCore_LTE_SetTpc", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetTpc(s, CSimLteItems::kTpcNormal, band, record, d, p);
    });
}

int QuilCore_LTE_GetTpcHrm(QuilContext ctx, std::uint16_t band, int timeoutMs, SLteTpcBandRecord* record)
{
    return RunRatCall("QuilCore_LTE_GetTpcHrm", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetTpc(s, CSimLteItems::kTpcHrm, band, record, d, p);
    });
}

int QuilCore_LTE_SetTpcHrm(QuilContext ctx, std::uint16_t band, const SLteTpcBandRecord* record, int timeoutMs)
{
    return RunRatCall("QuilCore_LTE_SetTpcHrm", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetTpc(s, CSimLteItems::kTpcHrm, band, record, d, p);
    });
}

int QuilCore_LTE_GetTpcFilterMode(QuilContext ctx, std::uint16_t band, int timeoutMs, SLteTpcBandRecord* record)
{
    return RunRatCall("QuilCore_LTE_GetTpcFilterMode", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetTpc(s, CSimLteItems::kTpcFilterMode, band, record, d, p);
    });
}

int QuilCore_LTE_SetTpcFilterMode(QuilContext ctx, std::uint16_t band, const SLteTpcBandRecord* record, int timeoutMs)
{
    return RunRatCall("QuilCore_LTE_SetTpcFilterMode", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetTpc(s, CSimLteItems::kTpcFilterMode, band, record, d, p);
    });
}

int QuilCore_LTE_GetCaRouteBatchV2(QuilContext ctx, const SLteCaPathLossV2Selection* selection, int timeoutMs,
                                   SLteCaPathLossV2Batch* batch)
{
    return RunRatCall("QuilCore_LTE_GetCaRouteBatchV2", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetRouteBatchV2(s, selection, batch, d, p);
    });
}

int QuilCore_LTE_SetCaRouteBatchV2(QuilContext ctx, std::int32_t mode, const SLteCaPathLossV2Batch* batch,
                                   int timeoutMs, SLteCaBatchWriteReplyV2* reply)
{
    return RunRatCall("QuilCore_LTE_SetCaRouteBatchV2", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetRouteBatchV2(s, mode, batch, reply, d, p);
    });
}

int QuilCore_LTE_GetCaRouteBatchV3(QuilContext ctx, const SLteCaPathLossV3Selection* selection, int timeoutMs,
                                   SLteCaPathLossV3Batch* batch)
{
    return RunRatCall("QuilCore_LTE_GetCaRouteBatchV3", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::GetRouteBatchV3(s, selection, batch, d, p);
    });
}

int QuilCore_LTE_SetCaRouteBatchV3(QuilContext ctx, std::int32_t mode, const SLteCaPathLossV3Batch* batch,
                                   int timeoutMs, SLteCaBatchWriteReplyV3* reply)
{
    return RunRatCall("QuilCore_LTE_SetCaRouteBatchV3", ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteItems::SetRouteBatchV3(s, mode, batch, reply, d, p);
    });
}

}  // extern "C"
