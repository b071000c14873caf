#pragma once
// The PUSCH TX page of LTE generation V5: up to three carriers, the first with its compensation
// route and the route's outputs, and the multi-cluster allocation of a single carrier.
#include "View/Tx/CLteTxTestPage.h"

class CLtePuschTxDockWidgetV5 : public CLteTxTestPage {
    Q_OBJECT
public:
    // The texts and dialogs of the carrier-aggregation PUSCH pages (V5, V7 and forced V7).
    static SDeclaration CarrierPageDeclaration(const QString& pageName);

    Q_INVOKABLE explicit CLtePuschTxDockWidgetV5(QWidget* parent = nullptr);
};
