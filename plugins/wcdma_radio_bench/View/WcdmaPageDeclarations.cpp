/*
 * Fills the texts and button names that the WCDMA pages hand to their base classes. The
 * calibration-data buttons are made once with the flash names and the cancel titles, and the
 * per-band variant then renames them.
 */
#include "View/WcdmaPageDeclarations.h"

namespace wcdma_pages {

CStartStopTestPage::SDeclaration StartStop(const QString& name, const QString& subject, const QString& slotWord,
                                           const QString& stopBoxTitle)
{
    return CStartStopTestPage::SubjectDeclaration(name, subject, QStringLiteral("."), stopBoxTitle, slotWord);
}

CRssiTestPage::SRssiOperation Measurement(const QString& subject, const QString& doneRecord)
{
    CRssiTestPage::SRssiOperation start;
    start.buttonName = QStringLiteral("m_start");
    start.handlerName = QStringLiteral("on_m_start_clicked");
    start.doneName = doneRecord;
    start.doneText = subject + QStringLiteral(" test finished.");
    start.failedText = subject + QStringLiteral(" test failed.");
    start.failedBoxTitle = subject + QStringLiteral(" test failed");
    return start;
}

namespace {

QList<CCalDataPage::SButton> WcdmaPagesWithCancelTitles(QList<CCalDataPage::SButton> buttons)
{
    // Index 2 is Import and 3 is Export, so the list must hold at least four entries in that
    // order.
    buttons[2].texts.cancelTitle = QStringLiteral("Open file");
    buttons[3].texts.cancelTitle = QStringLiteral("Save file");
    return buttons;
}

}  // namespace

QList<CCalDataPage::SButton> ExchangeButtons()
{
    // Only the button names differ from the flash list; texts and cancel titles are kept.
    QList<CCalDataPage::SButton> buttons = FlashExchangeButtons();
    // One name for each button, in list order; a fifth button would read past this array.
    const char* const names[] = {"m_btnUpload", "m_btnDownload", "m_btnLoad", "m_btnSave"};
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i].texts.buttonName = QLatin1String(names[i]);
    return buttons;
}

QList<CCalDataPage::SButton> FlashExchangeButtons()
{
    return WcdmaPagesWithCancelTitles(
        CCalDataPage::ExchangeButtons(QStringLiteral("Read data from target"), QStringLiteral("Write data to target"),
                                      QStringLiteral("Import data from file"), QStringLiteral("Export data to file")));
}

}  // namespace wcdma_pages
