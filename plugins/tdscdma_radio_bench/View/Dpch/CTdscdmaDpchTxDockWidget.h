#pragma once
// The DPCH TX page ("Dpch TX"): starts the DPCH transmission at the band's UARFCN with the AFC
// DAC, APC data, PA mode and the five time slots' directions and modulations (with "Fix Power"
// ticked the extended command, which also takes the wanted power) and stops it.
#include "framework/pages/CStartStopTestPage.h"

class CTdscdmaDpchTxDockWidget : public CStartStopTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTdscdmaDpchTxDockWidget(QWidget* parent = nullptr);
};
