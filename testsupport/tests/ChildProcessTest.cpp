// The programs the tests start: what each is given and what comes back of it, and that starting
// one costs the test program no copy of its memory.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "testsupport/CChildProcess.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilWaitFor.h"
#include "testsupport/QtPrinters.h"

namespace {

const QString kShell = QString::fromUtf8("/bin/sh");

QStringList EnvironmentWith(const QStringList& entries)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QString::fromUtf8("QUIL_CHILD_GONE"));
    for (const QString& entry : entries)
        env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    return env.toStringList();
}

struct SChildCase {
    const char* name;
    const char* script;
    int exitCode;             // -1: ended by a signal
    const char* output;       // what it wrote to its output
    const char* errorOutput;  // and to its error output
};

TEST(ChildProcess, GivesTheProgramItsWorldAndReturnsWhatItDid)
{
    const SChildCase cases[] = {
        {"environment as given, nothing else", "printf '%s|%s' \"$QUIL_CHILD_GIVEN\" \"${QUIL_CHILD_GONE-unset}\"", 0,
         "given value|unset", ""},
        {"working folder", "pwd -P", 0, "FOLDER\n", ""},
        {"channels apart, exit code", "echo out; echo err >&2; exit 7", 7, "out\n", "err\n"},
        {"ended by a signal", "echo before; kill -SEGV $$", -1, "before\n", ""},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString canonical = QDir(folder.path()).canonicalPath();
    qputenv("QUIL_CHILD_GONE", "inherited");
    for (const SChildCase& c : cases) {
        SCOPED_TRACE(c.name);
        CChildProcess child;
        ASSERT_TRUE(child.Start(kShell, {"-c", c.script}, EnvironmentWith({"QUIL_CHILD_GIVEN=given value"}),
                                folder.path()))
            << child.ErrorString().toStdString();
        ASSERT_TRUE(child.WaitForFinished(60000));
        EXPECT_FALSE(child.IsRunning());
        EXPECT_EQ(child.Crashed(), c.exitCode < 0);
        if (c.exitCode >= 0) {
            EXPECT_EQ(child.ExitCode(), c.exitCode);
        }
        EXPECT_EQ(QString::fromLocal8Bit(child.ReadAllStandardOutput()),
                  QString::fromLatin1(c.output).replace("FOLDER", canonical));
        EXPECT_EQ(QString::fromLocal8Bit(child.ReadAllStandardError()), QString::fromLatin1(c.errorOutput));
    }
    qunsetenv("QUIL_CHILD_GONE");
}

// Its input is a pipe nobody writes to, as under QProcess: a program that reads it waits until
// it is stopped.
TEST(ChildProcess, AProgramReadingItsInputWaitsUntilStopped)
{
    CChildProcess child;
    ASSERT_TRUE(child.Start("/bin/cat", {}, EnvironmentWith({}), QString()));
    EXPECT_FALSE(child.WaitForFinished(200));
    EXPECT_TRUE(child.IsRunning());
    child.Kill();
    ASSERT_TRUE(child.WaitForFinished(60000));
    EXPECT_TRUE(child.Crashed());
}

TEST(ChildProcess, AProgramThatCannotStartSaysWhy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct SCase {
        const char* name;
        QString program;
        QString workingDir;
    } const cases[] = {
        {"no such program", folder.filePath("absent"), QString()},
        {"a folder", folder.path(), QString()},
        {"no such working folder", kShell, folder.filePath("absent")},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CChildProcess child;
        EXPECT_FALSE(child.Start(c.program, {"-c", "exit 0"}, EnvironmentWith({}), c.workingDir));
        EXPECT_TRUE(child.FailedToStart());
        EXPECT_FALSE(child.ErrorString().isEmpty());
        EXPECT_FALSE(child.IsRunning());
        EXPECT_TRUE(child.WaitForFinished(0));
        EXPECT_FALSE(child.WaitForReadyRead(0));
    }
}

// More than a pipe holds on both channels: the waits read both, so neither side stalls.
TEST(ChildProcess, ReadsBothChannelsWhileItWaits)
{
    CChildProcess child;
    ASSERT_TRUE(child.Start(kShell,
                            {"-c", "i=0; while [ $i -lt 3000 ]; do echo \"line $i of the output that fills a pipe\";"
                                   " echo \"line $i of the errors\" >&2; i=$((i+1)); done"},
                            EnvironmentWith({}), QString()));
    ASSERT_TRUE(child.WaitForFinished(60000));
    const QByteArray output = child.ReadAllStandardOutput();
    const QByteArray errors = child.ReadAllStandardError();
    EXPECT_EQ(child.ExitCode(), 0);
    EXPECT_EQ(output.count('\n'), 3000);
    EXPECT_GT(output.size(), 65536);
    EXPECT_TRUE(output.endsWith("line 2999 of the output that fills a pipe\n"));
    EXPECT_EQ(errors.count('\n'), 3000);
    EXPECT_TRUE(errors.startsWith("line 0 of the errors\n"));
}

// While the test runs its event loop, the output is read there: a program that writes more than
// a pipe holds ends without a wait of the child's own.
TEST(ChildProcess, TheEventLoopReadsTheOutputToo)
{
    CChildProcess child;
    ASSERT_TRUE(child.Start(kShell, {"-c", "i=0; while [ $i -lt 4000 ]; do echo \"line $i of a long output\"; i=$((i+1)); done"},
                            EnvironmentWith({}), QString()));
    EXPECT_TRUE(QuilWaitFor([&] { return !child.IsRunning(); }, 30000));
    const QByteArray output = child.ReadAllStandardOutput();
    EXPECT_EQ(output.count('\n'), 4000);
}

TEST(ChildProcess, WaitForReadyReadReturnsOnceOutputCame)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fifo = folder.filePath("go");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    CChildProcess child;
    // It writes, then waits for a line from the test.
    ASSERT_TRUE(child.Start(kShell, {"-c", "echo ready; read -r line < \"$1\"; echo \"done $line\"", "sh", fifo},
                            EnvironmentWith({}), QString()));
    ASSERT_TRUE(child.WaitForReadyRead(60000));
    EXPECT_EQ(child.ReadAllStandardOutput(), "ready\n");
    EXPECT_TRUE(child.IsRunning());
    QFile go(fifo);
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.write("now\n");
    go.close();
    ASSERT_TRUE(child.WaitForFinished(60000));
    EXPECT_EQ(child.ReadAllStandardOutput(), "done now\n");
    EXPECT_FALSE(child.WaitForReadyRead(1000)) << "nothing more comes of an ended program";
}

