#pragma once
// What the fuzz targets that run items share: an application object, a quiet standard output,
// their own configuration folder and a simulated target connected with the profile they load.
#include <cstdio>
#include <functional>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "QuilSimControl.h"

struct SFuzzConnectedTarget {
    QTemporaryDir dir;
    bool connected = false;

    // loadProfile loads the target profile into the freshly reset simulator.
    SFuzzConnectedTarget(char* programName, const std::function<bool()>& loadProfile)
    {
        static int argc = 1;
        static char* argv[] = {programName, nullptr};
        static QCoreApplication app(argc, argv);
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
};
