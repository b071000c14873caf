#include "View/Tx/CLteSrsTxDockWidgetV2.h"

#include "framework/pages/PageRegistry.h"

#include "ui_LteSrsTxDockWidgetV2.h"

CLteSrsTxDockWidgetV2::CLteSrsTxDockWidgetV2(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("SRS TX"),
                     RoutePageDeclaration(QStringLiteral("SRS TX"), QStringLiteral("SrsTx")),
                     MakeForm<Ui::LteSrsTxV2Form>())
{
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteSrsTxDockWidgetV2)
