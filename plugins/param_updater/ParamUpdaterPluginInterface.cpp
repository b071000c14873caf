#include "ParamUpdaterPluginInterface.h"

#include "framework/HostConnection.h"

ParamUpdaterPluginInterface::ParamUpdaterPluginInterface()
{
    connect(&m_form, &CParamUpdaterForm::Signal_PluginIsActivated, this,
            &ParamUpdaterPluginInterface::Slot_PluginIsActivated);
    connect(&m_form, &CParamUpdaterForm::Signal_PluginIsBusy, this, &ParamUpdaterPluginInterface::Slot_PluginIsBusy);
}

ParamUpdaterPluginInterface::~ParamUpdaterPluginInterface() = default;

QString ParamUpdaterPluginInterface::GetPluginName()
{
    return QStringLiteral("ParamUpdater Tool");
}

// The host connected the target: the plug-in's own copy of the shared code takes the live
// connection before it asks the target anything.
void ParamUpdaterPluginInterface::ResetPlugin()
{
    AdoptHostConnectionContext();
    m_form.Reset();
}

void ParamUpdaterPluginInterface::ShowPlugin()
{
    AdoptHostConnectionContext();
    m_form.setVisible(true);
    m_form.show();
}

void ParamUpdaterPluginInterface::HidePlugin()
{
    m_form.hide();
}

SPluginToolLaunchRequirement ParamUpdaterPluginInterface::QueryLaunchRequirement()
{
    // RAT support is shown inside the window, never as a refusal.
    AdoptHostConnectionContext();
    SPluginToolLaunchRequirement requirement;
    requirement.isSupport = true;
    requirement.isNeedDb = m_form.IsNeedDb();
    requirement.isNeedDriver = true;
    return requirement;
}

QString ParamUpdaterPluginInterface::GetUiLogPath()
{
    return QString();
}

void ParamUpdaterPluginInterface::SetConnectionDataModel(CConnectionDataModel*) {}

void ParamUpdaterPluginInterface::DisablePlugin()
{
    m_form.DisableControls();
}

void ParamUpdaterPluginInterface::EnablePlugin()
{
    m_form.EnableControls();
}

void ParamUpdaterPluginInterface::Slot_PluginIsActivated(bool isActivated)
{
    emit Signal_PluginIsActivated(GetPluginName(), isActivated);
}

void ParamUpdaterPluginInterface::Slot_PluginIsBusy(bool isBusy)
{
    emit Signal_PluginIsBusy(GetPluginName(), isBusy);
}
