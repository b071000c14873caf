#include "BenchTunerPluginInterface.h"

BenchTunerPluginInterface::BenchTunerPluginInterface() : TFormPlugin(QStringLiteral("Bench Tuner"))
{
    // Only the host may reset the window: it clears this before it asks.
    m_pluginState = 1;
}

BenchTunerPluginInterface::~BenchTunerPluginInterface() = default;

void BenchTunerPluginInterface::ResetPlugin()
{
    if (m_pluginState == 0) {
        AdoptHostConnectionContext();
        m_form.Reset();
    }
}

SPluginToolLaunchRequirement BenchTunerPluginInterface::QueryLaunchRequirement()
{
    // The support question asks the target the host connected.
    AdoptHostConnectionContext();
    SPluginToolLaunchRequirement requirement;
    requirement.isSupport = m_form.IsSupport(requirement.supportMessage);
    requirement.isNeedDb = false;
    requirement.isNeedDriver = m_form.CheckVisaDriver(requirement.driverMessage);
    return requirement;
}

QString BenchTunerPluginInterface::GetUiLogPath()
{
    return m_form.GetUiLogPath();
}
