#include "View/Tx/CGsmContTxDockWidget.h"

#include "Controller/CGsmRadioBenchCore.h"
#include "View/CGsmRadioBenchForm.h"
#include "framework/PageForm.h"
#include "framework/PageRegistry.h"
#include "ui_GsmContTxDockWidget.h"

namespace {

CStartStopTestPage::SDeclaration GsmContTxDeclaration()
{
    CStartStopTestPage::SDeclaration d;
    d.title = QStringLiteral("Continuous TX");
    d.pageName = QStringLiteral("Continuous TX");
    d.startedText = QStringLiteral("Cont Tx start...");
    d.startFailedText = QStringLiteral("Cont Tx start failed...");
    d.stoppedText = QStringLiteral("Cont Tx stop.");
    d.stopFailedText = QStringLiteral("Cont Tx stop failed.");
    d.startFailure.title = QStringLiteral("Cont Tx start failed");
    d.stopFailure.title = QStringLiteral("Cont Tx stop failed.");
    d.startRecord = QStringLiteral("on_m_start_clicked");
    d.testDoneRecord = QStringLiteral("Slot_ContTxTestDone");
    d.stopDoneRecord = QStringLiteral("Slot_ContTxTestStopDone");
    return d;
}

}  // namespace

CGsmContTxDockWidget::CGsmContTxDockWidget(QWidget* parent)
    : CStartStopTestPage(parent, GsmContTxDeclaration(), std::make_unique<CGsmRadioBenchCore>(),
                         PageForm<Ui::GsmContTxForm>())
{
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmContTxDockWidget)
