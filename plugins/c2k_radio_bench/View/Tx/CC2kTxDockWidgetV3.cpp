#include "View/Tx/CC2kTxDockWidgetV3.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QJsonDocument>

#include "Controller/C2kLogging.h"
#include "Controller/CC2kBenchCore.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "View/C2kPageBoxes.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_C2kTxDockWidgetV3.h"

namespace {

const QString kC2kTxTitle = QStringLiteral("TX");
const QString kC2kTxCheck = QStringLiteral("Please check the TX config setting or SW stability.");

// The fixed box of a failed TX operation: its title also as the sub text, no detail.
CStartStopTestPage::SFailure C2kTxFailure(const char* title)
{
    return CStartStopTestPage::SFailure{QLatin1String(title), kC2kTxCheck, QLatin1String(title), EMessageBoxType_Error};
}

CStartStopTestPage::SDeclaration C2kTxDeclaration()
{
    CStartStopTestPage::SDeclaration d;
    d.title = kC2kTxTitle;
    d.pageName = kC2kTxTitle;
    d.startedText = QStringLiteral("TX start...");
    d.startFailedText = QStringLiteral("TX start failed.");
    d.stoppedText = QStringLiteral("TX stop.");
    d.stopFailedText = QStringLiteral("TX stop failed.");
    d.dialog = CStartStopTestPage::EDialog::OwnBox;
    d.startFailure = C2kTxFailure("TX start failed");
    d.stopFailure = C2kTxFailure("TX stop failed");
    d.startRecord = QStringLiteral("on_m_start_clicked");
    d.testDoneRecord = QStringLiteral("Slot_TxTestDone");
    d.stopDoneRecord = QStringLiteral("Slot_TxTestStopDone");
    return d;
}

// An operation of the TX page beside the transmission: its button is on where `allowed` says
// so and it is not running. A holding one (the sweep, the TX gain read) keeps the start and the
// other holding one off while it runs, as they share the test completion.
class CC2kTxOperation : public CPageOperation {
public:
    CC2kTxOperation(CStartStopTestPage* page, const CRadioBenchPage::SOperation& texts, bool holds,
                    std::function<bool()> allowed, const char* keptOff = nullptr)
        : CPageOperation(page, texts), m_holds(holds), m_allowed(std::move(allowed))
    {
        SetBusyKind(EBusy::SignalOnly);
        if (keptOff != nullptr)
            AddButton(QLatin1String(keptOff));
    }

    void ApplyButtons(bool controlsOn, bool locked) override
    {
        const QList<QAbstractButton*> buttons = Buttons();
        for (QAbstractButton* button : buttons) {
            if (button == buttons.first())
                button->setEnabled(controlsOn && !(m_holds && locked) && !IsRunning() && m_allowed());
            else if (IsRunning())
                button->setEnabled(false);  // a further button this operation keeps off while it runs
        }
        ApplyStop();
    }
    bool IsLocking() const override { return m_holds && IsRunning(); }
    bool CanLock() const override { return m_holds; }

