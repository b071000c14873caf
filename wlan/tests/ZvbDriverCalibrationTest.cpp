/*
 * Runs the back-end's calibration functions against a simulated driver whose answers, events and
 * registers come from a profile text given to Attach. The tests judge the result by the driver's
 * notes, by the back-end's fields and trace, and by the lines of the result file. Some
 * calibrations run on a thread of the back-end, and its notes and sleeps may be read only after
 * WaitRobustThread or StopRobustThread. The chip passed to Attach matters throughout, since item
 * numbers, registers and file layout differ between chips.
 */
#include "ZvbDriverSupport.h"

#include <cstring>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <sstream>

namespace {

// Calibration tests, the robust thread, "CalResult.txt" and the DAC calibration of the
// back-end against the simulated driver.
class ZvbCalibrationTest : public CZvbDriverTest
{
protected:
    std::string CalResult() const
    {
        std::ifstream in(DeviceSystem::CalResultPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The lines of "CalResult.txt" without the time lines.
    std::vector<std::string> CalLines() const
    {
        // A time line is recognised by its slash, so the lines a test wants to see must not
        // contain one.
        std::vector<std::string> lines;
        std::istringstream in(CalResult());
        std::string line;
        int n = 0;
        while (std::getline(in, line))
            if (n++ % 1 == 0 && line.find('/') == std::string::npos)
                lines.push_back(line);
        return lines;
    }
};

}  // namespace

TEST_F(ZvbCalibrationTest, TheRobustThreadWaitsPerItemAndSendsTheItemBit)
{
    // The item becomes a bit: 1 << 31 is 0x80000000 and 1 << 3 is 0x8. The waits also depend on
    // the item.
    const struct
    {
        unsigned item;
        std::vector<int> sleeps;
        const char* note;
    } cases[] = {
        {31, {0, 4100, 7000}, "qa calibration item 0x80000000"},
        {3, {0, 600, 300}, "qa calibration item 0x8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        DeviceSystem& device = Attach("usb", 1, kLisk);
        device.RecalDumpStatus = 1;
        device.m_iUseCmdDump = 1;
        // Drops the sleeps recorded while attaching, so that only those of the thread are
        // compared.
        m_sleeps.clear();
        const std::size_t before = Notes("qa calibration").size();
        EXPECT_EQ(device.CalibrationRobustTestExt(c.item, 1, 0), 1);
        // The thread fills m_sleeps and the notes, so both are complete only after this wait.
        device.WaitRobustThread();
        EXPECT_EQ(m_sleeps, c.sleeps);
        const std::vector<std::string> notes = Notes("qa calibration");
        ASSERT_EQ(notes.size(), before + 1) << Trace();
        EXPECT_EQ(notes.back(), c.note);
        EXPECT_TRUE(TraceHas("You aren't in test mode, please go into Test mode first.")) << "traced, not asked";
        m_driver->Stop();
    }
}

TEST_F(ZvbCalibrationTest, StoppingTheRobustThreadWaitsForIt)
{
    DeviceSystem& device = Attach("usb", 1, kLisk);
    // A million runs cannot end before the stop that follows, so a smaller count shows that the
    // stop cut the work short.
    device.CalibrationRobustTestExt(3, 1000000, 0);
    device.StopRobustThread();
    const std::size_t sent = Notes("qa calibration").size();
    EXPECT_LT(sent, 1000000u);
    device.CalibrationRobustTestExt(3, 1000000, 0);
    // Only the driver's notes are looked at from here on; device must not be used once the engine
    // is gone.
    m_engine.reset();  // the back-end's end stops and waits for the thread
    EXPECT_GE(Notes("qa calibration").size(), sent);
}

// The thread sends 60 calibration requests while this thread asks 300 times for the temperature. A
// reply handed to the wrong side would show as a failed read or as a value other than the
// profile's 41.
TEST_F(ZvbCalibrationTest, TheRobustThreadAndTheHostNeverShareAnExchange)
{
    DeviceSystem& device = Attach("usb", 1, kLisk, "[Rx]\nThermal = 41\n");
    const int repeats = 60;
    device.CalibrationRobustTestExt(5, repeats, 1);
    int wrong = 0;
    for (int i = 0; i < 300; ++i) {
        // Reset in each round so that the 41 of an earlier round cannot hide a read that delivered
        // nothing.
        int value = 0;
        if (!device.GetThermalSensorValue(&value) || value != 41)
            ++wrong;
    }
    device.WaitRobustThread();
    EXPECT_EQ(wrong, 0) << "each reply reached the thread that asked";
    EXPECT_EQ(Notes("qa calibration").size(), std::size_t(repeats));
    EXPECT_FALSE(TraceHas("==> DeviceSystem::CalibrationRobustThread ret 0"));
}

TEST_F(ZvbCalibrationTest, RunningAnItemSendsItsBitExceptOnNauvAndKimb)
{
    // Wemp gets the item as a bit, 1 << 5 = 0x20; Nauv and Kimb get the plain number 5.
    for (const auto& c : {std::pair<unsigned, const char*>{kWemp, "calibration item 0x20"}, {kNauv, "calibration item 0x5"},
                          {kKimb, "calibration item 0x5"}}) {
        SCOPED_TRACE(c.second);
        DeviceSystem& device = Attach("usb", 1, c.first, "[Calibration]\nResult = 1\n");
        EXPECT_EQ(device.CalibrationTest(1, 5), 1) << "the firmware's answer word";
        EXPECT_EQ(Notes("calibration item").back(), c.second);
        m_driver->Stop();
    }
}

TEST_F(ZvbCalibrationTest, TheTestModeAndTheCalibrationEventComeFromTheFirmware)
{
    DeviceSystem& device = Attach("usb", 1, kLisk,
                                  "[Calibration]\nModeResult = 0\nEventCount = 2\nEventAddress = 0x10264, 0x10268\n"
                                  "EventValue = 0x11, 0x22\n");
    // The return value is the profile's ModeResult, here 0; CalTestMode is set to 1 all the same.
    EXPECT_EQ(device.CalibrationTestMode(1, 0), 0);
    EXPECT_EQ(device.CalTestMode, 1);
    EXPECT_EQ(Notes("calibration mode").back(), "calibration mode 1");
    device.CalibrationTest(1, 2);
    EXPECT_EQ(device.m_iCalResEvCnt, 2u) << "an event of length 36";
    // Item 2 is kept as its bit, 1 << 2 = 4.
    EXPECT_EQ(device.CalibrationType, 4);
    ASSERT_EQ(device.CalResultEvent.size(), 2u);
    EXPECT_EQ(device.CalResultEvent[1].first, 0x10268u);
    EXPECT_EQ(device.CalResultEvent[1].second, 0x22u);
}

// With the calibration dump on, the driver writes each item's registers as a re-calibration
// dump; the fetch turns it into the item's result file, and the stop register shows in the
// dump's stop status.
TEST_F(ZvbCalibrationTest, TheCalibrationDumpReachesItsResultFileAndItsStopStatus)
{
    // Written before Attach so that the settings are there when the back-end starts. They name the
    // stop register and the result file for item 2.
    WriteSettings("RecalDumpStopCR=81000004\nCalID2=DCOC.txt\n");
    DeviceSystem& device = Attach("usb", 1, kLisk,
                                  "[Calibration]\nEventCount = 2\nEventAddress = 0x81000004, 0x81000008\n"
                                  "EventValue = 1, 2\n");
    // The driver has to write its dump into the folder where the back-end looks for it.
    m_driver->SetDumpFolder(Folder().string());
    ULMAX& engine = *m_engine;
    // A first run with the dump still off, as the comparison for the run further down.
    device.CalibrationTest(1, 2);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "RecalDumpFinish.txt")) << "no dump while it is off";
    EXPECT_EQ(engine.PLOX_CalDump(1), 1);
    EXPECT_EQ(Notes("calibration dump").back(), "calibration dump 1");
    // Starts at -1, so the 0 below must have been written by the call. It means that the stop
    // register has not been seen in a dump yet.
    int status = -1;
    EXPECT_EQ(engine.PLOX_CalDumpStop(&status), 1);
    EXPECT_EQ(status, 0);
    device.CalibrationTest(1, 2);
    EXPECT_EQ(engine.PLOX_RecalDumpFromFile(), 1);
    std::ifstream in(Folder() / "DCOC.txt", std::ios::binary);
    const std::string result((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The title is the file name in capitals. Then come a line of register names and a line of
    // values, each field closed by a tab; address 0x81000004 shows as RF0_004.
    EXPECT_EQ(result, "DCOC.TXT\r\nRF0_004 \tRF0_008 \t\r\n00000001\t00000002\t\r\n");
    EXPECT_FALSE(std::filesystem::exists(Folder() / "RecalDumpFinish.txt")) << "the fetch took the dump";
    EXPECT_EQ(engine.PLOX_CalDumpStop(&status), 1);
    EXPECT_EQ(status, 1) << "the stop register was in the dump";
    // A null status pointer is accepted, and the call still succeeds.
    EXPECT_EQ(engine.PLOX_CalDumpStop(nullptr), 1);
}

TEST_F(ZvbCalibrationTest, CalibrationRegisterValuesAreJudgedAgainstTheirBounds)
{
    DeviceSystem& device = Attach("usb", 1, kNauv);
    // Item 3 is judged by bits 20-24 of register 0x834: 0x01F00000 has all five set and 0 has
    // none, and both fail, while 0x00500000 holds 5 there and passes. A register that the item
    // does not judge passes with any value shown here, such as 0x500 for item 2.
    const struct
    {
        int item;
        unsigned address, value;
        int result;
    } cases[] = {
        {2, 0x430, 0x1234007F, 0}, {2, 0x430, 0x12340100, 0}, {2, 0x430, 0x12345678, 1}, {2, 0x500, 0x7F, 1},
        {3, 0x834, 0x01F00000, 0}, {3, 0x834, 0x00000000, 0}, {3, 0x834, 0x00500000, 1},
        {5, 0x10264, 0x3F, 0},     {6, 0x11250, 0x10, 0},     {6, 0x240, 0x10, 1},
        {10, 0x1028C, 0x20, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " " + std::to_string(c.address) + " " + std::to_string(c.value));
        int result = 1;
        // The verdict comes through the pointer; the return value is 1 for passing and failing
        // values alike.
        EXPECT_EQ(device.CheckCalibrationResult(c.item, c.address, c.value, &result), 1);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(ZvbCalibrationTest, CalResultCollectsHeadersAndValueLines)
{
    DeviceSystem& device = Attach("usb", 1, kNauv, "[RF0]\n0x834 = 0x01F00000\n[RF1]\n0x470 = 0x5\n");
    // The caller writes the header first, because the value line below it carries no names of its
    // own.
    device.WriteCalibrationResultHead(3);
    EXPECT_EQ(device.WriteCalibrationResultCRValue(3, 1, 0), 0) << "bits 20-24 all set fail";
    device.WriteCalibrationResultHead(2);
    EXPECT_EQ(device.WriteCalibrationResultCRValue(2, 0, 0), 1);
    std::vector<std::string> lines = CalLines();
    // Three lines for each of the two items: title, register names and values. This also guards
    // the index 5 used below.
    ASSERT_GE(lines.size(), 6u) << CalResult();
    EXPECT_EQ(lines[0], "CAL_RC");
    EXPECT_EQ(lines[1], "WF0_834\t");
    EXPECT_EQ(lines[2], "0x01F00000\t");
    EXPECT_EQ(lines[3], "CAL_RX_DCOC");
    EXPECT_EQ(lines[4].rfind("WF0_428\t\tWF0_42C\t\t", 0), 0u);
    std::size_t tabs = 0;
    for (char ch : lines[5])
        tabs += ch == '\t' ? 1 : 0;
    EXPECT_EQ(tabs, 48u) << "48 values, each with its tab";
    // Item 4 has no header here and leaves only a trace line.
    device.WriteCalibrationResultHead(4);
    EXPECT_TRUE(TraceHas("WriteCalibrationResultHead case error"));
}

TEST_F(ZvbCalibrationTest, LiskTypeResultsTakeTheTitleOfTheLowestBitAndTheEventRegisters)
{
    DeviceSystem& device = Attach("usb", 1, kLisk, "[Calibration]\nEventCount = 2\nEventValue = 0xA, 0xB\n");
    // Has to run first: it collects the events whose addresses and values the two writes below put
    // into the file.
    device.CalibrationTest(1, 2);
    // 0x0C has bits 2 and 3 set, and the lower one picks the title. The last argument is 0 for the
    // first write, which adds title and register names; with 1 only a value line follows, so four
    // lines result.
    device.WriteCalibrationResultCRValueLiskType(0x0C, 0, 0);
    device.WriteCalibrationResultCRValueLiskType(0x0C, 0, 1);
    const std::vector<std::string> lines = CalLines();
    ASSERT_EQ(lines.size(), 4u) << CalResult();
    EXPECT_EQ(lines[0], " 2. RX DCOC Cal");
    EXPECT_EQ(lines[1], "CR_00010264\tCR_00010268\t");
    EXPECT_EQ(lines[2], "0x0000000A\t0x0000000B\t");
    EXPECT_EQ(lines[3], lines[2]);
}

TEST_F(ZvbCalibrationTest, TheRobustTestOfNauvWritesOneHeaderAndAValueLinePerRun)
{
    DeviceSystem& device = Attach("usb", 1, kNauv);
    EXPECT_EQ(device.CalibrationRobustTest(12, 3), 1);
    const std::vector<std::string> lines = CalLines();
    // Two header lines and one value line for each of the three runs.
    ASSERT_EQ(lines.size(), 5u) << CalResult();
    EXPECT_EQ(lines[0], "CAL_TX_LPFG");
    EXPECT_EQ(lines[1], "CR_0284\t\tCR_1284\t\t");
    EXPECT_EQ(lines[4], "0x00000000\t0x00000000\t");
    EXPECT_EQ(Notes("calibration item").size(), 3u);
}

TEST_F(ZvbCalibrationTest, TheExpectedDacAndItsGapGoToTheSlotsOfChainAndGroup)
{
    // The gap is twice the difference of the powers and is stored negated as a byte: 15 - 12 = 3
    // dB gives 6, stored as 0xFA, and 1 dB gives 2, stored as 0xFE. The bytes 0x34 and 0x12 are
    // the two halves of the DAC value 0x1234.
    const struct
    {
        const char* what;
        int channelBand, chain, group, measured, target;
        std::vector<std::pair<unsigned, std::uint8_t>> bytes;
    } cases[] = {
        {"equal powers: gap 0", 1, 0, 0, 15, 15, {{0x70, 0x34}, {0x71, 0x00}, {0x72, 0x00}, {0x73, 0x00}}},
        {"3 dB apart: gap 6", 1, 2, 3, 12, 15,
         {{0x7F, 0x34}, {0x80, 0x12}, {0x151, 0x34}, {0x152, 0xFA}, {0x153, 0xFA}, {0x154, 0xFF}}},
        {"1 dB apart: gap 2", 0, 1, 9, 14, 15,
         {{0x58, 0x34}, {0x5E, 0x34}, {0x64, 0x34}, {0x6A, 0x34}, {0x5F, 0xFE}, {0x60, 0xFE}, {0x61, 0xFE}}},
        {"chain 4 writes nothing", 1, 4, 0, 12, 15, {{0x70, 0xAA}}},
        {"group 8 writes nothing", 1, 0, 8, 12, 15, {{0x70, 0xAA}, {0x98, 0xAA}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceSystem& device = Attach("usb", 1, kNauv);
        // In buffer mode the writes land in EEPROMBuffer, where the test can read them.
        device.g_EEPROMBufferMode = 1;
        // 0xAA marks bytes that were not written, which is how the rows with chain 4 and group 8
        // show that nothing happened.
        std::memset(device.EEPROMBuffer, 0xAA, sizeof device.EEPROMBuffer);
        // The call returns 1 even when chain or group is out of range and nothing is stored.
        EXPECT_EQ(device.SendExpectedDac(0, c.channelBand, c.chain, c.group, 36, 0x1234, c.measured, c.target), 1);
        for (const auto& b : c.bytes)
            EXPECT_EQ(device.EEPROMBuffer[b.first], b.second) << std::hex << b.first;
        m_driver->Stop();
    }
    DeviceSystem& device = Attach("usb", 1, kNauv);
    device.g_EEPROMBufferMode = 1;
    std::memset(device.EEPROMBuffer, 0xAA, sizeof device.EEPROMBuffer);
    EXPECT_EQ(device.ResetDacOffset(0, 0, 3, 0), 1);
    // Only the four offset bytes behind 0x6A are cleared; the byte at 0x6A itself stays.
    EXPECT_EQ(ZvbHex(device.EEPROMBuffer + 0x6A, 5), "AA 00 00 00 00");
}

TEST_F(ZvbCalibrationTest, DeviceSettingsReachTheDriver)
{
    DeviceSystem& device = Attach("usb", 1, kNauv);
    EXPECT_EQ(device.UDMAAction(3), 1);
    EXPECT_EQ(device.SetRDDTest(1), 1);
    EXPECT_EQ(Notes("driver command").size(), 2u);
    EXPECT_EQ(device.WIFIPowerOff(), 1);
    EXPECT_EQ(device.SetBufferModeToFW(), 1);
    // The second call still reports success but sends nothing, as the single note below shows.
    EXPECT_EQ(device.SetBufferModeToFW(), 1);
    EXPECT_EQ(Notes("buffer mode").size(), 1u) << "once until the values are reset";
    EXPECT_EQ(device.SetBFEnableToDriver(0, 1, 1, 0, 0, 500), 0) << "BFEnable is off";
    const std::uint8_t data[5] = {1, 2, 3, 4, 5};
    // The data has to be set before the loopback starts; its 5 bytes are what the status and the
    // lengths below report.
    device.HIFTestSetTxData(data, 5);
    EXPECT_EQ(device.HIFTestStartLoopback(), 1);
    unsigned o[6] = {};
    EXPECT_EQ(device.HIFTestGetStatus(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5]), 0) << "RX equals TX";
    EXPECT_EQ(o[3], 5u);
    std::uint8_t tx[8] = {}, rx[4] = {};
    int txLength = sizeof tx, rxLength = sizeof rx;
    EXPECT_EQ(device.HIFTestGetTxRxData(tx, &txLength, rx, &rxLength), 0) << "the RX buffer is too small";
    EXPECT_EQ(txLength, 5);
    // The length needed is reported even though the 4-byte buffer made the call fail.
    EXPECT_EQ(rxLength, 5);
    EXPECT_TRUE(TraceHas("TX input buffer size is too small warning"));
    device.WTBLInit();
    DeviceSystem::SWtblEntryInfo info {};
    EXPECT_EQ(device.WTBLGetEntry234(200, &info), 1);
    // An index beyond the table is limited to the last entry, 127. Its address is 0x28000 + 127 *
    // 20 = 0x289EC.
    EXPECT_EQ(info.index, 127);
    EXPECT_EQ(info.address[0], 0x28000u + 127 * 20);
}

TEST_F(ZvbCalibrationTest, CalibrationStepsSendNothingButRCalibrationInBufferModeSetsTheRfRegisters)
{
    DeviceSystem& device = Attach("usb", 1, kNauv, "[RF0]\n0x38 = 0xFFF0FFFF\n[RF1]\n0x38 = 0x00000001\n");
    // Taken after Attach, which may add journal lines of its own.
    const std::size_t before = m_driver->Journal().size();
    for (unsigned item = 2; item <= 13; ++item) {
        const int arguments[2] = {7, 8};
        device.CalibrationOperation(item, arguments);
    }
    EXPECT_EQ(device.RCalibration(1), 1);
    EXPECT_EQ(m_driver->Journal().size(), before) << "the calibration sender sends nothing";
    EXPECT_TRUE(TraceHas("==> SX + LOGEN Calibration"));
    device.g_EEPROMBufferMode = 1;
    // The low half of this byte, 0xA, goes into bits 16-19 of register 0x38 on both paths.
    // 0xFFF0FFFF becomes 0xFFFAFFFF and 0x00000001 becomes 0x000A0001, with the other bits
    // unchanged.
    device.EEPROMBuffer[0x138] = 0x5A;
    EXPECT_EQ(device.RCalibration(1), 1);
    unsigned wf0 = 0, wf1 = 0;
    device.HwReadRF(0, 0x38, &wf0);
    device.HwReadRF(1, 0x38, &wf1);
    EXPECT_EQ(wf0, 0xFFFAFFFFu);
    EXPECT_EQ(wf1, 0x000A0001u);
}

TEST_F(ZvbCalibrationTest, PowerOffFailsWhenTheChipReportsAWordOtherThanZero)
{
    DeviceSystem& device = Attach("usb", 1, kNauv, "[Calibration]\nPowerOffReply = 1\n");
    // The reply of 1 turns into a failure; the same call without this profile entry returns 1 in
    // the settings test above.
    EXPECT_EQ(device.WIFIPowerOff(), 0);
}

TEST_F(ZvbCalibrationTest, LiskBypassesThroughTheBackEndsCalibrationRequest)
{
    struct SCase { const char* profile; int result; };
    // The second row is the one that proves the open check: its firmware answer is 1, yet the call
    // returns 0 once the device is marked as not open.
    for (const SCase& c : {SCase {"[Calibration]\nResult = 0\n", 0}, SCase {"[Calibration]\nResult = 1\n", 1}}) {
        Attach("usb", 1, kLisk, c.profile);
        EXPECT_EQ(m_engine->PLOX_CalibrationBypassExt(5, 1, 0, 0, 0), c.result) << "the firmware's answer word";
        EXPECT_EQ(Notes("calibration bypass").back(), "calibration bypass 0x5") << "action 2, the item as given";
        m_engine->EtherQA().SetOpenStatus(0);
        EXPECT_EQ(m_engine->PLOX_CalibrationBypassExt(5, 1, 0, 0, 0), 0);
        m_driver->Stop();
    }
}
