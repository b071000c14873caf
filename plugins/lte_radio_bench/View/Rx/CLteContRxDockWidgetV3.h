#pragma once
// The continuous RX page of LTE generation V3: above all the power mode; then a forced
// single-band route with its eLNA modes and the RF gains of both paths, or up to two RX carriers
// whose routes (with up to two TX carriers) the route calculator asks the target for.
#include "View/Rx/CLteContRxTestPage.h"

class CLteContRxDockWidgetV3 : public CLteContRxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteContRxDockWidgetV3(QWidget* parent = nullptr);

    // This generation's texts: "start..." with full stops after the failures, the result-code dialog.
    static SDeclaration DeclarationV3();
};
