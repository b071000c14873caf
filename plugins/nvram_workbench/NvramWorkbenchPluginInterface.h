#pragma once
// The NVRAM workbench as the host sees it: the plug-in description, the interface the host
// drives, and the window every request goes to.
#include "View/NvramWorkbenchForm.h"
#include "framework/plugin/TFormPlugin.h"

class NvramWorkbenchPluginInterface : public TFormPlugin<NvramWorkbenchForm> {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "NvramWorkbench.json")
public:
    NvramWorkbenchPluginInterface();
    ~NvramWorkbenchPluginInterface() override;

    // param: two ints, the modem database's status for the NVRAM database and the index of a
    // modem without NVRAM support (-1: none).
    void SendParam(void* param) override;
    SPluginToolLaunchRequirement QueryLaunchRequirement() override;
    void DisablePlugin() override;
    void EnablePlugin() override;
};