    // While this operation runs, `stop` is on and a press asks `request` to end it (unless
    // `othersStop` says the press already stops the page's test, whose stop ends it too); a tab
    // change or a closed window asks the same.
    void StopsWith(QAbstractButton* stop, std::function<bool()> othersStop, std::function<void()> request)
    {
        m_stopButton = stop;
        m_stopRequest = std::move(request);
        // A run ended on request is no failure: its status says so, and no box interrupts the
        // person who asked (or the window that is closing).
        SetAnswerDisplay([this](SEachItemOperationResult result, std::string) {
            if (result.m_resultCode == EQuilAppStatusCode_General_StoppedByUser)
                return Status(result.m_message);
            if (result.m_resultCode == EQuilAppStatusCode_Success)
                return Status(m_texts.doneText);
            if (m_isDialogFirst)
                ShowFailure(m_box, result);
            Status(m_texts.failedText);
            if (!m_isDialogFirst)
                ShowFailure(m_box, result);
        });
        if (stop != nullptr)
            QObject::connect(stop, &QAbstractButton::clicked, this, [this, othersStop] {
                if (IsRunning() && !othersStop())
                    m_stopRequest();
            });
    }
    void ApplyStop() const
    {
        if (m_stopButton != nullptr && IsRunning())
            m_stopButton->setEnabled(true);
    }
    void Leave() override
    {
        if (IsRunning() && m_stopRequest)
            m_stopRequest();
    }

private:
    bool m_holds;
    std::function<bool()> m_allowed;
    QAbstractButton* m_stopButton = nullptr;
    std::function<void()> m_stopRequest;
};

// A request answered by the controller's next test completion: the test `testName` with the
// page's values.
std::function<void(const CPageOperation::Done&)> C2kTxTest(CRadioBenchPage* page, QObject* context, const char* testName,
                                                            const char* startRecord, const char* doneRecord)
{
    const QString test = QLatin1String(testName);
    return [page, context, test, startRecord, doneRecord](const CPageOperation::Done& done) {
        qCDebug(lcC2kPages).noquote() << startRecord;
        ConnectOnce(page->Controller(), &CRadioBenchCore::Signal_TestDone, context,
                    [done, doneRecord](SEachItemOperationResult result, std::string model) {
                        qCDebug(lcC2kPages).noquote() << doneRecord;
                        done(result, model);
                    });
        page->Controller()->TestStart(test, page->PackageMemberValue());
    };
}

}  // namespace