// The program starts with SIGPIPE at its default even where the test ignores it, so a program
// writing into a closed pipe ends as it would from a shell; other ignored signals stay ignored.
TEST(ChildProcess, TheProgramStartsWithSigpipeAtItsDefault)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction pipeBefore {};
    struct sigaction usr2Before {};
    ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &pipeBefore), 0);
    ASSERT_EQ(::sigaction(SIGUSR2, &ignore, &usr2Before), 0);
    CChildProcess child;
    const bool started = child.Start("/bin/grep", {"^SigIgn:", "/proc/self/status"}, EnvironmentWith({}), QString());
    ::sigaction(SIGPIPE, &pipeBefore, nullptr);
    ::sigaction(SIGUSR2, &usr2Before, nullptr);
    ASSERT_TRUE(started) << child.ErrorString().toStdString();
    ASSERT_TRUE(child.WaitForFinished(60000));
    bool isHex = false;
    const qulonglong ignored = QString::fromLatin1(child.ReadAllStandardOutput()).section(':', 1).trimmed().toULongLong(&isHex, 16);
    ASSERT_TRUE(isHex);
    EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u);
    EXPECT_NE(ignored & (1ull << (SIGUSR2 - 1)), 0u);
}

// Starting a program copies none of the test program's memory: with a fork, each page the test
// wrote afterwards took a fault of its own (copy on write), several milliseconds of kernel time
// per start in a test program of the sanitizer build.
TEST(ChildProcess, StartingAProgramLeavesTheTestsMemoryUncopied)
{
    constexpr std::size_t kPages = 8192;
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    void* block = ::mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    ::madvise(block, kPages * page, MADV_NOHUGEPAGE);
    auto* bytes = static_cast<volatile char*>(block);
    const auto writeAll = [&] {
        for (std::size_t i = 0; i < kPages; ++i)
            bytes[i * page] = char(bytes[i * page] + 1);
    };
    const auto minorFaults = [] {
        rusage usage {};
        ::getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    };
    writeAll();
    CChildProcess child;
    // The program waits on its input, so the test writes while it still runs.
    ASSERT_TRUE(child.Start("/bin/cat", {}, EnvironmentWith({}), QString()));
    const long before = minorFaults();
    writeAll();
    const long faults = minorFaults() - before;
    child.Kill();
    ASSERT_TRUE(child.WaitForFinished(60000));
    ::munmap(block, kPages * page);
    EXPECT_LT(faults, long(kPages / 8));
}

