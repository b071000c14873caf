// The time limit every test program puts on each of its tests: a test that hangs ends the
// program quickly, failed, with the test's name.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// Waits for ever; runs only when the test below starts this program for it.
TEST(TestTimeLimitProbe, Hangs)
{
    if (!qEnvironmentVariableIsSet("QUIL_TEST_HANG_PROBE"))
        GTEST_SKIP() << "only as the probe of TestTimeLimit";
    QEventLoop loop;
    loop.exec();
}

TEST(TestTimeLimit, AHangingTestEndsTheProgramFailedWithItsName)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUIL_TEST_HANG_PROBE", "1");
    env.insert("QUIL_TEST_TIME_LIMIT", "1");
    probe.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    probe.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TestTimeLimitProbe.Hangs"});
    ASSERT_TRUE(probe.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(probe.readAllStandardError());
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(probe.exitCode(), 0);
    EXPECT_TRUE(errors.contains("[  TIMEOUT ] TestTimeLimitProbe.Hangs did not finish within its time limit"))
        << errors.toStdString();
    EXPECT_LT(clock.elapsed(), 30000);
}

}  // namespace
