// Data model defaults, the settings store's setters and its two dumps, and the path helpers.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

#include "connection/CConnectionDataModel.h"
#include "connection/CSettingsCtrl.h"
#include "connection/QuilPaths.h"
#include "SmartPhoneProfile.h"
#include "testsupport/CLogCapture.h"
#include "testsupport/CConnectedTest.h"

namespace {

class SettingsTest : public CConnectedTest {};

TEST_F(SettingsTest, FreshSettingsHoldTheDefaults)
{
    const ConnectionSettings s;
    EXPECT_EQ(s.generalOption.platformType, 0);
    EXPECT_EQ(s.generalOption.comportNum, -1);
    EXPECT_TRUE(s.generalOption.isUSBConnect);
    EXPECT_FALSE(s.generalOption.isCShareConnect);
    EXPECT_EQ(s.generalOption.baudrate, 5);
    EXPECT_EQ(s.generalOption.activeMd, 0);
    EXPECT_EQ(s.generalOption.serviceType, 1);
    EXPECT_EQ(s.generalOption.channelType, 0);
    EXPECT_TRUE(s.generalOption.isUsedOpenDB);
    EXPECT_TRUE(s.disconnectOption.isBackup);
    EXPECT_TRUE(s.disconnectOption.isShutDown);
    EXPECT_FALSE(s.disconnectOption.isReboot);
    EXPECT_TRUE(s.toolLogOption.isToolLogEnabled);
    EXPECT_FALSE(s.toolLogOption.isComPortLogEnabled);
    EXPECT_EQ(s.targetLogOption.mdLogMode, 1);
    EXPECT_EQ(s.targetLogOption.apLogMode, 0);
    const QString root = QString::fromUtf8("/tmp/PeloQUIL_LOG/");
    EXPECT_EQ(s.toolLogOption.toolLogStoredPath, root);
    EXPECT_EQ(s.toolLogOption.toolLogUserAssignedPath, root);
    EXPECT_EQ(s.targetLogOption.mdUserAssignedFilePath, root);
    EXPECT_EQ(s.targetLogOption.apUserAssignedFilePath, root);
    EXPECT_EQ(s.targetLogOption.mdStoredFilePath, root);
    EXPECT_EQ(s.targetLogOption.apStoredFilePath, root);
    EXPECT_TRUE(s.targetLogOption.mdRedirectedFilePath.isEmpty());
    EXPECT_TRUE(s.securityOption.authFilePath.isEmpty());

    EXPECT_EQ(CConnectionDataModel::GetInstance(), CConnectionDataModel::GetInstance());
    EXPECT_EQ(CSettingsCtrl::GetInstance(), CSettingsCtrl::GetInstance());
}

TEST_F(SettingsTest, ComPortTextGivesThePortNumber)
{
    const struct {
        const char* text;
        int port;
    } cases[] = {
        {"USB COM", -1},   {"Auto Connection", -1}, {"COM7", 7},       {"COM12", 12},
        {"COM", -1},       {"COMx", -1},            {"com5", -1},      {"Port COM33 (USB)", 33},
        {"", -1},          {"COM99999999999", -1},
    };
    CSettingsCtrl* settings = CSettingsCtrl::GetInstance();
    for (const auto& c : cases) {
        settings->SetComportNum(QString::fromUtf8("COM3"));  // a value to overwrite
        settings->SetComportNum(QString::fromLatin1(c.text));
        EXPECT_EQ(CConnectionDataModel::GetInstance()->GetConnectionSettings().generalOption.comportNum, c.port)
            << c.text;
    }
}

TEST_F(SettingsTest, OnlyUpperCaseUsbIsAUsbPort)
{
    const struct {
        const char* text;
        bool usb;
    } cases[] = {{"USB", true}, {"usb", false}, {"UART", false}, {"", false}, {"USB ", false}};
    for (const auto& c : cases) {
        CSettingsCtrl::GetInstance()->SetIsUSBConnect(QString::fromLatin1(c.text));
        EXPECT_EQ(CConnectionDataModel::GetInstance()->GetConnectionSettings().generalOption.isUSBConnect, c.usb)
            << c.text;
    }
}

TEST_F(SettingsTest, SettersWriteTheirMember)
{
    CSettingsCtrl* s = CSettingsCtrl::GetInstance();
    s->SetPlatformType(8);
    s->SetBaudrate(2);
    s->SetChannelType(3);
    s->SetServiceType(4);
    s->SetActiveMd(1);
    s->SetIsEnableAdbService(true);
    s->SetIsSwitchToQuilMode(true);
    s->SetIsReboot(true);
    s->SetIsShutDown(false);
    s->SetApDbFilePath(QString::fromUtf8("/db/ap.db"));
    s->SetMdLogMode(2);
    s->SetApStoredFilePath(QString::fromUtf8("/ap"));
    s->SetToolLogUserAssignedPath(QString::fromUtf8("/logs"));
    s->SetConnectionState(1);

    const CConnectionDataModel* model = CConnectionDataModel::GetInstance();
    const ConnectionSettings& r = model->GetConnectionSettings();
    EXPECT_EQ(r.generalOption.platformType, 8);
    EXPECT_EQ(r.generalOption.baudrate, 2);
    EXPECT_EQ(r.generalOption.channelType, 3);
    EXPECT_EQ(r.generalOption.serviceType, 4);
    EXPECT_EQ(r.generalOption.activeMd, 1);
    EXPECT_TRUE(r.connectOption.isEnableAdbService);
    EXPECT_TRUE(r.connectOption.isSwitchToQuilMode);
    EXPECT_TRUE(r.disconnectOption.isReboot);
    EXPECT_FALSE(r.disconnectOption.isShutDown);
    EXPECT_EQ(r.disconnectOption.apDbFilePath, QString::fromUtf8("/db/ap.db"));
    EXPECT_EQ(r.targetLogOption.mdLogMode, 2);
    EXPECT_EQ(r.targetLogOption.apStoredFilePath, QString::fromUtf8("/ap"));
    EXPECT_EQ(r.toolLogOption.toolLogUserAssignedPath, QString::fromUtf8("/logs"));
    EXPECT_EQ(model->GetConnectionState(), 1);
}

TEST_F(SettingsTest, ConnectionDumpWritesEveryOptionInOrder)
{
    CConnectionDataModel::GetInstance()->SetConnectionSettings(ConnectionSettings{});
    CSettingsCtrl* s = CSettingsCtrl::GetInstance();
    s->SetPlatformType(5);
    s->SetBaudrate(0);
    s->SetComportNum(QString::fromUtf8("COM4"));
    s->SetToolLogStoredPath(QString::fromUtf8("/logs/run"));
    s->SetMdLogMode(2);
    s->SetMdFilterBinPath(QString::fromUtf8("/f/100% \"filter\".bin"));

    CLogCapture capture;
    s->DumpConnectionSettings();
    const QStringList expected = {
        "[user] Dump connection settings start",
        "[user] generalOption - platformType:  \"Goolge Experience Device platform \"",
        "[user] generalOption - comportNum:  4",
        "[user] generalOption - isUSBConnect:  true",
        "[user] generalOption - isCShareConnect:  false",
        "[user] generalOption - baudrate:  \"Auto\"",
        "[user] generalOption - activeMd:  0",
        "[user] generalOption - channelType:  0",
        "[user] generalOption - isAutoControlPowerSupply:  false",
        "[user] generalOption - isUsedOpenDB:  true",
        "[user] connectOption - isEnableAdbService:  false",
        "[user] connectOption - isSwitchToQuilMode:  false",
        "[user] toolLogOption - isToolLogEnabled:  true",
        "[user] toolLogOption - isComPortLogEnabled:  false",
        "[user] toolLogOption - toolLogStoredPath:  \"/logs/run\"",
        "[user] toolLogOption - toolLogUserAssignedPath:  \"/tmp/PeloQUIL_LOG/\"",
        "[user] targetLogOption - isMdLogEnabled:  false",
        "[user] targetLogOption - isApLogEnabled:  false",
        "[user] targetLogOption - mdLogMode:  \"SDCARD\"",
        "[user] targetLogOption - apLogMode:  \"WYX\"",
        "[user] targetLogOption - mdUserAssignedFilePath:  \"/tmp/PeloQUIL_LOG/\"",
        "[user] targetLogOption - apUserAssignedFilePath:  \"/tmp/PeloQUIL_LOG/\"",
        "[user] targetLogOption - mdStoredFilePath:  \"/tmp/PeloQUIL_LOG/\"",
        "[user] targetLogOption - apStoredFilePath:  \"/tmp/PeloQUIL_LOG/\"",
        "[user] targetLogOption - mdFilterBinPath:  \"/f/100% \\\"filter\\\".bin\"",
        "[user] securityOption - isEnableAuthFile:  false",
        "[user] securityOption - isEnableCertFile:  false",
        "[user] securityOption - authFilePath:  \"\"",
        "[user] securityOption - certFilePath:  \"\"",
        "[user] Dump connection settings end",
    };
    EXPECT_EQ(capture.Lines(), expected);
}

TEST_F(SettingsTest, DumpOfAnIndexOutsideItsTableDoesNotReadPastIt)
{
    CSettingsCtrl* s = CSettingsCtrl::GetInstance();
    s->SetPlatformType(42);
    s->SetBaudrate(-3);
    s->SetMdLogMode(9);
    CLogCapture capture;
    s->DumpConnectionSettings();
    EXPECT_TRUE(capture.Has("[user] generalOption - platformType:  \"Unsupported Platform Type\""));
    EXPECT_TRUE(capture.Has("[user] generalOption - baudrate:  \"-3\""));
    EXPECT_TRUE(capture.Has("[user] targetLogOption - mdLogMode:  \"9\""));
}

TEST_F(SettingsTest, DisconnectionDumpLeavesOutServiceAndSwitchOptions)
{
    CSettingsCtrl* s = CSettingsCtrl::GetInstance();
    s->SetIsReboot(true);
    s->SetIsSwitchToNormalMode(true);
    s->SetApDbFilePath(QString::fromUtf8("/db/ap db"));
    CLogCapture capture;
    s->DumpDisconnectionSettings();
    const QStringList expected = {
        "[user] Dump disconnection settings start",
        "[user] disconnectOption - isBackup:  true",
        "[user] disconnectOption - isShutDown:  true",
        "[user] disconnectOption - isReboot:  true",
        "[user] disconnectOption - isClearQuilBootModeFlag:  false",
        "[user] disconnectOption - isMdGetTargetLog:  false",
        "[user] disconnectOption - isApGetTargetLog:  false",
        "[user] disconnectOption - apDbFilePath:  \"/db/ap db\"",
        "[user] Dump disconnection settings end",
    };
    EXPECT_EQ(capture.Lines(), expected);
}

TEST_F(SettingsTest, ConfigDirComesFromTheEnvironment)
{
    EXPECT_EQ(QuilConfigDir(), ConfigDir());
    EXPECT_EQ(QuilConnectionSettingsFile(), ConfigDir() + "/KX_setup.txt");
    EXPECT_EQ(QuilUserLatestSettingsFile(), ConfigDir() + "/User_Latest_Settings.txt");
    qunsetenv("QUIL_CONFIG_DIR");
    EXPECT_EQ(QuilConfigDir(), QCoreApplication::applicationDirPath() + "/../configs");
}

TEST_F(SettingsTest, LogRootComesFromTheEnvironment)
{
    EXPECT_EQ(QuilDefaultLogRoot(), "/tmp/PeloQUIL_LOG/");
    qputenv("QUIL_LOG_ROOT", TempPath("fresh/logs").toUtf8());
    EXPECT_EQ(QuilDefaultLogRoot(), TempPath("fresh/logs") + "/");
    EXPECT_EQ(ConnectionSettings().toolLogOption.toolLogStoredPath, TempPath("fresh/logs") + "/");
    EXPECT_EQ(ConnectionSettings().targetLogOption.mdStoredFilePath, TempPath("fresh/logs") + "/");
    qunsetenv("QUIL_LOG_ROOT");
    EXPECT_EQ(ConnectionSettings().toolLogOption.toolLogStoredPath, "/tmp/PeloQUIL_LOG/");
}

// The user's own folders of the suite, where files go that cannot be written beside the program.
TEST_F(SettingsTest, UserFoldersFollowTheBaseDirectoryVariables)
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    qputenv("HOME", TempPath("home").toUtf8());
    struct SCase {
        const char* value;  // nullptr: unset
        const char* config;
        const char* state;
    };
    const SCase cases[] = {
        {nullptr, "home/.config/quil", "home/.local/state/quil"},
        {"", "home/.config/quil", "home/.local/state/quil"},
        // A relative base directory is invalid and ignored.
        {"relative/base", "home/.config/quil", "home/.local/state/quil"},
        {"/", "/quil", "/quil"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value) {
            qputenv("XDG_CONFIG_HOME", c.value);
            qputenv("XDG_STATE_HOME", c.value);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
            qunsetenv("XDG_STATE_HOME");
        }
        const auto expected = [&](const char* path) {
            return path[0] == '/' ? QString::fromUtf8(path) : TempPath(QString::fromUtf8(path));
        };
        EXPECT_EQ(QuilUserConfigDir(), expected(c.config));
        EXPECT_EQ(QuilUserStateDir(), expected(c.state));
    }
    qputenv("XDG_CONFIG_HOME", TempPath("own/config").toUtf8());
    qputenv("XDG_STATE_HOME", TempPath("own/state").toUtf8());
    EXPECT_EQ(QuilUserConfigDir(), TempPath("own/config/quil"));
    EXPECT_EQ(QuilUserStateDir(), TempPath("own/state/quil"));
    for (const auto& [name, value] : {std::pair{"HOME", home}, {"XDG_CONFIG_HOME", config}, {"XDG_STATE_HOME", state}}) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

TEST_F(SettingsTest, AFolderCanBeWrittenWhenItOrTheFolderAboveItCanBe)
{
    ASSERT_TRUE(QDir().mkpath(TempPath("there")));
    QFile file(TempPath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString reason = QStringLiteral("untouched");
    EXPECT_TRUE(QuilCanWriteFolder(TempPath("there"), &reason));
    EXPECT_TRUE(QuilCanWriteFolder(TempPath("missing/deeper"), &reason));
    EXPECT_EQ(reason, "untouched");
    EXPECT_FALSE(QuilCanWriteFolder(TempPath("file"), &reason));
    EXPECT_EQ(reason, TempPath("file") + " is not a folder");
    EXPECT_FALSE(QuilCanWriteFolder(TempPath("file/below"), &reason));
    EXPECT_EQ(reason, TempPath("file") + " is not a folder");
    // Nothing was made on the way.
    EXPECT_FALSE(QFileInfo::exists(TempPath("missing")));
}

// The build tree's programs find the libraries in ../lib, as an install's in ../lib/quil.
TEST_F(SettingsTest, LibrariesAndPlugInsAreFoundFromTheProgramsFolder)
{
    const QString programDir = QCoreApplication::applicationDirPath();
    EXPECT_EQ(QuilProgramDir(), programDir);
    EXPECT_EQ(QuilLibraryDir(), QDir::cleanPath(programDir + "/../lib"));
    EXPECT_EQ(QuilPluginDir(), QDir::cleanPath(programDir + "/../lib") + "/plugins");
    EXPECT_TRUE(QFileInfo(QuilPluginDir()).isDir());
    EXPECT_EQ(QuilDumpDir(), programDir + "/QuilDumps");
    EXPECT_EQ(QuilRunLogDir(), QDir::cleanPath(ConfigDir() + "/../QuilLogs"));
}

TEST_F(SettingsTest, JoinPathPutsExactlyOneSlashBetween)
{
    EXPECT_EQ(QuilJoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(QuilJoinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(QuilJoinPath("/a//", "/b"), "/a/b");
    EXPECT_EQ(QuilJoinPath("/a", ""), "/a/");
    EXPECT_EQ(QuilJoinPath("", "b"), "b");
    EXPECT_EQ(QuilJoinPath("/", "b"), "/b");
}

}  // namespace
