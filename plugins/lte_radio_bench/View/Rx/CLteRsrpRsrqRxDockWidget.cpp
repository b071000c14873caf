#include "View/Rx/CLteRsrpRsrqRxDockWidget.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "Controller/CLteRsrpRsrqController.h"
#include "View/Rx/LteRsrpRsrqPages.h"
#include "ui_LteRsrpRsrqRxDockWidget.h"

namespace {

CReportPollingPage::SPolling PollingV0()
{
    CReportPollingPage::SPolling polling = LteRsrpRsrqPages::Polling(true);
    polling.resetButton = QStringLiteral("m_btnRsrpRsrqRxResetCounter");
    polling.clearButton = QStringLiteral("m_btnRsrpRsrqRxOutputClear");
    return polling;
}

}  // namespace

CLteRsrpRsrqRxDockWidget::CLteRsrpRsrqRxDockWidget(QWidget* parent)
    : CReportPollingPage(parent, QStringLiteral("RSRP/RSRQ RX"), LteRsrpRsrqPages::kPageName,
                         std::make_unique<CLteRsrpRsrqController>(), PageForm<Ui::LteRsrpRsrqRxForm>(), PollingV0())
{
    LteRsrpRsrqPages::FitHeadersWhenBound(this, m_content);
}

CLteRsrpRsrqRxDockWidget::~CLteRsrpRsrqRxDockWidget() = default;

void CLteRsrpRsrqRxDockWidget::ReportShown()
{
    LteRsrpRsrqPages::ScrollToBottom(m_content);
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRsrpRsrqRxDockWidget)
