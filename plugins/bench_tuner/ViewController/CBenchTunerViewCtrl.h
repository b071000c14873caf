#pragma once
// Runs the lab tuning's long work as jobs on Qt's global thread pool: the init info, the tuning
// flow (with the calibration library initialised for it alone) and the stop request. Results and
// the flow's status texts reach the window as queued signals.
#include "Controller/BenchTunerRecords.h"
#include "common/QuilErrorCode.h"

#include <QFuture>
#include <QObject>

class CBenchTunerViewCtrl : public QObject {
    Q_OBJECT
public:
    CBenchTunerViewCtrl();
    ~CBenchTunerViewCtrl() override;

    void GetInitInfo();
    static bool IsNeedIniFile(STuningInfoFromUI info);
    void StartFlow(STuningInfoFromUI info);
    void StopFlow();

signals:
    void Signal_GetInitInfoDone(STuningInfo data);
    void Signal_CalibrationRuntimeStatusUpdate(QString calStatus, bool isInfo);
    void Signal_FlowStatusUpdate(QString flowStatus);
    void Signal_StartDone(SEachItemOperationResult result);
    void Signal_StopDone(SEachItemOperationResult result);
    void Signal_SwitchConnectionDone();

private:
    void StartFlowInternal(const STuningInfoFromUI& info);

    // The jobs still running; the controller waits for them before it goes.
    QFuture<void> m_infoJob;
    QFuture<void> m_startJob;
    QFuture<void> m_stopJob;
};
