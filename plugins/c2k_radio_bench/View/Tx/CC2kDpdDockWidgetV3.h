#pragma once
// The DPD profile page ("DPD Profile"): one band class, RF mode and temperature index of the
// "DPD Profile" item at a time (see CC2kTxProfilePage). Reset PA gain zeroes the gain
// compensation rows, Reset TR the TR, FdB and PtarThTmp rows.
#include "View/Tx/CC2kTxProfilePage.h"

class CC2kDpdDockWidgetV3 : public CC2kTxProfilePage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CC2kDpdDockWidgetV3(QWidget* parent = nullptr);
};
