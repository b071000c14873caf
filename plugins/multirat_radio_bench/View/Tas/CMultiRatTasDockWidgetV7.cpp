/*
 * Gives the shared TAS page the V7 title and form; the query and the redraws come from the base
 * class.
 */
#include "View/Tas/CMultiRatTasDockWidgetV7.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_MultiRatTasDockWidgetV7.h"

CMultiRatTasDockWidgetV7::CMultiRatTasDockWidgetV7(QWidget* parent)
    : CMultiRatTasDockWidget(parent, QStringLiteral("TasV7"), PageForm<Ui::MultiRatTasV7Form>())
{
}

QUIL_DECLARE_PAGE(CMultiRatRadioBenchForm, CMultiRatTasDockWidgetV7)
