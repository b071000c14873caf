#include "View/Tx/CLtePuschTxDockWidgetV2.h"

#include "framework/PageDisplayRules.h"
#include "framework/PageRegistry.h"

#include "ui_LtePuschTxDockWidgetV2.h"

CLtePuschTxDockWidgetV2::CLtePuschTxDockWidgetV2(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("PUSCH TX"),
                     RoutePageDeclaration(QStringLiteral("PUSCH TX"), QStringLiteral("PuschTx")),
                     MakeForm<Ui::LtePuschTxV2Form>())
{
    page_rules::StackFollowsSelector(this, QStringLiteral("cmdIf_request_group3_memberProperty_txPowerMode"),
                                     QStringLiteral("stackedWidget_5"));
    page_rules::StackFollowsSelector(this, QStringLiteral("cmdIf_request_group7_memberProperty_txPowerMode"),
                                     QStringLiteral("stackedWidget_6"));
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLtePuschTxDockWidgetV2)
