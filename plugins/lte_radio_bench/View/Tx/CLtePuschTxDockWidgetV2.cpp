#include "View/Tx/CLtePuschTxDockWidgetV2.h"

#include "framework/pages/PageRegistry.h"

#include "ui_LtePuschTxDockWidgetV2.h"

CLtePuschTxDockWidgetV2::CLtePuschTxDockWidgetV2(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("PUSCH TX"),
                     RoutePageDeclaration(QStringLiteral("PUSCH TX"), QStringLiteral("PuschTx")),
                     MakeForm<Ui::LtePuschTxV2Form>())
{
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLtePuschTxDockWidgetV2)
