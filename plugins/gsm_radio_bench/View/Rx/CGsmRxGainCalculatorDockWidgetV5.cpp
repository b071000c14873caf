/*
 * Puts the RX gain calculator page together from what it hands its base: title, core, form, and a
 * start declaration with the done record's name and the texts for the outcomes; the last line
 * registers it with the GSM form.
 */
#include "View/Rx/CGsmRxGainCalculatorDockWidgetV5.h"

#include "Controller/CGsmRadioBenchCore.h"
#include "View/CGsmRadioBenchForm.h"
#include "View/GsmStartStopDeclaration.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_GsmRxGainCalculatorDockWidgetV5.h"

// The core is passed as a unique_ptr, so the base takes over its ownership.
CGsmRxGainCalculatorDockWidgetV5::CGsmRxGainCalculatorDockWidgetV5(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("RX Gain Calculator"), QStringLiteral("RX Gain Calculator"),
                    std::make_unique<CGsmRadioBenchCore>(), PageForm<Ui::GsmRxGainCalculatorFormV5>(),
                    gsm_pages::MeasurementStart(QStringLiteral("Slot_RxGainCalculatorTestDone"),
                                                QStringLiteral("Rx Gain Calculator test finished."),
                                                QStringLiteral("Rx Gain Calculator start failed..."),
                                                QStringLiteral("Rx Gain Calculator start failed")))
{
    resize(715, 515);
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmRxGainCalculatorDockWidgetV5)
