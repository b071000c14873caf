// An RF console tool interrupted while its test's device call hangs: the call ends, the test is
// stopped on the handset with the tool's own stop, the target is disconnected, one line on
// stderr says so, and the exit status is 128 plus the signal.
#include <csignal>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

// Runs the `quil-wcdma-core` console tool as a child process against simulated device calls, sends
// it signals, and judges it by exit status, stdout, stderr and the call journal it leaves.
// `QUIL_SIM_FAULTS` decides which call hangs or raises a signal, and `QUIL_SIM_JOURNAL` names the
// file that `JournalLines` reads back. The parameterised test signals from outside once the
// journal shows the hang; the connect test has the tool raise SIGINT itself at chosen calls, which
// it first learns from a fault-free run. Both start the same AFC Control test with this request.
const char kAfcRequest[] =
    "{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"dlFreq\":\"10700\",\"afcSelect\":\"AFC1\","
    "\"afcdac1\":\"4000\",\"hwAgc\":\"ON\",\"gain\":\"40\"}}},\"response\":{\"group1\":{\"memberValue\":"
    "{\"capId\":\"12\"}}}}}";

QStringList JournalLines(const CProgramRun& run)
{
    // The name has to match the one each test puts in `QUIL_SIM_JOURNAL`. A journal not yet
    // created reads as an empty list, so a caller may poll before the tool has written anything.
    QFile file(run.Path(QStringLiteral("journal.log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class CoreToolInterruptTest : public ::testing::TestWithParam<int> {};

TEST_P(CoreToolInterruptTest, EndsTheCallStopsTheTestOnTheHandsetAndDisconnects)
{
    const int signal = GetParam();
    CProgramRun run(QStringLiteral("quil-wcdma-core"));
    run.SetEnv("QUIL_SIM_FAULTS", "QuilCore_WCDMA_AfcControl=block");
    run.SetEnv("QUIL_SIM_JOURNAL", run.Path(QStringLiteral("journal.log")));
    const QString request = run.WriteFile(QStringLiteral("afc.json"), QString::fromUtf8(kAfcRequest));
    run.Start({"--profile", QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles/wcdma-rf.ini", "test",
               "AFC Control", request});
    // The test's own call hangs (the target notes it in its journal file).
    ASSERT_TRUE(QuilWaitFor(
        [&] {
            // The tool's text is not expected to hold this byte, so the call serves as a short
            // pause between two looks at the journal.
            run.WaitForOutput(QStringLiteral("\x01"), 20);
            return JournalLines(run).contains(QStringLiteral("# QuilCore_WCDMA_AfcControl hangs"));
        },
        60000));
    // Sent only after the journal shows the hang: an earlier signal could land in the connect,
    // where no test has begun and the messages differ.
    run.Signal(signal);
    // SIGINT (2) gives 130, SIGTERM (15) gives 143.
    EXPECT_EQ(run.Finish(), 128 + signal) << run.Output().toStdString() << run.ErrorOutput().toStdString();
    const QString name = signal == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGTERM");
    EXPECT_TRUE(run.ErrorOutput().contains(QStringLiteral("quil-wcdma-core: interrupted by %1: test \"AFC Control\" "
                                                          "ended before its end; the test was stopped on the handset\n")
                                               .arg(name)))
        << run.ErrorOutput().toStdString();
    // The test's answer says what ended it, the stop's follows.
    EXPECT_TRUE(run.Output().startsWith(QStringLiteral("code 3\nmessage QUIL_RESULT = Call cancelled\n")))
        << run.Output().toStdString();

    QStringList calls;
    for (const QString& line : JournalLines(run))
        calls << line.section(QLatin1Char(' '), 0, 1);
    const int cancelled = calls.indexOf(QStringLiteral("QuilCore_WCDMA_AfcControl 6"));
    // Must end the test on failure, because the index is the starting point of the next search.
    ASSERT_GE(cancelled, 0) << calls.join('\n').toStdString();
    // Searching onward from the previous match makes the order count: a stop journalled before the
    // cancelled call would not satisfy this.
    const int stopped = calls.indexOf(QStringLiteral("QuilCore_WCDMA_TestStop 0"), cancelled);
    EXPECT_GT(stopped, cancelled) << calls.join('\n').toStdString();
    EXPECT_GT(calls.indexOf(QStringLiteral("QuilConn_Disconnect 0"), stopped), stopped) << calls.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, CoreToolInterruptTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // gtest appends this to the test's name, which may hold only letters,
                             // digits and underscores.
                             return std::string(info.param == SIGINT ? "Sigint" : "Sigterm");
                         });

// A signal during the connect, at each of its calls (before and after, taken from a clean
// run's journal): the connect runs to its end or fails, no test begins, none is stopped, the line
// says the test was not started.
TEST(CoreToolInterruptDuringConnect, SaysTheTestWasNotStartedAndStopsNothing)
{
    const QString profile = QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles/wcdma-rf.ini";
    auto start = [&](CProgramRun& run, const QString& faults) {
        // With no faults the variable stays unset, which gives the clean run.
        if (!faults.isEmpty())
            run.SetEnv("QUIL_SIM_FAULTS", faults);
        run.SetEnv("QUIL_SIM_JOURNAL", run.Path(QStringLiteral("journal.log")));
        const QString request = run.WriteFile(QStringLiteral("afc.json"), QString::fromUtf8(kAfcRequest));
        run.Start({"--profile", profile, "test", "AFC Control", request});
    };
    CProgramRun clean(QStringLiteral("quil-wcdma-core"));
    start(clean, QString());
    // A failed run could journal only part of the connect, and the loops below would then miss
    // calls.
    ASSERT_EQ(clean.Finish(), 0) << clean.ErrorOutput().toStdString();
    QStringList connect;
    for (const QString& line : JournalLines(clean)) {
        const QString function = line.section(QLatin1Char(' '), 0, 0);
        // Stops at the first other entry, so the disconnect at the end of the run is not taken for
        // a connect call.
        if (!function.startsWith(QLatin1String("QuilConn_")))
            break;
        connect << function;
    }
    // An empty list would let the loops pass without checking anything.
    ASSERT_FALSE(connect.isEmpty());
    for (int i = 0; i < connect.size(); ++i) {
        for (const bool after : {false, true}) {
            // Counts this function's occurrences up to and including position i, since a connect
            // may call one function repeatedly. For calls A, B, A the last position gives 2, so
            // the fault ends in `@2` and hits the second A.
            const int nth = connect.mid(0, i + 1).count(connect[i]);
            const QString fault = QStringLiteral("%1=%2:SIGINT@%3")
                                      .arg(connect[i], after ? QStringLiteral("raise-after") : QStringLiteral("raise"))
                                      .arg(nth);
            SCOPED_TRACE(fault.toStdString());
            CProgramRun run(QStringLiteral("quil-wcdma-core"));
            start(run, fault);
            EXPECT_EQ(run.Finish(), 128 + SIGINT) << run.ErrorOutput().toStdString();
            const QString err = run.ErrorOutput();
            EXPECT_FALSE(err.contains(QStringLiteral("stopped on the handset"))) << err.toStdString();
            // Either wording is right, depending on whether the connect completed despite the
            // signal.
            EXPECT_TRUE(err.contains(QStringLiteral("quil-wcdma-core: interrupted by SIGINT: test \"AFC Control\" was not "
                                                    "started\n")) ||
                        err.contains(QStringLiteral("quil-wcdma-core: interrupted by SIGINT before the target was connected\n")))
                << err.toStdString();
            // The prefix covers the test's own calls and `QuilCore_WCDMA_TestStop` alike.
            for (const QString& line : JournalLines(run))
                EXPECT_FALSE(line.startsWith(QLatin1String("QuilCore_WCDMA_"))) << line.toStdString();
        }
    }
}

}  // namespace
