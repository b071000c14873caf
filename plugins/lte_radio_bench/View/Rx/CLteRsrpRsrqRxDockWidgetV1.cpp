#include "View/Rx/CLteRsrpRsrqRxDockWidgetV1.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "Controller/CLteRsrpRsrqController.h"
#include "View/Rx/LteRsrpRsrqPages.h"
#include "ui_LteRsrpRsrqRxDockWidgetV1.h"

namespace {

CReportPollingPage::SPolling PollingV1()
{
    CReportPollingPage::SPolling polling = LteRsrpRsrqPages::Polling(true);
    // Either button empties both tables, in every state.
    polling.anytimeClearButtons = QStringList{QStringLiteral("m_btnRsrpRsrqRxPriClear"), QStringLiteral("m_btnRsrpRsrqRxSecClear")};
    return polling;
}

}  // namespace

CLteRsrpRsrqRxDockWidgetV1::CLteRsrpRsrqRxDockWidgetV1(QWidget* parent)
    : CReportPollingPage(parent, QStringLiteral("RSRP/RSRQ RX"), LteRsrpRsrqPages::kPageName,
                         std::make_unique<CLteRsrpRsrqController>(), PageForm<Ui::LteRsrpRsrqRxFormV1>(), PollingV1())
{
    LteRsrpRsrqPages::FitHeadersWhenBound(this, m_content);
}

CLteRsrpRsrqRxDockWidgetV1::~CLteRsrpRsrqRxDockWidgetV1() = default;

void CLteRsrpRsrqRxDockWidgetV1::ReportShown()
{
    LteRsrpRsrqPages::ScrollToBottom(m_content);
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRsrpRsrqRxDockWidgetV1)
