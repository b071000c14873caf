#include "framework/operations/CStartStopOperation.h"

#include "framework/shell/CRadioBenchCore.h"
#include "framework/model/FrameworkLogging.h"

#include <QAbstractButton>
#include <QDebug>

namespace {

CRadioBenchPage::SOperation StartTexts(const CStartStopOperation::SDeclaration& declaration)
{
    CRadioBenchPage::SOperation texts;
    texts.buttonName = declaration.startButton;
    texts.name = declaration.name;
    texts.doneText = declaration.startedText;
    texts.failedText = declaration.startFailedText;
    return texts;
}

}  // namespace

CStartStopOperation::SDeclaration CStartStopOperation::Texts(const QString& started, const QString& startFailed,
                                                             const QString& stopped, const QString& stopFailed)
{
    const auto title = [](QString text) {
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        return text;
    };
    SDeclaration declaration;
    declaration.startedText = started;
    declaration.startFailedText = startFailed;
    declaration.stoppedText = stopped;
    declaration.stopFailedText = stopFailed;
    declaration.startFailure.title = title(startFailed);
    declaration.stopFailure.title = title(stopFailed);
    return declaration;
}

CStartStopOperation::CStartStopOperation(CRadioBenchPage* page, const SDeclaration& declaration)
    : CPageOperation(page, StartTexts(declaration)), m_declaration(declaration)
{
    SetBusyKind(declaration.busy);
    m_stop = AddButton(declaration.stopButton);
    page->DeclareTestButtons(declaration.startButton, declaration.stopButton);
    if (m_stop)
        connect(m_stop, &QAbstractButton::clicked, this, &CStartStopOperation::Stop);
}

CStartStopOperation::~CStartStopOperation() = default;

CStartStopOperation& CStartStopOperation::SetStopRequest(
    std::function<void(const std::function<void(SEachItemOperationResult)>& done)> request)
{
    m_stopRequest = std::move(request);
    return *this;
}

void CStartStopOperation::ApplyButtons(bool controlsOn, bool locked)
{
    const QList<QAbstractButton*> buttons = Buttons();
    for (QAbstractButton* button : buttons) {
        if (button == m_stop)
            button->setEnabled(controlsOn && m_state == EState::Running);
        else
            button->setEnabled(controlsOn && !locked && m_state == EState::Idle);
    }
}

void CStartStopOperation::Enter(EState state)
{
    m_state = state;
    m_isRunning = state == EState::Starting || state == EState::Stopping;
}

void CStartStopOperation::Launch(const Done& done)
{
    Q_UNUSED(done)
    if (!m_declaration.startRecord.isEmpty())
        qCDebug(lcFrameworkGui).noquote() << m_declaration.startRecord;
    Enter(EState::Starting);
    m_isStopWanted = false;
    ApplyPageButtons();
    if (m_request) {
        m_request([this](SEachItemOperationResult result, std::string) { StartDone(result); });
        return;
    }
    CRadioBenchCore* controller = m_page->Controller();
    const std::string request = PageRequest();
    m_answer = connect(controller, &CRadioBenchCore::Signal_TestDone, this,
                       [this](SEachItemOperationResult result, std::string) {
                           disconnect(m_answer);
                           StartDone(result);
                       });
    controller->TestStart(m_page->PageName(), request);
}

void CStartStopOperation::Stop()
{
    if (m_state != EState::Running)
        return;
    if (m_page->IsClosing())
        m_closeStopAsked = m_page->CloseCount();
    Enter(EState::Stopping);
    SetBusy(true);
    const auto done = [this](SEachItemOperationResult result) {
        disconnect(m_stopAnswer);
        StopDone(result);
    };
    if (m_stopRequest) {
        m_stopRequest(done);
        return;
    }
    m_stopAnswer = connect(m_page->Controller(), &CRadioBenchCore::Signal_TestStopDone, this, done);
    m_page->Controller()->TestStop();
}

void CStartStopOperation::Leave()
{
    if (m_state == EState::Running) {
        // A closing window asks once: a stop of this close the handset refused is not sent again
        // when the page is hidden after the UBIN leave.
        if (m_page->IsClosing() && m_closeStopAsked == m_page->CloseCount())
            return;
        Stop();
    }
    else if (m_state == EState::Starting && (m_declaration.stopsWhenLeftStarting || m_page->IsClosing()))
        m_isStopWanted = true;
}

void CStartStopOperation::StartDone(const SEachItemOperationResult& result)
{
    if (!m_declaration.testDoneRecord.isEmpty())
        qCDebug(lcFrameworkGui).noquote() << m_declaration.testDoneRecord;
    const bool stopWanted = m_isStopWanted;
    m_isStopWanted = false;
    const bool failed = result.m_resultCode != 0;
    m_isStopRefused = false;
    Enter(failed ? EState::Idle : EState::Running);
    SetBusy(false);
    TellPage(result);
    emit Signal_Answered(result);
    if (failed) {
        const bool tellsMessage = m_declaration.startFailureTellsMessage && !result.m_message.isEmpty();
        Status(tellsMessage ? result.m_message : m_declaration.startFailedText);
        ShowFailure(m_declaration.startFailure, result);
        return;
    }
    Status(m_declaration.startedText);
    if (stopWanted) {
        qCDebug(lcFrameworkShell).noquote() << "[Page]" << m_page->PageName() << "was left while starting: stopping";
        Stop();
    }
}

void CStartStopOperation::StopDone(const SEachItemOperationResult& result)
{
    if (!m_declaration.stopDoneRecord.isEmpty())
        qCDebug(lcFrameworkGui).noquote() << m_declaration.stopDoneRecord;
    const bool failed = result.m_resultCode != 0;
    m_isStopRefused = failed;
    Enter(failed ? EState::Running : EState::Idle);
    SetBusy(false);
    TellPage(result);
    emit Signal_Answered(result);
    if (failed) {
        Status(m_declaration.stopFailedText);
        ShowFailure(m_declaration.stopFailure, result);
        return;
    }
    Status(m_declaration.stoppedText);
}
