#include "View/Tx/CLteSrsTxDockWidgetV2.h"

#include "ui_LteSrsTxDockWidgetV2.h"

CLteSrsTxDockWidgetV2::CLteSrsTxDockWidgetV2(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("CLteSrsTxDockWidgetV2"), QStringLiteral("SRS TX"),
                     RoutePageDeclaration(QStringLiteral("SRS TX"), QStringLiteral("SrsTx")),
                     MakeForm<Ui::LteSrsTxV2Form>())
{
}
