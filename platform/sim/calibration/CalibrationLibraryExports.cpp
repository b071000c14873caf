// The calibration flow library (QUILCalibrationLibrary.h) as the simulator offers it.
#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/calibration/CSimCalibration.h"
#include "QUILCalibrationLibrary.h"

namespace {

// The library's calls reach it once no fault decided them.
template <typename Body>
int RunLibraryCall(const char* function, Body body)
{
    CSimCall call(function);
    int result = 0;
    if (CSimCalibration::Intercept(call, &result))
        return result;
    return body(call, CSimCalibration::Instance());
}

}  // namespace

QUILSIM_COMMAND(int, QUILCalibrationLibrary_Init, (QuilContext ctx))
{
    return RunLibraryCall(__func__, [&](CSimCall& call, CSimCalibration& lib) { return lib.Init(call, ctx); });
}

QUILSIM_COMMAND(int, QUILCalibrationLibrary_DeInit, (QuilContext ctx))
{
    return RunLibraryCall(__func__, [&](CSimCall& call, CSimCalibration& lib) { return lib.DeInit(call, ctx); });
}

QUILSIM_COMMAND(int, QUILCalibrationLibrary_Start,
                (QuilContext ctx, const QUILCalibrationLibrary_Start_Request* request,
                 QUILCalibrationLibrary_StatusCallback callback, std::atomic<std::int32_t>* stopWord))
{
    return RunLibraryCall(__func__, [&](CSimCall& call, CSimCalibration& lib) {
        return lib.Start(call, ctx, request, callback, stopWord);
    });
}

QUILSIM_COMMAND(int, QUILCalibrationLibrary_BenchTunerStart,
                (QuilContext ctx, const QUILCalibrationLibrary_BenchTuner_Request* cfg,
                 QUILCalibrationLibrary_StatusCallback callback, std::atomic<std::int32_t>* stopWord))
{
    return RunLibraryCall(__func__, [&](CSimCall& call, CSimCalibration& lib) {
        return lib.BenchTunerStart(call, ctx, cfg, callback, stopWord);
    });
}
