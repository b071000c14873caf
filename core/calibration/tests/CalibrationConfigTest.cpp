// The calibration library's configuration of one round: every byte of the 200-byte record per
// selection, the paths carried beside it, the tester section and the log lines.
#include <cstring>
#include <map>

#include "capability/CC2kCapability.h"
#include "calibration/CCalibrationCtrl.h"
#include "connection/CConnectionCtrl.h"
#include "CCalibrationTestBase.h"
#include "testsupport/CLogCapture.h"
#include "QuilSimControl.h"

namespace {

using Bytes = std::map<int, int>;

SCheckedItemInfoFromUI Item(const QString& name, const QString& setting = QString())
{
    SCheckedItemInfoFromUI item;
    item.m_name = name;
    item.m_hasSetting = !setting.isEmpty();
    item.m_setting = setting;
    return item;
}

SOptionNodeInfoFromUI Option(const QStringList& parents, const QString& name, const QString& setting = QString())
{
    SOptionNodeInfoFromUI option;
    option.m_parents = parents;
    option.m_name = name;
    option.m_hasSetting = !setting.isEmpty();
    option.m_setting = setting;
    return option;
}

SEachRootInfoFromUI Root(const QString& name, const QString& mode, QVector<SCheckedItemInfoFromUI> items,
                         QVector<SOptionNodeInfoFromUI> options = {})
{
    SEachRootInfoFromUI root;
    root.m_rootName = name;
    root.m_rootMode = mode;
    root.m_checkedItems = items;
    root.m_checkedOptions = options;
    return root;
}

// Bytes 80 .. 199: exactly the listed positions hold the listed values, every other one is 0.
void ExpectItemSection(const SCalLibConfig& config, const Bytes& expected, const std::string& what)
{
    for (int offset = 80; offset < 200; ++offset) {
        const auto it = expected.find(offset);
        const int want = it == expected.end() ? 0 : it->second;
        EXPECT_EQ(config.ByteAt(offset), want) << what << ": byte " << offset;
    }
}

// Bytes 0 .. 79: the pointer slots stay 0 on this platform, the tester in all six fields, the
// reset flag, nothing else.
void ExpectFileAndTesterSection(const SCalLibConfig& config, int tester, int reset)
{
    for (int offset = 0; offset < 36; ++offset)
        EXPECT_EQ(config.ByteAt(offset), 0) << "byte " << offset;
    for (int offset : {36, 40, 44, 48, 52, 56})
        EXPECT_EQ(config.IntAt(offset), tester) << "tester field at " << offset;
    for (int offset = 60; offset < 80; ++offset)
        EXPECT_EQ(config.ByteAt(offset), offset == 72 ? reset : 0) << "byte " << offset;
}

class CalibrationConfigTest : public CCalibrationTestBase {
protected:
    void SetUp() override
    {
        CCalibrationTestBase::SetUp();
        m_ctrl = CCalibrationCtrl::GetInstance();
        m_ctrl->SetTwoPortFlag(false);
    }
    void TearDown() override
    {
        m_ctrl->SetTwoPortFlag(false);
        CCalibrationTestBase::TearDown();
    }

    SCalLibConfig Build(QVector<SEachRootInfoFromUI> calRoots, QVector<SEachRootInfoFromUI> testRoots = {})
    {
        SCalTestInfoFromUI info;
        info.m_calRoots = calRoots;
        info.m_testRoots = testRoots;
        info.m_tester = QString::fromUtf8("QSIM Radio Tester 1");
        return m_ctrl->BuildCmd(info);
    }

    CCalibrationCtrl* m_ctrl = nullptr;
};

}  // namespace

TEST_F(CalibrationConfigTest, RecordKeepsTheLibraryLayout)
{
    EXPECT_EQ(sizeof(QUILCalibrationLibrary_COMMON_CFG_TW), 200u);
    SCalLibConfig config;
    config.m_record.gsm_tadc = 1;
    config.m_record.co_vlm_connection = 1;
    config.m_record.tester_index[5] = 0x01020304;
    EXPECT_EQ(config.ByteAt(80), 1);
    EXPECT_EQ(config.ByteAt(193), 1);
    // Little-endian 32-bit fields, as the library reads them.
    EXPECT_EQ(config.ByteAt(56), 0x04);
    EXPECT_EQ(config.ByteAt(59), 0x01);
    config.Clear();
    for (int offset = 0; offset < 200; ++offset)
        ASSERT_EQ(config.ByteAt(offset), 0);
}

