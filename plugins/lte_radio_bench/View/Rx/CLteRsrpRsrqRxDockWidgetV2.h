#pragma once
// The RSRP/RSRQ page of generations V2 and V3 ("RSRP RSRQ RX"): one carrier on a chosen route,
// one report table of two receive paths, and Clear.
#include "framework/pages/CReportPollingPage.h"

class CLteRsrpRsrqRxDockWidgetV2 : public CReportPollingPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRsrpRsrqRxDockWidgetV2(QWidget* parent = nullptr);
    ~CLteRsrpRsrqRxDockWidgetV2() override;

protected:
    void ReportShown() override;
};
