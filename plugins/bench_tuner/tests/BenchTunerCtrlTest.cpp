// The lab tuning's controller against the connected simulated target and the calibration
// library stand-in: the tuning items each capability profile offers, the tuning record a
// selection gives, the tester, power-supply and INI look-ups, and a flow with its result log,
// a failing item and a stop before and during it.
#include "BenchTunerTestSupport.h"
#include "Controller/CBenchTunerCtrl.h"
#include "calibration/CShareLibInitSentry.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilWaitFor.h"

#include <QtConcurrentRun>

#include <atomic>
#include <cstring>
#include <set>

namespace {

class BenchTunerCtrlTest : public CConnectedTest {
protected:
    CBenchTunerCtrl* Ctrl() const { return CBenchTunerCtrl::GetInstance(); }

    // Files that exist, results into "res".
    SFileInfoFromUI Files(const QString& name = QString::fromUtf8("SN1"))
    {
        SFileInfoFromUI files;
        files.m_cfgFilePath = WriteFile("in/flow.cfg", "[tweaks]\n");
        files.m_iniFilePath = WriteFile("in/flow.ini", "[General]\n");
        files.m_resultFolderPath = TempPath("res");
        files.m_resultFileName = name;
        QDir().mkpath(TempPath("res"));
        return files;
    }

