#pragma once
// The interface between the plug-in host and every plug-in of the suite. The host declares it
// and knows a plug-in only through it; one header is compiled into the host and into every
// plug-in, so the table of operations and the data members keep their order: a plug-in built
// against another order would call the wrong operation.
//
// A plug-in class derives from QObject first and from this interface second, lists the
// interface among its Qt interfaces (Q_INTERFACES(QuilPluginInterface)) and declares itself
// with Q_PLUGIN_METADATA(IID QUIL_PLUGIN_IID FILE "...json"); the JSON file holds the plug-in's
// "type", "name", "version" and "dependencies".
#include <QString>
#include <QtPlugin>

#include <cstdint>

class CConnectionDataModel;

#define QUIL_PLUGIN_IID "com.zentrova.Quil.QuilToolPlugin"

// The answer of QueryLaunchRequirement: whether the plug-in can work with the connected target
// and what the host must provide.
struct SPluginToolLaunchRequirement {
    bool isSupport = false;
    QString supportMessage;  // why not, when isSupport is false; empty otherwise
    bool isNeedDb = false;   // the host must have loaded the target's modem database
    bool isNeedDriver = true;  // true when the plug-in needs no instrument driver or can load it
    QString driverMessage;   // hint when the driver condition fails; empty otherwise
};

class QuilPluginInterface {
public:
    virtual ~QuilPluginInterface() = default;

    virtual bool ReservedQuery(int, int) { return true; }
    // A parameter block from the host; plug-ins that need none keep this empty body.
    virtual void SendParam(void* param) { (void)param; }
    virtual QString GetPluginName() = 0;
    virtual void ResetPlugin() = 0;
    virtual void ShowPlugin() = 0;
    virtual void HidePlugin() = 0;
    virtual SPluginToolLaunchRequirement QueryLaunchRequirement() = 0;
    virtual QString GetUiLogPath() = 0;
    // The host keeps ownership of the model.
    virtual void SetConnectionDataModel(CConnectionDataModel* model) = 0;
    virtual void DisablePlugin() = 0;
    virtual void EnablePlugin() = 0;
    virtual void Slot_PluginIsActivated(bool isActivated) = 0;
    virtual void Slot_PluginIsBusy(bool isBusy) = 0;

protected:
    // Host-side members; the RF test plug-ins leave them alone, the calibration runner sets
    // m_pluginState to 1 once its window exists.
    std::int32_t m_reserved = 0;
    QString m_pluginText;
    std::int32_t m_pluginState = 0;
};

Q_DECLARE_INTERFACE(QuilPluginInterface, QUIL_PLUGIN_IID)
