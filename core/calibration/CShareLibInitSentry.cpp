/*
 * Both library steps go through one helper, which turns the step's integer answer (0 is success)
 * into a named result kept in the object. The constructor's answer therefore stays readable
 * through GetResult until a later Init or DeInit overwrites it.
 */
#include "calibration/CShareLibInitSentry.h"

#include "QUILCalibrationLibrary.h"

namespace {

SEachItemOperationResult RunLibraryStep(const char* name, int (*step)(QuilContext), const char* failure,
                                        SEachItemOperationResult* kept)
{
    // The kept record starts as not executed with no message, so a text left by an earlier failed
    // step cannot accompany a success.
    kept->m_itemName = QString::fromLatin1(name);
    kept->m_resultCode = EQuilAppStatusCode_General_NotExecuted;
    kept->m_message.clear();
    if (step(CConnectionCtrl::GetConnectionContext()) == 0) {
        kept->m_resultCode = EQuilAppStatusCode_Success;
    } else {
        kept->m_resultCode = EQuilAppStatusCode_Target_CalibrationFlowFailed;
        kept->m_message = QString::fromLatin1(failure);
    }
    return *kept;
}

}  // namespace

CShareLibInitSentry::CShareLibInitSentry()
{
    Init();
}

CShareLibInitSentry::~CShareLibInitSentry()
{
    DeInit();
}

SEachItemOperationResult CShareLibInitSentry::Init()
{
    return RunLibraryStep("QUILCalibrationLibrary_Init", &QUILCalibrationLibrary_Init, "Init failed", &m_result);
}

SEachItemOperationResult CShareLibInitSentry::DeInit()
{
    return RunLibraryStep("QUILCalibrationLibrary_DeInit", &QUILCalibrationLibrary_DeInit, "Deinit failed", &m_result);
}
