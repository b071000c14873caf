/*
 * Joins a start/stop operation, and on request a power-detector fetch, to the page's buttons and
 * its controller. A press makes the operation call its request function, which first connects to
 * the controller's answer signal and then sends the request through an overridable method. The
 * answer goes back to the operation through a done callback. The fetch differs: its callback is
 * held in the page until PdFetchDone hands over the answer.
 */
#include "framework/pages/CStartStopTestPage.h"

#include "framework/shell/CRadioBenchCore.h"
#include "framework/model/FrameworkLogging.h"

#include <QAbstractButton>
#include <QDebug>
#include <QHideEvent>

namespace {

// The power-detector fetch: its button is off only while it runs (and, where the declaration
// says so, while the page's controls are off), whatever the test does.
class CPdFetchOperation : public CPageOperation {
public:
    CPdFetchOperation(CRadioBenchPage* page, const CRadioBenchPage::SOperation& texts, bool followsControls)
        : CPageOperation(page, texts), m_followsControls(followsControls)
    {
    }
    void ApplyButtons(bool controlsOn, bool locked) override
    {
        // The lock is ignored, so a running test does not turn the fetch button off; only the
        // fetch itself and, if declared, the page's controls do.
        Q_UNUSED(locked)
        for (QAbstractButton* button : Buttons())
            button->setEnabled((controlsOn || !m_followsControls) && !IsRunning());
    }

private:
    bool m_followsControls;
};

// Translates the page's declaration into the operation's and adds the choices common to these
// pages, such as stopping a test whose page was left while it was starting. A new field of the
// page's declaration reaches the operation only if it is copied here.
CStartStopOperation::SDeclaration TestDeclaration(const CStartStopTestPage::SDeclaration& page)
{
    CStartStopOperation::SDeclaration test;
    test.startButton = page.startButton;
    test.stopButton = page.stopButton;
    test.startedText = page.startedText;
    test.startFailedText = page.startFailedText;
    test.stoppedText = page.stoppedText;
    test.stopFailedText = page.stopFailedText;
    test.startFailure = CStartStopTestPage::Box(page.startFailure, page.dialog);
    test.stopFailure = CStartStopTestPage::Box(page.stopFailure, page.dialog);
    test.busy = CPageOperation::EBusy::SignalOnly;
    test.stopsWhenLeftStarting = true;
    test.startFailureTellsMessage = page.startFailureTellsMessage;
    test.startRecord = page.startRecord;
    test.testDoneRecord = page.testDoneRecord;
    test.stopDoneRecord = page.stopDoneRecord;
    return test;
}

}  // namespace

// The failure's texts are copied whatever the dialog kind; the kind travels beside them in the
// box.
CPageOperation::SBox CStartStopTestPage::Box(const SFailure& failure, EDialog dialog)
{
    CPageOperation::SBox box;
    box.dialog = dialog;
    box.title = failure.title;
    box.mainText = failure.mainText;
    box.informativeText = failure.informativeText;
    box.type = failure.type;
    return box;
}

CStartStopTestPage::SDeclaration CStartStopTestPage::SubjectDeclaration(const QString& name, const QString& subject,
                                                                      const QString& startFailedEnd,
                                                                      const QString& stopBoxTitle, const QString& slot)
{
    // With subject "Tone", startFailedEnd "..." and slot "Tone", the failed status is "Tone start
    // failed...", the box title "Tone start failed" and the done record "Slot_ToneTestDone".
    // Fields not set here keep their defaults, among them the m_start and m_stop button names.
    SDeclaration d;
    d.title = name;
    d.pageName = name;
    d.startedText = subject + QStringLiteral(" start...");
    d.startFailedText = subject + QStringLiteral(" start failed") + startFailedEnd;
    d.stoppedText = subject + QStringLiteral(" stop.");
    d.stopFailedText = subject + QStringLiteral(" stop failed.");
    d.dialog = EDialog::ResultCode;
    d.startFailure.title = subject + QStringLiteral(" start failed");
    d.stopFailure.title = stopBoxTitle;
    if (!slot.isEmpty()) {
        d.startRecord = QStringLiteral("on_m_start_clicked");
        d.testDoneRecord = QStringLiteral("Slot_") + slot + QStringLiteral("TestDone");
        d.stopDoneRecord = QStringLiteral("Slot_") + slot + QStringLiteral("TestStopDone");
    }
    return d;
}

