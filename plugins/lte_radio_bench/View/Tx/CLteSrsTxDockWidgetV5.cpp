#include "View/Tx/CLteSrsTxDockWidgetV5.h"

#include "ui_LteSrsTxDockWidgetV5.h"

CLteSrsTxDockWidgetV5::CLteSrsTxDockWidgetV5(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("CLteSrsTxDockWidgetV5"), QStringLiteral("SRS TX"),
                     FirstPageDeclaration(QStringLiteral("SRS TX"), QStringLiteral("SrsTx")),
                     MakeForm<Ui::LteSrsTxV5Form>())
{
}
