// The console's calibration-data update end to end: the program writes a calibration-data file
// to the simulated target and saves what the target holds to a file, in its own temporary
// world; the console lines are compared exactly, progress lines with their carriage returns.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "ParamUpdateTestHelpers.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/CTmpfsVolume.h"
#include "common/BackupSeal.h"
#include "common/TIniFile.h"
#include "testsupport/QuilTestPaths.h"

namespace {

const char kImei[] = "490154203237518";
const char kBarcode[] = "QSIM-BC-0042";

QString GeneralOnlyProfile()
{
    return QString(quiltest::SourceDir()) + "/examples/profiles/general-only.ini";
}

QString CalibrationFile()
{
    return QString("[IMEI]\nIMEI = %1\n[Barcode]\nBarcode = %2\n").arg(kImei, kBarcode);
}

// The console text of one progress line that follows one of previousLength characters.
QString Progress(int previousLength, const QString& line)
{
    return "\r" + QString(previousLength, ' ') + "\r" + line;
}

// The progress lines of one category's items, as the console shows them: percentages in
// steps of 100 / count, the item part after each item, a line end after the last.
QString CategoryProgress(const QString& word, const QString& category, const QStringList& items, int* lastLength,
                         const QStringList& failed = {})
{
    QString text;
    const int count = items.size();
    for (int n = 0; n <= count; ++n) {
        const int percentage = n == count ? 100 : (100 / count) * n;
        QString line = QString("%1 Category: %2(%3)").arg(word, category).arg(percentage);
        if (n > 0)
            line += QString("- item: %1 %2").arg(items[n - 1], failed.contains(items[n - 1]) ? "Failed" : "Done");
        text += Progress(*lastLength, line);
        if (n == count || (n > 0 && failed.contains(items[n - 1])))
            text += "\n";
        *lastLength = line.length();
    }
    return text;
}

std::string Show(const QString& text)
{
    QString shown = text;
    return shown.replace("\r", "<CR>").toStdString();
}

// The lines must appear as whole lines of the output (progress segments split at carriage
// returns), each after the one before it.
::testing::AssertionResult InOrder(const QString& output, const QStringList& lines)
{
    const QStringList segments = output.split(QRegularExpression("[\r\n]"));
    int from = 0;
    for (const QString& line : lines) {
        const int at = segments.indexOf(line, from);
        if (at < 0)
            return ::testing::AssertionFailure() << "no line \"" << line.toStdString() << "\" after segment " << from
                                                 << " in\n" << Show(output);
        from = at + 1;
    }
    return ::testing::AssertionSuccess();
}

std::string ReadValue(const QString& path, const char* section, const char* key)
{
    TIniFile file(path.toStdWString().c_str());
    return file.ReadString(section, key, "<none>");
}

const QStringList kGeneralOnlyItems = {"IMEI",          "Barcode",  "GPS Co-Clock",
                                       "MultiRat Tadc", "MMRF AFC", "MMRF Self Cal"};

TEST(QuilCliParamUpdate, FileWrittenToTheTargetIsWhatTheNextRunSaves)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", GeneralOnlyProfile());
    const QString cal = run.WriteFile("cal.ini", CalibrationFile());
    const QString write = run.WriteFile("write.ini", SettingFile("CalibrationFilePath = cal.ini\n"));
    ASSERT_EQ(run.Run({"-i", write}), 0) << Show(run.Output());

    int last = 0;
    QString expected = "Write calibration file start\n";
    // A hand-written file carries no closing mark of a whole back-up: restored with a warning.
    expected += "Warning: Calibration file " + cal +
                " has no closing mark of a whole back-up (an older or hand-written file): it is restored as it is.\n";
    expected += CategoryProgress("Read", "General Item", {"IMEI", "Barcode"}, &last);
    expected += CategoryProgress("Write", "General Item", {"IMEI", "Barcode"}, &last);
    expected += "Write calibration file done\n";
    EXPECT_TRUE(run.Output().contains(expected)) << "expected\n" << Show(expected) << "\nin\n" << Show(run.Output());
    EXPECT_TRUE(run.Output().contains("\rRead Category: General Item(0)\r"));
    EXPECT_TRUE(run.Output().contains("\rRead Category: General Item(50)- item: IMEI Done\r"));
    EXPECT_FALSE(run.Output().contains("Error:"));
    const QString log = run.ToolLog();
    for (const QString& line : {"UpdateParemeter file path: " + cal, QString("CParamUpdaterForm ConsoleModeFlow."),
                                QString("Slot_GetAllSupportItemFromFileConsoleDone."),
                                QString("Slot_LoadFromFileConsoleDone."), QString("Slot_DownloadToFlashConsoleDone."),
                                QString("Finish download calibration data."),
                                QString("General Item:IMEI Success.")})
        EXPECT_TRUE(log.contains(line)) << line.toStdString();

