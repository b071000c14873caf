#include "View/Tas/CMultiRatTasDockWidgetV7.h"

#include "framework/PageForm.h"
#include "framework/PageRegistry.h"
#include "ui_MultiRatTasDockWidgetV7.h"

CMultiRatTasDockWidgetV7::CMultiRatTasDockWidgetV7(QWidget* parent)
    : CMultiRatTasDockWidget(parent, QStringLiteral("TasV7"), PageForm<Ui::MultiRatTasV7Form>())
{
}

QUIL_DECLARE_PAGE(CMultiRatRadioBenchForm, CMultiRatTasDockWidgetV7)
