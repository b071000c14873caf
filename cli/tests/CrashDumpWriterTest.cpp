#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

#include <gtest/gtest.h>

#include "cli/CCrashDumpWriter.h"
#include "testsupport/QuilTestPaths.h"

namespace {

TEST(CrashDumpWriterDeathTest, CrashWritesAStackTraceDumpIntoTheFolder)
{
    // A forked child, so the dump lands in this test's folder. The folder and its missing
    // parents are made for the dump.
    GTEST_FLAG_SET(death_test_style, "fast");
    QTemporaryDir dir;
    const QString folder = dir.path() + "/state/quil/QuilDumps";
    EXPECT_DEATH(
        {
            CCrashDumpWriter::Install(folder);
            std::raise(SIGSEGV);
        },
        "Crash dump written: .*QuilDumps/QuilCLI-[0-9]+-[0-9]+\\.dmp");
    const QStringList dumps = QDir(folder).entryList({"QuilCLI-*.dmp"}, QDir::Files);
    ASSERT_EQ(dumps.size(), 1);
    QFile dump(folder + "/" + dumps.first());
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QByteArray text = dump.readAll();
    EXPECT_TRUE(text.startsWith("Signal 11")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("#")) << "no stack frames";
}

TEST(CrashDumpWriter, InstallingMakesNoFolder)
{
    // Runs in a forked child: the process-wide "once" state of this process stays untouched.
    GTEST_FLAG_SET(death_test_style, "fast");
    QTemporaryDir dir;
    const QString folder = dir.path() + "/QuilDumps";
    EXPECT_EXIT(
        {
            const bool installed = CCrashDumpWriter::Install(folder);
            std::exit(installed && !QFileInfo::exists(folder) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(QFileInfo::exists(folder));
}

}  // namespace

namespace {

// The optimised build users run: every kind of crash leaves a dump with the raw frames, their
// names and the module map.
TEST(CrashDumpWriterOptimised, EveryCrashLeavesAFullDump)
{
    struct SCase {
        const char* how;
        int signal;
        const char* function;
    };
    const SCase cases[] = {
        {"segv", SIGSEGV, "CrashByNullWrite"},
        {"overflow", SIGSEGV, "RecurseWithoutEnd"},
        {"abort", SIGABRT, "main"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.how);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/QuilDumps";
        QProcess probe;
        probe.start(QString(quiltest::BinDir()) + "/crash_dump_probe", {folder, QString::fromLatin1(c.how)});
        ASSERT_TRUE(probe.waitForFinished(60000));
        EXPECT_EQ(probe.exitStatus(), QProcess::CrashExit);
        EXPECT_TRUE(probe.readAllStandardError().contains("Crash dump written: "));
        const QStringList dumps = QDir(folder).entryList({"QuilCLI-*.dmp"}, QDir::Files);
        ASSERT_EQ(dumps.size(), 1);
        QFile dump(folder + "/" + dumps.first());
        ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
        const QByteArray text = dump.readAll();
        EXPECT_TRUE(text.startsWith("Signal " + QByteArray::number(c.signal) + " (")) << text.left(200).toStdString();
        EXPECT_TRUE(text.contains("\n#0 0x")) << text.left(400).toStdString();
        const int resolved = text.indexOf("\nResolved frames:\n");
        ASSERT_GE(resolved, 0) << text.left(400).toStdString();
        EXPECT_GE(text.indexOf(c.function, resolved), 0) << text.mid(resolved, 600).toStdString();
        EXPECT_TRUE(text.contains("\nModules:\n"));
    }
}

}  // namespace
