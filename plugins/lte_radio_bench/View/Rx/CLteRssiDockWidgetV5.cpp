/*
 * Sets up an RSSI page with a measurement and a gain search on the shared test base. The
 * measurement goes in through the base constructor, the search through SetGainCalculator, and one
 * core serves both.
 */
#include "View/Rx/CLteRssiDockWidgetV5.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "Controller/CLteCoreCmdBuilder.h"
#include "Controller/CLteRssiRadioBenchCore.h"
#include "View/Rx/CLteFromRouteTips.h"
#include "ui_LteRssiDockWidgetV5.h"

CLteRssiDockWidgetV5::CLteRssiDockWidgetV5(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("RSSI"), QStringLiteral("RSSI"), std::make_unique<CLteRssiRadioBenchCore>(),
                    PageForm<Ui::CLteRssiDockWidgetV5>(),
                    {QStringLiteral("m_start"), QStringLiteral("CLteRssiDockWidgetV5::on_m_start_clicked()"),
                     QStringLiteral("CLteRssiDockWidgetV5::Slot_RssiTestDone"),
                     QStringLiteral("Rssi test finished"), QStringLiteral("Rssi test failed..."),
                     QString()})
{
    // The search is taken from the core the base already holds, so the call can only follow the
    // base's construction. Its button name must match the form.
    SetGainCalculator({QStringLiteral("rssiSeqSrhPushButton"),
                       QStringLiteral("CLteRssiDockWidgetV5::on_rssiSeqSrhPushButton_clicked()"),
                       QStringLiteral("CLteRssiDockWidgetV5::Slot_RssiSeqSrhDone"),
                       QStringLiteral("Rssi SeqSrh finished"), QStringLiteral("Rssi SeqSrh failed..."),
                       QString()},
                      CLteRssiRadioBenchCore::GainSearchOf(Controller()));
    // Uses the V5 route constant, where the V3 page gives the same helper its own.
    CLteFromRouteTips::ExplainRssiTwoPathBoxes(this, CLteCoreCmdBuilder::kRssiTwoPathRouteV5);
}

CLteRssiDockWidgetV5::~CLteRssiDockWidgetV5() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRssiDockWidgetV5)
