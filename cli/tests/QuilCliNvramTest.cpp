// The console's NVRAM steps end to end: the shipped example's round trip, a changed value that
// a later run reads back, and the steps that must fail without writing anything to the target
// (missing or refused import files, a step that loaded no database).
#include <ostream>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/CTmpfsVolume.h"
#include "testsupport/QuilTestPaths.h"

namespace {

const QString kExampleXml = QString(quiltest::SourceDir()) + "/examples/nvram/default.xml";
const QString kExampleIni = QString(quiltest::SourceDir()) + "/examples/nvram-roundtrip.ini";

QString ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// "LID/RecID/Name" -> Val of every Field of an NVRAM XML file.
QMap<QString, QString> FieldValues(const QString& path)
{
    QMap<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    QXmlStreamReader reader(&file);
    QString lid;
    QString record;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.name() == QLatin1String("NVRamData"))
            lid = a.value("LID").toString();
        else if (reader.name() == QLatin1String("Record"))
            record = a.value("RecID").toString();
        else if (reader.name() == QLatin1String("Field"))
            values.insert(lid + '/' + record + '/' + a.value("Name").toString(), a.value("Val").toString());
    }
    EXPECT_FALSE(reader.hasError()) << path.toStdString();
    return values;
}

QString SettingFile(const QString& steps)
{
    return "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
           "[Log]\nToolLogPath = logs\n" +
           steps;
}

QString NvramStep(const QString& section, const QString& import, bool write, bool read, const QString& exportPath)
{
    return "[" + section + "]\nDB = Load from target\nImportNvramFilePath = " + import +
           "\nWriteNvram = " + (write ? "1" : "0") + "\nReadNvram = " + (read ? "1" : "0") +
           "\nExportNvramFilePath = " + exportPath + "\n";
}

