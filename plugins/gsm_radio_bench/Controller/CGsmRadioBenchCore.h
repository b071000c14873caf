#pragma once
// The GSM Radio Bench's per-page controller: the framework's controller over the GSM core, with
// the operations only GSM pages have (the AFC evaluation, the AFC DAC sweep and the temperature
// sensor read). Each runs as a
// job of this controller on Qt's global thread pool and answers with its signal on the GUI
// thread; the sweep answers once per progress step and once at its end.
#include "Controller/CGsmBenchCore.h"
#include "framework/shell/CRadioBenchCore.h"

#include <atomic>
#include <string>

class CGsmRadioBenchCore : public CRadioBenchCore {
    Q_OBJECT
public:
    explicit CGsmRadioBenchCore(QObject* parent = nullptr);
    ~CGsmRadioBenchCore() override;

    void AfcEvaluateStart(std::string request);
    void AfcDacSweepTestStart(std::string request);
    // The TX level page's temperature sensor read; a transmission may run meanwhile.
    void FetchTempSensorValueStart(std::string request);
    // Sets the running sweep's stop flag and returns at once; the sweep ends before its next DAC.
    void AfcDacSweepTestStop();

signals:
    void Signal_AfcEvaluateDone(SEachItemOperationResult result, std::string resultModel);
    void Signal_AfcDacSweepTestDone(SEachItemOperationResult result, std::string resultModel);
    void Signal_FetchTempSensorValueDone(SEachItemOperationResult result, std::string resultModel);

private:
    using SignalDone = void (CGsmRadioBenchCore::*)(SEachItemOperationResult, std::string);
    using CoreOperation = CGsmBenchCore::SResult (CGsmBenchCore::*)(const std::string&);
    // Runs the core's one-answer operation as a job and emits its answer with done.
    void RelayOneAnswer(CoreOperation operation, std::string request, SignalDone done);

    std::atomic<bool> m_isSweeping{false};  // a sweep of this controller runs
};
