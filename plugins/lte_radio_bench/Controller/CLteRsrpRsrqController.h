#pragma once
// The per-page controller of the RSRP/RSRQ pages: the polling controller over the LTE core's
// report clean, report fetch (the normal or the forced-mode report) and counter reset.
#include "framework/shell/CReportPollingController.h"

class CLteRsrpRsrqController : public CReportPollingController {
    Q_OBJECT
public:
    explicit CLteRsrpRsrqController(bool forcedMode = false);
};
