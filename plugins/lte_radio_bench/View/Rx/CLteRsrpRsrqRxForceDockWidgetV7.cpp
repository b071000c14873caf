/*
 * Builds the forced-mode polling page and keeps its uplink label in step with the downlink
 * frequency box. The base does the polling, and ReportShown scrolls the content to the bottom.
 */
#include "View/Rx/CLteRsrpRsrqRxForceDockWidgetV7.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include "Controller/CLteRsrpRsrqController.h"
#include "Controller/LteRsrpRsrqValues.h"
#include "View/Rx/LteRsrpRsrqPages.h"
#include "ui_LteRsrpRsrqRxForceDockWidgetV7.h"

// The true given to the controller and the forced page name are what separate this page's setup
// from the normal V7 one.
CLteRsrpRsrqRxForceDockWidgetV7::CLteRsrpRsrqRxForceDockWidgetV7(QWidget* parent)
    : CReportPollingPage(parent, QStringLiteral("RSRP/RSRQ Force Mode"), LteRsrpRsrqPages::kForcedPageName,
                         std::make_unique<CLteRsrpRsrqController>(true), PageForm<Ui::LteRsrpRsrqRxForceFormV7>(), LteRsrpRsrqPages::Polling())
{
    LteRsrpRsrqPages::FitHeadersWhenBound(this, m_content);
    auto* band = m_content->findChild<QComboBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_band"));
    auto* ul = m_content->findChild<QLabel*>(QStringLiteral("cmdIf_request_group1_memberProperty_ulFrequency"));
    connect(m_content->findChild<QSpinBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_freq")),
            QOverload<int>::of(&QSpinBox::valueChanged), this, [this, band, ul](int freq) {
                // The band is read at the time of the frequency change, not when the slot is
                // connected. The last argument is the member part of this label's object name; the
                // normal page leaves it out and takes the default.
                ul->setText(QString::number(
                    lte_rsrp_rsrq::UlFrequency(DataModel(), 1, band->currentText(), freq, "ulFrequency")));
            });
}

CLteRsrpRsrqRxForceDockWidgetV7::~CLteRsrpRsrqRxForceDockWidgetV7() = default;

void CLteRsrpRsrqRxForceDockWidgetV7::ReportShown()
{
    LteRsrpRsrqPages::ScrollToBottom(m_content);
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRsrpRsrqRxForceDockWidgetV7)
