#include "framework/CStartStopTestPage.h"

#include "framework/CRadioBenchCore.h"
#include "framework/FrameworkLogging.h"

#include <QAbstractButton>
#include <QDebug>
#include <QHideEvent>
#include <QJsonDocument>

CStartStopTestPage::CStartStopTestPage(QWidget* parent, const SDeclaration& declaration,
                                       std::unique_ptr<CRadioBenchCore> controller, QWidget* content)
    : CRadioBenchPage(parent, declaration.title, declaration.pageName, std::move(controller), content),
      m_declaration(declaration)
{
    // The dock is named after its class by the derived page; the form keeps its own name.
    m_start = Button(declaration.startButton);
    m_stop = Button(declaration.stopButton);
    if (m_start)
        connect(m_start, &QAbstractButton::clicked, this, &CStartStopTestPage::OnStartClicked);
    if (m_stop)
        connect(m_stop, &QAbstractButton::clicked, this, &CStartStopTestPage::OnStopClicked);
    m_keeper.AddWidget(m_start);
    m_keeper.AddWidget(m_stop);
    ApplyButtons();
}

CStartStopTestPage::~CStartStopTestPage() = default;

QAbstractButton* CStartStopTestPage::Button(const QString& objectName) const
{
    auto* button = m_content->findChild<QAbstractButton*>(objectName);
    if (!button)
        qCCritical(lcFrameworkShell).noquote() << "---> [Page]" << m_pageName << "has no button" << objectName << "<---";
    return button;
}

void CStartStopTestPage::EnablePdFetch(const SPdFetch& fetch)
{
    m_pdFetch = fetch;
    m_hasPdFetch = true;
    m_fetch = Button(fetch.button);
    // Not kept by the keeper: the fetch has its own cycle.
    if (m_fetch)
        connect(m_fetch, &QAbstractButton::clicked, this, &CStartStopTestPage::OnPdFetchClicked);
    ApplyButtons();
}

void CStartStopTestPage::ApplyButtons()
{
    const bool off = m_isControlsDisabled;
    if (m_start)
        m_start->setEnabled(!off && m_state == EState::Idle);
    if (m_stop)
        m_stop->setEnabled(!off && m_state == EState::Running);
    if (m_fetch)
        m_fetch->setEnabled(!(off && m_pdFetch.followsControls) && !m_isPdFetchPending);
    ButtonsApplied();
}

void CStartStopTestPage::DisableControls()
{
    m_isControlsDisabled = true;
    if (m_declaration.keepEnableStates)
        m_keeper.SaveAndDisableAll();
    ApplyButtons();
}

void CStartStopTestPage::EnableControls()
{
    m_isControlsDisabled = false;
    if (m_declaration.keepEnableStates)
        m_keeper.RestoreAll();
    // The buttons follow the state, not the idle pattern: a page enabled while its test runs
    // keeps Stop, so the running test can still be ended.
    ApplyButtons();
}

void CStartStopTestPage::SetBusySignal(bool busy)
{
    m_isBusy = m_state == EState::Starting || m_state == EState::Stopping || m_isPdFetchPending;
    emit Signal_PluginIsBusy(busy);
}

void CStartStopTestPage::OnStartClicked()
{
    if (m_state != EState::Idle)
        return;
    if (!m_declaration.startRecord.isEmpty())
        qCDebug(lcFrameworkGui).noquote() << m_declaration.startRecord;
    m_state = EState::Starting;
    m_isStopWanted = false;
    ApplyButtons();
    SetBusySignal(true);
    const std::string request = PackageMemberValue();
    m_testDone = connect(m_controller.get(), &CRadioBenchCore::Signal_TestDone, this,
                         [this](SEachItemOperationResult result, std::string) { OnTestDone(result); });
    RequestStart(request);
}

void CStartStopTestPage::OnStopClicked()
{
    if (m_state != EState::Running)
        return;
    m_state = EState::Stopping;
    ApplyButtons();
    SetBusySignal(true);
    m_stopDone = connect(m_controller.get(), &CRadioBenchCore::Signal_TestStopDone, this,
                         [this](SEachItemOperationResult result) { OnTestStopDone(result); });
    RequestStop();
}

void CStartStopTestPage::StopTest()
{
    if (m_state == EState::Running)
        OnStopClicked();
    else if (m_state == EState::Starting)
        m_isStopWanted = true;
}

