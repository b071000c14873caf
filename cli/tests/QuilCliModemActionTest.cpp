// The console's modem steps end to end: the program runs in its own temporary world against
// the simulated target, and what it wrote is read back from the target's state folder.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "items/c2k/CC2kMeid.h"
#include "items/general/CIMEI.h"
#include "cli/CModemAction.h"
#include "connection/CModemDbCtrl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

QString SettingFile(const QString& steps)
{
    return "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
           "[Log]\nToolLogPath = logs\n" +
           steps;
}

QString ExampleProfile(const QString& name)
{
    return QString(quiltest::SourceDir()) + "/examples/profiles/" + name;
}

// The lines must appear as whole lines of the output, each after the one before it.
::testing::AssertionResult InOrder(const QString& output, const QStringList& lines)
{
    int from = 0;
    for (const QString& line : lines) {
        const QRegularExpression whole("^" + QRegularExpression::escape(line) + "$", QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = whole.match(output, from);
        if (!match.hasMatch())
            return ::testing::AssertionFailure() << "no line \"" << line.toStdString() << "\" after position " << from
                                                 << " in\n" << output.toStdString();
        from = match.capturedEnd();
    }
    return ::testing::AssertionSuccess();
}

class QuilCliModemAction : public CConnectedTest {
protected:
    // Connects to the target the program left in run's state folder, with the program's own
    // database loading, and hands the live connection to the caller's reads.
    void ConnectToStateOf(const CProgramRun& run, const QString& profile = QString())
    {
        qputenv("QUIL_CONFIG_DIR", run.Folders().ConfigDir().toUtf8());
        if (profile.isEmpty())
            qunsetenv("QUIL_SIM_PROFILE");
        else
            qputenv("QUIL_SIM_PROFILE", profile.toUtf8());
        qputenv("QUIL_SIM_STATE", run.Folders().StateDir().toUtf8());
        quilsim::Reset();
        CConnectionDataModel::GetInstance()->GetConnectionSettings().toolLogOption.toolLogStoredPath =
            run.Folders().LogDir();
        Connect();
        CConnectionCtrl::ResetCapabilityCaches();
        CModemDbCtrl db;
        wchar_t path[CModemDbCtrl::kPathCapacity] = {};
        ASSERT_EQ(db.GetDbFileFromTarget(path), 0);
        ASSERT_TRUE(db.LoadDbFromFile(path));
    }

    void TearDown() override
    {
        if (m_connected)
            Disconnect();
        CConnectedTest::TearDown();
    }

    bool m_connected = false;
};

TEST_F(QuilCliModemAction, WriteImeiFromTargetDatabaseAndReadItBack)
{
    CProgramRun run;
    const QString path = run.WriteFile("s.ini", SettingFile("[Modem0Action1]\nDB = Load from target\n"
                                                            "IMEI = 49015420323751\n"));
    ASSERT_EQ(run.Run({"-i", path}), 0) << run.Output().toStdString();
    EXPECT_TRUE(InOrder(run.Output(), {"Connect target success", "Modem0Action1 start", "Load DB from target start",
                                       "Load DB from target done", "Write IMEI start.", "Write IMEI done",
                                       "DisConnect target success"}));
    const QString log = run.ToolLog();
    EXPECT_TRUE(log.contains("[user] Load DB from target done")) << log.toStdString();
    EXPECT_TRUE(log.contains("[user] Load DB done"));
    EXPECT_TRUE(log.contains("Write IMEI list: 49015420323751"));
    // The target has two IMEI records and only the first was given: a partial update, which
    // the action counts as written.
    EXPECT_TRUE(log.contains("isAllSuccess:  false ,  m_itemString:  IMEI")) << log.toStdString();
    EXPECT_TRUE(log.contains("IMEI 2| Not downloaded."));

    // What the target keeps: the 14 digits and the check digit the target computed.
    ConnectToStateOf(run);
    m_connected = true;
    CIMEI imei;
    ASSERT_EQ(imei.UploadFromFlash(), 0) << imei.GetMessage().toStdString();
    EXPECT_STREQ(imei.GetImeiText(0), "490154203237518");
}

TEST_F(QuilCliModemAction, FifteenDigitImeiKeepsItsOwnCheckDigitOnEverySim)
{
    CProgramRun run;
    const QString path = run.WriteFile(
        "s.ini", SettingFile("[Modem0Action1]\nDB = Load from target\nIMEI = 356938035643809, 49015420323751\n"));
    ASSERT_EQ(run.Run({"-i", path}), 0) << run.Output().toStdString();
    ConnectToStateOf(run);
    m_connected = true;
    CIMEI imei;
    ASSERT_EQ(imei.UploadFromFlash(), 0) << imei.GetMessage().toStdString();
    EXPECT_STREQ(imei.GetImeiText(0), "356938035643809");
    EXPECT_STREQ(imei.GetImeiText(1), "490154203237518");
}

TEST_F(QuilCliModemAction, RecordCountTheToolCannotServeFailsWithTheUserErrorLine)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", run.WriteFile("profile.ini", "[GeneralItems]\nImeiRecords = 11\n"));
    const QString path = run.WriteFile("s.ini", SettingFile("[Modem0Action1]\nDB = Load from target\n"
                                                            "IMEI = 49015420323751\n"));
    EXPECT_EQ(run.Run({"-i", path}), 3);
    EXPECT_TRUE(InOrder(run.Output(), {"Write IMEI start.", "Error: [user] Write IMEI failed", "DisConnect target success"}));
    EXPECT_FALSE(run.Output().contains("Write IMEI done"));
    EXPECT_TRUE(run.ToolLog().contains("Get supported IMEI number failed")) << run.ToolLog().toStdString();
}

