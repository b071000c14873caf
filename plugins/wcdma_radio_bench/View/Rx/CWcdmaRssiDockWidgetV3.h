#pragma once
// The RSSI page of interface 1 ("RSSI", CWcdmaRssiDockWidgetV3): Start measures one UARFCN on the
// chosen antennas with the Gain Setting values and the eLNA bypass choices; with "Cont Rx"
// ticked the target keeps receiving after the first answer until Stop. Calculate asks the target
// for the RF and digital gains of the calculator's band, power mode and LNA modes and writes
// them into the Gain Setting fields, so the next measurement runs with them.
#include "framework/CRssiTestPage.h"

class CWcdmaContRxStop;
class CWcdmaRadioBenchCore;

class CWcdmaRssiDockWidgetV3 : public CRssiTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaRssiDockWidgetV3(QWidget* parent = nullptr);
    ~CWcdmaRssiDockWidgetV3() override;

protected:
    // The window leaving the page (or the host's stop) ends a continuous reception.
    void StopTest() override;

private:
    CWcdmaRadioBenchCore* WcdmaController() const;

    CWcdmaContRxStop* m_stop = nullptr;
};
