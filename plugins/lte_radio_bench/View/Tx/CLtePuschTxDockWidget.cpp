#include "View/Tx/CLtePuschTxDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include "ui_LtePuschTxDockWidget.h"

CLtePuschTxDockWidget::CLtePuschTxDockWidget(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("PUSCH TX"),
                     FirstPageDeclaration(QStringLiteral("PUSCH TX"), QStringLiteral("PuschTx")),
                     MakeForm<Ui::LtePuschTxForm>())
{
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLtePuschTxDockWidget)
