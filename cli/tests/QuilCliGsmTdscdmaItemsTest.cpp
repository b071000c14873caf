// The console's calibration-data update with the GSM and TD-SCDMA items, on the example profiles
// that reach each of their data forms: one run uploads and saves everything the target offers,
// a second run on a fresh target downloads that file and saves again, and the two files are the
// same byte for byte.
#include <ostream>
#include <vector>

#include <QStringList>

#include <gtest/gtest.h>

#include "ParamUpdateTestHelpers.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

struct SProfileCase {
    const char* profile;
    QStringList sections;  // sections the saved file must hold
};

void PrintTo(const SProfileCase& c, std::ostream* os)
{
    *os << c.profile;
}

class QuilCliGsmTdscdmaItems : public ::testing::TestWithParam<SProfileCase> {};

}  // namespace

TEST_P(QuilCliGsmTdscdmaItems, SavedFileComesBackFromAFreshTargetByteForByte)
{
    const SProfileCase& c = GetParam();
    CProgramRun run;
    run.SetEnv("QUIL_SIM_PROFILE", QString::fromUtf8(quiltest::SourceDir()) + "/examples/profiles/" + c.profile);
    const QString save = run.WriteFile("save.ini", SettingFile("OutputCalibrationDataFilePath = first.ini\n"));
    ASSERT_EQ(run.Run({"-i", save}), 0) << run.Output().toStdString();
    const QByteArray first = CTestFolders::ReadFile(run.Path("first.ini"));
    for (const QString& section : c.sections)
        EXPECT_TRUE(first.contains("[" + section.toUtf8() + "]\n")) << section.toStdString() << "\n" << first.toStdString();

    run.SetEnv("QUIL_SIM_STATE", run.Path("fresh-state"));
    const QString load = run.WriteFile(
        "load.ini", SettingFile("CalibrationFilePath = first.ini\nOutputCalibrationDataFilePath = second.ini\n"));
    ASSERT_EQ(run.Run({"-i", load}), 0) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains("Write calibration file done"));
    EXPECT_FALSE(run.Output().contains("Error:")) << run.Output().toStdString();
    EXPECT_EQ(CTestFolders::ReadFile(run.Path("second.ini")), first);
}

std::vector<QuilCliGsmTdscdmaItems::ParamType> ExampleProfilesOfQuilCliGsmTdscdmaItems()
{
    return {
        SProfileCase{"gsm-nvram.ini",
                     {"AFC control", "Crystal AFC control", "GSM850 Sub band, RX loss", "PCS1900 Sub band, RX loss",
                      "W Coefficients"}},
        SProfileCase{"gsm-l1-v2.ini", {"AFC control", "GSM400 Sub band, RX loss", "DCS1800 Sub band, RX loss", "W Coefficients"}},
        SProfileCase{"gsm-l1-v3.ini", {"Crystal AFC control", "GSM400 Sub band, RX loss", "GSM900 Sub band, RX loss"}},
        SProfileCase{"gsm-v5.ini",
                     {"AFC control", "GSM900 Sub band, RX loss", "GSM850 Sub band, RXD loss", "PCS1900 Sub band, RXD loss",
                      "W Coefficients", "W Coefficients RXD"}},
        SProfileCase{"gsm-tx-epsk.ini",
                     {"GSM850 EPSK inter slot ramp", "PCS1900 EPSK inter slot ramp", "GMSK Open-Loop TXPC",
                      "EPSK Open-Loop TXPC", "GGE Temperature Sensor", "TX Gain RF"}},
        SProfileCase{"gsm-tx-gmsk.ini",
                     {"GSM900 inter slot ramp", "DCS1800 inter slot ramp", "GMSK Open-Loop TXPC", "GGE Temperature Sensor"}},
        SProfileCase{"gsm-tx-l1.ini",
                     {"GSM850 level, ramp", "PCS1900 level, ramp", "EPSK GSM850 level, ramp", "EPSK PCS1900 level, ramp",
                      "PA Vbias", "BB TX Parameters"}},
        SProfileCase{"gsm-tx-vbias.ini",
                     {"GSM900 level, ramp", "DCS1800 level, ramp", "EPSK GSM900 level, ramp", "EPSK DCS1800 level, ramp",
                      "PA Vbias", "BB TX Parameters"}},
        SProfileCase{"gsm-tx-iq-fields.ini", {"BB TX Parameters", "GSM900 level, ramp", "DCS1800 level, ramp"}},
        SProfileCase{"gsm-tx-iq-first.ini", {"BB TX Parameters", "GSM900 level, ramp"}},
        SProfileCase{"tdscdma-nvram.ini",
                     {"TDSCDMA AFC control", "TDSCDMA Temperature Sensor", "TDSCDMA 1850-1930MHz RX loss",
                      "TDSCDMA 2300-2400MHz RX loss", "TDSCDMA 2010-2025MHz TPC", "TDSCDMA 2570-2620MHz TPC"}},
        SProfileCase{"tdscdma-l1.ini", {"TDSCDMA 1930-1990MHz RX loss", "TDSCDMA 2300-2400MHz TPC"}},
        SProfileCase{"tdscdma-8level.ini", {"TDSCDMA 1850-1930MHz RX loss", "TDSCDMA 1850-1930MHz TPC"}}
    };
}

INSTANTIATE_TEST_SUITE_P(
    ExampleProfiles, QuilCliGsmTdscdmaItems,
    ::testing::ValuesIn(ExampleProfilesOfQuilCliGsmTdscdmaItems()),
    [](const ::testing::TestParamInfo<SProfileCase>& info) {
        QString name = QString::fromLatin1(info.param.profile);
        name.chop(4);
        return name.replace('-', '_').toStdString();
    });
