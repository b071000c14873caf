#pragma once
// The TPC profile page of V0 targets: PA control levels, PA gain and power-detector temperature
// tables (21 entries, the UL frequencies as the last PA gain row) and coupler losses of one band;
// the TX second path button runs the target's second path.
#include "framework/pages/CBandRouteTablePage.h"

class CLteTpcDockWidget : public CBandRouteTablePage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteTpcDockWidget(QWidget* parent = nullptr);
    ~CLteTpcDockWidget() override;
};
