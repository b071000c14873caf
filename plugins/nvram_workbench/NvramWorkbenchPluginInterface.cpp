#include "NvramWorkbenchPluginInterface.h"

#include "framework/HostConnection.h"

#include <cstring>

NvramWorkbenchPluginInterface::NvramWorkbenchPluginInterface()
{
    connect(&m_form, &NvramWorkbenchForm::Signal_PluginIsActivated, this,
            &NvramWorkbenchPluginInterface::Slot_PluginIsActivated);
    connect(&m_form, &NvramWorkbenchForm::Signal_PluginIsBusy, this, &NvramWorkbenchPluginInterface::Slot_PluginIsBusy);
}

NvramWorkbenchPluginInterface::~NvramWorkbenchPluginInterface() = default;

void NvramWorkbenchPluginInterface::SendParam(void* param)
{
    if (param == nullptr)
        return;
    int values[2];
    std::memcpy(values, param, sizeof values);
    AdoptHostConnectionContext();
    m_form.SetHostParam(values[0], values[1]);
}

QString NvramWorkbenchPluginInterface::GetPluginName()
{
    return QStringLiteral("NVRAM Workbench");
}

// The host connected the target: the plug-in's own copy of the shared code takes the live
// connection before it asks the target anything.
void NvramWorkbenchPluginInterface::ResetPlugin()
{
    AdoptHostConnectionContext();
    m_form.Reset();
}

void NvramWorkbenchPluginInterface::ShowPlugin()
{
    AdoptHostConnectionContext();
    m_form.setVisible(true);
    m_form.show();
}

void NvramWorkbenchPluginInterface::HidePlugin()
{
    m_form.hide();
}

SPluginToolLaunchRequirement NvramWorkbenchPluginInterface::QueryLaunchRequirement()
{
    SPluginToolLaunchRequirement requirement;
    requirement.isSupport = m_form.IsSupport(&requirement.supportMessage);
    requirement.isNeedDb = true;
    requirement.isNeedDriver = true;
    return requirement;
}

QString NvramWorkbenchPluginInterface::GetUiLogPath()
{
    return QString();
}

void NvramWorkbenchPluginInterface::SetConnectionDataModel(CConnectionDataModel*) {}

void NvramWorkbenchPluginInterface::DisablePlugin()
{
    m_form.findChild<QWidget*>(QStringLiteral("widgetButtons"))->setEnabled(false);
    m_form.findChild<QWidget*>(QStringLiteral("centralwidget"))->setEnabled(false);
}

void NvramWorkbenchPluginInterface::EnablePlugin()
{
    m_form.findChild<QWidget*>(QStringLiteral("widgetButtons"))->setEnabled(true);
    m_form.findChild<QWidget*>(QStringLiteral("centralwidget"))->setEnabled(true);
}

void NvramWorkbenchPluginInterface::Slot_PluginIsActivated(bool isActivated)
{
    emit Signal_PluginIsActivated(GetPluginName(), isActivated);
}

void NvramWorkbenchPluginInterface::Slot_PluginIsBusy(bool isBusy)
{
    emit Signal_PluginIsBusy(GetPluginName(), isBusy);
}
