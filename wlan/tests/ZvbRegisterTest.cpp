// Register access and the host-interface tests over the simulated driver: unified QA commands
// and the driver level, what is written reads back, and the refusals.
#include "ZvbTestSupport.h"

#include "CZvbSimDevice.h"
#include "CZvbSimDriver.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

namespace {

class ZvbRegisterTest : public CZvbTest
{
protected:
    void TearDown() override
    {
        if (m_driver)
            m_driver->Stop();
        CZvbTest::TearDown();
    }
    std::unique_ptr<ULMAX> Open(const std::string& settings)
    {
        if (m_driver)
            m_driver->Stop();
        WriteSettings(settings);
        std::string error;
        EXPECT_TRUE(m_device.LoadProfileText("", error)) << error;
        m_driver = std::make_unique<CZvbSimDriver>(m_device);
        EXPECT_TRUE(m_driver->Start((Folder() / "driver").string(), {{"usb", 0}}, error)) << error;
        auto engine = std::make_unique<ULMAX>();
        engine->Device().SetSleep([](int) {});
        engine->PLOX_SetDeviceType(1);
        EXPECT_EQ(engine->PLOX_OpenAdapter(), 1) << Trace();
        m_device.ClearJournal();
        return engine;
    }
    std::vector<std::uint16_t> Commands() const
    {
        std::vector<std::uint16_t> ids;
        for (const auto& e : m_device.Journal())
            ids.push_back(e.cmdId);
        return ids;
    }

