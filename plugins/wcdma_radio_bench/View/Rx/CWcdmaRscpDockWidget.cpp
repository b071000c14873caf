#include "View/Rx/CWcdmaRscpDockWidget.h"

#include "framework/PageRegistry.h"

#include "Controller/CWcdmaRadioBenchCore.h"
#include "framework/PageForm.h"
#include "ui_WcdmaRscpDockWidget.h"
#include "ui_WcdmaRscpDockWidgetV3.h"

namespace {

CRssiTestPage::SRssiOperation WcdmaRscpStart()
{
    CRssiTestPage::SRssiOperation start;
    start.buttonName = QStringLiteral("m_start");
    start.handlerName = QStringLiteral("on_m_start_clicked");
    start.doneName = QStringLiteral("Slot_RscpTestDone");
    start.doneText = QStringLiteral("RSCP test finished.");
    start.failedText = QStringLiteral("RSCP test failed.");
    start.failedBoxTitle = QStringLiteral("RSCP test failed");
    return start;
}

}  // namespace

CWcdmaRscpPage::CWcdmaRscpPage(QWidget* parent, QWidget* content)
    : CRssiTestPage(parent, QStringLiteral("RSCP"), QStringLiteral("RSCP"), std::make_unique<CWcdmaRadioBenchCore>(),
                    content, WcdmaRscpStart())
{
}

CWcdmaRscpDockWidget::CWcdmaRscpDockWidget(QWidget* parent) : CWcdmaRscpPage(parent, PageForm<Ui::WcdmaRscpForm>()) {}

CWcdmaRscpDockWidgetV3::CWcdmaRscpDockWidgetV3(QWidget* parent) : CWcdmaRscpPage(parent, PageForm<Ui::WcdmaRscpV3Form>())
{
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaRscpDockWidget)
QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaRscpDockWidgetV3)
