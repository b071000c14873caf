#pragma once
// The first-generation RSRP/RSRQ page ("RSRP RSRQ RX"): one carrier, one report table that
// starts with the row "Instance1". Stop halts the polling at the click.
#include "framework/pages/CReportPollingPage.h"

class CLteRsrpRsrqRxDockWidget : public CReportPollingPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRsrpRsrqRxDockWidget(QWidget* parent = nullptr);
    ~CLteRsrpRsrqRxDockWidget() override;

protected:
    void ReportShown() override;
};
