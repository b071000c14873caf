// The calibration library's category and item tables with their look-ups, the selection
// records, and the text helpers the flow relies on (connection labels, trailing numbers).
#include <climits>
#include <cstring>

#include <gtest/gtest.h>

#include "calibration/CCalibrationCtrl.h"
#include "calibration/CShareLibCtrl.h"
#include "calibration/CalLibTables.h"
#include "calibration/CalibrationRecords.h"

namespace {

struct SRow {
    int id;
    const char* name;
};

template <int N>
void ExpectTable(const SCalLibItem (&table)[N], std::initializer_list<SRow> expected)
{
    ASSERT_EQ(static_cast<int>(expected.size()), N);
    int i = 0;
    for (const SRow& row : expected) {
        EXPECT_EQ(table[i].m_id, row.id) << "row " << i;
        EXPECT_STREQ(table[i].m_name, row.name) << "row " << i;
        ++i;
    }
}

// Keeps the category rows as they were: the collection's fields are process-wide.
class CategoryRowsGuard {
public:
    CategoryRowsGuard() { std::memcpy(m_saved, CalLibCategoryTable, sizeof(m_saved)); }
    ~CategoryRowsGuard() { std::memcpy(CalLibCategoryTable, m_saved, sizeof(m_saved)); }

private:
    SCalLibCategory m_saved[kCalLibCategoryCount];
};

SEachRootInfoFromUI TableRoot(const QString& name, QVector<QString> items = {}, QVector<SOptionNodeInfoFromUI> options = {})
{
    SEachRootInfoFromUI root;
    root.m_rootName = name;
    for (const QString& item : items) {
        SCheckedItemInfoFromUI checked;
        checked.m_name = item;
        root.m_checkedItems << checked;
    }
    root.m_checkedOptions = options;
    return root;
}

SOptionNodeInfoFromUI TableOption(const QStringList& parents, const QString& name)
{
    SOptionNodeInfoFromUI option;
    option.m_parents = parents;
    option.m_name = name;
    return option;
}

}  // namespace

TEST(CalLibTables, CategoryRowsStartAsGiven)
{
    const struct {
        int id;
        const char* name;
        int connection;
    } expected[] = {{0, "Multi-RAT Common item", 0}, {1, "X-tal item", 4}, {2, "GSM", 0},   {3, "WCDMA", 0},
                    {4, "TDSCDMA", 0},               {5, "C2K", 0},        {6, "LTE", 0},   {7, "NR", 0},
                    {8, "ET", 0},                    {9, "DPD", 0},        {10, "APT", 0},  {11, "T-Put", 0},
                    {12, "GSM Tuning", 0},           {13, "LTE Tuning", 0}, {14, "End", 5}};
    ASSERT_EQ(static_cast<int>(sizeof(expected) / sizeof(expected[0])), kCalLibCategoryCount);
    for (int i = 0; i < kCalLibCategoryCount; ++i) {
        EXPECT_EQ(CalLibCategoryTable[i].m_id, expected[i].id);
        EXPECT_STREQ(CalLibCategoryTable[i].m_name, expected[i].name);
        EXPECT_EQ(CalLibCategoryTable[i].m_rootConnectionType, expected[i].connection) << expected[i].name;
    }
}

TEST(CalLibTables, ItemTablesHoldEveryRowAndEndWithTheEndRow)
{
    ExpectTable(CalLibCalItemTable,
                {{1, "Temperature ADC"}, {2, "Co-VLM"}, {3, "AFC"}, {21, "Path Loss"}, {22, "W Coefficient"},
                 {23, "TX FB DAC"}, {24, "TX PCL"}, {25, "TX IQ"}, {26, "TX slope skew"}, {27, "TRX Offset"},
                 {41, "Path Loss"}, {42, "TPC"}, {61, "Path Loss"}, {62, "TPC"}, {81, "Tadc"}, {82, "Main Path Loss"},
                 {83, "Diversity Path Loss && Check"}, {84, "TPC"}, {101, "Path Loss"}, {102, "TPC"},
                 {121, "Path Loss"}, {122, "TPC"}, {123, "SRS"}, {140, "End"}});
    ExpectTable(CalLibTestItemTable,
                {{21, "GMSK TX"}, {22, "EPSK TX"}, {23, "BER"}, {24, "TAS TX"}, {25, "TAS RX"}, {41, "TX"},
                 {42, "BER"}, {43, "TX on/off test"}, {44, "HSDPA NSFT"}, {45, "HSUPA NSFT"}, {46, "TAS TX"},
                 {47, "TAS RX"}, {61, "TX"}, {62, "RX"}, {63, "TAS TX"}, {64, "TAS RX"}, {81, "TX"}, {82, "FER"},
                 {83, "TAS TX"}, {84, "TAS RX"}, {101, "TX"}, {102, "RX"}, {103, "TAS TX"}, {104, "TAS RX"},
                 {121, "TX"}, {122, "RX"}, {123, "TAS TX"}, {124, "TAS RX"}, {140, "End"}});
}

