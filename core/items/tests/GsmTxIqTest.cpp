// The GSM TX IQ item: the offset split of each configuration version, the file values and their
// record forms, the three record formats (whole standard, whole extended, field by field), the
// high-band and phase-select keys, the download that keeps the target's fields, the failure codes
// and a round trip per form.
#include <cstring>

#include <QFile>

#include "items/gsm/CGsmTxIQ.h"
#include "CGsmItemsTestBase.h"
#include "testsupport/QuilTestPaths.h"

using namespace gsm_items_test;

namespace {

constexpr const char* kTxIqTestLid = "NVRAM_EF_L1_TXIQ_LID";
constexpr const char* kTxIqTestSection = "BB TX Parameters";

// The BB TX configuration version follows the first supported configuration call: Cfg3 gives 2,
// Cfg2 1, Cfg4 3, Cfg6 5, none 0.
std::string TxIqProfile(const std::string& capability, const char* unsupported = "", const std::string& extra = "")
{
    return GsmProfile(capability) + "[Functions]\nSupported = *\nUnsupported = " + unsupported + "\n" + extra;
}

const char* const kTxIqV3 = "QUIL_Rf_SetBBTxCfg3, QUIL_Rf_SetBBTxCfg2";
const char* const kTxIqV5 = "QUIL_Rf_SetBBTxCfg3, QUIL_Rf_SetBBTxCfg2, QUIL_Rf_SetBBTxCfg4";
const char* const kTxIqV0 = "QUIL_Rf_SetBBTxCfg3, QUIL_Rf_SetBBTxCfg2, QUIL_Rf_SetBBTxCfg4, QUIL_Rf_SetBBTxCfg6";

// A second-format record (RC select but no coarse dc fields) with a field of the target's own at
// 24 that the item never writes.
const std::string kTxIqFormat2Lid =
    "[NvramLid NVRAM_EF_L1_TXIQ_LID]\nSection = GSM\nSize = 28\n"
    "Field = BBTXParameters.bbtx_common_mode_voltage, uint8, 0\nField = BBTXParameters.bbtx_gain, uint8, 1\n"
    "Field = BBTXParameters.bbtx_calrcsel, uint8, 2\nField = BBTXParameters.bbtx_trimI, int8, 3\n"
    "Field = BBTXParameters.bbtx_trimQ, int8, 4\nField = BBTXParameters.bbtx_offsetI, int8, 5\n"
    "Field = BBTXParameters.bbtx_offsetQ, int8, 6\nField = BBTXParameters.bbtx_isCalibrated, uint8, 7\n"
    "Field = BBTXParameters.apc_bat_low_voltage, int32, 8\nField = BBTXParameters.apc_bat_high_voltage, int32, 12\n"
    "Field = BBTXParameters.apc_bat_low_temperature, int32, 16\n"
    "Field = BBTXParameters.apc_bat_high_temperature, int32, 20\nField = BBTXParameters.bbtx_tag, uint16, 24\n"
    "Field = BBTXParameters.bbtx_phsel, int8, 26\n"
    "Default = 03 01 02 fd 04 06 fa bf 40 e1 33 00 40 16 40 00 f0 d8 ff ff 60 ea 00 00 5a a5 02 00\n";

class GsmTxIqTest : public CGsmItemsTestBase {};

}  // namespace

TEST_F(GsmTxIqTest, OffsetSplitOfEachConfigurationVersion)
{
    struct SCase {
        int version;
        int offset;
        int coarse;
        int fine;
    };
    const SCase cases[] = {
        {3, 40, 1, 8},   {3, -40, -1, -8}, {3, 31, 0, 31}, {3, 32, 1, 0},  {3, -32, 0, -32}, {3, -33, -1, -1},
        {5, 40, 1, 10},  {5, 30, 0, 30},   {5, -31, -1, -1}, {2, 40, 0, 40}, {0, -100, 0, -100},
    };
    for (const SCase& c : cases) {
        std::int8_t coarse = 9;
        std::int8_t fine = 9;
        CGsmTxIQ::SplitOffset(c.version, static_cast<std::int8_t>(c.offset), &coarse, &fine);
        EXPECT_EQ(coarse, c.coarse) << c.version << " " << c.offset;
        EXPECT_EQ(fine, c.fine) << c.version << " " << c.offset;
        EXPECT_EQ(CGsmTxIQ::JoinOffset(c.version, coarse, fine), c.offset) << c.version << " " << c.offset;
    }
    // Coarse parts are ignored below version 3.
    EXPECT_EQ(CGsmTxIQ::JoinOffset(2, 1, 8), 8);
}

