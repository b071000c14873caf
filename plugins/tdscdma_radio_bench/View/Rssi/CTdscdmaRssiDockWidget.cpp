/*
 * Sets up the RSSI page with a single start operation and keeps the form's own text on the AGC
 * check box. The constructor takes that text from the form, and KeepAgcText puts it back after the
 * page's initialisation and after each shown answer.
 */
#include "View/Rssi/CTdscdmaRssiDockWidget.h"

#include "Controller/CTdscdmaRadioBenchCore.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_TdscdmaRssiDockWidget.h"

#include <QCheckBox>

namespace {

// Object name of the check box in the form. If it no longer matches, both lookups give null and
// the caption is left alone.
const QString kAgcTracking = QStringLiteral("cmdIf_request_group1_memberProperty_agcTracking");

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
    if (auto* agc = m_content->findChild<QCheckBox*>(kAgcTracking))
        m_agcText = agc->text();
    connect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, this, &CTdscdmaRssiDockWidget::KeepAgcText);
}

void CTdscdmaRssiDockWidget::HandleShownAnswer(const CPageOperation& operation)
{
    // The base goes first because showing the answer sets the caption again.
    CRssiTestPage::HandleShownAnswer(operation);
    KeepAgcText();
}

void CTdscdmaRssiDockWidget::KeepAgcText()
{
    if (auto* agc = m_content->findChild<QCheckBox*>(kAgcTracking))
        agc->setText(m_agcText);
}

QUIL_DECLARE_PAGE(CTdscdmaRadioBenchForm, CTdscdmaRssiDockWidget)
