#include "cores/CBackupMan.h"

#include "QuilApp.h"

CBackupMan::CBackupMan(QObject* parent) : QObject(parent) {}

CBackupMan::~CBackupMan() = default;

int CBackupMan::BackupToStorage()
{
    return QuilConn_Backup(m_connectionAccessor.GetConnectionContext());
}
