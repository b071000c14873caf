#include "ParamUpdaterPluginInterface.h"

ParamUpdaterPluginInterface::ParamUpdaterPluginInterface() : TFormPlugin(QStringLiteral("ParamUpdater Tool")) {}

ParamUpdaterPluginInterface::~ParamUpdaterPluginInterface() = default;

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
