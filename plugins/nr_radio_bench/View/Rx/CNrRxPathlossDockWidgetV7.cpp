/*
 * Builds the NR path-loss page from a description that holds its titles, a controller factory, the
 * record family and the button set, and leaves the work to the base page.
 */
#include "View/Rx/CNrRxPathlossDockWidgetV7.h"

#include <QLabel>

#include "Controller/CNrRadioBenchViewCtrl.h"
#include "View/CNrRadioBenchForm.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_NrRxPathlossDockWidgetV7.h"

namespace {

CRxRoutePathlossPage::SPathlossPage NrPathlossPage()
{
    return {QStringLiteral("RX Pathloss"), QStringLiteral("RX PathLoss"),
            [] { return std::make_unique<CNrRadioBenchViewCtrl>(); }, CNrRadioBenchViewCtrl::PathLossFamily(),
            CCalDataPage::TargetAndFileButtons()};
}

}  // namespace

CNrRxPathlossDockWidgetV7::CNrRxPathlossDockWidgetV7(QWidget* parent)
    : CRxPathlossPageV7(parent, PageForm<Ui::NrRxPathlossFormV7>(), NrPathlossPage())
{
    // findChild gives null when the form has no such label, so the text is set only where one
    // exists.
    if (auto* freq = m_content->findChild<QLabel*>(QStringLiteral("m_lblFreq")))
        freq->setText(QStringLiteral("0"));
}

CNrRxPathlossDockWidgetV7::~CNrRxPathlossDockWidgetV7() = default;

QUIL_DECLARE_PAGE(CNrRadioBenchForm, CNrRxPathlossDockWidgetV7)
