#pragma once
// The RX path-loss page ("PathLoss"): one band's sub-band UARFCNs and the RX losses per LNA mode
// by sub-band and by temperature, moved between the target, INI files and the page (Read,
// Write, Import, Export); a band change keeps the edits of the band left in the item. Reset
// zeroes the sub-band losses on screen and keeps the UARFCN row.
#include "framework/pages/CSelectorCalDataPage.h"

class CTdscdmaPathlossDockWidget : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTdscdmaPathlossDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return true; }

    void ResetLosses();
};
