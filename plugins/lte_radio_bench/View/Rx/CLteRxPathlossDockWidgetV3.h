#pragma once
// The RX path-loss page of generations V3 and V5 ("RX PathLoss"): the V2 page's selections and
// tables with seven LNA modes and gains. Reset zeroes the loss tables on screen only (the LNA
// tables of a type-1 route, the partial-on and gain-by-gain tables of a type-2 route); the next
// exchange, Write or Export stores them.
#include "View/Rx/CLteRxRoutePathlossPage.h"

class CLteRxPathlossDockWidgetV3 : public CLteRxRoutePathlossPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRxPathlossDockWidgetV3(QWidget* parent = nullptr);
    ~CLteRxPathlossDockWidgetV3() override;

    void Reset() override;
};
