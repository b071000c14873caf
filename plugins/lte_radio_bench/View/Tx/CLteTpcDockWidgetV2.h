#pragma once
// The TPC profile page of V2 targets: the data of one TX route and route path type, the PGA 12A
// and 12B settings (labels that follow the first PA control column), the UL frequencies as a table
// of their own. No TX second path.
#include "framework/pages/CBandRouteTablePage.h"

class CLteTpcDockWidgetV2 : public CBandRouteTablePage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteTpcDockWidgetV2(QWidget* parent = nullptr);
    ~CLteTpcDockWidgetV2() override;
};
