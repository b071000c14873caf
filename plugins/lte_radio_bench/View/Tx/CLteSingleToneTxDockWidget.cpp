#include "View/Tx/CLteSingleToneTxDockWidget.h"

#include "ui_LteSingleToneTxDockWidget.h"

CLteSingleToneTxDockWidget::CLteSingleToneTxDockWidget(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("CLteSingleToneTxDockWidget"), QStringLiteral("Single Tone TX"),
                     FirstPageDeclaration(QStringLiteral("Single Tone TX"), QStringLiteral("SingleToneTx")),
                     MakeForm<Ui::LteSingleToneTxForm>())
{
}