TEST_F(QuilCliModemAction, CheckDigitTheTargetCannotComputeWritesNothing)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_FAULTS", "QuilCore_IMEI_GetCheckDigit=1");
    const QString path = run.WriteFile("s.ini", SettingFile("[Modem0Action1]\nDB = Load from target\n"
                                                            "IMEI = 356938035643809, 49015420323751\n"));
    EXPECT_EQ(run.Run({"-i", path}), 3);
    EXPECT_TRUE(InOrder(run.Output(), {"Write IMEI start.", "Error: [user] Write IMEI failed"}));
    EXPECT_TRUE(run.ToolLog().contains("Get IMEI checksum failed")) << run.ToolLog().toStdString();

    // Neither SIM was written, not even the one that came with its own check digit: both
    // records still hold what a target never written to holds.
    ConnectToStateOf(run);
    m_connected = true;
    CIMEI imei;
    ASSERT_EQ(imei.UploadFromFlash(), 0) << imei.GetMessage().toStdString();
    EXPECT_STREQ(imei.GetImeiText(0), "000000000000000");
    EXPECT_STREQ(imei.GetImeiText(1), "000000000000000");
}

TEST_F(QuilCliModemAction, UnitTestsPrintEveryTextAndTheirOutcome)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", run.WriteFile("profile.ini", "[UnitTests]\nPass = 1-10\nFail = 7\n"
                                                                "Message3 = Test 3 checked 12 paths\n"));
    const QString path = run.WriteFile("s.ini", SettingFile("[Modem0Action1]\nDB = Load from target\nUnitTestList = 3\n"
                                                            "[Modem0Action2]\nDB = Load from target\nUnitTestList = 3,7\n"));
    EXPECT_EQ(run.Run({"-i", path}), 3);
    EXPECT_TRUE(InOrder(run.Output(), {"Modem0Action1 start", "Unit test start", "Unit test: Test 3 checked 12 paths",
                                       "Unit test done", "Modem0Action2 start", "Unit test start",
                                       "Unit test: Test 3 checked 12 paths", "Unit test: Test 7 failed",
                                       "Unit test failed"}));
    EXPECT_TRUE(run.ToolLog().contains("[user] Unit test: Test 7 failed"));
}

TEST_F(QuilCliModemAction, RamDiskDumpIsNotSupported)
{
    CProgramRun run;
    const QString path =
        run.WriteFile("s.ini", SettingFile("[Modem0Action1]\nDB = Load from target\nDumpRamDiskFilePath = ramdisk.bin\n"));
    EXPECT_EQ(run.Run({"-i", path}), 3);
    EXPECT_TRUE(InOrder(run.Output(), {"Modem0Action1 start", "Load DB from target done", "Dump ram disk not support",
                                       "DisConnect target success"}));
    EXPECT_FALSE(QFile::exists(run.Path("ramdisk.bin")));
}

