#pragma once
// The calibration runner as the host sees it: the plug-in description, the interface the host
// drives, and the window it forwards every request to.
#include "View/CRadioCalRunnerForm.h"
#include "framework/plugin/TFormPlugin.h"

class RadioCalRunnerPluginInterface : public TFormPlugin<CRadioCalRunnerForm> {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "RadioCalRunner.json")
public:
    RadioCalRunnerPluginInterface();
    ~RadioCalRunnerPluginInterface() override;

    void ResetPlugin() override;
    void ShowPlugin() override;
    SPluginToolLaunchRequirement QueryLaunchRequirement() override;
    QString GetUiLogPath() override;
    void SetConnectionDataModel(CConnectionDataModel* model) override;
    void DisablePlugin() override;
    void EnablePlugin() override;
};
