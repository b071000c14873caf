#pragma once
// The RX page ("RX"): Start Single measures the RSSI of the main, diversity and second path
// once; Start Continuous puts the target into continuous reception, Fetch RSSI reads the RSSI of
// the running reception as often as wanted, and Stop Continuous ends it; the RX-gain Fetch reads
// the target's RX gain report (shown on targets with the RX gain setting). Only one request is
// in flight at a time: each one keeps the page's five buttons off until it answers, so no
// answer lands on another request. Start Single and Start Continuous are on while the target is
// not receiving, Stop Continuous and Fetch RSSI while it is. A tab change stops the reception.
#include "framework/pages/CRadioBenchPage.h"

class CStartStopOperation;

class CC2kRxDockWidgetV3 : public CRadioBenchPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CC2kRxDockWidgetV3(QWidget* parent = nullptr);
    ~CC2kRxDockWidgetV3() override;

    bool IsReceiving() const;
    // The continuous reception's Start/Stop operation.
    CStartStopOperation* ContinuousRx() const { return m_contRx; }

private:
    CStartStopOperation* m_contRx = nullptr;
};