TEST_F(GsmTxIqTest, FileValuesTheirRecordFormsAndTheirTexts)
{
    ConnectFresh(TxIqProfile("RfId = 0x10000002\nFeatures = TxIq\n", kTxIqV3));
    CGsmTxIQ item;
    auto in = OpenIni(QString::fromUtf8("in.ini"),
                      "[BB TX Parameters]\nBB TX gain = 5\nBB TX calrcsel = -4\nCalibrated flag = 1\n"
                      "APC bat low voltage = 3.45\nAPC bat high temperature = -20.5\nOffset I = 40\nOffset Q = -40\n"
                      "High band Offset I = 31\nHigh band BB TX phasesel = -2\n"
                      "APC bat ultra low voltage = 3.1\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.ConfigVersion(), 3);
    EXPECT_EQ(item.RecordFormat(), 3);
    const QUIL_GsmBbTxRecord& r = item.Record();
    EXPECT_EQ(r.low.gain, 5);
    EXPECT_EQ(r.low.calRcSel, 4);
    EXPECT_EQ(r.isCalibrated, 191);
    EXPECT_EQ(static_cast<int>(r.batLowVoltage), 3450000);
    EXPECT_EQ(static_cast<int>(r.batHighTemperature), -20500);
    EXPECT_EQ(r.low.dcCoarseI, 1);
    EXPECT_EQ(r.low.offsetI, 8);
    EXPECT_EQ(r.low.dcCoarseQ, -1);
    EXPECT_EQ(r.low.offsetQ, -8);
    EXPECT_EQ(r.high.dcCoarseI, 0);
    EXPECT_EQ(r.high.offsetI, 31);
    EXPECT_EQ(r.phaseSelHigh, -2);
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    EXPECT_TRUE(WasCalledWith("QuilCore_NVRAM_ComposeGsmBbTx", "ordinal=685"));

    CGsmTxIQ back;
    ASSERT_EQ(back.UploadFromFlash(), 0) << back.GetMessage().toStdString();
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(back.WriteToFile(out.get()), 0);
    const char* s = kTxIqTestSection;
    EXPECT_EQ(out->ReadString(s, "BB TX gain", ""), "-3");
    EXPECT_EQ(out->ReadString(s, "BB TX calrcsel", ""), "-4");
    EXPECT_EQ(out->ReadString(s, "Calibrated flag", ""), "1");
    EXPECT_EQ(out->ReadString(s, "APC bat low voltage", ""), "3.45000");
    EXPECT_EQ(out->ReadString(s, "APC bat high temperature", ""), "-20.50000");
    EXPECT_EQ(out->ReadString(s, "Offset I", ""), "40");
    EXPECT_EQ(out->ReadString(s, "Offset Q", ""), "-40");
    EXPECT_EQ(out->ReadString(s, "High band BB TX phasesel", ""), "-2");
    EXPECT_EQ(out->ReadString(s, "BB TX phasesel", ""), "0");
    EXPECT_FALSE(out->KeyExists(s, "APC bat ultra low voltage"));  // standard record
    EXPECT_TRUE(out->KeyExists(s, "RF Chip ID"));

    // Version 5 splits at 30.
    ConnectFresh(TxIqProfile("Features = TxIq\n", kTxIqV5));
    CGsmTxIQ v5;
    auto in5 = OpenIni(QString::fromUtf8("in5.ini"), "[BB TX Parameters]\nOffset I = 40\n");
    ASSERT_EQ(v5.ReadFromFile(in5.get()), 0);
    EXPECT_EQ(v5.ConfigVersion(), 5);
    EXPECT_EQ(v5.Record().low.dcCoarseI, 1);
    EXPECT_EQ(v5.Record().low.offsetI, 10);
}

TEST_F(GsmTxIqTest, KeysOfTheChipAndTheConfigurationVersion)
{
    struct SCase {
        const char* what;
        std::string profile;
        bool highBand;
        bool phaseSel;
        bool extended;
    };
    const SCase cases[] = {
        {"high-band chip, version 2", TxIqProfile("RfId = 0x02000000\nFeatures = TxIq\n"), true, true, false},
        {"other chip, version 3", TxIqProfile("Features = TxIq\n", kTxIqV3), false, true, false},
        {"version 0", TxIqProfile("Features = TxIq\n", kTxIqV0), false, false, false},
        {"version 1", TxIqProfile("Features = TxIq\n", "QUIL_Rf_SetBBTxCfg3"), false, false, false},
        {"L1 target", TxIqProfile("Features = TxIq, TxByL1\n"), false, true, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        CGsmTxIQ item;
        auto out = OpenIni(QString::fromUtf8("out.ini"), "");
        ASSERT_EQ(item.WriteToFile(out.get()), 0);
        EXPECT_EQ(out->KeyExists(kTxIqTestSection, "High band Trim Q"), c.highBand);
        EXPECT_EQ(out->KeyExists(kTxIqTestSection, "BB TX phasesel"), c.phaseSel);
        EXPECT_EQ(out->KeyExists(kTxIqTestSection, "APC bat ultra high temperature"), c.extended);
        EXPECT_EQ(out->KeyExists(kTxIqTestSection, "APC bat low voltage"), true);
        // A file's phase select is not taken where the version has none.
        auto in = OpenIni(QString::fromUtf8("in.ini"), "[BB TX Parameters]\nBB TX phasesel = 3\nHigh band BB TX gain = 2\n");
        ASSERT_EQ(item.ReadFromFile(in.get()), 0);
        EXPECT_EQ(item.Record().phaseSel, c.phaseSel ? 3 : 0);
        EXPECT_EQ(item.Record().high.gain, c.highBand ? 2 : 0);
    }
}

// On a target that takes the extended record, the file's eight battery values are what a
// download sends (the record used to go out as the last upload left it).
TEST_F(GsmTxIqTest, ExtendedBatteryValuesOfAFileReachTheTarget)
{
    ConnectFresh(TxIqProfile("Features = TxIq, TxByL1\n"));
    CGsmTxIQ item;
    auto in = OpenIni(QString::fromUtf8("in.ini"),
                      "[BB TX Parameters]\nAPC bat ultra low voltage = 3.1\nAPC bat low voltage = 3.45\n"
                      "APC bat high voltage = 4.2\nAPC bat ultra high voltage = 4.4\n"
                      "APC bat ultra low temperature = -25\nAPC bat low temperature = -10.5\n"
                      "APC bat high temperature = 60\nAPC bat ultra high temperature = 75.25\nTrim I = -7\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    const QUIL_GsmBbTxRecordEx& x = item.ExtendedRecord();
    EXPECT_EQ(static_cast<int>(x.batVoltage[0]), 3100000);
    EXPECT_EQ(static_cast<int>(x.batVoltage[1]), 3450000);
    EXPECT_EQ(static_cast<int>(x.batTemperature[1]), -10500);
    EXPECT_EQ(static_cast<int>(x.batTemperature[3]), 75250);
    EXPECT_EQ(x.low.trimI, -7);
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    EXPECT_TRUE(WasCalledWith("QuilCore_NVRAM_ComposeGsmBbTxEx", "ordinal=9104"));
    const QByteArray record = TargetRecord(kTxIqTestLid);
    ASSERT_EQ(record.size(), 56);
    std::int32_t lowVoltage = 0;
    std::int32_t ultraHighTemperature = 0;
    std::memcpy(&lowVoltage, record.constData() + 12, 4);
    std::memcpy(&ultraHighTemperature, record.constData() + 52, 4);
    EXPECT_EQ(lowVoltage, 3450000);
    EXPECT_EQ(ultraHighTemperature, 75250);

    CGsmTxIQ back;
    ASSERT_EQ(back.UploadFromFlash(), 0);
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(back.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString(kTxIqTestSection, "APC bat ultra low voltage", ""), "3.10000");
    EXPECT_EQ(out->ReadString(kTxIqTestSection, "APC bat ultra high temperature", ""), "75.25000");
    EXPECT_EQ(out->ReadString(kTxIqTestSection, "Trim I", ""), "-7");
}

TEST_F(GsmTxIqTest, FieldByFieldFormatKeepsTheTargetsOwnFields)
{
    ConnectFresh(TxIqProfile("Features = TxIq\n", kTxIqV0, kTxIqFormat2Lid));
    CGsmTxIQ item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[BB TX Parameters]\nBB TX gain = 2\nTrim Q = 4\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.RecordFormat(), 2);
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Read_r", std::string("lid=") + kTxIqTestLid), 1);
    const QByteArray record = TargetRecord(kTxIqTestLid);
    ASSERT_EQ(record.size(), 28);
    EXPECT_EQ(record.at(1), 2);
    EXPECT_EQ(record.at(4), 4);
    // Only the listed fields are written; the read-back kept the target's own field.
    EXPECT_EQ(record.mid(24, 2), QByteArray("\x5a\xa5", 2));
    EXPECT_EQ(record.at(26), 2);  // no phase select at version 0
    EXPECT_TRUE(WasCalledWith("QuilCore_NVRAM_WriteField", "field=BBTXParameters.bbtx_isCalibrated"));
    EXPECT_FALSE(WasCalledWith("QuilCore_NVRAM_WriteField", "field=BBTXParameters.bbtx_phsel"));
}

TEST_F(GsmTxIqTest, FailuresAndRoundTrips)
{
    const std::string standard = TxIqProfile("RfId = 0x10000000\nFeatures = TxIq\n", kTxIqV3);
    ExpectStepFailures<CGsmTxIQ>(standard, "[BB TX Parameters]\n",
                                 {
                                     {"QuilCore_NVRAM_GetRecLen=5", false, 100, 5},
                                     {"QuilCore_NVRAM_Read_r=6", false, 3, 6},
                                     {"QuilCore_NVRAM_DecomposeGsmBbTx=9", false, 101, 9},
                                     {"QuilCore_NVRAM_GetRecLen=5", true, 100, 5},
                                     {"QuilCore_NVRAM_Read_r=6", true, 3, 6},
                                     {"QuilCore_NVRAM_ComposeGsmBbTx=9", true, 102, 9},
                                     {"QuilCore_NVRAM_Write_r=5", true, 3, 5},
                                 });
    CGsmTxIQ fresh;
    EXPECT_EQ(fresh.DownloadToFlash(), 2);
    EXPECT_EQ(fresh.ReadFromFile(nullptr), 50);
    auto other = OpenIni(QString::fromUtf8("other.ini"), "[BB TX]\n");
    EXPECT_FALSE(fresh.IsAnyTxIqSectionExist(other.get()));
    EXPECT_EQ(fresh.ReadFromFile(other.get()), 51);

    const auto record = [] { return TargetRecord(kTxIqTestLid); };
    for (const std::string& profile : {standard, TxIqProfile("Features = TxIq, TxByL1\n", kTxIqV5),
                                       TxIqProfile("RfId = 0x00020000\nFeatures = TxIq, TxByL1\n", kTxIqV3)}) {
        SCOPED_TRACE(profile);
        ExpectRoundTrip<CGsmTxIQ>(profile, record);
    }
    // Below version 3 the coarse parts do not come back: the round trip holds from the first
    // download on.
    const std::string v2 = TxIqProfile("Features = TxIq\n");
    ConnectFresh(v2);
    CGsmTxIQ first;
    ASSERT_EQ(first.UploadFromFlash(), 0);
    auto saved = OpenIni(QString::fromUtf8("v2.ini"), "");
    ASSERT_EQ(first.WriteToFile(saved.get()), 0);
    saved = SaveAndReopen(std::move(saved), QString::fromUtf8("v2.ini"));
    CGsmTxIQ loader;
    ASSERT_EQ(loader.ReadFromFile(saved.get()), 0);
    ASSERT_EQ(loader.DownloadToFlash(), 0);
    const QByteArray once = record();
    ExpectRoundTrip<CGsmTxIQ>(v2 + kTxIqFormat2Lid, record);
    // The first format has no RC select field; its conversions leave it out.
    std::string format1 = kTxIqFormat2Lid;
    format1.replace(format1.find("bbtx_calrcsel"), 13, "bbtx_cal_sel0");
    ExpectRoundTrip<CGsmTxIQ>(v2 + format1, record);
    ConnectFresh(v2);
    ASSERT_EQ(loader.DownloadToFlash(), 0);
    EXPECT_EQ(record(), once);
}

TEST_F(GsmTxIqTest, GoldenFile)
{
    ConnectFresh(TxIqProfile("RfId = 0x10000000\nFeatures = TxIq, TxByL1\n", kTxIqV3));
    CGsmTxIQ item;
    ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
    auto out = OpenIni(QString::fromUtf8("golden.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    ASSERT_TRUE(out->SaveFile());
    const QString path = QString::fromUtf8(quiltest::TestDataDir()) + "/gsm-tx-iq.ini";
    if (qEnvironmentVariableIsSet("QUIL_UPDATE_EXAMPLES")) {
        QFile update(path);
        ASSERT_TRUE(update.open(QIODevice::WriteOnly));
        update.write(FileText(QString::fromUtf8("golden.ini")));
    }
    QFile golden(path);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(FileText(QString::fromUtf8("golden.ini"))), QString::fromUtf8(golden.readAll()));
}

// Battery limits held finer than the file's five decimals (voltages of 3400012 and 4200007
// microvolts) come back as held through a Read then Write, an Export then Import and a restore.
TEST_F(GsmTxIqTest, BatteryLimitsFinerThanTheFileKeepWhatTheHandsetHeld)
{
    std::string planted = kTxIqFormat2Lid;
    const std::string fresh = "40 e1 33 00 40 16 40 00";
    ASSERT_NE(planted.find(fresh), std::string::npos);
    planted.replace(planted.find(fresh), fresh.size(), "4c e1 33 00 47 16 40 00");
    ExpectHeldThroughEveryWay<CGsmTxIQ>(TxIqProfile("Features = TxIq\n") + planted, [] { return true; },
                                        [] { return TargetRecord(kTxIqTestLid); });
}

// On a handset that takes the extended record but whose TX IQ record is converted field by field
// (the first and second formats), the calibrated flag is the record's own: the Export shows it
// and every way a file is laid over a Read keeps it.
TEST_F(GsmTxIqTest, AFieldByFieldRecordOnAnExtendedHandsetKeepsItsCalibratedFlag)
{
    std::string format1 = kTxIqFormat2Lid;
    format1.replace(format1.find("bbtx_calrcsel"), 13, "bbtx_cal_sel0");
    const std::pair<int, std::string> forms[] = {{2, kTxIqFormat2Lid}, {1, format1}};
    for (const auto& [format, lid] : forms) {
        SCOPED_TRACE(format);
        const std::string profile = TxIqProfile("Features = TxIq, TxByL1\n") + lid;
        ConnectFresh(profile);
        ASSERT_EQ(static_cast<std::uint8_t>(TargetRecord(kTxIqTestLid).at(7)), 0xbf);
        CGsmTxIQ item;
        ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
        EXPECT_EQ(item.RecordFormat(), format);
        auto out = OpenIni(QString::fromUtf8("out.ini"), "");
        ASSERT_EQ(item.WriteToFile(out.get()), 0);
        EXPECT_EQ(out->ReadString(kTxIqTestSection, "Calibrated flag", ""), "1");
        ExpectHeldThroughEveryWay<CGsmTxIQ>(profile, [] { return true; }, [] { return TargetRecord(kTxIqTestLid); });
    }
}
