#include "View/Rx/CLteContRxDockWidgetV3.h"

#include "Controller/CLteCoreCmdBuilder.h"

#include "framework/pages/PageRegistry.h"

#include "View/Rx/CLteContRxDockWidgetV2.h"
#include "View/Tx/CLteTxTestPage.h"
#include "ui_LteContRxDockWidgetV3.h"

CStartStopTestPage::SDeclaration CLteContRxDockWidgetV3::DeclarationV3()
{
    SDeclaration d = CLteContRxDockWidgetV2::RouteDeclaration();
    d.startedText = QStringLiteral("Cont RX test start...");
    d.startFailedText = QStringLiteral("Cont RX test failed.");
    d.stopFailedText = QStringLiteral("Cont RX test stop failed.");
    d.startRecord = QStringLiteral("CLteContRxDockWidgetV3::on_m_start_clicked()");
    d.testDoneRecord = QStringLiteral("CLteContRxDockWidgetV3::Slot_ContRxTestDone");
    d.stopDoneRecord = QStringLiteral("CLteContRxDockWidgetV3::Slot_ContRxTestStopDone()");
    return d;
}

CLteContRxDockWidgetV3::CLteContRxDockWidgetV3(QWidget* parent)
    : CLteContRxTestPage(parent, DeclarationV3(),
                         CLteTxTestPage::MakeForm<Ui::LteContRxFormV3>())
{
    // Here the route calculator is the first page of the stack, the forced mode the second (the
    // form's "stack follows check box" rule).
    EnableRouteCalculator(QStringLiteral("Cont RX calculate route done."), QStringLiteral("Cont RX calculate route failed."));
    ExplainRouteLimitedBoxes(CLteCoreCmdBuilder::kContRxTwoPathRouteV3);
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteContRxDockWidgetV3)
