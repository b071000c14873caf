/*
 * Forwards the host's requests to the runner's form and passes the form's connection-switch signal
 * back. Resetting, showing and handing over the connection model adopt the host's connection
 * context first, so the form then works on the host's current connection.
 */
#include "RadioCalRunnerPluginInterface.h"

RadioCalRunnerPluginInterface::RadioCalRunnerPluginInterface() : TFormPlugin(QStringLiteral("Radio Cal Runner"))
{
    // Only the host may reset the runner: it clears this before it asks.
    m_pluginState = 1;
    connect(&m_form, &CRadioCalRunnerForm::Signal_SwitchConnectionDone, this,
            &RadioCalRunnerPluginInterface::Signal_PluginSwitchMdDone);
}

RadioCalRunnerPluginInterface::~RadioCalRunnerPluginInterface() = default;

void RadioCalRunnerPluginInterface::ResetPlugin()
{
    // In another state, such as the 1 set in the constructor, the call does nothing.
    if (m_pluginState == 0) {
        AdoptHostConnectionContext();
        m_form.ResetForm();
    }
}

void RadioCalRunnerPluginInterface::ShowPlugin()
{
    // The init flow and the runs work on the connection the host made.
    AdoptHostConnectionContext();
    m_form.SetCurrentToolLogPath(m_pluginText);
    m_form.show();
}

SPluginToolLaunchRequirement RadioCalRunnerPluginInterface::QueryLaunchRequirement()
{
    SPluginToolLaunchRequirement requirement;
    requirement.isSupport = true;
    requirement.isNeedDb = false;
    // The message is filled in only when no driver is found.
    requirement.isNeedDriver = m_form.CheckInstrumentDriver(&requirement.driverMessage);
    return requirement;
}

QString RadioCalRunnerPluginInterface::GetUiLogPath()
{
    return m_form.GetUiLogPath();
}

void RadioCalRunnerPluginInterface::SetConnectionDataModel(CConnectionDataModel* model)
{
    AdoptHostConnectionContext();
    m_form.SetConnectionDataModel(model);
}

void RadioCalRunnerPluginInterface::DisablePlugin()
{
    m_form.SetRunButtonsEnabled(false, false);
}

void RadioCalRunnerPluginInterface::EnablePlugin()
{
    // Stop stays off here; it is the form's own Start that turns it on.
    m_form.SetRunButtonsEnabled(true, false);
}
