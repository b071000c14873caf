#pragma once
// The V1 RSRP/RSRQ page ("RSRP RSRQ RX"): a primary carrier and, with carrier aggregation on,
// a secondary one, each with its report table. Stop halts the polling at the click.
#include "framework/pages/CReportPollingPage.h"

class CLteRsrpRsrqRxDockWidgetV1 : public CReportPollingPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRsrpRsrqRxDockWidgetV1(QWidget* parent = nullptr);
    ~CLteRsrpRsrqRxDockWidgetV1() override;

protected:
    void ReportShown() override;
};