TEST_F(CalibrationConfigTest, ItemSectionPerSelection)
{
    const struct {
        const char* what;
        bool twoPort;
        QVector<SEachRootInfoFromUI> cal;
        QVector<SEachRootInfoFromUI> test;
        Bytes bytes;
    } cases[] = {
        {"no roots", false, {}, {}, {}},
        {"GSM TX PCL options, no method", false,
         {Root("GSM", "None", {Item("TX PCL")}, {Option({"TX PCL"}, "GMSK"), Option({"TX PCL"}, "EPSK")})},
         {},
         {{87, 1}, {88, 1}, {94, 1}, {95, 1}}},
        {"GSM items, FHC", false,
         {Root("GSM", "FHC",
               {Item("Path Loss"), Item("W Coefficient"), Item("TX FB DAC"), Item("TX IQ"), Item("TX slope skew"),
                Item("TRX Offset"), Item("TX PCL")},
               {Option({"TX PCL"}, "DC offset Cal."), Option({"TX PCL"}, "TX comp.")})},
         {},
         {{86, 1}, {92, 1}, {82, 1}, {89, 1}, {85, 1}, {90, 1}, {94, 1}, {95, 1}, {98, 1}, {91, 1}}},
        {"GSM unknown and mis-cased items", false,
         {Root("GSM", "Traditional", {Item("TPC"), Item("path loss")})},
         {},
         {{94, 1}, {95, 1}}},
        {"LTE path-loss option without two-port", false,
         {Root("LTE", "FHC", {Item("Path Loss")}, {Option({"Path Loss"}, "2-port Enable MainPath")})},
         {},
         {{134, 1}, {137, 1}}},
        {"LTE path-loss options with two-port", true,
         {Root("LTE", "Traditional", {Item("Path Loss"), Item("TPC")},
               {Option({"Path Loss"}, "2-port Enable MainPath"), Option({"Path Loss"}, "2-port Enable DivPath"),
                Option({"TPC"}, "Sub-band")})},
         {},
         {{134, 1}, {135, 1}, {136, 1}, {138, 1}, {139, 1}, {140, 1}, {143, 1}}},
        {"WCDMA sub-band below its TPC", false,
         {Root("WCDMA", "FHC", {Item("TPC")}, {Option({"TPC"}, "Sub-band")})},
         {},
         {{108, 1}, {109, 1}, {110, 1}}},
        {"WCDMA sub-band without its TPC", false,
         {Root("WCDMA", "None", {Item("Path Loss")}, {Option({"TPC"}, "Sub-band")})},
         {},
         {{107, 1}}},
        {"WCDMA path-loss option", false,
         {Root("WCDMA", "None", {Item("Path Loss")}, {Option({"Path Loss"}, "RXD Check")})},
         {},
         {{107, 1}, {111, 1}}},
        {"TD-SCDMA items", false,
         {Root("TDSCDMA", "FHC", {Item("Path Loss"), Item("TPC")}, {Option({"TPC"}, "Sub-band")})},
         {},
         {{122, 1}, {123, 1}, {124, 1}, {125, 1}}},
        {"NR items with two-port", true,
         {Root("NR", "FHC", {Item("Path Loss"), Item("TPC"), Item("SRS")}, {Option({"TPC"}, "Sub-band")})},
         {},
         {{145, 1}, {146, 1}, {147, 1}, {148, 1}, {149, 1}}},
        {"C2K items", false,
         {Root("C2K", "FHC",
               {Item("Tadc"), Item("Main Path Loss"), Item("Diversity Path Loss && Check"), Item("TPC")},
               {Option({"TPC"}, "Sub-band")})},
         {},
         {{154, 1}, {157, 1}, {161, 1}, {158, 1}, {160, 1}, {159, 1}}},
        {"common temperature ADC", false,
         {Root("Multi-RAT Common item", "", {Item("Temperature ADC"), Item("Co-VLM")})},
         {},
         {{80, 1}, {104, 1}, {119, 1}, {131, 1}}},
        {"crystal items", false,
         {Root("X-tal item", "", {Item("Co-VLM", "LTE"), Item("AFC", "FHC")},
               {Option({"AFC"}, "GSM", "Crystal"), Option({"AFC"}, "WCDMA", "TCVCXO"), Option({"AFC"}, "TDSCDMA"),
                Option({"AFC"}, "LTE", "Crystal"), Option({"AFC"}, "C2K", "Crystal"),
                Option({"X-tal item", "AFC"}, "NR", "Crystal")})},
         {},
         {{192, 1}, {193, 1}, {84, 1}, {81, 1}, {90, 1}, {106, 1}, {121, 1}, {133, 1}, {132, 1}, {156, 1}, {155, 1}}},
        {"Co-VLM on GSM, AFC option below another parent", false,
         {Root("X-tal item", "", {Item("Co-VLM", "GSM"), Item("AFC")}, {Option({"X-tal item", "AFC"}, "GSM", "Crystal")})},
         {},
         {{192, 1}}},
        {"unknown root", false, {Root("ET", "FHC", {Item("Path Loss")})}, {}, {}},
        {"GSM tests in list mode", false,
         {},
         {Root("GSM", "List Mode", {Item("GMSK TX"), Item("EPSK TX"), Item("BER"), Item("TAS TX"), Item("TAS RX")})},
         {{100, 1}, {102, 1}, {101, 1}, {180, 1}, {181, 1}, {103, 1}}},
        {"WCDMA tests", false,
         {},
         {Root("WCDMA", "Traditional",
               {Item("TX"), Item("BER"), Item("TX on/off test"), Item("HSDPA NSFT"), Item("HSUPA NSFT"),
                Item("TAS TX"), Item("TAS RX")})},
         {{113, 1}, {114, 1}, {115, 1}, {116, 1}, {117, 1}, {174, 1}, {175, 1}}},
        {"TD-SCDMA tests in list mode", false,
         {},
         {Root("TDSCDMA", "List Mode", {Item("TX"), Item("RX"), Item("TAS TX"), Item("TAS RX")})},
         {{126, 1}, {127, 1}, {176, 1}, {177, 1}, {130, 1}}},
        {"LTE tests with two-port", true,
         {},
         {Root("LTE", "Traditional", {Item("TX"), Item("RX"), Item("TAS TX"), Item("TAS RX")})},
         {{141, 1}, {142, 1}, {170, 1}, {171, 1}, {144, 1}, {138, 1}, {143, 1}}},
        {"NR tests with two-port", true,
         {},
         {Root("NR", "Traditional", {Item("TX"), Item("RX"), Item("TAS TX"), Item("TAS RX")})},
         {{150, 1}, {151, 1}, {172, 1}, {173, 1}, {152, 1}, {153, 1}}},
        {"C2K tests in list mode", false,
         {},
         {Root("C2K", "List Mode", {Item("TX"), Item("FER"), Item("TAS TX"), Item("TAS RX")})},
         {{163, 1}, {164, 1}, {178, 1}, {179, 1}, {165, 1}}},
        {"crystal test root adds nothing", false, {}, {Root("X-tal item", "", {Item("AFC")}, {Option({"AFC"}, "GSM")})}, {}},
        {"common test root", false,
         {},
         {Root("Multi-RAT Common item", "", {Item("Temperature ADC")})},
         {{80, 1}, {104, 1}, {119, 1}, {131, 1}}},
    };
    for (const auto& c : cases) {
        m_ctrl->SetTwoPortFlag(c.twoPort);
        const SCalLibConfig config = Build(c.cal, c.test);
        ExpectItemSection(config, c.bytes, c.what);
        ExpectFileAndTesterSection(config, 0, 0);
    }
}

