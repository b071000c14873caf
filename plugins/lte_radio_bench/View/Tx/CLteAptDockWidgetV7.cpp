#include "View/Tx/CLteAptDockWidgetV7.h"

#include <memory>

#include "Controller/CLteTpcController.h"
#include "Controller/LteCalDataFamilies.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "ui_LteAptDockWidgetV7.h"

namespace lte_apt_page {

// The core's TPC relays answer a V7 target from its APT profile item, so the page takes the TPC
// family and controller; it has no second TX path.
CBandRouteTablePage::SOptions AptProfileOptions()
{
    CBandRouteTablePage::SOptions options;
    options.controller = [] { return std::make_unique<CLteTpcController>(); };
    options.family = lte_families::Tpc();
    options.blockFrequencies = QStringLiteral("calDataIf_data_group12_memberProperty_ulFreq");
    options.blockTables = QStringList{QStringLiteral("calDataIf_data_group7_memberProperty_paHighPaGain"),
                                      QStringLiteral("calDataIf_data_group9_memberProperty_paHighPd")};
    return options;
}

}  // namespace lte_apt_page

CLteAptDockWidgetV7::CLteAptDockWidgetV7(QWidget* parent)
    : CBandRouteTablePage(parent, QStringLiteral("APT Profile"), PageForm<Ui::LteAptFormV7>(),
                          lte_apt_page::AptProfileOptions())
{
}

CLteAptDockWidgetV7::~CLteAptDockWidgetV7() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteAptDockWidgetV7)
