#include "ImeiWriterPluginInterface.h"

// The window asks the target for its SIM count when it shows.
ImeiWriterPluginInterface::ImeiWriterPluginInterface() : TFormPlugin(QStringLiteral("IMEI Writer")) {}

ImeiWriterPluginInterface::~ImeiWriterPluginInterface() = default;

SPluginToolLaunchRequirement ImeiWriterPluginInterface::QueryLaunchRequirement()
{
    AdoptHostConnectionContext();
    SPluginToolLaunchRequirement requirement;
    requirement.isSupport = m_form.IsImeiSupported(requirement.supportMessage);
    requirement.isNeedDb = true;
    requirement.isNeedDriver = true;
    return requirement;
}
