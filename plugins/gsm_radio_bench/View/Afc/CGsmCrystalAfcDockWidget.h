#pragma once
// The crystal AFC page ("Crystal AFC Control"): Start makes the target transmit normal bursts at
// the page's AFC DAC until Stop; Read, Write, Import and Export move the crystal cap ID, which
// the test's CAP ID label mirrors. A transfer may run while the test does.
#include "framework/pages/CCalDataPage.h"

class CStartStopOperation;

class CGsmCrystalAfcDockWidget : public CCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmCrystalAfcDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return false; }
    CStartStopOperation* TestOperation() const { return m_test; }

private:
    CStartStopOperation* m_test = nullptr;
};
