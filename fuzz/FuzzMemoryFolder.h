#pragma once
// A folder for what a fuzz target can only hand over by path (the user settings file, a file a
// panel imports): on the in-memory file system where the system has one, so that neither
// writing an input nor the sync of a save waits for a disk.
#include <QDir>
#include <QFileInfo>
#include <QString>

// The template of a QTemporaryDir named after the target.
inline QString FuzzMemoryFolderTemplate(const char* name)
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return base + QLatin1Char('/') + QLatin1String(name) + QStringLiteral("-XXXXXX");
}
