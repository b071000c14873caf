#pragma once
// The RX path-loss page of the L1 layouts ("PathLoss", CWcdmaPathlossDockWidgetV2): per band and
// path the eight temperature offsets and the 15-point table of one loss per gain mode, each path
// by the power mode its selector names (interfaces 1 to 3: "HPM (B1)" ..., with the gain rows the
// band's RX capability enables). Read, Write, Import and Export move both paths' items; a band or
// power-mode change hands the shown slice to the items and shows the new one; each path's Reset
// zeroes its offsets and losses (not the UARFCNs).
#include "framework/CSelectorCalDataPage.h"

class CWcdmaPathlossDockWidgetV2 : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaPathlossDockWidgetV2(QWidget* parent = nullptr);
};
