/*
 * Makes the forced variant of the shared PUSCH page. Its `true` lets the calculator run during a
 * transmission, so the answer of a stop does not by itself offer the button again.
 */
#include "View/Tx/CNrPuschTxForcedDockWidgetV7.h"

#include "View/CNrRadioBenchForm.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_NrPuschTxForcedDockWidgetV7.h"

CNrPuschTxForcedDockWidgetV7::CNrPuschTxForcedDockWidgetV7(QWidget* parent)
    : CNrPuschTxPage(parent,
                     Declaration(QStringLiteral("Forced PUSCH TX "), QStringLiteral("PUSCH TX Force Mode"),
                                 QStringLiteral("PuschTxForce")),
                     PageForm<Ui::NrPuschTxForcedFormV7>(), true, QStringLiteral("Slot_PuschTxForceDlFreqDone"))
{
}

QUIL_DECLARE_PAGE(CNrRadioBenchForm, CNrPuschTxForcedDockWidgetV7)
