#include "View/Tx/CLteTpcDockWidgetV3.h"

#include "framework/PageForm.h"
#include "framework/PageRegistry.h"

#include "ui_LteTpcDockWidgetV3.h"

namespace {

CLteTpcPage::SOptions LteTpcDockWidgetV3Options()
{
    CLteTpcPage::SOptions options;
    options.secondPath = false;
    return options;
}

}  // namespace

CLteTpcDockWidgetV3::CLteTpcDockWidgetV3(QWidget* parent) : CLteTpcPage(parent, QStringLiteral("TPC profile"), PageForm<Ui::LteTpcFormV3>(), LteTpcDockWidgetV3Options())
{
}

CLteTpcDockWidgetV3::~CLteTpcDockWidgetV3() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteTpcDockWidgetV3)
