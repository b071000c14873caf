#pragma once
// The NR RSRP normal-mode page ("RSRP Normal Mode"): one RX carrier in 2x2 or 4x4 MIMO and, in
// "Pseudo TX/RX", a TX carrier. Start empties the report and starts the test; the target's
// report is fetched every report period (taken at the Start) and each report becomes a numbered
// row of the 2x2 or the 4x4 table, the one the MIMO choice shows. Stop, a tab change and a
// failed start end the polling.
#include "framework/pages/CReportPollingPage.h"

class CNrRsrpNormalDockWidgetV7 : public CReportPollingPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CNrRsrpNormalDockWidgetV7(QWidget* parent = nullptr);
    ~CNrRsrpNormalDockWidgetV7() override;

protected:
    void RequestStop() override;
};
