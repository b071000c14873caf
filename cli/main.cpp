#include <memory>

#include "cli/CCLProcess.h"
#include "connection/CConnectionCtrl.h"
#include "common/ProcessMemory.h"

#include <QString>
#include <QtGlobal>

int main(int argc, char** argv)
{
    QuilConfigureProcessMemory();
    // Messages read as they always did, without their library's logging category in front
    // (QT_MESSAGE_PATTERN still takes precedence).
    qSetMessagePattern(QStringLiteral("%{message}"));
    // Ctrl-C and SIGTERM stop the run, its device call and its flow, and end it as an
    // interrupted run (exit status 128 plus the signal) after the disconnect.
    CConnectionCtrl::InstallInterruptStop();
    auto process = std::make_unique<CCLProcess>();
    const int result = process->Run(argc, argv);
    process.reset();
    CConnectionCtrl::UninstallInterruptStop();
    return result;
}