    CZvbSimDevice m_device;
    std::unique_ptr<CZvbSimDriver> m_driver;
};

TEST_F(ZvbRegisterTest, WrittenRegistersReadBackOnEachRoute)
{
    struct SCase
    {
        const char* what;
        std::function<int(ULMAX&, unsigned)> write;
        std::function<int(ULMAX&, unsigned*)> read;
        std::vector<std::uint16_t> unifiedCommands;  // empty: none on the unified route
        bool driverLevel = true;                       // also tried without unified commands
    };
    const SCase cases[] = {
        {"MAC", [](ULMAX& e, unsigned v) { return e.PLOX_MacRegWrite(0x820F0000, v); },
         [](ULMAX& e, unsigned* v) { return e.PLOX_MacRegRead(0x820F0000, v); }, {0x1301, 0x1302}},
        {"MAC by bus address", [](ULMAX& e, unsigned v) { return e.PLOX_MacRegWriteAuto(0x2100, v); },
         [](ULMAX& e, unsigned* v) { return e.PLOX_MacRegReadAuto(0x2100, v); }, {0x1301, 0x1300}},
        {"GPIO", [](ULMAX& e, unsigned v) { return e.PLOX_GPIORegWrite(0x80023000, v); },
         [](ULMAX& e, unsigned* v) { return e.PLOX_GPIORegRead(0x80023000, v); }, {0x120F, 0x120E}},
        {"firmware packet register", [](ULMAX& e, unsigned v) { return e.PLOX_FWPacketCMD_WriteReg(0x820F0004, int(v)); },
         [](ULMAX& e, unsigned* v) { return e.PLOX_FWPacketCMD_ReadReg(0x820F0004, v); }, {0x1301, 0x1302}, false},
    };
    for (const SCase& c : cases) {
        for (const bool unified : {true, false}) {
            if (!unified && !c.driverLevel)
                continue;
            SCOPED_TRACE(std::string(c.what) + (unified ? " unified" : " driver level"));
            auto engine = Open(unified ? "UNIFIEDCMD=1\n" : "");
            EXPECT_EQ(c.write(*engine, 0xCAFE0001u), 1);
            unsigned value = 0;
            EXPECT_EQ(c.read(*engine, &value), 1);
            EXPECT_EQ(value, 0xCAFE0001u);
            if (unified)
                EXPECT_EQ(Commands(), c.unifiedCommands);
            std::string error;
            ASSERT_TRUE(m_device.SetFaults("*=status:3", error));
            if (unified)
                EXPECT_EQ(c.read(*engine, &value), 0) << "a device failure fails the read";
            ASSERT_TRUE(m_device.SetFaults("", error));
        }
    }
}

TEST_F(ZvbRegisterTest, RfRegistersAndTheRegisterLessOperations)
{
    auto engine = Open("UNIFIEDCMD=1\n");
    EXPECT_EQ(engine->PLOX_RfRegWriteV2(1, 0x44, 0x12345678), 1);
    unsigned value = 0;
    EXPECT_EQ(engine->PLOX_RfRegReadV2(1, 0x44, &value), 1);
    EXPECT_EQ(value, 0x12345678u);
    EXPECT_EQ(engine->PLOX_RfRegReadV2(0, 0x44, &value), 1);
    EXPECT_EQ(value, 0u) << "each WF path has registers of its own";
    unsigned words[4] = {};
    EXPECT_EQ(engine->PLOX_RfRegBulkReadV2(1, 0x40, words, 16), 1);
    EXPECT_EQ(words[1], 0x12345678u);
    EXPECT_EQ(engine->PLOX_CA53RegWrite(0x10, 7), 1);
    EXPECT_EQ(engine->PLOX_CA53RegRead(0x10, 0), 1);
    EXPECT_TRUE(TraceHas("Offset 0x00000010 Data 0x00000007"));

    int bbp = 5;
    EXPECT_EQ(engine->PLOX_BbpRegRead(1, &bbp), 1);
    EXPECT_EQ(bbp, 5) << "no route reaches the BBP registers";
    EXPECT_EQ(engine->PLOX_BbpRegWrite(1, 2), 1);
    unsigned char rf = 9;
    EXPECT_EQ(engine->PLOX_RfRegRead(1, 2, &rf), 1);
    EXPECT_EQ(rf, 9);
    EXPECT_EQ(engine->PLOX_RfRegWrite(1, 2, 3), 1);
    EXPECT_EQ(engine->PLOX_SetUSBTxAggregate(1), -1);
    EXPECT_EQ(engine->PLOX_SetUSBTxAggregateCount(1), -1);
    EXPECT_EQ(engine->PLOX_FWPacketCMD_AccessReg(0x10, nullptr, 0), 0);
    EXPECT_TRUE(TraceHas("NULL==setData, error, return"));

    engine->EtherQA().SetOpenStatus(0);
    m_device.ClearJournal();
    EXPECT_EQ(engine->PLOX_MacRegRead(0x820F0000, &value), 0);
    EXPECT_EQ(engine->PLOX_RfRegReadV2(1, 0x44, &value), 0);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ZvbRegisterTest, LoopbackTestsCarryTheParameterBlockAndCount)
{
    auto engine = Open("");
    EXPECT_EQ(engine->PLOX_HIFTestSetRepeatTime(3), 1);
    EXPECT_EQ(engine->PLOX_HIFTestSetUseDefaultPattern(1), 1);
    EXPECT_EQ(engine->PLOX_HIFTestSetUSBParameter(4, 5), 1);
    EXPECT_EQ(engine->PLOX_HIFTestSetAggParameter(8, 1, 16, 32, 100), 1);
    EXPECT_EQ(engine->PLOX_HIFTestSetStartLoopback(64, 128), 1);
    const std::uint32_t expected[11] = {64, 128, 3, 1, 4, 5, 8, 16, 32, 100, 1};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(m_device.HifParameter(i), expected[i]) << "word " << i;
    int fail = -1, txPackets = 0, rxPackets = 0, rxBytes = 0, lastBulkIn = 0;
    float txBytes = 0;
    EXPECT_EQ(engine->PLOX_HIFTestGetStatus(&fail, &txPackets, &rxPackets, &txBytes, &rxBytes, &lastBulkIn), 0)
        << "the result is the status word";
    EXPECT_EQ(fail, 0);
    EXPECT_EQ(txPackets, 3);
    int bytes;
    std::memcpy(&bytes, &txBytes, 4);
    EXPECT_EQ(bytes, 192);
    EXPECT_EQ(lastBulkIn, 5);
    EXPECT_EQ(engine->PLOX_HIFTestSetStopLoopback(), 1);

    unsigned char tx[6] = {1, 2, 3, 4, 5, 6}, rx[3] = {7, 8, 9};
    EXPECT_EQ(engine->PLOX_HIFTestSetTxRxData(tx, 6, rx, 3), 1);
    unsigned char txBack[16] = {}, rxBack[16] = {};
    int txLength = 16, rxLength = 16;
    EXPECT_EQ(engine->PLOX_HIFTestGetTxRxData(txBack, &txLength, rxBack, reinterpret_cast<float*>(&rxLength)), 1);
    EXPECT_EQ(txLength, 6);
    EXPECT_EQ(rxLength, 3);
    EXPECT_EQ(ZvbHex(txBack, 6), "01 02 03 04 05 06");
    EXPECT_EQ(ZvbHex(rxBack, 3), "07 08 09");
    txLength = 4;
    EXPECT_EQ(engine->PLOX_HIFTestGetTxRxData(txBack, &txLength, rxBack, reinterpret_cast<float*>(&rxLength)), 0)
        << "more data than the caller's room";
    EXPECT_TRUE(TraceHas("TX input buffer size is too small warning"));

    std::vector<unsigned char> big(16381, 0);
    EXPECT_EQ(engine->PLOX_HIFTestSetTxRxData(big.data(), 16381, nullptr, 0), 0);
    EXPECT_EQ(engine->PLOX_HIFTestSetTxRxData(nullptr, 1, rx, 1), 0);
    EXPECT_EQ(engine->PLOX_HIFTestGetTxRxData(nullptr, &txLength, rxBack, nullptr), 0);
    EXPECT_EQ(engine->PLOX_UDMAAction(static_cast<unsigned char>(0x1A5)), 1);
    EXPECT_EQ(m_device.HifLastUdma(), 0xA5u);

    std::string error;
    ASSERT_TRUE(m_driver->SetFaults("0x223688=fail", error));
    EXPECT_EQ(engine->PLOX_HIFTestGetStatus(&fail, &txPackets, &rxPackets, &txBytes, &rxBytes, &lastBulkIn), 2)
        << "a failed driver command gives 2";
    EXPECT_EQ(engine->PLOX_HIFTestSetStopLoopback(), 0);
}

TEST_F(ZvbRegisterTest, McuTestsAnswerWithTheirReturnData)
{
    auto engine = Open("");
    ClearTrace();
    EXPECT_EQ(engine->PLOX_MCUTest(0x21), 1);
    EXPECT_TRUE(TraceHas("return_data 0x00000021"));
    EXPECT_EQ(engine->PLOX_MCUTest(0x321), 0) << "a failing self-test";
    EXPECT_EQ(engine->EtherQA().bATEMode, 0) << "the quiet flag is cleared again";
}

TEST_F(ZvbRegisterTest, TheLoopbackSwitchSetsTheTransmitPathAndRunsReception)
{
    auto engine = Open("");
    EXPECT_EQ(engine->PLOX_SetTXRXLoopback(1, 2), 1);
    unsigned value = 0;
    EXPECT_EQ(engine->PLOX_MacRegReadAuto(0x4594, &value), 1);
    EXPECT_EQ(value & 0x20u, 0x20u);
    EXPECT_TRUE(engine->Test().m_bRxRunning);
    EXPECT_EQ(engine->PLOX_SetTXRXLoopback(0, 2), 1);
    EXPECT_EQ(engine->PLOX_MacRegReadAuto(0x4594, &value), 1);
    EXPECT_EQ(value & 0x20u, 0u);
    EXPECT_FALSE(engine->Test().m_bRxRunning);
}

}  // namespace

