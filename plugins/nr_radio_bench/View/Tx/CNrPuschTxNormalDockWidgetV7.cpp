/*
 * Makes the normal variant of the shared PUSCH page. Its `false` keeps the calculator off during a
 * transmission and has a failed start or a stop offer the button again.
 */
#include "View/Tx/CNrPuschTxNormalDockWidgetV7.h"

#include "View/CNrRadioBenchForm.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_NrPuschTxNormalDockWidgetV7.h"

CNrPuschTxNormalDockWidgetV7::CNrPuschTxNormalDockWidgetV7(QWidget* parent)
    : CNrPuschTxPage(parent,
                     Declaration(QStringLiteral("Normal PUSCH TX "), QStringLiteral("PUSCH TX Normal Mode"),
                                 QStringLiteral("PuschTxNormal")),
                     PageForm<Ui::NrPuschTxNormalFormV7>(), false, QStringLiteral("Slot_PuschTxNormalDlFreqDone"))
{
}

QUIL_DECLARE_PAGE(CNrRadioBenchForm, CNrPuschTxNormalDockWidgetV7)
