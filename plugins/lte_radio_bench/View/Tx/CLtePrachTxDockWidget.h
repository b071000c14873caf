#pragma once
// The PRACH TX page of LTE generations V0 and V1: band, UL frequency, cell, AFC DAC, PRACH
// configuration, power, network and power-control switches; the ET switches and the ET
// modulator group show only where the core marks them supported.
#include "View/Tx/CLteTxTestPage.h"

class CLtePrachTxDockWidget : public CLteTxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLtePrachTxDockWidget(QWidget* parent = nullptr);
};
