#pragma once
// The continuous RX page ("Continuous RX") of targets without the V5 formats: Start makes the
// target receive continuously on the chosen band and ARFCN with the page's gain until Stop, a tab
// change or the window hidden.
#include "framework/pages/CStartStopTestPage.h"

class CGsmContRxDockWidget : public CStartStopTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmContRxDockWidget(QWidget* parent = nullptr);
};
