#pragma once
// The continuous TX page ("Continuous TX"): Start makes the target transmit continuously on the
// chosen band, ARFCN, power level, modulation and burst type (a 16-bit pattern with "Pattern")
// until Stop, a tab change or the window hidden.
#include "framework/pages/CStartStopTestPage.h"

class CGsmContTxDockWidget : public CStartStopTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmContTxDockWidget(QWidget* parent = nullptr);
};