void CStartStopTestPage::hideEvent(QHideEvent* event)
{
    CRadioBenchPage::hideEvent(event);
    // A minimised window is not left.
    if (!event->spontaneous())
        StopTest();
}

void CStartStopTestPage::OnTestDone(const SEachItemOperationResult& result)
{
    if (!m_declaration.testDoneRecord.isEmpty())
        qCDebug(lcFrameworkGui).noquote() << m_declaration.testDoneRecord;
    disconnect(m_testDone);
    const bool stopWanted = m_isStopWanted;
    m_isStopWanted = false;
    if (result.m_resultCode != 0) {
        m_state = EState::Idle;
        ApplyButtons();
        SetBusySignal(false);
        const bool tellsMessage = m_declaration.startFailureTellsMessage && !result.m_message.isEmpty();
        emit Signal_UpdateStatus(tellsMessage ? result.m_message : m_declaration.startFailedText, 0);
        ShowFailure(m_declaration.startFailure, m_declaration.dialog, result);
        return;
    }
    m_state = EState::Running;
    ApplyButtons();
    SetBusySignal(false);
    emit Signal_UpdateStatus(m_declaration.startedText, 0);
    if (stopWanted) {
        qCDebug(lcFrameworkShell).noquote() << "[Page]" << m_pageName << "was left while starting: stopping";
        OnStopClicked();
    }
}

void CStartStopTestPage::OnTestStopDone(const SEachItemOperationResult& result)
{
    if (!m_declaration.stopDoneRecord.isEmpty())
        qCDebug(lcFrameworkGui).noquote() << m_declaration.stopDoneRecord;
    disconnect(m_stopDone);
    if (result.m_resultCode != 0) {
        // The test is taken to run on, so Stop can be pressed again.
        m_state = EState::Running;
        ApplyButtons();
        SetBusySignal(false);
        emit Signal_UpdateStatus(m_declaration.stopFailedText, 0);
        ShowFailure(m_declaration.stopFailure, m_declaration.dialog, result);
        return;
    }
    m_state = EState::Idle;
    ApplyButtons();
    SetBusySignal(false);
    emit Signal_UpdateStatus(m_declaration.stoppedText, 0);
}

void CStartStopTestPage::OnPdFetchClicked()
{
    if (m_isPdFetchPending)
        return;
    m_isPdFetchPending = true;
    ApplyButtons();
    SetBusySignal(true);
    emit Signal_UpdateStatus(m_pdFetch.pendingText, 0);
    RequestPdFetch(m_pdFetch.sendsCurrentValues ? PackageMemberValue() : GetDataModelText());
}

void CStartStopTestPage::PdFetchDone(const SEachItemOperationResult& result, const std::string& resultModel)
{
    if (!m_pdFetch.doneRecord.isEmpty())
        qCDebug(lcFrameworkGui).noquote() << m_pdFetch.doneRecord;
    m_isPdFetchPending = false;
    ApplyButtons();
    SetBusySignal(false);
    if (result.m_resultCode != 0) {
        emit Signal_UpdateStatus(m_pdFetch.failedText, 0);
        ShowFailure(m_pdFetch.failure, m_pdFetch.dialog, result);
        return;
    }
    UpdateWidget(QJsonDocument::fromJson(QByteArray::fromStdString(resultModel)).object());
    emit Signal_UpdateStatus(m_pdFetch.doneText, 0);
}

void CStartStopTestPage::ShowFailure(const SFailure& failure, EDialog dialog, const SEachItemOperationResult& result)
{
    if (dialog == EDialog::None)
        return;
    if (dialog == EDialog::ResultCode) {
        ShowErrorMessageBox(result, failure.title);
        return;
    }
    m_msgBox.ShowMsgBox(failure.type, failure.title, failure.mainText, failure.informativeText, QString());
}

void CStartStopTestPage::RequestStart(const std::string& request)
{
    m_controller->TestStart(m_pageName, request);
}

void CStartStopTestPage::RequestStop()
{
    m_controller->TestStop();
}

void CStartStopTestPage::RequestPdFetch(const std::string& request)
{
    Q_UNUSED(request)
    qCCritical(lcFrameworkShell).noquote() << "---> [Page]" << m_pageName << "has no power-detector fetch <---";
    PdFetchDone(SEachItemOperationResult{QString(), EQuilAppStatusCode_General_NotExecuted, QString()}, std::string());
}
