#include "RadioCalRunnerPluginInterface.h"

#include "framework/HostConnection.h"

RadioCalRunnerPluginInterface::RadioCalRunnerPluginInterface()
{
    // Only the host may reset the runner: it clears this before it asks.
    m_pluginState = 1;
    connect(&m_form, &CRadioCalRunnerForm::Signal_SwitchConnectionDone, this,
            &RadioCalRunnerPluginInterface::Signal_PluginSwitchMdDone);
    connect(&m_form, &CRadioCalRunnerForm::Signal_PluginIsActivated, this,
            &RadioCalRunnerPluginInterface::Slot_PluginIsActivated);
    connect(&m_form, &CRadioCalRunnerForm::Signal_PluginIsBusy, this,
            &RadioCalRunnerPluginInterface::Slot_PluginIsBusy);
}

RadioCalRunnerPluginInterface::~RadioCalRunnerPluginInterface() = default;

QString RadioCalRunnerPluginInterface::GetPluginName()
{
    return QStringLiteral("Radio Cal Runner");
}

void RadioCalRunnerPluginInterface::ResetPlugin()
{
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

void RadioCalRunnerPluginInterface::HidePlugin()
{
    m_form.hide();
}

SPluginToolLaunchRequirement RadioCalRunnerPluginInterface::QueryLaunchRequirement()
{
    SPluginToolLaunchRequirement requirement;
    requirement.isSupport = true;
    requirement.isNeedDb = false;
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
    m_form.SetRunButtonsEnabled(true, false);
}

void RadioCalRunnerPluginInterface::Slot_PluginIsActivated(bool isActivated)
{
    emit Signal_PluginIsActivated(GetPluginName(), isActivated);
}

void RadioCalRunnerPluginInterface::Slot_PluginIsBusy(bool isBusy)
{
    emit Signal_PluginIsBusy(GetPluginName(), isBusy);
}
