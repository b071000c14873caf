#pragma once
// The continuous RX page of LTE generation V2: a forced single-band route, or up to four RX
// carriers whose routes (with up to two TX carriers) the route calculator asks the target for.
#include "View/Rx/CLteContRxTestPage.h"

class CLteContRxDockWidgetV2 : public CLteContRxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteContRxDockWidgetV2(QWidget* parent = nullptr);

    // The route-based pages' texts: "started..." / "stopped." and the result-code dialog.
    static SDeclaration RouteDeclaration();
};
