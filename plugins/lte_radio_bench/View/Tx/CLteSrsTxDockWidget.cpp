#include "View/Tx/CLteSrsTxDockWidget.h"

#include "ui_LteSrsTxDockWidget.h"

CLteSrsTxDockWidget::CLteSrsTxDockWidget(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("CLteSrsTxDockWidget"), QStringLiteral("SRS TX"),
                     FirstPageDeclaration(QStringLiteral("SRS TX"), QStringLiteral("SrsTx")),
                     MakeForm<Ui::LteSrsTxForm>())
{
}
