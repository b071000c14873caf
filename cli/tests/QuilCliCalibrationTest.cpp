// The calibration action: the exported item file it reads, the run's files it adds, and whole
// console runs with a "RadioCalRunner" section against the simulated target and libraries.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli/CCalibrationAction.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/CTmpfsVolume.h"
#include "testsupport/QuilTestPaths.h"

namespace {

// One line per root: "cal GSM [mode] AFC(V1),Path Loss | AFC>GSM(Crystal)".
QStringList Describe(const SCalTestInfoFromUI& info)
{
    QStringList lines;
    auto describe = [&lines](const char* kind, const QVector<SEachRootInfoFromUI>& roots) {
        for (const SEachRootInfoFromUI& root : roots) {
            QStringList items;
            for (const SCheckedItemInfoFromUI& item : root.m_checkedItems)
                items << item.m_name + (item.m_hasSetting ? "(" + item.m_setting + ")" : QString());
            QStringList options;
            for (const SOptionNodeInfoFromUI& option : root.m_checkedOptions)
                options << option.m_parents.join('/') + ">" + option.m_name +
                               (option.m_hasSetting ? "(" + option.m_setting + ")" : QString());
            QString line = QString(kind) + " " + root.m_rootName + " [" + root.m_rootMode + "] " + items.join(',');
            if (!options.isEmpty())
                line += " | " + options.join(',');
            lines << line;
        }
    };
    describe("cal", info.m_calRoots);
    describe("test", info.m_testRoots);
    return lines;
}

struct SReadResult {
    bool ok = false;
    SCalTestInfoFromUI info;
    QString output;
};

SReadResult ReadItems(const QByteArray& content)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/items.ini";
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    SReadResult result;
    SCalItemFileMemory memory;
    testing::internal::CaptureStdout();
    result.ok = CCalibrationAction::ReadExportedFile(path, result.info, memory);
    result.output = QString::fromStdString(testing::internal::GetCapturedStdout());
    return result;
}

