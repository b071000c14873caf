#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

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
    const bool told = process->HasToldInterrupt();
    const QString done = process->DoneText();
    // What the run leaves is closed here (the modem database's records among it).
    process.reset();
    // A signal that lands from the run's last look to the process's end still ends the run as
    // interrupted, with its line: one that came before is told here, one that comes later by the
    // handler itself, as the process ends.
    const auto lateLine = [&done](const std::string& name) {
        return CCLProcess::LateLine(QString::fromStdString(name), done, QStringLiteral("came after the disconnect"));
    };
    const CStopSignals::LastWord lastWord = [&lateLine](const std::string& name) {
        return (lateLine(name) + QLatin1Char('\n')).toLocal8Bit().toStdString();
    };
    std::fflush(stdout);
    if (CStopSignals::EndWatch(told ? CStopSignals::LastWord() : lastWord, STDOUT_FILENO) != 0) {
        if (!told)
            CConsoleLine::Print(lateLine(CStopSignals::SignalName()));
        result = CStopSignals::ExitCode();
    }
    return result;
}
