#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

QString SettingFile(const QString& platform, const QString& extra = QString())
{
    return "[Connection]\nPlatformType = " + platform +
           "\nComPortType = USB\nComPort = USB COM\n"
           "[Log]\nToolLogPath = logs\n" +
           extra;
}

TEST(QuilCli, NoArgumentAsksForTheSettingFile)
{
    CProgramRun run;
    EXPECT_EQ(run.Run({}), 1);
    EXPECT_EQ(run.Output(), "Setting file can't be empty\n");
}

TEST(QuilCli, SettingFileThatIsNotAFileIsAParseError)
{
    CProgramRun run;
    EXPECT_EQ(run.Run({"-i", run.Path("configs")}), 1);
    EXPECT_EQ(run.Output(), "Setting file is parsed error\n");
    EXPECT_EQ(run.Run({"--init-file", run.Path("missing.ini")}), 1);
    EXPECT_EQ(run.Output(), "Setting file is parsed error\n");
}

// Each reason a setting file is not taken as written is told on stderr with the file (and its
// line where there is one) and the cause; the console's own lines stay as they were.
TEST(QuilCli, ASettingFileThatIsNotTakenAsWrittenIsToldWithItsPathAndCause)
{
    struct SCase {
        const char* what;
        const char* file;       // below the run's folder; "" for the folder itself
        QByteArray text;        // written unless empty (or the file is the folder)
        int exitCode;
        const char* stdoutHas;  // the console's own line
        const char* stderrHas;  // the added line, after "<path>"
    };
    const QByteArray good = SettingFile("Smart Phone").toUtf8();
    const QByteArray utf16("\xff\xfe[\0C\0o\0n\0n\0e\0c\0t\0i\0o\0n\0]\0\n\0", 26);
    const SCase cases[] = {
        {"missing", "missing.ini", {}, 1, "Setting file is parsed error", ": no such file"},
        {"a folder", "", {}, 1, "Setting file is parsed error", ": a folder, not a setting file"},
        {"UTF-16", "utf16.ini", utf16, 1, "Setting file is parsed error", ": UTF-16 text; a setting file is UTF-8"},
        {"a NUL byte", "nul.ini", QByteArray("[Connection]\nPlatformType = Smart\0Phone\n", 41), 1,
         "Setting file is parsed error", ":2: a NUL byte"},
        {"a misspelt key", "key.ini", good + "[Disconnection]\nBackpu = 1\n", 2, "",
         ":8: unknown key Backpu in [Disconnection] (did you mean Backup?)"},
        {"a misspelt key that a check misses", "platform.ini",
         QByteArray("[Connection]\nPlatfromType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"), 1,
         "The setting of PlatformType is not correct.",
         ":2: unknown key PlatfromType in [Connection] (did you mean PlatformType?)"},
        {"a misspelt section", "section.ini", good + "[Disconection]\nBackup = 1\n", 2, "",
         ":7: unknown section [Disconection] (did you mean [Disconnection]?)"},
        {"a section no reader has", "other.ini", good + "[Extras]\nA = 1\n", 2, "", ":7: unknown section [Extras]\n"},
        {"a step after a gap", "gap.ini", good + "[Modem0Action2]\nSoftWareType = 1\n", 2, "",
         ":7: the section [Modem0Action2] is not read"},
        {"a switch of words", "switch.ini", good + "[Disconnection]\nBackup = yes\n", 2, "",
         ":8: [Disconnection] Backup = yes is not a switch (0 or 1); it is taken as 0"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CProgramRun run;
        run.SetEnv("QUIL_SIM_FAULTS", "QuilConn_Connect=5");  // a file that passes ends at the connect
        const QString path = run.Path(QString::fromUtf8(c.file));
        if (!c.text.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.text);
        }
        EXPECT_EQ(run.Run({"-i", path}), c.exitCode) << run.Output().toStdString();
        EXPECT_TRUE(run.Output().contains(QString::fromUtf8(c.stdoutHas))) << run.Output().toStdString();
        EXPECT_TRUE(run.ErrorOutput().contains("QuilCLI: " + path + QString::fromUtf8(c.stderrHas)))
            << run.ErrorOutput().toStdString();
    }
}