    STuningInfoFromUI EtRun()
    {
        STuningInfoFromUI info;
        info.m_roots << TuningRoot("ET", {"LTE GC Search", "LTE Path Delay Search"});
        info.m_tester = "QSIM Radio Tester 1";
        info.m_powerSupply = "None";
        info.m_fileInfo = Files();
        return info;
    }
};

TEST_F(BenchTunerCtrlTest, TheOfferFollowsTheCapabilitiesOfEachProfile)
{
    struct SCase {
        const char* what;
        const char* profile;
        QStringList offer;
    };
    const QString none;
    const SCase cases[] = {
        {"default handset", "",
         {"ET: ", "DPD: WCDMA Path Delay Search", "APT: ", "T-Put: ", "GSM Tuning: GSM Saturate and Noise Floor",
          "LTE Tuning: LTE Crystal AFC Sweep"}},
        {"LTE ET and DPD version 3 on band information 4",
         "[Capability.LTE]\nEtVersion = 3\nDpdVersion = 3\n",
         {"ET: LTE GC Search, LTE Path Delay Search, LTE RF Gain Index Search",
          "DPD: LTE Path Delay Search, WCDMA Path Delay Search", "APT: ", "T-Put: ",
          "GSM Tuning: GSM Saturate and Noise Floor", "LTE Tuning: LTE Crystal AFC Sweep"}},
        {"ET version 1 on band information 2 with the word at 232 for version 1: PA bias tuning twice",
         "[Capability.LTE]\nEtVersion = 1\nBandInfoVersion = 2\nOffset232Version = 1\n",
         {"ET: LTE GC and Delay Search, LTE PA Bias Tuning, LTE PA Bias Tuning", "DPD: WCDMA Path Delay Search",
          "APT: ", "T-Put: ", "GSM Tuning: GSM Saturate and Noise Floor", "LTE Tuning: LTE Crystal AFC Sweep"}},
        {"ET version 4 on band information 5",
         "[Capability.LTE]\nEtVersion = 4\nBandInfoVersion = 5\nOffset232Version = 3\n",
         {"ET: LTE GC Search, LTE Path Delay Search", "DPD: WCDMA Path Delay Search", "APT: ", "T-Put: ",
          "GSM Tuning: GSM Saturate and Noise Floor", "LTE Tuning: LTE Crystal AFC Sweep"}},
        {"ET version 0", "[Capability.LTE]\nEtVersion = 0\n",
         {"ET: LTE GC and Delay Search", "DPD: WCDMA Path Delay Search", "APT: ", "T-Put: ",
          "GSM Tuning: GSM Saturate and Noise Floor", "LTE Tuning: LTE Crystal AFC Sweep"}},
        {"multi-RAT masks 28 and 36 with LTE", "[Capability.MMRF]\nWord28Rats = LTE\nWord36Rats = LTE\n",
         {"ET: LTE GC and Delay Search", "DPD: LTE Path Delay Search, WCDMA Path Delay Search", "APT: ", "T-Put: ",
          "GSM Tuning: GSM Saturate and Noise Floor", "LTE Tuning: LTE Crystal AFC Sweep"}},
        {"DPD version 2 on band information 2 (no LTE DPD), APT by the mask at 96",
         "[Capability.LTE]\nDpdVersion = 2\nBandInfoVersion = 2\n[Capability.MMRF]\nWord96Rats = LTE\n",
         {"ET: ", "DPD: WCDMA Path Delay Search", "APT: LTE PA Bias Tuning", "T-Put: ",
          "GSM Tuning: GSM Saturate and Noise Floor", "LTE Tuning: LTE Crystal AFC Sweep"}},
        {"WCDMA T-Put, GSM crystal sweep",
         "[Capability.WCDMA]\nRxPathLossVersion = 1\nDpdBands = 1\n[Capability.GSM]\nFeatures = RxLossTlf, PathLoss, V5\n",
         {"ET: ", "DPD: WCDMA Path Delay Search", "APT: ", "T-Put: Wcdma T-Put Tuning",
          "GSM Tuning: GSM Crystal AFC Sweep, GSM Saturate and Noise Floor", "LTE Tuning: LTE Crystal AFC Sweep"}},
        {"no T-Put without byte 92", "[Capability.WCDMA]\nRxPathLossVersion = 2\nDpdBands = 2\nDpdVersion = none\n",
         {"ET: ", "DPD: ", "APT: ", "T-Put: ", "GSM Tuning: GSM Saturate and Noise Floor",
          "LTE Tuning: LTE Crystal AFC Sweep"}},
        {"NR ET", "[Modem0]\nRats = GSM, WCDMA, LTE, NR\n",
         {"ET: NR GC Search, NR Path Delay Search", "DPD: WCDMA Path Delay Search", "APT: ", "T-Put: ",
          "GSM Tuning: GSM Saturate and Noise Floor", "LTE Tuning: LTE Crystal AFC Sweep"}},
        {"C2K modem with a DPD profile", "[Modem0]\nServiceType = 3\nRats = C2K\n[Capability.C2K]\nDpdProfileBands = 0\n",
         {"ET: ", "DPD: C2K Path Delay Search", "APT: ", "T-Put: ", "GSM Tuning: ", "LTE Tuning: "}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetCapabilityCaches();
        ConnectWith(c.profile);
        const STuningInfo info = Ctrl()->GetInfo();
        EXPECT_TRUE(info.m_isValid);
        EXPECT_TRUE(info.m_message.isEmpty());
        EXPECT_EQ(OfferedItems(info), c.offer);
        for (const SAllItemByRoot& root : info.m_roots)
            EXPECT_EQ(root.m_hasItems, !root.m_items.isEmpty()) << root.m_rootName.toStdString();
        EXPECT_EQ(info.m_testers, QStringList({"QSIM Radio Tester 1", "QSIM Radio Tester 2", "QSIM Custom Tester"}));
    }
}

// Every window collects the init info on a pool thread of its own, from the one controller: two
// collections at once each get the whole answer.
TEST_F(BenchTunerCtrlTest, TwoCollectionsAtOnceEachGetTheWholeInfo)
{
    Connect();
    const QStringList expected = OfferedItems(Ctrl()->GetInfo());
    for (int round = 0; round < 8; ++round) {
        QFuture<STuningInfo> first = QtConcurrent::run([this] { return Ctrl()->GetInfo(); });
        QFuture<STuningInfo> second = QtConcurrent::run([this] { return Ctrl()->GetInfo(); });
        EXPECT_EQ(OfferedItems(first.result()), expected);
        EXPECT_EQ(OfferedItems(second.result()), expected);
    }
}

TEST_F(BenchTunerCtrlTest, TheRecordSetsTheBytesOfTheSelectedItemsAndNoOthers)
{
    Connect();
    struct SCase {
        const char* what;
        QVector<SEachRootInfoFromUI> roots;
        bool multiport;
        std::set<int> bytes;  // of 64 .. 83
    };
    const SCase cases[] = {
        {"ET and DPD", {TuningRoot("ET", {"LTE GC Search", "LTE Path Delay Search"}), TuningRoot("DPD", {"LTE Path Delay Search"})},
         false, {68, 69, 71}},
        {"an item of another category", {TuningRoot("APT", {"LTE GC Search"})}, false, {}},
        {"two roots of one category", {TuningRoot("ET", {"LTE GC Search"}), TuningRoot("ET", {"LTE PA Bias Tuning"})},
         false, {65, 68}},
        {"the sweeps and T-Put",
         {TuningRoot("GSM Tuning", {"GSM Crystal AFC Sweep", "GSM Saturate and Noise Floor"}),
          TuningRoot("LTE Tuning", {"LTE Crystal AFC Sweep"}), TuningRoot("T-Put", {"Wcdma T-Put Tuning"})},
         false, {74, 75, 76, 77}},
        {"PA bias tuning of three categories, NR",
         {TuningRoot("APT", {"LTE PA Bias Tuning"}), TuningRoot("DPD", {"LTE PA Bias Tuning", "NR PA Bias Tuning"}),
          TuningRoot("ET", {"NR GC Search", "NR Path Delay Search", "NR PA Bias Tuning", "LTE GC and Delay Search",
                            "LTE RF Gain Index Search"})},
         false, {64, 66, 67, 70, 78, 79, 80, 82}},
        {"a root that is no category, multiport", {TuningRoot("Other", {"LTE GC Search"})}, true, {81}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        STuningInfoFromUI info;
        info.m_roots = c.roots;
        info.m_isMultiportTuning = c.multiport;
        info.m_tester = "QSIM Radio Tester 2";
        info.m_powerSupply = "Agilent E3631A";
        const SBenchTunerCommand cmd = Ctrl()->BuildCmd(info);
        unsigned char bytes[sizeof(cmd.m_cfg)];
        std::memcpy(bytes, &cmd.m_cfg, sizeof(bytes));
        for (int offset = 64; offset < 84; ++offset)
            EXPECT_EQ(bytes[offset], c.bytes.count(offset) ? 1 : 0) << "byte " << offset;
        EXPECT_EQ(bytes[32], 1);  // the tester is always reset
        for (int offset : {0, 4, 8, 12, 16, 20, 24, 28, 36, 40})
            EXPECT_EQ(bytes[offset], 0) << "byte " << offset;
        EXPECT_EQ(cmd.m_cfg.powerSupply, 1);
        for (std::int32_t tester : cmd.m_cfg.tester)
            EXPECT_EQ(tester, 1);
    }
}

TEST_F(BenchTunerCtrlTest, TesterPowerSupplyPathsAndIniNeed)
{
    Connect();
    const struct {
        const char* text;
        int tester;
    } testers[] = {{"QSIM Radio Tester 2  ( Support: GSM | )", 1},
                   {"QSIM Radio Tester 1", 0},
                   {"QSIM Custom Tester", 16},
                   {"Bench box", -1}};
    for (const auto& t : testers) {
        STuningInfoFromUI info;
        info.m_tester = t.text;
        const SBenchTunerCommand cmd = Ctrl()->BuildCmd(info);
        for (std::int32_t slot : cmd.m_cfg.tester)
            EXPECT_EQ(slot, t.tester) << t.text;
    }
    const struct {
        const char* text;
        int power;
    } supplies[] = {{"None", 0}, {"Agilent E3631A", 1}, {"Agilent E3631A or None", 0}, {"Bench supply", -1}, {"", -1}};
    for (const auto& s : supplies)
        EXPECT_EQ(CBenchTunerShareLibCtrl::GetPowerSupplyFromString(s.text), s.power) << s.text;

    STuningInfoFromUI info;
    info.m_fileInfo.m_cfgFilePath = "C:/cfg/a.cfg";
    info.m_fileInfo.m_resultFolderPath = "C:/res";
    info.m_fileInfo.m_resultFileName = "0";
    const SBenchTunerCommand cmd = Ctrl()->BuildCmd(info);
    EXPECT_EQ(cmd.m_logPath, u"C:/res\\0.log");
    EXPECT_EQ(cmd.m_outputPath, u"C:/res\\0.cal");
    EXPECT_EQ(cmd.m_resultPath, u"C:/res");
    EXPECT_EQ(cmd.m_cfgPath, u"C:/cfg/a.cfg");
    const QUILCalibrationLibrary_BenchTuner_Request request = cmd.Request();
    EXPECT_EQ(request.paths.log_path, cmd.m_logPath.c_str());

    const struct {
        QVector<SEachRootInfoFromUI> roots;
        bool needsIni;
    } ini[] = {{{TuningRoot("GSM Tuning", {"GSM Crystal AFC Sweep"}), TuningRoot("LTE Tuning", {"LTE Crystal AFC Sweep"})}, false},
               {{TuningRoot("GSM Tuning", {"GSM Crystal AFC Sweep"}), TuningRoot("T-Put", {"Wcdma T-Put Tuning"})}, true},
               {{TuningRoot("APT", {"LTE PA Bias Tuning"})}, true},
               {{TuningRoot("ET", {"GSM Crystal AFC Sweep"})}, false},
               {{}, false}};
    for (const auto& c : ini) {
        STuningInfoFromUI selection;
        selection.m_roots = c.roots;
        EXPECT_EQ(CBenchTunerCtrl::IsNeedIniFile(selection), c.needsIni);
    }
    EXPECT_EQ(CBenchTunerShareLibCtrl::GetTuningItemByName("LTE PA Bias Tuning", 10)->m_id, 41);
    EXPECT_EQ(CBenchTunerShareLibCtrl::GetTuningItemByName("LTE PA Bias Tuning", 7)->m_id, 120);
    EXPECT_EQ(CBenchTunerShareLibCtrl::GetTuningItemById(99)->m_id, 120);
}

TEST_F(BenchTunerCtrlTest, AFlowRunsAndAFailureCarriesTheLibrarysLastError)
{
    Connect();
    CShareLibInitSentry sentry;
    ASSERT_EQ(sentry.GetResult().m_resultCode, 0);
    const STuningInfoFromUI info = EtRun();
    SEachItemOperationResult result = Ctrl()->StartFlow(info);
    EXPECT_EQ(result.m_resultCode, 0) << result.m_message.toStdString();
    EXPECT_EQ(result.m_itemName, "QUILCalibrationLibrary_BenchTuner_Start");
    const QString log = ReadText(TempPath("res/SN1.log"));
    EXPECT_TRUE(log.contains("ID (Result file name) = SN1\n")) << log.toStdString();
    EXPECT_TRUE(log.contains(QString(92, '*')));
    EXPECT_TRUE(log.contains("Tuning flow done: 2 item(s) passed"));
    EXPECT_TRUE(WasCalledWith("QUILCalibrationLibrary_BenchTunerStart",
                              "flags=0000000001010000000000000000000000000000;tester=0;power=0;passed=2;total=2"));

    // The library reads its item faults at each call.
    qputenv("QUIL_SIM_FAULTS", "QUILCalibrationLibrary_Item:ET/LTE Path Delay Search=12");
    result = Ctrl()->StartFlow(info);
    qunsetenv("QUIL_SIM_FAULTS");
    EXPECT_EQ(result.m_resultCode, 206);
    EXPECT_EQ(result.m_message, "Start calibration failed - Calibration flow failed at ET LTE Path Delay Search");
}

TEST_F(BenchTunerCtrlTest, AStopBeforeTheFlowHasNoEffectAndOneDuringItEndsItWithCode4)
{
    Connect();
    {
        // A stop before the flow is cleared by the flow's start.
        CShareLibInitSentry sentry;
        Ctrl()->Stop();
        EXPECT_EQ(Ctrl()->StartFlow(EtRun()).m_resultCode, 0);
    }

    ConnectWith("[Calibration]\nItemTime = 600000\n");
    CShareLibInitSentry sentry;
    ASSERT_EQ(sentry.GetResult().m_resultCode, 0);
    std::atomic<bool> itemStarted{false};
    QStringList statuses;
    std::mutex statusMutex;
    const QMetaObject::Connection watch = QObject::connect(
        Ctrl(), &CShareLibCtrl::Signal_CalibrationRuntimeStatusUpdate, Ctrl(),
        [&](QString status, bool isInfo) {
            std::lock_guard<std::mutex> lock(statusMutex);
            statuses << (isInfo ? QString() : QString::fromUtf8("E:")) + status;
            if (status.startsWith("[1/2]"))
                itemStarted = true;
        },
        Qt::DirectConnection);
    QFuture<SEachItemOperationResult> flow = QtConcurrent::run([&] { return Ctrl()->StartFlow(EtRun()); });
    ASSERT_TRUE(QuilWaitFor([&] { return itemStarted.load(); }, 20000));
    EXPECT_EQ(Ctrl()->Stop().m_resultCode, 0);
    ASSERT_TRUE(QuilWaitFor([&] { return flow.isFinished(); }, 20000));
    QObject::disconnect(watch);
    EXPECT_EQ(flow.result().m_resultCode, 4);
    EXPECT_TRUE(ReadText(TempPath("res/SN1.log")).endsWith("Calibration is terminated by user"));
    std::lock_guard<std::mutex> lock(statusMutex);
    EXPECT_TRUE(statuses.contains("Try to stop calibration...(It may take few minutes.)"));
    EXPECT_EQ(statuses.last(), "E:General: Calibration is terminated by user");
}

}  // namespace
