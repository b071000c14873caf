#pragma once
// The baseband register page ("Baseband Register"): reads one analog baseband register of the
// target and shows its value, and writes a value into one (each write is logged with its address
// and value). Addresses and values are 16-bit, in decimal. While either runs both buttons are off.
#include "framework/pages/CRadioBenchPage.h"

class CTdscdmaBBRegDockWidget : public CRadioBenchPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTdscdmaBBRegDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return false; }
};
