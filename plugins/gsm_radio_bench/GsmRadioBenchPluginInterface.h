#pragma once
// The GSM Radio Bench as a plug-in the host loads. Its launch requirement is the GSM core's RAT
// support on the connected target; a served target also needs the target database.
#include "framework/shell/CRadioBenchPlugin.h"

class GsmRadioBenchPluginInterface : public CRadioBenchPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "GsmRadioBench.json")
public:
    GsmRadioBenchPluginInterface();
};
