// The calibration flow library (QUILCalibrationLibrary.h) as the simulator offers it.
#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/calibration/CSimCalibration.h"
#include "QUILCalibrationLibrary.h"

QUILSIM_COMMAND(int, QUILCalibrationLibrary_Init, (QuilContext ctx))
{
    CSimCall call(__func__);
    int result = 0;
    if (CSimCalibration::Intercept(call, &result))
        return result;
    return CSimCalibration::Instance().Init(call, ctx);
}

QUILSIM_COMMAND(int, QUILCalibrationLibrary_DeInit, (QuilContext ctx))
{
    CSimCall call(__func__);
    int result = 0;
    if (CSimCalibration::Intercept(call, &result))
        return result;
    return CSimCalibration::Instance().DeInit(call, ctx);
}

QUILSIM_COMMAND(int, QUILCalibrationLibrary_Start,
                (QuilContext ctx, const QUILCalibrationLibrary_Start_Request* request,
                 QUILCalibrationLibrary_StatusCallback callback, std::atomic<std::int32_t>* stopWord))
{
    CSimCall call(__func__);
    int result = 0;
    if (CSimCalibration::Intercept(call, &result))
        return result;
    return CSimCalibration::Instance().Start(call, ctx, request, callback, stopWord);
}
