// The device command library's LTE mixed RX and transmit commands (QuilCoreLteRx.h,
// QuilCoreLteTx.h) as the simulated target answers them: the starts run as the other LTE tests
// (CSimLteRfTest::StartTest), the reports and commands by their bodies there.
#include <QByteArray>
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/capability/CSimMmrfCapability.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimLteRfTest.h"
#include "QuilCore.h"
#include "QuilCoreLteRx.h"
#include "QuilCoreLteTest.h"
#include "QuilCoreLteTx.h"

namespace {

template <typename T>
int Start(const char* function, QuilContext ctx, int timeoutMs, int ordinal, const T* req,
          std::int32_t* status = nullptr, bool wantsStatus = false)
{
    CSimLteRfTest::Latency();
    return RunRatCall(function, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || (wantsStatus && status == nullptr)) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        const int r = CSimLteRfTest::StartTest(
            s, ordinal, QByteArray(reinterpret_cast<const char*>(req), int(sizeof(T))), d, p);
        if (r == QUIL_CORE_OK && status != nullptr)
            *status = 0;
        return r;
    });
}

template <typename R>
int Report(const char* function, QuilContext ctx, int timeoutMs, int ordinal, R* report)
{
    CSimLteRfTest::Latency();
    return RunRatCall(function, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (report == nullptr) {
            *d += QStringLiteral(";report=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimLteRfTest::FetchReport(s, ordinal, reinterpret_cast<std::uint8_t*>(report), int(sizeof(R)), d, p);
    });
}

int Command(const char* function, QuilContext ctx, int timeoutMs, int ordinal)
{
    CSimLteRfTest::Latency();
    return RunRatCall(function, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimLteRfTest::Command(s, ordinal, d, p);
    });
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_LTE_StartMixRx, (QuilContext ctx, const ERfTestCmdMixRx* req, int timeoutMs))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_MIX_RX, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_FetchMixRxReport, (QuilContext ctx, int timeoutMs, ERfTestCmdGetMixRxRpt* report))
{
    return Report(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_MIX_RX_REPORT, report);
}

QUILSIM_COMMAND(int, QuilCore_LTE_ResetMixRxCounter, (QuilContext ctx, int timeoutMs))
{
    return Command(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_MIX_RX_RESET_COUNTER);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartMixRxCaMode, (QuilContext ctx, const ERfTestCmdMixRx_CaMode* req, int timeoutMs))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_MIX_RX_CA, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_FetchMixRxReportCaMode,
                (QuilContext ctx, int timeoutMs, ERfTestCmdGetMixRxRpt_CaMode* report))
{
    return Report(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_MIX_RX_REPORT_CA, report);
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetFilterMode, (QuilContext ctx, int timeoutMs))
{
    return Command(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_FILTER_MODE);
}

