// The calibration flow library and the instrument library beside the simulated target: the
// library's state, the checks of a configuration, the flow with its status reports, result log
// and output file, the stop word, failing items and injected faults, and the tester table.
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>

#include "QUILCalibrationLibrary.h"
#include "QUILInstrumentLibrary.h"
#include "SimFixture.h"

namespace {

struct SReport {
    int kind;
    bool isError;
    std::string text;
};

std::vector<SReport> g_reports;
std::atomic<std::int32_t>* g_stopWord = nullptr;
std::string g_stopAt;  // a report text that begins with this asks for a stop

void Collect(S_QUILCalibrationLibrary_STATUS_T status)
{
    ASSERT_NE(std::memchr(status.text, '\0', sizeof(status.text)), nullptr);
    g_reports.push_back({status.kind, status.is_error != 0, status.text});
    if (!g_stopAt.empty() && g_stopWord != nullptr && g_reports.back().text.rfind(g_stopAt, 0) == 0)
        g_stopWord->store(QUIL_CALLIB_STOP_REQUESTED);
}

std::vector<std::string> Texts()
{
    std::vector<std::string> texts;
    for (const SReport& report : g_reports)
        texts.push_back(report.text);
    return texts;
}

// A start request whose paths live in the object.
struct SRequest {
    QUILCalibrationLibrary_Start_Request request{};
    std::u16string paths[7];
    bool present[7] = {true, true, true, true, true, true, true};

    const QUILCalibrationLibrary_Start_Request* Get()
    {
        const char16_t** fields[7] = {&request.ptrs.cfg_path,        &request.ptrs.ini_path,
                                     &request.ptrs.log_path,        &request.ptrs.output_path,
                                     &request.ptrs.cal_result_path, &request.ptrs.sp_nvram_database_path,
                                     &request.ptrs.md_nvram_database_path};
        for (int i = 0; i < 7; ++i)
            *fields[i] = present[i] ? paths[i].c_str() : nullptr;
        return &request;
    }
};

std::u16string U16(const QString& text)
{
    return text.toStdU16String();
}

class SimCalibration : public CSimFixture {
protected:
    void SetUp() override
    {
        CSimFixture::SetUp();
        g_reports.clear();
        g_stopAt.clear();
        m_stop.store(0);
        g_stopWord = &m_stop;
    }
    void TearDown() override
    {
        g_stopWord = nullptr;
        CSimFixture::TearDown();
    }

    QuilContext ConnectAndInit()
    {
        const QuilContext ctx = Connect();
        EXPECT_EQ(QUILCalibrationLibrary_Init(ctx), QUIL_CALLIB_OK);
        return ctx;
    }

    // Existing CFG and INI files, results into "res" (given with "\" separators), tester 0,
    // no items.
    SRequest Request()
    {
        SRequest r;
        r.paths[0] = U16(WriteFile("cal/flow.cfg", "[tweaks]\n"));
        r.paths[1] = U16(WriteFile("cal/flow.ini", "[General]\n"));
        r.paths[2] = U16(TempPath("res") + "\\SN1.log");
        r.paths[3] = U16(TempPath("res") + "\\SN1.cal");
        r.paths[4] = U16(TempPath("res"));
        r.paths[5] = u"";
        r.present[6] = false;
        for (std::int32_t& tester : r.request.cfg.tester_index)
            tester = 0;
        return r;
    }

    int Start(QuilContext ctx, SRequest& r) { return QUILCalibrationLibrary_Start(ctx, r.Get(), &Collect, &m_stop); }

    std::vector<std::string> ItemRuns() const
    {
        std::vector<std::string> items;
        for (const quilsim::JournalEntry& entry : quilsim::Journal())
            if (entry.function.rfind("QUILCalibrationLibrary_Item:", 0) == 0)
                items.push_back(entry.function.substr(std::strlen("QUILCalibrationLibrary_Item:")));
        return items;
    }

    std::atomic<std::int32_t> m_stop{0};
};

}  // namespace