CStartStopTestPage::CStartStopTestPage(QWidget* parent, const SDeclaration& declaration,
                                       std::unique_ptr<CRadioBenchCore> controller, QWidget* content)
    : CRadioBenchPage(parent, declaration.title, declaration.pageName, std::move(controller), content),
      m_declaration(declaration)
{
    // Only the buttons follow the page's state; the form's inputs stay usable while a test runs.
    SetControls(EControls::Buttons);
    m_test = new CStartStopOperation(this, TestDeclaration(declaration));
    // The requests go through the page's own (overridable) calls; the answers are the
    // controller's completions of the test.
    m_test->SetRequest([this](const CPageOperation::Done& done) {
        // Connected before the request goes out, so an answer given within the call is caught too.
        // The connection is made anew for each start.
        ConnectOnce(m_controller.get(), &CRadioBenchCore::Signal_TestDone, m_test,
                    [done](SEachItemOperationResult result, std::string model) { done(result, model); });
        RequestStart(BuildRequest());
    });
    m_test->SetStopRequest([this](const std::function<void(SEachItemOperationResult)>& done) {
        // The stop answer carries a result but no model, so its callback takes one argument.
        ConnectOnce(m_controller.get(), &CRadioBenchCore::Signal_TestStopDone, m_test,
                    [done](SEachItemOperationResult result) { done(result); });
        RequestStop();
    });
    // The keeper holds Start and Stop only; a fetch button added later is not among them.
    for (QAbstractButton* button : m_test->Buttons())
        m_keeper.AddWidget(button);
    // Sets the first button states, now that the operation and its request functions exist.
    ApplyOperationButtons();
}

CStartStopTestPage::~CStartStopTestPage() = default;

QAbstractButton* CStartStopTestPage::Button(const QString& objectName) const
{
    auto* button = m_content->findChild<QAbstractButton*>(objectName);
    // A wrong name is logged and null is returned, so callers must check the result.
    if (!button)
        qCCritical(lcFrameworkShell).noquote() << "---> [Page]" << m_pageName << "has no button" << objectName << "<---";
    return button;
}

// For a derived page to call once its base is constructed; until then m_fetch is null and
// IsPdFetchPending answers false.
void CStartStopTestPage::EnablePdFetch(const SPdFetch& fetch)
{
    // Kept as a member because the request function reads sendsCurrentValues at each press, long
    // after the caller's argument is gone.
    m_pdFetch = fetch;
    SOperation texts;
    texts.buttonName = fetch.button;
    texts.name = QStringLiteral("Fetch PD");
    texts.doneText = fetch.doneText;
    texts.failedText = fetch.failedText;
    m_fetch = new CPdFetchOperation(this, texts, fetch.followsControls);
    m_fetch->SetBusyKind(CPageOperation::EBusy::SignalOnly);
    m_fetch->SetPendingText(fetch.pendingText);
    m_fetch->SetFailureBox(Box(fetch.failure, fetch.dialog));
    m_fetch->SetRequest([this](const CPageOperation::Done& done) {
        // Stored before the request is sent, since RequestPdFetch may answer before it returns, as
        // the default one below does.
        m_fetchDone = done;
        RequestPdFetch(m_pdFetch.sendsCurrentValues ? PackageMemberValue() : GetDataModelText());
    });
    // Applied again so that the new fetch button gets its state as well.
    ApplyOperationButtons();
}

void CStartStopTestPage::DisableControls()
{
    // Saved ahead of the base call, while the buttons still have the states to be restored.
    if (m_declaration.keepEnableStates)
        m_keeper.SaveAndDisableAll();
    CRadioBenchPage::DisableControls();
}

void CStartStopTestPage::EnableControls()
{
    if (m_declaration.keepEnableStates)
        m_keeper.RestoreAll();
    // The buttons follow the state, not the idle pattern: a page enabled while its test runs
    // keeps Stop, so the running test can still be ended.
    CRadioBenchPage::EnableControls();
}

void CStartStopTestPage::PdFetchDone(const SEachItemOperationResult& result, const std::string& resultModel)
{
    if (!m_pdFetch.doneRecord.isEmpty())
        qCDebug(lcFrameworkGui).noquote() << m_pdFetch.doneRecord;
    // The callback is taken out and the member cleared before it is called. A fetch started from
    // within it can then store its own, and a second answer to the same fetch finds none and is
    // dropped. The explicit null is needed because a moved-from std::function has no defined
    // content.
    const CPageOperation::Done done = std::move(m_fetchDone);
    m_fetchDone = nullptr;
    if (done)
        done(result, resultModel);
}

void CStartStopTestPage::RequestStart(const std::string& request)
{
    // The page name tells the controller which test to start; stopping passes no name.
    m_controller->TestStart(m_pageName, request);
}

void CStartStopTestPage::RequestStop()
{
    m_controller->TestStop();
}

// Reached when a page enables the fetch without overriding this. It answers at once with a
// not-executed result, so the fetch ends as failed instead of waiting for an answer that nobody
// sends.
void CStartStopTestPage::RequestPdFetch(const std::string& request)
{
    Q_UNUSED(request)
    qCCritical(lcFrameworkShell).noquote() << "---> [Page]" << m_pageName << "has no power-detector fetch <---";
    PdFetchDone(SEachItemOperationResult{QString(), EQuilAppStatusCode_General_NotExecuted, QString()}, std::string());
}
