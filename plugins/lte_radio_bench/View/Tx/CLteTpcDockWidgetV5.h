#pragma once
// The TPC profile page of V5 targets: V3's page without the PGA 12A/12B group.
#include "framework/pages/CBandRouteTablePage.h"

class CLteTpcDockWidgetV5 : public CBandRouteTablePage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteTpcDockWidgetV5(QWidget* parent = nullptr);
    ~CLteTpcDockWidgetV5() override;
};
