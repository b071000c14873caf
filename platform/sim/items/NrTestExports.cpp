// The device command library's NR commands (QuilCoreNr.h) as the simulated target answers them,
// by CSimNrRfTest. The multi-RAT V7 commands sent with the RAT 1 reach CSimNrRfTest from their
// LTE exports.
#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimNrRfTest.h"
#include "QuilCore.h"
#include "QuilCoreNr.h"

QUILSIM_COMMAND(int, QuilCore_NR_GetBandTable, (QuilContext ctx, int timeoutMs, QUIL_NrBandTable* table))
{
    return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* d, QString* p) {
        if (table == nullptr) {
            *d += QStringLiteral(";record=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimNrRfTest::BandTable(s, table, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_NR_GetRouteDetailTable, (QuilContext ctx, int timeoutMs, std::uint8_t* record))
{
    return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* d, QString* p) {
        if (record == nullptr) {
            *d += QStringLiteral(";record=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimNrRfTest::RouteDetailTable(s, record, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_NR_TestStop, (QuilContext ctx, int timeoutMs))
{
    return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimNrRfTest::Stop(s, QUIL_ORDINAL_NR_TEST_STOP, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_NR_StartPuschTx,
                (QuilContext ctx, int timeoutMs, const QUIL_NrPuschTxReq* req, std::uint32_t* status))
{
    return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || status == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimNrRfTest::StartPuschTx(
            s, QByteArray(reinterpret_cast<const char*>(req), int(sizeof(*req))), status, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_NR_GetDlFrequency,
                (QuilContext ctx, int timeoutMs, const QUIL_NrDlFreqReq* req, QUIL_NrDlFreqCnf* cnf))
{
    return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || cnf == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimNrRfTest::DlFrequency(s, QByteArray(reinterpret_cast<const char*>(req), int(sizeof(*req))), cnf,
                                         d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_NR_StartRsrp,
                (QuilContext ctx, int timeoutMs, const QUIL_NrRsrpReq* req, std::uint32_t* status))
{
    return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* d, QString* p) {
        if (req == nullptr || status == nullptr) {
            *d += QStringLiteral(";req=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimNrRfTest::StartRsrp(s, QByteArray(reinterpret_cast<const char*>(req), int(sizeof(*req))), status,
                                       d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_NR_GetRsrpReport, (QuilContext ctx, int timeoutMs, QUIL_NrMixRxReport* report))
{
    return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* d, QString* p) {
        if (report == nullptr) {
            *d += QStringLiteral(";record=null");
            return int(QUIL_CORE_INVALID_ARGUMENT);
        }
        return CSimNrRfTest::RsrpReport(s, report, d, p);
    });
}

QUILSIM_COMMAND(int, QuilCore_NR_ResetRsrpCounter, (QuilContext ctx, int timeoutMs))
{
    return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* d, QString* p) {
        return CSimNrRfTest::ResetRsrpCounter(s, d, p);
    });
}
