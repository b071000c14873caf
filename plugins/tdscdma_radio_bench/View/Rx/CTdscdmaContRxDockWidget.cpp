/*
 * Supplies the continuous RX title, subject and form; the shared start/stop page builds the texts
 * from them and sends the stop with the page's values.
 */
#include "View/Rx/CTdscdmaContRxDockWidget.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_TdscdmaContRxDockWidget.h"

CTdscdmaContRxDockWidget::CTdscdmaContRxDockWidget(QWidget* parent)
    : CTdscdmaStartStopPage(parent,
                            Declaration(QStringLiteral("Continuous RX"), QStringLiteral("Cont Rx")),
                            PageForm<Ui::TdscdmaContRxForm>())
{
}

QUIL_DECLARE_PAGE(CTdscdmaRadioBenchForm, CTdscdmaContRxDockWidget)
