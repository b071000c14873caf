#include "ViewController/CBenchTunerViewCtrl.h"

#include "Controller/CBenchTunerCtrl.h"
#include "calibration/CShareLibInitSentry.h"

#include <QtConcurrentRun>

CBenchTunerViewCtrl::CBenchTunerViewCtrl()
{
    CBenchTunerCtrl* control = CBenchTunerCtrl::GetInstance();
    // The controller reports from the flow's thread; Qt queues each report to the GUI thread.
    connect(control, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate, this,
            &CBenchTunerViewCtrl::Signal_CalibrationRuntimeStatusUpdate);
    connect(control, &CShareLibCtrl::Signal_FlowStatusUpdate, this, &CBenchTunerViewCtrl::Signal_FlowStatusUpdate);
}

CBenchTunerViewCtrl::~CBenchTunerViewCtrl()
{
    // A job still running would emit into a destroyed object.
    m_stopJob.waitForFinished();
    m_startJob.waitForFinished();
    m_infoJob.waitForFinished();
}

void CBenchTunerViewCtrl::GetInitInfo()
{
    m_infoJob = QtConcurrent::run([this] { emit Signal_GetInitInfoDone(CBenchTunerCtrl::GetInstance()->GetInfo()); });
}

bool CBenchTunerViewCtrl::IsNeedIniFile(STuningInfoFromUI info)
{
    return CBenchTunerCtrl::IsNeedIniFile(info);
}

void CBenchTunerViewCtrl::StartFlow(STuningInfoFromUI info)
{
    m_startJob = QtConcurrent::run([this, info] { StartFlowInternal(info); });
}

void CBenchTunerViewCtrl::StartFlowInternal(const STuningInfoFromUI& info)
{
    SEachItemOperationResult done;
    {
        // The library is initialised for this flow only; the sentry de-initialises it again
        // whatever the flow did, before the window hears that the flow ended: a Start pressed
        // then finds the library free.
        CShareLibInitSentry sentry;
        const SEachItemOperationResult init = sentry.GetResult();
        if (init.m_resultCode != 0) {
            emit Signal_CalibrationRuntimeStatusUpdate(init.m_itemName + QLatin1Char(' ') + init.m_message, false);
            done = SEachItemOperationResult{QString(), EQuilAppStatusCode_General_Error, QString()};
        } else {
            done = CBenchTunerCtrl::GetInstance()->StartFlow(info);
        }
    }
    emit Signal_StartDone(done);
}

void CBenchTunerViewCtrl::StopFlow()
{
    m_stopJob = QtConcurrent::run([this] { emit Signal_StopDone(CBenchTunerCtrl::GetInstance()->Stop()); });
}
