#pragma once
// The single-tone TX page of LTE generation V7: stops through the multi-RAT stop, keeps Start and
// Stop in an enable-state keeper, and its power-detector fetch sends the values shown now.
#include "View/Tx/CLteTxTestPage.h"

class CLteSingleToneTxDockWidgetV7 : public CLteTxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteSingleToneTxDockWidgetV7(QWidget* parent = nullptr);
};