TEST_F(SimCalibration, LibraryIsInitialisedForOneConnection)
{
    EXPECT_EQ(QUILCalibrationLibrary_Init(nullptr), QUIL_CALLIB_NOT_CONNECTED);
    const QuilContext ctx = Connect();
    EXPECT_EQ(QUILCalibrationLibrary_Init(ctx), QUIL_CALLIB_OK);
    EXPECT_EQ(QUILCalibrationLibrary_DeInit(ctx), QUIL_CALLIB_OK);
    EXPECT_EQ(QUILCalibrationLibrary_DeInit(ctx), QUIL_CALLIB_NOT_INITIALISED);

    // A start without initialise is refused with a report.
    SRequest r = Request();
    EXPECT_EQ(Start(ctx, r), QUIL_CALLIB_NOT_INITIALISED);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_TRUE(g_reports[0].isError);
    EXPECT_EQ(g_reports[0].text, "Calibration library is not initialised");

    // Initialised for an earlier connection is not initialised for this one.
    EXPECT_EQ(QUILCalibrationLibrary_Init(ctx), QUIL_CALLIB_OK);
    const QuilContext again = Connect();
    EXPECT_EQ(Start(again, r), QUIL_CALLIB_NOT_INITIALISED);
    EXPECT_EQ(Start(ctx, r), QUIL_CALLIB_NOT_CONNECTED);
    EXPECT_EQ(EntriesOf("QUILCalibrationLibrary_Start").size(), 3u);
}

