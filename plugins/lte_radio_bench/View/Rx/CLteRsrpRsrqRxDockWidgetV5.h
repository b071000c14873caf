#pragma once
// The RSRP/RSRQ page of generation V5 ("RSRP RSRQ RX"): normal or forced mode, two or four
// receive paths; the MIMO choice shows the table its reports go to. Clear empties both.
#include "framework/pages/CReportPollingPage.h"

class CLteRsrpRsrqRxDockWidgetV5 : public CReportPollingPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRsrpRsrqRxDockWidgetV5(QWidget* parent = nullptr);
    ~CLteRsrpRsrqRxDockWidgetV5() override;

protected:
    void ReportShown() override;
};
