#include "ViewController/CRadioCalRunnerViewCtrl.h"
#include "RadioCalRunnerLogging.h"

#include "calibration/CCalibrationCtrl.h"
#include "calibration/CShareLibInitSentry.h"

#include <QDebug>

#include <QtConcurrentRun>

CRadioCalRunnerViewCtrl::CRadioCalRunnerViewCtrl()
{
    CCalibrationCtrl* control = CCalibrationCtrl::GetInstance();
    // The control reports from the flow's thread; Qt queues each report to the GUI thread.
    connect(control, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate, this,
            &CRadioCalRunnerViewCtrl::Signal_CalibrationRuntimeStatusUpdate);
    connect(control, &CShareLibCtrl::Signal_FlowStatusUpdate, this, &CRadioCalRunnerViewCtrl::Signal_FlowStatusUpdate);
    connect(control, &CShareLibCtrl::Signal_IterationUpdate, this, &CRadioCalRunnerViewCtrl::Signal_IterationUpdate);
    connect(control, &CShareLibCtrl::Signal_SwitchConnectionDone, this,
            &CRadioCalRunnerViewCtrl::Signal_SwitchConnectionDone);
}

CRadioCalRunnerViewCtrl::~CRadioCalRunnerViewCtrl()
{
    // A job still running would emit into a destroyed object.
    m_stopJob.waitForFinished();
    m_startJob.waitForFinished();
    m_infoJob.waitForFinished();
}

void CRadioCalRunnerViewCtrl::SetConnectionDataModel(CConnectionDataModel* model)
{
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("CRadioCalRunnerViewCtrl::SetConnectionDataModel : ")
                       << static_cast<const void*>(model);
    CCalibrationCtrl::GetInstance()->SetConnDataModel(model);
}

void CRadioCalRunnerViewCtrl::GetInfo()
{
    m_infoJob = QtConcurrent::run([this] { emit Signal_GetInitInfoDone(CCalibrationCtrl::GetInstance()->GetInfo()); });
}

void CRadioCalRunnerViewCtrl::StartFlow(SCalTestInfoFromUI info)
{
    // Cleared here, on the GUI thread, before the job exists: a Stop (or a close) that comes while
    // the job still initialises the library is then the run's own and stops it.
    CCalibrationCtrl::GetInstance()->ClearStopRequest();
    m_startJob = QtConcurrent::run([this, info] { StartFlowInternal(info); });
}

void CRadioCalRunnerViewCtrl::StartFlowInternal(const SCalTestInfoFromUI& info)
{
    // The library is initialised for this run only; the sentry de-initialises it again
    // whatever the run did.
    CShareLibInitSentry sentry;
    const SEachItemOperationResult init = sentry.GetResult();
    if (init.m_resultCode != 0) {
        emit Signal_CalibrationRuntimeStatusUpdate(init.m_itemName + QLatin1Char(' ') + init.m_message, false);
        emit Signal_StartDone(SEachItemOperationResult{QString(), 1, QString()});
        return;
    }
    emit Signal_StartDone(CCalibrationCtrl::GetInstance()->StartFlow(info));
}

void CRadioCalRunnerViewCtrl::StopFlow()
{
    m_stopJob = QtConcurrent::run([this] {
        CCalibrationCtrl* control = CCalibrationCtrl::GetInstance();
        emit control->Signal_CalibrationRuntimeStatusUpdate(
            QStringLiteral("Try to stop calibration...(It may take few minutes.)"), true);
        control->RequestStop();
        emit Signal_StopDone(SEachItemOperationResult{QString(), 0, QString()});
    });
}
