#include "View/Rx/CLteRxPathlossDockWidget.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "Controller/CLteBenchCore.h"
#include "View/Rx/LteRxPathlossPageParts.h"
#include "ui_LteRxPathlossDockWidget.h"

CLteRxPathlossDockWidget::CLteRxPathlossDockWidget(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("RX PathLoss"), QStringLiteral("Rx Pathloss"),
                           std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()), PageForm<Ui::LteRxPathlossForm>(),
                           lte_rx_pathloss_page::PathlossFamily(), lte_rx_pathloss_page::PathlossButtons())
{
    resize(956, 716);
}

CLteRxPathlossDockWidget::~CLteRxPathlossDockWidget() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRxPathlossDockWidget)