namespace {

TEST_F(ZvbRegisterTest, MpsArraysAreLoadedPerBandAndStarted)
{
    auto engine = Open("UNIFIEDCMD=1\n");
    int seq[3] = {7, 8, 9};
    const struct
    {
        int (ULMAX::*op)(int, int*, int);
        std::uint16_t cmdId;
    } ops[] = {{&ULMAX::PLOX_MPSSetSeqData, 0x1515},    {&ULMAX::PLOX_MPSSetPayloadLength, 0x1516},
               {&ULMAX::PLOX_MPSSetPacketCount, 0x1517}, {&ULMAX::PLOX_MPSSetPowerGain, 0x1518},
               {&ULMAX::PLOX_MPSSetNss, 0x1536},         {&ULMAX::PLOX_MPSSetPerpacketBW, 0x1537},
               {&ULMAX::PLOX_MPSSetSystemBW, 0x1538}};
    for (const auto& o : ops) {
        SCOPED_TRACE(o.cmdId);
        EXPECT_EQ(((*engine).*o.op)(1, seq, 3), 1);
        EXPECT_EQ(m_device.MpsArray(o.cmdId, 1), std::vector<std::uint32_t>({7, 8, 9}));
        EXPECT_EQ(((*engine).*o.op)(0, seq, 0), 1) << "a band word alone";
        m_device.ClearJournal();
        EXPECT_EQ(((*engine).*o.op)(1, seq, -1), 0);
        EXPECT_EQ(((*engine).*o.op)(1, seq, 2000), 0) << "more than one command carries";
        EXPECT_TRUE(Commands().empty());
        std::string error;
        ASSERT_TRUE(m_device.SetFaults("*=status:2", error));
        EXPECT_EQ(((*engine).*o.op)(1, seq, 3), 0);
        ASSERT_TRUE(m_device.SetFaults("", error));
    }
    EXPECT_EQ(engine->PLOX_MPSStart(1), 1);
    EXPECT_TRUE(m_device.MpsRunning(1));
    const std::vector<std::uint16_t> sent = Commands();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), 0x1519);
    EXPECT_NE(std::find(sent.begin(), sent.end(), 0x1600), sent.end()) << "the band's channel goes first";
    m_device.ClearJournal();
    EXPECT_EQ(engine->PLOX_MPSStop(1), 1);
    EXPECT_TRUE(Commands().empty()) << "off the access point the stop sends nothing";
}

