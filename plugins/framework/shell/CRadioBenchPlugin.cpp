#include "framework/shell/CRadioBenchPlugin.h"

#include "framework/shell/CRadioBenchForm.h"
#include "framework/plugin/HostConnection.h"

CRadioBenchPlugin::CRadioBenchPlugin(QString pluginName, std::unique_ptr<CRadioBenchForm> window)
    : CFormPlugin(std::move(pluginName)), m_window(std::move(window))
{
    connect(m_window.get(), SIGNAL(Signal_PluginIsActivated(bool)), this, SLOT(Slot_PluginIsActivated(bool)));
    connect(m_window.get(), SIGNAL(Signal_PluginIsBusy(bool)), this, SLOT(Slot_PluginIsBusy(bool)));
}

CRadioBenchPlugin::~CRadioBenchPlugin()
{
    // The host hears nothing from a plug-in on its way out.
    m_window->disconnect(this);
    // A host that ends with the window open ends it as a person's close does: what the pages
    // run stops on the handset (and a UBIN window leaves the mode) before the host disconnects.
    if (m_window->isVisible())
        m_window->close();
}

void CRadioBenchPlugin::ResetPlugin()
{
    AdoptHostConnectionContext();
    m_window->Reset();
}

void CRadioBenchPlugin::ShowPlugin()
{
    AdoptHostConnectionContext();
    m_window->setVisible(true);
    m_window->show();
    m_window->raise();
}

void CRadioBenchPlugin::HidePlugin()
{
    m_window->hide();
}

SPluginToolLaunchRequirement CRadioBenchPlugin::QueryLaunchRequirement()
{
    AdoptHostConnectionContext();
    SPluginToolLaunchRequirement requirement;
    QString reason;
    requirement.isSupport = m_window->IsSupport(reason);
    requirement.supportMessage = requirement.isSupport ? QString() : reason;
    // Only a window that can run on the target knows whether the host must load its database.
    requirement.isNeedDb = requirement.isSupport && m_window->IsNeedDb();
    requirement.isNeedDriver = true;
    return requirement;
}

void CRadioBenchPlugin::DisablePlugin()
{
    m_window->DisableAllPages();
}

void CRadioBenchPlugin::EnablePlugin()
{
    m_window->EnableAllPages();
}
