#pragma once
// The NR RSSI page ("RSSI"): up to five DL frequencies of a route measured on path 0, path 1 or
// both (the CAL type of a type-2 route), with the gain calculator that proposes the gains and
// the advised DL power. Every answer is shown, a failed one with "ERROR" where it measured
// nothing.
#include "framework/pages/CRssiTestPage.h"

class CNrRssiDockWidgetV7 : public CRssiTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CNrRssiDockWidgetV7(QWidget* parent = nullptr);
    ~CNrRssiDockWidgetV7() override;

protected:
    void HandleShownAnswer(const CPageOperation& operation) override;
    // The measurement is a multi-RAT V7 one: a closing window stops it with that stop (the
    // core's generic stop is none of NR's).
    void StopTest() override;
};
