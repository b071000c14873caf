#pragma once
// The TDSCDMA Radio Bench as a plug-in the host loads. Its launch requirement is the TD-SCDMA
// core's RAT support on the connected target.
#include "framework/shell/CRadioBenchPlugin.h"

class TdscdmaRadioBenchPluginInterface : public CRadioBenchPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "TdscdmaRadioBench.json")
public:
    TdscdmaRadioBenchPluginInterface();
};