TEST(CalItemFile, LinesAndTheirForms)
{
    const struct {
        const char* what;
        QByteArray content;
        bool ok;
        QStringList roots;
        QString output;
    } cases[] = {
        {"header alone", "[RadioCalRunnerSettings]\n", true, {}, ""},
        {"no line at all", "", true, {}, ""},
        {"empty first line", "\n[RadioCalRunnerSettings]\nCalItem/GSM = FHC\n", false, {},
         "Error: No Radio Cal Runner section\n"},
        {"another section", "[Other]\nCalItem/GSM = FHC\n", false, {}, "Error: No Radio Cal Runner section\n"},
        {"blank line after the header", "[RadioCalRunnerSettings]\n\nCalItem/GSM = None\nCalItem/GSM/AFC/Check = 1\n",
         true, {"cal GSM [] AFC"}, "Unknown format: Line 2: \n"},
        {"item with its setting",
         "[RadioCalRunnerSettings]\nCalItem/GSM=None\nCalItem/GSM/AFC=V1\nCalItem/GSM/AFC/Check=1\n", true,
         {"cal GSM [] AFC(V1)"}, ""},
        {"setting of another item is not taken",
         "[RadioCalRunnerSettings]\nCalItem/LTE = FHC\nCalItem/LTE/TPC = x\nCalItem/LTE/Path Loss/Check = 1\n", true,
         {"cal LTE [FHC] Path Loss"}, ""},
        {"options of an item not chosen are ignored",
         "[RadioCalRunnerSettings]\nCalItem/GSM = FHC\nCalItem/GSM/TX PCL/Check = 0\n"
         "CalItem/GSM/TX PCL/Option/GMSK/Check = 1\nCalItem/GSM/TX PCL/Option/EPSK/Check = 1\n",
         true, {}, ""},
        {"item check before any root",
         "[RadioCalRunnerSettings]\nCalItem/GSM/AFC/Check = 1\nCalItem/GSM = FHC\nCalItem/GSM/AFC/Check = 1\n", true,
         {"cal GSM [FHC] AFC"}, "No root item\nUnknown format: Line 2: CalItem/GSM/AFC/Check = 1\n"},
        {"five parts without an option",
         "[RadioCalRunnerSettings]\nCalItem/GSM = FHC\nCalItem/GSM/Option/X/Check = 1\n", true, {},
         "Unrecgonized format.\nUnknown format: Line 3: CalItem/GSM/Option/X/Check = 1\n"},
        {"neither calibration nor test", "[RadioCalRunnerSettings]\nOther/GSM = FHC\n= 1\n", true, {},
         "Unknown format: Line 2: Other/GSM = FHC\nUnknown format: Line 3: = 1\n"},
        {"names holding slashes",
         "[RadioCalRunnerSettings]\nCalItem/LTE = FHC\nCalItem/LTE/TX/RX/Check = 1\n"
         "CalItem/LTE/AFC/Check = 1\nCalItem/LTE/AFC/Option/Band/B1 = y\nCalItem/LTE/AFC/Option/Band/B1/Check = 1\n",
         true, {"cal LTE [FHC] TX/RX,AFC | AFC>Band/B1(y)"}, ""},
        {"GSM AFC option takes the GSM method",
         "[RadioCalRunnerSettings]\nCalItem/GSM = Traditional\nCalItem/GSM/Path Loss/Check = 1\n"
         "CalItem/X-tal item = None\nCalItem/X-tal item/AFC/Check = 1\n"
         "CalItem/X-tal item/AFC/Option/GSM = Crystal\nCalItem/X-tal item/AFC/Option/GSM/Check = 1\n"
         "CalItem/X-tal item/AFC/Option/LTE/Check = 1\n",
         true,
         {"cal GSM [Traditional] Path Loss", "cal X-tal item [] AFC(Traditional) | AFC>GSM(Crystal),AFC>LTE"}, ""},
        {"test roots beside calibration roots",
         "[RadioCalRunnerSettings]\nTestItem/LTE = List Mode\nTestItem/LTE/TX/Check = 1\nCalItem/LTE = FHC\n"
         "CalItem/LTE/TPC/Check = 1\nTestItem/NR = Traditional\nTestItem/NR/RX/Check = 0\n",
         true, {"cal LTE [FHC] TPC", "test LTE [List Mode] TX"}, ""},
        {"CRLF line ends and a byte-order mark",
         "\xEF\xBB\xBF[RadioCalRunnerSettings]\r\nCalItem/GSM = None\r\nCalItem/GSM/AFC = V1\r\n"
         "CalItem/GSM/AFC/Check = 1\r\n",
         true, {"cal GSM [] AFC(V1)"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SReadResult read = ReadItems(c.content);
        EXPECT_EQ(read.ok, c.ok);
        EXPECT_EQ(Describe(read.info), c.roots);
        EXPECT_EQ(read.output, c.output);
    }
}

TEST(CalItemFile, SettingsLinesAreKnownAnywhereInTheLine)
{
    SReadResult read = ReadItems("[RadioCalRunnerSettings]\nTester Equipment = QSIM Radio Tester 1  ( Support: GSM | )\n"
                                 "2-Port calibration / testing = 1\nTester Reset = 1\n");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.info.m_tester, "QSIM Radio Tester 1  ( Support: GSM | )");
    EXPECT_TRUE(read.info.m_isTwoPort);
    EXPECT_TRUE(read.info.m_isTesterReset);

    // An item named like a setting is taken as that setting.
    read = ReadItems("[RadioCalRunnerSettings]\nTester Reset = 1\nCalItem/GSM = FHC\nCalItem/GSM/Tester Reset/Check = 0\n");
    EXPECT_FALSE(read.info.m_isTesterReset);
    EXPECT_TRUE(read.info.m_calRoots.isEmpty());
    EXPECT_EQ(read.output, "");

    read = ReadItems("[RadioCalRunnerSettings]\n");
    EXPECT_FALSE(read.info.m_isTesterReset);
    EXPECT_FALSE(read.info.m_isTwoPort);
}

TEST(CalItemFile, FileThatCannotBeReadIsNamed)
{
    QTemporaryDir dir;
    for (const QString& path : {dir.path() + "/missing.ini", dir.path()}) {
        SCalTestInfoFromUI info;
        SCalItemFileMemory memory;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(CCalibrationAction::ReadExportedFile(path, info, memory));
        EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStdout()),
                  "Error: Can't open exported file. " + path + "\n");
    }
}

TEST(CalItemFile, KeysSplitAroundTheMarkers)
{
    const struct {
        const char* key;
        QStringList parts;
    } cases[] = {
        {"CalItem/LTE", {"CalItem", "LTE"}},
        {"CalItem/LTE/TX", {"CalItem", "LTE", "TX"}},
        {"CalItem/LTE/TX/RX/Check", {"CalItem", "LTE", "TX/RX", "Check"}},
        {"CalItem/LTE/AFC/Option/Band/B1/Check", {"CalItem", "LTE", "AFC", "Option", "Band/B1", "Check"}},
        {"CalItem/LTE/A/B/C", {"CalItem", "LTE", "A/B/C"}},
        {"CalItem/GSM/Option/X/Check", {"CalItem", "GSM", "Option", "X", "Check"}},
        {"CalItem//", {"CalItem", "", ""}},
        {"", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCalibrationAction::SplitKey(c.key), c.parts) << c.key;

    // A key of many thousand pieces is split in one pass.
    const QString longKey = "CalItem/LTE/" + QString("x/").repeated(200000) + "Check";
    const QStringList parts = CCalibrationAction::SplitKey(longKey);
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts.at(2).size(), 2 * 200000 - 1);
}

