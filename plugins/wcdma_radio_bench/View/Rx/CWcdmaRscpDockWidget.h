#pragma once
// The RSCP pages ("RSCP"): Start searches the cells of the chosen band's DL UARFCN once and shows
// how many were found and each cell's PSC, timing, offset, STTD, sample and RSCP counts and
// frequency error. CWcdmaRscpDockWidget also sets the sample count, gain, hwAGC, the power scan
// and the SFN read; CWcdmaRscpDockWidgetV3, the page of the third AFC generation, sends the
// UARFCN alone. A measurement cannot be stopped. A failed one keeps the page's model and what it
// shows, so the next request still carries the page's values.
#include "framework/pages/CRssiTestPage.h"

class CWcdmaRscpPage : public CRssiTestPage {
    Q_OBJECT
public:
    CWcdmaRscpPage(QWidget* parent, QWidget* content);
};

class CWcdmaRscpDockWidget : public CWcdmaRscpPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaRscpDockWidget(QWidget* parent = nullptr);
};

class CWcdmaRscpDockWidgetV3 : public CWcdmaRscpPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CWcdmaRscpDockWidgetV3(QWidget* parent = nullptr);
};
