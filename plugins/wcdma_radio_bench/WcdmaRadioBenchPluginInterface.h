#pragma once
// The WCDMA Radio Bench as a plug-in the host loads. Its launch requirement is the WCDMA core's
// RAT support on the connected target.
#include "framework/shell/CRadioBenchPlugin.h"

class WcdmaRadioBenchPluginInterface : public CRadioBenchPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "WcdmaRadioBench.json")
public:
    WcdmaRadioBenchPluginInterface();
};
