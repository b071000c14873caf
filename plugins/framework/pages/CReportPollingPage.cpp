#include "framework/pages/CReportPollingPage.h"

#include "framework/model/FrameworkLogging.h"
#include "framework/pages/IReportPolling.h"
#include "framework/model/JsonModelPath.h"

#include <QAbstractButton>
#include <QDebug>
#include <QHideEvent>
#include <QJsonDocument>
#include <QShowEvent>

namespace {

constexpr int kDefaultPeriodMs = 1000;

}  // namespace

CReportPollingPage::CReportPollingPage(QWidget* parent, const QString& title, const QString& pageName,
                                       std::unique_ptr<CRadioBenchCore> controller, QWidget* content,
                                       const SPolling& polling)
    // The kind's own Start/Stop lookup finds no push buttons here: this page wires its own.
    : CTestPage(parent, title, pageName, std::move(controller), content, SOperation(), false),
      m_polling(polling),
      m_reports(dynamic_cast<IReportPolling*>(m_controller.get()))
{
    Q_ASSERT_X(m_reports, "CReportPollingPage", "the controller must implement IReportPolling");
    m_startButton = Button(m_polling.startButton);
    m_stopButton = Button(m_polling.stopButton);
    m_resetButton = Button(m_polling.resetButton);
    if (!m_polling.clearButton.isEmpty())
        m_clearButton = Button(m_polling.clearButton);
    for (QAbstractButton* button : {m_startButton, m_stopButton, m_resetButton, m_clearButton})
        if (button)
            m_enableStateKeeper.AddWidget(button);
    SetButtons(true, false, true);
    DeclareTestButtons(m_polling.startButton, m_polling.stopButton);
    if (m_startButton)
        connect(m_startButton, &QAbstractButton::clicked, this, &CReportPollingPage::StartClicked);
    if (m_stopButton)
        connect(m_stopButton, &QAbstractButton::clicked, this, &CReportPollingPage::StopClicked);
    if (m_resetButton)
        connect(m_resetButton, &QAbstractButton::clicked, this, &CReportPollingPage::ResetClicked);
    if (m_clearButton)
        connect(m_clearButton, &QAbstractButton::clicked, this, [this] { ClearClicked(m_polling.clearButton); });
    for (const QString& name : m_polling.anytimeClearButtons)
        if (QAbstractButton* button = Button(name))
            connect(button, &QAbstractButton::clicked, this, [this, name] { ClearClicked(name); });
    m_reportTimer.setSingleShot(false);
    connect(&m_reportTimer, &QTimer::timeout, this, &CReportPollingPage::Slot_ReportTimerTimeout);
    connect(m_controller.get(), &CRadioBenchCore::Signal_TestStopDone, this, &CReportPollingPage::StopDone);
}

CReportPollingPage::~CReportPollingPage()
{
    m_reportTimer.stop();
}

QAbstractButton* CReportPollingPage::Button(const QString& name) const
{
    auto* button = m_content->findChild<QAbstractButton*>(name);
    if (!button)
        qCCritical(lcFrameworkShell).noquote() << "---> [Page]" << m_pageName << "has no button" << name << "<---";
    return button;
}

void CReportPollingPage::SetButtons(bool start, bool stop, bool reset)
{
    if (m_startButton)
        m_startButton->setEnabled(start);
    if (m_stopButton)
        m_stopButton->setEnabled(stop);
    if (m_resetButton)
        m_resetButton->setEnabled(reset);
    if (m_clearButton)
        m_clearButton->setEnabled(start && !(m_polling.clearOffOnceStarted && m_hasStarted));
}

void CReportPollingPage::Busy(bool busy)
{
    emit Signal_PluginIsBusy(busy);
}

void CReportPollingPage::Status(const QString& text)
{
    if (!text.isEmpty())
        emit Signal_UpdateStatus(text, 0);
}

QString CReportPollingPage::OwnText(const QString& own, const char* subjectText) const
{
    return own.isNull() ? m_polling.subject + QLatin1String(subjectText) : own;
}

void CReportPollingPage::RequestStop()
{
    m_controller->TestStop();
}

void CReportPollingPage::DisableControls()
{
    if (m_polling.explicitButtons)
        SetButtons(false, false, false);
    else
        m_enableStateKeeper.SaveAndDisableAll();
}

void CReportPollingPage::EnableControls()
{
    // The buttons of the page's state: idle ones on a running test would leave it without Stop.
    if (m_polling.explicitButtons) {
        switch (m_state) {
        case EState::Idle:
            SetButtons(true, false, true);
            break;
        case EState::Stopping:
            SetButtons(false, false, false);
            break;
        default:
            SetButtons(false, !m_stopAfterStart, false);
            break;
        }
    } else
        m_enableStateKeeper.RestoreAll();
}

