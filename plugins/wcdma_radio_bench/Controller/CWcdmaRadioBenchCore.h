#pragma once
// The WCDMA Radio Bench's per-page controller: the framework's controller over the WCDMA core,
// with the operations only WCDMA pages have. Each runs as a job of this controller on Qt's
// global thread pool and answers with its signal on the GUI thread; a sweep answers once per
// progress step and once at its end.
#include "framework/CRadioBenchCore.h"

#include <atomic>
#include <string>

class CWcdmaRadioBenchCore : public CRadioBenchCore {
    Q_OBJECT
public:
    explicit CWcdmaRadioBenchCore(QObject* parent = nullptr);
    ~CWcdmaRadioBenchCore() override;

    void AfcEvaluateStart(std::string request);
    void AfcSweepTestStart(std::string request);
    // Sets the running sweep's stop request and returns at once.
    void AfcSweepTestStop();
    // Enters (true) or leaves the UBIN mode where the target's capability asks for it.
    void SetUbin(bool init);
    // The RSSI pages' RX gain calculation: the model with the calculated gains, or an empty one.
    void RxGainCalculationStart(std::string request);
    bool IsNeedDb();

signals:
    void Signal_AfcEvaluateDone(SEachItemOperationResult result, std::string resultModel);
    void Signal_AfcSweepTestDone(SEachItemOperationResult result, std::string resultModel);
    void Signal_SetUbinDone(SEachItemOperationResult result);
    void Signal_GetRxGainCalculationDone(SEachItemOperationResult result, std::string resultModel);

private:
    std::atomic<bool> m_isSweeping{false};  // a sweep of this controller runs
};
