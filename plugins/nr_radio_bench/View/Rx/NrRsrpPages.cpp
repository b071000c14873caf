/*
 * Gives the RSRP pages their polling settings, a label that tracks the DL frequency, and the NR
 * stop. Polling fills a fresh settings object at each call, so a page may change its copy without
 * touching another's. FollowDlFrequency needs the page's content to exist already and reads the
 * page's model anew at each change.
 */
#include "View/Rx/NrRsrpPages.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include "Controller/CNrRsrpController.h"
#include "framework/model/JsonModelPath.h"

namespace NrRsrpPages {

CReportPollingPage::SPolling Polling()
{
    CReportPollingPage::SPolling polling;
    polling.subject = QStringLiteral("RsrpRsrq RX");
    polling.periodPath = QStringLiteral("cmdIf.request.group1.memberValue.reportPeriod");
    polling.clearButton = QStringLiteral("clearPushButton");
    // Stop ends the polling at the click; a failed stop leaves the test without it.
    polling.stopTimerAtClick = true;
    // A failed fetch's answer carries the builder's "FAIL" row; the status bar alone tells of it.
    polling.showFailedAnswer = true;
    polling.reportFailureBox = false;
    // Rows go only with the clear of the next Start once a test has run.
    polling.clearOffOnceStarted = true;
    CReportPollingPage::SPolling::STexts& t = polling.texts;
    t.started = QStringLiteral("Rsrp start...");
    t.startFailed = QStringLiteral("Rsrp start failed...");
    t.startFailedTitle = QStringLiteral("Rsrp start failed");
    t.stopped = QStringLiteral("Rsrp stop.");
    t.stopFailed = QStringLiteral("Rsrp stop failed.");
    t.stopFailedTitle = QStringLiteral("Rsrp stop failed");
    t.reportDone = QStringLiteral("RsrpRsrq RX get report done.");
    t.reportFailed = QStringLiteral("RsrpRsrq RX get report failed: ");
    t.resetDone = QStringLiteral("Reset counter done.");
    t.resetFailed = QStringLiteral("");
    t.resetFailedTitle = QStringLiteral("Reset counter failed");
    return polling;
}

// Does nothing when one of the three widgets is not in the form. The label is not filled here; it
// is first written when the DL spin box next changes its value.
void FollowDlFrequency(CReportPollingPage* page, int ulGroup)
{
    QWidget* content = page->Content();
    auto* band = content->findChild<QComboBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_band"));
    auto* dl = content->findChild<QSpinBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_dlFrequency"));
    auto* ul = content->findChild<QLabel*>(QStringLiteral("cmdIf_request_group%1_memberProperty_ulFrequency").arg(ulGroup));
    if (!band || !dl || !ul)
        return;
    // The page is the connection's context object, so Qt drops the connection when the page is
    // destroyed and the captured page pointer is not used after that.
    QObject::connect(dl, QOverload<int>::of(&QSpinBox::valueChanged), page, [page, band, ul, ulGroup](int dlFrequency) {
        const QJsonValue distance = GetJsonValueByPathConst(
            page->DataModel(), QStringLiteral("cmdIf.request.group%1.memberProperty.ulFrequency.trait.valuePair.%2")
                                   .arg(ulGroup)
                                   .arg(band->currentText()));
        // With n1's distance of 190000, a DL frequency of 2110000 shows 1920000. The subtraction
        // is done in 64 bits.
        ul->setText(QString::number(qint64(dlFrequency) - distance.toInt(0)));
    });
}

void NrTestStop(CRadioBenchCore* controller)
{
    static_cast<CNrRsrpController*>(controller)->NrTestStop();
}

}  // namespace NrRsrpPages
