// The page operations on a small page whose requests are answered by hand: buttons, busy state,
// status texts, the failure dialog and the enable rules of each kind.
#include "ShellFixtures.h"

#include "framework/operations/CFileGenerationOperation.h"
#include "framework/operations/CMeasureOperation.h"
#include "framework/shell/CRadioBenchCore.h"
#include "framework/operations/CStartStopOperation.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

QWidget* ButtonForm()
{
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    for (const char* name : {"go", "halt", "other", "own"}) {
        auto* button = new QPushButton(QLatin1String(name), form);
        button->setObjectName(QLatin1String(name));
        layout->addWidget(button);
    }
    return form;
}

class COperationPage : public CRadioBenchPage {
public:
    explicit COperationPage(EControls controls)
        : CRadioBenchPage(nullptr, QString::fromUtf8("Ops"), QString::fromUtf8("Ops"),
                          std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance()), ButtonForm())
    {
        SetControls(controls);
        ConnectButton(QString::fromUtf8("own"), [] {});
    }
    using CRadioBenchPage::ApplyOperationButtons;
    bool IsKeepCurrentValue() override { return false; }
    void HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult&) override
    {
        m_answered << operation.Name();
    }
    bool On(const char* name) const { return findChild<QPushButton*>(QLatin1String(name))->isEnabled(); }

    QStringList m_answered;
};

SEachItemOperationResult Result(int code)
{
    return SEachItemOperationResult{QString(), code, code ? QString::fromUtf8("broken") : QString()};
}

class PageOperationTest : public CShellTest {};

