#pragma once
// The continuous RX page of LTE generation V7: one receive carrier on a route, started through
// the multi-RAT continuous reception and ended by the multi-RAT stop. Start and Stop sit in the
// enable-state keeper, so the host's disable and enable give each button back its own state.
#include "View/Rx/CLteContRxTestPage.h"

class CLteContRxDockWidgetV7 : public CLteContRxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteContRxDockWidgetV7(QWidget* parent = nullptr);
};
