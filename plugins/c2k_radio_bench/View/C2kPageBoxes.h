#pragma once
// The texts of a C2K page's operation; the Read, Write, Import and Export buttons of a C2K
// calibration-data page, and the warnings it shows for a failed transfer: under the page's own
// title, "Please check ..." and "<Upload|Download|Load|Save> <subject> <from|to> <flash|file>
// failed.".
#include "framework/pages/CCalDataPage.h"

// An operation's button, name and status texts; its error box is titled with the failed text
// without its full stop.
inline CRadioBenchPage::SOperation C2kOperationTexts(const char* button, const char* name, const char* done,
                                                     const char* failed)
{
    CRadioBenchPage::SOperation texts;
    texts.buttonName = QLatin1String(button);
    texts.name = QLatin1String(name);
    texts.doneText = QLatin1String(done);
    texts.failedText = QLatin1String(failed);
    texts.failureTitle = texts.failedText.left(texts.failedText.size() - 1);
    return texts;
}

inline void C2kSetTransferWarnings(CCalDataPage* page, const QString& title, const QString& subject)
{
    const QString target = QStringLiteral("Please check the SW stability or connection status");
    const QString file = QStringLiteral("Please check the Cal/INI file or connection status");
    struct SRow {
        CCalDataPage::EOperation operation;
        const QString* mainText;
        const char* informative;
    };
    const SRow rows[] = {{CCalDataPage::EOperation::Read, &target, "Upload %1 from flash failed."},
                         {CCalDataPage::EOperation::Write, &target, "Download %1 to flash failed."},
                         {CCalDataPage::EOperation::Import, &file, "Load %1 from file failed."},
                         {CCalDataPage::EOperation::Export, &file, "Save %1 to file failed."}};
    for (const SRow& row : rows) {
        CPageOperation::SBox box;
        box.dialog = CPageOperation::EDialog::OwnBox;
        box.type = EMessageBoxType_Warning;
        box.title = title;
        box.mainText = *row.mainText;
        box.informativeText = QString::fromLatin1(row.informative).arg(subject);
        page->Exchange(row.operation)->SetFailureBox(box);
    }
}

// Read, Write, Import and Export under the form's names, the files chosen with the calibration
// files' filter and the dialog's own caption.
inline QList<CCalDataPage::SButton> C2kExchangeButtons()
{
    QList<CCalDataPage::SButton> buttons =
        CCalDataPage::ExchangeButtons(QStringLiteral("Read data from target"), QStringLiteral("Write data to target"),
                                      QStringLiteral("Import data from file"), QStringLiteral("Export data to file"));
    const char* const names[] = {"m_btnUpload", "m_btnDownload", "m_btnLoad", "m_btnSave"};
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i].texts.buttonName = QLatin1String(names[i]);
        buttons[i].texts.fileCaption.clear();
        buttons[i].texts.fileFilter = QStringLiteral("Cal files(*.cal);;INI files(*.ini);;All files(*.*)");
    }
    return buttons;
}
