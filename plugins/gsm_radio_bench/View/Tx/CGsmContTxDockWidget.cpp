/*
 * Puts the continuous TX page together by handing its base a start/stop declaration, a core of its
 * own and the form, then registers it with the GSM form; the constructor body has nothing left to
 * do.
 */
#include "View/Tx/CGsmContTxDockWidget.h"

#include "Controller/CGsmRadioBenchCore.h"
#include "View/CGsmRadioBenchForm.h"
#include "View/GsmStartStopDeclaration.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_GsmContTxDockWidget.h"

CGsmContTxDockWidget::CGsmContTxDockWidget(QWidget* parent)
    : CStartStopTestPage(parent,
                         gsm_pages::StartStopDeclaration(QStringLiteral("Continuous TX"), QStringLiteral("Cont Tx"),
                                                         QStringLiteral("ContTx")),
                         std::make_unique<CGsmRadioBenchCore>(), PageForm<Ui::GsmContTxForm>())
{
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmContTxDockWidget)