QUILSIM_COMMAND(int, QuilCore_LTE_SetHrmMode, (QuilContext ctx, int timeoutMs))
{
    return Command(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_HRM_MODE);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartMixRxV2, (QuilContext ctx, int timeoutMs, const ERfTestCmdMixRx_CaMode_V2* req))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_MIX_RX_V2, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_FetchMixRxReportV2,
                (QuilContext ctx, int timeoutMs, ERfTestCmdGetMixRxRpt_CaMode_V2* report))
{
    return Report(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_MIX_RX_REPORT_V2, report);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartMixRxV3, (QuilContext ctx, int timeoutMs, const ERfTestCmdMixRx_CaMode_V3* req))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_MIX_RX_V3, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_FetchMixRxReportV3,
                (QuilContext ctx, int timeoutMs, ERfTestCmdGetMixRxRpt_CaMode_V2* report))
{
    return Report(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_MIX_RX_REPORT_V3, report);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartMixRxV5,
                (QuilContext ctx, int timeoutMs, const ERFTestCmd_StartMixRxCaV5_ReqParam* req))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_MIX_RX_V5, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_FetchMixRxReportV5,
                (QuilContext ctx, int timeoutMs, ERfTestResultGetMixRxRpt_CaMode_V5* report))
{
    return Report(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_MIX_RX_REPORT_V5, report);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartPuschTx, (QuilContext ctx, const ERfTestCmdPuschTx* req, int timeoutMs))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_PUSCH_TX, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartPucchTx, (QuilContext ctx, const ERfTestCmdPucchTx* req, int timeoutMs))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_PUCCH_TX, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartPrachTx, (QuilContext ctx, const ERfTestCmdPrachTx* req, int timeoutMs))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_PRACH_TX, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartSrsTx, (QuilContext ctx, const ERfTestCmdSrsTx* req, int timeoutMs))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_SRS_TX, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartSingleToneTx,
                (QuilContext ctx, const ERfTestCmdTpcSingleToneTx* req, int timeoutMs))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_SINGLE_TONE_TX, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartSingleToneTxV2,
                (QuilContext ctx, int timeoutMs, const ERfTestCmdTpcSingleToneTxV2* req))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_SINGLE_TONE_TX_V2, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartPuschTxV2,
                (QuilContext ctx, int timeoutMs, const ERfTestCmdPuschTxV2* req, std::int32_t* status))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_PUSCH_TX_V2, req, status, true);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartPucchTxV2, (QuilContext ctx, int timeoutMs, const ERfTestCmdPucchTxV2* req))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_PUCCH_TX_V2, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartSrsTxV2, (QuilContext ctx, int timeoutMs, const ERfTestCmdSrsTxV2* req))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_SRS_TX_V2, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartPrachTxV2, (QuilContext ctx, int timeoutMs, const ERfTestCmdPrachTxV2* req))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_PRACH_TX_V2, req);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartPuschTxV5,
                (QuilContext ctx, int timeoutMs, const ERfTestCmd_StartPuschTxCaV5_ReqParam* req, std::int32_t* status))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_PUSCH_TX_V5, req, status, true);
}

QUILSIM_COMMAND(int, QuilCore_LTE_StartSrsTxV5,
                (QuilContext ctx, int timeoutMs, const ERfTestCmd_StartSrsTxCaV5_ReqParam* req))
{
    return Start(__func__, ctx, timeoutMs, QUIL_ORDINAL_LTE_SRS_TX_V5, req);
}

namespace {

// The V1 TX set-up's multi-RAT requests: taken when the multi-RAT capability lists LTE (FDD or
// TDD) in the request's word, kept for the next transmissions (journalled as given, and again
// with each transmission they set up).
template <typename T>
int SetUp(const char* function, QuilContext ctx, int timeoutMs, int ordinal, const T* req,
          std::uint32_t QUIL_MmrfCapability::*word)
{
    return RunRatCall(function, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        *d += QStringLiteral(";req=") + QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(req), int(sizeof(T))).toHex());
        QUIL_MmrfCapability capability;
        if (!CSimMmrfCapability::Build(s.profile, s.modem, &capability, p))
            return int(QUIL_CORE_ERROR);
        const std::uint32_t mask = capability.*word;
        const std::uint32_t lte = (1u << 4) | (1u << 5);
        if ((mask & 1u) == 0 || ((mask >> 2) & lte) == 0) {
            *d += QStringLiteral(";rats=%1").arg(mask);
            return int(QUIL_CORE_NOT_SUPPORTED);
        }
        if (req->type != 48) {
            *d += QStringLiteral(";type=%1").arg(req->type);
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        CSimLteRfTest::RememberSetUp(s, ordinal, QByteArray(reinterpret_cast<const char*>(req), int(sizeof(T))));
        return int(QUIL_CORE_OK);
    });
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_MMRF_SetDpdEnable, (QuilContext ctx, int timeoutMs, const ERfTestCmdDpdEnable* req))
{
    return SetUp(__func__, ctx, timeoutMs, QUIL_ORDINAL_MMRF_DPD_ENABLE, req, &QUIL_MmrfCapability::ratMask28);
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetCim3Enable, (QuilContext ctx, int timeoutMs, const ERfTestCmdCim3Enable* req))
{
    return SetUp(__func__, ctx, timeoutMs, QUIL_ORDINAL_MMRF_CIM3_ENABLE, req, &QUIL_MmrfCapability::ratMask32);
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetEtSetting, (QuilContext ctx, int timeoutMs, const ERfTestCmdEtSetting* req))
{
    return SetUp(__func__, ctx, timeoutMs, QUIL_ORDINAL_MMRF_ET_SETTING, req, &QUIL_MmrfCapability::ratMask36);
}
