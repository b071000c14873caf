#pragma once
// The RSSI pages of interfaces 1 to 3 ("RSSI"; CWcdmaRssiDockWidgetV3 for interface 1,
// CWcdmaRssiDockWidgetV5, which also shows each path's eLNA type, for 2 and 3): Start measures one UARFCN on the
// chosen antennas with the Gain Setting values and the eLNA bypass choices; with "Cont Rx"
// ticked the target keeps receiving after the first answer until Stop. Calculate asks the target
// for the RF and digital gains of the calculator's band, power mode and LNA modes and writes
// them into the Gain Setting fields, so the next measurement runs with them.
#include "framework/pages/CRssiTestPage.h"

class CWcdmaContRxStop;
class CWcdmaRadioBenchCore;

class CWcdmaRssiGainPage : public CRssiTestPage {
    Q_OBJECT
public:
    // `className` names the page's log lines.
    CWcdmaRssiGainPage(QWidget* parent, QWidget* content, const QString& className);
    ~CWcdmaRssiGainPage() override;

protected:
    // The window leaving the page (or the host's stop) ends a continuous reception.
    void StopTest() override;

private:
    CWcdmaRadioBenchCore* WcdmaController() const;

    CWcdmaContRxStop* m_stop = nullptr;
    QString m_className;
};

class CWcdmaRssiDockWidgetV3 : public CWcdmaRssiGainPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaRssiDockWidgetV3(QWidget* parent = nullptr);
};

class CWcdmaRssiDockWidgetV5 : public CWcdmaRssiGainPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaRssiDockWidgetV5(QWidget* parent = nullptr);
};
