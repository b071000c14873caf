#pragma once
// The single-tone TX page of LTE generations V2 and V3, with the power-detector fetch: it sends
// the page's stored model and shows the reading; a failed fetch shows the result-code dialog.
#include "View/Tx/CLteTxTestPage.h"

class CLteSingleToneTxDockWidgetV2 : public CLteTxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteSingleToneTxDockWidgetV2(QWidget* parent = nullptr);
};
