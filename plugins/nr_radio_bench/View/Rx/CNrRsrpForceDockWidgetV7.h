#pragma once
// The NR RSRP forced-mode page ("RSRP Force Mode"): one RX carrier on a chosen route with its
// LPM/HPM choice and, in "Pseudo TX/RX", a pseudo uplink on a chosen TX route. Start empties the
// report and starts the test; the target's report is fetched every report period (taken at the
// Start) and each report becomes a numbered row. Stop, a tab change and a failed start end the
// polling.
#include "framework/pages/CReportPollingPage.h"

class CNrRsrpForceDockWidgetV7 : public CReportPollingPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CNrRsrpForceDockWidgetV7(QWidget* parent = nullptr);
    ~CNrRsrpForceDockWidgetV7() override;

protected:
    void RequestStop() override;
};
