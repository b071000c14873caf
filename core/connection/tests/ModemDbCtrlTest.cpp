// Loading the modem database, fetching it from the target, the status table and the
// software-version check.
#include <QDir>
#include <QFile>
#include <string>

#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "connection/CModemDbCtrl.h"
#include "QuilSimControl.h"
#include "SmartPhoneProfile.h"
#include "testsupport/CLogCapture.h"
#include "testsupport/CConnectedTest.h"

namespace {

class ModemDbCtrlTest : public CConnectedTest {
protected:
    QString WriteDatabase(const QString& name, const QString& version)
    {
        const QString path = LogDir() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("[Database]\nVersion=" + version + "\n").toUtf8());
        return path;
    }

    static int TimeoutOf(const std::string& function)
    {
        for (const quilsim::JournalEntry& entry : quilsim::Journal())
            if (entry.function == function)
                return entry.timeoutMs;
        return -2;
    }
};

TEST_F(ModemDbCtrlTest, MatchingDatabaseLoadsConsistent)
{
    ConnectWith(kSmartPhoneProfile);
    CModemDbCtrl db;
    EXPECT_EQ(db.GetActiveMdDbStatus(), 0);
    ASSERT_TRUE(db.LoadDbFromFile(WriteDatabase("md.db", "TEST.SW.1")));
    EXPECT_TRUE(db.IsDbConsistent());
    EXPECT_NE(db.GetActiveMdDbStatus(), 0);
    EXPECT_EQ(quilsim::CallCount("QuilCore_RefreshDatabaseTables"), 1);

    QString message = "unchanged";
    EXPECT_TRUE(db.GetSWVersionFromDB(&message));
    EXPECT_EQ(message, "unchanged");
    EXPECT_EQ(quilsim::CallCount("QuilCore_GetTargetVersion"), 0);

    CModemDbCtrl::ResetDbStatus();
    EXPECT_EQ(db.GetActiveMdDbStatus(), 0);
}

TEST_F(ModemDbCtrlTest, MismatchedDatabaseIsAcceptedAndReported)
{
    ConnectWith(kSmartPhoneProfile);
    CModemDbCtrl db;
    ASSERT_TRUE(db.LoadDbFromFile(WriteDatabase("md.db", "OLD.DB.7").toStdWString().c_str()));
    EXPECT_FALSE(db.IsDbConsistent());
    EXPECT_NE(db.GetActiveMdDbStatus(), 0);
    EXPECT_EQ(quilsim::CallCount("QuilCore_RefreshDatabaseTables"), 1);

    QString message;
    EXPECT_FALSE(db.GetSWVersionFromDB(&message));
    EXPECT_EQ(message, "Database is inconsistent!\n\nTarget SW version->\n  TEST.SW.1\nNvram Db Version->\n  OLD.DB.7");
    EXPECT_EQ(TimeoutOf("QuilCore_GetTargetVersion"), 10000);
}

TEST_F(ModemDbCtrlTest, C2kModemVersionComesFromTheC2kQuery)
{
    ConnectWith(R"INI(
[Target]
Modems = 1
[Modem0]
ServiceType = 3
SoftwareVersion0 = C2K.SW.2
)INI");
    CModemDbCtrl db;
    ASSERT_TRUE(db.LoadDbFromFile(WriteDatabase("c2k.db", "C2K.DB.1")));
    QString message;
    EXPECT_FALSE(db.GetSWVersionFromDB(&message));
    EXPECT_TRUE(message.contains("Target SW version->\n  C2K.SW.2\n"));
    EXPECT_EQ(TimeoutOf("QuilCore_C2K_GetTargetVersion"), 5000);
    EXPECT_EQ(quilsim::CallCount("QuilCore_GetTargetVersion"), 0);
}

TEST_F(ModemDbCtrlTest, UnreadableVersionsShowAsUnknown)
{
    ConnectWith(kSmartPhoneProfile);
    CModemDbCtrl db;
    ASSERT_TRUE(db.LoadDbFromFile(WriteDatabase("md.db", "OLD.DB.7")));
    ASSERT_TRUE(quilsim::SetFaults("QuilCore_GetTargetVersion=5,QuilCore_GetDatabaseVersion=1"));
    QString message;
    EXPECT_FALSE(db.GetSWVersionFromDB(&message));
    EXPECT_EQ(message,
              "Database is inconsistent!\n\nTarget SW version->\n  Unknow SW Version\nNvram Db Version->\n  Unknow SW Version");
}

TEST_F(ModemDbCtrlTest, FailedLoadMarksTheImageNotLoaded)
{
    ConnectWith(kSmartPhoneProfile);
    CModemDbCtrl db;
    ASSERT_TRUE(db.LoadDbFromFile(WriteDatabase("md.db", "TEST.SW.1")));
    ASSERT_NE(db.GetActiveMdDbStatus(), 0);
    quilsim::ClearJournal();

    EXPECT_FALSE(db.LoadDbFromFile(LogDir() + "/missing.db"));
    EXPECT_FALSE(db.IsDbConsistent());
    EXPECT_EQ(db.GetActiveMdDbStatus(), 0);
    EXPECT_EQ(quilsim::CallCount("QuilCore_RefreshDatabaseTables"), 0);
    EXPECT_FALSE(db.LoadDbFromFile(static_cast<const wchar_t*>(nullptr)));
}