TEST_F(QuilCliModemAction, DatabaseLoadFailuresSkipTheRestOfTheStepAndExit3)
{
    struct SCase {
        const char* what;
        QString profile;
        QString db;
        QStringList lines;
        QString logLine;
    };
    const SCase cases[] = {
        {"target cannot hand it over", "[Target]\nDatabaseHandOver = false\n", "Load from target",
         {"Load DB from target start", "Error: Load DB from target not support"}, "[user] Load DB from target not support"},
        {"file that is no database", "", "missing-db.ini",
         {"Load DB from file start.", "Error: Load DB from file failed"}, "[user] Load DB from file failed"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CProgramRun run;
        if (!c.profile.isEmpty())
            run.SetEnv("QUIL_SIM_PROFILE", run.WriteFile("profile.ini", c.profile));
        const QString path = run.WriteFile("s.ini", SettingFile("[Modem0Action1]\nDB = " + c.db +
                                                                "\nIMEI = 49015420323751\nUnitTestList = 1\n"
                                                                "[Modem0Action2]\nDB = Load from target\n"));
        EXPECT_EQ(run.Run({"-i", path}), 3);
        QStringList expected = {"Modem0Action1 start"};
        expected << c.lines << "Modem0Action2 start";
        EXPECT_TRUE(InOrder(run.Output(), expected));
        EXPECT_FALSE(run.Output().contains("Write IMEI start."));
        EXPECT_FALSE(run.Output().contains("Unit test start"));
        const QString log = run.ToolLog();
        EXPECT_TRUE(log.contains(c.logLine)) << log.toStdString();
        EXPECT_TRUE(log.contains("[user] Load DB failed"));
    }
}

TEST_F(QuilCliModemAction, DatabaseFromAFile)
{
    CProgramRun run;
    run.WriteFile("db/modem.ini", "[Database]\nVersion = QSIM.LR12A.MP1.W24.50.P3\n");
    const QString path = run.WriteFile("s.ini", SettingFile("[Modem0Action1]\nDB = db/modem.ini\n"));
    ASSERT_EQ(run.Run({"-i", path}), 0) << run.Output().toStdString();
    // The path is used as the setting file gives it.
    EXPECT_TRUE(InOrder(run.Output(), {"Load DB from file start.", "File path: db/modem.ini", "Load DB from file done."}));
    EXPECT_TRUE(run.ToolLog().contains("[user] Load DB file path: db/modem.ini"));
}

TEST_F(QuilCliModemAction, ActionsRunInTheirFixedOrderAndSkippedOnesOnlyLog)
{
    CProgramRun run;
    // The steps of slot 1 come after those of slot 0, whatever their order in the file.
    const QString path = run.WriteFile("s.ini", SettingFile("[Modem1Action1]\nDB = Load from target\n"
                                                            "[Modem0Action1]\nDB = Load from target\n"
                                                            "[Modem0Action2]\nDB = Load from target\n"
                                                            "UnitTestList = 2\nIMEI = 49015420323751\n"));
    ASSERT_EQ(run.Run({"-i", path}), 0) << run.Output().toStdString();
    EXPECT_TRUE(InOrder(run.Output(), {"Modem0Action1 start", "Load DB from target done", "Modem0Action2 start",
                                       "Load DB from target done", "Write IMEI start.", "Write IMEI done", "Unit test start", "Unit test done",
                                       "Modem1Action1 start"}));
    // A single-modem target is never switched.
    EXPECT_FALSE(run.ToolLog().contains("Switch to MD"));
    EXPECT_FALSE(run.ToolLog().contains("Switch MD"));
    // Skipped actions leave only their log lines, in the order the actions run.
    const QString log = run.ToolLog();
    const QStringList skips = {"Write IMEI skip", "Write MEID skip", "UpdateParemeter skip",
                               "UpdateParemeter upload and save skip", "UnitTest skip", "Dump ram disk skip"};
    int last = -1;
    for (const QString& skip : skips) {
        const int at = log.indexOf(skip, last + 1);
        ASSERT_GT(at, last) << skip.toStdString() << "\n" << log.toStdString();
        last = at;
    }
    EXPECT_FALSE(log.contains("Init NVRAM start"));  // neither NVRAM flag: no NVRAM action at all
}

// WriteNvram alone: init, import, write; no read and no export.
TEST_F(QuilCliModemAction, WriteNvramAloneImportsAndWrites)
{
    CProgramRun run;
    run.WriteFile("nv/import.xml", "<NVRamWorkbench Version=\"1.0\"/>");
    const QString path = run.WriteFile("s.ini", SettingFile("[Modem0Action1]\nDB = Load from target\n"
                                                            "WriteNvram = 1\nImportNvramFilePath = nv/import.xml\n"
                                                            "UnitTestList = 1\n"));
    EXPECT_EQ(run.Run({"-i", path}), 0) << run.Output().toStdString();
    EXPECT_TRUE(InOrder(run.Output(), {"Import NVRAM file start", "Import NVRAM file done", "Write NVRAM start",
                                       "Write NVRAM done", "Unit test done"}));
    EXPECT_FALSE(run.Output().contains("Read NVRAM start"));
    const QString log = run.ToolLog();
    EXPECT_TRUE(log.contains("ReadNVRAM skip"));
    EXPECT_TRUE(log.contains("Export NVRAM skip"));
    // The flag lines are whole messages of one blank after the colon, each before its skip line.
    const int writeFlag = log.indexOf("] Write NVRAM: 1\n");
    const int readFlag = log.indexOf("] Read NVRAM: 0\n");
    EXPECT_GE(writeFlag, 0) << log.toStdString();
    EXPECT_GT(readFlag, writeFlag) << log.toStdString();
    EXPECT_GT(log.indexOf("ReadNVRAM skip"), readFlag);
}

}  // namespace

