#pragma once
// The SRS TX page of LTE generations V2 and V3: one or two carriers (TX CC NUM).
#include "View/Tx/CLteTxTestPage.h"

class CLteSrsTxDockWidgetV2 : public CLteTxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteSrsTxDockWidgetV2(QWidget* parent = nullptr);
};