    // The next run on the same target reads it all back. It logs into a folder of its own: a
    // run may start within the second of the one before it.
    const QString save =
        run.WriteFile("save.ini", SettingFile("OutputCalibrationDataFilePath = out/backup.ini\n", "logs-save"));
    QDir(run.Path("")).mkpath("out");
    ASSERT_EQ(run.Run({"-i", save}), 0) << Show(run.Output());
    last = 0;  // a new program: nothing was shown before
    QString saved = "Upload and save calibration data start\n";
    saved += CategoryProgress("Read", "General Item", kGeneralOnlyItems, &last);
    saved += "Start writing the data to file...\n";
    saved += CategoryProgress("Write", "General Item", kGeneralOnlyItems, &last);
    saved += "\n\nUpload and save calibration data done\n";
    EXPECT_TRUE(run.Output().contains(saved)) << "expected\n" << Show(saved) << "\nin\n" << Show(run.Output());
    EXPECT_EQ(ReadValue(run.Path("out/backup.ini"), "IMEI", "IMEI"), kImei);
    EXPECT_EQ(ReadValue(run.Path("out/backup.ini"), "Barcode", "Barcode"), kBarcode);
    EXPECT_TRUE(run.ToolLog("logs-save").contains("Finish upload and save calibration data."));
}

TEST(QuilCliParamUpdate, MissingCalibrationFileWritesNothing)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", GeneralOnlyProfile());
    const QString path = run.WriteFile("s.ini", SettingFile("CalibrationFilePath = missing.ini\nUnitTestList = 1\n"));
    EXPECT_EQ(run.Run({"-i", path}), 3);
    EXPECT_TRUE(run.Output().contains(
        "Write calibration file start\n"
        "Error: Calibration file " + run.Path("missing.ini") + ": it does not exist.\n"
        "Error: Get support Item is not correct. Please check the target is alive or not.\n"
        "Error: Write calibration file failed\n"))
        << Show(run.Output());
    EXPECT_FALSE(run.Output().contains("Category:"));
    // The step goes on.
    EXPECT_TRUE(InOrder(run.Output(), {"Error: Write calibration file failed", "Unit test done"}));
    EXPECT_TRUE(run.ToolLog().contains("Load from file failed."));
}

// A file the restore cannot use says what is wrong with it before the line about the target.
TEST(QuilCliParamUpdate, UnusableCalibrationFileSaysWhatIsWrongWithIt)
{
    struct SCase {
        const char* name;
        QByteArray content;  // empty: a folder of that name
        const char* problem;
    };
    const SCase cases[] = {
        {"utf16.ini", QByteArray("\xff\xfe[\0I\0M\0E\0I\0]\0", 14),
         "it is not an INI text that can be read whole (UTF-16, or a zero byte inside)."},
        {"zero.ini", QByteArray("[IMEI]\nIMEI = 1\0\n", 17),
         "it is not an INI text that can be read whole (UTF-16, or a zero byte inside)."},
        {"other.ini", QByteArray("[Nothing]\nKey = 1\n"), "it holds no section of an item this target supports."},
        {"folder.ini", QByteArray(), "it is not a regular file."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CProgramRun run;
        run.SetEnv("QUIL_SIM_PROFILE", GeneralOnlyProfile());
        if (c.content.isEmpty()) {
            ASSERT_TRUE(QDir(run.Path("")).mkpath(c.name));
        } else {
            QFile file(run.Path(c.name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.content), c.content.size());
        }
        const QString path =
            run.WriteFile("s.ini", SettingFile(QString::fromUtf8("CalibrationFilePath = %1\n").arg(c.name)));
        EXPECT_EQ(run.Run({"-i", path}), 3);
        EXPECT_TRUE(run.Output().contains(QString::fromUtf8("Error: Calibration file %1: %2\n"
                                                         "Error: Get support Item is not correct. Please check the "
                                                         "target is alive or not.\n")
                                              .arg(run.Path(c.name), QLatin1String(c.problem))))
            << Show(run.Output());
        EXPECT_FALSE(run.Output().contains("Category:"));
    }
}

TEST(QuilCliParamUpdate, ItemThatDoesNotLoadKeepsTheWholeFileFromTheTarget)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", GeneralOnlyProfile());
    // Longer than an IMEI record holds.
    run.WriteFile("cal.ini", "[IMEI]\nIMEI = 4901542032375180000\n[Barcode]\nBarcode = B-1\n");
    const QString path = run.WriteFile("s.ini", SettingFile("CalibrationFilePath = cal.ini\n"));
    EXPECT_EQ(run.Run({"-i", path}), 3);
    int last = 0;
    const QString expected = CategoryProgress("Read", "General Item", {"IMEI", "Barcode"}, &last, {"IMEI"}) +
                             "Error: The Calibration file is not correct. Please check the file path.\n"
                             "Error: Write calibration file failed\n";
    EXPECT_TRUE(run.Output().contains(expected)) << "expected\n" << Show(expected) << "\nin\n" << Show(run.Output());
    EXPECT_FALSE(run.Output().contains("Write Category:"));
    const QString log = run.ToolLog();
    EXPECT_TRUE(log.contains("\nGeneral Item--->\n    [IMEI] : ")) << log.toStdString();
    EXPECT_FALSE(log.contains("Slot_DownloadToFlashConsoleDone."));
}

