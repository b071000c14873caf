// The TD-SCDMA TPC items: power values in 1/32 dB, the maximum power keys by APC call and
// TXDAC field, the TPC format's TXCLPC records, the V3 transfers with their status, the
// download that keeps the target's other fields, and round trips.
#include <cstring>

#include "QuilCoreTdsItems.h"
#include "items/tdscdma/CTdscdmaTpc.h"
#include "items/tdscdma/CTdscdmaTpcV3.h"
#include "CTdscdmaItemsTestBase.h"

using namespace tdscdma_items_test;

namespace {

const char* const kTpcSection0 = "TDSCDMA 1850-1930MHz TPC";
const char* const kTxDac0 = "NVRAM_EF_JQD_TL1_TXDAC_BAND33_35_37_39_LID";
const char* const kTxClpc0 = "NVRAM_EF_JQD_TL1_TXCLPC_BAND33_35_37_39_LID";

// The NVRAM form; the V3 transfers (TPC version 2, the default).
const std::string kTpcV1 = TdsProfile("TpcVersion = none\n");
const std::string kTpcV3 = TdsProfile("TpcVersion = 2\n");
const std::string kWithoutApcStartEx = "[Functions]\nUnsupported = JQD_CAL_apc_start_ex_r\n";

// Every TXDAC and TXCLPC record of band groups 0 to 2.
QByteArray TdscdmaTpcRecords()
{
    QByteArray all;
    for (const char* kind : {"TXDAC", "TXCLPC"}) {
        for (const char* band : {"BAND33_35_37_39", "BAND34", "BAND36"}) {
            const std::string lid = std::string("NVRAM_EF_JQD_TL1_") + kind + "_" + band + "_LID";
            int size = 0;
            EXPECT_EQ(QuilCore_NVRAM_GetRecLen(lid.c_str(), &size), 0);
            QUIL_NVRAM_READ_REQ req{};
            std::snprintf(req.lid, sizeof(req.lid), "%s", lid.c_str());
            req.recordIndex = 1;
            QUIL_NVRAM_READ_CNF cnf{size, 0};
            QByteArray bytes(size, '\0');
            EXPECT_EQ(QuilCore_NVRAM_Read_r(CConnectionCtrl::GetConnectionContext(), 10000, &req, &cnf,
                                            reinterpret_cast<std::uint8_t*>(bytes.data())),
                      0);
            all += bytes;
        }
    }
    return all;
}

class TdscdmaTpcTest : public CTdscdmaItemsTestBase {};

}  // namespace

TEST_F(TdscdmaTpcTest, PowerValuesAndTheirWrittenTexts)
{
    ConnectWith(kTpcV1 + kWithoutApcStartEx);
    CTdscdmaTpc item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), QByteArray("[") + kTpcSection0 + "]\n"
                                                "Power, PA high mode = -0.05,1\nVGA DAC, PA low mode = 100,200,300,400,500\n"
                                                "START1 = 5\nPD power compensation (db), Point 2 = 0.5\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    const QUIL_TdsTxDacRecord& dac = item.GetTxDac(0);
    EXPECT_EQ(dac.power[0][0], -1);  // -1.6 truncated toward zero
    EXPECT_EQ(dac.power[0][1], 32);
    EXPECT_EQ(dac.vgaDac[2][3], 400);
    EXPECT_EQ(dac.start1, 5);
    EXPECT_EQ(dac.end1, 12);
    EXPECT_EQ(dac.start2, 24);
    EXPECT_EQ(dac.maxPower, 752);  // "Max Power" missing: 23.5 dB
    EXPECT_EQ(dac.maxVgaDac, 3190);
    EXPECT_EQ(item.GetTxClpc(0).pdPowerComp[2], 16);
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString(kTpcSection0, "Power, PA high mode", ""), "-0.03125,1.00000,0.00000,0.00000");
    EXPECT_EQ(out->ReadString(kTpcSection0, "VGA DAC, PA low mode", ""), "100,200,300,400");
    EXPECT_EQ(out->ReadString(kTpcSection0, "Max Power", ""), "23.50000");
    EXPECT_EQ(out->ReadString(kTpcSection0, "Max VGA DAC", ""), "3190");
    EXPECT_EQ(out->ReadString(kTpcSection0, "PD power compensation (db), Point 2", ""), "0.50000");
    EXPECT_FALSE(out->KeyExists(kTpcSection0, "Max Power Offset (dB)"));
}