namespace {

// An example setting file of the repository, copied into the test's folder with its tool log
// kept there too.
QString CopyExample(const CProgramRun& run, const QString& name)
{
    QFile file(QString(quiltest::SourceDir()) + "/examples/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QRegularExpression("^ToolLogPath\\s*=.*$", QRegularExpression::MultilineOption), "ToolLogPath = logs");
    return run.WriteFile(name, text);
}

TEST_F(QuilCliModemAction, ExampleImeiSettingFileWritesBothSims)
{
    CProgramRun run;
    ASSERT_EQ(run.Run({"-i", CopyExample(run, "write-imei.ini")}), 0) << run.Output().toStdString();
    EXPECT_TRUE(InOrder(run.Output(), {"Modem0Action1 start", "Load DB from target start", "Load DB from target done",
                                       "Write IMEI start.", "Write IMEI done"}));
    ConnectToStateOf(run);
    m_connected = true;
    CIMEI imei;
    ASSERT_EQ(imei.UploadFromFlash(), 0) << imei.GetMessage().toStdString();
    EXPECT_STREQ(imei.GetImeiText(0), "490154203237518");
    EXPECT_STREQ(imei.GetImeiText(1), "356938035643809");
}

TEST_F(QuilCliModemAction, MeidOnTheC2kProfileIsWrittenAndReadBack)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", ExampleProfile("c2k.ini"));
    ASSERT_EQ(run.Run({"-i", CopyExample(run, "write-meid-c2k.ini")}), 0) << run.Output().toStdString();
    EXPECT_TRUE(InOrder(run.Output(), {"Modem0Action1 start", "Load DB from target done", "Write MEID start",
                                       "Write MEID done", "DisConnect target success"}));
    const QString log = run.ToolLog();
    EXPECT_TRUE(log.contains("Write MEID number: A1000049ABCDEF"));
    EXPECT_TRUE(log.contains("Slot_DownloadToFlashDone"));

    ConnectToStateOf(run, ExampleProfile("c2k.ini"));
    m_connected = true;
    CC2kMeid meid;
    ASSERT_EQ(meid.UploadFromFlash(), 0) << meid.GetMessage().toStdString();
    EXPECT_EQ(meid.GetMeid(), QByteArray("A1000049ABCDEF"));
}

// A 15th MEID character is its check digit: taken without a test, and the first 14 are written.
TEST_F(QuilCliModemAction, AMeidWithItsCheckDigitWritesTheFirstFourteen)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", ExampleProfile("c2k.ini"));
    const QString path =
        run.WriteFile("s.ini", SettingFile("[Modem0Action1]\nDB = Load from target\nMEID = B1000049ABCDEF3\n"));
    ASSERT_EQ(run.Run({"-i", path}), 0) << run.Output().toStdString();
    EXPECT_TRUE(InOrder(run.Output(), {"Write MEID start", "Write MEID done"})) << run.Output().toStdString();
    ConnectToStateOf(run, ExampleProfile("c2k.ini"));
    m_connected = true;
    CC2kMeid meid;
    ASSERT_EQ(meid.UploadFromFlash(), 0) << meid.GetMessage().toStdString();
    EXPECT_EQ(meid.GetMeid(), QByteArray("B1000049ABCDEF"));
}

