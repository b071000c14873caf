#include "NvramWorkbenchPluginInterface.h"

#include <cstring>

NvramWorkbenchPluginInterface::NvramWorkbenchPluginInterface() : TFormPlugin(QStringLiteral("NVRAM Workbench")) {}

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

SPluginToolLaunchRequirement NvramWorkbenchPluginInterface::QueryLaunchRequirement()
{
    SPluginToolLaunchRequirement requirement;
    requirement.isSupport = m_form.IsSupport(&requirement.supportMessage);
    requirement.isNeedDb = true;
    requirement.isNeedDriver = true;
    return requirement;
}

void NvramWorkbenchPluginInterface::DisablePlugin()
{
    m_form.SetPluginEnabled(false);
}

void NvramWorkbenchPluginInterface::EnablePlugin()
{
    m_form.SetPluginEnabled(true);
}