TEST(CalLibTables, NameLookUpsStayWithinTheCategoryBlock)
{
    const struct {
        bool testTable;
        const char* name;
        int category;
        int id;
    } cases[] = {
        {false, "TPC", ECalLibCategory_C2k, 84},
        {false, "TPC", ECalLibCategory_Lte, 102},
        {false, "TPC", ECalLibCategory_Gsm, 140},  // GSM has no TPC
        {false, "Path Loss", ECalLibCategory_Wcdma, 41},
        {false, "Path Loss", ECalLibCategory_Nr, 121},
        {false, "TX slope skew", ECalLibCategory_Gsm, 26},
        {false, "Diversity Path Loss && Check", ECalLibCategory_C2k, 83},
        {false, "AFC", ECalLibCategory_Xtal, 3},
        {false, "Temperature ADC", ECalLibCategory_MultiRatCommon, 1},
        {false, "Co-VLM", 8, 2},      // any other category looks in the common block
        {false, "tpc", ECalLibCategory_C2k, 140},  // names compare with case
        {false, "SRS", ECalLibCategory_Lte, 140},
        {true, "TX", ECalLibCategory_Lte, 101},
        {true, "TX", ECalLibCategory_Wcdma, 41},
        {true, "FER", ECalLibCategory_C2k, 82},
        {true, "TAS RX", ECalLibCategory_Nr, 124},
        {true, "TAS RX", ECalLibCategory_Gsm, 25},
        {true, "AFC", ECalLibCategory_Xtal, 140},  // no test block outside the RATs
        {true, "GMSK TX", ECalLibCategory_Wcdma, 140},
    };
    for (const auto& c : cases) {
        const SCalLibItem& row = c.testTable ? CCalibrationCtrl::GetTestItemByName(c.name, c.category)
                                             : CCalibrationCtrl::GetCalItemByName(c.name, c.category);
        EXPECT_EQ(row.m_id, c.id) << c.name << " in category " << c.category;
    }
}

TEST(CalLibTables, IdLookUpsAnswerTheRowsThemselves)
{
    EXPECT_EQ(&CCalibrationCtrl::GetCategoryById(6), &CalLibCategoryTable[6]);
    EXPECT_EQ(&CCalibrationCtrl::GetCategoryByName("LTE"), &CalLibCategoryTable[6]);
    EXPECT_EQ(CCalibrationCtrl::GetCategoryById(99).m_id, kCalLibCategoryEndId);
    EXPECT_EQ(CCalibrationCtrl::GetCategoryByName("lte").m_id, kCalLibCategoryEndId);
    EXPECT_EQ(CCalibrationCtrl::GetCategoryByName("End").m_id, kCalLibCategoryEndId);
    EXPECT_EQ(CCalibrationCtrl::GetCategoryName(13), "LTE Tuning");
    EXPECT_EQ(CCalibrationCtrl::GetCategoryName(0), "Multi-RAT Common item");
    EXPECT_EQ(CCalibrationCtrl::GetCategoryName(14), "Not Root Name");
    EXPECT_EQ(CCalibrationCtrl::GetCategoryName(-1), "Not Root Name");
    EXPECT_EQ(CCalibrationCtrl::GetCalItemById(83).m_id, 83);
    EXPECT_EQ(CCalibrationCtrl::GetCalItemById(28).m_id, kCalLibItemEndId);
    EXPECT_EQ(CCalibrationCtrl::GetTestItemById(1).m_id, kCalLibItemEndId);
    EXPECT_STREQ(CCalibrationCtrl::GetTestItemById(43).m_name, "TX on/off test");
}

