#pragma once
// The C2K Radio Bench as a plug-in the host loads. Its launch requirement is the C2K core's RAT
// support on the connected target.
#include "framework/shell/CRadioBenchPlugin.h"

class C2kRadioBenchPluginInterface : public CRadioBenchPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "C2kRadioBench.json")
public:
    C2kRadioBenchPluginInterface();
};
