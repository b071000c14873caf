#pragma once
// The calibration runner as the host sees it: the plug-in description, the interface the host
// drives, and the window it forwards every request to.
#include "View/CRadioCalRunnerForm.h"
#include "framework/QuilPluginInterface.h"

#include <QObject>

class RadioCalRunnerPluginInterface : public QObject, public QuilPluginInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "RadioCalRunner.json")
    Q_INTERFACES(QuilPluginInterface)
public:
    RadioCalRunnerPluginInterface();
    ~RadioCalRunnerPluginInterface() override;

    QString GetPluginName() override;
    void ResetPlugin() override;
    void ShowPlugin() override;
    void HidePlugin() override;
    SPluginToolLaunchRequirement QueryLaunchRequirement() override;
    QString GetUiLogPath() override;
    void SetConnectionDataModel(CConnectionDataModel* model) override;
    void DisablePlugin() override;
    void EnablePlugin() override;

    // The window, for the plug-in's own tests.
    CRadioCalRunnerForm& Form() { return m_form; }

signals:
    void Signal_PluginSwitchMdDone();
    void Signal_PluginIsActivated(QString pluginName, bool isActivated);
    void Signal_PluginIsBusy(QString pluginName, bool isBusy);

public slots:
    void Slot_PluginIsActivated(bool isActivated) override;
    void Slot_PluginIsBusy(bool isBusy) override;

private:
    CRadioCalRunnerForm m_form;
};
