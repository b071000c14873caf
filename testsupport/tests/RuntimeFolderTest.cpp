// The runtime folder every test program gets for itself: the lock files and sockets of what it
// runs never meet those of another program of the user.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Prints the program's runtime folder; runs only when the test below starts this program.
TEST(RuntimeFolderProbe, PrintsItsFolder)
{
    if (!qEnvironmentVariableIsSet("QUIL_TEST_RUNTIME_PROBE"))
        GTEST_SKIP() << "only as the probe of RuntimeFolder";
    std::printf("runtime=%s\n", std::getenv("XDG_RUNTIME_DIR"));
}

TEST(RuntimeFolder, EachTestProgramHasAPrivateFolderOfItsOwnRemovedAtItsEnd)
{
    const char* mine = std::getenv("XDG_RUNTIME_DIR");
    ASSERT_NE(mine, nullptr);
    struct stat st {};
    ASSERT_EQ(::stat(mine, &st), 0) << mine;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "private to the user";
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_NE(std::string(mine), "/tmp/zvb-" + std::to_string(::getuid())) << "not the user's shared folder";

    // A second program, started with this one's folder in its environment, still gets its own.
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUIL_TEST_RUNTIME_PROBE", "1");
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RuntimeFolderProbe.*"});
    ASSERT_TRUE(probe.waitForFinished(60000));
    ASSERT_EQ(probe.exitCode(), 0);
    const QString output = QString::fromLocal8Bit(probe.readAllStandardOutput());
    const int at = output.indexOf("runtime=");
    ASSERT_GE(at, 0) << output.toStdString();
    const std::string theirs = output.mid(at + 8).section('\n', 0, 0).toStdString();
    EXPECT_FALSE(theirs.empty());
    EXPECT_NE(theirs, mine);
    EXPECT_FALSE(std::filesystem::exists(theirs)) << "removed when that program ended";
}

// No program a test starts meets the user's session bus or starts one: the bus it is given is
// the runtime folder's own, where nothing listens.
TEST(RuntimeFolder, TheSessionBusIsOneOfTheFolderWhereNothingListens)
{
    const char* mine = std::getenv("XDG_RUNTIME_DIR");
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(std::string(bus), "unix:path=" + std::string(mine) + "/bus");
    EXPECT_FALSE(std::filesystem::exists(std::string(mine) + "/bus"));
}

}  // namespace
