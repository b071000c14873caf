#pragma once
// The SRS TX page of LTE generations V0 and V1.
#include "View/Tx/CLteTxTestPage.h"

class CLteSrsTxDockWidget : public CLteTxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteSrsTxDockWidget(QWidget* parent = nullptr);
};
