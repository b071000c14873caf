#include "framework/gui/CfgIniSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString RefreshCfgIniSnapshot(const QString& resultFolder, const QString& folderName, const QStringList& sources)
{
    // With an empty or relative path the snapshot folder would lie in the current folder, and
    // removing it could remove someone else's files.
    const QFileInfo result(resultFolder);
    if (resultFolder.isEmpty() || result.isRelative() || !result.isDir())
        return resultFolder;
    QDir snapshot(QDir(result.absoluteFilePath()).filePath(folderName));
    // A link in its place goes as a link: what it points to is not ours to empty.
    if (QFileInfo(snapshot.path()).isSymLink())
        QFile::remove(snapshot.path());
    else
        snapshot.removeRecursively();
    QDir().mkpath(snapshot.path());
    for (const QString& source : sources) {
        const QFileInfo file(source);
        if (source.isEmpty() || !file.isFile())
            continue;
        // QFile::copy never overwrites: a second file of the same name keeps the first.
        QFile::copy(file.absoluteFilePath(), snapshot.filePath(file.fileName()));
    }
    return resultFolder;
}
