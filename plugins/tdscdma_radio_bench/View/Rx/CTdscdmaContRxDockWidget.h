#pragma once
// The continuous Rx page ("Continuous RX"): switches the target's receiver on at the chosen
// band's UARFCN (Start) and off again at the same UARFCN (Stop, or leaving the page).
#include "View/TdscdmaStartStopPage.h"

class CTdscdmaContRxDockWidget : public CTdscdmaStartStopPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTdscdmaContRxDockWidget(QWidget* parent = nullptr);
};
