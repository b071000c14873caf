#include "View/Tx/CNrPuschTxPage.h"

#include "Controller/CNrRadioBenchViewCtrl.h"
#include "framework/model/FrameworkLogging.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDebug>

namespace {

const QString kSyncType = QStringLiteral("cmdIf_request_group1_memberProperty_syncType");

// The calculator's button follows the page's controls, the test's state and what last decided
// the offer: a sync-type change offers it by its text, and the steps that turn it on again
// (EnableControls, a finished calculation, on the normal page a failed start or a stop) offer it
// whatever sync type is chosen.
class CDlFrequencyOperation : public CPageOperation {
public:
    CDlFrequencyOperation(CStartStopTestPage* page, const CRadioBenchPage::SOperation& texts, bool whileRunning)
        : CPageOperation(page, texts), m_testPage(page), m_whileRunning(whileRunning)
    {
    }
    void Offer(bool offered) { m_offered = offered; }
    void ApplyButtons(bool controlsOn, bool locked) override
    {
        using EState = CStartStopTestPage::EState;
        const EState state = m_testPage->State();
        const bool on = controlsOn && !locked && !IsRunning() && m_offered &&
                        (state == EState::Idle || (m_whileRunning && state == EState::Running));
        for (QAbstractButton* button : Buttons())
            button->setEnabled(on);
    }

private:
    CStartStopTestPage* m_testPage;
    bool m_whileRunning;
    bool m_offered = false;  // the form's button starts off
};

void Offer(CPageOperation* calculator, bool offered)
{
    static_cast<CDlFrequencyOperation*>(calculator)->Offer(offered);
}

}  // namespace

CStartStopTestPage::SDeclaration CNrPuschTxPage::Declaration(const QString& title, const QString& pageName,
                                                             const QString& slot)
{
    SDeclaration d = SubjectDeclaration(title, QStringLiteral("Pusch TX"), QStringLiteral("..."),
                                        QStringLiteral("Pusch TX stop failed"), slot);
    d.pageName = pageName;
    return d;
}

CNrPuschTxPage::CNrPuschTxPage(QWidget* parent, const SDeclaration& declaration, QWidget* content,
                               bool calculatesWhileRunning, const QString& dlFreqDoneRecord)
    : CStartStopTestPage(parent, declaration, std::make_unique<CNrRadioBenchViewCtrl>(), content)
{
    SOperation texts;
    texts.buttonName = QStringLiteral("m_btnCalculate");
    texts.name = QStringLiteral("Calculate DL frequency");
    texts.doneText = QStringLiteral("Finish fetch DL frequence.");
    texts.failedText = texts.doneText;
    m_calculate = new CDlFrequencyOperation(this, texts, calculatesWhileRunning);
    m_offersAfterTest = !calculatesWhileRunning;
    m_calculate->SetPendingText(QStringLiteral("Start fetch DL frequence..."));
    // The answer is always shown: a failed query is the "ERROR" text and the integrity message.
    m_calculate->SetFailureBox(CPageOperation::SBox{CPageOperation::EDialog::None, {}, {}, {}, EMessageBoxType_Error});
    m_calculate->SetRequest([this, dlFreqDoneRecord](const CPageOperation::Done& done) {
        ConnectOnce(NrController(), &CNrRadioBenchViewCtrl::Signal_GetPuschTxDlFreqDone, m_calculate,
                    [done, dlFreqDoneRecord](std::string resultModel) {
                        qCDebug(lcFrameworkGui).noquote() << dlFreqDoneRecord;
                        done(SEachItemOperationResult{}, resultModel);
                    });
        NrController()->GetPuschTxDlFreqStart(m_pageName, PackageMemberValue());
    });
    // The test's state changes set every button anew; a sync-type change does too.
    if (auto* sync = Content()->findChild<QComboBox*>(kSyncType))
        connect(sync, &QComboBox::currentTextChanged, this, [this](const QString& text) {
            Offer(m_calculate, IsSyncing(text));
            ApplyOperationButtons();
        });
    ApplyOperationButtons();
}

void CNrPuschTxPage::EnableControls()
{
    Offer(m_calculate, true);
    CStartStopTestPage::EnableControls();
}

void CNrPuschTxPage::HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result)
{
    CStartStopTestPage::HandleAnswer(operation, result);
    // A test's answer that leaves it idle is a failed start or a stop.
    const bool testEnded = &operation == TestOperation() && State() == EState::Idle;
    if (&operation == m_calculate || (m_offersAfterTest && testEnded)) {
        Offer(m_calculate, true);
        ApplyOperationButtons();
    }
}

CNrRadioBenchViewCtrl* CNrPuschTxPage::NrController() const
{
    return static_cast<CNrRadioBenchViewCtrl*>(m_controller.get());
}

void CNrPuschTxPage::RequestStop()
{
    NrController()->NrTestStop();
}
