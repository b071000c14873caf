#pragma once
// The temperature ADC page ("Temperature ADC"): measures the target's temperature ADC now (the
// average of a chosen number of readings, shown only; "Error" when it failed) and moves the eight
// ADC values of the WCDMA "Temperature ADC" item between the target, INI files and the page
// (Read, Write, Import, Export). While an operation runs the five buttons are off.
#include "framework/pages/CCalDataPage.h"

class CWcdmaTadcDockWidget : public CCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaTadcDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return false; }
};