TEST(CalItemFile, RunFilesComeFromTheSection)
{
    CArgCalibration args;
    args.cfgFilePath = "C:\\cal\\flow.cfg";
    args.iniFilePath = "cal/flow.ini";
    args.resultFolderPath = "D:\\results\\";
    args.resultFileName = "SN\\7";
    args.apDbPath = "db\\ap.db";
    args.backupCalData = false;
    args.increaseBarCodeWhenSuccess = 3;
    args.increaseBarCodeWhenFailed = -2;
    const struct {
        const char* md1;
        const char* label;
        int source;
        const char* path;
    } cases[] = {
        {"", "MD DB file(MD1)-Auto loading", 0, ""},
        {"Load from target", "MD DB file(MD1)-Auto loading", 0, ""},
        {"db\\md1.db", "MD DB file(MD1)-From file...", 1, "db/md1.db"},
    };
    for (const auto& c : cases) {
        args.md1DbPath = c.md1;
        CCalibrationAction action(args, "/logs/run", nullptr);
        SCalTestInfoFromUI info;
        action.FillFileInfo(info);
        const SFileInfoFromUI& files = info.m_fileInfo;
        EXPECT_EQ(files.m_cfgFilePath, "C:/cal/flow.cfg");
        EXPECT_EQ(files.m_iniFilePath, "cal/flow.ini");
        EXPECT_EQ(files.m_resultFolderPath, "D:/results");
        EXPECT_EQ(files.m_resultFileName, "SN/7");
        EXPECT_EQ(files.m_apDbFilePath, "db/ap.db");
        EXPECT_FALSE(files.m_isBackupCalData);
        EXPECT_EQ(files.m_increaseBarcodeOnSuccess, 3);
        EXPECT_EQ(files.m_increaseBarcodeOnFailure, -2);
        ASSERT_EQ(files.m_mdDbFiles.size(), 1);
        EXPECT_EQ(files.m_mdDbFiles[0].m_label, c.label) << c.md1;
        EXPECT_EQ(files.m_mdDbFiles[0].m_source, c.source) << c.md1;
        EXPECT_EQ(files.m_mdDbFiles[0].m_path, c.path) << c.md1;
    }
}

// ---- Whole console runs

const char kItems[] = "[RadioCalRunnerSettings]\n"
                      "Tester Equipment = %1\n"
                      "CalItem/LTE = FHC\n"
                      "CalItem/LTE/Path Loss/Check = 1\n"
                      "TestItem/LTE = List Mode\n"
                      "TestItem/LTE/TX/Check = 1\n";

QString SettingFile(const QString& calibration)
{
    return "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
           "[Log]\nToolLogPath = logs\n"
           "[RadioCalRunner]\nCfgFilePath = cal/flow.cfg\nIniFilePath = cal/tester.ini\n"
           "ResultFolderPath = results\nResultFileName = SN0001\n" +
           calibration;
}

// A run folder with the CFG and INI files and an item file for the tester.
void PrepareRun(CProgramRun& run, const QString& tester = "QSIM Radio Tester 1")
{
    run.WriteFile("cal/flow.cfg", "[tweaks]\niterative_calibration = 1\n");
    run.WriteFile("cal/tester.ini", "[Tester]\nName = " + tester + "\n");
    run.WriteFile("cal/items.ini", QString(kItems).replace("%1", tester));
}

bool InOrder(const QString& text, const QStringList& pieces)
{
    int from = 0;
    for (const QString& piece : pieces) {
        const int at = text.indexOf(piece, from);
        if (at < 0)
            return false;
        from = at + piece.size();
    }
    return true;
}

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// The example setting file with its calibration files, copied into the run's folder (its logs go
// below the run's log root).
QString CopyExample(const CProgramRun& run)
{
    for (const QString& name : {QString("calibration-run.ini"), QString("calibration/lte-items.ini"),
                                QString("calibration/lte-flow.cfg"), QString("calibration/radio-tester.ini")}) {
        QFile source(QString(quiltest::SourceDir()) + "/examples/" + name);
        EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << name.toStdString();
        QString text = QString::fromUtf8(source.readAll());
        run.WriteFile("examples/" + name, text);
    }
    return run.Path("examples/calibration-run.ini");
}

