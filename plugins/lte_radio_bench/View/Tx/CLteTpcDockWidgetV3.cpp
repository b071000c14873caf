#include "View/Tx/CLteTpcDockWidgetV3.h"

#include "View/Tx/LteDpdPageParts.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "ui_LteTpcDockWidgetV3.h"

namespace {

CBandRouteTablePage::SOptions LteTpcDockWidgetV3Options()
{
    return lte_dpd_page::TpcOptions(false);
}

}  // namespace

CLteTpcDockWidgetV3::CLteTpcDockWidgetV3(QWidget* parent) : CBandRouteTablePage(parent, QStringLiteral("TPC Profile"), PageForm<Ui::LteTpcFormV3>(), LteTpcDockWidgetV3Options())
{
}

CLteTpcDockWidgetV3::~CLteTpcDockWidgetV3() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteTpcDockWidgetV3)
