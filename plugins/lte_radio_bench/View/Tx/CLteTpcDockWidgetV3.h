#pragma once
// The TPC profile page of V3 targets: V2's page without the VM rows.
#include "framework/pages/CBandRouteTablePage.h"

class CLteTpcDockWidgetV3 : public CBandRouteTablePage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteTpcDockWidgetV3(QWidget* parent = nullptr);
    ~CLteTpcDockWidgetV3() override;
};
