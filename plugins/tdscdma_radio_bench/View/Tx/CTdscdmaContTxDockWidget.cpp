/*
 * Supplies the continuous TX title, subject and form; the shared start/stop page builds the texts
 * from them and sends the stop with the page's values.
 */
#include "View/Tx/CTdscdmaContTxDockWidget.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_TdscdmaContTxDockWidget.h"

CTdscdmaContTxDockWidget::CTdscdmaContTxDockWidget(QWidget* parent)
    : CTdscdmaStartStopPage(parent,
                            Declaration(QStringLiteral("Continuous TX"), QStringLiteral("Cont Tx")),
                            PageForm<Ui::TdscdmaContTxForm>())
{
}

QUIL_DECLARE_PAGE(CTdscdmaRadioBenchForm, CTdscdmaContTxDockWidget)
