#include "View/Tx/CLteTpcDockWidgetV2.h"

#include "framework/PageRegistry.h"

#include "ui_LteTpcDockWidgetV2.h"

namespace {

QWidget* LteTpcDockWidgetV2Form()
{
    auto* content = new QWidget;
    Ui::LteTpcFormV2 form;
    form.setupUi(content);
    return content;
}

CLteTpcPage::SOptions LteTpcDockWidgetV2Options()
{
    CLteTpcPage::SOptions options;
    options.paGainTable = QStringLiteral("calDataIf_data_group10_memberProperty_paHighPaGain");
    options.pdTable = QStringLiteral("calDataIf_data_group11_memberProperty_paHighPd");
    options.secondPath = false;
    options.pgaMirrors = true;
    return options;
}

}  // namespace

CLteTpcDockWidgetV2::CLteTpcDockWidgetV2(QWidget* parent) : CLteTpcPage(parent, QStringLiteral("TPC profile"), LteTpcDockWidgetV2Form(), LteTpcDockWidgetV2Options())
{
}

CLteTpcDockWidgetV2::~CLteTpcDockWidgetV2() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteTpcDockWidgetV2)
