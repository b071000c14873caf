#include "CHostTarget.h"

#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "connection/CModemDbCtrl.h"
#include "connection/QuilPaths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

CHostTarget::CHostTarget(QObject* parent)
    : QObject(parent), m_dataModel(CConnectionDataModel::GetInstance()), m_ctrl(CConnectionCtrl::GetInstance())
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    m_logFolder = QuilJoinPath(QuilRunLogDir(), QStringLiteral("host-") + stamp);
    // The target hands its modem database over into this folder: a folder that cannot be made
    // is the cause to name when that fails.
    QString reason;
    if (!QuilCanWriteFolder(m_logFolder, &reason) || !QDir().mkpath(m_logFolder))
        m_logFolderProblem = QStringLiteral("the log folder %1 cannot be made (%2)")
                                 .arg(m_logFolder, reason.isEmpty() ? QStringLiteral("mkdir failed") : reason);

    ConnectionSettings& settings = m_dataModel->GetConnectionSettings();
    const QString folder = QuilJoinPath(m_logFolder, QString());
    settings.toolLogOption.toolLogStoredPath = folder;
    settings.toolLogOption.toolLogUserAssignedPath = folder;
    settings.targetLogOption.mdUserAssignedFilePath = folder;
    settings.targetLogOption.apUserAssignedFilePath = folder;
    settings.targetLogOption.mdStoredFilePath = folder;
    settings.targetLogOption.apStoredFilePath = folder;
    // Leaving the host leaves the target as it is.
    settings.disconnectOption.isBackup = false;
    settings.disconnectOption.isShutDown = false;
}

CHostTarget::~CHostTarget()
{
    if (IsConnected()) {
        QString error;
        Disconnect(&error);
    }
}

bool CHostTarget::IsConnected() const
{
    return m_dataModel->GetConnectionState() == 1;
}

int CHostTarget::Connect(QString* error)
{
    if (IsConnected())
        return 0;
    QuilConn_SetAppExeName(QCoreApplication::applicationFilePath().toStdWString().c_str());
    QuilConn_SetCfgFileName(QuilJoinPath(QuilConfigDir(), QStringLiteral("KX_setup.txt")).toStdWString().c_str());
    const int result = m_ctrl->Connect(m_dataModel->GetConnectionSettings());
    // Stage reports of the connection manager's threads arrive queued.
    QCoreApplication::processEvents();
    if (result != 0) {
        *error = QStringLiteral("Connecting the target failed (connection manager result %1).").arg(result);
        return result;
    }
    m_dataModel->SetConnectionState(1);
    emit Signal_ConnectionChanged(true);
    return 0;
}

int CHostTarget::Disconnect(QString* error)
{
    if (!IsConnected())
        return 0;
    const int result = m_ctrl->Disconnect(m_dataModel->GetConnectionSettings());
    m_dataModel->SetConnectionState(0);
    m_isDbLoaded = false;
    CModemDbCtrl::ResetDbStatus();
    emit Signal_ConnectionChanged(false);
    if (result != 0)
        *error = QStringLiteral("Disconnecting the target failed (connection manager result %1).").arg(result);
    return result;
}

bool CHostTarget::LoadModemDatabase(QString* error)
{
    if (m_isDbLoaded)
        return true;
    CModemDbCtrl db;
    wchar_t path[CModemDbCtrl::kPathCapacity] = {};
    const int handOver = db.GetDbFileFromTarget(path);
    if (handOver != 0) {
        *error = m_logFolderProblem.isEmpty()
                     ? QStringLiteral("The target cannot hand its modem database over (connection manager result %1).")
                           .arg(handOver)
                     : QStringLiteral("The target cannot hand its modem database over: %1.").arg(m_logFolderProblem);
        return false;
    }
    if (!db.LoadDbFromFile(path)) {
        *error = QStringLiteral("The modem database of the target cannot be loaded.");
        return false;
    }
    m_isDbLoaded = true;
    return true;
}
