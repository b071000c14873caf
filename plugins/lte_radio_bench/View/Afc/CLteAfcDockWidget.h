#pragma once
// The AFC page ("AFC Control"): starts and stops the target's AFC test, moves the AFC
// calibration data between the target, INI files and the page (Read, Write, Import, Export),
// and computes the initial AFC DAC and the slope from two measured frequency errors. While the
// test runs (or a failed stop leaves it running) only Stop is on.
#include "framework/pages/CCalDataPage.h"

class CLteAfcDockWidget : public CCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteAfcDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return false; }

private:
    void Evaluate();
};
