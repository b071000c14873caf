// The console's calibration-data update on WCDMA handsets of every RX path-loss layout (the
// example profiles wcdma-*.ini): the upload-and-save writes every WCDMA section of the target's
// bands, and a fresh target given that file saves the same file again, byte for byte.
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include "ParamUpdateTestHelpers.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

QString WcdmaProfilePath(const char* name)
{
    return QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles/" + name;
}

TEST(QuilCliWcdmaParamUpdate, EveryLayoutSavesItsSectionsAndAFreshTargetSavesTheSameFile)
{
    struct SCase {
        const char* profile;
        QStringList sections;
    };
    const SCase cases[] = {
        {"wcdma-nvram.ini",
         {"[WCDMA AFC control]", "[WCDMA Crystal AFC control]", "[WCDMA Temperature Sensor]",
          "[WCDMA BAND8 PA Drift Compensation]", "[WCDMA BAND2 PRACH TX Temperature Compensation]",
          "[WCDMA BAND2 RX loss]", "[WCDMA BAND8 RXD loss]", "Temperature 7 RX loss low mode"}},
        {"wcdma-l1-first.ini", {"[WCDMA BAND5 RX loss]", "[WCDMA BAND5 RXD loss]", "RX loss low power mode"}},
        {"wcdma-l1-second.ini", {"[WCDMA BAND5 RX loss]", "[WCDMA BAND1 RXD loss]", "RX loss HPM G6"}},
        {"wcdma-interface1.ini", {"[WCDMA BAND19 RX loss]", "[WCDMA BAND19 RXD loss]", "RX loss LPM G7"}},
        {"wcdma-interface2.ini", {"[WCDMA BAND19 RX loss]", "[WCDMA BAND19 RXD loss]", "RX loss LPM G7"}},
        {"wcdma-interface3.ini", {"[WCDMA BAND19 RX loss]", "[WCDMA BAND2 RXD loss]", "RX loss TKM G8"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        CProgramRun first;
        first.SetEnv("QUIL_SIM_PROFILE", WcdmaProfilePath(c.profile));
        const QString save = first.WriteFile("save.ini", SettingFile("OutputCalibrationDataFilePath = saved.ini\n"));
        ASSERT_EQ(first.Run({"-i", save}), 0) << first.Output().toStdString();
        EXPECT_FALSE(first.Output().contains("Error:")) << first.Output().toStdString();
        QFile savedFile(first.Path("saved.ini"));
        ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
        const QByteArray saved = savedFile.readAll();
        for (const QString& text : c.sections)
            EXPECT_TRUE(saved.contains(text.toUtf8())) << text.toStdString();

        // Another handset of the same kind takes the file and saves what it then holds.
        CProgramRun second;
        second.SetEnv("QUIL_SIM_PROFILE", WcdmaProfilePath(c.profile));
        second.WriteFile("cal.ini", QString::fromUtf8(saved));
        const QString both = second.WriteFile(
            "both.ini", SettingFile("CalibrationFilePath = cal.ini\nOutputCalibrationDataFilePath = again.ini\n"));
        ASSERT_EQ(second.Run({"-i", both}), 0) << second.Output().toStdString();
        EXPECT_TRUE(second.Output().contains("Write calibration file done")) << second.Output().toStdString();
        QFile againFile(second.Path("again.ini"));
        ASSERT_TRUE(againFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(againFile.readAll(), saved);
    }
}

}  // namespace
