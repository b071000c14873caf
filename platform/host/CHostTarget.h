#pragma once
// The host's connection to the target: connected through the connection manager with the
// connection control of the shared code, its settings in the one connection data model the
// host hands to the plug-ins that take it.
#include <QObject>
#include <QString>

class CConnectionCtrl;
class CConnectionDataModel;

class CHostTarget : public QObject {
    Q_OBJECT
public:
    explicit CHostTarget(QObject* parent = nullptr);
    ~CHostTarget() override;

    // 0 connected; otherwise the connection manager's result, with *error saying why.
    int Connect(QString* error);
    int Disconnect(QString* error);
    bool IsConnected() const;
    // Hands the target's modem database over and loads it; false with *error when it cannot.
    bool LoadModemDatabase(QString* error);
    bool IsModemDatabaseLoaded() const { return m_isDbLoaded; }

    CConnectionDataModel* DataModel() const { return m_dataModel; }
    // This run's log folder (the database hand-over writes there too).
    QString LogFolder() const { return m_logFolder; }

signals:
    void Signal_ConnectionChanged(bool isConnected);

private:
    CConnectionDataModel* m_dataModel;
    CConnectionCtrl* m_ctrl;
    QString m_logFolder;
    // Why the log folder could not be made, empty when it was.
    QString m_logFolderProblem;
    bool m_isDbLoaded = false;
};
