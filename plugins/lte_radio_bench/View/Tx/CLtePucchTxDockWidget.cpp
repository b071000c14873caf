#include "View/Tx/CLtePucchTxDockWidget.h"

#include "ui_LtePucchTxDockWidget.h"

CLtePucchTxDockWidget::CLtePucchTxDockWidget(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("CLtePucchTxDockWidget"), QStringLiteral("PUCCH TX"),
                     FirstPageDeclaration(QStringLiteral("PUCCH TX"), QStringLiteral("PucchTx")),
                     MakeForm<Ui::LtePucchTxForm>())
{
}
