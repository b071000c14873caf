#pragma once
// The AFC page ("AFC Control"): starts and stops the target's AFC test, moves the AFC
// calibration data between the target, INI files and the page (Read, Write, Import, Export),
// and computes the initial AFC DAC and the slope from two measured frequency errors.
//
// Buttons: while an operation runs all seven action buttons are off; after a successful start
// (or a failed stop) only Stop is on, until the stop succeeds.
#include "framework/CCalDataPage.h"

class QPushButton;

class CLteAfcDockWidget : public CCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteAfcDockWidget(QWidget* parent = nullptr);
    ~CLteAfcDockWidget() override;

    bool IsKeepCurrentValue() override { return false; }
    void EnableControls() override;

    // The AFC item's data as the page moves it through its controller.
    static CRadioBenchCore::SCalDataFamily AfcFamily();

protected:
    void StopTest() override;

private:
    void SetActionButtons(bool enabled, bool stopEnabled);
    void StartTest();
    void StopRunningTest();
    void Evaluate();

    QPushButton* m_start = nullptr;
    QPushButton* m_stop = nullptr;
};
