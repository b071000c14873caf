#pragma once
// Runs the runner's long work as jobs on Qt's global thread pool: the collection of what the
// target offers, the calibration run and the stop request. Results and the flow's progress
// reach the window as queued signals.
#include "calibration/CalibrationRecords.h"
#include "common/QuilErrorCode.h"

#include <QFuture>
#include <QObject>

class CConnectionDataModel;

class CRadioCalRunnerViewCtrl : public QObject {
    Q_OBJECT
public:
    CRadioCalRunnerViewCtrl();
    ~CRadioCalRunnerViewCtrl() override;

    void SetConnectionDataModel(CConnectionDataModel* model);
    void GetInfo();
    void StartFlow(SCalTestInfoFromUI info);
    void StopFlow();

signals:
    void Signal_GetInitInfoDone(SCalTestInfo info);
    void Signal_StartDone(SEachItemOperationResult result);
    void Signal_StopDone(SEachItemOperationResult result);
    void Signal_CalibrationRuntimeStatusUpdate(QString status, bool isInfo);
    void Signal_FlowStatusUpdate(QString status);
    void Signal_IterationUpdate(SRuntimeIterationInfo info);
    void Signal_SwitchConnectionDone();

private:
    void StartFlowInternal(const SCalTestInfoFromUI& info);

    // The jobs still running; the controller waits for them before it goes.
    QFuture<void> m_infoJob;
    QFuture<void> m_startJob;
    QFuture<void> m_stopJob;
};
