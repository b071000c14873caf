#pragma once
// The PUSCH TX page of LTE generation V7: up to three carriers with their power control, the
// TPC and carrier-search settings and the multi-cluster allocation; Start and Stop are kept in an
// enable-state keeper across the host's disabling.
#include "View/Tx/CLteTxTestPage.h"

class CLtePuschTxDockWidgetV7 : public CLteTxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLtePuschTxDockWidgetV7(QWidget* parent = nullptr);
};