void CReportPollingPage::OperationButtons()
{
    // Stop stays on while the operation is in flight.
    if (m_polling.explicitButtons)
        SetButtons(false, true, false);
    else
        m_enableStateKeeper.SaveAndDisableAll();
}

void CReportPollingPage::RestoreButtons()
{
    if (m_polling.explicitButtons)
        SetButtons(true, false, true);
    else
        m_enableStateKeeper.RestoreAll();
}

void CReportPollingPage::StartClicked()
{
    qCDebug(lcFrameworkGui).noquote() << objectName() << "on_m_start_clicked()";
    OperationButtons();
    Busy(true);
    m_state = EState::Starting;
    m_leftWhileStarting = false;
    m_stopAfterStart = false;
    ++m_run;
    const std::string request = BuildRequest();
    // The period of this run is the one Start packaged (the clean's answer replaces the model).
    QJsonObject model = DataModel();
    m_period = GetJsonIntByPath(model, m_polling.periodPath);
    CleanReport();
    m_controller->TestStart(m_pageName, request);
}

void CReportPollingPage::CleanReport()
{
    m_cleanPending = true;
    const int run = m_run;
    m_reports->CleanReportStart(GetDataModelText(), [this, run](SEachItemOperationResult, std::string model) {
        if (run != m_run)
            return;
        m_cleanPending = false;
        AdoptModel(model);
        if (!m_polling.cleanDoneLog.isEmpty())
            qCDebug(lcFrameworkGui).noquote() << m_polling.cleanDoneLog;
        AppendWidget(DataModel());
        // Rows a clean left stay on the screen, not in the model the polls send.
        TakeReportRows(EditDataModel());
    });
}

void CReportPollingPage::ClearClicked(const QString& button)
{
    qCDebug(lcFrameworkGui).noquote() << objectName() << QStringLiteral("on_%1_clicked()").arg(button);
    ++m_run;  // a poll answer still on its way belongs to the rows cleared here
    CleanReport();
}

void CReportPollingPage::HandleTestDone(const SEachItemOperationResult& result, const std::string&)
{
    int period = m_period;
    qCDebug(lcFrameworkGui).noquote() << objectName() << "test done, report period =" << period;
    Busy(false);
    m_stopAfterStart = m_stopAfterStart && result.m_resultCode == 0;
    if (result.m_resultCode != 0) {
        m_state = EState::Idle;
        RestoreButtons();
        Status(OwnText(m_polling.texts.startFailed, " test failed..."));
        ShowErrorMessageBox(result, OwnText(m_polling.texts.startFailedTitle, " test failed"));
        return;
    }
    m_state = EState::Running;
    m_hasStarted = true;
    m_pollFailing = false;
    Status(OwnText(m_polling.texts.started, " test started..."));
    if (period <= 0)
        period = kDefaultPeriodMs;  // a model without a period must not poll in a busy loop
    // A page its window no longer shows sends no poll (it stops the test below).
    if (isVisible())
        m_reportTimer.start(period);
    else
        m_reportTimer.setInterval(period);
    SetButtons(false, true, !m_polling.explicitButtons);
    // Left while starting and not back: the test stops as it would have when it was left.
    // A Stop pressed while starting goes out now, behind the start it would otherwise overtake.
    if (m_stopAfterStart) {
        m_stopAfterStart = false;
        m_leftWhileStarting = false;
        SendStop();
        return;
    }
    if (m_leftWhileStarting && (!isEnabled() || !isVisible())) {
        qCDebug(lcFrameworkGui).noquote() << objectName() << "left while starting: stopping the test";
        StopClicked();
    }
    m_leftWhileStarting = false;
}

void CReportPollingPage::Slot_ReportTimerTimeout()
{
    if (m_pollInFlight || m_cleanPending)
        return;  // the outstanding request answers first; ticks do not pile up requests
    m_pollInFlight = true;
    const int run = m_run;
    m_reports->FetchReportStart(GetDataModelText(), [this, run](SEachItemOperationResult result, std::string model) {
        ReportDone(run, result, model);
    });
}

void CReportPollingPage::ReportDone(int run, const SEachItemOperationResult& result, const std::string& model)
{
    m_pollInFlight = false;
    if (run != m_run)
        return;
    if (result.m_resultCode != 0) {
        const QString& own = m_polling.texts.reportFailed;
        Status(own.isNull() ? m_polling.subject + QStringLiteral(" get report failed...") : own + result.m_message);
        if (!m_pollFailing && m_polling.reportFailureBox) {
            m_pollFailing = true;
            ShowErrorMessageBox(result, m_polling.subject + QStringLiteral(" get report failed"));
        }
        // An answer without a model never reached the builder: nothing of it is shown.
        const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(model)).object();
        if (m_polling.showFailedAnswer && !answer.isEmpty())
            ShowAnswer(answer);
        return;
    }
    m_pollFailing = false;
    ShowAnswer(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object());
    // A report that answers after the stop still shows its rows but leaves the stop's text.
    if (m_state != EState::Idle)
        Status(OwnText(m_polling.texts.reportDone, " get report done."));
}

