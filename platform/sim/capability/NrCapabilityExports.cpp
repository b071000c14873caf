// The NR capability query as the simulated target answers it.
#include "sim/base/CSimCommands.h"
#include "sim/capability/CSimNrCapability.h"
#include "sim/capability/SimCapabilityRecords.h"
#include "sim/capability/SimRatCallFrame.h"

QUILSIM_COMMAND(int, QUIL_NRf_GetRfCapability_r,
                (QuilContext ctx, int timeoutMs, const QUIL_CapabilityRequest* request, int requestLen,
                 QUIL_NrCapability* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* detail, QString* problem) {
        if (const int check = CheckRequest(request, requestLen, -1, 48, detail))
            return check;
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_NrCapability* r, QString* p) {
            return CSimNrCapability::Build(s.profile, r, p);
        });
    });
}
