#pragma once
// The TDSCDMA Radio Bench's per-page controller: the framework's controller over the TD-SCDMA
// core, with the operations only TD-SCDMA pages and the window have. Each runs as a job of this
// controller on Qt's global thread pool and answers with its signal on the GUI thread.
#include "framework/shell/CRadioBenchCore.h"

#include <string>

class CTdscdmaRadioBenchCore : public CRadioBenchCore {
    Q_OBJECT
public:
    explicit CTdscdmaRadioBenchCore(QObject* parent = nullptr);
    ~CTdscdmaRadioBenchCore() override;

    // true: UBIN mode where the target has it, then the TD-SCDMA L1 reset; false: UBIN mode off.
    void SetUbinStart(bool init);
    // The stop of one page (continuous TX and RX switch off at the request's UARFCN), answered as
    // Signal_TestStopDone.
    void PageTestStop(QString pageName, std::string request);
    void RegReadStart(std::string request);
    void RegWriteStart(std::string request);
    bool IsNeedDb();

signals:
    void Signal_SetUbinDone(SEachItemOperationResult result);
    void Signal_RegReadDone(SEachItemOperationResult result, std::string resultModel);
    void Signal_RegWriteDone(SEachItemOperationResult result, std::string resultModel);
};
