#pragma once
// The NR PUSCH TX forced-mode page: one carrier forced onto one TX route, with the route's
// hardware setting shown. Its DL-frequency calculator (band, UL frequency and route of the
// carrier) may run while the transmission does.
#include "View/Tx/CNrPuschTxPage.h"

class CNrPuschTxForcedDockWidgetV7 : public CNrPuschTxPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CNrPuschTxForcedDockWidgetV7(QWidget* parent = nullptr);
};