TEST(CalLibTables, ConnectionOfADatabaseLabel)
{
    const struct {
        const char* label;
        ERootConnectionType type;
    } cases[] = {
        {"MD DB file(MD1, SW2)-From file...", ERootConnectionType_MD1SW2},
        {"MD DB file(MD1, SW1)-Auto loading", ERootConnectionType_MD1SW1},
        {"MD DB file(MD1)-Auto loading", ERootConnectionType_MD1},
        {"MD DB file(MD3)-From file...", ERootConnectionType_None},
        {"MD DB file(md1)-Auto loading", ERootConnectionType_None},
        {"", ERootConnectionType_None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CShareLibCtrl::GetRootConnectionTypeByName(c.label), c.type) << c.label;
}

TEST(CalLibTables, ListToStringAndOfferEntries)
{
    EXPECT_EQ(CCalibrationCtrl::ListToString({}), "[ ]");
    EXPECT_EQ(CCalibrationCtrl::ListToString({"AFC"}), "[ AFC ]");
    EXPECT_EQ(CCalibrationCtrl::ListToString({"TX PCL", "GMSK"}), "[ TX PCL GMSK ]");

    const SAllItemByRoot root = CCalibrationCtrl::MakeCategoryInfo("LTE");
    EXPECT_EQ(root.m_rootName, "LTE");
    EXPECT_FALSE(root.m_hasItems);
    EXPECT_TRUE(root.m_items.isEmpty() && root.m_options.isEmpty() && root.m_modes.isEmpty());

    EXPECT_FALSE(CCalibrationCtrl::MakeCalItem("TPC", {}).m_hasSetting);
    const SCalItemNodeInfo coVlm = CCalibrationCtrl::MakeCalItem("Co-VLM", {"GSM", "LTE"});
    EXPECT_TRUE(coVlm.m_hasSetting);
    EXPECT_EQ(coVlm.m_settings, QStringList({"GSM", "LTE"}));

    const SOptionNodeInfo afc = CCalibrationCtrl::MakeTestItem({"AFC"}, "LTE", {"Crystal", "TCVCXO"});
    EXPECT_EQ(afc.m_parents, QStringList({"AFC"}));
    EXPECT_EQ(afc.m_name, "LTE");
    EXPECT_TRUE(afc.m_hasSetting);
    EXPECT_FALSE(CCalibrationCtrl::MakeTestItem({"TPC"}, "Sub-band", {}).m_hasSetting);
}

TEST(CalLibTables, TrailingNumberOfResultFileNames)
{
    const struct {
        const char* text;
        int step;
        const char* result;
    } cases[] = {
        {"A100", 5, "A105"},
        {"A0", 2, "A2"},  // a trailing 0 counts as no number
        {"A100", 0, "A100"},
        {"ABC", 1, "ABC1"},
        {"SN0009", 1, "SN10"},  // leading zeros are not kept
        {"", 3, "3"},
        {"A5", -2, "A3"},
        {"A5", -5, "A0"},
        {"A5", -7, "A-2"},
        {"B1", INT_MAX, "B2147483648"},
        {"B1", INT_MIN, "B-2147483647"},
        // A barcode longer than any integer type keeps every digit.
        {"SN99999999999999999999", 1, "SN100000000000000000000"},
        {"12345678901234567890123", 7, "12345678901234567890130"},
        {"X1000000000000000000000", -1, "X999999999999999999999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CShareLibCtrl::IncreaseTrailingNumber(c.text, c.step), c.result) << c.text << " " << c.step;
}

TEST(CalLibTables, SelectionRecordsDefaultAndCopy)
{
    SCalTestInfoFromUI selection;
    EXPECT_TRUE(selection.m_calRoots.isEmpty() && selection.m_testRoots.isEmpty());
    EXPECT_FALSE(selection.m_isTesterReset || selection.m_isTwoPort || selection.m_spareFlag ||
                 selection.m_isStopWhenFailed || selection.m_fileInfo.m_isBackupCalData);
    EXPECT_EQ(selection.m_fileInfo.m_increaseBarcodeOnSuccess, 0);
    EXPECT_EQ(selection.m_fileInfo.m_increaseBarcodeOnFailure, 0);

    selection.m_spareText = "carried";
    selection.m_spareFlag = true;
    selection.m_calRoots << TableRoot("GSM", {"Path Loss"});
    SCalTestInfoFromUI copy = selection;
    copy.m_calRoots[0].m_checkedItems[0].m_name = "TX IQ";
    EXPECT_EQ(copy.m_spareText, "carried");
    EXPECT_TRUE(copy.m_spareFlag);
    EXPECT_EQ(selection.m_calRoots[0].m_checkedItems[0].m_name, "Path Loss");  // copies are independent

    const SCalTestInfo offer;
    EXPECT_FALSE(offer.m_isValid || offer.m_isCollected || offer.m_isTwoPortSupported || offer.m_isCoVlmApDbNeeded ||
                 offer.m_isTargetDbSupported);
    const SRuntimeIterationInfo progress;
    EXPECT_EQ(progress.m_iterationCount + progress.m_successCount + progress.m_failedCount, 0);
}

TEST(CalLibTables, SelectionPredicatesReadTheCategoryRows)
{
    CategoryRowsGuard guard;
    CCalibrationCtrl::GetCategoryByName("LTE").m_rootConnectionType = ERootConnectionType_MD1SW2;
    CCalibrationCtrl::GetCategoryByName("WCDMA").m_rootConnectionType = ERootConnectionType_MD1SW1;
    CCalibrationCtrl::GetCategoryByName("GSM").m_isDbNeeded = 1;

    EXPECT_TRUE(CShareLibCtrl::IsContainConnectionType({TableRoot("LTE", {"TPC"})}, ERootConnectionType_MD1SW2));
    EXPECT_FALSE(CShareLibCtrl::IsContainConnectionType({TableRoot("LTE", {"TPC"})}, ERootConnectionType_MD1SW1));
    EXPECT_FALSE(CShareLibCtrl::IsContainConnectionType({TableRoot("Unknown")}, ERootConnectionType_MD1));
    EXPECT_TRUE(CShareLibCtrl::IsContainConnectionType({TableRoot("Unknown")}, ERootConnectionType_None));

    // The crystal root joins the connections of the RATs its AFC options name.
    const auto xtal = TableRoot("X-tal item", {"AFC"}, {TableOption({"AFC"}, "WCDMA")});
    EXPECT_TRUE(CShareLibCtrl::IsContainConnectionType({xtal}, ERootConnectionType_MD1SW1));
    EXPECT_TRUE(CShareLibCtrl::IsContainConnectionType({xtal}, ERootConnectionType_PerItem));
    EXPECT_FALSE(CShareLibCtrl::IsContainConnectionType({TableRoot("X-tal item", {"Co-VLM"}, {TableOption({"AFC"}, "WCDMA")})},
                                                        ERootConnectionType_MD1SW1));
    EXPECT_FALSE(CShareLibCtrl::IsContainConnectionType({TableRoot("X-tal item", {"AFC"}, {TableOption({}, "WCDMA")})},
                                                        ERootConnectionType_MD1SW1));
    EXPECT_FALSE(CShareLibCtrl::IsContainConnectionType(
        {TableRoot("X-tal item", {"AFC"}, {TableOption({"X-tal item", "AFC"}, "WCDMA")})}, ERootConnectionType_MD1SW1));

    EXPECT_TRUE(CShareLibCtrl::IsNeedLoadDb({TableRoot("LTE"), TableRoot("GSM", {"Path Loss"})}));
    EXPECT_FALSE(CShareLibCtrl::IsNeedLoadDb({TableRoot("LTE")}));
    EXPECT_TRUE(CShareLibCtrl::IsNeedLoadDb({TableRoot("X-tal item", {"AFC"}, {TableOption({"AFC"}, "GSM")})}));
}