TEST_F(ZvbRegisterTest, FirmwareIdentityAndSecurity)
{
    auto engine = Open("UNIFIEDCMD=1\n");
    char info[64];
    std::memset(info, 'x', sizeof info);
    int size = 32;
    EXPECT_EQ(engine->PLOX_GetFWInfo(info, &size), 0);
    EXPECT_TRUE(Commands().empty());
    size = 54;
    EXPECT_EQ(engine->PLOX_GetFWInfo(info, &size), 1);
    EXPECT_STREQ(info, "ZVBSIM FW 1.0 20261217");
    EXPECT_EQ(engine->PLOX_ASIC_TOPInit(), 1);
    EXPECT_EQ(engine->PLOX_ASIC_MACInit(), 1);
    const std::vector<std::uint32_t> numbers = m_driver->DriverCommands();
    ASSERT_GE(numbers.size(), 2u);
    EXPECT_EQ(numbers[numbers.size() - 2], 1u);
    EXPECT_EQ(numbers.back(), 3u);
    m_device.ClearJournal();
    EXPECT_EQ(engine->PLOX_TriggerPlatformModule(1, 0x55), 1);
    EXPECT_EQ(m_device.Journal().back().payloadHex, "0000000100000055");
    EXPECT_EQ(engine->PLOX_FWPacketCMD_ClockSwitchDisable(static_cast<unsigned char>(511)), 1);
    EXPECT_EQ(m_device.Journal().back().payloadHex, "000000FF");
    unsigned value = 0x1234;
    EXPECT_EQ(engine->PLOX_FWPacketCMD_AccessWF(0x44, &value, 1, 1), 1);
    unsigned back = 0;
    EXPECT_EQ(engine->PLOX_FWPacketCMD_AccessWF(0x44, &back, 0, 1), 1);
    EXPECT_EQ(back, 0x1234u);
    EXPECT_EQ(engine->PLOX_FWPacketCMD_AccessWF(0x44, nullptr, 0, 1), 0);

    m_device.ClearJournal();
    EXPECT_EQ(engine->PLOX_SecuritySetting("001122334455", 4), 1);
    EXPECT_TRUE(Commands().empty());
    unsigned char key[64] = {1, 1, 0, 0, 0, 0x11, 0x22, 0x33, 0x44, 0x55, 0, 4, 0, 16};
    std::memset(key + 16, 0x5A, 48);
    ClearTrace();
    EXPECT_EQ(engine->PLOX_SecuritySettingExt(key), 1);
    EXPECT_EQ(Commands(), std::vector<std::uint16_t>({0x1520}));
    EXPECT_EQ(Trace().find("5A5A"), std::string::npos) << "key material is never traced";
    int security = -1;
    EXPECT_EQ(engine->PLOX_GetSecurityResult(&security), 1);
    EXPECT_EQ(security, 1);
}

