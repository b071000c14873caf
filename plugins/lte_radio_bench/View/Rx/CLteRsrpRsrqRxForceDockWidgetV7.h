#pragma once
// The V7 forced-mode RSRP/RSRQ page ("Forced RSRP RSRQ RX"): one downlink carrier on one chosen
// route, one report table (two receive paths). The UL frequency label follows the downlink
// frequency by the band's duplex spacing.
#include "framework/pages/CReportPollingPage.h"

class CLteRsrpRsrqRxForceDockWidgetV7 : public CReportPollingPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRsrpRsrqRxForceDockWidgetV7(QWidget* parent = nullptr);
    ~CLteRsrpRsrqRxForceDockWidgetV7() override;

protected:
    void ReportShown() override;
};
