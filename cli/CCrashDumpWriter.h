#pragma once
#include <QString>

// Writes a stack-trace dump file into a folder when the process crashes. Installed once per
// process; later calls keep the first folder.
class CCrashDumpWriter {
public:
    // Installs the handlers. The folder is made (with its missing parents) only when a dump is
    // written, so a run that does not crash leaves nothing behind. False when the folder's path is
    // too long to keep; then no handler is installed.
    static bool Install(const QString& dumpFolder);
    static QString DumpFolder();
};
