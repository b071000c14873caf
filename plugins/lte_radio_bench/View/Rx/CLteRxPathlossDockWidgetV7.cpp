#include "View/Rx/CLteRxPathlossDockWidgetV7.h"

#include "View/Rx/LteRxPathlossPageParts.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_LteRxPathlossDockWidgetV7.h"

CLteRxPathlossDockWidgetV7::CLteRxPathlossDockWidgetV7(QWidget* parent)
    : CRxPathlossPageV7(parent, PageForm<Ui::LteRxPathlossFormV7>(), lte_rx_pathloss_page::RoutePathlossPage())
{
    resize(1148, 932);
}

CLteRxPathlossDockWidgetV7::~CLteRxPathlossDockWidgetV7() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRxPathlossDockWidgetV7)
