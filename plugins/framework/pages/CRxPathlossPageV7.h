#pragma once
// The RX path-loss page of V7 targets (LTE and NR, "RX Pathloss"): per band and route, a type-1
// route's main and diversity tables of eight LNA rows by 64 frequencies (rows captioned by the
// target's gain states), or a type-2 route's partial-on and gain-by-gain tables of one frequency
// index, path and gain mode, whose label shows the DL frequency of the chosen index. The route
// type's position chooses the tables; the power mode also names the partial-on columns (the
// first eight labels of the power mode's gain list, empty ones when it has fewer). Reset zeroes
// the shown loss tables on screen only; the next exchange, Write or Export stores them.
#include "framework/pages/CRxRoutePathlossPage.h"

class CRxPathlossPageV7 : public CRxRoutePathlossPage {
    Q_OBJECT
public:
    CRxPathlossPageV7(QWidget* parent, QWidget* content, const SPathlossPage& page);
    ~CRxPathlossPageV7() override;

    void Reset() override;

protected:
    void HandleSelectionChanged(QComboBox* selector, const QString& text) override;

private:
    void HandleInitDone();
    void ShowTablesOfRouteType(int index);
    void ShowPartialOnColumns(const QString& powerMode);
};
