// Deleting the target's calibration-data integrity records, as the simulated target answers it:
// the records themselves are not kept, so the call checks its arguments and the connection.
#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimTarget.h"
#include "sim/nvram/SimNvramCallFrame.h"
#include "QuilCoreCalFlag.h"

QUILSIM_COMMAND(QUIL_RESULT, QUIL_MISC_CalDataIntegrity_DelAll_r, (QuilContext ctx, int timeoutMs))
{
    return TimedCall(__func__, ctx, timeoutMs, [&](CSimCall& call, CSimTarget&) { return call.Finish(QUIL_CORE_OK); });
}
