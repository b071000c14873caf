/*
 * Describes the APT page to the shared band and route table page: its name, a controller factory,
 * the calibration family and the names of the frequency and table widgets. The base page works
 * from that description.
 */
#include "View/Tx/CNrAptProfileDockWidgetV7.h"

#include "Controller/CNrRadioBenchViewCtrl.h"
#include "View/CNrRadioBenchForm.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_NrAptProfileDockWidgetV7.h"

namespace {

CBandRouteTablePage::SOptions AptOptions()
{
    CBandRouteTablePage::SOptions options;
    options.pageName = QStringLiteral("APT Profile");
    options.controller = [] { return std::make_unique<CNrRadioBenchViewCtrl>(); };
    options.family = CNrRadioBenchViewCtrl::AptFamily();
    // The name is the model path with underscores for dots,
    // calDataIf.data.group12.memberProperty.ulFreq; the compiler does not notice a mismatch with
    // the form.
    options.blockFrequencies = QStringLiteral("calDataIf_data_group12_memberProperty_ulFreq");
    options.blockTables = QStringList{QStringLiteral("calDataIf_data_group7_memberProperty_paHighPaGain"),
                                      QStringLiteral("calDataIf_data_group9_memberProperty_paHighPd")};
    return options;
}

}  // namespace

CNrAptProfileDockWidgetV7::CNrAptProfileDockWidgetV7(QWidget* parent)
    : CBandRouteTablePage(parent, QStringLiteral("APT Profile"), PageForm<Ui::NrAptProfileFormV7>(), AptOptions())
{
}

QUIL_DECLARE_PAGE(CNrRadioBenchForm, CNrAptProfileDockWidgetV7)
