#pragma once
// The copy of a run's configuration files that the calibration plug-ins keep in their result
// folder (their UI log): "<result folder>/<folder name>" made afresh with a copy of each source.
#include <QString>
#include <QStringList>

// Empties and re-makes the snapshot folder inside resultFolder and copies every source that is a
// file into it (a second file of the same name keeps the first); answers resultFolder as given.
// Nothing is removed or copied outside the snapshot folder, and nothing at all unless
// resultFolder is an absolute path of an existing folder. A link in the snapshot folder's place
// is removed as a link.
QString RefreshCfgIniSnapshot(const QString& resultFolder, const QString& folderName, const QStringList& sources);