TEST_F(CalibrationConfigTest, MethodPositionFollowsTheModeText)
{
    // A chosen method writes the FHC position either way; "None" leaves it as it was; an empty
    // text is a method other than FHC.
    const struct {
        const char* mode;
        int before;
        int after;
    } cases[] = {{"None", 1, 1}, {"None", 0, 0}, {"", 1, 0}, {"Traditional", 1, 0}, {"FHC", 0, 1}};
    for (const auto& c : cases) {
        SCalLibConfig config;
        config.m_record.gsm_fhc = static_cast<std::uint8_t>(c.before);
        config.m_record.lte_fhc = static_cast<std::uint8_t>(c.before);
        m_ctrl->BuildGsmCalCmd(Root("GSM", c.mode, {}), config);
        m_ctrl->BuildLteCalCmd(Root("LTE", c.mode, {}), config);
        EXPECT_EQ(config.ByteAt(90), c.after) << "GSM '" << c.mode << "'";
        EXPECT_EQ(config.ByteAt(137), c.after) << "LTE '" << c.mode << "'";
    }
    // Test methods are written whatever the mode.
    SCalLibConfig config;
    config.m_record.gsm_test_list_mode = 1;
    m_ctrl->BuildGsmTestCmd(Root("GSM", "None", {}), config);
    EXPECT_EQ(config.ByteAt(103), 0);
}

