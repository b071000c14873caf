#pragma once
// The RSSI page of V1 targets ("RSSI"): up to 15 channels of a primary carrier and, with
// "Enable CA", of a secondary carrier. Asking for CA on a band without a CA configuration
// ("Null") shows an error box; the test can still be started.
#include "framework/pages/CRssiTestPage.h"

class CLteRssiDockWidgetV1 : public CRssiTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRssiDockWidgetV1(QWidget* parent = nullptr);
    ~CLteRssiDockWidgetV1() override;

protected:
    std::string BuildRequest() override;

private:
    void CheckCaConfig();
};
