#include <memory>

#include "cli/CCLProcess.h"
#include "common/ProcessMemory.h"

#include <QString>
#include <QtGlobal>

int main(int argc, char** argv)
{
    QuilConfigureProcessMemory();
    // Messages read as they always did, without their library's logging category in front
    // (QT_MESSAGE_PATTERN still takes precedence).
    qSetMessagePattern(QStringLiteral("%{message}"));
    auto process = std::make_unique<CCLProcess>();
    const int result = process->Run(argc, argv);
    process.reset();
    return result;
}
