/*
 * Assembles button names, message texts and log records for test pages from a few strings. The
 * functions keep no state and return plain declarations that a page passes on when it is
 * constructed.
 */
#include "View/GsmStartStopDeclaration.h"

namespace gsm_pages {

CStartStopTestPage::SDeclaration StartStopDeclaration(const QString& title, const QString& subject,
                                                      const QString& slot)
{
    // Subject and slot are separate because the subject may hold a space: "Cont Rx" goes into the
    // texts, "ContRx" into the record names.
    return CStartStopTestPage::SubjectDeclaration(title, subject, QStringLiteral("..."),
                                                  subject + QStringLiteral(" stop failed."), slot);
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
    // Text and title come in separately, as the PM pages end the text with a full stop or dots and
    // the title without.
    start.failedBoxTitle = failedBoxTitle;
    return start;
}

CStartStopOperation::SDeclaration TestOperation(const QString& subject, const QString& slot)
{
    CStartStopOperation::SDeclaration test =
        CStartStopOperation::Texts(subject + QStringLiteral(" start..."), subject + QStringLiteral(" start failed."),
                                   subject + QStringLiteral(" stop."), subject + QStringLiteral(" stop failed."));
    test.name = subject;
    // Set after Texts has built the declaration, so this title, full stop included, is the one
    // that stays.
    test.stopFailure.title = subject + QStringLiteral(" stop failed.");
    test.startRecord = QStringLiteral("on_m_start_clicked");
    // A slot "ContRx" gives "Slot_ContRxTestDone" here and "Slot_ContRxTestStopDone" below.
    test.testDoneRecord = QStringLiteral("Slot_") + slot + QStringLiteral("TestDone");
    test.stopDoneRecord = QStringLiteral("Slot_") + slot + QStringLiteral("TestStopDone");
    return test;
}

}  // namespace gsm_pages
