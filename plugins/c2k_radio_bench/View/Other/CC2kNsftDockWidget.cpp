#include "View/Other/CC2kNsftDockWidget.h"

#include "Controller/C2kLogging.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "framework/operations/CPageOperation.h"
#include "framework/model/JsonModelPath.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_C2kNsftDockWidget.h"

namespace {

// One NSFT step: its buttons are on only in the NSFT mode it starts from.
class CC2kNsftStep : public CPageOperation {
public:
    CC2kNsftStep(CRadioBenchPage* page, const CRadioBenchPage::SOperation& texts, std::function<bool()> allowed)
        : CPageOperation(page, texts), m_allowed(std::move(allowed))
    {
    }
    void ApplyButtons(bool controlsOn, bool locked) override
    {
        CPageOperation::ApplyButtons(controlsOn && m_allowed(), locked);
    }

private:
    std::function<bool()> m_allowed;
};

}  // namespace

CC2kNsftDockWidget::CC2kNsftDockWidget(QWidget* parent)
    : CRadioBenchPage(parent, QStringLiteral("NSFT"), QStringLiteral("Nsft"), std::make_unique<CC2kRadioBenchCore>(),
                      PageForm<Ui::C2kNsftForm>())
{
    SetControls(EControls::Buttons);
    resize(615, 456);
    m_enter = AddStep("m_btnEnter", "Enter", "Enter NSFT mode successfully", "Enter NSFT mode failed", false);
    CPageOperation* start = AddStep("m_btnStart", "Start", "NSFT start successfully", "NSFT start failed", true);
    start->SetPendingText(QStringLiteral("NSFT start..."));
    CPageOperation* fetch = AddStep("m_btnFetch", "Fetch", "NSFT fetch FER successfully", "NSFT fetch FER failed", true);
    fetch->SetPendingText(QStringLiteral("NSFT fetch FER..."));
    m_exit = AddStep("m_btnExit", "Exit", "Exit NSFT mode successfully", "Exit NSFT mode failed", true);
    // The NSFT mode runs from Enter until Exit, as a test runs from its Start until its Stop.
    DeclareTestButtons(QStringLiteral("m_btnEnter"), QStringLiteral("m_btnExit"));
    ApplyOperationButtons();
}

CC2kNsftDockWidget::~CC2kNsftDockWidget() = default;

CPageOperation* CC2kNsftDockWidget::AddStep(const char* button, const char* step, const char* done, const char* failed,
                                            bool inMode)
{
    SOperation texts;
    texts.buttonName = QLatin1String(button);
    texts.name = QLatin1String(step);
    texts.doneText = QLatin1String(done);
    texts.failedText = QLatin1String(failed);
    auto* operation = new CC2kNsftStep(this, texts, [this, inMode] { return m_isInNsftMode == inMode; });
    operation->SetFailureBox(CPageOperation::SBox{CPageOperation::EDialog::OwnBox, QStringLiteral("NSFT failed"),
                                                  QStringLiteral("Please check the NSFT setting or SW stability."),
                                                  texts.failedText, EMessageBoxType_Error, true});
    const QString stepName = texts.name;
    const bool packages = stepName != QLatin1String("Fetch");
    operation->SetRequest([this, stepName, packages](const CPageOperation::Done& answered) {
        if (stepName == QLatin1String("Enter") || stepName == QLatin1String("Start"))
            qCDebug(lcC2kPages).noquote() << "on_m_btn" + stepName + "_clicked";
        // Fetch sends the model as the last packaging left it.
        const std::string request = packages ? PackageMemberValue() : ToCompactModelText(DataModel());
        auto* controller = static_cast<CC2kRadioBenchCore*>(Controller());
        ConnectOnce(controller, &CC2kRadioBenchCore::Signal_NsftTestDone, this,
                    [answered, stepName](SEachItemOperationResult result, std::string model) {
                        qCDebug(lcC2kPages).noquote() << "Slot_Nsft" + stepName + "Done";
                        answered(result, stepName == QLatin1String("Fetch") ? model : std::string());
                    });
        controller->NsftTest(stepName, request);
    });
    return operation;
}

void CC2kNsftDockWidget::EnableControls()
{
    // Every step's answer sets the mode again (HandleAnswer) after its busy state has ended here.
    m_isInNsftMode = false;
    CRadioBenchPage::EnableControls();
}

void CC2kNsftDockWidget::HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result)
{
    const bool ok = result.m_resultCode == 0;
    if (&operation == m_enter)
        m_isInNsftMode = ok;
    else
        m_isInNsftMode = &operation != m_exit;
    ApplyOperationButtons();
    // In NSFT mode the plug-in stays busy for the host until the next step has finished.
    if (&operation == m_enter && ok)
        emit Signal_PluginIsBusy(true);
    if (m_isExitWanted) {
        m_isExitWanted = false;
        // After the step's own status text and box, as its Exit button would be pressed then.
        if (m_isInNsftMode)
            QMetaObject::invokeMethod(this, [this] { StopTest(); }, Qt::QueuedConnection);
    }
}

bool CC2kNsftDockWidget::IsTestUnderway() const
{
    return CRadioBenchPage::IsTestUnderway() || m_isInNsftMode;
}

void CC2kNsftDockWidget::StopTest()
{
    // A target idling in NSFT mode is taken out; a running step is left alone on a tab change,
    // and followed by the exit when the window closes.
    if (m_isInNsftMode && !IsBusy())
        m_exit->Trigger();
    else if (IsBusy() && IsClosing())
        m_isExitWanted = true;
}

QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kNsftDockWidget)
