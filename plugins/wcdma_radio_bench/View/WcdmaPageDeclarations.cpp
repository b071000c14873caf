#include "View/WcdmaPageDeclarations.h"

namespace wcdma_pages {

CStartStopTestPage::SDeclaration StartStop(const QString& name, const QString& subject, const QString& slotWord,
                                           const QString& stopBoxTitle)
{
    CStartStopTestPage::SDeclaration d;
    d.title = name;
    d.pageName = name;
    d.startedText = subject + QStringLiteral(" start...");
    d.startFailedText = subject + QStringLiteral(" start failed.");
    d.stoppedText = subject + QStringLiteral(" stop.");
    d.stopFailedText = subject + QStringLiteral(" stop failed.");
    d.dialog = CStartStopTestPage::EDialog::ResultCode;
    d.startFailure.title = subject + QStringLiteral(" start failed");
    d.stopFailure.title = stopBoxTitle;
    d.startRecord = QStringLiteral("on_m_start_clicked");
    d.testDoneRecord = QStringLiteral("Slot_") + slotWord + QStringLiteral("TestDone");
    d.stopDoneRecord = QStringLiteral("Slot_") + slotWord + QStringLiteral("TestStopDone");
    return d;
}

}  // namespace wcdma_pages