void CReportPollingPage::ShowAnswer(QJsonObject answer)
{
    // The poll sent the model without the rows shown, so the answer holds this poll's rows only:
    // they go to the tables and out of the model, and neither the text sent nor the one read
    // back grows with the rows of the run.
    AppendReportRows(answer);
    SetDataModel(answer);
    ReportShown();
}

void CReportPollingPage::AdoptModel(const std::string& model)
{
    SetDataModel(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object());
}

void CReportPollingPage::StopClicked()
{
    qCDebug(lcFrameworkGui).noquote() << objectName() << "on_m_stop_clicked()";
    if (m_state == EState::Starting) {
        // Only with explicit buttons is Stop on while starting.
        if (m_stopButton)
            m_stopButton->setEnabled(false);
        m_stopAfterStart = true;
        return;
    }
    SendStop();
}

void CReportPollingPage::SendStop()
{
    if (m_polling.explicitButtons) {
        if (m_stopButton)
            m_stopButton->setEnabled(false);
    } else {
        m_enableStateKeeper.SaveAndDisableAll();
    }
    Busy(true);
    m_state = EState::Stopping;
    if (m_polling.stopTimerAtClick)
        m_reportTimer.stop();
    RequestStop();
}

void CReportPollingPage::StopDone(const SEachItemOperationResult& result)
{
    if (m_state != EState::Stopping)
        return;  // a stop of another page's controller relay, or of an earlier run
    Busy(false);
    if (result.m_resultCode != 0) {
        m_state = EState::Running;
        if (m_polling.explicitButtons) {
            if (m_stopButton)
                m_stopButton->setEnabled(true);
        } else {
            m_enableStateKeeper.RestoreAll();
        }
        Status(OwnText(m_polling.texts.stopFailed, " test stop failed..."));
        ShowErrorMessageBox(result, OwnText(m_polling.texts.stopFailedTitle, " test stop failed"));
        return;
    }
    m_state = EState::Idle;
    SetButtons(true, false, true);
    Status(OwnText(m_polling.texts.stopped, " test stopped."));
    m_reportTimer.stop();
}

void CReportPollingPage::ResetClicked()
{
    qCDebug(lcFrameworkGui).noquote() << objectName() << "on_resetPushButton_clicked()";
    OperationButtons();
    Busy(true);
    m_beforeReset = m_state;
    m_state = EState::Resetting;
    m_reports->ResetCounterStart([this](SEachItemOperationResult result) {
        Busy(false);
        // A Stop pressed during the reset owns the buttons until its answer.
        if (m_state != EState::Stopping) {
            m_state = m_beforeReset;
            RestoreButtons();
        }
        // Left while the reset ran: the running test stops as it would have then.
        const bool stopNow = m_stopAfterReset && m_state == EState::Running;
        m_stopAfterReset = false;
        if (stopNow) {
            qCDebug(lcFrameworkGui).noquote() << objectName() << "left while resetting: stopping the test";
            SendStop();
        }
        if (result.m_resultCode != 0) {
            Status(OwnText(m_polling.texts.resetFailed, " reset counter failed..."));
            ShowErrorMessageBox(result, OwnText(m_polling.texts.resetFailedTitle, " reset counter failed"));
            return;
        }
        Status(OwnText(m_polling.texts.resetDone, " reset counter done."));
    });
}

void CReportPollingPage::StopTest()
{
    if (m_stopButton && m_stopButton->isEnabled() && m_state == EState::Running) {
        StopClicked();
        return;
    }
    if (m_state == EState::Starting)
        m_leftWhileStarting = true;
    if (m_state == EState::Resetting && m_beforeReset == EState::Running)
        m_stopAfterReset = true;
}

bool CReportPollingPage::IsTestUnderway() const
{
    return CTestPage::IsTestUnderway() || m_state == EState::Starting || m_state == EState::Stopping ||
           m_state == EState::Resetting || m_pollInFlight || m_cleanPending;
}

void CReportPollingPage::hideEvent(QHideEvent* event)
{
    // The base stops a running test first; its answer stops the polling too, and a stop that
    // fails leaves no poll going in a window nobody sees.
    CTestPage::hideEvent(event);
    if (!event->spontaneous())
        m_reportTimer.stop();
}

void CReportPollingPage::showEvent(QShowEvent* event)
{
    CTestPage::showEvent(event);
    if (!event->spontaneous() && m_state == EState::Running && !m_reportTimer.isActive())
        m_reportTimer.start();
}
