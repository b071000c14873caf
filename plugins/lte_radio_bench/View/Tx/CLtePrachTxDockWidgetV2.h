#pragma once
// The PRACH TX page of LTE generations V2, V3 and V5: the route-based carrier configuration with
// the route's front-end outputs.
#include "View/Tx/CLteTxTestPage.h"

class CLtePrachTxDockWidgetV2 : public CLteTxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLtePrachTxDockWidgetV2(QWidget* parent = nullptr);
};
