#include "View/Rx/CLteContRxDockWidgetV2.h"

#include "framework/pages/PageRegistry.h"

#include "View/Tx/CLteTxTestPage.h"
#include "ui_LteContRxDockWidgetV2.h"

CStartStopTestPage::SDeclaration CLteContRxDockWidgetV2::RouteDeclaration()
{
    SDeclaration d = Declaration();
    d.startedText = QStringLiteral("Cont RX test started...");
    d.stoppedText = QStringLiteral("Cont RX test stopped.");
    d.dialog = EDialog::ResultCode;
    d.startFailure.title = QStringLiteral("Cont RX test failed");
    d.stopFailure.title = QStringLiteral("Cont RX test stop failed");
    return d;
}

CLteContRxDockWidgetV2::CLteContRxDockWidgetV2(QWidget* parent)
    : CLteContRxTestPage(parent, RouteDeclaration(),
                         CLteTxTestPage::MakeForm<Ui::LteContRxFormV2>())
{
    // The forced-mode box shows the forced page (ticked) or the route calculator: the form's
    // "stack follows check box" rule, which the console's judgement of a request reads too.
    EnableRouteCalculator();
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteContRxDockWidgetV2)
