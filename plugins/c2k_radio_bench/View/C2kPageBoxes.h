#pragma once
// The warnings a C2K calibration-data page shows for a failed transfer: under the page's own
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
