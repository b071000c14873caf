#pragma once
// The AFC page ("AFC Control"): starts the target's AFC control with the selected DAC and stops
// it; calculates the initial AFC DAC and the slope from two frequency errors typed in (the
// page measures nothing); reads, writes, imports and exports the AFC data (initial AFC DAC,
// slope, cap ID) of the TD-SCDMA "AFC" item, or of the general core's "MMRF AFC" where the
// multi-RAT AFC exists.
#include "framework/pages/CCalDataPage.h"
#include "framework/binding/CMessageBoxMan.h"

class CTdscdmaAfcDockWidget : public CCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTdscdmaAfcDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return false; }

    // The calculator: the two DACs, the typed errors and the UARFCN give the initial AFC DAC and
    // the slope shown; a refusal shows its box and changes no field.
    void Calculate();

private:
    CMessageBoxMan m_msgBox;
};
