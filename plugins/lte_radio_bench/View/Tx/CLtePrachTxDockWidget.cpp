#include "View/Tx/CLtePrachTxDockWidget.h"

#include "ui_LtePrachTxDockWidget.h"

CLtePrachTxDockWidget::CLtePrachTxDockWidget(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("CLtePrachTxDockWidget"), QStringLiteral("PRACH TX"),
                     FirstPageDeclaration(QStringLiteral("PRACH TX"), QStringLiteral("PrachTx")),
                     MakeForm<Ui::LtePrachTxForm>())
{
}
