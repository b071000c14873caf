#pragma once
// The RSSI page of interface 0 ("RSSI", CWcdmaRssiDockWidget): Start measures the first "channel
// number" entries of the DL UARFCN row with the band, temperature index, gain and hwAGC, and
// where the handset has them the bandwidth, antenna and low power mode; the answer shows each
// channel's DL frequency and RSSI. The LPM check box sends "LPM" when ticked, else "HPM", as the
// measurement reads the power mode. A measurement cannot be stopped.
#include "framework/pages/CRssiTestPage.h"

class CWcdmaRssiDockWidget : public CRssiTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaRssiDockWidget(QWidget* parent = nullptr);

    std::string BuildRequest() override;
};
