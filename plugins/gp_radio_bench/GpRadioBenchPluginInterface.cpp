#include "GpRadioBenchPluginInterface.h"

#include "Controller/GpRadioBenchLog.h"

#include <cstdint>
#include <cstring>

GpRadioBenchPluginInterface::GpRadioBenchPluginInterface() : TFormPlugin(QStringLiteral("GP Radio Bench")) {}

GpRadioBenchPluginInterface::~GpRadioBenchPluginInterface() = default;

void GpRadioBenchPluginInterface::SendParam(void* param)
{
    qCDebug(lcGpRadioBench).noquote() << "GpRadioBenchPluginInterface::SendParam";
    if (param == nullptr)
        return;
    std::uint32_t dbAddr = 0;
    std::int32_t unsupportedModemIndex = -1;
    std::memcpy(&dbAddr, param, sizeof dbAddr);
    std::memcpy(&unsupportedModemIndex, static_cast<const char*>(param) + sizeof dbAddr, sizeof unsupportedModemIndex);
    // The database is the connected target's: the sends go on the host's connection.
    AdoptHostConnectionContext();
    m_form.SetDbAddr(dbAddr);
    m_form.SetUnsupportedModemIndex(unsupportedModemIndex);
}

SPluginToolLaunchRequirement GpRadioBenchPluginInterface::QueryLaunchRequirement()
{
    SPluginToolLaunchRequirement requirement;
    requirement.isSupport = m_form.QueryLaunchSupport(requirement.supportMessage);
    requirement.isNeedDb = true;
    requirement.isNeedDriver = true;
    return requirement;
}
