#pragma once
// The forced PUSCH TX page of LTE generation V7: one carrier forced onto one TX route, with the
// route's outputs, the TPC and carrier-search settings and the multi-cluster allocation. Its
// answers and its stop are those of the normal PUSCH pages.
#include "View/Tx/CLteTxTestPage.h"

class CLtePuschTxForceDockWidgetV7 : public CLteTxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLtePuschTxForceDockWidgetV7(QWidget* parent = nullptr);
};
