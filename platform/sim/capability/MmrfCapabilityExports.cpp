// The multi-RAT capability query as the simulated target answers it.
#include "sim/base/CSimCommands.h"
#include "sim/capability/CSimMmrfCapability.h"
#include "sim/capability/SimCapabilityRecords.h"
#include "sim/capability/SimRatCallFrame.h"

QUILSIM_COMMAND(int, QUIL_MMRf_GetRfCapability_r,
                (QuilContext ctx, int timeoutMs, const QUIL_CapabilityRequest* request, int requestLen,
                 QUIL_MmrfCapability* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, nullptr, [&](SSimCallScope& s, QString* detail, QString* problem) {
        // A C2K modem has no multi-RAT RF layer.
        if (s.modem.serviceType == 3) {
            *detail += QStringLiteral(";service=3");
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        }
        if (const int check = CheckRequest(request, requestLen, 4, 184, detail))
            return check;
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_MmrfCapability* r, QString* p) {
            return CSimMmrfCapability::Build(s.profile, s.modem, r, p);
        });
    });
}
