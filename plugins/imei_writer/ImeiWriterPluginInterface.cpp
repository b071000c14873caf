#include "ImeiWriterPluginInterface.h"

#include "framework/HostConnection.h"

ImeiWriterPluginInterface::ImeiWriterPluginInterface()
{
    connect(&m_form, &CImeiForm::Signal_PluginSwitchMdDone, this, &ImeiWriterPluginInterface::Signal_PluginSwitchMdDone);
    connect(&m_form, &CImeiForm::Signal_PluginIsActivated, this, &ImeiWriterPluginInterface::Slot_PluginIsActivated);
    connect(&m_form, &CImeiForm::Signal_PluginIsBusy, this, &ImeiWriterPluginInterface::Slot_PluginIsBusy);
}

ImeiWriterPluginInterface::~ImeiWriterPluginInterface() = default;

QString ImeiWriterPluginInterface::GetPluginName()
{
    return QStringLiteral("IMEI Writer");
}

void ImeiWriterPluginInterface::ResetPlugin()
{
    AdoptHostConnectionContext();
    m_form.Reset();
}

void ImeiWriterPluginInterface::ShowPlugin()
{
    // The window asks the target for its SIM count when it shows.
    AdoptHostConnectionContext();
    m_form.setVisible(true);
    m_form.show();
}

void ImeiWriterPluginInterface::HidePlugin()
{
    m_form.hide();
}

SPluginToolLaunchRequirement ImeiWriterPluginInterface::QueryLaunchRequirement()
{
    AdoptHostConnectionContext();
    SPluginToolLaunchRequirement requirement;
    requirement.isSupport = m_form.IsImeiSupported(requirement.supportMessage);
    requirement.isNeedDb = true;
    requirement.isNeedDriver = true;
    return requirement;
}

QString ImeiWriterPluginInterface::GetUiLogPath()
{
    return QString();
}

void ImeiWriterPluginInterface::SetConnectionDataModel(CConnectionDataModel* model)
{
    Q_UNUSED(model);
}

void ImeiWriterPluginInterface::DisablePlugin()
{
    m_form.DisableControls();
}

void ImeiWriterPluginInterface::EnablePlugin()
{
    m_form.EnableControls();
}

void ImeiWriterPluginInterface::Slot_PluginIsActivated(bool isActivated)
{
    emit Signal_PluginIsActivated(GetPluginName(), isActivated);
}

void ImeiWriterPluginInterface::Slot_PluginIsBusy(bool isBusy)
{
    emit Signal_PluginIsBusy(GetPluginName(), isBusy);
}
