#pragma once
// The continuous RX page of LTE generation V1: one carrier, or a primary and a secondary carrier
// of a CA combination. Ticking Enable CA on a band without combinations ("Null") warns.
#include "View/Rx/CLteContRxTestPage.h"

class CLteContRxDockWidgetV1 : public CLteContRxTestPage {
    Q_OBJECT
    // The dock's name of the first continuous RX page, which scripts and records name.
    Q_CLASSINFO("objectName", "CContRxDockWidget")
public:
    Q_INVOKABLE explicit CLteContRxDockWidgetV1(QWidget* parent = nullptr);

private:
    void CheckCaConfig();
};