TEST(QuilCliCalibration, ExampleRunCalibratesAndWritesItsFiles)
{
    CProgramRun run;
    ASSERT_EQ(run.Run({"-i", CopyExample(run)}), 0) << run.Output().toStdString();
    const QString out = run.Output();
    EXPECT_TRUE(InOrder(out, {"Connect target success\n", "Calibration status: Start calibration...\n",
                              "Calibration status: [1/1] Multi-RAT Common item Temperature ADC\n",
                              "Calibration status: Start calibration...\n", "Calibration status: [1/1] LTE AFC\n",
                              "Calibration status: Auto Flow: Load Modem DB...\n",
                              "Calibration status: Start calibration...\n",
                              "Calibration status: Auto Flow: Back up calibration data...\n", "Calibration done\n",
                              "DisConnect target success\n"}))
        << out.toStdString();
    EXPECT_FALSE(out.contains("Error: "));

    // The result folder is taken from the working folder.
    const QString results = run.Path("build/CalResults");
    EXPECT_EQ(ReadText(results + "/StressTestRecord.log"), "[File Name]\nSN0001    ===>    Success\n");
    const QStringList folders = QDir(results).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_TRUE(QRegularExpression("^SN0001_\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d$").match(folders[0]).hasMatch())
        << folders[0].toStdString();
    const QString folder = results + "/" + folders[0];
    EXPECT_TRUE(QFileInfo(folder + "/TargetLog").isDir());
    const QString resultLog = ReadText(folder + "/SN0001.log");
    EXPECT_TRUE(resultLog.contains("<<< Start >>>  iteration(1)/total(1), file name(SN0001)\n"));
    EXPECT_TRUE(resultLog.endsWith("<<< End >>> Finish all the Items from user selection.\n"));
    EXPECT_TRUE(ReadText(folder + "/SN0001.cal").contains("Items=GSM/Path Loss, GSM/TX PCL, LTE/Path Loss, LTE/TPC"));
    // The tool log followed the iteration and came back to the run's folder.
    EXPECT_TRUE(ReadText(folder + "/QUIL_TOOL.log").contains("------ [ iteration:1, total: 1 ] ------"));
    // The example names no log folder: the tool log is below the log root.
    QDirIterator logs(run.Folders().LogDir(), {"QUIL_TOOL.log"}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(logs.hasNext());
    const QString toolLog = ReadText(logs.next());
    EXPECT_TRUE(toolLog.contains("<<< Logs are redirected to original path")) << toolLog.toStdString();
    EXPECT_TRUE(toolLog.contains("Calibration done"));
}

// On a target with two modems the collection visits both; the rounds then still run on the
// modem and image the target was on.
TEST(QuilCliCalibration, ExampleRunPassesOnATwoModemTarget)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", QString(quiltest::SourceDir()) + "/examples/profiles/two-modems.ini");
    ASSERT_EQ(run.Run({"-i", CopyExample(run)}), 0) << run.Output().toStdString();
    const QString out = run.Output();
    EXPECT_FALSE(out.contains("Error: ")) << out.toStdString();
    EXPECT_EQ(out.count("tester QSIM Radio Tester 1, modem 0 image 0\n"), 3) << out.toStdString();
    EXPECT_TRUE(InOrder(out, {"Calibration status: [1/1] Multi-RAT Common item Temperature ADC\n",
                              "Calibration status: [1/1] LTE AFC\n", "Calibration status: Auto Flow: Load Modem DB...\n",
                              "Calibration status: [6/6] LTE RX\n", "Calibration done\n",
                              "DisConnect target success\n"}))
        << out.toStdString();
    EXPECT_EQ(ReadText(run.Path("build/CalResults/StressTestRecord.log")), "[File Name]\nSN0001    ===>    Success\n");
}

// A modem database that cannot be fetched from the target is a failed database load.
TEST(QuilCliCalibration, DatabaseThatCannotBeFetchedFailsTheLoad)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_FAULTS", "QuilConn_GetTargetNvDatabaseFile=5");
    EXPECT_EQ(run.Run({"-i", CopyExample(run)}), 5) << run.Output().toStdString();
    EXPECT_TRUE(InOrder(run.Output(), {"Calibration status: Auto Flow: Load Modem DB...\n",
                                       "Error: Calibration status: Auto Flow: Load DB failed.\n",
                                       "Error: Calibration failed\n", "DisConnect target success\n"}))
        << run.Output().toStdString();
}

