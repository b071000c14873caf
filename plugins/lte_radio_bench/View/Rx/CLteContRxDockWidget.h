#pragma once
// The continuous RX page of LTE generation V0: band, frequency, duplex, bandwidth and gains.
#include "View/Rx/CLteContRxTestPage.h"

class CLteContRxDockWidget : public CLteContRxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteContRxDockWidget(QWidget* parent = nullptr);
};
