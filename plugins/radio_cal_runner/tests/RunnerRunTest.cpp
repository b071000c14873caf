// A calibration run through the runner's controller against the simulated target and the
// calibration library stand-in: progress reaches the GUI thread, and a stop request ends the run
// because the library reads the stop word the flow handed it.
#include "testsupport/CalFlowFixture.h"
#include "ViewController/CRadioCalRunnerViewCtrl.h"
#include "testsupport/QuilWaitFor.h"

#include <QThread>

#include <chrono>
#include <future>
#include <memory>

namespace {

class RunnerRunTest : public CCalFlowTestBase {
protected:
    void Prepare()
    {
        ConnectWith();
        ASSERT_TRUE(m_ctrl->GetInfo().m_isValid);
        quilsim::ClearJournal();
    }
    // Asks for a stop from the flow's own thread and waits there until the stop job has answered.
    static void StopAndWaitForTheAnswer(CRadioCalRunnerViewCtrl& control)
    {
        std::promise<void> stopAnswered;
        auto answered = stopAnswered.get_future();
        const QMetaObject::Connection once = QObject::connect(&control, &CRadioCalRunnerViewCtrl::Signal_StopDone,
                &control, [&] { stopAnswered.set_value(); }, Qt::DirectConnection);
        control.StopFlow();
        answered.wait_for(std::chrono::seconds(30));
        QObject::disconnect(once);
    }
    SCalTestInfoFromUI Selection(int iterations)
    {
        const SCalTestInfoFromUI info = LteSelection();
        WriteFile("cal/flow.cfg", "[tweaks]\niterative_calibration = " + QByteArray::number(iterations) + "\n");
        return info;
    }
};

TEST_F(RunnerRunTest, ARunReportsStatusIterationsAndTheNextResultNameOnTheGuiThread)
{
    Prepare();
    CRadioCalRunnerViewCtrl control;
    QSignalSpy status(&control, &CRadioCalRunnerViewCtrl::Signal_CalibrationRuntimeStatusUpdate);
    QSignalSpy iterations(&control, &CRadioCalRunnerViewCtrl::Signal_IterationUpdate);
    QSignalSpy done(&control, &CRadioCalRunnerViewCtrl::Signal_StartDone);
    QThread* receivedOn = nullptr;
    QObject::connect(&control, &CRadioCalRunnerViewCtrl::Signal_IterationUpdate, &control,
            [&] { receivedOn = QThread::currentThread(); });

    control.StartFlow(Selection(2));
    ASSERT_TRUE(QuilWaitFor([&] { return done.size() == 1; }, 120000));
    EXPECT_EQ(done[0][0].value<SEachItemOperationResult>().m_resultCode, 0);
    EXPECT_FALSE(status.isEmpty());
    ASSERT_FALSE(iterations.isEmpty());
    const auto last = iterations.last()[0].value<SRuntimeIterationInfo>();
    EXPECT_EQ(last.m_iterationCount, 2);
    EXPECT_EQ(last.m_successCount, 2);
    EXPECT_EQ(last.m_resultFileName, "SN3");  // advanced once per passed iteration, as the flow names it
    EXPECT_EQ(receivedOn, QThread::currentThread());
    // The run brackets the library's initialisation.
    EXPECT_EQ(CountOf("QUILCalibrationLibrary_Init"), 1);
    EXPECT_EQ(CountOf("QUILCalibrationLibrary_DeInit"), 1);
}

TEST_F(RunnerRunTest, ALibraryThatDoesNotInitialiseEndsTheRequestBeforeTheFlow)
{
    Prepare();
    InjectFaults("QUILCalibrationLibrary_Init=1");
    CRadioCalRunnerViewCtrl control;
    QSignalSpy status(&control, &CRadioCalRunnerViewCtrl::Signal_CalibrationRuntimeStatusUpdate);
    QSignalSpy done(&control, &CRadioCalRunnerViewCtrl::Signal_StartDone);
    control.StartFlow(Selection(1));
    ASSERT_TRUE(QuilWaitFor([&] { return done.size() == 1; }, 60000));
    EXPECT_EQ(done[0][0].value<SEachItemOperationResult>().m_resultCode, 1);
    EXPECT_EQ(StatusLines(status), QStringList{"E:QUILCalibrationLibrary_Init Init failed"});
    EXPECT_EQ(CountOf("QUILCalibrationLibrary_Start"), 0);
    EXPECT_EQ(CountOf("QUILCalibrationLibrary_DeInit"), 1);
}

TEST_F(RunnerRunTest, StopEndsTheRunThroughTheLibrarysStopWord)
{
    Prepare();
    CRadioCalRunnerViewCtrl control;
    QSignalSpy status(&control, &CRadioCalRunnerViewCtrl::Signal_CalibrationRuntimeStatusUpdate);
    QSignalSpy done(&control, &CRadioCalRunnerViewCtrl::Signal_StartDone);
    QSignalSpy stopped(&control, &CRadioCalRunnerViewCtrl::Signal_StopDone);
    // The stop arrives while the first item runs, as a person's click would land during a long
    // item.
    bool asked = false;
    QObject::connect(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate, &control,
            [&](const QString& text, bool) {
                if (asked || !text.startsWith("[1/"))
                    return;
                asked = true;
                StopAndWaitForTheAnswer(control);
            },
            Qt::DirectConnection);

    control.StartFlow(Selection(3));
    // The stop's status line reaches the page through the GUI thread's queue, after the stop's
    // answer may have: the wait takes it too.
    const QString stopLine = QStringLiteral("Try to stop calibration...(It may take few minutes.)");
    ASSERT_TRUE(QuilWaitFor([&] { return done.size() == 1 && stopped.size() == 1 && StatusLines(status).contains(stopLine); }, 120000))
        << StatusLines(status).join(QLatin1Char('\n')).toStdString();
    QObject::disconnect(m_ctrl, &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate, &control, nullptr);
    EXPECT_EQ(stopped[0][0].value<SEachItemOperationResult>().m_resultCode, 0);
    EXPECT_EQ(done[0][0].value<SEachItemOperationResult>().m_resultCode, 4);
    EXPECT_TRUE(WasCalledWith("QUILCalibrationLibrary_Start", "stopped=1"));
    EXPECT_EQ(CountOf("QUILCalibrationLibrary_Start"), 1);
}

// A stop that lands after the run was asked for but before the flow began (a close while the
// start job still initialises the library) is the run's own: the flow stops at its first check
// and no round reaches the library.
TEST_F(RunnerRunTest, AStopWhileTheLibraryInitialisesStopsTheRun)
{
    Prepare();
    CRadioCalRunnerViewCtrl control;
    QSignalSpy status(&control, &CRadioCalRunnerViewCtrl::Signal_CalibrationRuntimeStatusUpdate);
    QSignalSpy done(&control, &CRadioCalRunnerViewCtrl::Signal_StartDone);
    QSignalSpy stopped(&control, &CRadioCalRunnerViewCtrl::Signal_StopDone);
    // Inside the start job, once the library's initialisation has answered and before the flow
    // starts.
    bool stopAsked = false;
    ASSERT_TRUE(quilsim::AtCall("QUILCalibrationLibrary_Init", 1, quilsim::ECallMoment::After, [&] {
        stopAsked = true;
        StopAndWaitForTheAnswer(control);
    }));

    control.StartFlow(Selection(2));
    ASSERT_TRUE(QuilWaitFor([&] { return done.size() == 1 && stopped.size() == 1; }, 120000));
    EXPECT_TRUE(stopAsked);
    EXPECT_EQ(done[0][0].value<SEachItemOperationResult>().m_resultCode, 4);
    EXPECT_EQ(CountOf("QUILCalibrationLibrary_Start"), 0);
    EXPECT_FALSE(StatusLines(status).contains("Start calibration..."));
    EXPECT_EQ(CountOf("QUILCalibrationLibrary_DeInit"), 1);
}

// A stop left from an earlier run does not stop the next one: the request clears it.
TEST_F(RunnerRunTest, AStopLeftFromAnEarlierRunDoesNotStopTheNext)
{
    Prepare();
    CRadioCalRunnerViewCtrl control;
    QSignalSpy done(&control, &CRadioCalRunnerViewCtrl::Signal_StartDone);
    m_ctrl->RequestStop();
    control.StartFlow(Selection(1));
    ASSERT_TRUE(QuilWaitFor([&] { return done.size() == 1; }, 120000));
    EXPECT_EQ(done[0][0].value<SEachItemOperationResult>().m_resultCode, 0);
    EXPECT_EQ(CountOf("QUILCalibrationLibrary_Start"), 1);
}

}  // namespace
