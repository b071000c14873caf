// The WCDMA capability queries as the simulated target answers them.
#include "sim/base/CSimCommands.h"
#include "sim/capability/CSimWcdmaCapability.h"
#include "sim/capability/SimCapabilityRecords.h"
#include "sim/capability/SimRatCallFrame.h"

QUILSIM_COMMAND(int, QUIL_3Grf_QueryCapability_r,
                (QuilContext ctx, int timeoutMs, QUIL_WcdmaCapability* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "WCDMA", [&](SSimCallScope& s, QString* detail, QString* problem) {
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_WcdmaCapability* r, QString* p) {
            return CSimWcdmaCapability::Build(s.profile, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_3Grf_QueryCapabilityEx_r,
                (QuilContext ctx, int timeoutMs, const QUIL_CapabilityRequest* request, int requestLen,
                 QUIL_WcdmaCapabilityEx* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "WCDMA", [&](SSimCallScope& s, QString* detail, QString* problem) {
        if (const int check = CheckRequest(request, requestLen, 8, 88, detail))
            return check;
        QUIL_WcdmaCapability base;
        if (!CSimWcdmaCapability::Build(s.profile, &base, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        if (!(base.flags & 0x20000u)) {
            *detail += QStringLiteral(";extension=0");
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        }
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_WcdmaCapabilityEx* r, QString* p) {
            return CSimWcdmaCapability::BuildEx(s.profile, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_3Grf_GetRFID_r, (QuilContext ctx, int timeoutMs, std::uint32_t* rfId))
{
    return RunRatCall(__func__, ctx, timeoutMs, "WCDMA", [&](SSimCallScope& s, QString* detail, QString* problem) {
        std::uint32_t id = 0;
        if (!CSimWcdmaCapability::RfId(s.profile, &id, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        return ReadUInt32(rfId, id, detail, "rfid");
    });
}
