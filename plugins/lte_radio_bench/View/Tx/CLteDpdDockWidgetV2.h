#pragma once
// The DPD page ("DPD PA Profile") of generations V2 and V3 (DPD versions 1 and 2): the PA control
// profile, the hysteresis and the PA gain per temperature index of the three PA modes of
// one band, compensation route and TX path. Read, Write, Import and Export move the DPD item;
// moving between selections keeps every edit in the item (CSelectorCalDataPage). Reset zeroes
// the PA-gain cells on screen only; the next exchange, Write or Export stores them.
#include "framework/pages/CSelectorCalDataPage.h"

class CLteDpdDockWidgetV2 : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteDpdDockWidgetV2(QWidget* parent = nullptr);
    ~CLteDpdDockWidgetV2() override;
};
