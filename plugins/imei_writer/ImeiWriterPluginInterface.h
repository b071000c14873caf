#pragma once
// The IMEI writer as the host sees it: the plug-in description, the interface the host drives,
// and the window every request goes to.
#include "View/CImeiForm.h"
#include "framework/QuilPluginInterface.h"

#include <QObject>

class ImeiWriterPluginInterface : public QObject, public QuilPluginInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "ImeiWriter.json")
    Q_INTERFACES(QuilPluginInterface)
public:
    ImeiWriterPluginInterface();
    ~ImeiWriterPluginInterface() override;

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
    CImeiForm& Form() { return m_form; }

signals:
    void Signal_PluginSwitchMdDone();
    void Signal_PluginIsActivated(QString pluginName, bool isActivated);
    void Signal_PluginIsBusy(QString pluginName, bool isBusy);

public slots:
    void Slot_PluginIsActivated(bool isActivated) override;
    void Slot_PluginIsBusy(bool isBusy) override;

private:
    CImeiForm m_form;
};
