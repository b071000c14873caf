#pragma once
// The RX path-loss page of generation V0 ("RX PathLoss"): the main and diversity loss tables of
// one band and temperature index. Read, Write, Import and Export move the whole "RX Path Loss"
// item; moving between selections keeps every edit in the item (CSelectorCalDataPage).
#include "framework/pages/CSelectorCalDataPage.h"

class CLteRxPathlossDockWidget : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRxPathlossDockWidget(QWidget* parent = nullptr);
    ~CLteRxPathlossDockWidget() override;
};
