#pragma once
// The lab tuning as the host sees it: the plug-in description, the interface the host drives,
// and the window it forwards every request to.
#include "View/CBenchTunerForm.h"
#include "framework/plugin/TFormPlugin.h"

class BenchTunerPluginInterface : public TFormPlugin<CBenchTunerForm> {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "BenchTuner.json")
public:
    BenchTunerPluginInterface();
    ~BenchTunerPluginInterface() override;

    void ResetPlugin() override;
    SPluginToolLaunchRequirement QueryLaunchRequirement() override;
    QString GetUiLogPath() override;
};
