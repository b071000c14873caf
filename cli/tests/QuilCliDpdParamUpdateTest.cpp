// The console's parameter update on targets of each DPD interface version (the example
// profiles): an upload-and-save writes every DPD section of the target's routes; that file
// written to a fresh target of other data and saved again gives the same file byte for byte.
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "ParamUpdateTestHelpers.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

TEST(QuilCliDpdParamUpdate, EveryDpdVersionSavesAndWritesBackTheSameFile)
{
    struct SCase {
        const char* profile;
        QStringList sections;  // the DPD sections, in file order
    };
    const SCase cases[] = {
        {"lte-dpd-v2.ini",
         {"LTE BAND1 DPD", "LTE BAND1 FILTER DPD", "LTE BAND3 DPD", "LTE BAND3 FILTER DPD", "LTE BAND3 Route CA0 DPD"}},
        {"lte-dpd-v3.ini",
         {"LTE BAND3 DPD", "LTE BAND3 FILTER DPD", "LTE BAND3 CCA DPD", "LTE BAND3 CCA FILTER DPD",
          "LTE BAND3 Route CA0 DPD", "LTE BAND3 Route CA0 CCA DPD"}},
        {"lte-dpd-v5.ini", {"LTE BAND1 DPD", "LTE BAND3 DPD", "LTE BAND3 Route CA0 DPD", "LTE BAND3 CCA DPD"}},
        {"wcdma-dpd-v2.ini", {"WCDMA BAND1 DPD", "WCDMA BAND8 DPD"}},
        {"wcdma-dpd-v3.ini", {"WCDMA BAND1 DPD", "WCDMA BAND8 DPD"}},
        {"wcdma-dpd-v5.ini", {"WCDMA BAND1 DPD", "WCDMA BAND8 DPD"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        CProgramRun run;
        const QString profile = QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles/" + c.profile;
        run.SetEnv("QUIL_SIM_PROFILE", profile);
        const QString save = run.WriteFile("save.ini", SettingFile("OutputCalibrationDataFilePath = first.ini\n"));
        ASSERT_EQ(run.Run({"-i", save}), 0) << run.Output().toStdString();
        EXPECT_TRUE(run.Output().contains("Upload and save calibration data done"));
        QStringList dpdSections;
        const QRegularExpression header("^\\[([^\\]]* DPD)\\]\\s*$", QRegularExpression::MultilineOption);
        for (auto it = header.globalMatch(QString::fromUtf8(ReadBytes(run.Path("first.ini")))); it.hasNext();)
            dpdSections << it.next().captured(1);
        EXPECT_EQ(dpdSections, c.sections);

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
