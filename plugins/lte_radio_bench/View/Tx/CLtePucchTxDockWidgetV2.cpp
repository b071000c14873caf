#include "View/Tx/CLtePucchTxDockWidgetV2.h"

#include "ui_LtePucchTxDockWidgetV2.h"

CLtePucchTxDockWidgetV2::CLtePucchTxDockWidgetV2(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("CLtePucchTxDockWidgetV2"), QStringLiteral("PUCCH TX"),
                     RoutePageDeclaration(QStringLiteral("PUCCH TX"), QStringLiteral("PucchTx")),
                     MakeForm<Ui::LtePucchTxV2Form>())
{
}
