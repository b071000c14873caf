#include "framework/operations/CPageOperation.h"

#include "framework/shell/CRadioBenchCore.h"
#include "framework/model/FrameworkLogging.h"
#include "framework/model/JsonModelPath.h"

#include <QAbstractButton>
#include <QDebug>

CPageOperation::CPageOperation(CRadioBenchPage* page, const CRadioBenchPage::SOperation& texts)
    : QObject(page), m_page(page), m_texts(texts)
{
    m_page->m_operations << this;
    if (!m_texts.buttonName.isEmpty())
        if (QAbstractButton* button = AddButton(m_texts.buttonName))
            connect(button, &QAbstractButton::clicked, this, &CPageOperation::Trigger);
}

CPageOperation::~CPageOperation()
{
    // Pages delete their operations with themselves; one removed earlier leaves the list.
    if (m_page)
        m_page->m_operations.removeAll(this);
}

QList<QAbstractButton*> CPageOperation::Buttons() const
{
    return m_buttons;
}

QAbstractButton* CPageOperation::AddButton(const QString& objectName)
{
    auto* button = m_page->m_content->findChild<QAbstractButton*>(objectName);
    if (!button) {
        qCCritical(lcFrameworkShell).noquote() << "---> [Page]" << m_page->m_pageName << "has no button" << objectName
                                               << "<---";
        return nullptr;
    }
    m_buttons << button;
    return button;
}

CPageOperation& CPageOperation::SetBusyKind(EBusy kind)
{
    m_busyKind = kind;
    return *this;
}

CPageOperation& CPageOperation::SetFailureBox(const SBox& box)
{
    m_box = box;
    return *this;
}

CPageOperation& CPageOperation::SetPendingText(const QString& text)
{
    m_pendingText = text;
    return *this;
}

CPageOperation& CPageOperation::SetShowsModelOnFailure(bool shows)
{
    m_showsModelOnFailure = shows;
    return *this;
}

CPageOperation& CPageOperation::SetDialogBeforeStatus(bool first)
{
    m_isDialogFirst = first;
    return *this;
}

CPageOperation& CPageOperation::SetRequest(std::function<void(const Done& done)> request)
{
    m_request = std::move(request);
    return *this;
}

CPageOperation& CPageOperation::SetCheck(std::function<bool()> check)
{
    m_check = std::move(check);
    return *this;
}

CPageOperation& CPageOperation::SetAnswerDisplay(Done display)
{
    m_answerDisplay = std::move(display);
    return *this;
}

void CPageOperation::ApplyButtons(bool controlsOn, bool locked)
{
    for (QAbstractButton* button : m_buttons)
        button->setEnabled(controlsOn && !locked);
}

void CPageOperation::Trigger()
{
    if (m_isRunning || !Prepare())
        return;
    m_isRunning = true;
    SetBusy(true);
    if (!m_pendingText.isEmpty())
        Status(m_pendingText);
    Launch([this](SEachItemOperationResult result, std::string model) { Finish(result, model); });
}

void CPageOperation::Launch(const Done& done)
{
    if (m_request) {
        m_request(done);
        return;
    }
    // The page's test: its answer is the controller's next test completion.
    CRadioBenchCore* controller = m_page->Controller();
    m_answer = connect(controller, &CRadioBenchCore::Signal_TestDone, this,
                       [this, done](SEachItemOperationResult result, std::string model) {
                           disconnect(m_answer);
                           done(result, model);
                       });
    controller->TestStart(m_page->PageName(), m_page->BuildRequest());
}

void CPageOperation::SetBusy(bool busy)
{
    if (m_busyKind == EBusy::Page) {
        m_page->SetBusy(busy);
        return;
    }
    // Busy while any of the page's operations runs (a fetch may end while a start is pending).
    bool anyRunning = false;
    for (const CPageOperation* operation : m_page->m_operations)
        anyRunning = anyRunning || operation->IsRunning();
    m_page->m_isBusy = anyRunning;
    m_page->ApplyOperationButtons();
    // The window hears the page's state, not this operation's: one that ends while another
    // still waits for the handset leaves the page busy.
    emit m_page->Signal_PluginIsBusy(anyRunning);
}

void CPageOperation::Status(const QString& text)
{
    emit m_page->Signal_UpdateStatus(text, 0);
}

void CPageOperation::Finish(const SEachItemOperationResult& result, const std::string& model)
{
    m_isRunning = false;
    SetBusy(false);
    if (m_answerDisplay) {
        m_page->HandleAnswer(*this, result);
        emit Signal_Answered(result);
        m_answerDisplay(result, model);
        return;
    }
    const bool failed = result.m_resultCode != 0;
    // The core made most answers from a model a moment ago: that object is shown, not the
    // text parsed again on the GUI thread.
    if ((!failed || m_showsModelOnFailure) && !model.empty())
        m_page->UpdateWidget(ModelObjectOfText(model));
    m_page->HandleAnswer(*this, result);
    emit Signal_Answered(result);
    if (!failed) {
        Status(m_texts.doneText);
        return;
    }
    if (m_isDialogFirst)
        ShowFailure(m_box, result);
    Status(m_texts.failedText);
    if (!m_isDialogFirst)
        ShowFailure(m_box, result);
}

void CPageOperation::ShowFailure(const SBox& box, const SEachItemOperationResult& result)
{
    switch (box.dialog) {
        case EDialog::None:
            return;
        case EDialog::ResultCode: {
            const QString title = !box.title.isEmpty() ? box.title : m_page->ErrorBoxTitle(m_texts);
            m_page->ShowErrorMessageBox(result, title);
            return;
        }
        case EDialog::OwnBox: {
            // A file refused for what it holds names the file, the key and why: a box of the
            // page's own texts still says which.
            const bool names = box.detailIsMessage || result.m_resultCode == EQuilAppStatusCode_File_OperationProblem;
            m_page->m_msgBox.ShowMsgBox(box.type, box.title, box.mainText, box.informativeText,
                                        names ? result.m_message : QString(), -1);
            return;
        }
    }
}

std::string CPageOperation::PageRequest() const
{
    return m_page->BuildRequest();
}

void CPageOperation::ApplyPageButtons()
{
    m_page->ApplyOperationButtons();
}

void CPageOperation::TellPage(const SEachItemOperationResult& result)
{
    m_page->HandleAnswer(*this, result);
}
