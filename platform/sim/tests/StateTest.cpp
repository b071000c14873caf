// What the target keeps between runs, and how a connection ends.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "SimFixture.h"
#include "testsupport/OtherUser.h"

#include <sys/stat.h>

namespace {

const char kDualModemTwoImages[] = "[Target]\nModems = 2\n[Modem1]\nImages = 2\n";

void Disconnect(QuilContext ctx)
{
    QUIL_Disconnect_Req request{};
    ASSERT_EQ(QuilConn_Disconnect(ctx, &request), 0);
}

}  // namespace

using SimState = CSimFixture;

TEST_F(SimState, ModesAndActiveModemSurviveAReset)
{
    const QString profile = WriteFile(QString::fromUtf8("profile.ini"), kDualModemTwoImages);
    const QString stateDir = TempPath(QString::fromUtf8("state"));
    qputenv("QUIL_SIM_PROFILE", profile.toLocal8Bit());
    qputenv("QUIL_SIM_STATE", stateDir.toLocal8Bit());
    quilsim::Reset();

    QuilContext ctx = Connect();
    const QString filter = WriteFile(QString::fromUtf8("filter.bin"), "f");
    ASSERT_EQ(QuilConn_SwitchModemType(ctx, 1, 1), 0);
    ASSERT_EQ(QuilConn_ControlMDLogger(ctx, 3, true, 2, true, nullptr), 0);
    ASSERT_EQ(QuilConn_SetFilterToTarget(ctx, filter.toUtf8().constData()), 0);
    Disconnect(ctx);

    // The state folder holds only complete files: no temporary is left behind.
    const QStringList files = QDir(stateDir).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files, QStringList{QString::fromUtf8("target-state.ini")});

    quilsim::Reset();
    ctx = Connect();
    int value = -1;
    ASSERT_EQ(QuilConn_GetMdActiveIdx(ctx, &value), 0);
    EXPECT_EQ(value, 1);
    ASSERT_EQ(QuilConn_GetMdActiveMdTypeIdxByMdIdx(ctx, 1, &value), 0);
    EXPECT_EQ(value, 1);
    ASSERT_EQ(QuilConn_GetMDLoggingMode(ctx, &value), 0);
    EXPECT_EQ(value, 3);

    // Without the state folder, a reset brings the factory state back.
    qunsetenv("QUIL_SIM_STATE");
    quilsim::Reset();
    ctx = Connect();
    ASSERT_EQ(QuilConn_GetMdActiveIdx(ctx, &value), 0);
    EXPECT_EQ(value, 0);
}

TEST_F(SimState, StateFolderCanBeChosenThroughTheControlInterface)
{
    UseProfile(kDualModemTwoImages);
    quilsim::SetStateDir(TempPath(QString::fromUtf8("a")).toStdString());
    QuilContext ctx = Connect();
    ASSERT_EQ(QuilConn_SwitchModem(ctx, 1), 0);

    quilsim::SetStateDir(TempPath(QString::fromUtf8("b")).toStdString());
    int value = -1;
    ASSERT_EQ(QuilConn_GetMdActiveIdx(ctx, &value), 0);
    EXPECT_EQ(value, 0);
    quilsim::SetStateDir(TempPath(QString::fromUtf8("a")).toStdString());
    ASSERT_EQ(QuilConn_GetMdActiveIdx(ctx, &value), 0);
    EXPECT_EQ(value, 1);
}

TEST_F(SimState, StateOfAnotherProfileDoesNotNameMissingModems)
{
    UseProfile(kDualModemTwoImages);
    quilsim::SetStateDir(TempPath(QString::fromUtf8("s")).toStdString());
    QuilContext ctx = Connect();
    ASSERT_EQ(QuilConn_SwitchModemType(ctx, 1, 1), 0);
    UseProfile("[Target]\nModems = 1\n");
    ctx = Connect();
    int value = -1;
    ASSERT_EQ(QuilConn_GetMdActiveIdx(ctx, &value), 0);
    EXPECT_EQ(value, 0);
}

TEST_F(SimState, DisconnectEndsTheConnection)
{
    const QuilContext ctx = Connect();
    Disconnect(ctx);
    int count = 0;
    EXPECT_EQ(QuilConn_GetMdNum(ctx, &count), QUIL_CONN_NOT_CONNECTED);
    QUIL_Disconnect_Req request{};
    EXPECT_EQ(QuilConn_Disconnect(ctx, &request), QUIL_CONN_NOT_CONNECTED);
}

