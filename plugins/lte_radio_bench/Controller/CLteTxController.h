#pragma once
// The TX pages' controller: the framework's per-page controller with the two LTE operations a
// TX page needs beyond start and stop: the multi-RAT stop of V7 targets (answered as
// Signal_TestStopDone) and the power-detector fetch (answered as Signal_FetchPDValueDone with
// the page's model holding the reading).
#include "framework/shell/CRadioBenchCore.h"

class CLteTxController : public CRadioBenchCore {
    Q_OBJECT
public:
    CLteTxController();
    ~CLteTxController() override;

    void MMTestStop();
    void FetchPDValueStart(std::string request);

signals:
    void Signal_FetchPDValueDone(SEachItemOperationResult result, std::string resultModel);
};
