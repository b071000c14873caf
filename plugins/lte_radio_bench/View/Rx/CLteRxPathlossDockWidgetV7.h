#pragma once
// The RX path-loss page of LTE V7 targets ("RX Pathloss"): the V7 path-loss page over the LTE
// "RX Path Loss" item.
#include "framework/pages/CRxPathlossPageV7.h"

class CLteRxPathlossDockWidgetV7 : public CRxPathlossPageV7 {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRxPathlossDockWidgetV7(QWidget* parent = nullptr);
    ~CLteRxPathlossDockWidgetV7() override;
};
