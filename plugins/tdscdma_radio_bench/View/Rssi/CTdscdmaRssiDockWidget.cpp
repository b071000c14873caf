#include "View/Rssi/CTdscdmaRssiDockWidget.h"

#include "Controller/CTdscdmaRadioBenchCore.h"
#include "framework/PageForm.h"
#include "framework/PageRegistry.h"
#include "ui_TdscdmaRssiDockWidget.h"

namespace {

CRssiTestPage::SRssiOperation TdsRssiStart()
{
    CRssiTestPage::SRssiOperation start;
    start.buttonName = QStringLiteral("m_start");
    start.handlerName = QStringLiteral("on_m_start_clicked");
    start.doneName = QStringLiteral("Slot_RssiTestDone");
    start.doneText = QStringLiteral("Rssi test finished");
    start.failedText = QStringLiteral("Rssi test failed.");
    start.failedBoxTitle = QStringLiteral("Rssi test failed");
    return start;
}

}  // namespace

CTdscdmaRssiDockWidget::CTdscdmaRssiDockWidget(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("Rssi"), QStringLiteral("Rssi"), std::make_unique<CTdscdmaRadioBenchCore>(),
                    PageForm<Ui::TdscdmaRssiForm>(), TdsRssiStart())
{
}

QUIL_DECLARE_PAGE(CTdscdmaRadioBenchForm, CTdscdmaRssiDockWidget)
