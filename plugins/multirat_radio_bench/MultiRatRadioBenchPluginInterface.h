#pragma once
// The MM Radio Bench as a plug-in the host loads ("Multi-Rat Radio Bench" at run time). Every
// target is supported: the window shows the pages the target's multi-RAT RF capability offers,
// none where it offers none.
#include "framework/shell/CRadioBenchPlugin.h"

class MultiRatRadioBenchPluginInterface : public CRadioBenchPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "MultiRatRadioBench.json")
public:
    MultiRatRadioBenchPluginInterface();
};
