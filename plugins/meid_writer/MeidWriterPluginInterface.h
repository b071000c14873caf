#pragma once
// The MEID writer as the host sees it. Its description names it "Get Version"; to the host at
// run time it is "MEID Writer".
#include "View/CMeidForm.h"
#include "framework/plugin/TFormPlugin.h"

class MeidWriterPluginInterface : public TFormPlugin<CMeidForm> {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "MeidWriter.json")
public:
    MeidWriterPluginInterface();
    ~MeidWriterPluginInterface() override;

    SPluginToolLaunchRequirement QueryLaunchRequirement() override;
};
