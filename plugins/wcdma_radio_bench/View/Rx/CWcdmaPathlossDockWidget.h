#pragma once
// The RX path-loss pages ("PathLoss"), one band at a time, Read, Write, Import and Export moving
// both paths' items, a selection change handing the shown slice to the items and showing the
// new one:
// - CWcdmaPathlossDockWidget, the NVRAM layout: the main path's 15-point table of the high,
//   middle and low LNA losses by temperature section, the diversity path's temperature offsets
//   and its table (shown only on a handset with diversity; each table enabled on the bands of
//   its path); a Reset per path zeroes its losses;
// - CWcdmaPathlossDockWidgetV1, the first L1 layout: per path the eight temperature offsets and
//   the table of four losses (high, middle, low, low power mode);
// - CWcdmaPathlossDockWidgetV2, the L1 layouts of interfaces 0 to 3: per path the offsets and
//   the table of one loss per gain mode, by the power mode its selector names (interfaces 1 to
//   3: "HPM (B1)" ..., with the gain rows the band's RX capability enables); each path's Reset
//   zeroes its offsets and losses (not the UARFCNs).
#include "framework/pages/CSelectorCalDataPage.h"

class CWcdmaPathlossDockWidget : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaPathlossDockWidget(QWidget* parent = nullptr);
};

class CWcdmaPathlossDockWidgetV1 : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaPathlossDockWidgetV1(QWidget* parent = nullptr);
};

class CWcdmaPathlossDockWidgetV2 : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaPathlossDockWidgetV2(QWidget* parent = nullptr);
};