TEST_F(ZvbRegisterTest, FirmwareVersionsAreNotAskedOfOlderChips)
{
    const struct
    {
        const char* chip;
        int result;
    } cases[] = {{"0x7636", 0}, {"0x7961", 1}};
    for (const auto& c : cases) {
        if (m_driver)
            m_driver->Stop();
        std::string error;
        ASSERT_TRUE(m_device.LoadProfileText(std::string("[Registers]\n0x2008=") + c.chip + "\n", error));
        m_driver = std::make_unique<CZvbSimDriver>(m_device);
        ASSERT_TRUE(m_driver->Start((Folder() / "driver").string(), {{"usb", 0}}, error)) << error;
        ULMAX engine;
        engine.Device().SetSleep([](int) {});
        engine.PLOX_SetDeviceType(1);
        ASSERT_EQ(engine.PLOX_OpenAdapter(), 1);
        engine.PLOX_GetChipID();
        char version[16];
        std::memset(version, 'x', sizeof version);
        EXPECT_EQ(engine.PLOX_GetFWVersion(version), c.result) << c.chip;
        EXPECT_EQ(version[0] == 'x', c.result == 0) << "an older chip's buffer is left as it was";
    }
}

}  // namespace

namespace {

TEST_F(ZvbRegisterTest, TxCountersGrowWhileTxRuns)
{
    auto engine = Open("UNIFIEDCMD=1\n");
    ASSERT_EQ(engine->PLOX_DBDCStartTX(1, 1000, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0), 1);
    ASSERT_EQ(engine->PLOX_StartTx(1000, 1024), 1);
    int count = -1;
    EXPECT_EQ(engine->PLOX_GetTxInfo(0, 0, &count), 1);
    EXPECT_EQ(count, -1) << "a refresh writes no value";
    EXPECT_EQ(engine->PLOX_GetTxInfo(1, 0, &count), 1);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(engine->PLOX_GetTxInfo(2, 0, &count), 1);
    EXPECT_EQ(count, 100);
    count = -1;
    EXPECT_EQ(engine->PLOX_GetTxInfo(3, 0, &count), 1);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(engine->PLOX_GetTxTransmitted(&count), 1);
    EXPECT_EQ(count, 200) << "one more step of air time";
    ASSERT_EQ(engine->PLOX_StopTx(), 1);
    EXPECT_EQ(engine->PLOX_GetTxTransmitted(&count), 1);
    EXPECT_EQ(count, 200) << "a stopped TX sends no more";
    std::string error;
    ASSERT_TRUE(m_device.SetFaults("0x1313=status:1", error));
    EXPECT_EQ(engine->PLOX_GetTxInfo(0, 0, &count), 0);
}

TEST_F(ZvbRegisterTest, PhyValuesAndTheSensorLog)
{
    auto engine = Open("UNIFIEDCMD=1\n");
    ASSERT_EQ(engine->PLOX_SetTxPowerExtV2(17, 0, 36, 1, 0, 0, 0, 0, 0, 0, 0), 1);
    int v0 = 0, v1 = 0;
    m_device.ClearJournal();
    EXPECT_EQ(engine->PLOX_GetTxPower(36, 1, &v0, &v1, nullptr, 0), 1);
    EXPECT_EQ(m_device.Journal().back().payloadHex, "000000240000000100000000") << "no channel band: 0";
    EXPECT_EQ(v0, 17);
    EXPECT_EQ(engine->PLOX_SetFreqOffset(static_cast<unsigned char>(0x1FF)), 1);
    unsigned offset = 0;
    int input = 0;
    EXPECT_EQ(engine->PLOX_GetFreqOffset(&offset, &input, 0, 0), 1);
    EXPECT_EQ(offset, 0xFFu);
    ASSERT_EQ(engine->PLOX_SetAFactor(1, 2, 3, 4, 5), 1);
    int factor = 0, ldpc = 0, txPe = 0, lsig = 0;
    float pe = 0;
    EXPECT_EQ(engine->PLOX_GetAFactor(&factor, &ldpc, &pe, &txPe, &lsig), 1);
    int peBits;
    std::memcpy(&peBits, &pe, 4);
    EXPECT_EQ(factor + ldpc + peBits + txPe + lsig, 15);
    EXPECT_EQ(lsig, 5);
    int pfd = -1, sleep = -1;
    EXPECT_EQ(engine->PLOX_GetPFDInfo(&pfd, 0), 1);
    EXPECT_EQ(pfd, 0);
    EXPECT_EQ(engine->PLOX_GetSleepCount(&sleep), 1);
    float thermal = 0;
    EXPECT_EQ(engine->PLOX_GetThermalValue(&thermal), 1);
    int thermalWord;
    std::memcpy(&thermalWord, &thermal, 4);
    EXPECT_EQ(thermalWord, 0x2A);
    int cr = 0;
    EXPECT_EQ(engine->PLOX_GetThermalCRValue(&cr), 1);
    EXPECT_EQ(cr, 0x2A);
    EXPECT_EQ(engine->PLOX_GetTXPayloadInfo(0, 0), -1);

    EXPECT_EQ(engine->PLOX_GetSensorResult(&thermal, 0), 1);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Sensor.txt"));
    EXPECT_EQ(engine->PLOX_GetSensorResult(&thermal, 1), 1);
    EXPECT_EQ(engine->PLOX_GetSensorResult(&thermal, 1), 1);
    std::ifstream in(Folder() / "Sensor.txt");
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        EXPECT_NE(line.find(", Sensor 0x0000002A"), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 2) << "appended";

    engine->EtherQA().SetOpenStatus(0);
    EXPECT_EQ(engine->PLOX_GetThermalCRValue(&cr), 0);
}

}  // namespace

