#pragma once
// The RX path-loss page of generation V2 ("RX PathLoss"): one route's tables per route type,
// power mode and (type 2) frequency index and path. Reset clears the selected route's stored
// tables in the item (its frequencies stay) and shows what the item then holds.
#include "framework/pages/CRxRoutePathlossPage.h"

class CLteRxPathlossDockWidgetV2 : public CRxRoutePathlossPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRxPathlossDockWidgetV2(QWidget* parent = nullptr);
    ~CLteRxPathlossDockWidgetV2() override;

    void Reset() override;
};
