#pragma once
// The RSSI page of V3 targets ("RSSI"): up to 5 channels of an RX route on both paths, with the
// sequencer search (gain calculator) that fills the RF and digital gains the next measurement
// sends.
#include "framework/pages/CRssiTestPage.h"

class CLteRssiDockWidgetV3 : public CRssiTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRssiDockWidgetV3(QWidget* parent = nullptr);
    ~CLteRssiDockWidgetV3() override;
};
