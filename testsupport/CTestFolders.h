#pragma once
// The temporary world of one test or one program run: a configuration folder, a state folder
// for the simulated target, a log root and room for the test's own files, all below one
// temporary folder that goes away with the object. Tests that each have their own world may
// run in parallel.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class CTestFolders {
public:
    CTestFolders();
    CTestFolders(const CTestFolders&) = delete;
    CTestFolders& operator=(const CTestFolders&) = delete;

    bool IsValid() const;
    // A path below the temporary folder; an empty one is the temporary folder itself.
    QString Path(const QString& relative = QString()) const;
    QString ConfigDir() const;  // "configs": what QUIL_CONFIG_DIR names
    QString StateDir() const;   // "state": where the simulated target keeps its NVRAM and data
    QString LogDir() const;     // "logs": the root of the tool and target logs

    // Writes a file (with its folders) below the temporary folder, or where an absolute path
    // says (a settings file the program names); returns its path.
    QString WriteFile(const QString& relative, const QByteArray& content) const;
    // The same for any path; the test fails when the file cannot be written whole.
    static QString WriteFileAt(const QString& path, const QByteArray& content);
    // The bytes of a file; empty when it cannot be read.
    static QByteArray ReadFile(const QString& path);

    // The folder of the one tool log (QUIL_TOOL.log) below the log root (or below another
    // folder of the temporary folder), and its text; empty when there is none.
    QString ToolLogFolder(const QString& root = QString()) const;
    QString ToolLog(const QString& root = QString()) const;

private:
    QTemporaryDir m_root;
};
