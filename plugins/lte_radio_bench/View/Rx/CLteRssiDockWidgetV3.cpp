/*
 * Sets up an RSSI page with two operations on the shared test base: the measurement, passed to the
 * base constructor, and the gain search, added afterwards. Both work through the same core.
 */
#include "View/Rx/CLteRssiDockWidgetV3.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "Controller/CLteCoreCmdBuilder.h"
#include "Controller/CLteRssiRadioBenchCore.h"
#include "View/Rx/CLteFromRouteTips.h"
#include "ui_LteRssiDockWidgetV3.h"

CLteRssiDockWidgetV3::CLteRssiDockWidgetV3(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("RSSI"), QStringLiteral("RSSI"), std::make_unique<CLteRssiRadioBenchCore>(),
                    PageForm<Ui::CLteRssiDockWidgetV3>(),
                    {QStringLiteral("m_start"), QStringLiteral("CLteRssiDockWidgetV3::on_m_start_clicked()"),
                     QStringLiteral("CLteRssiDockWidgetV3::Slot_RssiTestDone"),
                     QStringLiteral("RSSI test finished."), QStringLiteral("RSSI test failed."),
                     QStringLiteral("RSSI test failed")})
{
    // This has to wait for the constructor body, because Controller() belongs to the base and
    // gives the core only once the base has been built with it.
    SetGainCalculator({QStringLiteral("rssiSeqSrhPushButton"),
                       QStringLiteral("CLteRssiDockWidgetV3::on_rssiSeqSrhPushButton_clicked()"),
                       QStringLiteral("CLteRssiDockWidgetV3::Slot_RssiSeqSrhDone"),
                       QStringLiteral("RSSI sequencer search finished."), QStringLiteral("RSSI sequencer search failed."),
                       QStringLiteral("RSSI sequencer search failed")},
                      CLteRssiRadioBenchCore::GainSearchOf(Controller()));
    // The constant is the V3 one; the V5 page passes its own, so the tips must be given the
    // generation that matches the form.
    CLteFromRouteTips::ExplainRssiTwoPathBoxes(this, CLteCoreCmdBuilder::kRssiTwoPathRouteV3);
}

CLteRssiDockWidgetV3::~CLteRssiDockWidgetV3() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRssiDockWidgetV3)
