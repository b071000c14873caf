#pragma once
// The IMEI writer as the host sees it: the plug-in description, the interface the host drives,
// and the window every request goes to.
#include "View/CImeiForm.h"
#include "framework/plugin/TFormPlugin.h"

class ImeiWriterPluginInterface : public TFormPlugin<CImeiForm> {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "ImeiWriter.json")
public:
    ImeiWriterPluginInterface();
    ~ImeiWriterPluginInterface() override;

    SPluginToolLaunchRequirement QueryLaunchRequirement() override;
};
