#include "ZvbTestSupport.h"

#include <cstring>
#include <functional>

namespace {

class ZvbQaCommandTest : public CZvbTest
{
};

// One command as it leaves: identifier, EtherType and payload of the request frame.
struct SQaCommandCase
{
    const char* what;
    std::function<int(EtherQAFunction&)> send;
    int cmdId;
    const char* payload;
    int result;              // on the raw path
    int etherType = 0x2880;
};

std::string QaFramePayload(EtherQAFunction& qa)
{
    const std::uint8_t* header = qa.RaSendPacket + EtherQAFunction::kEtherHeader;
    return ZvbHex(header + 12, zvbwire::LoadBe16(header + 8));
}

TEST_F(ZvbQaCommandTest, EveryFamilySendsItsPayload)
{
    const std::uint32_t ruSeg0[2] = {0x11, 0x22};
    const int eightBytes = 8, zeroBytes = 0;
    const unsigned short eepromWords[2] = {0x1234, 0x5678};
    const int calibrationWords[2] = {1, 2};
    const int mpsWords[2] = {10, 20};
    const unsigned char mac[6] = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};
    const unsigned char key[64] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0xEE, 0xEE};
    const SQaCommandCase cases[] = {
        // test control
        {"channel 36", [](EtherQAFunction& q) { return q.QA_SetChannel(36); }, 0x1100, "00 00 00 24", 0},
        {"channel 36, old commands", [](EtherQAFunction& q) { q.m_bIsUseOldCmd = 1; return q.QA_SetChannel(36); }, 0x1100,
         "00 24", 0},
        {"Nss 2", [](EtherQAFunction& q) { return q.QA_SetNss(2); }, 0x1103, "00 02 00 00", 0},
        {"TX power 1 is sign-extended", [](EtherQAFunction& q) { return q.QA_SetTxPower1(0x90); }, 0x100F, "FF 90", 0},
        {"TX power 0 is not", [](EtherQAFunction& q) { return q.QA_SetTxPower0(0x90); }, 0x100E, "00 90", 0},
        {"TX path byte", [](EtherQAFunction& q) { return q.QA_SetTxPath(0x1203); }, 0x100B, "00 03", 0},
        {"start TX", [](EtherQAFunction& q) { return q.QA_StartTx(1000, 1024); }, 0x1002, "00 00 03 E8 04 00", 0},
        {"temperature compensation in host order",
         [](EtherQAFunction& q) { return q.QA_SetRxHightLowTemperatureCompersation(1); }, 0x110A, "01 00 00 00", 0},
        {"IPG, old commands", [](EtherQAFunction& q) { q.m_bIsUseOldCmd = 1; return q.QA_SetTxIPG(200); }, 0x100D, "00 C8",
         0},
        {"continuous TX test answers 1 on the raw path",
         [](EtherQAFunction& q) { return q.QA_StartContinuesTXTest(1, 2, 3, 4, 5); }, 0x1501,
         "00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05", 1},
        {"DPD", [](EtherQAFunction& q) { return q.QA_SetDPD(1, 3); }, 0x1504, "00 00 00 01 00 00 00 03", 0},
        {"key record: 4 zero bytes, no key material",
         [&](EtherQAFunction& q) { return q.QA_SecuritySettingExt(key); }, 0x1520, "00 00 00 00", 0},
        {"DBDC stop RX", [](EtherQAFunction& q) { return q.DBDCStopRX(1); }, 0x1600,
         "00 00 00 06 00 00 00 01 00 00 00 01", 0},
        {"DBDC start RX", [&](EtherQAFunction& q) { return q.DBDCStartRX(1, mac); }, 0x1600,
         "00 00 00 04 00 00 00 02 00 00 00 01 A1 A2 A3 A4 A5 A6", 0},
        {"RU settings, one segment", [&](EtherQAFunction& q) { return q.QA_SetRUSettings(1, 1, 0, ruSeg0, &eightBytes, nullptr, &zeroBytes); },
         0x1594, "00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 11 00 00 00 22", 0},
        // registers, EEPROM, eFuse
        {"register read", [](EtherQAFunction& q) { unsigned v = 9; return q.QA_MacBbpRegRead(0x820F0000, &v); }, 0x1300,
         "82 0F 00 00", 0},
        {"register bulk read counts words", [](EtherQAFunction& q) { unsigned w[4]; return q.QA_MacBbpRegBulkRead(0x10, w, 16); },
         0x1302, "00 00 00 10 00 04", 1},
        {"EEPROM block read: no reply is a failure", [](EtherQAFunction& q) { std::uint8_t o[16]; return q.QA_ReadBulkEEPROM(0x20, 16, o); }, 0x1307,
         "00 20 00 10", 0},
        {"EEPROM block write", [&](EtherQAFunction& q) { return q.QA_WriteBulkEEPROM(0, 4, eepromWords); }, 0x1308,
         "00 00 00 04 12 34 56 78", 0},
        {"free and total eFuse blocks", [](EtherQAFunction& q) { unsigned char f, t; return q.QA_GetFreeTotalEfuseBlock(&f, &t, 1); },
         0x130A, "01 01", 1},
        {"eFuse physical read, host order; no reply is a failure", [](EtherQAFunction& q) { unsigned o = 0; return q.QA_eFusePhysicalRead(1, &o, nullptr, nullptr, nullptr, 0x20); },
         0x150C, "20 00 00 00 01 00 00 00", 0},
        {"eFuse logical read, host order; no reply is a failure", [](EtherQAFunction& q) { unsigned o = 0; return q.QA_eFuseLogicalRead(2, &o, nullptr, nullptr, nullptr, 0x40); },
         0x150D, "40 00 00 00 02 00 00 00", 0},
        {"eFuse physical write of one word", [](EtherQAFunction& q) { return q.QA_eFusePhysicalWrite(2, 0xAABBCCDD, 1, 2, 3, 0x10); },
         0x150B, "10 00 00 00 DD CC BB AA 00 00 00 00 00 00 00 00 00 00 00 00", 0},
        {"eFuse mode type, whatever the exchange", [](EtherQAFunction& q) { int v = 5; return q.QA_CheckEfuseModeType(&v); },
         0x1522, "", 1},
        // statistics, calibration, MPS
        {"calibration item 33 is bit 1", [](EtherQAFunction& q) { return q.QA_DoCalibrationTestItem(33); }, 0x150A,
         "00 00 00 02", 0},
        {"calibration operation: the first word big-endian, the rest as given",
         [&](EtherQAFunction& q) { return q.QA_CalibrationOperation(0x10, calibrationWords, 2); }, 0x1207,
         "00 00 00 02 00 00 00 10 00 00 00 01 02 00 00 00", 0},
        {"MPS packet counts", [&](EtherQAFunction& q) { return q.QA_MPSSetPacketCount(0, mpsWords, 2); }, 0x1517,
         "00 00 00 00 00 00 00 0A 00 00 00 14", 0},
        {"all-packet count is not sent", [](EtherQAFunction& q) { int c = 7; const int r = q.QA_GetRxAllPktCount(&c); return c == 7 ? r : -1; },
         0, nullptr, 0},
        // Tarn family
        {"Tarn BW 0 becomes 1", [](EtherQAFunction& q) { return q.QA_Tarn_UISetBW(0); }, 0x7003, "00 00 00 01", 1, 0x2881},
        {"Tarn BW 3 becomes 0", [](EtherQAFunction& q) { return q.QA_Tarn_UISetBW(3); }, 0x7003, "00 00 00 00", 1, 0x2881},
        {"Tarn BW 2 stays", [](EtherQAFunction& q) { return q.QA_Tarn_UISetBW(2); }, 0x7003, "00 00 00 02", 1, 0x2881},
        {"Tarn UI start TX", [](EtherQAFunction& q) { return q.QA_Tarn_UIStartTX(100); }, 0x7004, "00 00 00 64", 1, 0x2881},
        {"Tarn UI stop TX", [](EtherQAFunction& q) { return q.QA_Tarn_UIStopTX(); }, 0x700A, "", 1, 0x2881},
        {"Tarn UI eBF", [](EtherQAFunction& q) { return q.QA_Tarn_UISeteBFEnable(1); }, 0x700B, "00 00 00 01", 1, 0x2881},
        {"Tarn sounding: eleven 16-bit values",
         [](EtherQAFunction& q) { const int v[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}; return q.QA_Tarn_TXBF_TriggerSounding(v); },
         0x125, "00 01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00 09 00 0A 00 0B", 0},
        {"statistics are raw only and fail without a reply", [](EtherQAFunction& q) { int r[35] = {}; return q.QA_GetStatistics(r, 140); },
         0x1201, "", 0},
        {"Tarn tag query, I-tag", [](EtherQAFunction& q) { unsigned char o[18]; return q.QA_Tarn_BF_Query_Tag(5, 1, o); }, 0x17,
         "00 05", 0},
        {"Tarn tag query, E-tag", [](EtherQAFunction& q) { unsigned char o[18]; return q.QA_Tarn_BF_Query_Tag(5, 0, o); }, 0x18,
         "00 05", 0},
        {"Tarn golden TX set-up, MCS before BW", [](EtherQAFunction& q) { return q.QA_Tarn_TXBF_GoldenTxInit(36, 1, 2, 7, 3); },
         0x124, "00 24 00 01 00 07 00 02 00 03", 0},
    };
    for (const SQaCommandCase& c : cases) {
        SCOPED_TRACE(c.what);
        ULMAX engine;
        EtherQAFunction& qa = engine.EtherQA();
        EXPECT_EQ(c.send(qa), c.result);
        if (!c.payload) {
            EXPECT_EQ(qa.RaSendPacket[14], 0) << "nothing built";
            continue;
        }
        EXPECT_EQ(zvbwire::LoadBe16(qa.RaSendPacket + 12), c.etherType);
        EXPECT_EQ(zvbwire::LoadBe16(qa.RaSendPacket + 14 + 6), c.cmdId);
        EXPECT_EQ(QaFramePayload(qa), c.payload);
    }
}

