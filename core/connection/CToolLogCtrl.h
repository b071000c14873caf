#pragma once
#include <QObject>
#include <QString>

class CConnectionDataModel;
class CSettingsCtrl;

// Owns the tool log: one folder per run under the configured root, the process-wide Qt
// message handler that writes every message as one line of "QUIL_TOOL.log", and the outside
// libraries' own debug logs pointed into the same folder.
class CToolLogCtrl : public QObject {
    Q_OBJECT
public:
    static CToolLogCtrl* GetInstance();

    ~CToolLogCtrl() override;

    // Starts logging in a new run folder under rootPath; false when the folder cannot be made,
    // with *why naming the folder and the reason.
    bool EnableDebugLog(QString rootPath, QString* why = nullptr);
    bool DisableDebugLog();
    // Moves logging into an existing folder (fresh device-library log).
    bool SetLoggingDirection(const QString& folder);
    // Moves logging into an existing folder, continuing the outside libraries' logs there.
    bool ResetLoggingDirection(const QString& folder);

    QString CreateLogFolderName() const;
    QString GetLogFolderName() const { return m_folderName; }
    void SetLogFolderName(const QString& name) { m_folderName = name; }
    QString GetLogFolderPath() const { return m_folderPath; }

    // One tool-log line, line feed included, as the message handler writes it.
    static QByteArray FormatLine(QtMsgType type, const QMessageLogContext& context, const QString& text);

private:
    CToolLogCtrl();

    void CloseLogs();
    void OpenAllLogs(const QString& folder);
    void OpenToolLogFile(const QString& path);

    static void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text);

    CConnectionDataModel* m_dataModel;  // process singleton, not owned
    CSettingsCtrl* m_settingsCtrl;      // process singleton, not owned
    QString m_folderName;               // "yyyy-MM-dd-hh-mm-ss"; empty while logging is off
    QString m_folderPath;
};
