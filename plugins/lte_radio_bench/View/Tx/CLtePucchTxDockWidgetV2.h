#pragma once
// The PUCCH TX page of LTE generations V2, V3 and V5: route-based carrier and its outputs.
#include "View/Tx/CLteTxTestPage.h"

class CLtePucchTxDockWidgetV2 : public CLteTxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLtePucchTxDockWidgetV2(QWidget* parent = nullptr);
};
