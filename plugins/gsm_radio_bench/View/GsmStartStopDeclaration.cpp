#include "View/GsmStartStopDeclaration.h"

namespace gsm_pages {

CStartStopTestPage::SDeclaration StartStopDeclaration(const QString& title, const QString& subject,
                                                      const QString& slot)
{
    CStartStopTestPage::SDeclaration d;
    d.title = title;
    d.pageName = title;
    d.startedText = subject + QStringLiteral(" start...");
    d.startFailedText = subject + QStringLiteral(" start failed...");
    d.stoppedText = subject + QStringLiteral(" stop.");
    d.stopFailedText = subject + QStringLiteral(" stop failed.");
    d.startFailure.title = subject + QStringLiteral(" start failed");
    d.stopFailure.title = d.stopFailedText;
    d.startRecord = QStringLiteral("on_m_start_clicked");
    d.testDoneRecord = QStringLiteral("Slot_") + slot + QStringLiteral("TestDone");
    d.stopDoneRecord = QStringLiteral("Slot_") + slot + QStringLiteral("TestStopDone");
    return d;
}

CRssiTestPage::SRssiOperation MeasurementStart(const QString& doneSlot, const QString& doneText,
                                               const QString& failedText, const QString& failedBoxTitle)
{
    CRssiTestPage::SRssiOperation start;
    start.buttonName = QStringLiteral("m_start");
    start.handlerName = QStringLiteral("on_m_start_clicked");
    start.doneName = doneSlot;
    start.doneText = doneText;
    start.failedText = failedText;
    start.failedBoxTitle = failedBoxTitle;
    return start;
}

}  // namespace gsm_pages
