#include "cli/CRamDisk.h"

#include <QDebug>

bool CRamDisk::Start(const QString& dumpPath)
{
    qDebug().noquote() << "CRamDisk::Start: the target does not support the RAM-disk dump:" << dumpPath;
    return false;
}
