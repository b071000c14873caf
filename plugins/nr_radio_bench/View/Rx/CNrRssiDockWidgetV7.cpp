/*
 * Sets up the RSSI page by handing the shared RSSI page its controller, form and texts, and adds a
 * gain calculator that works through the same controller. Once an answer is shown, the cells it
 * did not fill are blanked. A page closed during a test has its controller send the multi-RAT
 * stop.
 */
#include "View/Rx/CNrRssiDockWidgetV7.h"

#include "Controller/CNrRssiController.h"
#include "View/CNrRadioBenchForm.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_NrRssiDockWidgetV7.h"

CNrRssiDockWidgetV7::CNrRssiDockWidgetV7(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("RSSI"), QStringLiteral("RSSI"), std::make_unique<CNrRssiController>(),
                    PageForm<Ui::NrRssiFormV7>(),
                    {QStringLiteral("m_start"), QStringLiteral("on_m_start_clicked"),
                     QStringLiteral("Slot_RssiTestDone"), QStringLiteral("Fetch RSSI done"),
                     QStringLiteral("Fetch RSSI failed."), QStringLiteral("Fetch RSSI failed."), true})
{
    SetGainCalculator({QStringLiteral("m_btnRssiSeqSrhCalculator"), QString(), QString(),
                       QStringLiteral("Fetch Gain info done"), QStringLiteral("Fetch Gain info failed"),
                       QStringLiteral("Fetch Gain info failed."), true},
                      CNrRssiController::GainCalculatorOf(Controller()));
}

CNrRssiDockWidgetV7::~CNrRssiDockWidgetV7() = default;

// The answer holds as many entries as the target measured; the columns beyond them are emptied.
void CNrRssiDockWidgetV7::HandleShownAnswer(const CPageOperation& operation)
{
    Q_UNUSED(operation)
    BlankCellsBeyondAnswer();
}

void CNrRssiDockWidgetV7::StopTest()
{
    // Both conditions are needed: closing an idle page sends nothing. The unchecked cast holds
    // because the constructor gives the base a CNrRssiController.
    if (IsClosing() && IsTestRunning())
        static_cast<CNrRssiController*>(Controller())->MMTestStop();
}

QUIL_DECLARE_PAGE(CNrRadioBenchForm, CNrRssiDockWidgetV7)
