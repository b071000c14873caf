#include "View/Tx/CWcdmaDpchTxDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include <QAbstractButton>

#include "Controller/CWcdmaRadioBenchCore.h"
#include "Controller/WcdmaLogging.h"
#include "View/WcdmaPageDeclarations.h"
#include "framework/pages/PageForm.h"
#include "ui_WcdmaDpchTxDockWidget.h"
#include "ui_WcdmaDpchTxDockWidgetV7.h"

namespace {

namespace wcdma_dpch {
const QString kTitle = QStringLiteral("DPCH TX");
}  // namespace wcdma_dpch

// One power step of the running transmission. Both step buttons are on only while the
// transmission runs and no step is outstanding, so a step answered after the stop leaves them
// off.
class CWcdmaPowerStepOperation : public CPageOperation {
public:
    CWcdmaPowerStepOperation(CStartStopTestPage* page, const CRadioBenchPage::SOperation& texts,
                             const CWcdmaPowerStepOperation* other)
        : CPageOperation(page, texts), m_testPage(page), m_other(other)
    {
    }
    void ApplyButtons(bool controlsOn, bool locked) override
    {
        const bool stepping = IsRunning() || (m_other != nullptr && m_other->IsRunning());
        for (QAbstractButton* button : Buttons())
            button->setEnabled(controlsOn && !locked && !stepping &&
                               m_testPage->State() == CStartStopTestPage::EState::Running);
    }
    void SetOther(const CWcdmaPowerStepOperation* other) { m_other = other; }

private:
    CStartStopTestPage* m_testPage;
    const CWcdmaPowerStepOperation* m_other;
};

}  // namespace

CWcdmaDpchTxPage::CWcdmaDpchTxPage(QWidget* parent, QWidget* content)
    : CStartStopTestPage(parent,
                         wcdma_pages::StartStop(wcdma_dpch::kTitle, wcdma_dpch::kTitle, QStringLiteral("DpchTx"),
                                                QStringLiteral("DPCH TX stop failed")),
                         std::make_unique<CWcdmaRadioBenchCore>(), content)
{
    SPdFetch fetch;
    fetch.pendingText = QStringLiteral("Fetch power detector...");
    fetch.doneText = QStringLiteral("Fetch power detector value successfully");
    fetch.failedText = QStringLiteral("Fetch power detector value failed.");
    fetch.dialog = EDialog::ResultCode;
    fetch.failure.title = QStringLiteral("Fetch power detector value failed.");
    fetch.doneRecord = QStringLiteral("Slot_FetchPdValueDone");
    fetch.sendsCurrentValues = true;
    fetch.followsControls = true;
    EnablePdFetch(fetch);
}

CWcdmaRadioBenchCore* CWcdmaDpchTxPage::WcdmaController() const
{
    return static_cast<CWcdmaRadioBenchCore*>(Controller());
}

void CWcdmaDpchTxPage::RequestPdFetch(const std::string& request)
{
    ConnectOnce(WcdmaController(), &CWcdmaRadioBenchCore::Signal_FetchPDValueDone, this,
                [this](SEachItemOperationResult result, std::string model) { PdFetchDone(result, model); });
    WcdmaController()->FetchPDValueStart(request);
}

CWcdmaDpchTxDockWidget::CWcdmaDpchTxDockWidget(QWidget* parent) : CWcdmaDpchTxPage(parent, PageForm<Ui::WcdmaDpchTxForm>())
{
}

CWcdmaDpchTxDockWidgetV7::CWcdmaDpchTxDockWidgetV7(QWidget* parent)
    : CWcdmaDpchTxPage(parent, PageForm<Ui::WcdmaDpchTxV7Form>())
{
    const auto step = [this](const char* button, const char* name, const char* pending,
                             void (CWcdmaRadioBenchCore::*start)(std::string),
                             void (CWcdmaRadioBenchCore::*answer)(SEachItemOperationResult, std::string)) {
        SOperation texts;
        texts.buttonName = QLatin1String(button);
        texts.name = QLatin1String(name);
        texts.doneText = QStringLiteral("Set power adjustment successfully");
        texts.failedText = QStringLiteral("Set power adjustment failed.");
        auto* operation = new CWcdmaPowerStepOperation(this, texts, nullptr);
        CPageOperation::SBox box;
        box.title = QStringLiteral("Set power adjustment failed.");
        operation->SetBusyKind(CPageOperation::EBusy::SignalOnly).SetPendingText(QLatin1String(pending)).SetFailureBox(box);
        operation->SetRequest([this, start, answer](const CPageOperation::Done& done) {
            ConnectOnce(WcdmaController(), answer, this, [done](SEachItemOperationResult result, std::string model) {
                qCDebug(lcWcdmaPages).noquote() << "Slot_DpchTxPowerAdjustmentDone";
                done(result, model);
            });
            (WcdmaController()->*start)(BuildRequest());
        });
        return operation;
    };
    auto* up = step("m_pwrUp", "Power up", "Set power up 1db...", &CWcdmaRadioBenchCore::DpchTxPowerUpStart,
                    &CWcdmaRadioBenchCore::Signal_DpchTxPowerUpDone);
    auto* down = step("m_pwrDown", "Power down", "Set power down 1db...", &CWcdmaRadioBenchCore::DpchTxPowerDownStart,
                      &CWcdmaRadioBenchCore::Signal_DpchTxPowerDownDone);
    up->SetOther(down);
    down->SetOther(up);
    ApplyOperationButtons();
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaDpchTxDockWidget)
QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaDpchTxDockWidgetV7)
