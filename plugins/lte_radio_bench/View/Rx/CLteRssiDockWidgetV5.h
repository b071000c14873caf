#pragma once
// The RSSI page of V5 targets ("RSSI"): up to 5 channels of an RX route on both paths, with the
// sequencer search (gain calculator) that fills the RF and digital gains the next measurement
// sends. A failure shows its status text only.
#include "framework/pages/CRssiTestPage.h"

class CLteRssiDockWidgetV5 : public CRssiTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRssiDockWidgetV5(QWidget* parent = nullptr);
    ~CLteRssiDockWidgetV5() override;
};