TEST_F(ZvbQaCommandTest, RxStatisticsKeepRunningTotalsAndTheErrorRatio)
{
    ULMAX engine;
    EtherQAFunction& qa = engine.EtherQA();
    // A reply as the driver leaves it: words in host order.
    auto reply = [&](std::uint32_t fcs, std::uint32_t received) {
        std::memcpy(qa.RaRecvPacket + 28, &fcs, 4);
        std::memcpy(qa.RaRecvPacket + 32, &received, 4);
        const std::uint32_t first = 77;
        std::memcpy(qa.RaRecvPacket + 36, &first, 4);
    };
    std::uint32_t record[31] = {};
    reply(10, 40);
    EXPECT_EQ(qa.QA_ParseRXStatisticAll(record), 1);
    EXPECT_EQ(qa.QA_ParseRXStatisticAll(record), 1);
    EXPECT_EQ(record[0], 77u);
    EXPECT_EQ(record[29], 60u) << "80 received, 20 with FCS errors";
    float per;
    std::memcpy(&per, &record[30], 4);
    EXPECT_FLOAT_EQ(per, 0.25f);
    EXPECT_EQ(qa.GetFcsErrCount(), 20);

    ULMAX fresh;
    std::memset(record, 0xFF, sizeof record);
    std::memset(fresh.EtherQA().RaRecvPacket, 0, EtherQAFunction::kFrameSize);
    EXPECT_EQ(fresh.EtherQA().QA_ParseRXStatisticAll(record), 1);
    std::memcpy(&per, &record[30], 4);
    EXPECT_EQ(per, 0.0f) << "nothing received: no ratio";
    EXPECT_EQ(fresh.EtherQA().QA_GetRXStatisticAll(record), 1) << "the raw path reads the cleared reply";
    EXPECT_EQ(record[28], 0u);
}

