#include "View/Rx/CLteContRxDockWidget.h"

#include "View/Tx/CLteTxTestPage.h"
#include "ui_LteContRxDockWidget.h"

CLteContRxDockWidget::CLteContRxDockWidget(QWidget* parent)
    : CLteContRxTestPage(parent, QStringLiteral("CLteContRxDockWidget"), Declaration(),
                         CLteTxTestPage::MakeForm<Ui::LteContRxForm>())
{
}
