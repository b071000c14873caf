#include "View/Rx/CNrContRxDockWidgetV7.h"

#include "Controller/CNrRadioBenchViewCtrl.h"
#include "View/CNrRadioBenchForm.h"
#include "framework/PageForm.h"
#include "framework/PageRegistry.h"
#include "ui_NrContRxDockWidgetV7.h"

CStartStopTestPage::SDeclaration CNrContRxDockWidgetV7::Declaration()
{
    SDeclaration d;
    d.title = QStringLiteral("Continuous RX");
    d.pageName = QStringLiteral("Continuous RX");
    d.startedText = QStringLiteral("Cont Rx start...");
    d.startFailedText = QStringLiteral("Cont Rx start failed...");
    d.stoppedText = QStringLiteral("Cont Rx stop.");
    d.stopFailedText = QStringLiteral("Cont Rx stop failed.");
    d.dialog = EDialog::ResultCode;
    d.startFailure.title = QStringLiteral("Cont Rx start failed");
    d.stopFailure.title = QStringLiteral("Cont Rx stop failed");
    d.startRecord = QStringLiteral("on_m_start_clicked");
    d.testDoneRecord = QStringLiteral("Slot_ContRxTestDone");
    d.stopDoneRecord = QStringLiteral("Slot_ContRxTestStopDone");
    return d;
}

CNrContRxDockWidgetV7::CNrContRxDockWidgetV7(QWidget* parent)
    : CStartStopTestPage(parent, Declaration(), std::make_unique<CNrRadioBenchViewCtrl>(),
                         PageForm<Ui::NrContRxFormV7>())
{
}

CNrRadioBenchViewCtrl* CNrContRxDockWidgetV7::NrController() const
{
    return static_cast<CNrRadioBenchViewCtrl*>(m_controller.get());
}

void CNrContRxDockWidgetV7::RequestStop()
{
    NrController()->MMTestStop();
}

QUIL_DECLARE_PAGE(CNrRadioBenchForm, CNrContRxDockWidgetV7)
