#pragma once
// The RX gain calculator page ("RX Gain Calculator") of the V5 targets: Start has the target
// calculate, for the band, antenna path and LNA modes, the gain each path needs and the downlink
// power it recommends, shown with three decimals. The antenna enables the LNA mode and the
// required gain of the paths in use. A calculation the target cannot make is a failure: the page
// keeps its values and model, so the next request can still be sent.
#include "framework/pages/CRssiTestPage.h"

class CGsmRxGainCalculatorDockWidgetV5 : public CRssiTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmRxGainCalculatorDockWidgetV5(QWidget* parent = nullptr);
};