// An IMEI list longer than the target's records take is refused with its reason before anything
// is written: a third IMEI on the built-in handset's two records.
TEST_F(QuilCliModemAction, EntriesLongerThanTheRecordsAreRefusedNotCut)
{
    struct SCase {
        const char* what;
        QString profile;
        QString step;
        const char* line;
        const char* write;  // the device call that would have written the record
    };
    const SCase cases[] = {
        {"three IMEIs on two records", QString(), "IMEI = 490154203237518,356938035643809,35209900176148\n",
         "Error: [user] Write IMEI failed: The IMEI list has 3 entries; the target has 2 IMEI records.",
         "QuilCore_NVRAM_Write_r"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CProgramRun run;
        if (!c.profile.isEmpty())
            run.SetEnv("QUIL_SIM_PROFILE", c.profile);
        run.SetEnv("QUIL_SIM_JOURNAL", run.Path("journal.log"));
        const QString path = run.WriteFile("s.ini", SettingFile("[Modem0Action1]\nDB = Load from target\n" + c.step));
        EXPECT_EQ(run.Run({"-i", path}), 3) << run.Output().toStdString();
        EXPECT_TRUE(InOrder(run.Output(), {c.line, "DisConnect target success"})) << run.Output().toStdString();
        EXPECT_FALSE(run.Output().contains("Write MEID done"));
        EXPECT_FALSE(run.Output().contains("Write IMEI done"));
        QFile journal(run.Path("journal.log"));
        ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
        const QString calls = QString::fromUtf8(journal.readAll());
        EXPECT_TRUE(calls.contains("QuilConn_Disconnect"));
        EXPECT_FALSE(calls.contains(QLatin1String(c.write))) << calls.toStdString();
    }
}

// A query that fails is no "not supported", and a failed read of the target's record (which
// keeps its ESN) sends nothing: the MEID step fails with an error line.
TEST_F(QuilCliModemAction, MeidQueriesThatFailFailTheWrite)
{
    struct SCase {
        const char* faults;
        const char* line;
    };
    const SCase cases[] = {
        {"QuilCore_C2K_GetCalData=5", "Error: Write MEID failed"},
        {"QUIL_MMC2K_GetCapabilityV1_r=5", "Error: Write MEID failed: Support this RAT but it failed to get its "
                                           "capability info."},
        {"QuilConn_GetMdSrv=5@3", "Error: Write MEID failed: We cannot get its support status: Failed to get the "
                                  "modem service type."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.faults);
        CProgramRun run;
        run.SetEnv("QUIL_SIM_PROFILE", ExampleProfile("c2k.ini"));
        run.SetEnv("QUIL_SIM_FAULTS", c.faults);
        const QString path =
            run.WriteFile("s.ini", SettingFile("[Modem0Action1]\nDB = Load from target\nMEID = A1000049ABCDEF\n"));
        EXPECT_EQ(run.Run({"-i", path}), 3);
        EXPECT_TRUE(InOrder(run.Output(), {c.line, "DisConnect target success"}));
        EXPECT_FALSE(run.Output().contains("Write MEID done"));
        EXPECT_FALSE(run.Output().contains("Write MEID not support"));
    }
}

TEST_F(QuilCliModemAction, ImeiAndMeidAreOfferedOnlyOnTheirKindOfModem)
{
    struct SCase {
        const char* what;
        QString profile;
        QString step;
        QString line;
    };
    const SCase cases[] = {
        {"MEID on a modem without C2K", QString(), "MEID = A1000049ABCDEF\n", "Write MEID not support"},
        {"IMEI on a C2K modem", ExampleProfile("c2k.ini"), "IMEI = 49015420323751\n", "Write IMEI not support"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CProgramRun run;
        if (!c.profile.isEmpty())
            run.SetEnv("QUIL_SIM_PROFILE", c.profile);
        const QString path = run.WriteFile("s.ini", SettingFile("[Modem0Action1]\nDB = Load from target\n" + c.step +
                                                                "UnitTestList = 1\n"));
        EXPECT_EQ(run.Run({"-i", path}), 3);
        // The step goes on after the refusal.
        EXPECT_TRUE(InOrder(run.Output(), {"Load DB from target done", c.line, "Unit test done"}));
        EXPECT_FALSE(run.Output().contains(" start.\n"));
        EXPECT_FALSE(run.Output().contains("Write MEID start"));
    }
}

TEST_F(QuilCliModemAction, C2kModemWithRfChip3NeedsNoDatabase)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE",
               run.WriteFile("profile.ini", "[Modem0]\nServiceType = 3\n[Capability.C2K]\nStructVersion = 1\nRfId = 3\n"));
    const QString path = run.WriteFile("s.ini", SettingFile("[Modem0Action1]\nDB = Load from target\nUnitTestList = 1\n"));
    ASSERT_EQ(run.Run({"-i", path}), 0) << run.Output().toStdString();
    EXPECT_TRUE(InOrder(run.Output(), {"Modem0Action1 start", "This MD is not need to load DB", "Unit test done"}));
    EXPECT_FALSE(run.Output().contains("Load DB"));
}

