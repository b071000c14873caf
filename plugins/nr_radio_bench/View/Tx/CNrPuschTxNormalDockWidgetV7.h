#pragma once
// The NR PUSCH TX normal-mode page: one or two uplink carriers with a sync type. Its
// DL-frequency calculator takes the carrier the "CS CC Num" selection names ("CC2" is the second
// carrier) and runs only while no transmission does.
#include "View/Tx/CNrPuschTxPage.h"

class CNrPuschTxNormalDockWidgetV7 : public CNrPuschTxPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CNrPuschTxNormalDockWidgetV7(QWidget* parent = nullptr);
};
