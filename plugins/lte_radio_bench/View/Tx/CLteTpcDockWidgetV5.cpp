#include "View/Tx/CLteTpcDockWidgetV5.h"

#include "framework/PageForm.h"
#include "framework/PageRegistry.h"

#include "ui_LteTpcDockWidgetV5.h"

namespace {

CLteTpcPage::SOptions LteTpcDockWidgetV5Options()
{
    CLteTpcPage::SOptions options;
    options.paGainTable = QStringLiteral("calDataIf_data_group8_memberProperty_paHighPaGain");
    options.pdTable = QStringLiteral("calDataIf_data_group9_memberProperty_paHighPd");
    options.secondPath = false;
    options.pgaMirrors = false;
    return options;
}

}  // namespace

CLteTpcDockWidgetV5::CLteTpcDockWidgetV5(QWidget* parent) : CLteTpcPage(parent, QStringLiteral("TPC profile"), PageForm<Ui::LteTpcFormV5>(), LteTpcDockWidgetV5Options())
{
}

CLteTpcDockWidgetV5::~CLteTpcDockWidgetV5() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteTpcDockWidgetV5)
