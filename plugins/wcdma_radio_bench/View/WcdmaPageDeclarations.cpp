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

QList<CCalDataPage::SButton> ExchangeButtons()
{
    using E = CCalDataPage::EOperation;
    const auto op = [](const char* button, const char* name, const char* subject) {
        return CRadioBenchPage::Operation(QLatin1String(button), QLatin1String(name), QLatin1String(subject));
    };
    QList<CCalDataPage::SButton> buttons = {{E::Read, op("m_btnUpload", "Read", "Read data from target")},
                                            {E::Write, op("m_btnDownload", "Write", "Write data to target")},
                                            {E::Import, op("m_btnLoad", "Import", "Import data from file")},
                                            {E::Export, op("m_btnSave", "Export", "Export data to file")}};
    buttons[2].texts.cancelTitle = QStringLiteral("Open file");
    buttons[3].texts.cancelTitle = QStringLiteral("Save file");
    buttons[3].texts.fileFilter = QStringLiteral("Ini file (*.ini)|*.ini");
    return buttons;
}

}  // namespace wcdma_pages
