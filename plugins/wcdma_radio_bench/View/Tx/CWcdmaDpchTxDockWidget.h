#pragma once
// The DPCH TX pages ("DPCH TX"): Start begins a continuous uplink DPCH transmission with the
// chosen band, UL UARFCN, AFC DAC, TPC index (V7: target power in dBm), cap ID, fixed PGA gain
// and power control mode, Stop ends it; Fetch reads the power detector, whether the target
// transmits or not. CWcdmaDpchTxDockWidgetV7, the page of interface 3, also raises or lowers
// the running transmission's power by 1 dB and shows the power the target transmits now.
#include "framework/pages/CStartStopTestPage.h"

class CWcdmaRadioBenchCore;

class CWcdmaDpchTxPage : public CStartStopTestPage {
    Q_OBJECT
public:
    CWcdmaDpchTxPage(QWidget* parent, QWidget* content);

protected:
    void RequestPdFetch(const std::string& request) override;
    CWcdmaRadioBenchCore* WcdmaController() const;
};

class CWcdmaDpchTxDockWidget : public CWcdmaDpchTxPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaDpchTxDockWidget(QWidget* parent = nullptr);
};

class CWcdmaDpchTxDockWidgetV7 : public CWcdmaDpchTxPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaDpchTxDockWidgetV7(QWidget* parent = nullptr);
};
