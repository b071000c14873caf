#pragma once
// The LTE Radio Bench as a plug-in the host loads. Its launch requirement is the LTE core's RAT
// support on the connected target.
#include "framework/shell/CRadioBenchPlugin.h"

class CLteRadioBenchPlugin : public CRadioBenchPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "LteRadioBench.json")
public:
    CLteRadioBenchPlugin();
};
