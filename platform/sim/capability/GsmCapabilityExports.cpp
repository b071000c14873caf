// The GSM capability queries as the simulated target answers them.
#include "sim/base/CSimCommands.h"
#include "sim/capability/CSimGsmCapability.h"
#include "sim/capability/SimCapabilityRecords.h"
#include "sim/capability/SimRatCallFrame.h"

QUILSIM_COMMAND(int, QUIL_Rf_QueryMSCapabilityEx3_r,
                (QuilContext ctx, int timeoutMs, const QUIL_CapabilityRequest* request, int requestLen,
                 QUIL_GsmMsCapabilityEx3* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "GSM", [&](SSimCallScope& s, QString* detail, QString* problem) {
        if (const int check = CheckRequest(request, requestLen, 2, 112, detail))
            return check;
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_GsmMsCapabilityEx3* r, QString* p) {
            return CSimGsmCapability::BuildEx3(s.profile, s.modem, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_Rf_QueryMSCapabilityEx2_r,
                (QuilContext ctx, int timeoutMs, QUIL_GsmMsCapabilityEx2* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "GSM", [&](SSimCallScope& s, QString* detail, QString* problem) {
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_GsmMsCapabilityEx2* r, QString* p) {
            return CSimGsmCapability::BuildEx2(s.profile, s.modem, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_Rf_QueryTxCapability_r,
                (QuilContext ctx, int timeoutMs, QUIL_GsmTxCapability* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "GSM", [&](SSimCallScope& s, QString* detail, QString* problem) {
        // Only V5 targets keep a TX capability.
        QUIL_GsmMsCapabilityEx3 ex3;
        if (!CSimGsmCapability::BuildEx3(s.profile, s.modem, &ex3, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        if (!(ex3.v5 & 1u)) {
            *detail += QStringLiteral(";v5=0");
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        }
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_GsmTxCapability* r, QString* p) {
            return CSimGsmCapability::BuildTx(s.profile, s.modem, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_Rf_GetRFID_r, (QuilContext ctx, int timeoutMs, std::uint32_t* rfId))
{
    return RunRatCall(__func__, ctx, timeoutMs, "GSM", [&](SSimCallScope& s, QString* detail, QString* problem) {
        std::uint32_t id = 0;
        if (!CSimGsmCapability::RfId(s.profile, &id, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        return ReadUInt32(rfId, id, detail, "rfid");
    });
}

QUILSIM_COMMAND(int, QUIL_Rf_QueryApcPackedFormat_r, (QuilContext ctx, int timeoutMs))
{
    return RunRatCall(__func__, ctx, timeoutMs, "GSM", [&](SSimCallScope& s, QString* detail, QString* problem) {
        bool packed = false;
        if (!CSimGsmCapability::ApcPacked(s.profile, &packed, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        *detail += QStringLiteral(";packed=%1").arg(packed ? 1 : 0);
        return static_cast<int>(packed ? QUIL_CORE_OK : QUIL_CORE_NOT_SUPPORTED);
    });
}