TEST(QuilCli, ACleanSettingFileIsToldNothingAndExtraArgumentsAreRefused)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_FAULTS", "QuilConn_Connect=5");
    const QString path = run.WriteFile("s.ini", SettingFile("Smart Phone", "[Disconnection]\nBackup = 0\n"));
    EXPECT_EQ(run.Run({"-i", path}), 2);
    EXPECT_FALSE(run.ErrorOutput().contains("QuilCLI: ")) << run.ErrorOutput().toStdString();
    for (const QStringList& args : {QStringList{"-i", path, "extra"}, QStringList{path}}) {
        EXPECT_EQ(run.Run(args), 1) << args.join(' ').toStdString();
        EXPECT_TRUE(run.ErrorOutput().contains("QuilCLI: unexpected argument(s): " + args.last()))
            << run.ErrorOutput().toStdString();
        EXPECT_FALSE(run.Output().contains("Connect target")) << run.Output().toStdString();
    }
}

TEST(QuilCli, CheckErrorsEndWithExitCode1)
{
    CProgramRun run;
    const QString path = run.WriteFile("s.ini", SettingFile("Smart Phone", "[RadioCalRunner]\n"));
    EXPECT_EQ(run.Run({"-i", path}), 1);
    EXPECT_TRUE(run.Output().contains("Error: RadioCalRunner: The CFG file can't be empty.\n"));
    EXPECT_TRUE(run.Output().endsWith("Error: RadioCalRunner section check failed\nSetting file check error\n"));
    EXPECT_FALSE(run.Output().contains("Connect target"));
}

// The sanitizer build links the simulated target into the console program (the tests start it
// hundreds of times; its shared library would be relocated at every start), and the program
// still answers from that target: a connect it fails is the console's connect failure.
TEST(QuilCli, ASanitizerBuildsConsoleCarriesTheSimulatedTarget)
{
    if (!kQuilAddressSanitizerBuild)
        GTEST_SKIP() << "not a sanitizer build";
    const QString libraries = CProgramRun().LoadedLibraries();
    EXPECT_TRUE(libraries.contains("libQt5Core.so")) << libraries.toStdString();
    EXPECT_FALSE(libraries.contains("libquilsim")) << libraries.toStdString();
    CProgramRun run;
    run.SetEnv("QUIL_SIM_FAULTS", "QuilConn_Connect=5");
    EXPECT_EQ(run.Run({"-i", run.WriteFile("s.ini", SettingFile("Smart Phone"))}), 2) << run.Output().toStdString();
}

TEST(QuilCli, HelpVersionAndUnknownOptions)
{
    CProgramRun run;
    EXPECT_EQ(run.Run({"--help"}), 0);
    EXPECT_TRUE(run.Output().contains("Initial setting file."));
    EXPECT_EQ(run.Run({"--version"}), 0);
    EXPECT_TRUE(run.Output().contains("Quil Console Tool"));
    EXPECT_EQ(run.Run({"--bogus"}), 1);
}

// The connect reads configs/KX_setup.txt, which a fresh installation does not have. The INI
// layer's failure text is debugger output: never a tool-log line, and on stderr only when the
// logging rules ask for its category.
TEST(QuilCli, IniFailureTextsStayOutOfTheToolLog)
{
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "quil.common.ini enabled" : "default rules");
        CProgramRun run;
        if (enabled)
            run.SetEnv("QT_LOGGING_RULES", "quil.common.ini.debug=true");
        const QString path = run.WriteFile("s.ini", SettingFile("Smart Phone"));
        ASSERT_EQ(run.Run({"-i", path}), 0) << run.Output().toStdString();
        const QString log = run.ToolLog();
        ASSERT_FALSE(log.isEmpty());
        EXPECT_FALSE(log.contains("(load file failed)")) << log.toStdString();
        EXPECT_FALSE(run.Output().contains("(load file failed)"));
        EXPECT_EQ(run.ErrorOutput().contains("KX_setup.txt failed (load file failed)"), enabled)
            << run.ErrorOutput().toStdString();
    }
}

