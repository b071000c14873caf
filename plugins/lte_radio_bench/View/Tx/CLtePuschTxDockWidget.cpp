#include "View/Tx/CLtePuschTxDockWidget.h"

#include "framework/PageDisplayRules.h"
#include "framework/PageRegistry.h"

#include "ui_LtePuschTxDockWidget.h"

CLtePuschTxDockWidget::CLtePuschTxDockWidget(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("PUSCH TX"),
                     FirstPageDeclaration(QStringLiteral("PUSCH TX"), QStringLiteral("PuschTx")),
                     MakeForm<Ui::LtePuschTxForm>())
{
    page_rules::StackFollowsSelector(this, QStringLiteral("cmdIf_request_group1_memberProperty_txPowerMode"),
                                     QStringLiteral("stackedWidget_5"));
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLtePuschTxDockWidget)
