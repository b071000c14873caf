#include <memory>

#include "cli/CCLProcess.h"
#include "cli/CConsoleLine.h"
#include "common/CStopSignals.h"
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
    int result = process->Run(argc, argv);
    // What the run leaves is closed here (the modem database's records among it): a signal that
    // lands meanwhile ends the run as interrupted too.
    const bool told = CStopSignals::IsStopRequested();
    const QString done = process->DoneText();
    process.reset();
    if (!told && CStopSignals::IsStopRequested()) {
        CConsoleLine::Print(QStringLiteral("Interrupted by %1: %2came after the disconnect")
                                .arg(QString::fromStdString(CStopSignals::SignalName()), done));
        result = CStopSignals::ExitCode();
    }
    CConnectionCtrl::UninstallInterruptStop();
    return result;
}
