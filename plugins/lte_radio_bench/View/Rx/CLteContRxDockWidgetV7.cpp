#include "View/Rx/CLteContRxDockWidgetV7.h"

#include "framework/pages/PageRegistry.h"

#include "View/Tx/CLteTxTestPage.h"
#include "ui_LteContRxDockWidgetV7.h"

namespace {

// V7 words its texts "Cont Rx" and shows the result-code dialog on either failure.
CStartStopTestPage::SDeclaration DeclarationV7()
{
    CStartStopTestPage::SDeclaration d = CLteContRxTestPage::Declaration();
    d.startedText = QStringLiteral("Cont Rx start...");
    d.startFailedText = QStringLiteral("Cont Rx start failed...");
    d.stoppedText = QStringLiteral("Cont Rx stop.");
    d.stopFailedText = QStringLiteral("Cont Rx stop failed.");
    d.dialog = CStartStopTestPage::EDialog::ResultCode;
    d.startFailure.title = QStringLiteral("Cont Rx start failed");
    d.stopFailure.title = QStringLiteral("Cont Rx stop failed");
    d.startRecord = QStringLiteral("on_m_start_clicked");
    d.testDoneRecord = QStringLiteral("Slot_ContRxTestDone");
    d.stopDoneRecord = QStringLiteral("Slot_ContRxTestStopDone");
    d.keepEnableStates = true;
    return d;
}

}  // namespace

CLteContRxDockWidgetV7::CLteContRxDockWidgetV7(QWidget* parent)
    : CLteContRxTestPage(parent, DeclarationV7(),
                         CLteTxTestPage::MakeForm<Ui::LteContRxFormV7>(), true)
{
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteContRxDockWidgetV7)