// Results that do not reach the disk make no successful run, and the record of the run before
// stays whole.
TEST(QuilCliCalibration, FullDiskFailsTheRunAndKeepsTheEarlierRecord)
{
    CTmpfsVolume volume(512);
    if (!volume.IsMounted())
        GTEST_SKIP() << volume.Why().toStdString();
    CProgramRun run;
    PrepareRun(run);
    const QString earlier = "[File Name]\nSN0000    ===>    Success\n";
    QFile record(volume.Path("StressTestRecord.log"));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.write(earlier.toLocal8Bit());
    record.close();
    ASSERT_TRUE(volume.Fill());
    const QString path = run.WriteFile(
        "s.ini", SettingFile("CalTestExportedFilePath = cal/items.ini\n")
                     .replace("ResultFolderPath = results", "ResultFolderPath = " + volume.Path()));
    EXPECT_EQ(run.Run({"-i", path}), 5) << run.Output().toStdString();
    EXPECT_TRUE(InOrder(run.Output(), {"Error: Calibration status: Failed to write ", "Error: Calibration failed\n",
                                       "DisConnect target success\n"}))
        << run.Output().toStdString();
    EXPECT_FALSE(run.Output().contains("Calibration done"));
    EXPECT_EQ(ReadText(volume.Path("StressTestRecord.log")), earlier);
}

TEST(QuilCliCalibration, EmptySelectionStillRunsTheFlow)
{
    CProgramRun run;
    PrepareRun(run);
    run.WriteFile("cal/items.ini", "[RadioCalRunnerSettings]\n");
    const QString path = run.WriteFile("s.ini", SettingFile("CalTestExportedFilePath = cal/items.ini\n"));
    ASSERT_EQ(run.Run({"-i", path}), 0) << run.Output().toStdString();
    EXPECT_TRUE(InOrder(run.Output(), {"Connect target success\n", "Calibration done\n", "DisConnect target success\n"}));
    EXPECT_FALSE(run.Output().contains("Calibration status: "));
    EXPECT_EQ(ReadText(run.Path("results/StressTestRecord.log")), "[File Name]\nSN0001    ===>    Success\n");
}

TEST(QuilCliCalibration, FailuresBeforeTheFlowEndWithExitCode5AndDisconnect)
{
    const struct {
        const char* what;
        const char* items;      // content of cal/items.ini; null: the file is missing
        const char* profile;    // target profile; empty: default
        const char* faults;
        const char* tester;
        QStringList lines;      // in this order
    } cases[] = {
        {"missing item file", nullptr, "", "", "QSIM Radio Tester 1", {"Error: Can't open exported file. %1\n"}},
        {"item file without its section", "[Something]\nCalItem/LTE = FHC\n", "", "", "QSIM Radio Tester 1",
         {"Error: No Radio Cal Runner section\n"}},
        {"tester without the RAT", kItems, "[Testers]\nTester0 = Bench Box\nTester0Rats = GSM\n", "", "Bench Box",
         {"Error: Calibration status: Check: current instrument does not support LTE\n", "Error: Calibration failed\n"}},
        {"library init failure", kItems, "", "QUILCalibrationLibrary_Init=5", "QSIM Radio Tester 1",
         {"Error: Calibration status: QUILCalibrationLibrary_Init Init failed\n"}},
        {"failing item", kItems, "[Calibration]\nFailItems = LTE/TX\n", "", "QSIM Radio Tester 1",
         {"Calibration status: Start calibration...\n", "Error: Calibration status: LTE TX: FAIL (8)\n",
          "Error: Calibration failed\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CProgramRun run;
        PrepareRun(run, c.tester);
        QFile::remove(run.Path("cal/items.ini"));
        if (c.items != nullptr)
            run.WriteFile("cal/items.ini", QString(c.items).replace("%1", c.tester));
        if (*c.profile != '\0')
            run.SetEnv("QUIL_SIM_PROFILE", run.WriteFile("profile.ini", c.profile));
        if (*c.faults != '\0')
            run.SetEnv("QUIL_SIM_FAULTS", c.faults);
        const QString path = run.WriteFile("s.ini", SettingFile("CalTestExportedFilePath = cal/items.ini\n"));
        EXPECT_EQ(run.Run({"-i", path}), 5) << run.Output().toStdString();
        QStringList lines = c.lines;
        lines.replaceInStrings("%1", run.Path("cal/items.ini"));
        EXPECT_TRUE(InOrder(run.Output(), lines + QStringList{"DisConnect target success\n"}))
            << run.Output().toStdString();
        EXPECT_FALSE(run.Output().contains("Calibration done"));
    }
}

}  // namespace
