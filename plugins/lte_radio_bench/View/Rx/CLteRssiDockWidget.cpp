/*
 * Sets up an RSSI page with no behaviour of its own: the constructor gives the shared test base
 * its core, form and start operation.
 */
#include "View/Rx/CLteRssiDockWidget.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "Controller/CLteRssiRadioBenchCore.h"
#include "ui_LteRssiDockWidget.h"

// The operation's strings go by position, starting with the start button's object name; the
// success text comes before the failure texts.
CLteRssiDockWidget::CLteRssiDockWidget(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("RSSI"), QStringLiteral("RSSI"), std::make_unique<CLteRssiRadioBenchCore>(),
                    PageForm<Ui::CLteRssiDockWidget>(),
                    {QStringLiteral("m_start"), QStringLiteral("CLteRssiDockWidget::on_m_start_clicked()"),
                     QStringLiteral("CLteRssiDockWidget::Slot_RssiTestDone"),
                     QStringLiteral("Rssi test finished"), QStringLiteral("Rssi test failed."),
                     QStringLiteral("Rssi test failed")})
{
}

CLteRssiDockWidget::~CLteRssiDockWidget() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRssiDockWidget)
