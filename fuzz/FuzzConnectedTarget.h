#pragma once
// What the fuzz targets that run items share: an application object, a quiet standard output,
// their own configuration folder and a simulated target connected with the profile they load.
#include <cstdint>
#include <cstdio>
#include <functional>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "QuilSimControl.h"
#include "fuzz/FuzzMemoryFolder.h"
#include "fuzz/FuzzQuietLog.h"

struct SFuzzConnectedTarget {
    // In memory: connecting saves the connection settings there, and WriteInput writes there.
    QTemporaryDir dir{FuzzMemoryFolderTemplate("fuzz_connected_target")};
    bool connected = false;

    // loadProfile loads the target profile into the freshly reset simulator.
    SFuzzConnectedTarget(char* programName, const std::function<bool()>& loadProfile)
    {
        static int argc = 1;
        static char* argv[] = {programName, nullptr};
        static QCoreApplication app(argc, argv);
        FuzzQuietLog();
        std::freopen("/dev/null", "w", stdout);
        qputenv("QUIL_CONFIG_DIR", dir.path().toUtf8());
        quilsim::Reset();
        if (!loadProfile())
            return;
        ConnectionSettings& settings = CConnectionDataModel::GetInstance()->GetConnectionSettings();
        settings.toolLogOption.toolLogStoredPath = dir.path();
        settings.targetLogOption.mdStoredFilePath = dir.path();
        settings.targetLogOption.apStoredFilePath = dir.path();
        connected = CConnectionCtrl::GetInstance()->Connect(settings) == 0;
    }

    // The input as the file "in.ini" of the folder, and no "out.ini" yet; false when it cannot
    // be written.
    bool WriteInput(const std::uint8_t* data, std::size_t size, QString* inPath, QString* outPath) const
    {
        *inPath = dir.path() + "/in.ini";
        *outPath = dir.path() + "/out.ini";
        QFile f(*inPath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        if (size > 0)
            f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
        QFile::remove(*outPath);
        return true;
    }
};
