#pragma once
// The continuous RX page ("Continuous RX") of the V5 targets: besides band and ARFCN the antenna
// path (main, diversity or both), the LNA mode and gain of each path in use, and normal or burst
// reception; Start receives until Stop. The antenna enables the LNA mode and gain of its paths;
// a band change refills the antennas and LNA modes, an LNA mode change re-ranges its path's gain.
#include "framework/pages/CStartStopTestPage.h"

class CGsmContRxDockWidgetV5 : public CStartStopTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmContRxDockWidgetV5(QWidget* parent = nullptr);
};
