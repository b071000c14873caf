#pragma once
// The APT profile page of V7 targets: up to ten PA control levels (with 256QAM usage), the
// 64-entry PA gain and power-detector tables with their temperature offsets, and the UL
// frequencies of one compensation route and BW region. Reset in the PA gain block clears the
// temperature-offset table, Reset in the power-detector block the 64-entry table.
#include "framework/pages/CBandRouteTablePage.h"

class CLteAptDockWidgetV7 : public CBandRouteTablePage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteAptDockWidgetV7(QWidget* parent = nullptr);
    ~CLteAptDockWidgetV7() override;
};
