#include "MeidWriterPluginInterface.h"

MeidWriterPluginInterface::MeidWriterPluginInterface() : TFormPlugin(QStringLiteral("MEID Writer")) {}

MeidWriterPluginInterface::~MeidWriterPluginInterface() = default;

SPluginToolLaunchRequirement MeidWriterPluginInterface::QueryLaunchRequirement()
{
    AdoptHostConnectionContext();
    SPluginToolLaunchRequirement requirement;
    requirement.isSupport = m_form.IsMeidSupported(requirement.supportMessage);
    requirement.isNeedDb = false;
    requirement.isNeedDriver = true;
    return requirement;
}
