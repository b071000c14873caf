/*
 * Sets up an RSSI page with a measurement and a gain calculator on the shared test base, and
 * tidies the result cells after an answer is shown.
 */
#include "View/Rx/CLteRssiDockWidgetV7.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "Controller/CLteRssiRadioBenchCore.h"
#include "ui_LteRssiDockWidgetV7.h"

CLteRssiDockWidgetV7::CLteRssiDockWidgetV7(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("RSSI"), QStringLiteral("RSSI"), std::make_unique<CLteRssiRadioBenchCore>(),
                    PageForm<Ui::CLteRssiDockWidgetV7>(),
                    {QStringLiteral("m_start"), QStringLiteral("on_m_start_clicked"),
                     QStringLiteral("Slot_RssiTestDone"), QStringLiteral("Fetch RSSI done"),
                     QStringLiteral("Fetch RSSI failed."), QStringLiteral("Fetch RSSI failed."), true})
{
    // Both operations end with the same true flag, which the other RSSI pages leave at its
    // default. Keep the two alike, since HandleShownAnswer treats them alike.
    SetGainCalculator({QStringLiteral("m_btnRssiSeqSrhCalculator"), QString(), QString(),
                       QStringLiteral("Fetch Gain info done"),
                       QStringLiteral("Fetch Gain info failed"), QStringLiteral("Fetch Gain info failed."), true},
                      CLteRssiRadioBenchCore::GainSearchOf(Controller()));
}

CLteRssiDockWidgetV7::~CLteRssiDockWidgetV7() = default;

// The operation is not looked at, so a measurement and a gain calculation get the same blanking.
void CLteRssiDockWidgetV7::HandleShownAnswer(const CPageOperation& operation)
{
    Q_UNUSED(operation)
    BlankCellsBeyondAnswer();
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRssiDockWidgetV7)