// The connection manager names the active modem and image; an index outside the status
// table must not be used to reach into it.
class CFixedIndexModemDb : public CModemDbCtrl {
public:
    CFixedIndexModemDb(int modem, int image) : m_modem(modem), m_image(image) {}

protected:
    int ActiveModemIndex() const override { return m_modem; }
    int ActiveImageIndex() const override { return m_image; }

private:
    int m_modem;
    int m_image;
};

TEST_F(ModemDbCtrlTest, IndexOutsideTheStatusTableFailsTheLoad)
{
    ConnectWith(kSmartPhoneProfile);
    const QString file = WriteDatabase("md.db", "TEST.SW.1");
    const struct {
        int modem;
        int image;
    } cases[] = {{10, 0}, {-1, 0}, {0, 10}, {0, -1}, {9999, -9999}};
    for (const auto& c : cases) {
        CFixedIndexModemDb db(c.modem, c.image);
        CLogCapture capture;
        EXPECT_FALSE(db.LoadDbFromFile(file)) << c.modem << "," << c.image;
        EXPECT_EQ(db.GetActiveMdDbStatus(), 0);
        EXPECT_TRUE(capture.HasContaining("is outside the database table"));
    }
    EXPECT_EQ(quilsim::CallCount("QuilCore_LoadModemDatabase"), 0);

    CFixedIndexModemDb lastEntry(9, 9);  // the last entry of the table is fine (the target refuses it)
    EXPECT_FALSE(lastEntry.LoadDbFromFile(file));
    EXPECT_EQ(quilsim::CallCount("QuilCore_LoadModemDatabase"), 1);
}

TEST_F(ModemDbCtrlTest, DatabaseFromTheTargetLandsInTheRunFolder)
{
    ConnectWith(kSmartPhoneProfile);
    CModemDbCtrl db;
    ASSERT_TRUE(db.IsGetTargetDbSupported());
    wchar_t path[CModemDbCtrl::kPathCapacity];
    std::fill(std::begin(path), std::end(path), L'#');
    CLogCapture capture;
    ASSERT_EQ(db.GetDbFileFromTarget(path), 0);
    const QString file = QString::fromWCharArray(path);
    EXPECT_EQ(QFileInfo(file).path(), LogDir());
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_TRUE(capture.Has("QUIL_SUCCESS 1"));
    EXPECT_TRUE(db.LoadDbFromFile(path));
    EXPECT_NE(db.GetActiveMdDbStatus(), 0);
}

TEST_F(ModemDbCtrlTest, TargetWithoutHandOverIsNotAskedForTheFile)
{
    ConnectWith(R"INI(
[Target]
DatabaseHandOver = false
)INI");
    CModemDbCtrl db;
    EXPECT_FALSE(db.IsGetTargetDbSupported());
    wchar_t path[CModemDbCtrl::kPathCapacity] = {};
    EXPECT_EQ(db.GetDbFileFromTarget(path), QUIL_CONN_NOT_SUPPORTED);
    EXPECT_EQ(quilsim::CallCount("QuilConn_GetTargetNvDatabaseFile"), 0);
}

TEST_F(ModemDbCtrlTest, FolderTooLongForTheBufferIsRefused)
{
    ConnectWith(kSmartPhoneProfile);
    CConnectionDataModel::GetInstance()->GetConnectionSettings().toolLogOption.toolLogStoredPath =
        LogDir() + "/" + QString(260, 'f');
    CModemDbCtrl db;
    wchar_t path[CModemDbCtrl::kPathCapacity] = {};
    CLogCapture capture;
    EXPECT_EQ(db.GetDbFileFromTarget(path), QUIL_CONN_BUFFER_TOO_SMALL);
    EXPECT_EQ(quilsim::CallCount("QuilConn_GetTargetNvDatabaseFile"), 0);
    EXPECT_TRUE(capture.HasContaining("folder path is longer than 259 characters"));
}

TEST_F(ModemDbCtrlTest, FileOutsideTheAskedFolderIsRefused)
{
    // "<run>/link/.." names <elsewhere>/deep once the link is followed, but a target that
    // resolves ".." by text writes into <run> instead.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    ASSERT_TRUE(QDir().mkpath(elsewhere.path() + "/deep/dir"));
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/deep/dir", LogDir() + "/link"));
    CConnectionDataModel::GetInstance()->GetConnectionSettings().toolLogOption.toolLogStoredPath =
        LogDir() + "/link/..";
    std::string profile = kSmartPhoneProfile;
    profile.replace(profile.find("[Target]\n"), 9, "[Target]\nDatabaseFolderByName = true\n");
    ConnectWith(profile);

    CModemDbCtrl db;
    wchar_t path[CModemDbCtrl::kPathCapacity] = {};
    CLogCapture capture;
    EXPECT_EQ(db.GetDbFileFromTarget(path), QUIL_CONN_FILE_ERROR);
    EXPECT_EQ(quilsim::CallCount("QuilConn_GetTargetNvDatabaseFile"), 1);
    EXPECT_EQ(path[0], L'\0');
    EXPECT_TRUE(capture.HasContaining("database file is not inside"));
}

}  // namespace