TEST_F(ZvbQaCommandTest, DriverAndAccessPointAdaptersCannotOpenHere)
{
    const struct
    {
        int type;
        const char* trace;
    } cases[] = {
        {2, "Device.pEtherQA->QA_OpenAdapter() result 0"},
        {0, "Open adapter Fail"},
        {-1, "g_iDeviceType = 2 DEVICE_APSOC return TRUE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ULMAX engine;
        engine.PLOX_SetDeviceType(c.type);
        ClearTrace();
        EXPECT_EQ(engine.PLOX_OpenAdapter(), 0);
        EXPECT_TRUE(TraceHas(c.trace)) << Trace();
        EXPECT_EQ(engine.EtherQA().GetOpenStatus(), 0);
        EXPECT_EQ(engine.PLOX_GetChipID(), 0) << "no adapter open";
        EXPECT_EQ(engine.PLOX_CloseAdapter(), 0);
    }
}

TEST_F(ZvbQaCommandTest, TheKeyMaterialNeverReachesTheTrace)
{
    ULMAX engine;
    unsigned char record[64] = {1, 0, 0, 0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};
    std::memset(record + 32, 0x5C, 32);
    ClearTrace();
    engine.EtherQA().QA_SecuritySettingExt(record);
    EXPECT_TRUE(TraceHas("aucPeerAddr = a1a2a3a4a5a6"));
    EXPECT_FALSE(TraceHas("5c")) << Trace();
    EXPECT_FALSE(TraceHas("5C"));
}

TEST_F(ZvbQaCommandTest, EepromCommandsCountTheSequenceAndOthersReset)
{
    ULMAX engine;
    EtherQAFunction& qa = engine.EtherQA();
    auto seq = [&] { return zvbwire::LoadBe16(qa.RaSendPacket + 14 + 10); };
    unsigned short value = 0;
    EXPECT_EQ(qa.QA_ReadEEPROM(0, &value), 0) << "the first command of the object";
    EXPECT_EQ(seq(), 1);
    qa.QA_SetChannel(1);
    EXPECT_EQ(seq(), 0xFFFF);
    for (int expected : {0, 1, 2}) {
        qa.QA_ReadEEPROM(2 * expected, &value);
        EXPECT_EQ(seq(), expected);
    }
    qa.SendAPSOCCmdToDevice(0x1100, nullptr, 0);
    EXPECT_EQ(seq(), 2) << "a generic request keeps the sequence";
    qa.QA_SetNss(1);
    EXPECT_EQ(seq(), 0xFFFF);
}

TEST_F(ZvbQaCommandTest, OutOfRangeSizesAreRefusedBeforeAnythingIsCopied)
{
    ULMAX engine;
    EtherQAFunction& qa = engine.EtherQA();
    const unsigned char data[32] = {};
    EXPECT_EQ(qa.QA_Tarn_BF_Write_Profile(1, 0, 1, data, 256), 0) << "a data length of 256 is 0 in its low byte";
    EXPECT_EQ(qa.QA_Tarn_BF_Write_Tag(1, 1, data, 21), 0) << "more tag data than the payload holds";
    EXPECT_EQ(qa.QA_Tarn_BF_Write_Tag(1, 1, data, 18), 0) << "sent; the raw receiver reports nothing";
    EXPECT_EQ(zvbwire::LoadBe16(qa.RaSendPacket + 14 + 8), 22);
    const unsigned words[130] = {};
    EXPECT_EQ(qa.QA_RfRegBulkWrite(0, 0, words, 504), 0);
    EXPECT_EQ(qa.QA_SetRUSettings(0, 1, 1, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(TraceHas("input=NULL error!!!!!, return"));
}

TEST_F(ZvbQaCommandTest, TestFileValuesAreFoundByColumnNameWithoutRegardToCase)
{
    ULMAX engine;
    EtherQAFunction& qa = engine.EtherQA();
    const char* const names[] = {"Freq", "PWR", "freq", "Band"};
    const char* const values[] = {"2412", "17", "5180", ""};
    for (int i = 0; i < 4; ++i) {
        qa.m_testFileNames[i] = names[i];
        qa.m_testFileValues[i] = values[i];
    }
    qa.m_testFileValues[5] = "no column";  // a value without a name
    const struct
    {
        const char* name;
        const char* out;
    } cases[] = {
        {"FREQ", "2412"},       // the first match wins
        {"pwr", "17"},
        {"band", ""},           // a column whose value is empty
        {"Missing", "before"},  // no column: the output is left as it is
        {"Fre", "before"},
        {"", "before"},         // unused columns have no name
        {nullptr, "before"},
    };
    for (const auto& c : cases) {
        std::string out = "before";
        EXPECT_EQ(qa.GetTestFileValue(c.name, out), 0);
        EXPECT_EQ(out, c.out) << (c.name ? c.name : "(null)");
    }
}

}  // namespace