TEST_F(CalibrationConfigTest, FilePathsTravelBesideTheRecord)
{
    CLogCapture log;
    SFileInfoFromUI files;
    files.m_cfgFilePath = "C:/cal/flow.cfg";
    files.m_iniFilePath = "C:/cal/flow.ini";
    files.m_resultFolderPath = "C:/out";
    files.m_resultFileName = "run1";
    files.m_apDbFilePath = "C:/db/ap.db";
    SCalLibConfig config;
    m_ctrl->BuildFileConfigCmd(files, config);

    EXPECT_EQ(config.Path(SCalLibConfig::ePathCfg), "C:/cal/flow.cfg");
    EXPECT_EQ(config.Path(SCalLibConfig::ePathIni), "C:/cal/flow.ini");
    EXPECT_EQ(config.Path(SCalLibConfig::ePathLog), "C:/out\\run1.log");
    EXPECT_EQ(config.Path(SCalLibConfig::ePathOutput), "C:/out\\run1.cal");
    EXPECT_EQ(config.Path(SCalLibConfig::ePathResult), "C:/out");
    EXPECT_EQ(config.Path(SCalLibConfig::ePathSpDb), "C:/db/ap.db");
    EXPECT_FALSE(config.HasPath(SCalLibConfig::ePathMdDb));

    const QUILCalibrationLibrary_COMMON_CFG_Ptrs ptrs = config.Pointers();
    EXPECT_EQ(QString::fromUtf16(ptrs.log_path), "C:/out\\run1.log");
    EXPECT_EQ(QString::fromUtf16(ptrs.cal_result_path), "C:/out");
    EXPECT_EQ(ptrs.md_nvram_database_path, nullptr);
    for (int offset = 0; offset < 200; ++offset)
        EXPECT_EQ(config.ByteAt(offset), 0) << "the paths leave the record untouched, byte " << offset;

    // A copy owns its texts.
    SCalLibConfig copy = config;
    config.SetPath(SCalLibConfig::ePathLog, "elsewhere");
    EXPECT_EQ(QString::fromUtf16(copy.Pointers().log_path), "C:/out\\run1.log");

    for (const char* line : {"Build file ------- ", "      cfg_path: C:/cal/flow.cfg", "      ini_path: C:/cal/flow.ini",
                             "      cal_result_path: C:/out", "      log_path: C:/out\\run1.log",
                             "      output_path: C:/out\\run1.cal", "      sp_nvram_database_path: C:/db/ap.db",
                             "      md_nvram_database_path: "})
        EXPECT_TRUE(log.Has(line)) << line;
}

TEST_F(CalibrationConfigTest, ModemDatabaseOfTheCurrentConnection)
{
    ConnectWith(R"INI(
[Target]
Modems = 1
[Modem0]
Images = 2
)INI");
    SFileInfoFromUI files = ExistingFiles();
    files.m_mdDbFiles.clear();
    SMdDbFileInfoFromUI sw1;
    sw1.m_label = "MD DB file(MD1, SW1)-From file...";
    sw1.m_source = 1;
    sw1.m_path = "/db/sw1.db";
    SMdDbFileInfoFromUI sw2 = sw1;
    sw2.m_label = "MD DB file(MD1, SW2)-From file...";
    sw2.m_path = "/db/sw2.db";
    files.m_mdDbFiles << sw1 << sw2;

    SCalLibConfig config;
    m_ctrl->BuildFileConfigCmd(files, config);
    EXPECT_EQ(config.Path(SCalLibConfig::ePathMdDb), "/db/sw1.db");

    ASSERT_EQ(CConnectionCtrl::GetInstance()->SwitchMdTypeInternal(0, 1), 0);
    m_ctrl->BuildFileConfigCmd(files, config);
    EXPECT_EQ(config.Path(SCalLibConfig::ePathMdDb), "/db/sw2.db");

    files.m_mdDbFiles.removeLast();
    m_ctrl->BuildFileConfigCmd(files, config);
    EXPECT_FALSE(config.HasPath(SCalLibConfig::ePathMdDb));
}

