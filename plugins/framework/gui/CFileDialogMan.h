#pragma once
// Opens the file and folder dialogs of the plug-ins, each starting where the person's last
// choice was (CFilePathRecordSentry). The file dialog of a window is built once and shown again
// for each later choice, without the last one's selection. A process-wide hook lets tests and
// scripted runs answer a dialog in place of a person.
#include <QString>
#include <QWidget>

#include <functional>

class CFileDialogMan : public QWidget {
    Q_OBJECT
public:
    enum class EDialogKind { Folder, OpenFile, SaveFile };

    // What a dialog would have been opened with; the hook returns the choice ("" = cancelled).
    struct SDialogRequest {
        EDialogKind m_kind = EDialogKind::OpenFile;
        QString m_caption;
        QString m_startFolder;
        QString m_filter;
    };
    using DialogHook = std::function<QString(const SDialogRequest&)>;

    explicit CFileDialogMan(QWidget* parent = nullptr);

    // Each sets the caller's text to the choice, or to the empty text when the dialog is cancelled.
    void GetExistingDirectory(QString* dirPath);
    void GetOpenFileName(QString* filePath, QString caption, QString filter);
    void GetSaveFileName(QString* filePath, QString caption, QString filter);

    // Installs `hook` for every dialog of the process (GUI thread); returns the previous one.
    static DialogHook SetDialogHook(DialogHook hook);

    // The plug-ins write their filters as "Text (*.a)|*.a|Other (*.b;*.c)|*.b;*.c"; Qt's dialog
    // takes "Text (*.a);;Other (*.b *.c)" and would list nothing for the first form. Filters
    // without "|" are Qt's form already and stay as they are. The visible texts are kept.
    static QString ToQtNameFilter(const QString& filter);

private:
    void AskForFile(EDialogKind kind, QString* filePath, QString caption, const QString& defaultCaption,
                    QString filter);
    QString Ask(EDialogKind kind, const QString& caption, const QString& startFolder, const QString& filter);
};
