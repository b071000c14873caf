#pragma once
// The temperature ADC page ("Temperature ADC"): Fetch ADC measures the target's temperature ADC
// now (and on V2 targets the second RF IC's); Read, Write, Import and Export move the table of
// eight temperature and ADC points (on V2 targets also the RFIC 2 table) between the target,
// calibration files and the page. While an operation runs the five buttons are off.
#include "framework/pages/CCalDataPage.h"

class CC2kTadcDockWidget : public CCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CC2kTadcDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return false; }
};