// The console example as it ships: stderr stays empty for a script to read errors from, each
// connect stage is named once, and the debug lines of the first steps are in the tool log.
TEST(QuilCli, TheConsoleExampleRunsQuietly)
{
    CProgramRun run;
    const QString example = QString::fromUtf8(quiltest::SourceDir()) + "/examples/smartphone-usb.ini";
    ASSERT_EQ(run.Run({"-i", example}), 0) << run.Output().toStdString();
    EXPECT_EQ(run.ErrorOutput(), QString());
    const QStringList stages = run.Output().split('\n').filter(QRegularExpression("^Connect status: "));
    ASSERT_FALSE(stages.isEmpty()) << run.Output().toStdString();
    for (const QString& stage : stages)
        EXPECT_EQ(stages.count(stage), 1) << stage.toStdString();
    const QString log = run.ToolLog();
    EXPECT_TRUE(log.section('\n', 0, 0).contains("CToolLogCtrl::EnableDebugLog. path: " + run.Folders().LogDir()))
        << log.left(300).toStdString();
    EXPECT_TRUE(log.contains("CToolLogCtrl::CreateLogFolderName: "));
}

TEST(QuilCli, SmartPhoneConnectAndDisconnect)
{
    CProgramRun run;
    const QString path = run.WriteFile("s.ini", SettingFile("Smart Phone"));
    ASSERT_EQ(run.Run({"-i", path}), 0) << run.Output().toStdString();
    const QString out = run.Output();
    const int connected = out.indexOf("Connect target success\n");
    const int start = out.indexOf("DisConnect target start\n");
    const int done = out.indexOf("DisConnect target success\n");
    EXPECT_TRUE(out.contains("Connect target start\n"));
    EXPECT_TRUE(out.contains(QRegularExpression("Connect status: .+ \\.\\.\\.\n")));
    EXPECT_GE(connected, 0);
    EXPECT_GT(start, connected);
    EXPECT_GT(done, start);

    // The connection settings file of the smart-phone path.
    QFile kx(run.Path("configs/KX_setup.txt"));
    ASSERT_TRUE(kx.open(QIODevice::ReadOnly));
    const QString kxText = QString::fromUtf8(kx.readAll());
    EXPECT_TRUE(kxText.contains("[Connected Configuration]"));
    EXPECT_TRUE(kxText.contains(QRegularExpression("BypassAP mode\\s*=\\s*0")));

    // Tool log folder <root>/<yyyy-MM-dd-hh-mm-ss>/QUIL_TOOL.log with the user lines.
    const QString folder = run.ToolLogFolder();
    EXPECT_TRUE(QRegularExpression("/logs/\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d$").match(folder).hasMatch())
        << folder.toStdString();
    const QString log = run.ToolLog();
    const QRegularExpression line(
        "^\\[\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\]\\[Debug\\]\\[\\d+\\]\\[\\d+\\]\\[[^\\]]*:\\d+\\] "
        "\\[user\\] (Connect|Disconnect) Done$",
        QRegularExpression::MultilineOption);
    auto it = line.globalMatch(log);
    int count = 0;
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    EXPECT_EQ(count, 2) << log.toStdString();
}

TEST(QuilCli, FeaturePhoneConnectWritesModemOnlyKeys)
{
    CProgramRun run;
    const QString path = run.WriteFile("s.ini", SettingFile("Modem Only", "[Connection]\nEnableSwitchModemMode=1\n"));
    ASSERT_EQ(run.Run({"-i", path}), 0) << run.Output().toStdString();
    QFile kx(run.Path("configs/KX_setup.txt"));
    ASSERT_TRUE(kx.open(QIODevice::ReadOnly));
    const QString kxText = QString::fromUtf8(kx.readAll());
    EXPECT_TRUE(kxText.contains(QRegularExpression("BypassAP mode\\s*=\\s*1")));
    EXPECT_TRUE(kxText.contains(QRegularExpression("Modem Only Switch Mode\\s*=\\s*1")));
    EXPECT_TRUE(kxText.contains(QRegularExpression("Modem Only Connect Type\\s*=\\s*1")));
}

