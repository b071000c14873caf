#pragma once
// The PUCCH TX page of LTE generations V0 and V1.
#include "View/Tx/CLteTxTestPage.h"

class CLtePucchTxDockWidget : public CLteTxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLtePucchTxDockWidget(QWidget* parent = nullptr);
};
