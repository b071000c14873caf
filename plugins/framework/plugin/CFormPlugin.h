#pragma once
// What every plug-in object that hosts one window shares (TFormPlugin<TForm> builds on it): the
// plug-in's name, and the host-facing activated and busy signals that carry it. Qt's plug-in
// declaration (Q_PLUGIN_METADATA) stays with each plug-in's own class.
#include "interface/QuilPluginInterface.h"

#include <QObject>
#include <QString>

class CFormPlugin : public QObject, public QuilPluginInterface {
    Q_OBJECT
    Q_INTERFACES(QuilPluginInterface)
public:
    explicit CFormPlugin(QString pluginName);
    ~CFormPlugin() override;

    QString GetPluginName() override;
    // A plug-in without a UI log of its own.
    QString GetUiLogPath() override;
    // A plug-in that needs no connection data model.
    void SetConnectionDataModel(CConnectionDataModel* model) override;

signals:
    void Signal_PluginSwitchMdDone();
    void Signal_PluginIsActivated(QString pluginName, bool isActivated);
    void Signal_PluginIsBusy(QString pluginName, bool isBusy);

public slots:
    void Slot_PluginIsActivated(bool isActivated) override;
    void Slot_PluginIsBusy(bool isBusy) override;

private:
    QString m_pluginName;
};
