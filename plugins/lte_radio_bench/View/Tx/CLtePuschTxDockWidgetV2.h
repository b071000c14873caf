#pragma once
// The PUSCH TX page of LTE generations V2 and V3: up to two carriers, each with its power panel
// following its own TX power mode, and the multi-cluster allocation of a single carrier.
#include "View/Tx/CLteTxTestPage.h"

class CLtePuschTxDockWidgetV2 : public CLteTxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLtePuschTxDockWidgetV2(QWidget* parent = nullptr);
};
