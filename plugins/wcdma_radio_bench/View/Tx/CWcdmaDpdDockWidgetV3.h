#pragma once
// The DPD PA profile page ("DPD PA Profile"): per band the PA control and hysteresis, the eight
// PA levels (mode, PRF, gain, DC-DC level by the handset's VPA voltages), the PA gain table by
// sub-band under the TPC item's sub-band UARFCNs, the TX power compensation by temperature and
// the phase compensation. Read, Write, Import and Export move the DPD item of the handset's DPD
// version; a band change hands the shown band to the item and shows the new one; Reset zeroes the
// PA gains.
#include "framework/pages/CSelectorCalDataPage.h"

class CWcdmaDpdDockWidgetV3 : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaDpdDockWidgetV3(QWidget* parent = nullptr);
};