TEST(QuilCliParamUpdate, ItemThatFailsToDownloadFailsTheStep)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", GeneralOnlyProfile());
    run.SetEnv("QUIL_SIM_FAULTS", "QuilCore_NVRAM_Write_r=3");
    run.WriteFile("cal.ini", CalibrationFile());
    const QString path = run.WriteFile("s.ini", SettingFile("CalibrationFilePath = cal.ini\n"));
    EXPECT_EQ(run.Run({"-i", path}), 3);
    EXPECT_TRUE(InOrder(run.Output(), {"Write Category: General Item(50)- item: IMEI Failed",
                                       "Write Category: General Item(100)- item: Barcode Failed",
                                       "Error: Write calibration file failed"}));
    EXPECT_TRUE(run.ToolLog().contains("Download to flash failed."));
}

// Outputs that cannot be written: every item is read, but the file is not; the console names
// the file and why before the step that failed for it.
TEST(QuilCliParamUpdate, SaveThatCannotWriteTheFileFailsInStep2)
{
    struct SCase {
        const char* name;
        const char* output;  // below the run's folder
        const char* reason;  // after the path
    };
    const SCase cases[] = {
        {"AFolderAtThePath", "backup.ini", "is not a regular file"},
        {"AFolderBelowAFile", "plain.txt/backup.ini", "cannot be made (Not a directory)"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CProgramRun run;
        run.SetEnv("QUIL_SIM_PROFILE", GeneralOnlyProfile());
        QDir(run.Path("")).mkpath("backup.ini");
        run.WriteFile("plain.txt", "not a folder\n");
        const QString output = run.Path(c.output);
        const QString path = run.WriteFile("s.ini", SettingFile("OutputCalibrationDataFilePath = " + output + "\n"));
        EXPECT_EQ(run.Run({"-i", path}), 3);
        const QString folder = QFileInfo(output).path();
        const QString reason = QString(c.reason).startsWith("cannot") ? "the folder " + folder + " " + c.reason
                                                                     : output + " " + c.reason;
        EXPECT_TRUE(run.Output().contains("\n\n"
                                          "Error: Writing the calibration data file \"" + output + "\" failed: " +
                                          reason + ".\n"
                                          "Error: Backup flow failed in step2: save to file failed.\n"
                                          "Error: Upload and save calibration data failed\n"))
            << Show(run.Output());
        EXPECT_FALSE(run.Output().contains("step1"));
        EXPECT_FALSE(run.Output().contains("Upload and save calibration data done"));
        EXPECT_TRUE(run.ToolLog().contains("Writing the calibration data file")) << run.ToolLog().toStdString();
    }
}

// An output whose folder is not there yet: the folder is made and the back-up written.
TEST(QuilCliParamUpdate, SaveMakesTheMissingFolderOfItsFile)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", GeneralOnlyProfile());
    const QString path = run.WriteFile("s.ini", SettingFile("OutputCalibrationDataFilePath = not/yet/backup.ini\n"));
    EXPECT_EQ(run.Run({"-i", path}), 0) << Show(run.Output());
    // The whole back-up, not its two mark sections alone: the items' sections are in it.
    EXPECT_TRUE(ReadBytes(run.Path("not/yet/backup.ini")).startsWith("[CalibrationBackup]\n"));
    EXPECT_NE(ReadValue(run.Path("not/yet/backup.ini"), "IMEI", "IMEI"), "<none>");
    EXPECT_NE(ReadValue(run.Path("not/yet/backup.ini"), "Barcode", "Barcode"), "<none>");
    EXPECT_TRUE(run.Output().contains("Upload and save calibration data done\n")) << Show(run.Output());
}

