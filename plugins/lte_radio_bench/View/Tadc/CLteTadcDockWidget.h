#pragma once
// The temperature ADC page ("Temperature ADC"): measures the target's temperature ADC now (the
// average of a chosen number of readings, shown only) and moves the eight ADC values of the LTE
// temperature-sensor calibration data between the target, INI files and the page (Read, Write,
// Import, Export). While an operation runs the five buttons are off; the spin boxes stay on.
#include "framework/pages/CCalDataPage.h"

class CLteTadcDockWidget : public CCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteTadcDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return false; }
};
