#pragma once
// The per-page controller of the NR RSRP pages: the polling controller over the NR core's report
// clean, report fetch (of the forced or the normal page) and counter reset, and the NR test stop
// (answered as Signal_TestStopDone).
#include "framework/shell/CReportPollingController.h"

class CNrRsrpController : public CReportPollingController {
    Q_OBJECT
public:
    // `pageName`: the core's name of the page ("RSRP Force Mode", "RSRP Normal Mode").
    explicit CNrRsrpController(const QString& pageName);
    ~CNrRsrpController() override;

    void NrTestStop();
};
