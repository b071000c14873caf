#include "View/Tx/CLteSrsTxDockWidgetV5.h"

#include "framework/pages/PageRegistry.h"

#include "ui_LteSrsTxDockWidgetV5.h"

CLteSrsTxDockWidgetV5::CLteSrsTxDockWidgetV5(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("SRS TX"),
                     FirstPageDeclaration(QStringLiteral("SRS TX"), QStringLiteral("SrsTx")),
                     MakeForm<Ui::LteSrsTxV5Form>())
{
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteSrsTxDockWidgetV5)
