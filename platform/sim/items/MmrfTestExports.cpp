// The device command library's multi-RAT RF test commands (QuilCoreMmrfTest.h) as the simulated
// target answers them; what the target does is CSimMmrfRfTest's.
#include <cstring>
#include <memory>

#include <QByteArray>
#include <QString>

#include "sim/base/CSimCommands.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimMmrfRfTest.h"
#include "sim/items/SimItemCallFrame.h"
#include "sim/items/SimRfTestSection.h"
#include "QuilCoreMmrfTest.h"

namespace {

// The frame of the multi-RAT test commands: the connection, the time-out, the function list, the
// record pointers and a modem that carries the multi-RAT RF (a C2K modem does not).
int MmrfTestCall(const char* function, QuilContext ctx, int timeoutMs, bool pointersOk, TSimRatBody body)
{
    return RunRatCall(function, ctx, timeoutMs, nullptr, [&](SSimCallScope& s, QString* detail, QString* problem) -> int {
        if (!pointersOk) {
            *detail += QStringLiteral(";record=null");
            return QUIL_CORE_INVALID_ARGUMENT;
        }
        if (IsC2kModemActive(s.target)) {
            *detail += QStringLiteral(";service=%1").arg(kC2kServiceType);
            return QUIL_CORE_NOT_SUPPORTED;
        }
        return body(s, detail, problem);
    });
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_MMRF_TadcMeasure,
                (QuilContext ctx, int timeoutMs, const MMRfTestCmdGetRfTemp* req, MMRfTestResultGetRfTemp* result))
{
    return MmrfTestCall(__func__, ctx, timeoutMs, req && result, [&](SSimCallScope& s, QString* detail, QString* problem) -> int {
        return CSimMmrfRfTest::TadcMeasure(s, *req, result, detail, problem);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_MipiRead,
                (QuilContext ctx, int timeoutMs, const std::uint8_t* request, int requestLen, std::uint8_t* result,
                 int resultLen))
{
    return MmrfTestCall(__func__, ctx, timeoutMs, request && result, [&](SSimCallScope& s, QString* detail, QString* problem) -> int {
        if (requestLen != MMRF_MIPI_READ_REQUEST_SIZE || resultLen != MMRF_MIPI_BUFFER_SIZE) {
            *detail += QStringLiteral(";len=%1/%2").arg(requestLen).arg(resultLen);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
        const QByteArray req(reinterpret_cast<const char*>(request), 8);
        *detail += SimRequestDetail(req);
        MMRfTestCmdMipiCtrlData record{};
        const int code = CSimMmrfRfTest::MipiRead(s, req, &record, detail, problem);
        if (code == QUIL_CORE_OK) {
            std::memset(result, 0, MMRF_MIPI_BUFFER_SIZE);
            std::memcpy(result, &record, sizeof(record));
        }
        return code;
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_MipiWrite, (QuilContext ctx, int timeoutMs, const std::uint8_t* buffer, int bufferLen))
{
    return MmrfTestCall(__func__, ctx, timeoutMs, buffer != nullptr, [&](SSimCallScope& s, QString* detail, QString* problem) -> int {
        if (bufferLen != MMRF_MIPI_BUFFER_SIZE) {
            *detail += QStringLiteral(";len=%1").arg(bufferLen);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
        *detail += SimRequestDetail(QByteArray(reinterpret_cast<const char*>(buffer), sizeof(MMRfTestCmdMipiCtrlData)));
        MMRfTestCmdMipiCtrlData record{};
        std::memcpy(&record, buffer, sizeof(record));
        return SimKeepReceived(CSimMmrfRfTest::MipiWrite(s, record, detail, problem), s, QStringLiteral("MmrfMipiWrite"),
                               {{"mipiPort", record.mipiPort}, {"rwType", record.rwType}, {"usid", record.usid},
                                {"address", record.address}, {"data", record.data}, {"data2", record.data2}});
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetTas,
                (QuilContext ctx, int timeoutMs, const MMRfTestCmdSetTas* req, std::uint16_t* status))
{
    return MmrfTestCall(__func__, ctx, timeoutMs, req && status, [&](SSimCallScope& s, QString* detail, QString* problem) -> int {
        const int code = CSimMmrfRfTest::SetTas(s, *req, detail, problem);
        *status = code == QUIL_CORE_OK ? 1 : 0;
        return code;
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_SetTasV7,
                (QuilContext ctx, int timeoutMs, const MMRfTestCmdSetTasV7* req, std::uint16_t* status))
{
    return MmrfTestCall(__func__, ctx, timeoutMs, req && status, [&](SSimCallScope& s, QString* detail, QString* problem) -> int {
        const int code = CSimMmrfRfTest::SetTasV7(s, *req, detail, problem);
        *status = code == QUIL_CORE_OK ? 1 : 0;
        return code;
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_GetTasState,
                (QuilContext ctx, int timeoutMs, std::uint16_t ratMask, MMRfTestCmdGetTasStateCfgV5Cnf* cnf))
{
    return MmrfTestCall(__func__, ctx, timeoutMs, cnf != nullptr, [&](SSimCallScope& s, QString* detail, QString* problem) -> int {
        return CSimMmrfRfTest::GetTasState(s, ratMask, cnf, detail, problem);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_GetTasStateV7,
                (QuilContext ctx, int timeoutMs, std::uint16_t ratMask, MMRfTestResultGetTasStateCfgV7* cnf))
{
    return MmrfTestCall(__func__, ctx, timeoutMs, cnf != nullptr, [&](SSimCallScope& s, QString* detail, QString* problem) -> int {
        return CSimMmrfRfTest::GetTasStateV7(s, ratMask, cnf, detail, problem);
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_QueryCarKitMapping,
                (QuilContext ctx, int timeoutMs, const MMRfTestCmdQueryCarKitMapping* req,
                 MMRfTestCmdQueryCarKitMappingInfoCnf* cnf))
{
    return MmrfTestCall(__func__, ctx, timeoutMs, req && cnf, [&](SSimCallScope& s, QString* detail, QString* problem) -> int {
        auto report = std::make_unique<MMRfTestCmdQueryCarKitMappingInfoCnfV7>();
        const int code = CSimMmrfRfTest::QueryCarKitMapping(s, false, *req, report.get(), detail, problem);
        if (code == QUIL_CORE_OK)
            std::memcpy(cnf, &report->base, sizeof(*cnf));
        return code;
    });
}

QUILSIM_COMMAND(int, QuilCore_MMRF_QueryCarKitMappingV7,
                (QuilContext ctx, int timeoutMs, const MMRfTestCmdQueryCarKitMapping* req,
                 MMRfTestCmdQueryCarKitMappingInfoCnfV7* cnf))
{
    return MmrfTestCall(__func__, ctx, timeoutMs, req && cnf, [&](SSimCallScope& s, QString* detail, QString* problem) -> int {
        return CSimMmrfRfTest::QueryCarKitMapping(s, true, *req, cnf, detail, problem);
    });
}
