// The console's calibration-data update on WCDMA handsets of every RX path-loss and TPC layout
// (the example profiles wcdma-*.ini), and on the TD-SCDMA and self-calibration forms of their own
// example profiles: the upload-and-save writes every section of the target's bands, and a fresh
// target given that file saves the same file again, byte for byte.
#include <vector>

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

struct SLayoutCase {
    const char* name;
    const char* profile;
    QStringList sections;
};

class QuilCliWcdmaParamUpdate : public ::testing::TestWithParam<SLayoutCase> {};

std::string LayoutName(const ::testing::TestParamInfo<SLayoutCase>& info)
{
    return info.param.name;
}

TEST_P(QuilCliWcdmaParamUpdate, EveryLayoutSavesItsSectionsAndAFreshTargetSavesTheSameFile)
{
    const SLayoutCase& c = GetParam();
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

std::vector<QuilCliWcdmaParamUpdate::ParamType> LayoutsOfQuilCliWcdmaParamUpdate()
{
    return {
        SLayoutCase{"Nvram", "wcdma-nvram.ini",
                    {"[WCDMA AFC control]", "[WCDMA Crystal AFC control]", "[WCDMA Temperature Sensor]",
                     "[WCDMA BAND8 PA Drift Compensation]", "[WCDMA BAND2 PRACH TX Temperature Compensation]",
                     "[WCDMA BAND2 RX loss]", "[WCDMA BAND8 RXD loss]", "Temperature 7 RX loss low mode"}},
        SLayoutCase{"L1First", "wcdma-l1-first.ini",
                    {"[WCDMA BAND5 RX loss]", "[WCDMA BAND5 RXD loss]", "RX loss low power mode"}},
        SLayoutCase{"L1Second", "wcdma-l1-second.ini",
                    {"[WCDMA BAND5 RX loss]", "[WCDMA BAND1 RXD loss]", "RX loss HPM G6"}},
        SLayoutCase{"Interface1", "wcdma-interface1.ini",
                    {"[WCDMA BAND19 RX loss]", "[WCDMA BAND19 RXD loss]", "RX loss LPM G7"}},
        SLayoutCase{"Interface2", "wcdma-interface2.ini",
                    {"[WCDMA BAND19 RX loss]", "[WCDMA BAND19 RXD loss]", "RX loss LPM G7"}},
        SLayoutCase{"Interface3", "wcdma-interface3.ini",
                    {"[WCDMA BAND19 RX loss]", "[WCDMA BAND2 RXD loss]", "RX loss TKM G8"}}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, QuilCliWcdmaParamUpdate,
    ::testing::ValuesIn(LayoutsOfQuilCliWcdmaParamUpdate()),
    LayoutName);

// The TPC layouts, the dummy bands, and the other RATs' forms no other profile reaches (a suite
// of their own, so ctest runs them beside the RX path-loss layouts).
std::vector<QuilCliWcdmaParamUpdate::ParamType> TpcAndOtherLayoutsOfQuilCliWcdmaParamUpdate()
{
    return {
        SLayoutCase{"TpcOctaveLevels", "wcdma-tpc-octlevel.ini",
                    {"[WCDMA BAND8 TPC]", "PA OCTLEVEL Sections", "PA OCTLEVEL PA Phase Compensation",
                     "PA OCTLEVEL PMU Level Vm2"}},
        SLayoutCase{"TpcByL1", "wcdma-tpc-l1.ini",
                    {"[WCDMA BAND5 TPC]", "PA OCTLEVEL PMU Level PA Gain", "Pa control pga-g12b pa gain"}},
        SLayoutCase{"DummyBandsDc2dcDac", "wcdma-dummy-bands.ini",
                    {"[WCDMA DUMMY BAND15 TPC]", "[WCDMA DUMMY BAND18 TPC]", "[WCDMA BAND17 TPC]",
                     "DC2DC DAC, PA high mode = 1"}},
        SLayoutCase{"TdscdmaMaxPower", "tdscdma-max-power.ini", {"Max Power = ", "Max VGA DAC = "}},
        SLayoutCase{"SelfCalFirstGeneration", "selfcal-first-generation.ini",
                    {"[GSM RF SELF CAIBRATION]", "GSM_SELF_CAL_RX_IQ = ", "[LTE RF SELF CAIBRATION]",
                     "WCDMA_SELF_CAL_TX_DC = "}}
    };
}

INSTANTIATE_TEST_SUITE_P(
    TpcAndOtherLayouts, QuilCliWcdmaParamUpdate,
    ::testing::ValuesIn(TpcAndOtherLayoutsOfQuilCliWcdmaParamUpdate()),
    LayoutName);

}  // namespace
