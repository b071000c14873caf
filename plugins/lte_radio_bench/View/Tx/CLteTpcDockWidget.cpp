#include "View/Tx/CLteTpcDockWidget.h"

#include "View/Tx/LteDpdPageParts.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "ui_LteTpcDockWidget.h"

namespace {

CBandRouteTablePage::SOptions LteTpcDockWidgetOptions()
{
    return lte_dpd_page::TpcOptions(true);
}

}  // namespace

CLteTpcDockWidget::CLteTpcDockWidget(QWidget* parent) : CBandRouteTablePage(parent, QStringLiteral("TPC profile"), PageForm<Ui::LteTpcForm>(), LteTpcDockWidgetOptions())
{
}

CLteTpcDockWidget::~CLteTpcDockWidget() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteTpcDockWidget)
