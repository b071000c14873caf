#pragma once
// The test radio bench as a plug-in the host loads.
#include "framework/shell/CRadioBenchPlugin.h"

class CTestRadioBenchPlugin : public CRadioBenchPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "TestRadioBench.json")
public:
    CTestRadioBenchPlugin();
};
