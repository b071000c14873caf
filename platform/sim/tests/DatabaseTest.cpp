// Handing the NVRAM database over and loading modem databases.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "SimFixture.h"
#include "testsupport/QuilTestPaths.h"

namespace {

// Calls QuilConn_GetTargetNvDatabaseFile with folder in a 260-character buffer.
int HandOver(QuilContext ctx, const QString& folder, QString* path, int* flag)
{
    wchar_t buffer[260] = {};
    const std::wstring wide = folder.toStdWString();
    wide.copy(buffer, 259);
    const int result = QuilConn_GetTargetNvDatabaseFile(ctx, buffer, flag);
    *path = QString::fromWCharArray(buffer);
    return result;
}

}  // namespace

using SimDatabase = CSimFixture;

TEST_F(SimDatabase, HandedOverDatabaseLoadsAndMatches)
{
    const QuilContext ctx = Connect();
    bool supported = false;
    ASSERT_EQ(QuilConn_isSupportedGetTargetNvDatabaseFile(ctx, &supported), 0);
    ASSERT_TRUE(supported);

    QString path;
    int flag = 0;
    ASSERT_EQ(HandOver(ctx, TempPath() + QString::fromUtf8("/"), &path, &flag), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(TempPath()).absolutePath());

    char loaded[128];
    EXPECT_EQ(QuilCore_GetDatabaseVersion(ctx, loaded, sizeof(loaded)), QUIL_CORE_DB_NOT_LOADED);
    EXPECT_EQ(QuilCore_RefreshDatabaseTables(ctx), QUIL_CORE_DB_NOT_LOADED);

    int status = 0;
    EXPECT_EQ(QuilCore_LoadModemDatabase(ctx, path.toUtf8().constData(), 0, 0, &status), 0);
    EXPECT_NE(status, 0);
    EXPECT_EQ(QuilCore_RefreshDatabaseTables(ctx), 0);
    char target[128];
    ASSERT_EQ(QuilCore_GetDatabaseVersion(ctx, loaded, sizeof(loaded)), 0);
    ASSERT_EQ(QuilCore_GetTargetVersion(ctx, 10000, target, sizeof(target)), 0);
    EXPECT_STREQ(loaded, target);
}

TEST_F(SimDatabase, DatabaseOfAnotherVersionLoadsAsMismatch)
{
    UseProfile("[Modem0]\nSoftwareVersion0 = SW.V2\nDatabaseVersion = SW.V1\n");
    const QuilContext ctx = Connect();
    QString path;
    int flag = 0;
    ASSERT_EQ(HandOver(ctx, TempPath(), &path, &flag), 0);
    int status = 0;
    EXPECT_EQ(QuilCore_LoadModemDatabase(ctx, path.toUtf8().constData(), 0, 0, &status), QUIL_CORE_DB_MISMATCH);
    EXPECT_NE(status, 0);
    char loaded[128];
    ASSERT_EQ(QuilCore_GetDatabaseVersion(ctx, loaded, sizeof(loaded)), 0);
    EXPECT_STREQ(loaded, "SW.V1");
}

TEST_F(SimDatabase, AnyFileWithAMatchingVersionLineIsADatabase)
{
    const QuilContext ctx = Connect();
    char target[128];
    ASSERT_EQ(QuilCore_GetTargetVersion(ctx, 10000, target, sizeof(target)), 0);
    const QString own = WriteFile(QString::fromUtf8("db/own.db"),
                                  QByteArray("[Database]\nVersion = ") + QByteArray(target) + "\n[Extra]\nTables = 4\n");
    int status = 0;
    EXPECT_EQ(QuilCore_LoadModemDatabase(ctx, own.toUtf8().constData(), 0, 0, &status), 0);
    const int firstId = status;
    const QString other = WriteFile(QString::fromUtf8("db/other.db"), "[Database]\nVersion = OLD\n");
    EXPECT_EQ(QuilCore_LoadModemDatabase(ctx, other.toUtf8().constData(), 0, 0, &status), QUIL_CORE_DB_MISMATCH);
    EXPECT_NE(status, firstId);
}

TEST_F(SimDatabase, UnreadableDatabasesAreFileErrors)
{
    const QuilContext ctx = Connect();
    const QString noVersion = WriteFile(QString::fromUtf8("plain.txt"), "just some text\n");
    const QString emptyVersion = WriteFile(QString::fromUtf8("empty.db"), "[Database]\nVersion =\n");
    for (const QString& path : {TempPath(QString::fromUtf8("missing.db")), TempPath(), noVersion, emptyVersion}) {
        int status = 77;
        EXPECT_EQ(QuilCore_LoadModemDatabase(ctx, path.toUtf8().constData(), 0, 0, &status), QUIL_CORE_FILE_ERROR)
            << path.toStdString();
        EXPECT_EQ(status, 77);
    }
    int status = 0;
    EXPECT_EQ(QuilCore_LoadModemDatabase(ctx, noVersion.toUtf8().constData(), 1, 0, &status),
              QUIL_CORE_INVALID_ARGUMENT);
    EXPECT_EQ(QuilCore_LoadModemDatabase(ctx, noVersion.toUtf8().constData(), 0, 1, &status),
              QUIL_CORE_INVALID_ARGUMENT);
    EXPECT_EQ(QuilCore_LoadModemDatabase(ctx, nullptr, 0, 0, &status), QUIL_CORE_INVALID_ARGUMENT);
}