// The one-shot kinds: pending text, busy in between, the answer's texts, dialog and hook.
TEST_F(PageOperationTest, OneShotOperationsReportTheirAnswer)
{
    enum class EKind { Measure, Generate };
    struct SCase {
        EKind kind;
        int code;
        CPageOperation::EDialog dialog;
        const char* statuses;  // joined by "|"
        const char* box;       // title, "" for none
    };
    const SCase cases[] = {
        {EKind::Measure, 0, CPageOperation::EDialog::ResultCode, "Probe successfully.", ""},
        {EKind::Measure, 5, CPageOperation::EDialog::ResultCode, "Probe failed.", "Probe box"},
        {EKind::Measure, 5, CPageOperation::EDialog::None, "Probe failed.", ""},
        {EKind::Generate, 0, CPageOperation::EDialog::ResultCode, "Making...|Probe successfully.", ""},
        {EKind::Generate, 5, CPageOperation::EDialog::OwnBox, "Making...|Probe failed.", "Probe box"},
    };
    for (const SCase& c : cases) {
        COperationPage page(CRadioBenchPage::EControls::Buttons);
        CPageOperation::Done pending;
        const auto request = [&pending](const CPageOperation::Done& done) { pending = done; };
        CPageOperation* operation = nullptr;
        CPageOperation::SBox box{c.dialog, QString::fromUtf8("Probe box"), QString::fromUtf8("main"), QString(),
                                 EMessageBoxType_Error};
        if (c.kind == EKind::Measure) {
            CMeasureOperation::SDeclaration d;
            d.texts = CRadioBenchPage::Operation(QString::fromUtf8("go"), QString::fromUtf8("Probe"), QString::fromUtf8("Probe"));
            d.failure = box;
            operation = new CMeasureOperation(&page, d);
            operation->SetRequest(request);
        } else {
            CFileGenerationOperation::SDeclaration d;
            d.texts = CRadioBenchPage::Operation(QString::fromUtf8("go"), QString::fromUtf8("Probe"), QString::fromUtf8("Probe"));
            d.pendingText = QString::fromUtf8("Making...");
            d.failure = box;
            operation = new CFileGenerationOperation(&page, d, request);
        }
        QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        QSignalSpy busy(&page, &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
        const int boxesBefore = m_boxes.Boxes().size();
        page.findChild<QPushButton*>(QString::fromUtf8("go"))->click();
        EXPECT_TRUE(page.IsBusy());
        EXPECT_TRUE(operation->IsRunning());
        EXPECT_FALSE(page.On("go"));
        EXPECT_FALSE(page.On("own"));
        // A second click while it runs starts nothing.
        operation->Trigger();
        ASSERT_TRUE(pending);
        pending(Result(c.code), std::string());
        EXPECT_FALSE(page.IsBusy());
        EXPECT_TRUE(page.On("go"));
        EXPECT_TRUE(page.On("own"));
        QStringList texts;
        for (const QList<QVariant>& s : status)
            texts << s.at(0).toString();
        EXPECT_EQ(texts.join(QLatin1Char('|')), QLatin1String(c.statuses));
        ASSERT_EQ(busy.count(), 2);
        EXPECT_EQ(page.m_answered, QStringList{QString::fromUtf8("Probe")});
        const QString expectedBox = QLatin1String(c.box);
        ASSERT_EQ(m_boxes.Boxes().size() - boxesBefore, expectedBox.isEmpty() ? 0 : 1) << c.statuses;
        if (!expectedBox.isEmpty())
            EXPECT_EQ(m_boxes.Boxes().last().m_title, expectedBox);
    }
}

// A check that refuses starts nothing.
TEST_F(PageOperationTest, ARefusedCheckStartsNothing)
{
    COperationPage page(CRadioBenchPage::EControls::Buttons);
    int requests = 0;
    CFileGenerationOperation::SDeclaration d;
    d.texts = CRadioBenchPage::Operation(QString::fromUtf8("go"), QString::fromUtf8("Make"), QString::fromUtf8("Make"));
    auto* operation = new CFileGenerationOperation(&page, d, [&requests](const CPageOperation::Done&) { ++requests; });
    operation->SetCheck([] { return false; });
    QSignalSpy busy(&page, &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
    page.findChild<QPushButton*>(QString::fromUtf8("go"))->click();
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(busy.count(), 0);
    EXPECT_FALSE(operation->IsRunning());
}

// A generation's refusals are tried in order: the first that holds sends the stop text and its
// box under the failure title and starts nothing; none holding starts the request.
TEST_F(PageOperationTest, TheFirstRefusalThatHoldsStopsAGeneration)
{
    const struct {
        bool first, second;
        const char* box;  // main text, null: the request starts
    } cases[] = {{true, true, "first"}, {false, true, "second"}, {false, false, nullptr}};
    for (const auto& c : cases) {
        COperationPage page(CRadioBenchPage::EControls::Buttons);
        int requests = 0;
        auto* operation = new CFileGenerationOperation(
            &page,
            CFileGenerationOperation::Declaration(QString::fromUtf8("go"), QString::fromUtf8("Making..."), QString::fromUtf8("Made."),
                                                  QString::fromUtf8("Make failed."), QString::fromUtf8("Make failed")),
            [&requests](const CPageOperation::Done&) { ++requests; });
        operation->SetRefusals(QString::fromUtf8("Make stop."),
                               {{[&c] { return c.first; }, QString::fromUtf8("first"), QString::fromUtf8("why")},
                                {[&c] { return c.second; }, QString::fromUtf8("second"), QString()}});
        QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        const int boxesBefore = m_boxes.Boxes().size();
        page.findChild<QPushButton*>(QString::fromUtf8("go"))->click();
        EXPECT_EQ(requests, c.box == nullptr ? 1 : 0);
        ASSERT_EQ(m_boxes.Boxes().size() - boxesBefore, c.box == nullptr ? 0 : 1);
        ASSERT_EQ(status.count(), 1);
        if (c.box == nullptr) {
            EXPECT_EQ(status.at(0).at(0).toString(), QString::fromUtf8("Making..."));
            continue;
        }
        EXPECT_EQ(status.at(0).at(0).toString(), QString::fromUtf8("Make stop."));
        EXPECT_EQ(m_boxes.Boxes().last().m_title, QString::fromUtf8("Make failed"));
        EXPECT_EQ(m_boxes.Boxes().last().m_mainMsg, QLatin1String(c.box));
        EXPECT_EQ(m_boxes.Boxes().last().m_informativeText, c.first ? QString::fromUtf8("why") : QString());
        EXPECT_FALSE(page.IsBusy());
    }
}

// An answer display takes the place of the model, the status text and the dialog; busy ends and
// the page's hook hears the operation first.
TEST_F(PageOperationTest, AnAnswerDisplayShowsTheAnswerItsOwnWay)
{
    for (int code : {0, 5}) {
        COperationPage page(CRadioBenchPage::EControls::Buttons);
        CPageOperation::Done pending;
        auto* operation =
            new CPageOperation(&page, CRadioBenchPage::Operation(QString::fromUtf8("go"), QString::fromUtf8("Route"),
                                                                 QString::fromUtf8("Route")));
        operation->SetRequest([&pending](const CPageOperation::Done& done) { pending = done; });
        QStringList shown;
        operation->SetAnswerDisplay([&](SEachItemOperationResult result, std::string model) {
            EXPECT_FALSE(page.IsBusy());
            EXPECT_EQ(page.m_answered, QStringList{QString::fromUtf8("Route")});
            shown << QString::number(result.m_resultCode) + QLatin1Char(':') + QString::fromStdString(model);
        });
        QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        const int boxesBefore = m_boxes.Boxes().size();
        page.findChild<QPushButton*>(QString::fromUtf8("go"))->click();
        ASSERT_TRUE(pending);
        pending(Result(code), "{}");
        EXPECT_EQ(shown, QStringList{QString::number(code) + QString::fromUtf8(":{}")});
        EXPECT_EQ(status.count(), 0) << code;
        EXPECT_EQ(m_boxes.Boxes().size(), boxesBefore) << code;
        EXPECT_TRUE(page.On("go"));
    }
}

// Operations that only tell the window they are busy: the page stays busy while either runs, in
// whatever order they end, and neither holds the other's button.
TEST_F(PageOperationTest, SignalOnlyOperationsKeepThePageBusyWhileEitherRuns)
{
    for (bool firstEndsFirst : {true, false}) {
        COperationPage page(CRadioBenchPage::EControls::Buttons);
        CPageOperation::Done first;
        CPageOperation::Done second;
        const auto make = [&page](const char* button, CPageOperation::Done* pending) {
            auto* operation = new CPageOperation(
                &page, CRadioBenchPage::Operation(QLatin1String(button), QLatin1String(button), QLatin1String(button)));
            operation->SetBusyKind(CPageOperation::EBusy::SignalOnly);
            operation->SetRequest([pending](const CPageOperation::Done& done) { *pending = done; });
            return operation;
        };
        make("go", &first);
        make("other", &second);
        QSignalSpy busy(&page, &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
        page.findChild<QPushButton*>(QString::fromUtf8("go"))->click();
        EXPECT_TRUE(page.On("other"));
        page.findChild<QPushButton*>(QString::fromUtf8("other"))->click();
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(page.IsBusy());
        (firstEndsFirst ? first : second)(Result(0), std::string());
        EXPECT_TRUE(page.IsBusy()) << firstEndsFirst;
        (firstEndsFirst ? second : first)(Result(0), std::string());
        EXPECT_FALSE(page.IsBusy()) << firstEndsFirst;
        EXPECT_EQ(busy.count(), 4);
    }
}

// The start/stop state table with a locking test: each step, then the state and the buttons.
TEST_F(PageOperationTest, StartStopFollowsItsStateAndHoldsThePage)
{
    using E = CStartStopOperation::EState;
    enum class EStep { Start, StartOk, StartFails, Stop, StopOk, StopFails, Leave, Disable, Enable };
    struct SStep {
        EStep step;
        E state;
        bool go, halt, other, own;
        const char* status;  // the last status text, "" for unchanged
    };
    const SStep steps[] = {
        {EStep::Start, E::Starting, false, false, false, false, ""},
        {EStep::StartFails, E::Idle, true, false, true, true, "T start failed."},
        {EStep::Start, E::Starting, false, false, false, false, ""},
        {EStep::StartOk, E::Running, false, true, false, false, "T started."},
        {EStep::Disable, E::Running, false, false, false, false, ""},
        {EStep::Enable, E::Running, false, true, false, false, ""},
        {EStep::Stop, E::Stopping, false, false, false, false, ""},
        {EStep::StopFails, E::Running, false, true, false, false, "T stop failed."},
        {EStep::Leave, E::Stopping, false, false, false, false, ""},
        {EStep::StopOk, E::Idle, true, false, true, true, "T stopped."},
    };
    COperationPage page(CRadioBenchPage::EControls::Form);
    CStartStopOperation::SDeclaration d = CStartStopOperation::Texts(
        QString::fromUtf8("T started."), QString::fromUtf8("T start failed."), QString::fromUtf8("T stopped."),
        QString::fromUtf8("T stop failed."));
    d.startButton = QString::fromUtf8("go");
    d.stopButton = QString::fromUtf8("halt");
    d.locks = true;
    auto* test = new CStartStopOperation(&page, d);
    CPageOperation::SBox none;
    none.dialog = CPageOperation::EDialog::ResultCode;
    auto* other = new CMeasureOperation(&page, {CRadioBenchPage::Operation(QString::fromUtf8("other"), QString::fromUtf8("O"),
                                                                          QString::fromUtf8("O")),
                                                none, QString(), false, CPageOperation::EBusy::Page});
    Q_UNUSED(other)
    CPageOperation::Done startDone;
    std::function<void(SEachItemOperationResult)> stopDone;
    test->SetRequest([&startDone](const CPageOperation::Done& done) { startDone = done; });
    test->SetStopRequest([&stopDone](const std::function<void(SEachItemOperationResult)>& done) { stopDone = done; });
    page.ApplyOperationButtons();
    EXPECT_TRUE(page.On("go"));
    EXPECT_FALSE(page.On("halt"));
    QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    int row = 0;
    for (const SStep& s : steps) {
        const int before = status.count();
        switch (s.step) {
            case EStep::Start: page.findChild<QPushButton*>(QString::fromUtf8("go"))->click(); break;
            case EStep::StartOk: startDone(Result(0), std::string()); break;
            case EStep::StartFails: startDone(Result(5), std::string()); break;
            case EStep::Stop: page.findChild<QPushButton*>(QString::fromUtf8("halt"))->click(); break;
            case EStep::StopOk: stopDone(Result(0)); break;
            case EStep::StopFails: stopDone(Result(5)); break;
            case EStep::Leave: page.Slot_TriggerStopTest(); break;
            case EStep::Disable: page.DisableControls(); break;
            case EStep::Enable: page.EnableControls(); break;
        }
        EXPECT_EQ(test->State(), s.state) << "row " << row;
        EXPECT_EQ(page.On("go"), s.go) << "row " << row;
        EXPECT_EQ(page.On("halt"), s.halt) << "row " << row;
        EXPECT_EQ(page.On("other"), s.other) << "row " << row;
        EXPECT_EQ(page.On("own"), s.own) << "row " << row;
        if (*s.status) {
            ASSERT_GT(status.count(), before) << "row " << row;
            EXPECT_EQ(status.last().at(0).toString(), QLatin1String(s.status)) << "row " << row;
        }
        ++row;
    }
    // Each failure showed the result-code dialog under its failed text without the full stop.
    const QList<SMessageBoxRecord> boxes = m_boxes.Boxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes.at(0).m_title, QString::fromUtf8("T start failed"));
    EXPECT_EQ(boxes.at(1).m_title, QString::fromUtf8("T stop failed"));
}

}  // namespace
