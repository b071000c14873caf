#pragma once
// The TPC profile pages ("TPC Profile"): per band the PA control level and hysteresis, the eight
// PA levels (mode, PRF, gain, DC-DC level by the handset's VPA voltages, and the bias and VM
// members on bands whose PA is not MIPI-controlled), the PA gain and power-detector tables by
// sub-band, the TX power compensation by temperature, coupler loss and phase compensation. Read,
// Write, Import and Export move the TPC item; a band change hands the shown band to the item and
// shows the new one; the two Reset buttons zero the PA gains (not the UARFCNs) and the
// power-detector compensation. CWcdmaTpcDockWidgetV2 adds the PGA 12A and 12B gains, its other
// PGA fields showing level 0 of the PA levels.
#include "framework/pages/CSelectorCalDataPage.h"

class CWcdmaTpcDockWidget : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaTpcDockWidget(QWidget* parent = nullptr);
};

class CWcdmaTpcDockWidgetV2 : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaTpcDockWidgetV2(QWidget* parent = nullptr);
};
