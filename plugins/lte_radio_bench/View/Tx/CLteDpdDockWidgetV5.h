#pragma once
// The DPD page ("DPD PA Profile") of generation V5 (DPD version 3): the PA control
// profile, the PA high-mode gain per temperature index and the normal temperature index of
// one band, compensation route and TX path. Read, Write, Import and Export move the DPD item;
// moving between selections keeps every edit in the item (CSelectorCalDataPage). Reset zeroes
// the PA-gain cells on screen only; the next exchange, Write or Export stores them.
#include "framework/pages/CSelectorCalDataPage.h"

class CLteDpdDockWidgetV5 : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteDpdDockWidgetV5(QWidget* parent = nullptr);
    ~CLteDpdDockWidgetV5() override;
};
