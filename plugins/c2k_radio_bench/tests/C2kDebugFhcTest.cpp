// The C2K FHC run, the debug page's registers, self-calibration and IQ dump on the simulated
// handset: the FHC step plan and its requests of both interfaces, the registers the handset keeps,
// the self-calibration's debug text, the dump file and the refusals that send nothing.
#include <cstring>

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "Controller/CC2kBenchCore.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "Controller/CC2kTestItems.h"
#include "QuilSimControl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilThreadSpy.h"
#include "testsupport/QuilWaitFor.h"

namespace {

// Every target of these tests starts with these sections. The closing newline matters, as
// ConnectTarget appends further sections directly behind it.
const char kDebugTarget[] = "[Target]\nModems = 1\n[Modem0]\nServiceType = 3\nRats = C2K\n";

// Copies the bytes out instead of casting the pointer, since a request's fields need not be
// aligned for T. Nothing checks the range, so a test asserts the request's size before it reads
// fields.
template <typename T>
T At(const QByteArray& bytes, int offset)
{
    T value;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

// Three TX channels (100 to 102) against five RX channels (200 to 204), and four PA levels against
// six RX power steps. The uneven lengths are the point: the plan has to fill up the shorter list
// of each pair.
C2kTestFhcConfig ThreeByFive()
{
    C2kTestFhcConfig config{};
    config.band = 1;
    config.stepLength = 10000;
    for (int k = 0; k < 16; ++k) {
        // -1 ends a list; the entries before it are its channels.
        config.txFreq[k] = k < 3 ? std::int16_t(100 + k) : std::int16_t(-1);
        config.rxFreq[k] = k < 5 ? std::int16_t(200 + k) : std::int16_t(-1);
    }
    config.paControlLevel = 4;
    config.rxPowerStep = 6;
    for (int e = 0; e < 8; ++e) {
        // Levels 0, 3, 6 up to 21: a power in a request tells which entry it came from (12 is
        // entry 4).
        config.paLevel[e].pRf = std::int16_t(e * 3);
        config.lnaMode[e] = std::uint8_t(e);
    }
    return config;
}

class C2kDebugFhcTest : public CConnectedTest {
protected:
    static CC2kBenchCore* Core() { return CC2kBenchCore::GetInstance(); }
    // The capability caches are emptied before connecting because a test may connect several times
    // with different [Capability.C2K] sections, as RegistersKeepWhatWasWritten does in its loop.
    void ConnectTarget(const std::string& sections)
    {
        ResetCapabilityCaches();
        ConnectWith(kDebugTarget + sections);
    }
};

// A row of either request is channel x steps + step, so with 6 steps row 29 is channel 4, step 5.
// The plan takes the longer list each way: 5 channels from RX, 6 steps from the RX power steps.
TEST_F(C2kDebugFhcTest, TheFhcPlanRepeatsTheLastChannelAndPowerOfItsLists)
{
    const CC2kTestItems::STarget newer{true, false, false, false};
    CC2kTestItems::SFhcPlan plan;
    QString message;
    ASSERT_TRUE(CC2kTestItems::PlanFhc(newer, ThreeByFive(), &plan, &message));
    EXPECT_EQ(plan.channels, 5);
    EXPECT_EQ(plan.steps, 6);
    EXPECT_EQ(plan.channels * plan.steps, 30);
    const QByteArray v1 = CC2kTestItems::FhcRequestV1(ThreeByFive(), plan);
    ASSERT_EQ(v1.size(), 24024);
    // Both row counts, at 12 and at 16016, are the full 30, although only 3 TX channels are
    // listed. TX rows take 16 bytes from offset 16, RX rows 8 bytes from 16018.
    EXPECT_EQ(At<std::uint16_t>(v1, 12), 30);
    EXPECT_EQ(At<std::uint16_t>(v1, 16016), 30);
    const auto txChannel = [&v1](int i) { return At<std::uint16_t>(v1, 16 + 16 * i + 4); };
    const auto txPower = [&v1](int i) { return At<double>(v1, 16 + 16 * i + 8); };
    EXPECT_EQ(txChannel(2 * 6), 102);
    EXPECT_EQ(txChannel(3 * 6), 102);  // TX channels 3 and 4 repeat channel 2
    EXPECT_EQ(txChannel(4 * 6 + 5), 102);
    EXPECT_EQ(At<std::uint16_t>(v1, 16018 + 8 * (4 * 6) + 2), 204);
    // Powers fall here: entries 7, 6, 5 and 4 give 21, 18, 15 and 12, and four PA levels end
    // there.
    EXPECT_EQ(txPower(0), 21.0);  // PA level entry 7 first
    EXPECT_EQ(txPower(3), 12.0);
    EXPECT_EQ(txPower(4), 12.0);  // steps 4 and 5 repeat step 3's power
    EXPECT_EQ(txPower(5), 12.0);
    EXPECT_EQ(At<std::uint8_t>(v1, 16018 + 8 * 5 + 6), 5);  // LNA mode of RX row 5
    EXPECT_EQ(At<std::uint8_t>(v1, 16 + 16 * 5 + 1), 1);  // a channel's last step
    EXPECT_EQ(At<std::uint8_t>(v1, 16 + 16 * 29 + 1), 2);  // the very last step
    // The older interface differs in more than size: its rows take 32 bytes from offset 512, the
    // levels rise from entry 0, and the very last row is marked 0 where V1 has 2.
    const QByteArray older = CC2kTestItems::FhcRequest(CC2kTestItems::STarget{}, ThreeByFive(), plan);
    ASSERT_EQ(older.size(), 96520);
    EXPECT_EQ(At<std::uint8_t>(older, 512 + 32 * 5), 1);
    EXPECT_EQ(At<std::uint8_t>(older, 512 + 32 * 29), 0);
    EXPECT_EQ(At<double>(older, 512 + 32 * 1 + 8), 3.0);  // rising levels
    EXPECT_EQ(At<std::uint8_t>(older, 64520 + 16 * 1 + 4), 0x31);

    // 10000 ms steps, 8 steps, 16 channels.
    C2kTestFhcConfig longest = ThreeByFive();
    // Both lists are full, with no -1 behind the last channel, so the count has to end at the 16
    // entries by itself.
    for (int k = 0; k < 16; ++k)
        longest.txFreq[k] = longest.rxFreq[k] = std::int16_t(300 + k);
    longest.paControlLevel = 8;
    longest.rxPowerStep = 8;
    ASSERT_TRUE(CC2kTestItems::PlanFhc(newer, longest, &plan, &message));
    // 16 channels x 8 steps are 128 rows: 10000 x 128 / 1000 + 10000 = 11280.
    EXPECT_EQ(plan.timeoutMs, 11280u);
    // Chip type 3 ends a list at 0.
    C2kTestFhcConfig chip3 = ThreeByFive();
    // Only entry 3 becomes 0, entry 4 stays -1. Were 0 taken for a channel, the count would be 4.
    chip3.txFreq[3] = 0;
    ASSERT_TRUE(CC2kTestItems::PlanFhc(CC2kTestItems::STarget{false, true, false, false}, chip3, &plan, &message));
    EXPECT_EQ(plan.txChannels, 3);
    // An empty list is refused before anything is built.
    C2kTestFhcConfig empty = ThreeByFive();
    // Entries 1 and 2 still hold channels, but the list ends at its first -1 and so counts as
    // empty.
    empty.txFreq[0] = -1;
    EXPECT_FALSE(CC2kTestItems::PlanFhc(newer, empty, &plan, &message));
    EXPECT_EQ(message, QString::fromUtf8("The FHC channel lists must both hold a channel."));
}

TEST_F(C2kDebugFhcTest, TheFhcRunFillsItsTablesAndARefusedOneSendsNothing)
{
    ConnectTarget("[Capability.C2K]\nStructVersion = 1\n[C2kRfTest]\nRssiDbm = -60\n");
    C2kTestFhcResult result;
    QString message;
    quilsim::ClearJournal();
    ASSERT_EQ(CC2kTestItems::StartFhc(CC2kTestItems::STarget{true, false, false, false}, ThreeByFive(), &result, &message), 0)
        << message.toStdString();
    // The last journal entry is the run's own call, which carries the plan's timeout.
    EXPECT_EQ(quilsim::Journal().back().timeoutMs, 10300);  // 10000 ms x 30 steps / 1000 + 10000
    // Results are indexed by channel, then step. The simulated RSSI is RssiDbm less the LNA mode
    // less a thousandth of the channel: -60 - 5 - 200 / 1000. The detector reading is the step's
    // power plus a thousandth of the TX channel, 21 + 102 / 1000.
    EXPECT_EQ(result.rssi[0][5], -60 - 5 - 0.2);  // LNA mode 5, RX channel 200
    EXPECT_EQ(result.rssi[4][0], -60 - 0 - 0.204);
    EXPECT_EQ(result.pd[2][0], 21 + 0.102);
    EXPECT_EQ(result.rssi[5][0], 0.0);  // beyond the channels
    C2kTestFhcConfig empty = ThreeByFive();
    empty.rxFreq[0] = -1;
    quilsim::ClearJournal();
    EXPECT_EQ(CC2kTestItems::StartFhc(CC2kTestItems::STarget{true, false, false, false}, empty, &result, &message), 5);
    EXPECT_EQ(quilsim::CallCount("QuilCore_C2K_FhcV1"), 0);
}

TEST_F(C2kDebugFhcTest, RegistersKeepWhatWasWritten)
{
    // The same expectations are run against both structure versions, each on a newly connected
    // target with the registers set anew.
    for (const char* structure : {"StructVersion = 1\n", "StructVersion = 0\nRfId = 4\n"}) {
        ConnectTarget(std::string("[Capability.C2K]\n") + structure +
                      "[C2kRfTest]\nRegisters = bsi:4660:7, mipi:28:0x80, bpi:1:0xFFFFFFFF\n");
        const std::string request =
            R"({"cmdIf":{"request":{"group1":{"memberValue":{"bsiAddr":"4660"}},"group2":{"memberValue":{"mipiAddr":"28"}},)"
            R"("group4":{"groupType":1,"memberProperty":{"rfMode":{"trait":{"dataType":"list","value":["1xRTT","EVDO"]}}},)"
            R"("memberValue":{"rfMode":"EVDO"}}},"response":{"group1":{"memberProperty":{"bsiData":{"trait":{"defaultValue":""}}},)"
            R"("memberValue":{"bsiData":"99"}},"group2":{"memberProperty":{"mipiData":{"trait":{"defaultValue":""}}}},)"
            R"("group4":{"memberProperty":{"bpiData":{"trait":{"defaultValue":""}}}}}}})";
        // Runs a read command and takes the value from the trait's defaultValue in the returned
        // model. The request leaves that field empty, so what is found there was put in by the
        // read. A missing member gives an empty string and fails the comparison.
        const auto read = [&](int command, const char* group, const char* member) {
            const CC2kBenchCore::SResult r = Core()->RunDebugTest(command, request);
            EXPECT_EQ(r.code, 0) << r.message.toStdString();
            return QJsonDocument::fromJson(QByteArray::fromStdString(r.model))
                .object()["cmdIf"].toObject()["response"].toObject()[QLatin1String(group)].toObject()["memberProperty"]
                .toObject()[QLatin1String(member)].toObject()["trait"].toObject()["defaultValue"].toString();
        };
        EXPECT_EQ(read(0, "group1", "bsiData"), QString::fromUtf8("7")) << structure;
        EXPECT_EQ(read(2, "group2", "mipiData"), QString::fromUtf8("128")) << structure;
        EXPECT_EQ(read(6, "group4", "bpiData"), QString::fromUtf8("-1")) << structure;  // as the signed box holds it
        // Command 1 writes the request's bsiData, 99, and the read after it must no longer find
        // the 7 set at connection.
        EXPECT_EQ(Core()->RunDebugTest(1, request).code, 0);
        EXPECT_EQ(read(0, "group1", "bsiData"), QString::fromUtf8("99")) << structure;
        quilsim::ClearJournal();
        EXPECT_EQ(Core()->RunDebugTest(5, request).code, 0);
        EXPECT_EQ(Core()->RunDebugTest(8, request).model, "");
        // rfind from position 0 tests for a prefix. The check for an empty journal comes first, as
        // back() needs an entry.
        EXPECT_TRUE(quilsim::Journal().empty() || quilsim::Journal().back().function.rfind("QuilCore_C2K", 0) != 0);
    }
}

TEST_F(C2kDebugFhcTest, SelfCalibrationTellsTheTargetsDebugMessages)
{
    ConnectTarget("[Capability.C2K]\nStructVersion = 1\n[C2kRfTest]\nSelfCalItems = 9\nSelfCalMessages = 2\n");
    const CC2kBenchCore::SResult r = Core()->RunDebugTest(4, "{}");
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    EXPECT_EQ(r.message, QString::fromUtf8("There are 2 debug messages reported by target\r\n"
                                        "-------------RF self calibration debug information begin-------------\r\n"
                                        "message 0 - RF self calibration step 0 done\r\n"
                                        "message 1 - RF self calibration step 1 done\r\n"
                                        "-------------RF self calibration debug information end---------------"));
    // A count beyond the reply's 256 slots reads the slots there are.
    QByteArray reply(QUIL_MMRF_SELF_CAL_DEBUG_V2_REPLY_SIZE, '\0');
    const std::uint16_t many = 300;
    std::memcpy(reply.data() + 6, &many, 2);
    // Two opening lines and each message end in a line break, the closing line does not: 2 + 256,
    // where an unlimited count would give 2 + 300 and read past the reply.
    EXPECT_EQ(CC2kTestItems::SelfCalDebugText(reply).count(QString::fromUtf8("\r\n")), 2 + 256);
}

TEST_F(C2kDebugFhcTest, AnIqDumpWritesTheSamplesUnchanged)
{
    ConnectTarget("[Capability.C2K]\nStructVersion = 1\n[C2kRfTest]\nIqDumpBytes = 1000\n");
    const std::string request =
        R"({"cmdIf":{"request":{"group5":{"groupType":1,"memberProperty":{"rfMode":{"trait":{"dataType":"list",)"
        R"("value":["1xRTT","EVDO"]}}},"memberValue":{"rfMode":"1xRTT","iqNum":"4","dumpNode":"2"}}}}})";
    const QString file = TempPath(QString::fromUtf8("rx.dmp"));
    const CC2kBenchCore::SResult r = Core()->RunDumpIq(file, request, 1);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    const QByteArray bytes = ReadFile(file);
    ASSERT_EQ(bytes.size(), 1000);
    // The simulated handset's byte i is 7 x i + 1. The cast keeps a byte above 127 from comparing
    // as negative where char is signed.
    EXPECT_EQ(std::uint8_t(bytes.at(3)), 22);  // 7 x 3 + 1
    const CC2kBenchCore::SResult missing = Core()->RunDumpIq(TempPath(QString::fromUtf8("no/such/folder/x.dmp")), request, 0);
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.message, QString::fromUtf8("Open dump file failed"));
    quilsim::ClearJournal();
    const CC2kBenchCore::SResult other = Core()->RunDumpIq(file, request, 3);
    EXPECT_EQ(other.code, 1);
    // The whole journal is empty, so the refusal comes before a device call of any kind.
    EXPECT_TRUE(quilsim::Journal().empty());
}


// The page controller runs the debug page's, the FHC page's and the MIPI page's operations as
// jobs and answers each with its signal.
TEST_F(C2kDebugFhcTest, ThePageControllerAnswersEachOperationWithItsSignal)
{
    ConnectTarget("[Capability.C2K]\nStructVersion = 1\n[C2kRfTest]\nIqDumpBytes = 64\n");
    CC2kRadioBenchCore controller;
    // The spy is attached before the job starts, so its signal cannot be missed. It is declared
    // after the controller and is therefore destroyed first.
    CThreadSpy dumped(&controller, &CC2kRadioBenchCore::Signal_DumpIqDone);
    const QString file = TempPath(QString::fromUtf8("tx.dmp"));
    controller.DumpIqStart(file,
                           R"({"cmdIf":{"request":{"group5":{"groupType":1,"memberProperty":{"rfMode":{"trait":{"dataType":"list",)"
                           R"("value":["1xRTT","EVDO"]}}},"memberValue":{"rfMode":"EVDO","iqNum":"4","dumpNode":"0"}}}}})",
                           1);
    // The answer comes later than the call that starts the job. The wait is an ASSERT because
    // at(0) needs a recorded signal.
    ASSERT_TRUE(QuilWaitFor([&] { return dumped.count() == 1; }, 20000));
    EXPECT_EQ(dumped.at(0).at(0).value<SEachItemOperationResult>().m_resultCode, 0);
    EXPECT_EQ(ReadFile(file).size(), 64);

    CThreadSpy debug(&controller, &CC2kRadioBenchCore::Signal_DebugTestDone);
    controller.DebugTestStart(5, "{}");
    ASSERT_TRUE(QuilWaitFor([&] { return debug.count() == 1; }, 20000));
    EXPECT_EQ(debug.at(0).at(0).value<SEachItemOperationResult>().m_resultCode, 0);

    // An FHC page without channels is refused before the target is asked.
    CThreadSpy fhc(&controller, &CC2kRadioBenchCore::Signal_StartFhcDone);
    quilsim::ClearJournal();
    controller.StartFhc("{}");
    ASSERT_TRUE(QuilWaitFor([&] { return fhc.count() == 1; }, 20000));
    // The same code 5 that CC2kTestItems::StartFhc returns for an empty channel list, here carried
    // by the signal.
    EXPECT_EQ(fhc.at(0).at(0).value<SEachItemOperationResult>().m_resultCode, 5);
    EXPECT_EQ(quilsim::CallCount("QuilCore_C2K_FhcV1"), 0);
}

}  // namespace
