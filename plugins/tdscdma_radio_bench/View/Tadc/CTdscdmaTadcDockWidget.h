#pragma once
// The temperature ADC page ("Temperature ADC"): measures the target's RF temperature now (the
// mean of a chosen number of readings, shown only; "Error" when it failed) and moves the eight
// ADC values of the TD-SCDMA "Temperature ADC" item between the target, INI files and the page
// (Read, Write, Import, Export). While an operation runs the five buttons are off.
#include "framework/pages/CCalDataPage.h"

class CTdscdmaTadcDockWidget : public CCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTdscdmaTadcDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return false; }
};
