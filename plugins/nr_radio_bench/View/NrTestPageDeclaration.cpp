#include "View/NrTestPageDeclaration.h"

CStartStopTestPage::SDeclaration NrTestPageDeclaration(const QString& title, const QString& pageName,
                                                       const QString& subject, const QString& testDoneRecord,
                                                       const QString& stopDoneRecord)
{
    CStartStopTestPage::SDeclaration d;
    d.title = title;
    d.pageName = pageName;
    d.startedText = subject + QStringLiteral(" start...");
    d.startFailedText = subject + QStringLiteral(" start failed...");
    d.stoppedText = subject + QStringLiteral(" stop.");
    d.stopFailedText = subject + QStringLiteral(" stop failed.");
    d.dialog = CStartStopTestPage::EDialog::ResultCode;
    d.startFailure.title = subject + QStringLiteral(" start failed");
    d.stopFailure.title = subject + QStringLiteral(" stop failed");
    d.startRecord = QStringLiteral("on_m_start_clicked");
    d.testDoneRecord = testDoneRecord;
    d.stopDoneRecord = stopDoneRecord;
    return d;
}
