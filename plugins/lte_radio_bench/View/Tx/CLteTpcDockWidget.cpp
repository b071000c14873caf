#include "View/Tx/CLteTpcDockWidget.h"

#include "View/Tx/LteDpdPageParts.h"
#include "framework/PageForm.h"
#include "framework/PageRegistry.h"

#include "ui_LteTpcDockWidget.h"

namespace {

CLteTpcPage::SOptions LteTpcDockWidgetOptions()
{
    return lte_dpd_page::TpcOptions(true);
}

}  // namespace

CLteTpcDockWidget::CLteTpcDockWidget(QWidget* parent) : CLteTpcPage(parent, QStringLiteral("TPC profile"), PageForm<Ui::LteTpcForm>(), LteTpcDockWidgetOptions())
{
}

CLteTpcDockWidget::~CLteTpcDockWidget() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteTpcDockWidget)
