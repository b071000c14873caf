#pragma once
// The AFC pages ("AFC Control"): Start measures the frequency error of the chosen DL UARFCN and
// AFC DAC (DAC1 or DAC2 by "AFC Select") and shows it, with the AFC data, even when the
// measurement failed ("Error"); Calculate turns the two shown frequency errors into the initial
// AFC DAC and the slope; Read, Write, Import and Export move the AFC data between the target,
// INI files and the page. CWcdmaAfcDockWidgetV3 is the third generation's page (no Gain, no
// hwAGC): the core picks the command by the target's capability.
#include "framework/pages/CCalDataPage.h"

class CWcdmaAfcPage : public CCalDataPage {
    Q_OBJECT
public:
    CWcdmaAfcPage(QWidget* parent, QWidget* content);

    bool IsKeepCurrentValue() override { return false; }
};

class CWcdmaAfcDockWidget : public CWcdmaAfcPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaAfcDockWidget(QWidget* parent = nullptr);
};

class CWcdmaAfcDockWidgetV3 : public CWcdmaAfcPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaAfcDockWidgetV3(QWidget* parent = nullptr);
};
