/*
 * Sets up an RSSI page with no behaviour of its own: the shared test base receives the core, the
 * form and the start operation, and does the rest.
 */
#include "View/Rx/CLteRssiDockWidgetV2.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "Controller/CLteRssiRadioBenchCore.h"
#include "ui_LteRssiDockWidgetV2.h"

// The first string is the object name of the button that starts the test, so it has to change
// together with the form.
CLteRssiDockWidgetV2::CLteRssiDockWidgetV2(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("RSSI"), QStringLiteral("RSSI"), std::make_unique<CLteRssiRadioBenchCore>(),
                    PageForm<Ui::CLteRssiDockWidgetV2>(),
                    {QStringLiteral("m_start"), QStringLiteral("CLteRssiDockWidgetV2::on_m_start_clicked()"),
                     QStringLiteral("CLteRssiDockWidgetV2::Slot_RssiTestDone"),
                     QStringLiteral("Rssi test finished"), QStringLiteral("Rssi test failed..."),
                     QStringLiteral("Rssi test failed")})
{
}

CLteRssiDockWidgetV2::~CLteRssiDockWidgetV2() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRssiDockWidgetV2)