TEST_F(SimCalibration, StartChecksItsArguments)
{
    const QuilContext ctx = ConnectAndInit();
    SRequest r = Request();
    EXPECT_EQ(QUILCalibrationLibrary_Start(ctx, nullptr, &Collect, &m_stop), QUIL_CALLIB_INVALID_ARGUMENT);
    EXPECT_EQ(QUILCalibrationLibrary_Start(ctx, r.Get(), nullptr, &m_stop), QUIL_CALLIB_INVALID_ARGUMENT);
    EXPECT_EQ(QUILCalibrationLibrary_Start(ctx, r.Get(), &Collect, nullptr), QUIL_CALLIB_INVALID_ARGUMENT);
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(SimCalibration, ConfigurationIsCheckedBeforeAnyItemRuns)
{
    UseProfile(R"INI(
[Testers]
Tester0 = Alpha
Tester0Rats = GSM, LTE:test
Tester1 = Beta
)INI");
    const QuilContext ctx = ConnectAndInit();
    const QString tooLong = "/" + QString(QUIL_CALLIB_MAX_PATH_CHARS, 'x');
    const struct {
        const char* what;
        void (*change)(SRequest&, const QString&);
        int result;
        const char* report;  // beginning of the refusal
    } cases[] = {
        {"missing CFG", [](SRequest& r, const QString&) { r.paths[0] = u"/nonexistent/flow.cfg"; }, QUIL_CALLIB_FILE_ERROR,
         "Can't open CFG file: /nonexistent/flow.cfg"},
        {"INI is a folder", [](SRequest& r, const QString&) { r.paths[1] = u"/"; }, QUIL_CALLIB_FILE_ERROR,
         "Can't open INI file: /"},
        {"missing modem database",
         [](SRequest& r, const QString&) {
             r.present[6] = true;
             r.paths[6] = u"/nonexistent/md.db";
         },
         QUIL_CALLIB_FILE_ERROR, "Can't open MD NVRAM database: /nonexistent/md.db"},
        {"path too long", [](SRequest& r, const QString& text) { r.paths[2] = U16(text); }, QUIL_CALLIB_PATH_TOO_LONG,
         "Path too long: log_path exceeds 259 characters"},
        {"no log path", [](SRequest& r, const QString&) { r.present[2] = false; }, QUIL_CALLIB_INVALID_ARGUMENT,
         "Missing path: log_path"},
        {"no tester", [](SRequest& r, const QString&) { r.request.cfg.tester_index[3] = -1; }, QUIL_CALLIB_TESTER_ERROR,
         "Unknown tester index -1"},
        {"index without a tester", [](SRequest& r, const QString&) { r.request.cfg.tester_index[0] = 2; },
         QUIL_CALLIB_TESTER_ERROR, "Unknown tester index 2"},
        {"tester cannot calibrate LTE", [](SRequest& r, const QString&) { r.request.cfg.lte_tpc = 1; },
         QUIL_CALLIB_TESTER_ERROR, "Tester Alpha does not support LTE calibration"},
        {"tester cannot test WCDMA", [](SRequest& r, const QString&) { r.request.cfg.wcdma_test_ber = 1; },
         QUIL_CALLIB_TESTER_ERROR, "Tester Alpha does not support WCDMA testing"},
        {"modem without NR",
         [](SRequest& r, const QString&) {
             for (std::int32_t& tester : r.request.cfg.tester_index)
                 tester = 1;
             r.request.cfg.nr_srs = 1;
         },
         QUIL_CALLIB_ERROR, "Modem 0 does not support NR (NR SRS)"},
    };
    for (const auto& c : cases) {
        g_reports.clear();
        quilsim::ClearJournal();
        SRequest r = Request();
        r.request.cfg.gsm_path_loss = 1;
        c.change(r, tooLong);
        EXPECT_EQ(Start(ctx, r), c.result) << c.what;
        ASSERT_FALSE(g_reports.empty()) << c.what;
        EXPECT_TRUE(g_reports.back().isError) << c.what;
        EXPECT_EQ(g_reports.back().text, c.report) << c.what;
        EXPECT_TRUE(ItemRuns().empty()) << c.what;
    }
}

TEST_F(SimCalibration, TemperatureAdcIsRefusedOnTheC2kModem)
{
    UseProfile("[Modem0]\nServiceType = 3\n");
    const QuilContext ctx = ConnectAndInit();
    SRequest r = Request();
    r.request.cfg.lte_tadc = 1;
    EXPECT_EQ(Start(ctx, r), QUIL_CALLIB_ERROR);
    EXPECT_EQ(g_reports.back().text, "Multi-RAT Common item Temperature ADC is not available on the C2K modem");
}

TEST_F(SimCalibration, FlowRunsTheChosenItemsInOrder)
{
    const QuilContext ctx = ConnectAndInit();
    SRequest r = Request();
    QUILCalibrationLibrary_COMMON_CFG_TW& cfg = r.request.cfg;
    cfg.lte_test_tx = 1;
    cfg.gsm_tx_pcl_dc_offset = 1;  // an option alone selects its item
    cfg.gsm_path_loss = 1;
    cfg.gsm_afc = 1;
    cfg.co_vlm = 1;
    cfg.co_vlm_connection = 1;
    cfg.lte_tadc = 1;
    cfg.tester_reset = 1;
    ASSERT_EQ(Start(ctx, r), QUIL_CALLIB_OK);

    const std::vector<std::string> items = {"Multi-RAT Common item/Temperature ADC", "GSM/AFC", "X-tal item/Co-VLM",
                                            "GSM/Path Loss", "GSM/TX PCL", "LTE/TX"};
    EXPECT_EQ(ItemRuns(), items);
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 2u + 2 * items.size() + 1);
    EXPECT_EQ(texts[0], "Start calibration flow: 6 item(s), tester QSIM Radio Tester 1, modem 0 image 0");
    EXPECT_EQ(texts[1], "Reset tester QSIM Radio Tester 1");
    EXPECT_EQ(texts[2], "[1/6] Multi-RAT Common item Temperature ADC");
    EXPECT_EQ(texts[3], "Multi-RAT Common item Temperature ADC: PASS");
    EXPECT_EQ(texts[12], "[6/6] LTE TX");
    EXPECT_EQ(texts.back(), "Calibration flow done: 6 item(s) passed");
    EXPECT_EQ(g_reports[2].kind, QUIL_CALLIB_STATUS_PROGRESS);
    EXPECT_EQ(g_reports[3].kind, QUIL_CALLIB_STATUS_RESULT);
    EXPECT_EQ(g_reports.back().kind, QUIL_CALLIB_STATUS_FLOW);
    for (const SReport& report : g_reports)
        EXPECT_FALSE(report.isError) << report.text;

    // "\" separated the file names from the folder.
    const QByteArray output = [&] {
        QFile file(TempPath("res/SN1.cal"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    EXPECT_TRUE(output.contains("Items=Multi-RAT Common item/Temperature ADC, GSM/AFC, X-tal item/Co-VLM, "
                                "GSM/Path Loss, GSM/TX PCL, LTE/TX"));
    // The result log is appended to, run after run.
    ASSERT_EQ(Start(ctx, r), QUIL_CALLIB_OK);
    QFile log(TempPath("res/SN1.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count("Calibration flow done: 6 item(s) passed"), 2);
    EXPECT_TRUE(QDir(TempPath("res")).entryList(QDir::Files | QDir::Hidden).size() == 2);
}

TEST_F(SimCalibration, CoVlmNeedsTheRatOfItsConnection)
{
    UseProfile("[Modem0]\nRats = GSM\n");
    const QuilContext ctx = ConnectAndInit();
    SRequest r = Request();
    r.request.cfg.co_vlm = 1;
    EXPECT_EQ(Start(ctx, r), QUIL_CALLIB_OK);
    r.request.cfg.co_vlm_connection = 1;
    EXPECT_EQ(Start(ctx, r), QUIL_CALLIB_ERROR);
    EXPECT_EQ(g_reports.back().text, "Modem 0 does not support LTE (X-tal item Co-VLM)");
}

TEST_F(SimCalibration, StopWordIsReadBeforeEachItem)
{
    const QuilContext ctx = ConnectAndInit();
    SRequest r = Request();
    r.request.cfg.gsm_path_loss = 1;
    r.request.cfg.gsm_tx_iq = 1;
    r.request.cfg.gsm_trx_offset = 1;
    g_stopAt = "[2/3]";
    EXPECT_EQ(Start(ctx, r), QUIL_CALLIB_STOPPED);
    EXPECT_EQ(ItemRuns(), std::vector<std::string>({"GSM/Path Loss", "GSM/TX IQ"}));
    EXPECT_EQ(g_reports.back().text, "Calibration flow stopped by user before GSM TRX Offset");
    EXPECT_FALSE(QFile::exists(TempPath("res/SN1.cal")));

    // A word already set stops the flow before its first item; any other value goes on.
    g_stopAt.clear();
    quilsim::ClearJournal();
    EXPECT_EQ(Start(ctx, r), QUIL_CALLIB_STOPPED);
    EXPECT_TRUE(ItemRuns().empty());
    m_stop.store(QUIL_CALLIB_STOP_REQUESTED + 1);
    EXPECT_EQ(Start(ctx, r), QUIL_CALLIB_OK);
}

TEST_F(SimCalibration, ItemsFailOnRequest)
{
    UseProfile("[Calibration]\nFailItems = gsm/tx iq, LTE/RX\n");
    const QuilContext ctx = ConnectAndInit();
    SRequest r = Request();
    r.request.cfg.gsm_path_loss = 1;
    r.request.cfg.gsm_tx_iq = 1;
    r.request.cfg.gsm_trx_offset = 1;
    EXPECT_EQ(Start(ctx, r), QUIL_CALLIB_ITEM_FAILED);
    EXPECT_EQ(ItemRuns(), std::vector<std::string>({"GSM/Path Loss", "GSM/TX IQ"}));
    ASSERT_GE(g_reports.size(), 2u);
    EXPECT_EQ(g_reports[g_reports.size() - 2].text, "GSM TX IQ: FAIL (8)");
    EXPECT_TRUE(g_reports[g_reports.size() - 2].isError);
    EXPECT_EQ(g_reports.back().text, "Calibration flow failed at GSM TX IQ");
    EXPECT_FALSE(QFile::exists(TempPath("res/SN1.cal")));
    QFile log(TempPath("res/SN1.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("ERROR GSM TX IQ: FAIL (8)"));

    // From the second run of the item on, the injected result.
    UseProfile("[Target]\nName = Phone\n");
    qputenv("QUIL_SIM_FAULTS", "QUILCalibrationLibrary_Item:GSM/TRX Offset=13@2");
    const QuilContext again = ConnectAndInit();
    quilsim::ClearJournal();
    EXPECT_EQ(Start(again, r), QUIL_CALLIB_OK);
    EXPECT_EQ(Start(again, r), 13);
    EXPECT_EQ(g_reports[g_reports.size() - 2].text, "GSM TRX Offset: FAIL (13)");
}

TEST_F(SimCalibration, LibraryCallsFailOnRequest)
{
    qputenv("QUIL_SIM_FAULTS", "QUILCalibrationLibrary_Init=21@2, QUILCalibrationLibrary_Start=22@2,"
                               "QUILCalibrationLibrary_DeInit=23");
    quilsim::Reset();
    const QuilContext ctx = Connect();
    EXPECT_EQ(QUILCalibrationLibrary_Init(ctx), QUIL_CALLIB_OK);
    EXPECT_EQ(QUILCalibrationLibrary_Init(ctx), 21);
    SRequest r = Request();
    EXPECT_EQ(Start(ctx, r), QUIL_CALLIB_OK);
    g_reports.clear();
    EXPECT_EQ(Start(ctx, r), 22);
    EXPECT_TRUE(g_reports.empty());
    EXPECT_EQ(EntriesOf("QUILCalibrationLibrary_Start").back().detail, "fault=injected");
    EXPECT_EQ(QUILCalibrationLibrary_DeInit(ctx), 23);
}

TEST_F(SimCalibration, ItemsTakeTheirTimeAndAStopEndsTheItemUnderWay)
{
    UseProfile("[Calibration]\nItemTime = 600000\n");
    const QuilContext ctx = ConnectAndInit();
    SRequest r = Request();
    r.request.cfg.gsm_path_loss = 1;
    r.request.cfg.gsm_tx_iq = 1;
    r.request.cfg.gsm_trx_offset = 1;
    // The first item's own time: the stop comes as the first item begins.
    g_stopAt = "[1/3]";
    EXPECT_EQ(Start(ctx, r), QUIL_CALLIB_STOPPED);
    EXPECT_TRUE(ItemRuns().empty());
    EXPECT_EQ(g_reports.back().text, "Calibration flow stopped by user during GSM Path Loss");
    EXPECT_TRUE(WasCalledWith("QUILCalibrationLibrary_Start", "stopped=1;passed=0;total=3"));

    UseProfile("[Calibration]\nItemTime = -1\n");
    const QuilContext again = ConnectAndInit();
    EXPECT_EQ(Start(again, r), QUIL_CALLIB_ERROR);
    EXPECT_EQ(EntriesOf("QUILCalibrationLibrary_Start").back().detail,
              "profile=[Calibration] ItemTime expects 0 to 600000 milliseconds, not '-1'");
}

TEST_F(SimCalibration, ProfileErrorsFailTheCallsThatReadThem)
{
    UseProfile("[Calibration]\nFailItems = GSM\n[Testers]\nTester0 = Alpha\nTester0Rats = GSM, FM\n");
    const QuilContext ctx = ConnectAndInit();
    SRequest r = Request();
    EXPECT_EQ(Start(ctx, r), QUIL_CALLIB_ERROR);
    EXPECT_EQ(EntriesOf("QUILCalibrationLibrary_Start").back().detail.rfind("profile=[Testers] Tester0Rats", 0), 0u);
    char name[QUIL_INSTR_NAME_CAPACITY];
    EXPECT_EQ(QUILInstrumentLibrary_GetTesterName(0, name, sizeof(name)), QUIL_INSTR_ERROR);

    UseProfile("[Calibration]\nFailItems = GSM\n");
    const QuilContext again = ConnectAndInit();
    EXPECT_EQ(Start(again, r), QUIL_CALLIB_ERROR);
    EXPECT_EQ(EntriesOf("QUILCalibrationLibrary_Start").back().detail,
              "profile=[Calibration] FailItems expects '<category>/<item>', not 'GSM'");
}

TEST_F(SimCalibration, DefaultTesters)
{
    const struct {
        int index;
        const char* name;
        bool all;
    } cases[] = {{0, "QSIM Radio Tester 1", true}, {1, "QSIM Radio Tester 2", true}, {2, "", false},
                 {15, "", false},                  {16, "QSIM Custom Tester", true}};
    for (const auto& c : cases) {
        char name[QUIL_INSTR_NAME_CAPACITY] = "junk";
        EXPECT_EQ(QUILInstrumentLibrary_GetTesterName(c.index, name, sizeof(name)), QUIL_INSTR_OK);
        EXPECT_STREQ(name, c.name);
        for (int rat = 0; rat < QUIL_INSTR_RAT_COUNT; ++rat) {
            std::int32_t cal = -1;
            std::int32_t test = -1;
            EXPECT_EQ(QUILInstrumentLibrary_GetTesterSupport(c.index, rat, &cal, &test), QUIL_INSTR_OK);
            EXPECT_EQ(cal, c.all ? 1 : 0);
            EXPECT_EQ(test, c.all ? 1 : 0);
        }
    }
}

TEST_F(SimCalibration, TesterTableOfTheProfileAndItsArgumentChecks)
{
    UseProfile("[Testers]\nTester4 = Bench Box\nTester4Rats = LTE:cal, NR:test, C2K\n");
    std::int32_t cal = -1;
    std::int32_t test = -1;
    const struct {
        int rat;
        int cal;
        int test;
    } support[] = {{QUIL_INSTR_RAT_GSM, 0, 0}, {QUIL_INSTR_RAT_LTE, 1, 0}, {QUIL_INSTR_RAT_NR, 0, 1}, {QUIL_INSTR_RAT_C2K, 1, 1}};
    for (const auto& s : support) {
        EXPECT_EQ(QUILInstrumentLibrary_GetTesterSupport(4, s.rat, &cal, &test), QUIL_INSTR_OK);
        EXPECT_EQ(cal, s.cal) << s.rat;
        EXPECT_EQ(test, s.test) << s.rat;
    }
    char name[QUIL_INSTR_NAME_CAPACITY];
    EXPECT_EQ(QUILInstrumentLibrary_GetTesterName(0, name, sizeof(name)), QUIL_INSTR_OK);
    EXPECT_STREQ(name, "");  // with the section, only the testers it names exist

    char small[9] = "x";
    EXPECT_EQ(QUILInstrumentLibrary_GetTesterName(4, small, sizeof(small)), QUIL_INSTR_BUFFER_TOO_SMALL);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(QUILInstrumentLibrary_GetTesterName(17, name, sizeof(name)), QUIL_INSTR_INVALID_ARGUMENT);
    EXPECT_EQ(QUILInstrumentLibrary_GetTesterName(-1, name, sizeof(name)), QUIL_INSTR_INVALID_ARGUMENT);
    EXPECT_EQ(QUILInstrumentLibrary_GetTesterName(0, nullptr, 10), QUIL_INSTR_INVALID_ARGUMENT);
    EXPECT_EQ(QUILInstrumentLibrary_GetTesterSupport(4, 6, &cal, &test), QUIL_INSTR_INVALID_ARGUMENT);
    EXPECT_EQ(cal, 0);
    EXPECT_EQ(QUILInstrumentLibrary_GetTesterSupport(4, 0, nullptr, &test), QUIL_INSTR_INVALID_ARGUMENT);

    qputenv("QUIL_SIM_FAULTS", "QUILInstrumentLibrary_GetTesterSupport=1");
    EXPECT_EQ(QUILInstrumentLibrary_GetTesterSupport(4, QUIL_INSTR_RAT_C2K, &cal, &test), 1);
    EXPECT_EQ(cal, 0);
    EXPECT_EQ(test, 0);
}
