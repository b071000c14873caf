#include "View/Tx/CLteSingleToneTxDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include "ui_LteSingleToneTxDockWidget.h"

CLteSingleToneTxDockWidget::CLteSingleToneTxDockWidget(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("Single Tone TX"),
                     FirstPageDeclaration(QStringLiteral("Single Tone TX"), QStringLiteral("SingleToneTx")),
                     MakeForm<Ui::LteSingleToneTxForm>())
{
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteSingleToneTxDockWidget)
