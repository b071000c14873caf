#include "View/BenchTunerUserSettings.h"

#include "common/TIniFile.h"
#include "connection/QuilPaths.h"
#include "BenchTunerLogging.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

QString BenchTunerUserSettingsFile()
{
    return QuilUserLatestSettingsFile();
}

std::unique_ptr<TIniFile> LoadBenchTunerSettings(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        // NewOnly: a file that appeared meanwhile is kept as it is.
        QFile created(path);
        created.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    auto file = std::make_unique<TIniFile>(path.toStdWString().c_str());
    if (!file->LoadFile()) {
        qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("pFile->LoadIni() failed");
        return nullptr;
    }
    return file;
}
