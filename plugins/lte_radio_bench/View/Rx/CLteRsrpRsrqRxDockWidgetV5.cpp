/*
 * Builds a report-polling page whose tables sit on a stack, and uses the index of the MIMO box
 * directly as the index of the page to show. The base does the polling; ReportShown only scrolls
 * the content to the bottom.
 */
#include "View/Rx/CLteRsrpRsrqRxDockWidgetV5.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include <QComboBox>
#include <QStackedWidget>

#include "Controller/CLteRsrpRsrqController.h"
#include "View/Rx/LteRsrpRsrqPages.h"
#include "ui_LteRsrpRsrqRxDockWidgetV5.h"

CLteRsrpRsrqRxDockWidgetV5::CLteRsrpRsrqRxDockWidgetV5(QWidget* parent)
    : CReportPollingPage(parent, QStringLiteral("RSRP/RSRQ RX"), LteRsrpRsrqPages::kPageName,
                         std::make_unique<CLteRsrpRsrqController>(), PageForm<Ui::LteRsrpRsrqRxFormV5>(), LteRsrpRsrqPages::PollingWithClear())
{
    LteRsrpRsrqPages::FitHeadersWhenBound(this, m_content);
    auto* stack = m_content->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    // The order of the box's items must match the order of the stack's pages: index 1 shows the
    // second page. An index at or past the page count leaves the shown table alone.
    connect(m_content->findChild<QComboBox*>(QStringLiteral("cmdIf_request_group2_memberProperty_mimo")),
            QOverload<int>::of(&QComboBox::currentIndexChanged), this, [stack](int index) {
                // -1 while the box is refilled names no table.
                if (index >= 0 && index < stack->count())
                    stack->setCurrentIndex(index);
            });
}

CLteRsrpRsrqRxDockWidgetV5::~CLteRsrpRsrqRxDockWidgetV5() = default;

void CLteRsrpRsrqRxDockWidgetV5::ReportShown()
{
    LteRsrpRsrqPages::ScrollToBottom(m_content);
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRsrpRsrqRxDockWidgetV5)
