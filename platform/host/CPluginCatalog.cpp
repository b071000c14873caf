/*
 * Lists the plug-in libraries of a folder from their embedded metadata, and creates a plug-in's
 * object only when it is first opened. Entries are addressed by their index in m_plugins, which
 * stays valid until the next Scan. Open goes through Instantiate, then hands over the connection,
 * checks the launch requirement and shows the plug-in; the other controls act only on entries that
 * already have an object. Signals from the plug-ins come back by name, update the matching entry's
 * flags and are passed on to the catalog's own listeners.
 */
#include "CPluginCatalog.h"

#include "connection/CModemDbCtrl.h"
#include "connection/QuilPaths.h"

#include "CHostTarget.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QThread>

namespace {

// The host's side of the interface: it clears a plug-in's reset lock before it asks for a reset
// (the calibration runner keeps it set against resets of its own making).
struct SHostSideOfInterface : QuilPluginInterface {
    // The pointer to member is formed through the derived struct, which may name inherited
    // protected members, yet its type belongs to the base, so it applies to a plain
    // QuilPluginInterface pointer without a cast. A reference is returned so that the caller can
    // write the member.
    static std::int32_t& ResetLock(QuilPluginInterface* plugin)
    {
        return plugin->*(&SHostSideOfInterface::m_pluginState);
    }
    // Where the plug-in keeps its files beside the host's tool log.
    static QString& ToolLogPath(QuilPluginInterface* plugin)
    {
        return plugin->*(&SHostSideOfInterface::m_pluginText);
    }
};

}  // namespace

CPluginCatalog::CPluginCatalog(QObject* parent) : QObject(parent) {}

CPluginCatalog::~CPluginCatalog()
{
    DeleteInstances();
}

void CPluginCatalog::DeleteInstances()
{
    // Libraries stay loaded: their code may still be on a pool thread's way out.
    for (int i = m_plugins.size() - 1; i >= 0; --i) {
        SHostPlugin& entry = m_plugins[i];
        if (entry.object) {
            // Disconnected first, so that nothing the object emits while being destroyed reaches
            // the slots and changes an entry in the middle of the teardown.
            entry.object->disconnect(this);
            delete entry.object;
            entry.object = nullptr;
            entry.plugin = nullptr;
        }
    }
}

// Rebuilds the list from nothing and returns one message per rejected library. Existing instances
// are deleted first, and a missing folder leaves the catalog empty.
QStringList CPluginCatalog::Scan(const QString& folder)
{
    DeleteInstances();
    m_plugins.clear();
    QStringList rejected;
    const QDir dir(folder);
    if (!dir.exists())
        return {QStringLiteral("%1: no such folder").arg(folder)};
    // Sorted by file name, which decides between duplicates: if a.dll and b.dll both describe
    // themselves as "X", a.dll is listed and b.dll rejected.
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
        // Judged by the file name alone; other files are passed over without a message.
        if (!QLibrary::isLibrary(info.fileName()))
            continue;
        auto loader = std::make_shared<QPluginLoader>(info.absoluteFilePath());
        // Reads the metadata without loading the library, so a foreign interface is turned away
        // before its code runs.
        const QJsonObject meta = loader->metaData();
        if (meta.isEmpty()) {
            rejected.append(QStringLiteral("%1: not a plug-in (%2)").arg(info.fileName(), loader->errorString()));
            continue;
        }
        const QString iid = meta.value(QStringLiteral("IID")).toString();
        if (iid != QLatin1String(QUIL_PLUGIN_IID)) {
            rejected.append(QStringLiteral("%1: interface %2 is not the suite's").arg(info.fileName(), iid));
            continue;
        }
        // The plug-in's own description is nested under this key. Only the name is required; a
        // missing type or version stays an empty string.
        const QJsonObject data = meta.value(QStringLiteral("MetaData")).toObject();
        SHostPlugin entry;
        entry.file = info.absoluteFilePath();
        entry.type = data.value(QStringLiteral("type")).toString();
        entry.name = data.value(QStringLiteral("name")).toString();
        entry.version = data.value(QStringLiteral("version")).toString();
        entry.loader = loader;
        if (entry.name.isEmpty()) {
            rejected.append(QStringLiteral("%1: its description has no name").arg(info.fileName()));
            continue;
        }
        if (IndexOf(entry.name) >= 0) {
            rejected.append(QStringLiteral("%1: a plug-in named \"%2\" is already listed").arg(info.fileName(), entry.name));
            continue;
        }
        m_plugins.append(entry);
    }
    return rejected;
}

int CPluginCatalog::IndexOf(const QString& name) const
{
    for (int i = 0; i < m_plugins.size(); ++i) {
        if (m_plugins.at(i).name == name)
            return i;
    }
    return -1;
}

// An exact match wins; otherwise case is ignored, but only for a unique hit. With "Tool" and
// "tool" listed, "tool" finds its own entry while "TOOL" fits both and gives -1.
int CPluginCatalog::Find(const QString& name) const
{
    if (const int exact = IndexOf(name); exact >= 0)
        return exact;
    int found = -1;
    for (int i = 0; i < m_plugins.size(); ++i) {
        if (m_plugins.at(i).name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (found >= 0)
            return -1;
        found = i;
    }
    return found;
}

QStringList CPluginCatalog::Names() const
{
    QStringList names;
    for (const SHostPlugin& entry : m_plugins)
        names << entry.name;
    return names;
}

// Does nothing when the entry already has its object. The index must be valid, as it is not
// checked here.
bool CPluginCatalog::Instantiate(int index, QString* error)
{
    SHostPlugin& entry = m_plugins[index];
    if (entry.plugin)
        return true;
    // Mapping a large library takes a while: it is loaded on a thread of its own while the
    // window keeps answering. Its object is made here, on the GUI thread, as its widgets need.
    if (!entry.loader->isLoaded()) {
        QEventLoop loop;
        QThread* loading = QThread::create([loader = entry.loader] {
            // Resolves all symbols during the load, so that this work falls on the loading thread
            // and a missing symbol fails here rather than at a later call.
            loader->setLoadHints(loader->loadHints() | QLibrary::ResolveAllSymbolsHint);
            // The result is not looked at here: after a failed load, instance() below returns null
            // and errorString() gives the reason.
            loader->load();
        });
        // The signal comes from the other thread, so quit is queued to this one and still ends the
        // loop if loading finishes before exec() starts.
        connect(loading, &QThread::finished, &loop, &QEventLoop::quit);
        loading->start();
        loop.exec();
        // finished is emitted shortly before the thread really ends, and a QThread must not be
        // deleted while it runs.
        loading->wait();
        delete loading;
    }
    QObject* object = entry.loader->instance();
    if (!object) {
        *error = QStringLiteral("%1 cannot be loaded: %2").arg(entry.name, entry.loader->errorString());
        return false;
    }
    auto* plugin = qobject_cast<QuilPluginInterface*>(object);
    if (!plugin) {
        *error = QStringLiteral("%1 does not implement the plug-in interface.").arg(entry.name);
        return false;
    }
    entry.object = object;
    entry.plugin = plugin;
    // The name the plug-in gives itself may differ from the one in its metadata; SetState falls
    // back on it.
    entry.runtimeName = plugin->GetPluginName();
    // The object is known here only as a QObject, so its signals are named by string and matched
    // at run time; the signatures must agree exactly.
    connect(object, SIGNAL(Signal_PluginIsActivated(QString, bool)), this,
            SLOT(Slot_PluginIsActivated(QString, bool)));
    connect(object, SIGNAL(Signal_PluginIsBusy(QString, bool)), this, SLOT(Slot_PluginIsBusy(QString, bool)));
    return true;
}

// A refusal after Instantiate keeps the object, so a later attempt skips the loading but queries
// the requirement afresh.
bool CPluginCatalog::Open(int index, CHostTarget* target, QString* error)
{
    if (!Instantiate(index, error))
        return false;
    SHostPlugin& entry = m_plugins[index];
    // Whoever takes the connection settings gets the host's; the others ignore them.
    entry.plugin->SetConnectionDataModel(target->DataModel());
    entry.requirement = entry.plugin->QueryLaunchRequirement();
    entry.hasRequirement = true;
    // Announced before the checks, so listeners can show the requirement even when the opening is
    // refused.
    emit Signal_Changed(index);
    if (!entry.requirement.isSupport) {
        *error = QStringLiteral("%1 does not support the connected target: %2")
                     .arg(entry.name, entry.requirement.supportMessage);
        return false;
    }
    if (!entry.requirement.isNeedDriver) {
        *error = QStringLiteral("%1 misses its driver: %2").arg(entry.name, entry.requirement.driverMessage);
        return false;
    }
    if (entry.requirement.isNeedDb) {
        if (!target->LoadModemDatabase(error)) {
            *error = QStringLiteral("%1 needs the modem database: %2").arg(entry.name, *error);
            return false;
        }
        // The database's status, and no modem the plug-in must refuse.
        int param[2] = {CModemDbCtrl().GetActiveMdDbStatus(), -1};
        entry.plugin->SendParam(param);
    }
    SHostSideOfInterface::ToolLogPath(entry.plugin) = QuilJoinPath(target->LogFolder(), QString());
    entry.plugin->ShowPlugin();
    return true;
}

void CPluginCatalog::Hide(int index)
{
    if (SHostPlugin& entry = m_plugins[index]; entry.plugin)
        entry.plugin->HidePlugin();
}

void CPluginCatalog::Reset(int index)
{
    if (SHostPlugin& entry = m_plugins[index]; entry.plugin) {
        SHostSideOfInterface::ResetLock(entry.plugin) = 0;
        entry.plugin->ResetPlugin();
    }
}

// Without an object the request is dropped, not remembered for a later Open.
void CPluginCatalog::SetEnabled(int index, bool enabled)
{
    SHostPlugin& entry = m_plugins[index];
    if (!entry.plugin)
        return;
    if (enabled)
        entry.plugin->EnablePlugin();
    else
        entry.plugin->DisablePlugin();
    entry.isDisabled = !enabled;
    emit Signal_Changed(index);
}

QString CPluginCatalog::LogPath(int index)
{
    SHostPlugin& entry = m_plugins[index];
    return entry.plugin ? entry.plugin->GetUiLogPath() : QString();
}

// Metadata names take precedence over runtime names: if entry 0 calls itself "B" at run time and
// entry 1 is listed as "B", a signal from "B" marks entry 1. An unknown name changes nothing.
void CPluginCatalog::SetState(const QString& pluginName, bool SHostPlugin::*flag, bool value)
{
    int index = IndexOf(pluginName);
    for (int i = 0; index < 0 && i < m_plugins.size(); ++i) {
        if (m_plugins.at(i).plugin && m_plugins.at(i).runtimeName == pluginName)
            index = i;
    }
    if (index < 0)
        return;
    m_plugins[index].*flag = value;
    emit Signal_Changed(index);
}

// The flag is stored before the signal is passed on, so a listener that reads the catalog sees the
// new state. The name is forwarded as the plug-in sent it, even when no entry matches.
void CPluginCatalog::Slot_PluginIsActivated(QString pluginName, bool isActivated)
{
    SetState(pluginName, &SHostPlugin::isActivated, isActivated);
    emit Signal_PluginIsActivated(pluginName, isActivated);
}

void CPluginCatalog::Slot_PluginIsBusy(QString pluginName, bool isBusy)
{
    SetState(pluginName, &SHostPlugin::isBusy, isBusy);
    emit Signal_PluginIsBusy(pluginName, isBusy);
}