// A back-up into an earlier file writes its items over it and keeps the sections it does not
// write, so one sealed file can carry two handsets' items; the seal covers the whole file.
TEST(QuilCliParamUpdate, ABackUpIntoAnEarlierFileKeepsTheSectionsItDoesNotWrite)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", GeneralOnlyProfile());
    const QString file = run.WriteFile("backup.ini", QStringLiteral("[Other handset item]\nKey = 7\n\n[IMEI]\nIMEI = 0\n"));
    const QString path = run.WriteFile("s.ini", SettingFile("OutputCalibrationDataFilePath = backup.ini\n"));
    EXPECT_EQ(run.Run({"-i", path}), 0) << Show(run.Output());
    const QByteArray text = ReadBytes(file);
    EXPECT_EQ(ReadValue(file, "Other handset item", "Key"), "7") << text.constData();
    // The section this back-up writes is this handset's.
    EXPECT_NE(ReadValue(file, "IMEI", "IMEI"), "0") << text.constData();
    EXPECT_NE(ReadValue(file, "Barcode", "Barcode"), "<none>") << text.constData();
    EXPECT_EQ(CheckBackupSeal(text), EBackupSeal::Whole) << text.constData();
}

TEST(QuilCliParamUpdate, ItemThatFailsToUploadLeavesTheEarlierFileAsItWas)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", GeneralOnlyProfile());
    run.SetEnv("QUIL_SIM_FAULTS", "QuilCore_MMRF_GetTadcData=3");
    const QByteArray earlier = "[Multi-RAT Temperature Sensor]\nRFIC0 = 11,12,13,14,15,16,17,18\n";
    const QString file = run.WriteFile("backup.ini", QString::fromLatin1(earlier));
    const QString path = run.WriteFile("s.ini", SettingFile("OutputCalibrationDataFilePath = backup.ini\n"));
    EXPECT_EQ(run.Run({"-i", path}), 3);
    EXPECT_TRUE(InOrder(run.Output(), {"Read Category: General Item(64)- item: MultiRat Tadc Failed",
                                       "Read Category: General Item(100)- item: MMRF Self Cal Done",
                                       "Error: There are items reading from target failed",
                                       "Error: Backup flow failed in step1: upload from target failed.",
                                       "Error: The back-up file " + file + " was left as it was.",
                                       "Error: Upload and save calibration data failed"}));
    EXPECT_FALSE(run.Output().contains("step2"));
    // A back-up of some items is no back-up: nothing is written, the earlier file stays whole.
    EXPECT_FALSE(run.Output().contains("Start writing the data to file..."));
    EXPECT_FALSE(run.Output().contains("Write Category:"));
    EXPECT_EQ(ReadBytes(file), earlier);
    const QString log = run.ToolLog();
    EXPECT_TRUE(log.contains("    [MultiRat Tadc] : ")) << log.toStdString();
    EXPECT_TRUE(log.contains("Backup flow failed in step1: upload from target failed.\n"));
}

// A support or capability query that fails is not "not supported": the save fails instead of
// leaving the items behind that query out. "Not supported" answers leave items out as before.
TEST(QuilCliParamUpdate, FailedSupportQueryFailsTheSaveWhileNotSupportedLeavesItemsOut)
{
    struct SCase {
        const char* faults;
        int exitCode;
        const char* line;
    };
    const SCase cases[] = {
        {"QuilCore_NVRAM_FindLid=5", 3,
         "Error: Cannot tell which items the target supports, a query failed: QuilCore_NVRAM_FindLid failed: 5"},
        {"QUIL_MMRf_GetRfCapability_r=5", 3,
         "Error: Cannot tell which items the target supports, a query failed: QUIL_MMRf_GetRfCapability_r failed: 5"},
        {"QuilCore_NVRAM_FindLid=10", 0, "Upload and save calibration data done"},
        {"QUIL_MMRf_GetRfCapability_r=4", 0, "Upload and save calibration data done"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.faults);
        CProgramRun run;
        run.SetEnv("QUIL_SIM_PROFILE", GeneralOnlyProfile());
        run.SetEnv("QUIL_SIM_FAULTS", c.faults);
        const QString path = run.WriteFile("s.ini", SettingFile("OutputCalibrationDataFilePath = backup.ini\n"));
        EXPECT_EQ(run.Run({"-i", path}), c.exitCode) << Show(run.Output());
        EXPECT_TRUE(InOrder(run.Output(), {"Upload and save calibration data start", c.line}));
        if (c.exitCode != 0) {
            EXPECT_TRUE(InOrder(run.Output(), {c.line, "Error: Upload and save calibration data failed"}));
            EXPECT_FALSE(run.Output().contains("Category:"));
            EXPECT_FALSE(QFile::exists(run.Path("backup.ini")));
        }
    }
}

