// The lab-tuning start of the calibration library beside the simulated target: the checks of its
// record, one item per tuning flag, the status reports, the result log and journal, the stop
// word and failing items.
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include <QFile>

#include "QUILCalibrationLibrary.h"
#include "SimFixture.h"

namespace {

std::vector<std::string> g_tuneReports;
std::atomic<std::int32_t>* g_tuneStopWord = nullptr;
std::string g_tuneStopAt;  // a report that begins with this asks for a stop

void CollectTuning(S_QUILCalibrationLibrary_STATUS_T status)
{
    g_tuneReports.push_back(status.text);
    if (!g_tuneStopAt.empty() && g_tuneStopWord != nullptr && g_tuneReports.back().rfind(g_tuneStopAt, 0) == 0)
        g_tuneStopWord->store(QUIL_CALLIB_STOP_REQUESTED);
}

// A tuning request whose paths live in the object.
struct STuneRequest {
    QUILCalibrationLibrary_BenchTuner_Request request{};
    std::u16string paths[5];
    bool present[5] = {true, true, true, true, true};

    const QUILCalibrationLibrary_BenchTuner_Request* Get()
    {
        const char16_t** fields[5] = {&request.paths.cfg_path, &request.paths.ini_path, &request.paths.log_path,
                                     &request.paths.output_path, &request.paths.cal_result_path};
        for (int i = 0; i < 5; ++i)
            *fields[i] = present[i] ? paths[i].c_str() : nullptr;
        return &request;
    }
};

class SimBenchTuner : public CSimFixture {
protected:
    void SetUp() override
    {
        CSimFixture::SetUp();
        g_tuneReports.clear();
        g_tuneStopAt.clear();
        m_stop.store(0);
        g_tuneStopWord = &m_stop;
    }
    void TearDown() override
    {
        g_tuneStopWord = nullptr;
        CSimFixture::TearDown();
    }

    QuilContext ConnectAndInit()
    {
        const QuilContext ctx = Connect();
        EXPECT_EQ(QUILCalibrationLibrary_Init(ctx), QUIL_CALLIB_OK);
        return ctx;
    }

    // Existing CFG and INI files, results into "tune" (the files joined with "\"), tester 0.
    STuneRequest Request()
    {
        STuneRequest r;
        r.paths[0] = WriteFile("tune/flow.cfg", "[tweaks]\n").toStdU16String();
        r.paths[1] = WriteFile("tune/flow.ini", "[General]\n").toStdU16String();
        r.paths[2] = (TempPath("tune/res") + "\\0.log").toStdU16String();
        r.paths[3] = (TempPath("tune/res") + "\\0.cal").toStdU16String();
        r.paths[4] = TempPath("tune/res").toStdU16String();
        for (std::int32_t& tester : r.request.cfg.tester)
            tester = 0;
        r.request.cfg.resetTester = 1;
        return r;
    }

    int Start(QuilContext ctx, STuneRequest& r)
    {
        return QUILCalibrationLibrary_BenchTunerStart(ctx, r.Get(), &CollectTuning, &m_stop);
    }

    std::atomic<std::int32_t> m_stop{0};
};

}  // namespace

TEST_F(SimBenchTuner, FlowRunsOneItemPerFlagInFlagOrder)
{
    const QuilContext ctx = ConnectAndInit();
    STuneRequest r = Request();
    std::uint8_t* flags = r.request.cfg.tuning_flags;
    flags[QUIL_BT_DPD_LTE_PATH_DELAY_SEARCH] = 1;
    flags[QUIL_BT_ET_LTE_GC_SEARCH] = 1;
    flags[QUIL_BT_ET_LTE_PATH_DELAY_SEARCH] = 1;
    flags[QUIL_BT_MULTIPORT_TUNING] = 1;
    r.request.cfg.powerSupply = 1;
    ASSERT_EQ(Start(ctx, r), QUIL_CALLIB_OK);

    EXPECT_EQ(g_tuneReports.front(),
              "Start tuning flow: 3 item(s), tester QSIM Radio Tester 1, power supply 1, multiport 1");
    EXPECT_EQ(g_tuneReports[1], "[1/3] ET LTE GC Search");
    EXPECT_EQ(g_tuneReports[3], "[2/3] ET LTE Path Delay Search");
    EXPECT_EQ(g_tuneReports[5], "[3/3] DPD LTE Path Delay Search");
    EXPECT_EQ(g_tuneReports.back(), "Tuning flow done: 3 item(s) passed");
    EXPECT_TRUE(WasCalledWith("QUILCalibrationLibrary_BenchTunerStart",
                              "flags=0000000001010001000000000000000000010000;tester=0;power=1;passed=3;total=3"));
    EXPECT_EQ(EntriesOf("QUILCalibrationLibrary_Item:DPD/LTE Path Delay Search").size(), 1u);
    QFile log(TempPath("tune/res/0.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Tuning flow done: 3 item(s) passed"));
}

