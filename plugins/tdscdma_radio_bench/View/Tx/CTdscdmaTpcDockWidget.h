#pragma once
// The TPC pages ("TPC Profile"): one band's transmit power control (VGA DAC and power per PA
// mode, the compensations by sub-band and by temperature, the hysteresis, the maximum power and,
// with TPC format 1, the PD compensations) moved between the target, INI files and the page
// (Read, Write, Import, Export); a band change keeps the edits of the band left in the item.
// CTdscdmaTpcDockWidgetV3 is the page of NVRAM version two, with the two TX power offsets.
#include "framework/pages/CSelectorCalDataPage.h"

class CTdscdmaTpcDockWidget : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTdscdmaTpcDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return true; }
};

class CTdscdmaTpcDockWidgetV3 : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTdscdmaTpcDockWidgetV3(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return true; }
};
