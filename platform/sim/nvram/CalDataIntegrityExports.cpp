// The device command library's calibration-data integrity recording as the simulated target
// answers it.
#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimTarget.h"
#include "sim/nvram/CSimNvram.h"
#include "sim/nvram/SimNvramCallFrame.h"
#include "QuilCoreNvram.h"

namespace {

int StartRecording(const char* function, QuilContext ctx, int timeoutMs, bool extended)
{
    return TimedCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        QString detail;
        const int result = CSimNvram::Instance().StartRecording(target, ctx, extended, &detail);
        return call.Finish(result, detail);
    });
}

int StopRecording(const char* function, QuilContext ctx, int timeoutMs, bool extended, std::uint32_t* stopStatus)
{
    return TimedCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        QString detail;
        std::uint32_t records = 0;
        const int result = CSimNvram::Instance().StopRecording(target, ctx, extended, &records, &detail);
        if (result == QUIL_CORE_OK && stopStatus)
            *stopStatus = records;
        return call.Finish(result, detail);
    });
}

}  // namespace

QUILSIM_COMMAND(QUIL_RESULT, QUIL_MISC_CalDataIntegrity_StartRec_Ex_r, (QuilContext ctx, int timeoutMs))
{
    return StartRecording(__func__, ctx, timeoutMs, true);
}

QUILSIM_COMMAND(QUIL_RESULT, QUIL_MISC_CalDataIntegrity_StartRec_r, (QuilContext ctx, int timeoutMs))
{
    return StartRecording(__func__, ctx, timeoutMs, false);
}

QUILSIM_COMMAND(QUIL_RESULT, QUIL_MISC_CalDataIntegrity_StopRec_Ex_r,
                (QuilContext ctx, int timeoutMs, std::uint32_t* stopStatus))
{
    return StopRecording(__func__, ctx, timeoutMs, true, stopStatus);
}

QUILSIM_COMMAND(QUIL_RESULT, QUIL_MISC_CalDataIntegrity_StopRec_r,
                (QuilContext ctx, int timeoutMs, std::uint32_t* stopStatus))
{
    return StopRecording(__func__, ctx, timeoutMs, false, stopStatus);
}
