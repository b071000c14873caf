#include "View/Rx/CNrContRxDockWidgetV7.h"

#include "Controller/CNrRadioBenchViewCtrl.h"
#include "View/CNrRadioBenchForm.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_NrContRxDockWidgetV7.h"

CStartStopTestPage::SDeclaration CNrContRxDockWidgetV7::Declaration()
{
    return SubjectDeclaration(QStringLiteral("Continuous RX"), QStringLiteral("Cont Rx"), QStringLiteral("..."),
                              QStringLiteral("Cont Rx stop failed"), QStringLiteral("ContRx"));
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
