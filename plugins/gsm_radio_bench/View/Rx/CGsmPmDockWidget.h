#pragma once
// The power measurement page ("PM") of targets without the V5 formats: Start measures the power
// on the chosen band and ARFCN (normal, IF with its flag, or with the forced TLF path where the
// target has one) and shows the band, ARFCN, DSP and antenna power, used gain, deviation, DC
// offsets and valid samples; a failed measurement leaves the last result shown.
#include "framework/pages/CRssiTestPage.h"

class CGsmPmDockWidget : public CRssiTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmPmDockWidget(QWidget* parent = nullptr);
};