// The restore asks the same queries: one that fails (not "not supported") refuses the file
// instead of leaving the items behind it out, and nothing reaches the target.
TEST(QuilCliParamUpdate, FailedSupportQueryFailsTheRestore)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", GeneralOnlyProfile());
    run.SetEnv("QUIL_SIM_FAULTS", "QUIL_MMRf_GetRfCapability_r=5");
    run.WriteFile("cal.ini", CalibrationFile());
    const QString path = run.WriteFile("s.ini", SettingFile("CalibrationFilePath = cal.ini\n"));
    EXPECT_EQ(run.Run({"-i", path}), 3) << Show(run.Output());
    EXPECT_TRUE(InOrder(run.Output(),
                        {"Write calibration file start",
                         "Error: Cannot tell which items the target supports, a query failed: "
                         "QUIL_MMRf_GetRfCapability_r failed: 5",
                         "Error: Write calibration file failed"}))
        << Show(run.Output());
    EXPECT_FALSE(run.Output().contains("Category:"));
    EXPECT_FALSE(run.Output().contains("Write calibration file done"));
}

// A back-up onto a full disk fails and leaves the earlier back-up whole.
TEST(QuilCliParamUpdate, SaveOntoAFullDiskFailsAndKeepsTheEarlierFile)
{
    CTmpfsVolume volume(256);
    if (!volume.IsMounted())
        GTEST_SKIP() << volume.Why().toStdString();
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", GeneralOnlyProfile());
    const QString backup = volume.Path("backup.ini");
    const QByteArray earlier = "[IMEI]\nIMEI = 490154203237518\n";
    QFile file(backup);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(earlier);
    file.close();
    ASSERT_TRUE(volume.Fill());
    const QString path = run.WriteFile("s.ini", SettingFile("OutputCalibrationDataFilePath = " + backup + "\n"));
    EXPECT_EQ(run.Run({"-i", path}), 3);
    EXPECT_TRUE(InOrder(run.Output(), {"Error: Backup flow failed in step2: save to file failed.",
                                       "Error: Upload and save calibration data failed"}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), earlier);
}

TEST(QuilCliParamUpdate, ExampleSettingFileWritesAndSavesTheGeneralItems)
{
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", GeneralOnlyProfile());
    for (const QString& name : {QString("param-update.ini"), QString("calibration/general.ini")}) {
        QFile source(QString(quiltest::SourceDir()) + "/examples/" + name);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << name.toStdString();
        QString text = QString::fromUtf8(source.readAll());
        text.replace(QRegularExpression("^ToolLogPath\\s*=.*$", QRegularExpression::MultilineOption), "ToolLogPath = logs");
        text.replace(QRegularExpression("^OutputCalibrationDataFilePath\\s*=.*$", QRegularExpression::MultilineOption),
                     "OutputCalibrationDataFilePath = backup.ini");
        run.WriteFile(name, text);
    }
    ASSERT_EQ(run.Run({"-i", run.Path("param-update.ini")}), 0) << Show(run.Output());
    EXPECT_TRUE(InOrder(run.Output(), {"Write calibration file start", "Write calibration file done",
                                       "Upload and save calibration data start", "Upload and save calibration data done"}));
    EXPECT_EQ(ReadValue(run.Path("backup.ini"), "IMEI", "IMEI"),
              ReadValue(run.Path("calibration/general.ini"), "IMEI", "IMEI"));
    EXPECT_EQ(ReadValue(run.Path("backup.ini"), "Barcode", "Barcode"), kBarcode);
}

}  // namespace
