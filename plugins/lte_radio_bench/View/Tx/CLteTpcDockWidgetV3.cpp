#include "View/Tx/CLteTpcDockWidgetV3.h"

#include "framework/PageRegistry.h"

#include "ui_LteTpcDockWidgetV3.h"

namespace {

QWidget* LteTpcDockWidgetV3Form()
{
    auto* content = new QWidget;
    Ui::LteTpcFormV3 form;
    form.setupUi(content);
    return content;
}

CLteTpcPage::SOptions LteTpcDockWidgetV3Options()
{
    CLteTpcPage::SOptions options;
    options.paGainTable = QStringLiteral("calDataIf_data_group8_memberProperty_paHighPaGain");
    options.pdTable = QStringLiteral("calDataIf_data_group9_memberProperty_paHighPd");
    options.secondPath = false;
    options.pgaMirrors = true;
    return options;
}

}  // namespace

CLteTpcDockWidgetV3::CLteTpcDockWidgetV3(QWidget* parent) : CLteTpcPage(parent, QStringLiteral("TPC profile"), LteTpcDockWidgetV3Form(), LteTpcDockWidgetV3Options())
{
}

CLteTpcDockWidgetV3::~CLteTpcDockWidgetV3() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteTpcDockWidgetV3)
