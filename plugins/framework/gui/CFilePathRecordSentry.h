#pragma once
// Remembers the last path a person chose in any file or folder dialog of the plug-ins, across
// dialogs and program runs, in the user settings file. Lives for one dialog: it hands out the
// last path when it is made and stores the new choice when it ends.
#include <QString>
#include <QWidget>

#include <memory>

class TIniFile;

class CFilePathRecordSentry : public QWidget {
    Q_OBJECT
public:
    // Sets *startFolder to the stored last path (empty when there is none or the file cannot be
    // read) and watches *chosenPath, which must outlive the sentry.
    CFilePathRecordSentry(QString* startFolder, QString* chosenPath);
    // Stores a non-empty *chosenPath; an empty one (a cancelled dialog) keeps the stored path.
    ~CFilePathRecordSentry() override;

    static const char kGroup[];  // "Last User Open Path"
    static const char kKey[];    // "last_open_path"

private:
    QString* m_chosenPath;
    std::unique_ptr<TIniFile> m_settings;
};
