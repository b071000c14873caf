#pragma once
// The TPC profile pages ("TPC Profile"): one slice of the "TPC" item at a time (see
// CC2kTxProfilePage). Reset PA gain zeroes the gain compensation rows, Reset power detector the
// power-detector rows:
// - CC2kTpcDockWidgetV3 (interfaces V1 to V3): band class, RF mode and temperature index select;
//   the DC-DC HT and LT rows are shown where the target's capability has them;
// - CC2kTpcDockWidgetV0 (the oldest interface): the band class selects; Reset PA gain also zeroes
//   the coupler-loss compensation row.
#include "View/Tx/CC2kTxProfilePage.h"

class CC2kTpcDockWidgetV3 : public CC2kTxProfilePage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CC2kTpcDockWidgetV3(QWidget* parent = nullptr);
};

class CC2kTpcDockWidgetV0 : public CC2kTxProfilePage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CC2kTpcDockWidgetV0(QWidget* parent = nullptr);
};
