#pragma once
// The NR continuous RX page: one receive carrier on a route with fixed RF gains, started through
// the multi-RAT continuous reception (RAT 1) and ended by the multi-RAT V7 stop. Leaving the page
// (a tab change, the window hidden) while the reception runs, or while its start is in flight,
// stops it.
#include "framework/pages/CStartStopTestPage.h"

class CNrRadioBenchViewCtrl;

class CNrContRxDockWidgetV7 : public CStartStopTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CNrContRxDockWidgetV7(QWidget* parent = nullptr);

    static SDeclaration Declaration();

protected:
    void RequestStop() override;

private:
    CNrRadioBenchViewCtrl* NrController() const;
};
