#include "framework/plugin/CFormPlugin.h"

CFormPlugin::CFormPlugin(QString pluginName) : m_pluginName(std::move(pluginName)) {}

CFormPlugin::~CFormPlugin() = default;

QString CFormPlugin::GetPluginName()
{
    return m_pluginName;
}

QString CFormPlugin::GetUiLogPath()
{
    return QString();
}

void CFormPlugin::SetConnectionDataModel(CConnectionDataModel* model)
{
    Q_UNUSED(model);
}

void CFormPlugin::Slot_PluginIsActivated(bool isActivated)
{
    emit Signal_PluginIsActivated(GetPluginName(), isActivated);
}

void CFormPlugin::Slot_PluginIsBusy(bool isBusy)
{
    emit Signal_PluginIsBusy(GetPluginName(), isBusy);
}