// NVRAM records the target keeps in its state folder.
QStringList StoredRecords(const CProgramRun& run)
{
    QStringList records;
    QDirIterator it(run.Path("state/records/nvram"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        records << it.next();
    return records;
}

int Count(const QString& text, const QString& what)
{
    return text.count(what);
}

TEST(QuilCliNvram, ExampleRoundTripExportsTheImportedValues)
{
    CProgramRun run;
    // The shipped setting file, with its relative paths pointed into the test's own world.
    QString ini = ReadFile(kExampleIni);
    ASSERT_TRUE(ini.contains("ImportNvramFilePath = nvram/default.xml"));
    ini.replace("nvram/default.xml", kExampleXml)
        .replace("../build/nvram-roundtrip-export.xml", run.Path("out/export.xml"));
    QDir().mkpath(run.Path("out"));
    const QString path = run.WriteFile("roundtrip.ini", ini);
    ASSERT_EQ(run.Run({"-i", path}), 0) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains("Import NVRAM file done\nWrite NVRAM start\nWrite NVRAM done\n"
                                      "Read NVRAM start\nRead NVRAM done\nExport NVRAM file start\n"
                                      "Export NVRAM file done\n"))
        << run.Output().toStdString();

    const QMap<QString, QString> imported = FieldValues(kExampleXml);
    const QMap<QString, QString> exported = FieldValues(run.Path("out/export.xml"));
    EXPECT_GT(imported.size(), 3000);
    EXPECT_EQ(exported, imported);
    EXPECT_EQ(ReadFile(run.Path("out/export.xml")), ReadFile(kExampleXml));
    // The values went through the target: records of the file are stored there.
    const int records = Count(ReadFile(kExampleXml), "<Record ");
    EXPECT_EQ(StoredRecords(run).size(), records);
    EXPECT_EQ(Count(run.ToolLog(), "[user] Write NVRAM Done"), records);
    // Status texts without "ERROR" go to the tool log only.
    EXPECT_FALSE(run.Output().contains("Importing "));
    EXPECT_TRUE(run.ToolLog().contains(kExampleXml + " has been imported. ("));
    EXPECT_TRUE(run.ToolLog().contains(" has been exported. ("));
}

TEST(QuilCliNvram, ChangedValueIsReadBackInALaterRun)
{
    CProgramRun run;
    // The example's records up to the first label, whatever pattern value the database's order
    // gives it: a file of a few records, the label's changed.
    const QString example = ReadFile(kExampleXml);
    const QRegularExpressionMatch label =
        QRegularExpression("<Field Name=\"label\" Type=\"string\" Size=\"12\" Val=\"QSIM-[0-9]+\"/>").match(example);
    ASSERT_TRUE(label.hasMatch());
    const QString before = label.captured(0);
    ASSERT_EQ(example.count(before), 1);
    const QString closing = "</NVRamData>\n";
    const int end = example.indexOf(closing, label.capturedEnd());
    ASSERT_GT(end, 0);
    const QString original = example.left(end + closing.size()) + "</NVRamWorkbench>\n";
    ASSERT_LT(Count(original, "<Record "), Count(example, "<Record "));
    const QString originalPath = run.WriteFile("original.xml", original);
    QString changed = original;
    changed.replace(before, "<Field Name=\"label\" Type=\"string\" Size=\"12\" Val=\"New &amp; label\"/>");
    const QString changedPath = run.WriteFile("changed.xml", changed);

    const QString first = run.WriteFile("first.ini", SettingFile(NvramStep("Modem0Action1", changedPath, true, false, "")));
    ASSERT_EQ(run.Run({"-i", first}), 0) << run.Output().toStdString();
    EXPECT_FALSE(run.Output().contains("Read NVRAM start"));

    // The second run imports the original file without writing, so what it exports is what
    // the target holds.
    const QString exportPath = run.Path("second.xml");
    const QString second =
        run.WriteFile("second.ini", SettingFile(NvramStep("Modem0Action1", originalPath, false, true, exportPath)));
    ASSERT_EQ(run.Run({"-i", second}), 0) << run.Output().toStdString();
    EXPECT_FALSE(run.Output().contains("Write NVRAM start"));
    const QMap<QString, QString> exported = FieldValues(exportPath);
    EXPECT_EQ(exported.value("NVRAM_EF_SYS_CAL_FLAG_LID/1/label"), "New & label");
    EXPECT_EQ(exported, FieldValues(changedPath));
}

TEST(QuilCliNvram, MissingImportFileFailsTheStepAndWritesNothing)
{
    CProgramRun run;
    const QString missing = run.Path("nv/missing.xml");
    const QString path = run.WriteFile(
        "s.ini", SettingFile(NvramStep("Modem0Action1", "nv/missing.xml", true, true, run.Path("out.xml"))));
    EXPECT_EQ(run.Run({"-i", path}), 3);
    const QString out = run.Output();
    EXPECT_TRUE(out.contains("Import NVRAM file start\nError: ERROR: failed to open " + missing +
                             ".\nError: Import NVRAM file failed\n"))
        << out.toStdString();
    EXPECT_FALSE(out.contains("Write NVRAM start"));
    EXPECT_TRUE(out.contains("Error: Write NVRAM not started: NVRAM init or import failed\n"));
    EXPECT_TRUE(StoredRecords(run).isEmpty());
    const QString log = run.ToolLog();
    EXPECT_FALSE(log.contains("Write NVRAM Done"));
    EXPECT_TRUE(log.contains("Import NVRAM file path: " + missing));
    EXPECT_TRUE(log.contains("Init NVRAM successfully"));
}

#define GOOD_RECORD                                                                     \
    "<NVRamData LID=\"NVRAM_EF_L1_CLOAD_FREQ_OFFSET_LID\">\n<Record RecID=\"1\">\n"      \
    "<Field Name=\"cload_freq_offset\" Type=\"int32\" Size=\"4\" Val=\"-1234\"/>\n"      \
    "</Record>\n</NVRamData>\n"

// After a failed import the read and the export are refused as the write is: the export of
// the earlier run stays as it was.
TEST(QuilCliNvram, FailedImportRefusesReadAndExportAndKeepsTheEarlierExport)
{
    CProgramRun run;
    const QString previous = run.WriteFile("out.xml", "previous export\n");
    const QString path = run.WriteFile(
        "s.ini", SettingFile(NvramStep("Modem0Action1", "nv/missing.xml", false, true, previous)));
    EXPECT_EQ(run.Run({"-i", path}), 3);
    const QString out = run.Output();
    EXPECT_TRUE(out.contains("Error: Read NVRAM not started: NVRAM init or import failed\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("Error: Export NVRAM file not started: NVRAM init or import failed\n"))
        << out.toStdString();
    EXPECT_FALSE(out.contains("Read NVRAM start"));
    EXPECT_FALSE(out.contains("Export NVRAM file start"));
    EXPECT_EQ(ReadFile(previous), "previous export\n");
}

// An export whose file cannot be written names the file and why; one whose folder is not
// there yet makes it.
TEST(QuilCliNvram, ExportNamesAFileItCannotWriteAndMakesAMissingFolder)
{
    CProgramRun run;
    run.WriteFile("nv/one.xml", "<NVRamWorkbench Version=\"1.0\">\n" GOOD_RECORD "</NVRamWorkbench>\n");
    const QString plain = run.WriteFile("plain.txt", "not a folder\n");
    const QString refused = plain + "/export.xml";
    const QString made = run.Path("not/yet/export.xml");
    const QString path =
        run.WriteFile("s.ini", SettingFile(NvramStep("Modem0Action1", "nv/one.xml", false, true, refused)));
    EXPECT_EQ(run.Run({"-i", path}), 3);
    const QString out = run.Output();
    EXPECT_TRUE(out.contains("Export NVRAM file start\nError: Failed to open " + refused + ". the folder " + plain +
                             " cannot be made (Not a directory)\nError: Export NVRAM file failed\n"))
        << out.toStdString();
    EXPECT_EQ(ReadFile(plain), "not a folder\n");
    const QString second =
        run.WriteFile("t.ini", SettingFile(NvramStep("Modem0Action1", "nv/one.xml", false, true, made)));
    EXPECT_EQ(run.Run({"-i", second}), 0) << run.Output().toStdString();
    EXPECT_TRUE(ReadFile(made).contains("cload_freq_offset"));
}

// An export onto a full disk fails the step and leaves the earlier export whole.
TEST(QuilCliNvram, ExportOntoAFullDiskFailsAndKeepsTheEarlierExport)
{
    CTmpfsVolume volume(256);
    if (!volume.IsMounted())
        GTEST_SKIP() << volume.Why().toStdString();
    CProgramRun run;
    const QString previous = volume.Path("export.xml");
    QFile file(previous);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("previous export\n");
    file.close();
    ASSERT_TRUE(volume.Fill());
    run.WriteFile("nv/one.xml", "<NVRamWorkbench Version=\"1.0\">\n" GOOD_RECORD "</NVRamWorkbench>\n");
    const QString path =
        run.WriteFile("s.ini", SettingFile(NvramStep("Modem0Action1", "nv/one.xml", false, true, previous)));
    EXPECT_EQ(run.Run({"-i", path}), 3);
    const QString out = run.Output();
    EXPECT_TRUE(out.contains("Read NVRAM done\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("Error: Export NVRAM file failed\n")) << out.toStdString();
    EXPECT_EQ(ReadFile(previous), "previous export\n");
    EXPECT_TRUE(run.ToolLog().contains("Failed to write " + previous)) << run.ToolLog().toStdString();
}

// In a folder no one may write, an export goes to the user's own folder with a warning, and a
// later step that imports the same file reads it from there.
TEST(QuilCliNvram, AnExportMovedFromAReadOnlyFolderIsWhatALaterStepImports)
{
    CTmpfsVolume volume(512);
    if (!volume.IsMounted())
        GTEST_SKIP() << volume.Why().toStdString();
    CProgramRun run;
    ASSERT_TRUE(QDir().mkpath(volume.Path("nv")));
    QFile xml(volume.Path("nv/one.xml"));
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write("<NVRamWorkbench Version=\"1.0\">\n" GOOD_RECORD "</NVRamWorkbench>\n");
    xml.close();
    QFile setting(volume.Path("s.ini"));
    ASSERT_TRUE(setting.open(QIODevice::WriteOnly));
    setting.write(("[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n[Log]\n" +
                   NvramStep("Modem0Action1", "nv/one.xml", false, true, "out/export.xml") +
                   "[Modem0Action2]\nDB = Load from target\nImportNvramFilePath = out/export.xml\nWriteNvram = 1\n")
                      .toUtf8());
    setting.close();
    ASSERT_TRUE(volume.MakeReadOnly());

    EXPECT_EQ(run.Run({"-i", volume.Path("s.ini")}), 0) << run.Output().toStdString();
    const QString out = run.Output();
    const QRegularExpression moved(QRegularExpression::escape(volume.Path("out/export.xml")) +
                                   " cannot be written \\(Read-only file system\\); it is written to (.+) instead\n");
    const QRegularExpressionMatch match = moved.match(run.ErrorOutput());
    ASSERT_TRUE(match.hasMatch()) << run.ErrorOutput().toStdString();
    EXPECT_TRUE(ReadFile(match.captured(1)).contains("cload_freq_offset")) << match.captured(1).toStdString();
    EXPECT_FALSE(QFileInfo::exists(volume.Path("out")));
    const int second = out.indexOf("Modem0Action2 start");
    ASSERT_GE(second, 0) << out.toStdString();
    EXPECT_TRUE(out.mid(second).contains("Import NVRAM file done\n")) << out.toStdString();
    EXPECT_TRUE(out.mid(second).contains("Write NVRAM done\n")) << out.toStdString();
}

struct SRefusedCase {
    const char* name;
    const char* xml;
    const char* error;
};

void PrintTo(const SRefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuilCliNvramRefused : public ::testing::TestWithParam<SRefusedCase> {};

// The first record is good; the file is refused further down. Nothing of it reaches the target.
TEST_P(QuilCliNvramRefused, RefusedFileIsReportedWithItsLineAndNothingIsWritten)
{
    CProgramRun run;
    const QString xml = run.WriteFile("nv/bad.xml", GetParam().xml);
    const QString path =
        run.WriteFile("s.ini", SettingFile(NvramStep("Modem0Action1", "nv/bad.xml", true, false, "")));
    EXPECT_EQ(run.Run({"-i", path}), 3);
    EXPECT_TRUE(run.Output().contains(QString("Error: ") + GetParam().error + "\nError: Import NVRAM file failed\n"))
        << run.Output().toStdString();
    EXPECT_TRUE(StoredRecords(run).isEmpty());
    EXPECT_FALSE(run.ToolLog().contains("Write NVRAM Done"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, QuilCliNvramRefused,
    ::testing::Values(
        SRefusedCase{"ValueDoesNotFit",
                     "<NVRamWorkbench Version=\"1.0\">\n" GOOD_RECORD
                     "<NVRamData LID=\"NVRAM_EF_IMEI_IMEISV_LID\">\n<Record RecID=\"1\">\n"
                     "<Field Name=\"imei[0]\" Type=\"uint8\" Size=\"1\" Val=\"256\"/>\n",
                     "ERROR (line9): Val is invalid."},
        SRefusedCase{"RecordBeforeNVRamData",
                     "<NVRamWorkbench Version=\"1.0\">\n" GOOD_RECORD "<Record RecID=\"1\">\n",
                     "ERROR (line7): Record outside NVRamData."},
        SRefusedCase{"BadRecId",
                     "<NVRamWorkbench Version=\"1.0\">\n" GOOD_RECORD
                     "<NVRamData LID=\"NVRAM_EF_IMEI_IMEISV_LID\">\n<Record RecID=\"3\">\n",
                     "ERROR (line8): RecID is invalid."}));

// Modem 1 is a C2K modem whose RF chip needs no database: its step loads none, and must not
// work on the database the step before loaded for modem 0.
TEST(QuilCliNvram, StepWithoutDatabaseDoesNotUseTheEarlierStepsDatabase)
{
    CProgramRun run;
    const QString profile = run.WriteFile("profile.ini", "[Target]\nModems = 2\n"
                                                         "[Modem0]\nServiceType = 1\nSoftwareVersion0 = NV.MD0\n"
                                                         "[Modem1]\nServiceType = 3\nRats = C2K\n"
                                                         "SoftwareVersion0 = NV.MD1\n"
                                                         "[Capability.C2K]\nRfId = 3\n");
    run.SetEnv("QUIL_SIM_PROFILE", profile);
    run.WriteFile("nv/one.xml", "<NVRamWorkbench Version=\"1.0\">\n" GOOD_RECORD "</NVRamWorkbench>\n");
    const QString path = run.WriteFile(
        "s.ini", SettingFile(NvramStep("Modem1Action1", "nv/one.xml", true, true, run.Path("md0.xml")) +
                             NvramStep("Modem2Action1", "nv/one.xml", true, true, run.Path("md1.xml"))));
    EXPECT_EQ(run.Run({"-i", path}), 3);
    const QString out = run.Output();
    const int second = out.indexOf("Modem2Action1 start\n");
    ASSERT_GT(second, 0) << out.toStdString();
    EXPECT_FALSE(out.left(second).contains("Error:")) << out.toStdString();
    EXPECT_TRUE(out.mid(second).startsWith("Modem2Action1 start\nThis MD is not need to load DB\n"
                                           "Error: Execution Failure : Failed to initial NVRAM tree.\n"))
        << out.toStdString();
    EXPECT_TRUE(out.mid(second).contains("Error: Write NVRAM not started: NVRAM init or import failed\n"));
    EXPECT_TRUE(QFile::exists(run.Path("md0.xml")));
    EXPECT_FALSE(QFile::exists(run.Path("md1.xml")));
    EXPECT_TRUE(run.ToolLog().contains("Init NVRAM: no database loaded for the active modem in this step"));
    // Only modem 0's record was written.
    const QStringList records = StoredRecords(run);
    ASSERT_EQ(records.size(), 1) << records.join(' ').toStdString();
    EXPECT_TRUE(records.first().contains("/md0/NVRAM_EF_L1_CLOAD_FREQ_OFFSET_LID/1"));
}

}  // namespace
