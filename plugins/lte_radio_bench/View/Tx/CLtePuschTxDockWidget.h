#pragma once
// The PUSCH TX page of LTE generations V0 and V1: the power settings panel follows the TX power
// mode (target power or raw RF settings) and the ET modulator panel follows the ET mode.
#include "View/Tx/CLteTxTestPage.h"

class CLtePuschTxDockWidget : public CLteTxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLtePuschTxDockWidget(QWidget* parent = nullptr);
};
