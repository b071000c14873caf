#include "cli/QuilConsoleTool/CConsoleLauncher.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cerrno>
#include <vector>
#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

// A delivery folder of its own: the launcher copied in, a stand-in console program in bin/ that
// prints its argument count, each argument and its library search path, and ends with 3.
class CLauncherFolder {
public:
    explicit CLauncherFolder(const QString& name = QString::fromUtf8("delivery"))
        : m_root(m_temp.path() + "/" + name)
    {
        QDir().mkpath(m_root + "/bin");
        const QString launcher = QString::fromUtf8(quiltest::BinDir()) + "/../QuilConsoleTool";
        m_launcher = m_root + "/QuilConsoleTool";
        EXPECT_TRUE(QFile::copy(launcher, m_launcher)) << launcher.toStdString();
        WriteProgram("bin/QuilCLI",
                     "#!/bin/sh\n"
                     "echo \"$#\"\n"
                     "for a in \"$@\"; do echo \"[$a]\"; done\n"
                     "echo \"LD_LIBRARY_PATH=${LD_LIBRARY_PATH-unset}\"\n"
                     "exit 3\n");
    }

    QString Root() const { return m_root; }
    void MakeFile(const QString& relative) const
    {
        const QString path = m_root + "/" + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    void WriteProgram(const QString& relative, const QByteArray& text) const
    {
        QFile file(m_root + "/" + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Runs the launcher with the arguments; the inherited LD_LIBRARY_PATH is one the launcher
    // must replace.
    int Run(const QStringList& args)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LD_LIBRARY_PATH", "/inherited/path");
        process.setProcessEnvironment(env);
        process.start(m_launcher, args);
        EXPECT_TRUE(process.waitForFinished(60000)) << "the launcher did not end";
        m_output = QString::fromUtf8(process.readAllStandardOutput());
        m_errorOutput = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    QString Output() const { return m_output; }
    QString ErrorOutput() const { return m_errorOutput; }

private:
    QTemporaryDir m_temp;
    QString m_root;
    QString m_launcher;
    QString m_output;
    QString m_errorOutput;
};

struct SScanCase {
    const char* what;
    std::vector<const char*> files;    // below the folder; a trailing "/" makes a folder
    std::vector<const char*> listed;   // the folders expected, in their order ("" is the top)
};

class LibraryScan : public testing::TestWithParam<SScanCase> {};

TEST_P(LibraryScan, FindsTheFoldersWithLibrariesDownToTwoLevels)
{
    QTemporaryDir temp;
    const QString root = temp.path();
    for (const char* file : GetParam().files) {
        const QString path = root + "/" + file;
        if (path.endsWith('/')) {
            QDir().mkpath(path);
        } else {
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    std::string expected;
    for (const char* folder : GetParam().listed) {
        if (!expected.empty())
            expected += ':';
        expected += *folder ? (root + "/" + folder).toStdString() : root.toStdString();
    }
    std::string list;
    CConsoleLauncher::CollectLibraryFolders(root.toStdString(), list, 0);
    EXPECT_EQ(list, expected) << GetParam().what;
}

std::vector<LibraryScan::ParamType> FoldersOfLibraryScan()
{
    return {
        SScanCase{"depth 0", {"x.so"}, {""}},
        SScanCase{"depth 1", {"lib/x.so"}, {"lib"}},
        SScanCase{"depth 2", {"lib/qt/x.so"}, {"lib/qt"}},
        SScanCase{"depth 3 is not searched", {"lib/qt/plugins/x.so"}, {}},
        SScanCase{"a folder named like a library is no library", {"y.so/"}, {}},
        SScanCase{"versioned names count", {"lib/libquilsim.so.1"}, {"lib"}},
        SScanCase{"other files do not count", {"x.dll", "lib/x.sox", "lib/readme.txt"}, {"lib"}},
        SScanCase{"each folder before the folders inside it", {"x.so", "lib/x.so", "lib/qt/x.so"},
                  {"", "lib", "lib/qt"}},
        SScanCase{"hidden folders are searched too", {".hidden/x.so"}, {".hidden"}},
        SScanCase{"nothing at all", {}, {}}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Folders, LibraryScan,
    ::testing::ValuesIn(FoldersOfLibraryScan()));

TEST(ConsoleLauncher, HasLibrariesOfAMissingFolderIsFalse)
{
    EXPECT_FALSE(CConsoleLauncher::HasLibraries("/nonexistent/folder/of/the/test"));
}

TEST(ConsoleLauncher, PassesTheArgumentsThroughAndEndsWithTheProgramsExitCode)
{
    CLauncherFolder folder;
    folder.MakeFile("lib/libquilsim.so");
    folder.MakeFile("lib/plugins/x.so");
    folder.MakeFile("lib/plugins/deeper/too-deep/x.so");
    EXPECT_EQ(folder.Run({"-i", "setting file.ini", "", "*", "$HOME"}), 3);
    EXPECT_EQ(folder.Output(), "5\n[-i]\n[setting file.ini]\n[]\n[*]\n[$HOME]\nLD_LIBRARY_PATH=" + folder.Root() +
                                   "/lib:" + folder.Root() + "/lib/plugins\n");
    EXPECT_EQ(folder.ErrorOutput(), "");
}

TEST(ConsoleLauncher, NoArgumentsGiveNoneAndNoLibrariesRemoveTheSearchPath)
{
    CLauncherFolder folder;
    EXPECT_EQ(folder.Run({}), 3);
    EXPECT_EQ(folder.Output(), "0\nLD_LIBRARY_PATH=unset\n");
}

TEST(ConsoleLauncher, AFolderPathWithBlanksWorks)
{
    CLauncherFolder folder("delivery with  blanks");
    folder.MakeFile("x.so");
    EXPECT_EQ(folder.Run({"--version"}), 3);
    EXPECT_EQ(folder.Output(), "1\n[--version]\nLD_LIBRARY_PATH=" + folder.Root() + "\n");
}

TEST(ConsoleLauncher, TheExitCodeIsTheProgramsWhateverItIs)
{
    CLauncherFolder folder;
    for (int code : {0, 1, 5, 255}) {
        folder.WriteProgram("bin/QuilCLI", "#!/bin/sh\nexit " + QByteArray::number(code) + "\n");
        EXPECT_EQ(folder.Run({}), code);
    }
    // A program ended by a signal gives 128 and the signal, as a shell reports it.
    folder.WriteProgram("bin/QuilCLI", "#!/bin/sh\nkill -TERM $$\n");
    EXPECT_EQ(folder.Run({}), 128 + 15);
}

// The console program stops on a signal and ends on its own: the launcher waits for it, ignoring
// SIGINT (Ctrl-C reaches the program from the terminal) and passing SIGTERM on.
TEST(ConsoleLauncher, WaitsForTheProgramsOwnEndAfterSigintAndPassesSigtermOn)
{
    CLauncherFolder folder;
    folder.WriteProgram("bin/QuilCLI", "#!/bin/sh\n"
                                       "trap 'echo stopped by TERM; exit 143' TERM\n"
                                       "echo ready\n"
                                       "read line\n"
                                       "echo not stopped\n");
    QProcess process;
    process.start(folder.Root() + "/QuilConsoleTool", QStringList());
    ASSERT_TRUE(process.waitForStarted(30000));
    QByteArray output;
    while (!output.contains("ready\n") && process.waitForReadyRead(30000))
        output += process.readAllStandardOutput();
    ASSERT_EQ(output, "ready\n");
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(30000));
    output += process.readAllStandardOutput();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 143);
    EXPECT_EQ(output, "ready\nstopped by TERM\n");
}

TEST(ConsoleLauncher, AFailedStartEndsWithTheErrorCodeAndPrintsNothing)
{
    CLauncherFolder folder;
    QFile::remove(folder.Root() + "/bin/QuilCLI");
    EXPECT_EQ(folder.Run({"-i", "x.ini"}), ENOENT);
    EXPECT_EQ(folder.Output(), "");
    EXPECT_EQ(folder.ErrorOutput(), "");

    folder.MakeFile("bin/QuilCLI");  // not executable
    EXPECT_EQ(folder.Run({}), EACCES);
    EXPECT_EQ(folder.Output(), "");
}

// The launcher of this build sits one level above bin/ and starts the real console program.
TEST(ConsoleLauncher, RunsTheConsoleProgramAsItRunsDirectly)
{
    const QString setting = QString::fromUtf8(quiltest::SourceDir()) + "/examples/smartphone-usb.ini";
    CProgramRun direct;
    CProgramRun launched(QString::fromUtf8("../QuilConsoleTool"));
    ASSERT_EQ(direct.Run({"-i", setting}), 0) << direct.Output().toStdString();
    ASSERT_EQ(launched.Run({"-i", setting}), 0) << launched.Output().toStdString();
    EXPECT_EQ(launched.Output(), direct.Output());
    EXPECT_EQ(launched.Run({"--bogus"}), direct.Run({"--bogus"}));
}

}  // namespace
