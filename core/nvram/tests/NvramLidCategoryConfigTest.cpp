// LID categories from "configs/User_Latest_Settings.txt" and "configs/KX_setup.txt": which
// category takes a LID, how the numbered sections and keys are read, and the writers.
#include <ostream>
#include <vector>

#include "nvram/NvramLidCategoryConfig.h"
#include "connection/QuilPaths.h"
#include "testsupport/CQuilTest.h"

namespace {

class NvramLidCategoryConfigTest : public CQuilTest {};

struct SClassifyCase {
    const char* lid;
    int kind;
    int index;
};

void PrintTo(const SClassifyCase& c, std::ostream* os)
{
    *os << c.lid;
}

class NvramLidClassifyTest : public NvramLidCategoryConfigTest, public ::testing::WithParamInterface<SClassifyCase> {
};

// The user's files: list 1 names a LID that an internal fragment would also take.
TEST_P(NvramLidClassifyTest, FirstMatchingRuleWins)
{
    WriteFile(QuilUserLatestSettingsFile(), "[NVRAMWORKBENCH LID Customize List Category 1]\n"
                                            "Category Name = My calibration LIDs\n"
                                            "LID1 = NVRAM_EF_L1_RAMPTABLE_GSM900_LID\n"
                                            "LID2 = CUSTOM_ONLY_LID\n"
                                            "[Customer NVRAMWORKBENCH LID Category]\n"
                                            "Customer defined LID category1 = AUDIO\n"
                                            "Customer defined LID category2 = DPD\n");
    WriteFile(QuilConnectionSettingsFile(), "[QZV Internal NVRAMWORKBENCH LID Category]\n"
                                            "QZV User defined LID category1 = DPD\n"
                                            "QZV User defined LID category2 = ET\n");
    const NvramLidCategoryConfig config;
    int kind = -7;
    EXPECT_EQ(config.Classify(GetParam().lid, &kind), GetParam().index);
    EXPECT_EQ(kind, GetParam().kind);
}

std::vector<NvramLidClassifyTest::ParamType> RulesOfNvramLidClassifyTest()
{
    return {
        SClassifyCase{"NVRAM_EF_L1_AFCDATA_LID", NvramLidCategoryConfig::KindInternal, 1},
        SClassifyCase{"NVRAM_EF_UL1_AFCDAC_LID", NvramLidCategoryConfig::KindInternal, 2},
        SClassifyCase{"NVRAM_EF_EL1_PWRONCAL_LID", NvramLidCategoryConfig::KindInternal, 4},
        SClassifyCase{"NVRAM_EF_SYS_CONFIG_LID", NvramLidCategoryConfig::KindInternal, 0},
        SClassifyCase{"MY_NVRAM_EF_SYSX_LID", NvramLidCategoryConfig::KindInternal, 0},
        SClassifyCase{"NVRAM_EF_MML1_CAPID_LID", NvramLidCategoryConfig::KindInternal, 7},
        SClassifyCase{"NVRAM_EF_L1_RAMPTABLE_GSM900_LID", NvramLidCategoryConfig::KindCustomList, 0},
        SClassifyCase{"CUSTOM_ONLY_LID", NvramLidCategoryConfig::KindCustomList, 0},
        SClassifyCase{"NVRAM_EF_DPD_AMAM_B1_LID", NvramLidCategoryConfig::KindMoreInternal, 0},
        SClassifyCase{"NVRAM_EF_ET_LUT_B3_LID", NvramLidCategoryConfig::KindMoreInternal, 1},
        SClassifyCase{"NVRAM_EF_AUDIO_PARAM_LID", NvramLidCategoryConfig::KindCustomer, 0},
        SClassifyCase{"nvram_ef_l1_afcdata_lid", NvramLidCategoryConfig::KindNone, -1},
        SClassifyCase{"NVRAM_EF_WIFI_CONFIG_LID", NvramLidCategoryConfig::KindNone, -1},
        SClassifyCase{"NVRAM_EF_L1", NvramLidCategoryConfig::KindInternal, 1}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Rules, NvramLidClassifyTest,
    ::testing::ValuesIn(RulesOfNvramLidClassifyTest()));

TEST_F(NvramLidCategoryConfigTest, WithoutFilesOnlyTheInternalFragments)
{
    const NvramLidCategoryConfig config;
    EXPECT_EQ(config.InternalCategories(),
              QStringList({"SYS", "L1", "UL1", "JQD", "EL1", "CL1", "NL1", "MML1"}));
    EXPECT_TRUE(config.CustomListNames().isEmpty());
    EXPECT_TRUE(config.MoreInternalCategories().isEmpty());
    EXPECT_TRUE(config.CustomerCategories().isEmpty());
    EXPECT_EQ(config.Classify(nullptr, nullptr), -1);
}

TEST_F(NvramLidCategoryConfigTest, NumberedSectionsAndKeysStopAtTheFirstGap)
{
    WriteFile(QuilUserLatestSettingsFile(), "[NVRAMWORKBENCH LID Customize List Category 1]\n"
                                            "LID1 = A_LID\n"
                                            "LID2 = B_LID\n"
                                            "LID4 = D_LID\n"
                                            "[NVRAMWORKBENCH LID Customize List Category 3]\n"
                                            "Category Name = Never read\n"
                                            "LID1 = C_LID\n"
                                            "[Customer NVRAMWORKBENCH LID Category]\n"
                                            "Customer defined LID category1 = AUDIO\n"
                                            "Customer defined LID category2 =\n"
                                            "Customer defined LID category3 = WIFI\n");
    const NvramLidCategoryConfig config;
    // No "Category Name": the section's own name.
    EXPECT_EQ(config.CustomListNames(), QStringList({"NVRAMWORKBENCH LID Customize List Category 1"}));
    ASSERT_EQ(config.CustomLidLists().size(), 1);
    EXPECT_EQ(config.CustomLidLists().at(0), QStringList({"A_LID", "B_LID"}));
    EXPECT_EQ(config.CustomerCategories(), QStringList({"AUDIO"}));
}

TEST_F(NvramLidCategoryConfigTest, WritersKeepTheFilesReadableAndReplaceLongerSeries)
{
    // The connection settings file already holds the connect keys; they must survive.
    WriteFile(QuilConnectionSettingsFile(), "[Connected Configuration]\nBypassAP mode = 0\n"
                                            "[QZV Internal NVRAMWORKBENCH LID Category]\n"
                                            "QZV User defined LID category1 = OLD1\n"
                                            "QZV User defined LID category2 = OLD2\n"
                                            "QZV User defined LID category3 = OLD3\n");
    NvramLidCategoryConfig config;
    ASSERT_TRUE(config.SaveMoreInternalCategories({"DPD", "ET"}));
    EXPECT_EQ(config.MoreInternalCategories(), QStringList({"DPD", "ET"}));
    EXPECT_TRUE(ReadText(QuilConnectionSettingsFile()).contains("BypassAP mode"));

    ASSERT_TRUE(config.SaveCustomerCategories({"AUDIO"}));
    ASSERT_TRUE(config.AppendCustomLidList("Calibration", {"NVRAM_EF_L1_AFCDATA_LID", "NVRAM_EF_SYS_CONFIG_LID"}));
    ASSERT_TRUE(config.AppendCustomLidList("Second", {"X_LID"}));
    const QString user = ReadText(QuilUserLatestSettingsFile());
    EXPECT_TRUE(user.contains("[NVRAMWORKBENCH LID Customize List Category 2]")) << user.toStdString();

    const NvramLidCategoryConfig fresh;
    EXPECT_EQ(fresh.MoreInternalCategories(), QStringList({"DPD", "ET"}));
    EXPECT_EQ(fresh.CustomerCategories(), QStringList({"AUDIO"}));
    EXPECT_EQ(fresh.CustomListNames(), QStringList({"Calibration", "Second"}));
    ASSERT_EQ(fresh.CustomLidLists().size(), 2);
    EXPECT_EQ(fresh.CustomLidLists().at(0), QStringList({"NVRAM_EF_L1_AFCDATA_LID", "NVRAM_EF_SYS_CONFIG_LID"}));
    int kind = 0;
    EXPECT_EQ(fresh.Classify("NVRAM_EF_SYS_CONFIG_LID", &kind), 0);
    EXPECT_EQ(kind, NvramLidCategoryConfig::KindCustomList);
}

}  // namespace
