// The console's parameter update of the V7 DPD and ET data on LTE and NR targets (the example
// profiles): an upload-and-save writes one section per BW entry of the target; that file written
// to a fresh target of other data and saved again gives the same file byte for byte.
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "ParamUpdateTestHelpers.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

TEST(QuilCliV7DpdEtParamUpdate, EveryBwEntrySavesAndWritesBackTheSameFile)
{
    struct SCase {
        const char* profile;
        QStringList sections;  // the DPD and ET sections, in file order
    };
    const SCase cases[] = {
        {"lte-v7.ini",
         {"LTE BAND1 BW0 ET", "LTE BAND1 BW1 ET", "LTE BAND3 BW0 ET", "LTE BAND3 CA0 BW0 ET", "LTE BAND7 BW0 ET",
          "LTE BAND1 BW0 DPD", "LTE BAND3 BW0 DPD", "LTE BAND3 BW1 DPD", "LTE BAND3 CA0 BW0 DPD",
          "LTE BAND41 BW0 DPD"}},
        {"nr-v7.ini", {"NR n78 BW0 DPD", "NR n78 BW1 DPD", "NR n78 CA0 BW0 DPD", "NR n41 BW0 DPD", "NR n78 BW0 ET",
                       "NR n41 BW0 ET", "NR n41 BW1 ET"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        CProgramRun run;
        const QString profile = QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles/" + c.profile;
        run.SetEnv("QUIL_SIM_PROFILE", profile);
        const QString save = run.WriteFile("save.ini", SettingFile("OutputCalibrationDataFilePath = first.ini\n"));
        ASSERT_EQ(run.Run({"-i", save}), 0) << run.Output().toStdString();
        EXPECT_TRUE(run.Output().contains("Upload and save calibration data done"));
        QStringList sections;
        const QRegularExpression header("^\\[((LTE|NR) [^\\]]* (DPD|ET))\\]\\s*$", QRegularExpression::MultilineOption);
        for (auto it = header.globalMatch(QString::fromUtf8(ReadBytes(run.Path("first.ini")))); it.hasNext();)
            sections << it.next().captured(1);
        EXPECT_EQ(sections, c.sections);

        // A target of another name starts from other data; the file makes it the first one again.
        ASSERT_EQ(WriteToAnotherTargetAndSave(run, profile), 0) << run.Output().toStdString();
        EXPECT_TRUE(run.Output().contains("Write calibration file done"));
        EXPECT_EQ(ReadBytes(run.Path("second.ini")), ReadBytes(run.Path("first.ini")));
    }
}

}  // namespace