TEST_F(TdscdmaTpcTest, NegativeUpaOffsetIsWrittenBackUnsigned)
{
    ConnectWith(kTpcV1);
    CTdscdmaTpc item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), QByteArray("[") + kTpcSection0 + "]\nUPA Max Power Offset (dB) = -1\n"
                                                "Max Power Offset (dB) = -1\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.GetTxDac(0).maxVgaDac, 65504);
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString(kTpcSection0, "UPA Max Power Offset (dB)", ""), "2047.00000");
    EXPECT_EQ(out->ReadString(kTpcSection0, "Max Power Offset (dB)", ""), "-1.00000");
    EXPECT_FALSE(out->KeyExists(kTpcSection0, "Max VGA DAC"));
}

TEST_F(TdscdmaTpcTest, MaximumPowerKeysOnlyWhereTheTxDacLidHasTheField)
{
    // Band group 0's TXDAC LID without "maxPaPower".
    const std::string lid = std::string("[NvramLid ") + kTxDac0 + "]\nSection = TDSCDMA\nSize = 232\n"
                            "Field = vgaDac, uint16, 0, 12\n";
    ConnectWith(kTpcV1 + lid);
    CTdscdmaTpc v1;
    auto out = OpenIni(QString::fromUtf8("v1.ini"), "");
    ASSERT_EQ(v1.WriteToFile(out.get()), 0);
    EXPECT_FALSE(v1.HasMaxPaPowerField(0));
    EXPECT_TRUE(v1.HasMaxPaPowerField(1));
    EXPECT_FALSE(out->KeyExists(kTpcSection0, "Max Power Offset (dB)"));
    EXPECT_TRUE(out->KeyExists("TDSCDMA 2010-2025MHz TPC", "Max Power Offset (dB)"));
    CTdscdmaTpcV3 v3;
    auto outV3 = OpenIni(QString::fromUtf8("v3.ini"), "");
    ASSERT_EQ(v3.WriteToFile(outV3.get()), 0);
    EXPECT_TRUE(outV3->KeyExists(kTpcSection0, "Max Power Offset (dB)"));
    EXPECT_TRUE(outV3->KeyExists(kTpcSection0, "Wanted Power Offset"));
}

TEST_F(TdscdmaTpcTest, WithoutTpcFormat1NoClpcRecordOrKey)
{
    ConnectFresh(TdsProfile("TpcVersion = none\nTpcFormatVersion = 2\n"));
    CTdscdmaTpc item;
    ASSERT_EQ(item.UploadFromFlash(), 0);
    auto in = OpenIni(QString::fromUtf8("in.ini"), QByteArray("[") + kTpcSection0 + "]\nPD power compensation (db), Point 0 = 3\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.GetTxClpc(0).pdPowerComp[0], 0);
    ASSERT_EQ(item.DownloadToFlash(), 0);
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_FALSE(out->KeyExists(kTpcSection0, "PD Subband power compensation (db)"));
    for (const char* function : {"QuilCore_NVRAM_Read_r", "QuilCore_NVRAM_Write_r"})
        for (const auto& entry : EntriesOf(function))
            EXPECT_EQ(entry.detail.find("TXCLPC"), std::string::npos) << function;
    EXPECT_EQ(CountOf("QuilCore_NVRAM_DecomposeTdsTxClpc"), 0);
}

TEST_F(TdscdmaTpcTest, NvramDownloadChangesOnlyTheBandGroupOfTheFile)
{
    ConnectFresh(kTpcV1);
    const QByteArray before = TdscdmaTpcRecords();
    const QByteArray dacBefore = TargetRecord(kTxDac0);
    CTdscdmaTpc item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), QByteArray("[") + kTpcSection0 + "]\nVGA DAC, PA high mode = 9\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    quilsim::ClearJournal();
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 2);  // band group 0's TXDAC and TXCLPC
    const QByteArray after = TdscdmaTpcRecords();
    EXPECT_EQ(after.mid(232, 2 * 232), before.mid(232, 2 * 232));  // band groups 1 and 2
    const QByteArray dac = TargetRecord(kTxDac0);
    EXPECT_EQ(dac.mid(228), dacBefore.mid(228));  // the V3 offsets the first form does not hold
    std::uint16_t vga = 0;
    std::memcpy(&vga, dac.constData(), 2);
    EXPECT_EQ(vga, 9);
}

