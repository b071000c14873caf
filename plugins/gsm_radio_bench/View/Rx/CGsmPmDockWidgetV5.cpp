#include "View/Rx/CGsmPmDockWidgetV5.h"

#include "Controller/CGsmRadioBenchCore.h"
#include "View/CGsmRadioBenchForm.h"
#include "framework/PageForm.h"
#include "framework/PageRegistry.h"
#include "ui_GsmPmDockWidgetV5.h"

namespace {

CRssiTestPage::SRssiOperation GsmPmV5Start()
{
    CRssiTestPage::SRssiOperation start;
    start.buttonName = QStringLiteral("m_start");
    start.handlerName = QStringLiteral("on_m_start_clicked");
    start.doneName = QStringLiteral("Slot_PmTestDone");
    start.doneText = QStringLiteral("Pm test finished.");
    start.failedText = QStringLiteral("Pm start failed...");
    start.failedBoxTitle = QStringLiteral("Pm start failed");
    return start;
}

}  // namespace

CGsmPmDockWidgetV5::CGsmPmDockWidgetV5(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("PM"), QStringLiteral("PM"), std::make_unique<CGsmRadioBenchCore>(),
                    PageForm<Ui::GsmPmFormV5>(), GsmPmV5Start())
{
    resize(750, 529);
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmPmDockWidgetV5)
