#pragma once
// The AFC control page ("AFC Control"): Start measures the frequency error at the page's AFC DAC
// and keeps the last two measurements side by side (the newest in the columns ending in 1);
// Calculate turns the two into the initial AFC DAC and the slope; Read, Write, Import and Export
// move the AFC data between the target, INI files and the page. A failed measurement changes
// nothing shown.
#include "framework/pages/CCalDataPage.h"

class CGsmAfcDockWidget : public CCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmAfcDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return false; }
};