TEST(QuilCli, ConnectFailureExits2AndStillWaitsForTheNotifyFile)
{
    CProgramRun run;
    const QString notify = run.WriteFile("notify.flag", "x");
    const QString path =
        run.WriteFile("s.ini", SettingFile("Smart Phone", "[Disconnection]\nDisconnectNotifyFile = " + notify + "\n"));
    run.SetEnv("QUIL_SIM_FAULTS", "QuilConn_Connect=5");
    EXPECT_EQ(run.Run({"-i", path}), 2);
    EXPECT_TRUE(run.Output().contains("Error: Connect target failed\n"));
    EXPECT_TRUE(run.Output().contains(" Wait for disconnection notification.\n"));
    EXPECT_FALSE(run.Output().contains("DisConnect"));
    EXPECT_TRUE(run.ToolLog().contains("[user] Connect Failed"));
}

// A tool log folder that cannot be made keeps the console's own line and adds one that names
// the folder and why.
TEST(QuilCli, AToolLogFolderThatCannotBeMadeIsNamedWithTheReason)
{
    struct SCase {
        const char* what;
        const char* logs;    // the ToolLogPath, "<dir>" the run's folder
        const char* reason;  // the added line ends with it
    };
    const SCase cases[] = {
        {"below a file", "<dir>/s.ini/logs", "the tool log folder <dir>/s.ini/logs is not used: the folder <dir>/s.ini "
                                             "cannot be made (Not a directory)"},
        {"in a system folder that takes none", "/proc/nolog/x",
         "the tool log folder /proc/nolog/x is not used: the folder /proc/nolog cannot be made (No such file or "
         "directory)"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CProgramRun run;
        const QString logs = QString::fromUtf8(c.logs).replace("<dir>", run.Path(QString()));
        const QString path = run.WriteFile("s.ini", SettingFile("Smart Phone").replace("ToolLogPath = logs",
                                                                                       "ToolLogPath = " + logs));
        EXPECT_EQ(run.Run({"-i", path}), 2);
        EXPECT_TRUE(run.Output().contains(" EnableLog tool log failed\n")) << run.Output().toStdString();
        const QString reason = QString::fromUtf8(c.reason).replace("<dir>", run.Path(QString()));
        EXPECT_TRUE((run.Output() + run.ErrorOutput()).contains(reason + "\n"))
            << run.Output().toStdString() << run.ErrorOutput().toStdString();
    }
}

TEST(QuilCli, DisconnectFailureExits4)
{
    CProgramRun run;
    const QString path = run.WriteFile("s.ini", SettingFile("Smart Phone"));
    run.SetEnv("QUIL_SIM_FAULTS", "QuilConn_Disconnect=5");
    EXPECT_EQ(run.Run({"-i", path}), 4);
    EXPECT_TRUE(run.Output().contains("Error: DisConnect target failed\n"));
    EXPECT_TRUE(run.ToolLog().contains("[user] Disconnect Failed"));
}

TEST(QuilCli, NotifyFileThatIsAFolderKeepsWaitingUntilAFileAppears)
{
    CProgramRun run;
    const QString notify = run.Path("notify");
    QDir().mkpath(notify);
    const QString path =
        run.WriteFile("s.ini", SettingFile("Smart Phone", "[Disconnection]\nDisconnectNotifyFile = " + notify + "\n"));
    run.Start({"-i", path});
    ASSERT_TRUE(run.WaitForOutput(" Wait for disconnection notification.\n"));
    // Still waiting while the name is a folder; replace it by a regular file.
    EXPECT_FALSE(run.Output().contains("DisConnect target start"));
    ASSERT_TRUE(QDir(notify).removeRecursively());
    run.WriteFile("notify", "done");
    EXPECT_EQ(run.Finish(), 0);
    EXPECT_TRUE(run.Output().contains("DisConnect target success\n"));
}

}  // namespace
