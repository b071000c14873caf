#include "framework/CSelectorCalDataPage.h"

CSelectorCalDataPage::CSelectorCalDataPage(QWidget* parent, const QString& title, const QString& pageName,
                                           std::unique_ptr<CRadioBenchCore> controller, QWidget* content,
                                           CRadioBenchCore::SCalDataFamily family, const QList<SButton>& buttons)
    : CCalDataPage(parent, title, pageName, std::move(controller), content, std::move(family), buttons)
{
}

CSelectorCalDataPage::~CSelectorCalDataPage() = default;

void CSelectorCalDataPage::HandleNoFileChosen(EOperation operation, const SOperation& texts)
{
    Q_UNUSED(texts)
    ShowNoFileWarning(operation == EOperation::Import ? QStringLiteral("Open file") : QStringLiteral("Save file"));
}

QString CSelectorCalDataPage::ErrorBoxTitle(const SOperation& operation) const
{
    QString title = operation.failedText;
    if (title.endsWith(QLatin1Char('.')))
        title.chop(1);
    return title;
}

QList<CCalDataPage::SButton> CSelectorCalDataPage::TransferButtons(const QString& writeSubject)
{
    SOperation exportFile =
        Operation(QStringLiteral("m_btnSave"), QStringLiteral("Export"), QStringLiteral("Export data to file"));
    exportFile.fileFilter = QStringLiteral("Ini file (*.ini)|*.ini");
    return {
        {EOperation::Import,
         Operation(QStringLiteral("m_btnLoad"), QStringLiteral("Import"), QStringLiteral("Import data from file"))},
        {EOperation::Export, exportFile},
        {EOperation::Read,
         Operation(QStringLiteral("m_btnUpload"), QStringLiteral("Read"), QStringLiteral("Read data from target"))},
        {EOperation::Write, Operation(QStringLiteral("m_btnDownload"), QStringLiteral("Write"), writeSubject)},
    };
}
