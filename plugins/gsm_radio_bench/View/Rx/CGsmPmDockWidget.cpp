#include "View/Rx/CGsmPmDockWidget.h"

#include "Controller/CGsmRadioBenchCore.h"
#include "View/CGsmRadioBenchForm.h"
#include "framework/PageForm.h"
#include "framework/PageRegistry.h"
#include "ui_GsmPmDockWidget.h"

namespace {

CRssiTestPage::SRssiOperation GsmPmStart()
{
    CRssiTestPage::SRssiOperation start;
    start.buttonName = QStringLiteral("m_start");
    start.handlerName = QStringLiteral("on_m_start_clicked");
    start.doneName = QStringLiteral("Slot_PmTestDone");
    start.doneText = QStringLiteral("PM test finished.");
    start.failedText = QStringLiteral("PM start failed.");
    start.failedBoxTitle = QStringLiteral("PM start failed");
    return start;
}

}  // namespace

CGsmPmDockWidget::CGsmPmDockWidget(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("PM"), QStringLiteral("PM"), std::make_unique<CGsmRadioBenchCore>(),
                    PageForm<Ui::GsmPmForm>(), GsmPmStart())
{
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmPmDockWidget)
