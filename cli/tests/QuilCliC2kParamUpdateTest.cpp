// The console's parameter update on C2K targets of every record layout (the example profiles):
// an upload-and-save writes every C2K section; that file written to a fresh target of other
// data and saved again gives the same file byte for byte.
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "common/TIniFile.h"
#include "ParamUpdateTestHelpers.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

TEST(QuilCliC2kParamUpdate, EveryC2kLayoutSavesAndWritesBackTheSameFile)
{
    struct SCase {
        const char* profile;
        int sectionCount;  // every item section of the file is a C2K one
        QStringList sections;
    };
    const SCase cases[] = {
        // AFC; RX 3 band classes x 2 power modes; diversity 2 band classes x 2 paths x 2; TPC 3 x 2
        // air interfaces; DPD 2 x 2 and the flag; self-calibration; MEID.
        {"c2k.ini", 28,
         {"C2K AFC control", "C2K BC10 RX High Power", "C2K BC1 RX SECOND Low Power", "C2K BC0 TX 1xRTT",
          "C2K BC10 TX EVDO", "C2K BC0 DPD 1xRTT", "C2K BC10 DPD EVDO", "C2K DPD CAL FLAG", "C2K RF SELF CAIBRATION",
          "C2K MEID"}},
        // AFC; RX 3 x 2; diversity 1 x 2 x 2; TPC 3 x 2; two sensors; POC 3; MEID.
        {"c2k-older.ini", 23,
         {"C2K AFC control", "C2K BC15 RX Low Power", "C2K BC0 RX SHDR High Power", "C2K BC1 TX 1xRTT",
          "C2K BC15 TX EVDO", "C2K Temperature Sensor", "C2K Temperature Sensor 2", "C2K BC15 POC DATA", "C2K MEID"}},
        {"c2k-chip3.ini", 8,
         {"C2K AFC control", "C2K BC0 RX", "C2K BC1 Div RX", "C2K BC1 TX", "C2K Temperature Sensor", "C2K MEID"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        CProgramRun run;
        const QString profile = ExampleProfile(c.profile);
        UploadAndSave(run, profile);
        if (HasFatalFailure())
            return;
        EXPECT_FALSE(run.Output().contains("Failed"));
        TIniFile first(run.Path("first.ini").toStdWString().c_str());
        for (const QString& section : c.sections)
            EXPECT_TRUE(first.SectionExists(section.toLatin1().constData())) << section.toStdString();
        const QString text = QString::fromUtf8(ReadBytes(run.Path("first.ini")));
        // Besides the items, only the back-up's opening and closing marks.
        EXPECT_EQ(text.count(QRegularExpression("^\\[", QRegularExpression::MultilineOption)), c.sectionCount + 2);
        EXPECT_TRUE(text.startsWith("[CalibrationBackup]"));
        EXPECT_TRUE(text.contains(QRegularExpression("(^|\\n)\\[CalibrationBackupEnd\\]\\r?\\n[^\\[]*$")));
        EXPECT_EQ(text.count(QRegularExpression("^\\[C2K ", QRegularExpression::MultilineOption)), c.sectionCount);

        // A target of another name starts from other data; the file makes it the first one again.
        UseOtherTarget(run, profile);
        const QString saveOther = run.WriteFile("save-other.ini", SettingFile("OutputCalibrationDataFilePath = other.ini\n"));
        ASSERT_EQ(run.Run({"-i", saveOther}), 0) << run.Output().toStdString();
        EXPECT_NE(ReadBytes(run.Path("other.ini")), ReadBytes(run.Path("first.ini")));
        const QString writeAndSave = run.WriteFile(
            "write.ini", SettingFile("CalibrationFilePath = first.ini\nOutputCalibrationDataFilePath = second.ini\n"));
        ASSERT_EQ(run.Run({"-i", writeAndSave}), 0) << run.Output().toStdString();
        EXPECT_TRUE(run.Output().contains("Write calibration file done"));
        EXPECT_FALSE(run.Output().contains("Failed"));
        EXPECT_EQ(ReadBytes(run.Path("second.ini")), ReadBytes(run.Path("first.ini")));
    }
}

}  // namespace