TEST_F(TdscdmaTpcTest, NvramFormFailures)
{
    ExpectStepFailures<CTdscdmaTpc>(kTpcV1, QByteArray("[") + kTpcSection0 + "]\n",
                                    {
                                        {"QuilCore_NVRAM_GetRecNum=10", false, 100, 10},
                                        {"QuilCore_NVRAM_Read_r=6", false, 3, 6},
                                        {"QuilCore_NVRAM_DecomposeTdsTxClpc=9", false, 101, 9},
                                        {"QuilCore_NVRAM_ComposeTdsTxDac=9", true, 102, 9},
                                        {"QuilCore_NVRAM_Write_r=5", true, 3, 5},
                                    });
    CTdscdmaTpc item;
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    auto unhandled = OpenIni(QString::fromUtf8("unhandled.ini"), "[TDSCDMA 2300-2400MHz TPC]\n");
    EXPECT_FALSE(item.IsAnyTpcSectionExist(unhandled.get()));
    EXPECT_EQ(item.ReadFromFile(unhandled.get()), 51);
}

TEST_F(TdscdmaTpcTest, V3TransfersCarryTheOffsetsAndCheckTheStatus)
{
    ConnectFresh(kTpcV3);
    CTdscdmaTpcV3 item;
    ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
    EXPECT_EQ(item.GetWantedPowerOffset(1), 17);
    EXPECT_EQ(item.GetPaMiddlePowerOffset(2), -10);
    auto in = OpenIni(QString::fromUtf8("in.ini"), QByteArray("[") + kTpcSection0 + "]\nWanted Power Offset = 1.5\n"
                                                "PA Middle Power Offset = -0.05\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.GetWantedPowerOffset(0), 48);
    EXPECT_EQ(item.GetPaMiddlePowerOffset(0), -1);
    quilsim::ClearJournal();
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(CountOf("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r"), 0);
    const auto writes = EntriesOf("JQD_Quil_NVRAM_TX_Write_r");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_NE(writes[0].detail.find("id=0xabc9;band=0"), std::string::npos) << writes[0].detail;
    EXPECT_NE(writes[1].detail.find("id=0xabc7;band=0"), std::string::npos) << writes[1].detail;
    const QByteArray dac = TargetRecord(kTxDac0);
    std::int16_t wanted = 0;
    std::memcpy(&wanted, dac.constData() + 228, 2);
    EXPECT_EQ(wanted, 48);
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString(kTpcSection0, "Wanted Power Offset", ""), "1.500000");
    EXPECT_EQ(out->ReadString(kTpcSection0, "PA Middle Power Offset", ""), "-0.031250");

    // A status other than 30 refuses the transfer with 1.
    ConnectFresh(kTpcV3 + "[TdscdmaItems]\nTxStatus = 31\n");
    CTdscdmaTpcV3 refused;
    EXPECT_EQ(refused.UploadFromFlash(), 1);
    EXPECT_EQ(refused.GetMessage(), "result code != NVRAM_OPER_SUCCESS\nresult_code:31\nNVRAM_OPER_SUCCESS:30");
    ASSERT_EQ(refused.ReadFromFile(in.get()), 0);
    EXPECT_EQ(refused.DownloadToFlash(), 1);
    EXPECT_EQ(refused.GetMessage(), "result code != NVRAM_OPER_SUCCESS\nresult_code:31\nNVRAM_OPER_SUCCESS:30");
}

TEST_F(TdscdmaTpcTest, V3FailureAtALaterBandGroupKeepsTheEarlierOnes)
{
    ConnectFresh(kTpcV3);
    CTdscdmaTpcV3 item;
    // Band group 0 takes two reads (TXDAC, TXCLPC); the third read is band group 1's.
    InjectFaults("JQD_Quil_NVRAM_TX_Read_r=5@3");
    EXPECT_EQ(item.UploadFromFlash(), 3);
    EXPECT_TRUE(item.GetMessage().isEmpty());
    EXPECT_TRUE(item.IsDataValid());
    EXPECT_TRUE(item.IsBandValid(0));
    EXPECT_FALSE(item.IsBandValid(1));
    InjectFaults("JQD_Quil_NVRAM_TX_Write_r=5");
    EXPECT_EQ(item.DownloadToFlash(), 3);
    EXPECT_TRUE(item.GetMessage().isEmpty());
}

TEST_F(TdscdmaTpcTest, RoundTripsThroughTheTarget)
{
    ExpectRoundTrip<CTdscdmaTpc>(kTpcV1, TdscdmaTpcRecords);
    ExpectRoundTrip<CTdscdmaTpc>(kTpcV1 + kWithoutApcStartEx, TdscdmaTpcRecords);
    ExpectRoundTrip<CTdscdmaTpcV3>(kTpcV3, TdscdmaTpcRecords);
}
