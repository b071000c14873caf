#include "framework/shell/CUbinRadioBenchForm.h"

#include "framework/binding/CMessageBoxMan.h"
#include "framework/shell/CRadioBenchCore.h"
#include "framework/shell/LocalEventLoop.h"

#include <QCloseEvent>
#include <QDebug>
#include <QShowEvent>

namespace {

// The window's log category, or the framework's default one where it names none.
const QLoggingCategory& UbinLog(const QLoggingCategory& (*category)())
{
    return category != nullptr ? category() : *QLoggingCategory::defaultCategory();
}

}  // namespace

CUbinRadioBenchForm::CUbinRadioBenchForm(std::unique_ptr<CRadioBenchCore> controller, const SFormLook& look,
                                         SUbinFlow flow, QWidget* parent)
    : CRadioBenchForm(std::move(controller), look, parent), m_flow(std::move(flow))
{
}

void CUbinRadioBenchForm::Reset()
{
    CRadioBenchForm::Reset();
    m_isPageInitStarted = false;
    m_isUbinStarted = false;
}

void CUbinRadioBenchForm::showEvent(QShowEvent* event)
{
    CRadioBenchForm::showEvent(event);
    // One switch per opening where the window asks for it: a second show while it runs, or
    // after it failed, starts none.
    if (m_flow.oncePerOpening && m_isUbinStarted)
        return;
    qCDebug(UbinLog(m_flow.log)).noquote() << objectName() + QStringLiteral("::showEvent");
    setEnabled(false);
    Slot_UpdateStatusbar(m_flow.enterWait);
    m_phase = EUbinPhase::Entering;
    m_isUbinStarted = true;
    StartUbinSwitch(true);
}

void CUbinRadioBenchForm::Slot_UbinSwitchDone(SEachItemOperationResult result)
{
    const EUbinPhase phase = m_phase;
    m_phase = EUbinPhase::None;
    // An answer nobody waits for any more (a second show's, or a leave's after its time-out).
    if (phase == EUbinPhase::Entering)
        EnterDone(result);
    else if (phase == EUbinPhase::Leaving)
        LeaveDone(result);
    else
        return;
    emit Signal_UbinSwitchAnswered();
}

void CUbinRadioBenchForm::EnterDone(const SEachItemOperationResult& result)
{
    qCDebug(UbinLog(m_flow.log)).noquote() << objectName() + QStringLiteral("::Slot_InitUbinDone");
    setEnabled(true);
    if (result.m_resultCode != 0) {
        Slot_UpdateStatusbar(m_flow.enterFailed);
        ShowUbinEnterError(result);
        return;
    }
    Slot_UpdateStatusbar(m_flow.entered);
    if (m_isPageInitStarted)
        return;
    qCDebug(UbinLog(m_flow.log)).noquote() << "Init pages start";
    m_isPageInitStarted = true;
    StartPageInit();
    Slot_UpdateStatusbar(m_flow.pagesWait);
}

void CUbinRadioBenchForm::ShowUbinEnterError(const SEachItemOperationResult& /*result*/)
{
    ShowUbinError(m_flow.enterFailedInformative);
}

void CUbinRadioBenchForm::ShowUbinError(const QString& informative) const
{
    CMessageBoxMan box;
    box.ShowMsgBox(EMessageBoxType_Error, m_flow.boxTitle,
                   QStringLiteral("Please check the SW stability and connection status."), informative, QString());
}

void CUbinRadioBenchForm::closeEvent(QCloseEvent* event)
{
    qCDebug(UbinLog(m_flow.log)).noquote() << objectName() + QStringLiteral("::closeEvent");
    // What the pages run has ended on the handset before the mode is left (the base's close
    // waits for every page's stop, a sweep of many steps included).
    CRadioBenchForm::closeEvent(event);
    setEnabled(false);
    Slot_UpdateStatusbar(m_flow.leaveWait);
    m_phase = EUbinPhase::Leaving;
    m_isUbinStarted = false;
    StartUbinSwitch(false);
    // The leave is waited for, but not for ever: a target that never answers must not keep the
    // window from closing.
    if (m_phase == EUbinPhase::Leaving &&
        !WaitForSignal(this, &CUbinRadioBenchForm::Signal_UbinSwitchAnswered, m_leaveTimeoutMs)) {
        m_phase = EUbinPhase::None;
        Slot_UpdateStatusbar(QStringLiteral("Deinit Ubin failed."));
        qCWarning(UbinLog(m_flow.log)).noquote() << "The UBIN leave did not answer in time.";
    }
    event->accept();
    setEnabled(true);
}

void CUbinRadioBenchForm::LeaveDone(const SEachItemOperationResult& result)
{
    if (result.m_resultCode != 0) {
        Slot_UpdateStatusbar(QStringLiteral("Deinit Ubin failed."));
        ShowUbinError(QStringLiteral("Deinit Ubin flow failed"));
        return;
    }
    Slot_UpdateStatusbar(m_flow.left);
}
