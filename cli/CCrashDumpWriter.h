#pragma once
#include <QString>

// Writes a stack-trace dump file into a folder when the process crashes. Installed once per
// process; later calls keep the first folder.
class CCrashDumpWriter {
public:
    // Creates the folder (an existing one is fine) and installs the handlers. False when the
    // folder cannot be made; then no handler is installed.
    static bool Install(const QString& dumpFolder);
    static QString DumpFolder();
};
