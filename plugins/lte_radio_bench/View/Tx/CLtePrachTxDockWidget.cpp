#include "View/Tx/CLtePrachTxDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include "ui_LtePrachTxDockWidget.h"

CLtePrachTxDockWidget::CLtePrachTxDockWidget(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("PRACH TX"),
                     FirstPageDeclaration(QStringLiteral("PRACH TX"), QStringLiteral("PrachTx")),
                     MakeForm<Ui::LtePrachTxForm>())
{
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLtePrachTxDockWidget)
