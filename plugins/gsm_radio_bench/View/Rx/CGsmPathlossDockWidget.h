#pragma once
// The RX path-loss pages ("PathLoss"): one band of the "RX Path Loss" item at a time, the ARFCNs
// in the first row and a loss row per LNA state below. Read, Write, Import and Export move the
// whole item (every band); a band change hands the band on screen to the item and shows the new
// one. While a transfer runs the whole page is off, band selector and Reset included.
// - CGsmPathlossDockWidget: the older targets, main path only; its model follows the target's
//   path-loss layout (three, four or, with the external-LNA losses, six loss rows);
// - CGsmPathlossDockWidgetV5: the V5 targets, main and diversity path, one row per LNA mode,
//   enabled per band and path where the target supports the mode.
// Reset zeroes the losses of its path's table (rows disabled for the band too) and keeps the
// ARFCNs; the values reach the item only with a later band change, Write or Export.
#include "framework/pages/CSelectorCalDataPage.h"

class CGsmPathlossPage : public CSelectorCalDataPage {
    Q_OBJECT
public:
    CGsmPathlossPage(QWidget* parent, QWidget* content);

    // Zeroes every cell of the table below its ARFCN row.
    void ResetTable(const QString& tableName);
};

class CGsmPathlossDockWidget : public CGsmPathlossPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmPathlossDockWidget(QWidget* parent = nullptr);
};

class CGsmPathlossDockWidgetV5 : public CGsmPathlossPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmPathlossDockWidgetV5(QWidget* parent = nullptr);
};