TEST_F(QuilCliModemAction, StepsSwitchModemAndImageOfAMultiModemTarget)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", ExampleProfile("two-modems.ini"));
    const QString path = run.WriteFile("s.ini", SettingFile("[Modem1Action1]\nDB = Load from target\n"
                                                            "[Modem2Action1]\nSoftWareType = 2\nDB = Load from target\n"));
    ASSERT_EQ(run.Run({"-i", path}), 0) << run.Output().toStdString();
    EXPECT_TRUE(InOrder(run.Output(), {"Modem1Action1 start", "Load DB from target done", "Modem2Action1 start",
                                       "Load DB from target done"}));
    const QString log = run.ToolLog();
    EXPECT_TRUE(log.contains("[user] Switch to MD1 Done")) << log.toStdString();
    EXPECT_TRUE(log.contains("[user] Switch to MD Type2 Done"));
    // Each step loaded the database of the modem image it switched to.
    EXPECT_TRUE(QFile::exists(run.ToolLogFolder() + "/NVRAM_DB_MD0_IMG0.ini"));
    EXPECT_TRUE(QFile::exists(run.ToolLogFolder() + "/NVRAM_DB_MD1_IMG1.ini"));
}

TEST_F(QuilCliModemAction, FailedSwitchSkipsItsStepOnlyAndExits3)
{
    struct SCase {
        const char* what;
        QString faults;
        QString steps;
        QString failedStep;
    };
    const SCase cases[] = {
        // Slot 0 hands modem index -1 to the connection manager, which this target refuses.
        {"slot 0", QString(), "[Modem0Action1]\nDB = Load from target\nUnitTestList = 1\n", "Modem0Action1"},
        {"connection manager fails", "QuilConn_SwitchModem=5",
         "[Modem1Action1]\nDB = Load from target\nUnitTestList = 1\n", "Modem1Action1"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CProgramRun run;
        run.SetEnv("QUIL_SIM_PROFILE", ExampleProfile("two-modems.ini"));
        if (!c.faults.isEmpty())
            run.SetEnv("QUIL_SIM_FAULTS", c.faults);
        // The later step selects its image as well, through the other switch call.
        const QString path =
            run.WriteFile("s.ini", SettingFile(c.steps + "[Modem2Action1]\nSoftWareType = 1\nDB = Load from target\n"));
        EXPECT_EQ(run.Run({"-i", path}), 3);
        EXPECT_TRUE(InOrder(run.Output(), {c.failedStep + " start", "Error: " + c.failedStep + ": Switch Modem failed",
                                           "Modem2Action1 start", "Load DB from target done",
                                           "DisConnect target success"}));
        EXPECT_FALSE(run.Output().contains("Unit test start"));
        EXPECT_TRUE(run.ToolLog().contains("[user] Switch MD Failed"));
    }
}

}  // namespace

namespace {

TEST(ModemActionRecordTypes, RecordsOfQueuedSignalsAreRegisteredByName)
{
    CModemAction action;
    for (const char* name : {"QUIL_RESULT", "SEachItemOperationResult", "QVector<SEachItemOperationResult>"})
        EXPECT_NE(QMetaType::type(name), QMetaType::UnknownType) << name;
    // Registering again (a second action object) keeps the same ids.
    const int id = QMetaType::type("SEachItemOperationResult");
    CModemAction second;
    EXPECT_EQ(QMetaType::type("SEachItemOperationResult"), id);
}

}  // namespace
