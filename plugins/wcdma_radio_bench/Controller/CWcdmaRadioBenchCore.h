#pragma once
// The WCDMA Radio Bench's per-page controller: the framework's controller over the WCDMA core,
// with the operations only WCDMA pages have. Each runs as a job of this controller on Qt's
// global thread pool and answers with its signal on the GUI thread; a sweep answers once per
// progress step and once at its end.
#include "Controller/CWcdmaBenchCore.h"
#include "framework/shell/CRadioBenchCore.h"

#include <atomic>
#include <functional>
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
    // The DPCH TX V7 page's power steps (+1 or -1 dB): the model with the power transmitted now.
    void DpchTxPowerUpStart(std::string request);
    void DpchTxPowerDownStart(std::string request);
    // The DPCH TX pages' power-detector read: the model with the PD value in dB.
    void FetchPDValueStart(std::string request);
    bool IsNeedDb();

signals:
    void Signal_AfcEvaluateDone(SEachItemOperationResult result, std::string resultModel);
    void Signal_AfcSweepTestDone(SEachItemOperationResult result, std::string resultModel);
    void Signal_SetUbinDone(SEachItemOperationResult result);
    void Signal_GetRxGainCalculationDone(SEachItemOperationResult result, std::string resultModel);
    void Signal_DpchTxPowerUpDone(SEachItemOperationResult result, std::string resultModel);
    void Signal_DpchTxPowerDownDone(SEachItemOperationResult result, std::string resultModel);
    void Signal_FetchPDValueDone(SEachItemOperationResult result, std::string resultModel);

private:
    // Runs one of the core's operations as a job and answers with `signal` of this controller.
    void RelayJob(std::function<CWcdmaBenchCore::SResult()> run,
                  void (CWcdmaRadioBenchCore::*signal)(SEachItemOperationResult, std::string));

    std::atomic<bool> m_isSweeping{false};  // a sweep of this controller runs
};
