#include "View/Tx/CLteTpcDockWidgetV2.h"

#include "View/Tx/LteDpdPageParts.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "ui_LteTpcDockWidgetV2.h"

namespace {

CBandRouteTablePage::SOptions LteTpcDockWidgetV2Options()
{
    return lte_dpd_page::TpcOptions(false);
}

}  // namespace

CLteTpcDockWidgetV2::CLteTpcDockWidgetV2(QWidget* parent) : CBandRouteTablePage(parent, QStringLiteral("TPC Profile"), PageForm<Ui::LteTpcFormV2>(), LteTpcDockWidgetV2Options())
{
}

CLteTpcDockWidgetV2::~CLteTpcDockWidgetV2() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteTpcDockWidgetV2)