TEST_F(SimBenchTuner, RecordIsCheckedBeforeAnyItemRuns)
{
    struct SCase {
        const char* what;
        void (*change)(STuneRequest&, const QString& folder);
        int result;
        const char* report;  // the last report
    };
    const SCase cases[] = {
        {"no CFG path", [](STuneRequest& r, const QString&) { r.present[0] = false; }, QUIL_CALLIB_INVALID_ARGUMENT,
         "Missing path: cfg_path"},
        {"no INI path for an ET item", [](STuneRequest& r, const QString&) { r.paths[1].clear(); },
         QUIL_CALLIB_INVALID_ARGUMENT, "Missing path: ini_path"},
        {"no INI path for sweeps only",
         [](STuneRequest& r, const QString&) {
             r.paths[1].clear();
             r.request.cfg.tuning_flags[QUIL_BT_ET_LTE_GC_SEARCH] = 0;
             r.request.cfg.tuning_flags[QUIL_BT_GSM_CRYSTAL_AFC_SWEEP] = 1;
         },
         QUIL_CALLIB_OK, "Tuning flow done: 1 item(s) passed"},
        {"CFG is a folder", [](STuneRequest& r, const QString& folder) { r.paths[0] = folder.toStdU16String(); },
         QUIL_CALLIB_FILE_ERROR, nullptr},
        {"unknown tester in the last slot", [](STuneRequest& r, const QString&) { r.request.cfg.tester[3] = 5; },
         QUIL_CALLIB_TESTER_ERROR, "Unknown tester index 5"},
        {"no tester", [](STuneRequest& r, const QString&) { r.request.cfg.tester[0] = -1; },
         QUIL_CALLIB_TESTER_ERROR, "Unknown tester index -1"},
        {"path too long", [](STuneRequest& r, const QString&) { r.paths[3].append(300, u'x'); },
         QUIL_CALLIB_PATH_TOO_LONG, "Path too long: output_path exceeds 259 characters"},
    };
    const QuilContext ctx = ConnectAndInit();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_tuneReports.clear();
        quilsim::ClearJournal();
        STuneRequest r = Request();
        r.request.cfg.tuning_flags[QUIL_BT_ET_LTE_GC_SEARCH] = 1;
        c.change(r, TempPath("tune"));
        EXPECT_EQ(Start(ctx, r), c.result);
        ASSERT_FALSE(g_tuneReports.empty());
        if (c.report != nullptr) {
            EXPECT_EQ(g_tuneReports.back(), c.report);
        }
        if (c.result != QUIL_CALLIB_OK) {
            EXPECT_TRUE(EntriesOf("QUILCalibrationLibrary_Item:ET/LTE GC Search").empty());
        }
    }

    // Without the library's initialisation nothing runs.
    ASSERT_EQ(QUILCalibrationLibrary_DeInit(ctx), QUIL_CALLIB_OK);
    STuneRequest r = Request();
    EXPECT_EQ(Start(ctx, r), QUIL_CALLIB_NOT_INITIALISED);
}

TEST_F(SimBenchTuner, StopWordAndFailingItemsEndTheFlow)
{
    UseProfile("[Calibration]\nItemTime = 600000\n");
    const QuilContext ctx = ConnectAndInit();
    STuneRequest r = Request();
    r.request.cfg.tuning_flags[QUIL_BT_ET_LTE_GC_SEARCH] = 1;
    r.request.cfg.tuning_flags[QUIL_BT_LTE_CRYSTAL_AFC_SWEEP] = 1;
    g_tuneStopAt = "[1/2]";
    EXPECT_EQ(Start(ctx, r), QUIL_CALLIB_STOPPED);
    EXPECT_EQ(g_tuneReports.back(), "Calibration flow stopped by user during ET LTE GC Search");

    // A word already set ends the flow before its first item.
    g_tuneStopAt.clear();
    EXPECT_EQ(Start(ctx, r), QUIL_CALLIB_STOPPED);
    EXPECT_EQ(g_tuneReports.back(), "Calibration flow stopped by user before ET LTE GC Search");

    UseProfile("[Target]\nName = Phone\n");
    qputenv("QUIL_SIM_FAULTS", "QUILCalibrationLibrary_Item:LTE Tuning/LTE Crystal AFC Sweep=12");
    const QuilContext again = ConnectAndInit();
    m_stop.store(0);
    EXPECT_EQ(Start(again, r), 12);
    EXPECT_EQ(g_tuneReports.back(), "Calibration flow failed at LTE Tuning LTE Crystal AFC Sweep");
}
