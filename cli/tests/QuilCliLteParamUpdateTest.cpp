// The console's parameter update on LTE targets of every generation (the example profiles):
// an upload-and-save writes every LTE section; that file written to a fresh target of other
// data and saved again gives the same file byte for byte.
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "common/TIniFile.h"
#include "testsupport/CProgramRun.h"

namespace {

QString SettingFile(const QString& step)
{
    return "[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
           "[Log]\nToolLogPath = logs\n[Modem0Action1]\nDB = Load from target\n" +
           step;
}

QByteArray ReadBytes(const QString& path) { return CTestFolders::ReadFile(path); }

TEST(QuilCliLteParamUpdate, EveryLteGenerationSavesAndWritesBackTheSameFile)
{
    struct SCase {
        const char* profile;
        QStringList sections;
    };
    const SCase cases[] = {
        {"lte-band.ini",
         {"LTE AFC CONTROL", "LTE Crystal AFC Calibration", "LTE BAND1 RX loss", "LTE BAND20 RXD loss",
          "LTE POC NVRAM DATA", "LTE BAND3 TPC", "LTE BAND7 HRM TPC", "LTE BAND1 FILTER MODE TPC",
          "LTE Temperature Sensor"}},
        {"lte-ca.ini",
         {"LTE BAND1 RX loss", "LTE BAND3 Route CA0 RX loss", "LTE BAND7 Route CA1 RXD loss",
          "LTE BAND7 Route NCCA RX loss", "LTE BAND3 TPC"}},
        {"lte-ca-v2.ini",
         {"LTE BAND3 Route CA1 RX loss", "LTE BAND3 Route NCCA0 RXD loss", "LTE BAND3 CCA FILTER TPC",
          "LTE BAND3 Route CA0 FILTER TPC", "LTE BAND7 CCA FILTER TPC"}},
        {"lte-ca-v3.ini", {"LTE BAND3 Route CA0 RX loss", "LTE BAND7 Route NCCA0 RX loss", "LTE BAND7 Route CA1 CCA TPC"}},
        {"lte-ca-v5.ini",
         {"LTE BAND41 Route CA0 RX loss", "LTE BAND41 Route NCCA0 RXD loss", "LTE BAND41 Route CA0 FILTER TPC"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        CProgramRun run;
        const QString profile = QString(QUIL_SOURCE_DIR) + "/examples/profiles/" + c.profile;
        run.SetEnv("QUIL_SIM_PROFILE", profile);
        const QString save = run.WriteFile("save.ini", SettingFile("OutputCalibrationDataFilePath = first.ini\n"));
        ASSERT_EQ(run.Run({"-i", save}), 0) << run.Output().toStdString();
        EXPECT_TRUE(run.Output().contains("Upload and save calibration data done"));
        EXPECT_TRUE(run.Output().contains("Read Category: LTE Item"));
        TIniFile first(run.Path("first.ini").toStdWString().c_str());
        for (const QString& section : c.sections)
            EXPECT_TRUE(first.SectionExists(section.toLatin1().constData())) << section.toStdString();

        // A target of another name starts from other data; the file makes it the first one again.
        QString other = QString::fromUtf8(ReadBytes(profile));
        other.replace(QRegularExpression("^Name = (.*)$", QRegularExpression::MultilineOption), "Name = \\1 B");
        run.SetEnv("QUIL_SIM_PROFILE", run.WriteFile("other-profile.ini", other));
        run.SetEnv("QUIL_SIM_STATE", run.Path("other-state"));
        const QString writeAndSave = run.WriteFile(
            "write.ini", SettingFile("CalibrationFilePath = first.ini\nOutputCalibrationDataFilePath = second.ini\n"));
        ASSERT_EQ(run.Run({"-i", writeAndSave}), 0) << run.Output().toStdString();
        EXPECT_TRUE(run.Output().contains("Write calibration file done"));
        EXPECT_EQ(ReadBytes(run.Path("second.ini")), ReadBytes(run.Path("first.ini")));
    }
}

}  // namespace
