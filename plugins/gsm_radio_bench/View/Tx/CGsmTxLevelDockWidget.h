#pragma once
// The TX level page ("TX Level"): Start makes the target transmit normal bursts at the chosen
// power control level (EPSK: one slot of the multi-slot transmission with the chosen coding
// scheme) until Stop; Fetch reads the target's temperature sensor, also while it transmits.
#include "framework/pages/CStartStopTestPage.h"

class CGsmTxLevelDockWidget : public CStartStopTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmTxLevelDockWidget(QWidget* parent = nullptr);

protected:
    void RequestPdFetch(const std::string& request) override;
};