TEST_F(SimDatabase, PathThatDoesNotFitIsRefusedAndNothingIsWritten)
{
    const QuilContext ctx = Connect();
    // The folder itself fits the buffer, the database file in it does not.
    QString folder = TempPath();
    while (folder.size() < 245)
        folder += QString::fromUtf8("/abcdefghij");
    folder.truncate(245);
    ASSERT_TRUE(QDir().mkpath(folder));

    wchar_t buffer[260] = {};
    folder.toStdWString().copy(buffer, 259);
    int flag = 0;
    EXPECT_EQ(QuilConn_GetTargetNvDatabaseFile(ctx, buffer, &flag), QUIL_CONN_BUFFER_TOO_SMALL);
    EXPECT_EQ(QString::fromWCharArray(buffer), folder);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

// A folder named through a link and ".." is the folder the system reaches that way (the link's
// target's parent), not the one a textual clean-up of the name gives: a setting file names its log
// folder from its own folder ("../logs"), and the setting file's folder may be a link.
TEST_F(SimDatabase, HandOverWritesIntoTheFolderTheSystemResolves)
{
    const QuilContext ctx = Connect();
    ASSERT_TRUE(QDir().mkpath(TempPath(QString::fromUtf8("real/examples"))));
    ASSERT_TRUE(QDir().mkpath(TempPath(QString::fromUtf8("real/logs"))));
    ASSERT_TRUE(QDir().mkpath(TempPath(QString::fromUtf8("checkout"))));
    ASSERT_TRUE(QFile::link(TempPath(QString::fromUtf8("real/examples")), TempPath(QString::fromUtf8("checkout/examples"))));
    QString path;
    int flag = 0;
    ASSERT_EQ(HandOver(ctx, TempPath(QString::fromUtf8("checkout/examples")) + QString::fromUtf8("/../logs"), &path, &flag), 0);
    EXPECT_EQ(QFileInfo(path).canonicalFilePath(),
              QFileInfo(TempPath(QString::fromUtf8("real/logs/NVRAM_DB_MD0_IMG0.ini"))).canonicalFilePath());
    EXPECT_FALSE(QFileInfo::exists(TempPath(QString::fromUtf8("checkout/logs"))));
}

TEST_F(SimDatabase, HandOverNeedsAnExistingFolderAndATerminatedBuffer)
{
    const QuilContext ctx = Connect();
    QString path;
    int flag = 0;
    EXPECT_EQ(HandOver(ctx, TempPath(QString::fromUtf8("absent")), &path, &flag), QUIL_CONN_FILE_ERROR);
    wchar_t unterminated[260];
    std::wmemset(unterminated, L'a', 260);
    EXPECT_EQ(QuilConn_GetTargetNvDatabaseFile(ctx, unterminated, &flag), QUIL_CONN_INVALID_ARGUMENT);
    EXPECT_EQ(QuilConn_GetTargetNvDatabaseFile(ctx, nullptr, &flag), QUIL_CONN_INVALID_ARGUMENT);
}

TEST_F(SimDatabase, TargetWithoutHandOver)
{
    ASSERT_TRUE(quilsim::LoadProfile(std::string(quiltest::SourceDir()) + "/examples/profiles/old-generation.ini"));
    const QuilContext ctx = Connect();
    bool supported = true;
    ASSERT_EQ(QuilConn_isSupportedGetTargetNvDatabaseFile(ctx, &supported), 0);
    EXPECT_FALSE(supported);
    QString path;
    int flag = 0;
    EXPECT_EQ(HandOver(ctx, TempPath(), &path, &flag), QUIL_CONN_NOT_SUPPORTED);
}

TEST_F(SimDatabase, HandOverFollowsTheActiveImage)
{
    UseProfile("[Target]\nModems = 2\n[Modem1]\nImages = 2\nSoftwareVersion1 = B.1\n");
    const QuilContext ctx = Connect();
    ASSERT_EQ(QuilConn_SwitchModemType(ctx, 1, 1), 0);
    QString path;
    int flag = 0;
    ASSERT_EQ(HandOver(ctx, TempPath(), &path, &flag), 0);
    EXPECT_TRUE(path.endsWith(QString::fromUtf8("NVRAM_DB_MD1_IMG1.ini"))) << path.toStdString();
    int status = 0;
    EXPECT_EQ(QuilCore_LoadModemDatabase(ctx, path.toUtf8().constData(), 1, 1, &status), 0);
    // The same file does not fit the other image of that modem.
    EXPECT_EQ(QuilCore_LoadModemDatabase(ctx, path.toUtf8().constData(), 1, 0, &status), QUIL_CORE_DB_MISMATCH);
}
