#pragma once
// ParamUpdater as the host sees it: the plug-in description, the interface the host drives, and
// the window every request goes to.
#include "View/CParamUpdaterForm.h"
#include "framework/plugin/TFormPlugin.h"

class ParamUpdaterPluginInterface : public TFormPlugin<CParamUpdaterForm> {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "ParamUpdater.json")
public:
    ParamUpdaterPluginInterface();
    ~ParamUpdaterPluginInterface() override;

    SPluginToolLaunchRequirement QueryLaunchRequirement() override;
};
