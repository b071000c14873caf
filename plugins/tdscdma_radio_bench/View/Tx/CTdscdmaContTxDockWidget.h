#pragma once
// The continuous Tx page ("Continuous TX"): switches the target's transmitter on at the chosen
// band's UARFCN (Start) and off again at the same UARFCN (Stop, or leaving the page).
#include "View/TdscdmaStartStopPage.h"

class CTdscdmaContTxDockWidget : public CTdscdmaStartStopPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTdscdmaContTxDockWidget(QWidget* parent = nullptr);
};
