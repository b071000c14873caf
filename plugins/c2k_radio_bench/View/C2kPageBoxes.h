#pragma once
// The Read, Write, Import and Export buttons of a C2K calibration-data page, and the warnings a C2K calibration-data page shows for a failed transfer: under the page's own
// title, "Please check ..." and "<Upload|Download|Load|Save> <subject> <from|to> <flash|file>
// failed.".
#include "framework/CCalDataPage.h"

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
