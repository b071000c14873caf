#pragma once
// ParamUpdater as the host sees it: the plug-in description, the interface the host drives, and
// the window every request goes to.
#include "View/CParamUpdaterForm.h"
#include "framework/QuilPluginInterface.h"

#include <QObject>

class ParamUpdaterPluginInterface : public QObject, public QuilPluginInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "ParamUpdater.json")
    Q_INTERFACES(QuilPluginInterface)
public:
    ParamUpdaterPluginInterface();
    ~ParamUpdaterPluginInterface() override;

    QString GetPluginName() override;
    void ResetPlugin() override;
    void ShowPlugin() override;
    void HidePlugin() override;
    SPluginToolLaunchRequirement QueryLaunchRequirement() override;
    QString GetUiLogPath() override;
    void SetConnectionDataModel(CConnectionDataModel* model) override;
    void DisablePlugin() override;
    void EnablePlugin() override;

signals:
    void Signal_PluginIsActivated(QString pluginName, bool isActivated);
    void Signal_PluginIsBusy(QString pluginName, bool isBusy);

public slots:
    void Slot_PluginIsActivated(bool isActivated) override;
    void Slot_PluginIsBusy(bool isBusy) override;

private:
    CParamUpdaterForm m_form;
};
