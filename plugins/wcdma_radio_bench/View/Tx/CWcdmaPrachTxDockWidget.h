#pragma once
// The PRACH TX page ("PRACH TX"): Start begins a PRACH transmission with the chosen band, UL and
// DL UARFCN, scrambling code, signature, PA mode, initial power, power step, retransmissions and
// access service class; Stop ends it. The page shows no result, only the outcome.
#include "framework/pages/CStartStopTestPage.h"

class CWcdmaPrachTxDockWidget : public CStartStopTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaPrachTxDockWidget(QWidget* parent = nullptr);
};
