// The exports' own rules: result names, the debug hook, missing arguments, program start.
#include "CKitRenewPeerTest.h"

#include "fyx_online/CFyxSettings.h"
#include "fyx_online/FyxResultCodes.h"
#include "fyx_online/FyxSiteProbe.h"
#include "fyx_online/FyxTrace.h"
#include "testsupport/OtherUser.h"
#include "QuilOwnFile.h"
#include "testsupport/QuilWaitFor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <chrono>
#include <thread>

namespace {

class InterfaceTest : public CKitRenewPeerTest {};

TEST(FyxResultNameTest, NamesEveryCodeOfTheTableAndNothingElse)
{
    const std::pair<int, const char*> cases[] = {
        {0, "S_DONE"}, {1, "S_STOP"}, {1001, "S_INVOKE_SERVICE_ERROR"}, {1004, "S_BUFFER_IS_NOT_BIG_ENOUGH_ERROR"},
        {1010, "S_FILE_READ_ERROR"}, {1999, "S_UNKNOWN_ERROR"}, {7106, "S_SERVER_HASH_MATCH"},
        {7200, "S_SERVER_TOOLSERVICE_EXCEPTION"}, {8003, "S_GET_FILE_SIZE_IS_ZERO"}, {2, "??"}, {-1, "??"},
        {7006, "??"}};
    for (const auto& [code, name] : cases)
        EXPECT_STREQ(GetResultName(code), name) << code;
}

TEST_F(InterfaceTest, TheDebugHookKeepsItsCallbackAgainstNoneAndCutsLongLines)
{
    EXPECT_EQ(f_setDebugPrint(nullptr), S_INVALID_PARAMETER_ERROR);
    EXPECT_TRUE(HasLine("Set debug print failed \"S_INVALID_PARAMETER_ERROR\"(1003).\n"));
    DebugPrint("%s", std::string(1500, 'z').c_str());
    ASSERT_EQ(DebugLines().back(), std::string(1023, 'z'));
}

TEST_F(InterfaceTest, CallsWithoutAnInstanceReportTheMissingArgument)
{
    EXPECT_EQ(CreateConnectionInstance(nullptr), nullptr);
    EXPECT_EQ(CreateConnectionInstance(""), nullptr);
    EXPECT_EQ(CountContaining("Internal server"), 0) << "no probe";
    RUXINSTANCE* none = nullptr;
    ClearDebugLines();
    EXPECT_EQ(DestroyConnectionInstance(&none), 0);
    EXPECT_EQ(DebugLines(), std::vector<std::string>{"Delete RUXINSTANCE(0x00000000) RUXINSTANCE\n"});
    char buffer[4];
    char* address = buffer;
    int size = 4;
    EXPECT_EQ(Authentication(&none, "a", 1, &address, &size), S_NULL_POINTER_ERROR);
    EXPECT_EQ(GetVersionInfoList(nullptr, &address, &size), S_NULL_POINTER_ERROR);
    EXPECT_EQ(InstantLog(&none, "a", 1), S_NULL_POINTER_ERROR);
    EXPECT_EQ(DownloadFile(&none, "a", 1, "x", nullptr, false), S_NULL_POINTER_ERROR);
    EXPECT_EQ(UploadFile(&none, "a", 1, "x", nullptr, false), S_NULL_POINTER_ERROR);
    EXPECT_EQ(CancelDownload(nullptr), S_NULL_POINTER_ERROR);
    EXPECT_EQ(CancelUploadFile(&none), S_NULL_POINTER_ERROR);
    EXPECT_EQ(f_startupA(nullptr), S_NULL_POINTER_ERROR);
}

TEST_F(InterfaceTest, ARefusedInitConnectionGivesNoInstance)
{
    StartPeer(QJsonObject{{"replies", QJsonObject{{"InitConnection", QJsonObject{{"*", QJsonObject{{"returnCode", 7002}}}}}}}});
    EXPECT_EQ(CreateConnectionInstance("fyx-tests"), nullptr);
    EXPECT_TRUE(HasLine("CreateConnectionInstance::InitConnection Failed \"S_SERVER_AUTHENTICATE_FAIL\"(7002).\n"));
    EXPECT_EQ(TransactionsOf("InitConnection").size(), 1);
}

TEST_F(InterfaceTest, CancelWithoutATransferWritesNothing)
{
    StartPeer();
    ASSERT_TRUE(Connect());
    ClearDebugLines();
    EXPECT_EQ(CancelDownload(&m_handle), 0);
    EXPECT_EQ(CancelUploadFile(&m_handle), 0);
    EXPECT_TRUE(DebugLines().empty());
}

TEST_F(InterfaceTest, ProgramStartTakesThePathAsOneArgument)
{
    // A script whose name holds a blank and a semicolon: a shell would split it.
    const QString script = Path("start me;touch evil");
    WriteBytes(script, QString("#!/bin/sh\ntouch '%1'\n").arg(Path("started")).toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(f_startupA(script.toUtf8().constData()), 0);
    QuilWaitFor([&] { return QFile::exists(Path("started")); });
    EXPECT_TRUE(QFile::exists(Path("started")));
    EXPECT_FALSE(QFile::exists("evil"));
    EXPECT_EQ(f_startupA(Path("absent").toUtf8().constData()), 0) << "the start is not reported";
}

TEST(FyxSiteProbeTest, HostsThatCouldBeReadAsOptionsOrHoldBlanksAreRefusedUnprobed)
{
    for (const char* host : {"-c", "--help", "127.0.0.1 -c 5", "", "a\tb"})
        EXPECT_FALSE(ProbeServerSite(host)) << host;
}

} // namespace

// A settings file is trusted only with the sites it names: a site it leaves out keeps no default
// (localhost) that would be used, and a site named by its host or its address alone uses it for both.
TEST(FyxSettingsTest, OnlyTheSitesAFileNamesAreUsedAndEachOnlyWhereItNames)
{
    // A file that names no site keeps port 80 too: on another port of localhost any local user may
    // listen for the authentication record.
    const struct {
        const char* text;
        SFyxSite first, second;
        int port;
    } cases[] = {
        {"", {"localhost", "127.0.0.1", false, true}, {"localhost", "127.0.0.1", false, true}, 80},
        {"[ServerSite]\nPort = 18447\n",
         {"localhost", "127.0.0.1", false, true},
         {"localhost", "127.0.0.1", false, true},
         80},
        {"[ServerSite]\nSite1Host = a.example\nSite1Scheme = https\nPort = 8443\n",
         {"a.example", "a.example", true, true},
         {"", "", false, false},
         8443},
        {"[ServerSite]\nSite2Address = 192.0.2.20\n",
         {"", "", false, false},
         {"192.0.2.20", "192.0.2.20", false, true},
         80},
        {"[ServerSite]\nSite1Host = a.example\nSite1Address = 192.0.2.10\nSite2Host = b.example\nSite2Scheme = https\n",
         {"a.example", "192.0.2.10", false, true},
         {"b.example", "b.example", true, true},
         80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CFyxSettings settings = CFyxSettings::FromText(c.text);
        const SFyxSite* expected[] = {&c.first, &c.second};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(settings.m_sites[i].host, expected[i]->host) << i;
            EXPECT_EQ(settings.m_sites[i].address, expected[i]->address) << i;
            EXPECT_EQ(settings.m_sites[i].https, expected[i]->https) << i;
            EXPECT_EQ(settings.m_sites[i].named, expected[i]->named) << i;
        }
        EXPECT_EQ(settings.m_port, c.port);
    }
    EXPECT_EQ(CFyxSettings::FromText("[ServerSite]\nPort = 18447\n")
                  .Endpoint(SFyxSite{"localhost", "127.0.0.1"}, "localhost"),
              "http://localhost/KitRenewV1626.asmx");
}

// The settings file names where the authentication record goes: one another user owns or may
// write, or a link, is refused with its path and why, and no connection is made; the user's
// own is read.
TEST_F(InterfaceTest, ASettingsFileNotTheUsersOwnIsRefusedAndNoConnectionIsMade)
{
    const QByteArray text = "[ServerSite]\nSite1Host = 127.0.0.1\nPort = 18445\n";
    const std::string own = Path("own.ini").toStdString();
    WriteBytes(QString::fromStdString(own), text);
    ASSERT_EQ(::chmod(own.c_str(), 0644), 0);
    setenv("FYX_ONLINE_INI", own.c_str(), 1);
    EXPECT_EQ(CFyxSettings::Load().m_problem, "");
    EXPECT_EQ(CFyxSettings::Load().m_port, 18445);
    // As umask 002 with a private group makes it: still nobody's but the user's.
    if (quilfiles::GroupHoldsUserAlone(::getegid())) {
        ASSERT_EQ(::chmod(own.c_str(), 0664), 0);
        EXPECT_EQ(CFyxSettings::Load().m_problem, "");
        EXPECT_EQ(CFyxSettings::Load().m_port, 18445);
        ASSERT_EQ(::chmod(own.c_str(), 0644), 0);
    } else {
        std::printf("skipped the group-writable own file: the user's group holds others\n");
    }
    int index = 0;
    for (const quiltest::SPlantedFile& c : quiltest::PlantedFileCases()) {
        SCOPED_TRACE(c.what);
        const std::string path = Path(QString("fyx-%1.ini").arg(index++)).toStdString();
        if (const std::string skipped = quiltest::PlantFile(c, path, text.toStdString(), own); !skipped.empty()) {
            ASSERT_NE(skipped.rfind("cannot", 0), 0u) << skipped;
            std::printf("skipped \"%s\": %s\n", c.what, skipped.c_str());
            continue;
        }
        setenv("FYX_ONLINE_INI", path.c_str(), 1);
        const std::string problem = "the settings file " + path + " is refused: " + c.why;
        EXPECT_EQ(CFyxSettings::Load().m_problem, problem);
        testing::internal::CaptureStderr();
        EXPECT_EQ(CreateConnectionInstance("fyx-tests"), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "fyx_online: " + problem + "; no connection is made\n");
    }
    // No file at all is no refusal: the defaults hold and nothing is said.
    setenv("FYX_ONLINE_INI", Path("missing.ini").toUtf8().constData(), 1);
    const CFyxSettings none = CFyxSettings::Load();
    EXPECT_EQ(none.m_problem, "");
    EXPECT_EQ(none.m_port, 80);
    EXPECT_EQ(none.m_sites[0].host, "localhost");
    testing::internal::CaptureStderr();
    RUXINSTANCE* instance = CreateConnectionInstance("fyx-tests");
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("fyx_online: "), std::string::npos);
    if (instance)
        DestroyConnectionInstance(&instance);
    unsetenv("FYX_ONLINE_INI");
}
