#include "View/Rx/CLteContRxDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include "View/Tx/CLteTxTestPage.h"
#include "ui_LteContRxDockWidget.h"

CLteContRxDockWidget::CLteContRxDockWidget(QWidget* parent)
    : CLteContRxTestPage(parent, Declaration(),
                         CLteTxTestPage::MakeForm<Ui::LteContRxForm>())
{
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteContRxDockWidget)