TEST_F(SimState, DisconnectRequestIsChecked)
{
    const QuilContext ctx = Connect();
    const QString apDb = WriteFile(QString::fromUtf8("APDB_DATA"), "ap database");
    const std::string apDbPath = apDb.toStdString();
    const std::string missing = TempPath(QString::fromUtf8("missing")).toStdString();

    QUIL_Disconnect_Req request{};
    request.b_bootFlag = 1;
    EXPECT_EQ(QuilConn_Disconnect(ctx, &request), QUIL_CONN_INVALID_ARGUMENT);
    request.apdb_pathname = missing.c_str();
    EXPECT_EQ(QuilConn_Disconnect(ctx, &request), QUIL_CONN_FILE_ERROR);
    request.apdb_pathname = apDbPath.c_str();
    std::wmemset(request.apdb_MDlogFilePath, L'x', 260);
    EXPECT_EQ(QuilConn_Disconnect(ctx, &request), QUIL_CONN_INVALID_ARGUMENT);
    request.apdb_MDlogFilePath[0] = L'\0';
    request.apdb_MDloggingType = 7;
    EXPECT_EQ(QuilConn_Disconnect(ctx, &request), QUIL_CONN_INVALID_ARGUMENT);
    EXPECT_EQ(QuilConn_Disconnect(ctx, nullptr), QUIL_CONN_INVALID_ARGUMENT);

    // Every refusal left the connection alive; a good request ends it.
    request.apdb_MDloggingType = 2;
    const std::wstring mdFolder = Wide(TempPath(QString::fromUtf8("mdlog")) + QString::fromUtf8("/"));
    mdFolder.copy(request.apdb_MDlogFilePath, 259);
    request.apdb_MDlogFilePath[mdFolder.size()] = L'\0';
    EXPECT_EQ(QuilConn_Disconnect(ctx, &request), 0);
    EXPECT_EQ(QDir(TempPath(QString::fromUtf8("mdlog"))).entryList(QDir::Files).size(), 1);
}

TEST_F(SimState, RebootEndsTheConnectionAndSaysSo)
{
    const QuilContext ctx = Connect();
    QUIL_Disconnect_Req request{};
    std::uint8_t flag = 0;
    EXPECT_EQ(QuilConn_RebootTargetToNormalMode(ctx, &request, nullptr), QUIL_CONN_INVALID_ARGUMENT);
    ASSERT_EQ(QuilConn_RebootTargetToNormalMode(ctx, &request, &flag), 0);
    EXPECT_EQ(flag, 1);
    int count = 0;
    EXPECT_EQ(QuilConn_GetMdNum(ctx, &count), QUIL_CONN_NOT_CONNECTED);
}

// What the target keeps is the user's alone: the folder is the user's own or refused (one another
// user made is neither read nor written), and what is stored there only the user may read.
TEST_F(SimState, TheStateFolderIsTheUsersOwnAndWhatItHoldsIsTheUsersAlone)
{
    const QString profile = WriteFile(QString::fromUtf8("profile.ini"), kDualModemTwoImages);
    qputenv("QUIL_SIM_PROFILE", profile.toLocal8Bit());
    const QString own = TempPath(QString::fromUtf8("own-state"));
    qputenv("QUIL_SIM_STATE", own.toLocal8Bit());
    quilsim::Reset();
    QuilContext ctx = Connect();
    ASSERT_EQ(QuilConn_SwitchModemType(ctx, 1, 1), 0);
    Disconnect(ctx);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(own).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(own + "/target-state.ini").constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty()) {
        qunsetenv("QUIL_SIM_STATE");
        GTEST_SKIP() << why;
    }
    const QString theirs = TempPath(QString::fromUtf8("their-state"));
    ASSERT_TRUE(QDir().mkpath(theirs));
    ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), 0755), 0);
    const QString planted = WriteFile(QString::fromUtf8("their-state/target-state.ini"), "[Modems]\nActiveModem = 1\n");
    ASSERT_TRUE(quiltest::GiveToOtherUser(planted.toStdString()));
    ASSERT_TRUE(quiltest::GiveToOtherUser(theirs.toStdString()));
    qputenv("QUIL_SIM_STATE", theirs.toLocal8Bit());
    quilsim::Reset();
    ctx = Connect();
    int value = -1;
    ASSERT_EQ(QuilConn_GetMdActiveIdx(ctx, &value), 0);
    EXPECT_EQ(value, 0) << "another user's state was read";
    ASSERT_EQ(QuilConn_SwitchModemType(ctx, 1, 1), 0);
    Disconnect(ctx);
    EXPECT_EQ(QDir(theirs).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{QString::fromUtf8("target-state.ini")});
    QFile file(planted);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[Modems]\nActiveModem = 1\n"));
    qunsetenv("QUIL_SIM_STATE");
}
