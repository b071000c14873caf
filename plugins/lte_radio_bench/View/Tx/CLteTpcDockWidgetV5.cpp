#include "View/Tx/CLteTpcDockWidgetV5.h"

#include "View/Tx/LteDpdPageParts.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "ui_LteTpcDockWidgetV5.h"

namespace {

CBandRouteTablePage::SOptions LteTpcDockWidgetV5Options()
{
    return lte_dpd_page::TpcOptions(false);
}

}  // namespace

CLteTpcDockWidgetV5::CLteTpcDockWidgetV5(QWidget* parent) : CBandRouteTablePage(parent, QStringLiteral("TPC Profile"), PageForm<Ui::LteTpcFormV5>(), LteTpcDockWidgetV5Options())
{
}

CLteTpcDockWidgetV5::~CLteTpcDockWidgetV5() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteTpcDockWidgetV5)
