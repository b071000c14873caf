#pragma once
// The RSSI page of V2 targets ("RSSI"): up to 15 channels of an RX route, path 0 and, on type-2
// routes, path 1, each with the RF gains the page sends.
#include "framework/pages/CRssiTestPage.h"

class CLteRssiDockWidgetV2 : public CRssiTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRssiDockWidgetV2(QWidget* parent = nullptr);
    ~CLteRssiDockWidgetV2() override;
};
