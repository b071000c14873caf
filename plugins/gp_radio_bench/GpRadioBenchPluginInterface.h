#pragma once
// The object through which the host drives GP Radio Bench: it owns the window, hands it the
// host's database token and unsupported-modem index, answers the launch requirement and relays
// the window's activated and busy state with the plug-in's name.
#include "View/CGpRadioBenchForm.h"
#include "framework/plugin/TFormPlugin.h"

class GpRadioBenchPluginInterface : public TFormPlugin<CGpRadioBenchForm> {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "GpRadioBench.json")
public:
    GpRadioBenchPluginInterface();
    ~GpRadioBenchPluginInterface() override;

    // Two 32-bit values: the database token, then the unsupported-modem index (negative: none).
    void SendParam(void* param) override;
    SPluginToolLaunchRequirement QueryLaunchRequirement() override;
};
