#include "View/Tx/CLteSrsTxDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include "ui_LteSrsTxDockWidget.h"

CLteSrsTxDockWidget::CLteSrsTxDockWidget(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("SRS TX"),
                     FirstPageDeclaration(QStringLiteral("SRS TX"), QStringLiteral("SrsTx")),
                     MakeForm<Ui::LteSrsTxForm>())
{
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteSrsTxDockWidget)
