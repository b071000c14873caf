#include "View/Tx/CLteAptDockWidgetV7.h"

#include "View/Tx/LteDpdPageParts.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "ui_LteAptDockWidgetV7.h"

namespace {

CBandRouteTablePage::SOptions LteAptDockWidgetV7Options()
{
    return lte_dpd_page::TpcOptions(false);
}

}  // namespace

CLteAptDockWidgetV7::CLteAptDockWidgetV7(QWidget* parent) : CBandRouteTablePage(parent, QStringLiteral("APT Profile"), PageForm<Ui::LteAptFormV7>(), LteAptDockWidgetV7Options())
{
}

CLteAptDockWidgetV7::~CLteAptDockWidgetV7() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteAptDockWidgetV7)
