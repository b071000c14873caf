/*
 * Builds a report-polling page around one table: the constructor gives the shared base its
 * controller, form and polling settings, and the ReportShown hook scrolls the content to the
 * bottom.
 */
#include "View/Rx/CLteRsrpRsrqRxDockWidgetV2.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "Controller/CLteRsrpRsrqController.h"
#include "View/Rx/LteRsrpRsrqPages.h"
#include "ui_LteRsrpRsrqRxDockWidgetV2.h"

namespace {

CReportPollingPage::SPolling PollingV2()
{
    CReportPollingPage::SPolling polling = LteRsrpRsrqPages::PollingWithClear();
    // The flag is set on a local copy, so the shared settings that other pages start from keep
    // their own value.
    polling.explicitButtons = true;
    return polling;
}

}  // namespace

CLteRsrpRsrqRxDockWidgetV2::CLteRsrpRsrqRxDockWidgetV2(QWidget* parent)
    : CReportPollingPage(parent, QStringLiteral("RSRP/RSRQ RX"), LteRsrpRsrqPages::kPageName,
                         std::make_unique<CLteRsrpRsrqController>(), PageForm<Ui::LteRsrpRsrqRxFormV2>(), PollingV2())
{
    LteRsrpRsrqPages::FitHeadersWhenBound(this, m_content);
}

CLteRsrpRsrqRxDockWidgetV2::~CLteRsrpRsrqRxDockWidgetV2() = default;

void CLteRsrpRsrqRxDockWidgetV2::ReportShown()
{
    LteRsrpRsrqPages::ScrollToBottom(m_content);
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRsrpRsrqRxDockWidgetV2)
