#include "View/Tx/CLtePucchTxDockWidgetV2.h"

#include "framework/pages/PageRegistry.h"

#include "ui_LtePucchTxDockWidgetV2.h"

CLtePucchTxDockWidgetV2::CLtePucchTxDockWidgetV2(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("PUCCH TX"),
                     RoutePageDeclaration(QStringLiteral("PUCCH TX"), QStringLiteral("PucchTx")),
                     MakeForm<Ui::LtePucchTxV2Form>())
{
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLtePucchTxDockWidgetV2)
