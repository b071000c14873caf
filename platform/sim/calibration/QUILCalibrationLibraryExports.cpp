// The calibration flow library (QUILCalibrationLibrary.h) as the simulator offers it.
#include "sim/calibration/CSimCalibration.h"
#include "QUILCalibrationLibrary.h"

extern "C" {

QUIL_API_EXPORT int QUILCalibrationLibrary_Init(QuilContext ctx)
{
    return CSimCalibration::Instance().Init(ctx);
}

QUIL_API_EXPORT int QUILCalibrationLibrary_DeInit(QuilContext ctx)
{
    return CSimCalibration::Instance().DeInit(ctx);
}

QUIL_API_EXPORT int QUILCalibrationLibrary_Start(QuilContext ctx, const QUILCalibrationLibrary_Start_Request* request,
                                                 QUILCalibrationLibrary_StatusCallback callback,
                                                 std::atomic<std::int32_t>* stopWord)
{
    return CSimCalibration::Instance().Start(ctx, request, callback, stopWord);
}

}  // extern "C"
