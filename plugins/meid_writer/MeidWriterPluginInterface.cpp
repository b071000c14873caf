#include "MeidWriterPluginInterface.h"

#include "framework/HostConnection.h"

MeidWriterPluginInterface::MeidWriterPluginInterface()
{
    connect(&m_form, &CMeidForm::Signal_PluginIsActivated, this, &MeidWriterPluginInterface::Slot_PluginIsActivated);
    connect(&m_form, &CMeidForm::Signal_PluginIsBusy, this, &MeidWriterPluginInterface::Slot_PluginIsBusy);
}

MeidWriterPluginInterface::~MeidWriterPluginInterface() = default;

QString MeidWriterPluginInterface::GetPluginName()
{
    return QStringLiteral("MEID Writer");
}

void MeidWriterPluginInterface::ResetPlugin()
{
    AdoptHostConnectionContext();
    m_form.Reset();
}

void MeidWriterPluginInterface::ShowPlugin()
{
    AdoptHostConnectionContext();
    m_form.setVisible(true);
    m_form.show();
}

void MeidWriterPluginInterface::HidePlugin()
{
    m_form.hide();
}

SPluginToolLaunchRequirement MeidWriterPluginInterface::QueryLaunchRequirement()
{
    AdoptHostConnectionContext();
    SPluginToolLaunchRequirement requirement;
    requirement.isSupport = m_form.IsMeidSupported(requirement.supportMessage);
    requirement.isNeedDb = false;
    requirement.isNeedDriver = true;
    return requirement;
}

QString MeidWriterPluginInterface::GetUiLogPath()
{
    return QString();
}

void MeidWriterPluginInterface::SetConnectionDataModel(CConnectionDataModel* model)
{
    Q_UNUSED(model);
}

void MeidWriterPluginInterface::DisablePlugin()
{
    m_form.DisableControls();
}

void MeidWriterPluginInterface::EnablePlugin()
{
    m_form.EnableControls();
}

void MeidWriterPluginInterface::Slot_PluginIsActivated(bool isActivated)
{
    emit Signal_PluginIsActivated(GetPluginName(), isActivated);
}

void MeidWriterPluginInterface::Slot_PluginIsBusy(bool isBusy)
{
    emit Signal_PluginIsBusy(GetPluginName(), isBusy);
}
