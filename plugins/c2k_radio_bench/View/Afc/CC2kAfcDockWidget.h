#pragma once
// The AFC page ("AFC Control"): Start transmits on the chosen band class, channel, RF mode and
// power with one of the two AFC DACs and the page's cap ID until Stop; Calculate turns the two
// frequency errors the engineer measured into the initial AFC DAC and the slope; Read, Write,
// Import and Export move the AFC data (and on V1 and V2 targets the crystal coefficients C0 to
// C3) between the target, calibration files and the page.
#include "framework/pages/CCalDataPage.h"

class CC2kAfcDockWidget : public CCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CC2kAfcDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return false; }

private:
    void Calculate();
};