namespace {

TEST_F(ZvbRegisterTest, CalibrationSwitchesByRoute)
{
    auto engine = Open("UNIFIEDCMD=1\n");
    EXPECT_EQ(engine->PLOX_CalibrationTestMode(1), 1);
    EXPECT_EQ(m_device.Journal().back().payloadHex, "0000000100000078") << "mode and 120 for a newer chip";
    EXPECT_EQ(engine->Device().CalTestMode, 1);
    EXPECT_EQ(engine->PLOX_CalibrationBypassExt(3, 1, 0, 0, 0), 1);
    EXPECT_EQ(m_device.Journal().back().cmdId, 0x1208);
    EXPECT_EQ(m_device.Journal().back().payloadHex, "00000003000000010000000000000000");
    EXPECT_EQ(engine->PLOX_SetDPD(1, 2), 1);
    EXPECT_EQ(m_device.Journal().back().cmdId, 0x1504);
    std::string error;
    ASSERT_TRUE(m_device.SetFaults("*=status:6", error));
    EXPECT_EQ(engine->PLOX_CalibrationTestMode(0), 0);
    EXPECT_EQ(engine->PLOX_CalibrationBypassExt(3, 1, 0, 0, 0), 0);
    ASSERT_TRUE(m_device.SetFaults("", error));

    auto driverLevel = Open("");
    EXPECT_EQ(driverLevel->PLOX_SetDPD(1, 2), 1);
    EXPECT_EQ(m_driver->DriverCommands().back(), 31u);
    int parameters[2] = {1, 2};
    EXPECT_EQ(driverLevel->PLOX_CalibrationOperation(3, parameters, 2), 1) << "the step's result is not reported";
    char byte = 9;
    EXPECT_EQ(driverLevel->PLOX_GetInitialTemperature(&byte), 1);
    EXPECT_EQ(byte, 0);
    EXPECT_EQ(driverLevel->PLOX_TSSI_DC_Cal(&byte), 1);
    EXPECT_EQ(driverLevel->PLOX_ApplyIQCompensation(1), 1);
    EXPECT_EQ(driverLevel->PLOX_SetAutoALC(1), 1);
    EXPECT_EQ(driverLevel->PLOX_ReadTempReferenceValue(1), 1);
    EXPECT_EQ(driverLevel->PLOX_SetRx_H_L_Temperature(1), -1);
    driverLevel->EtherQA().SetOpenStatus(0);
    EXPECT_EQ(driverLevel->PLOX_CalibrationTestMode(1), 0);
    EXPECT_EQ(driverLevel->PLOX_SetDPD(1, 2), 0);
}

}  // namespace