CC2kTxDockWidgetV3::CC2kTxDockWidgetV3(QWidget* parent)
    : CStartStopTestPage(parent, C2kTxDeclaration(), std::make_unique<CC2kRadioBenchCore>(),
                         PageForm<Ui::C2kTxFormV3>())
{
    resize(967, 624);
    const auto state = [this] { return State(); };

    SPdFetch fetch;
    fetch.button = QStringLiteral("m_btnFetch");
    fetch.pendingText = QStringLiteral("Power detector fetch...");
    fetch.doneText = QStringLiteral("Power detector fetch successfully.");
    fetch.failedText = QStringLiteral("Power detector fetch failed.");
    fetch.dialog = EDialog::ResultCode;
    fetch.failure.title = QStringLiteral("Power detector fetch failed");
    fetch.doneRecord = QStringLiteral("Slot_FetchPdValueDone");
    fetch.sendsCurrentValues = false;  // the model as last sent or read
    fetch.followsControls = true;
    EnablePdFetch(fetch);

    // Re-Config: while the target transmits; Stop waits for its answer.
    auto* config = new CC2kTxOperation(
        this, C2kOperationTexts("m_btnConfig", "Re-Config", "TX re-config successfully", "TX re-config failed."), false,
        [state] { return state() == EState::Running; }, "m_stop");
    config->SetFailureBox(Box(C2kTxFailure("TX re-config failed"), EDialog::OwnBox));
    config->SetRequest([this](const CPageOperation::Done& done) {
        qCDebug(lcC2kPages).noquote() << "on_m_btnConfig_clicked";
        ConnectOnce(C2kController(), &CC2kRadioBenchCore::Signal_TxConfigDone, this,
                    [done](SEachItemOperationResult result) {
                        qCDebug(lcC2kPages).noquote() << "Slot_TxConfigDone";
                        done(result, std::string());
                    });
        C2kController()->TxConfigStart(PackageMemberValue());
    });

    auto* sweep =
        new CC2kTxOperation(this, C2kOperationTexts("m_btnSweep", "Sweep", "TX sweep finished.", "TX sweep failed."), true,
                            [state] { return state() != EState::Starting; });
    sweep->SetFailureBox(Box(C2kTxFailure("TX sweep failed"), EDialog::OwnBox));
    sweep->SetPendingText(QStringLiteral("TX sweep start..."));
    sweep->SetRequest(C2kTxTest(this, sweep, "TxSweep", "on_m_btnSweep_clicked", "Slot_TxSweepDone"));
    // A sweep of many steps can be ended like the transmission: Stop, a tab change, a close.
    sweep->StopsWith(Button(QStringLiteral("m_stop")), [state] { return state() == EState::Running; },
                     [this] { Controller()->TestStop(); });

    // The TX gain read: its answer becomes the page's model, so later requests carry it.
    auto* gain = new CC2kTxOperation(this,
                                     C2kOperationTexts("m_btnGetTxGainSetting", "TX gain", "Get TX gain setting successfully",
                                                       "Get TX gain setting failed."),
                                     true, [state] { return state() != EState::Starting; });
    gain->SetRequest(C2kTxTest(this, gain, "GetTxGain", "CC2kTxDockWidgetV3::on_m_btnGetTxGainSetting_clicked()",
                               "CC2kTxDockWidgetV3::Slot_GetTxGainDone"));
    gain->SetAnswerDisplay([this, gain](SEachItemOperationResult result, std::string model) {
        if (result.m_resultCode != 0) {
            emit Signal_UpdateStatus(gain->Texts().failedText, 0);
            ShowErrorMessageBox(result, gain->Texts().failureTitle);
            return;
        }
        if (!model.empty()) {
            SetDataModel(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object());
            UpdateWidget(DataModel());
        }
        emit Signal_UpdateStatus(gain->Texts().doneText, 0);
    });

    // The sweep is offered on the V3 interface only.
    if (QAbstractButton* button = Button(QStringLiteral("m_btnSweep")))
        button->setVisible(CC2kBenchCore::GetInstance()->GetC2kVersionInfo() == QLatin1String("V3"));
    ApplyOperationButtons();

    // A CW tone sends no channel settings (the V1 TX on record carries them for a modulated
    // signal alone, and the page model turns their boxes off): their tool tip says so.
    for (const char* member : {"channelType", "radioConfig", "1xChannelType", "rate", "txPreamble"})
        if (auto* box = findChild<QWidget*>(QStringLiteral("cmdIf_request_group1_memberProperty_") + QLatin1String(member))) {
            m_channelBoxes << box;
            box->installEventFilter(this);
        }
    const auto showTips = [this] {
        for (QWidget* box : m_channelBoxes)
            ShowChannelTip(box);
    };
    for (const char* member : {"sigType", "rfMode"})
        if (auto* selector = findChild<QComboBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_") + QLatin1String(member)))
            connect(selector, &QComboBox::currentTextChanged, this, showTips);
    showTips();
}

bool CC2kTxDockWidgetV3::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        if (auto* box = qobject_cast<QWidget*>(watched); box != nullptr && m_channelBoxes.contains(box))
            ShowChannelTip(box);
    return CStartStopTestPage::eventFilter(watched, event);
}

void CC2kTxDockWidgetV3::ShowChannelTip(QWidget* box) const
{
    const auto* sigType = findChild<QComboBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_sigType"));
    const bool cwTone = sigType != nullptr && sigType->currentText().endsWith(QLatin1String("CW TONE"));
    const QString tip = !box->isEnabled() && cwTone ? QStringLiteral("A CW tone is sent without channel settings") : QString();
    if (box->toolTip() != tip)
        box->setToolTip(tip);
}

CC2kTxDockWidgetV3::~CC2kTxDockWidgetV3() = default;

CC2kRadioBenchCore* CC2kTxDockWidgetV3::C2kController() const
{
    return static_cast<CC2kRadioBenchCore*>(Controller());
}

void CC2kTxDockWidgetV3::RequestPdFetch(const std::string& request)
{
    ConnectOnce(C2kController(), &CC2kRadioBenchCore::Signal_FetchPDValueDone, this,
                [this](SEachItemOperationResult result, std::string model) { PdFetchDone(result, model); });
    C2kController()->FetchPDValueStart(request);
}

QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kTxDockWidgetV3)