TEST_F(CalibrationConfigTest, TesterSection)
{
    const struct {
        const char* tester;
        bool reset;
        int index;
    } cases[] = {
        {"QSIM Radio Tester 2", false, 1},
        {"QSIM Radio Tester 2  ( Support: GSM |LTE | )", true, 1},
        {"QSIM Custom Tester", true, 16},
        {"Unknown Tester", false, -1},
        {"qsim radio tester 1", false, -1},
    };
    for (const auto& c : cases) {
        CLogCapture log;
        SCalLibConfig config;
        m_ctrl->BuildTesterCmd(c.tester, c.reset, config);
        ExpectFileAndTesterSection(config, c.index, c.reset ? 1 : 0);
        ExpectItemSection(config, {}, c.tester);
        EXPECT_TRUE(log.Has("Build tester cmd ------- ")) << c.tester;
        EXPECT_TRUE(log.Has(QString::fromUtf8("      reset flag: %1").arg(c.reset ? 1 : 0))) << c.tester;
        EXPECT_TRUE(log.Has("      2-port flag: 0")) << c.tester;
    }
    CLogCapture log;
    SCalLibConfig config;
    m_ctrl->BuildTesterCmd("QSIM Radio Tester 2", false, config);
    EXPECT_TRUE(log.Has("      tester: QSIM Radio Tester 2"));
    EXPECT_TRUE(log.Has("Build tester ------- QSIM Radio Tester 2"));
}

TEST_F(CalibrationConfigTest, LogLinesNameRootsItemsAndOptions)
{
    CLogCapture log;
    Build({Root("GSM", "None", {Item("TX PCL"), Item("TX slope skew")}, {Option({"TX PCL"}, "GMSK")}),
           Root("X-tal item", "", {Item("Co-VLM", "GSM")})},
          {Root("LTE", "Traditional", {Item("TX")})});
    for (const char* line : {"BuildCmd ------- ", "BuildCmd -------  root: GSM", "    Gsm calibration checked item: TX PCL 24",
                             "        option item GMSK", "    Gsm calibration checked item: TX slope skew 26",
                             "BuildCmd -------  root: X-tal item", "   XCal checked item: Co-VLM 2",
                             "      Co-Vlm way: GSM", "    Lte testing checked item: TX 101"})
        EXPECT_TRUE(log.Has(line)) << line;
    EXPECT_FALSE(log.Has("BuildCmd -------  root: LTE"));  // test roots are not announced
}

TEST_F(CalibrationConfigTest, TwoPortOfGsmWcdmaAndC2kFollowsTheTargetCapability)
{
    m_ctrl->SetTwoPortFlag(true);
    // Without a target nothing is known: the positions stay 0.
    SCalLibConfig config = Build({Root("GSM", "None", {}), Root("WCDMA", "None", {})}, {Root("C2K", "List Mode", {})});
    EXPECT_EQ(config.ByteAt(99), 0);
    EXPECT_EQ(config.ByteAt(112), 0);
    EXPECT_EQ(config.ByteAt(162), 0);

    ConnectWith(R"INI(
[Modem0]
Rats = GSM, WCDMA, LTE, C2K
)INI");
    CC2kCapability fresh;  // the C2K cache is emptied by building a view, not by a connection
    config = Build({Root("GSM", "None", {}), Root("WCDMA", "None", {})}, {Root("C2K", "List Mode", {})});
    EXPECT_EQ(config.ByteAt(99), 1);
    EXPECT_EQ(config.ByteAt(112), 1);
    EXPECT_EQ(config.ByteAt(162), 1);

    m_ctrl->SetTwoPortFlag(false);
    config = Build({Root("GSM", "None", {})});
    EXPECT_EQ(config.ByteAt(99), 0);
}

TEST_F(CalibrationConfigTest, TwoPortStaysOffOnTargetsWithoutTheCapability)
{
    ConnectWith(R"INI(
[Capability.GSM]
Features = FHC, PathLoss, TxPcl
[Capability.WCDMA]
Features = HsdpaNsft, Crystal
)INI");
    m_ctrl->SetTwoPortFlag(true);
    const SCalLibConfig config = Build({Root("GSM", "None", {}), Root("WCDMA", "None", {})});
    EXPECT_EQ(config.ByteAt(99), 0);
    EXPECT_EQ(config.ByteAt(112), 0);
}
