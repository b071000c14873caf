#pragma once
// The NR Radio Bench as a plug-in the host loads. Its launch requirement is the NR core's RAT
// support on the connected target.
#include "framework/shell/CRadioBenchPlugin.h"

class NrRadioBenchPluginInterface : public CRadioBenchPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "NrRadioBench.json")
public:
    NrRadioBenchPluginInterface();
};
