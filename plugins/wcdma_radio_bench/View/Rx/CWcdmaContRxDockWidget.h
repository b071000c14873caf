#pragma once
// The continuous RX page ("Continuous RX", interface 0): Start puts the target into continuous
// reception on the chosen band's DL UARFCN with the temperature index, gain, hwAGC, bandwidth,
// antenna and low power mode; Stop takes it out again. The page shows only the state.
#include "framework/pages/CStartStopTestPage.h"

class CWcdmaContRxDockWidget : public CStartStopTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaContRxDockWidget(QWidget* parent = nullptr);
};
