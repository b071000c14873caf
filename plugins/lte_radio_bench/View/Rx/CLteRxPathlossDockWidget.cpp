#include "View/Rx/CLteRxPathlossDockWidget.h"

#include "framework/PageRegistry.h"

#include "Controller/CLteBenchCore.h"
#include "View/Rx/LteRxPathlossPageParts.h"
#include "ui_LteRxPathlossDockWidget.h"

namespace {

QWidget* RxPathlossForm()
{
    auto* content = new QWidget;
    Ui::LteRxPathlossForm form;
    form.setupUi(content);
    return content;
}

}  // namespace

CLteRxPathlossDockWidget::CLteRxPathlossDockWidget(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("RX PathLoss"), QStringLiteral("Rx Pathloss"),
                           std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()), RxPathlossForm(),
                           lte_rx_pathloss_page::PathlossFamily(), lte_rx_pathloss_page::PathlossButtons())
{
    resize(956, 716);
}

CLteRxPathlossDockWidget::~CLteRxPathlossDockWidget() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRxPathlossDockWidget)
