#include "View/Tx/CLtePucchTxDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include "ui_LtePucchTxDockWidget.h"

CLtePucchTxDockWidget::CLtePucchTxDockWidget(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("PUCCH TX"),
                     FirstPageDeclaration(QStringLiteral("PUCCH TX"), QStringLiteral("PucchTx")),
                     MakeForm<Ui::LtePucchTxForm>())
{
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLtePucchTxDockWidget)
