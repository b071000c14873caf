#pragma once
// The MEID writer as the host sees it. Its description names it "Get Version"; to the host at
// run time it is "MEID Writer".
#include "View/CMeidForm.h"
#include "framework/QuilPluginInterface.h"

#include <QObject>

class MeidWriterPluginInterface : public QObject, public QuilPluginInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "MeidWriter.json")
    Q_INTERFACES(QuilPluginInterface)
public:
    MeidWriterPluginInterface();
    ~MeidWriterPluginInterface() override;

    QString GetPluginName() override;
    void ResetPlugin() override;
    void ShowPlugin() override;
    void HidePlugin() override;
    SPluginToolLaunchRequirement QueryLaunchRequirement() override;
    QString GetUiLogPath() override;
    void SetConnectionDataModel(CConnectionDataModel* model) override;
    void DisablePlugin() override;
    void EnablePlugin() override;

    CMeidForm& Form() { return m_form; }

signals:
    void Signal_PluginIsActivated(QString pluginName, bool isActivated);
    void Signal_PluginIsBusy(QString pluginName, bool isBusy);

public slots:
    void Slot_PluginIsActivated(bool isActivated) override;
    void Slot_PluginIsBusy(bool isBusy) override;

private:
    CMeidForm m_form;
};
