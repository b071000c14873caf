#pragma once
// The single-tone TX page of LTE generations V0 and V1.
#include "View/Tx/CLteTxTestPage.h"

class CLteSingleToneTxDockWidget : public CLteTxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteSingleToneTxDockWidget(QWidget* parent = nullptr);
};
