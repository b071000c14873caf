#include "cli/CRamDisk.h"
#include "cli/ConsoleLogging.h"

#include <QDebug>

bool CRamDisk::Start(const QString& dumpPath)
{
    qCDebug(lcConsole).noquote() << "CRamDisk::Start: the target does not support the RAM-disk dump:" << dumpPath;
    return false;
}