// CProgramRun on the same ground: the run's own world, the caller's simulator settings dropped,
// and a program that outlives its wait stopped and failed.
TEST(ProgramRunProbe, PrintsItsWorld)
{
    if (!qEnvironmentVariableIsSet("QUIL_TEST_PROGRAM_RUN_PROBE"))
        GTEST_SKIP() << "only as the probe of ProgramRun";
    std::printf("cwd=%s\nconfig=%s\nprofile=%s\n", QDir::currentPath().toLocal8Bit().constData(),
                qgetenv("QUIL_CONFIG_DIR").constData(), qEnvironmentVariableIsSet("QUIL_SIM_PROFILE") ? "set" : "unset");
    std::fflush(stdout);
    if (qEnvironmentVariableIsSet("QUIL_TEST_PROGRAM_RUN_HANG")) {
        std::fprintf(stderr, "hanging\n");
        QEventLoop loop;
        loop.exec();
    }
}

TEST(ProgramRun, RunsTheProgramInItsOwnWorldAndStopsOneThatOutlivesItsWait)
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    qputenv("QUIL_SIM_PROFILE", "/nowhere/profile.ini");
    CProgramRun run(program);
    run.SetEnv("QUIL_TEST_PROGRAM_RUN_PROBE", "1");
    EXPECT_EQ(run.Run({"--gtest_filter=ProgramRunProbe.*"}), 0) << run.ErrorOutput().toStdString();
    qunsetenv("QUIL_SIM_PROFILE");
    EXPECT_TRUE(run.Output().contains("cwd=" + QDir(run.Path(QString())).canonicalPath() + "\n")) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains("config=" + run.Folders().ConfigDir() + "\n")) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains("profile=unset\n")) << run.Output().toStdString();

    CProgramRun hang(program);
    hang.SetEnv("QUIL_TEST_PROGRAM_RUN_PROBE", "1");
    hang.SetEnv("QUIL_TEST_PROGRAM_RUN_HANG", "1");
    hang.Start({"--gtest_filter=ProgramRunProbe.*"});
    EXPECT_TRUE(hang.WaitForOutput("profile=unset\n"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(hang.Finish(300), -1);
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_TRUE(hang.ErrorOutput().contains("hanging\n")) << hang.ErrorOutput().toStdString();

    CProgramRun absent(QString::fromUtf8("no-such-program-of-the-suite"));
    EXPECT_EQ(absent.Run({}), -1);
}

// Each way a run fails without an exit code of its own is told apart: a failure message says
// whether the program was ended by a signal (which), ran past its time limit, or never started.
TEST(ProgramRun, SaysHowARunEnded)
{
    const QString probe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    struct SCase {
        const char* name;
        QString program;
        bool isHanging;
        int signal;      // sent once the probe runs; 0: none
        int limitMs;     // of Finish
        int code;        // what Finish returns
        const char* ending;  // a pattern of Ending()
    } const cases[] = {
        {"its own exit", probe, false, 0, 180000, 0, "^exit 0$"},
        {"killed", probe, true, SIGKILL, 180000, -1, " was ended by signal 9 \\(SIGKILL\\) [0-9.]+ s after its start$"},
        {"past its time limit", probe, true, 0, 300, -1, " still ran when its time limit of 0\\.3 s was up, [0-9.]+ s after its start: it was stopped$"},
        {"no such program", QString::fromUtf8("no-such-program-of-the-suite"), false, 0, 180000, -1,
         "^no-such-program-of-the-suite did not start: .*No such file or directory$"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CProgramRun run(c.program);
        run.SetEnv("QUIL_TEST_PROGRAM_RUN_PROBE", "1");
        if (c.isHanging)
            run.SetEnv("QUIL_TEST_PROGRAM_RUN_HANG", "1");
        run.Start({"--gtest_filter=ProgramRunProbe.*"});
        if (c.isHanging)
            ASSERT_TRUE(run.WaitForOutput("profile=unset\n"));
        if (c.signal != 0)
            run.Signal(c.signal);
        EXPECT_EQ(run.Finish(c.limitMs), c.code);
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.ending)).match(run.Ending()).hasMatch())
            << run.Ending().toStdString();
    }
}

}  // namespace
