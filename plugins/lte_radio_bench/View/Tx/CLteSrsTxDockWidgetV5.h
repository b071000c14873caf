#pragma once
// The SRS TX page of LTE generation V5: one to three carriers (TX CC NUM), the page's own
// failure boxes.
#include "View/Tx/CLteTxTestPage.h"

class CLteSrsTxDockWidgetV5 : public CLteTxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteSrsTxDockWidgetV5(QWidget* parent = nullptr);
};
