#include "View/Rx/CTdscdmaContRxDockWidget.h"

#include "framework/PageForm.h"
#include "framework/PageRegistry.h"
#include "ui_TdscdmaContRxDockWidget.h"

CTdscdmaContRxDockWidget::CTdscdmaContRxDockWidget(QWidget* parent)
    : CTdscdmaStartStopPage(parent,
                            Declaration(QStringLiteral("Continuous RX"), QStringLiteral("Cont Rx")),
                            PageForm<Ui::TdscdmaContRxForm>())
{
}

QUIL_DECLARE_PAGE(CTdscdmaRadioBenchForm, CTdscdmaContRxDockWidget)
