#pragma once
// The plug-ins of one folder as the host knows them: their descriptions, read without running
// any of their code, and, once opened, their instances, driven only through QuilPluginInterface.
#include "interface/QuilPluginInterface.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class CHostTarget;
class QPluginLoader;

struct SHostPlugin {
    QString file;
    QString type;
    QString name;
    QString version;
    // The name the instance gives itself (GetPluginName), with which it signals its state; a
    // description may name the plug-in otherwise.
    QString runtimeName;
    std::shared_ptr<QPluginLoader> loader;
    QObject* object = nullptr;  // the plug-in's instance, once created
    QuilPluginInterface* plugin = nullptr;
    bool isActivated = false;
    bool isBusy = false;
    bool isDisabled = false;
    bool hasRequirement = false;
    SPluginToolLaunchRequirement requirement;
};

class CPluginCatalog : public QObject {
    Q_OBJECT
public:
    explicit CPluginCatalog(QObject* parent = nullptr);
    ~CPluginCatalog() override;

    // Reads the descriptions of every plug-in file of `folder`, keeping those with the suite's
    // interface identifier; returns one line per file that was left out, with the reason.
    QStringList Scan(const QString& folder);
    int Count() const { return m_plugins.size(); }
    const SHostPlugin& At(int index) const { return m_plugins.at(index); }
    // -1 when no plug-in has that name.
    int IndexOf(const QString& name) const;
    // The plug-in a person means by the name: that name, else the one name that differs only in
    // case; -1 when there is none.
    int Find(const QString& name) const;
    // The names of the plug-ins, in the folder's order.
    QStringList Names() const;

    // Loads the library (on a thread of its own, the GUI thread answering meanwhile) and creates
    // the plug-in's object; false with the reason when either fails.
    bool Instantiate(int index, QString* error);
    // Creates the instance when needed, hands it the connection data model, asks its launch
    // requirement and shows it; a plug-in that cannot work with the target is not shown.
    bool Open(int index, CHostTarget* target, QString* error);
    void Hide(int index);
    void Reset(int index);
    void SetEnabled(int index, bool enabled);
    // The plug-in's log folder; empty when it names none.
    QString LogPath(int index);

signals:
    void Signal_PluginIsActivated(QString pluginName, bool isActivated);
    void Signal_PluginIsBusy(QString pluginName, bool isBusy);
    void Signal_Changed(int index);

private slots:
    void Slot_PluginIsActivated(QString pluginName, bool isActivated);
    void Slot_PluginIsBusy(QString pluginName, bool isBusy);

private:
    void DeleteInstances();
    // A state flag of the plug-in of that name, as its signal reports it.
    void SetState(const QString& pluginName, bool SHostPlugin::*flag, bool value);

    QList<SHostPlugin> m_plugins;
};
