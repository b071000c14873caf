#pragma once
// The single-tone TX page of LTE generation V5: the page's own failure boxes, and a
// power-detector fetch whose button also follows DisableControls / EnableControls.
#include "View/Tx/CLteTxTestPage.h"

class CLteSingleToneTxDockWidgetV5 : public CLteTxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteSingleToneTxDockWidgetV5(QWidget* parent = nullptr);
};
