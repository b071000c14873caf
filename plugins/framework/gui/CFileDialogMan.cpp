#include "framework/gui/CFileDialogMan.h"

#include "framework/gui/CFilePathRecordSentry.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QUrl>

#include <utility>

namespace {

CFileDialogMan::DialogHook& Hook()
{
    static CFileDialogMan::DialogHook hook;
    return hook;
}

const char kAllFilesFilter[] = "All files (*.*)|*.*";

const char kKeptDialogName[] = "quil_keptFileDialog";

// The file dialog kept by the window `widget` lies in: made on its first use, shown again for
// every later file choice of that window's pages (building one costs far more than showing it).
// It hangs off the outermost widget, not off a page, so that no page's own widgets change.
QFileDialog* KeptFileDialog(QWidget* widget)
{
    QWidget* owner = widget;
    while (owner->parentWidget())
        owner = owner->parentWidget();
    if (auto* kept = owner->findChild<QFileDialog*>(QLatin1String(kKeptDialogName), Qt::FindDirectChildrenOnly))
        return kept;
    // A dialog without an owner would outlive every window: the caller's own widget keeps it then.
    auto* dialog = new QFileDialog(owner);
    dialog->setObjectName(QLatin1String(kKeptDialogName));
    return dialog;
}

// Shows the kept dialog as a fresh one would open: at `startFolder` (a folder, or a file whose
// folder it opens with the file's name filled in), with these filters, the first one chosen.
// The folder it shows otherwise stays the one last looked at.
QString AskKeptDialog(QWidget* widget, bool isSave, const QString& caption, const QString& startFolder,
                      const QString& qtFilter)
{
    QPointer<QFileDialog> dialog = KeptFileDialog(widget);
    dialog->setOptions(QFileDialog::Options());
    dialog->setAcceptMode(isSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(isSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setWindowTitle(caption);
    dialog->setNameFilter(qtFilter);
    QString name;
    if (!startFolder.isEmpty()) {
        const QFileInfo start(QDir::current(), startFolder);
        if (start.isDir()) {
            dialog->setDirectory(start.absoluteFilePath());
        } else {
            if (QFileInfo(start.absolutePath()).isDir())
                dialog->setDirectory(start.absolutePath());
            name = start.fileName();
        }
    }
    // Nothing of the last choice stays selected: the name field holds the start's name or
    // nothing. The dialog keeps the selection of a folder it is shown again on, and its own
    // selectFile takes no empty name; its list and detail views share one selection, which an
    // emptied name field would point at the folder itself.
    if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        field->clear();
    if (auto* files = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView")))
        files->selectionModel()->clear();
    if (!name.isEmpty())
        dialog->selectFile(name);
    if (dialog->exec() != QDialog::Accepted || !dialog)
        return QString();
    return dialog->selectedUrls().value(0).toLocalFile();
}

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
            return AskKeptDialog(this, false, caption, startFolder, ToQtNameFilter(filter));
        case EDialogKind::SaveFile:
            return AskKeptDialog(this, true, caption, startFolder, ToQtNameFilter(filter));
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
