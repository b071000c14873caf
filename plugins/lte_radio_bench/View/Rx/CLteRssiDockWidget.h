#pragma once
// The RSSI page of V0 targets ("RSSI"): up to 36 downlink channels of a band measured in one
// shot on the main and diversity antennas.
#include "framework/pages/CRssiTestPage.h"

class CLteRssiDockWidget : public CRssiTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRssiDockWidget(QWidget* parent = nullptr);
    ~CLteRssiDockWidget() override;
};
