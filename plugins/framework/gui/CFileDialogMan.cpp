#include "framework/gui/CFileDialogMan.h"

#include "framework/gui/CFilePathRecordSentry.h"

#include <QFileDialog>

#include <utility>

namespace {

CFileDialogMan::DialogHook& Hook()
{
    static CFileDialogMan::DialogHook hook;
    return hook;
}

const char kAllFilesFilter[] = "All files (*.*)|*.*";

}  // namespace

CFileDialogMan::CFileDialogMan(QWidget* parent) : QWidget(parent) {}

CFileDialogMan::DialogHook CFileDialogMan::SetDialogHook(DialogHook hook)
{
    return std::exchange(Hook(), std::move(hook));
}

QString CFileDialogMan::ToQtNameFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i < parts.size(); i += 2) {
        const QString text = parts[i].trimmed();
        QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns = patterns.simplified();
        if (text.isEmpty() && patterns.isEmpty())
            continue;
        // Qt takes the patterns from the text's last parentheses; a text without them gets
        // the patterns appended so the dialog still filters by them.
        if (text.endsWith(QLatin1Char(')')) && text.contains(QLatin1Char('(')))
            filters << text;
        else if (patterns.isEmpty())
            filters << text;
        else
            filters << (text.isEmpty() ? patterns : text + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

QString CFileDialogMan::Ask(EDialogKind kind, const QString& caption, const QString& startFolder,
                            const QString& filter)
{
    if (Hook()) {
        const DialogHook hook = Hook();  // a copy: the hook may replace itself
        return hook(SDialogRequest{kind, caption, startFolder, filter});
    }
    switch (kind) {
        case EDialogKind::Folder:
            return QFileDialog::getExistingDirectory(this, caption, startFolder,
                                                     QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
        case EDialogKind::OpenFile:
            return QFileDialog::getOpenFileName(this, caption, startFolder, ToQtNameFilter(filter));
        case EDialogKind::SaveFile:
            return QFileDialog::getSaveFileName(this, caption, startFolder, ToQtNameFilter(filter));
    }
    return QString();
}

void CFileDialogMan::GetExistingDirectory(QString* dirPath)
{
    QString startFolder;
    CFilePathRecordSentry sentry(&startFolder, dirPath);
    *dirPath = Ask(EDialogKind::Folder, tr("Please choose the directory..."), startFolder, QString());
}

void CFileDialogMan::AskForFile(EDialogKind kind, QString* filePath, QString caption, const QString& defaultCaption,
                                QString filter)
{
    if (caption.isEmpty())
        caption = defaultCaption;
    if (filter.isEmpty())
        filter = QString::fromLatin1(kAllFilesFilter);
    QString startFolder;
    CFilePathRecordSentry sentry(&startFolder, filePath);
    *filePath = Ask(kind, caption, startFolder, filter);
}

void CFileDialogMan::GetOpenFileName(QString* filePath, QString caption, QString filter)
{
    AskForFile(EDialogKind::OpenFile, filePath, caption, tr("Please choose the file to open"), filter);
}

void CFileDialogMan::GetSaveFileName(QString* filePath, QString caption, QString filter)
{
    AskForFile(EDialogKind::SaveFile, filePath, caption, tr("Please choose the file to save"), filter);
}
