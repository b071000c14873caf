#include "common/CalItemNames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <vector>

namespace {

void ExpectNames(const SCalItemInfo* list, int size, const std::vector<const char*>& expected)
{
    ASSERT_EQ(static_cast<std::size_t>(size), expected.size());
    for (int i = 0; i < size; ++i)
        EXPECT_EQ(list[i].m_itemName, QString::fromUtf8(expected[i])) << "entry " << i;
}

}  // namespace

struct SItemListCase {
    int m_category;
    const SCalItemInfo* m_list;
    int m_count;
    const char* m_first;
    const char* m_error;
};

void PrintTo(const SItemListCase& c, std::ostream* os)
{
    *os << "category " << c.m_category;
}

class CalItemLists : public ::testing::TestWithParam<SItemListCase> {};

TEST_P(CalItemLists, IdsRunFromZeroAndTheErrorEntryClosesTheList)
{
    const SItemListCase& c = GetParam();
    for (int i = 0; i <= c.m_count; ++i) {
        EXPECT_EQ(c.m_list[i].m_itemId, i);
        EXPECT_TRUE(c.m_list[i].m_description.isEmpty());
    }
    EXPECT_EQ(c.m_list[0].m_itemName, QString::fromUtf8(c.m_first));
    EXPECT_EQ(c.m_list[c.m_count].m_itemName, QString::fromUtf8(c.m_error));
    const SCalItemListView view = CalItemListOf(c.m_category);
    EXPECT_EQ(view.m_items, c.m_list);
    EXPECT_EQ(view.m_itemCount, c.m_count);
    for (int i = 0; i < c.m_count; ++i)
        EXPECT_FALSE(c.m_list[i].m_itemName.startsWith(QString::fromUtf8("Error "))) << i;
}

std::vector<CalItemLists::ParamType> PerRatOfCalItemLists()
{
    return {
        SItemListCase{ECalItemCategory_General, GeneralCalItemList, 6, "IMEI", "Error General Cal data"},
        SItemListCase{ECalItemCategory_Gsm, GsmCalItemList, 14, "AFC", "Error Gsm Cal data"},
        SItemListCase{ECalItemCategory_Tdscdma, TdscdmaCalItemList, 5, "AFC", "Error Tdscdma Cal data"},
        SItemListCase{ECalItemCategory_Wcdma, WcdmaCalItemList, 10, "AFC", "Error Wcdma Cal data"},
        SItemListCase{ECalItemCategory_Lte, LteCalItemList, 11, "AFC", "Error Lte Cal data"},
        SItemListCase{ECalItemCategory_C2k, C2kCalItemList, 9, "AFC", "Error C2K Cal data"},
        SItemListCase{ECalItemCategory_Nr, NrCalItemList, 4, "RX PathLoss", "Error General Cal data"}
    };
}

INSTANTIATE_TEST_SUITE_P(
    PerRat, CalItemLists,
    ::testing::ValuesIn(PerRatOfCalItemLists()));

TEST(CalItemNames, ListsHoldTheExactTexts)
{
    const std::vector<const char*> gsm = {"AFC", "DCXO LPM", "RX Path Loss", "W Coefficient", "TX IQ",
                                          "GMSK Level, Ramp", "EPSK Level, Ramp", "Gain RF", "Interslot",
                                          "GMSK, Open loop TXPC", "EPSK, Open loop TXPC", "Temperature ADC",
                                          "Self Cal", "TX Rollback", "Error Gsm Cal data"};
    ExpectNames(GsmCalItemList, kGsmCalItemListSize, gsm);

    const std::vector<const char*> lte = {"AFC", "RX Path Loss", "POC", "TPC", "ET", "DPD", "DPD PA Profile",
                                          "CIM3", "Temperature ADC", "Self Cal", "Mipi PA ", "Error Lte Cal data"};
    ExpectNames(LteCalItemList, kLteCalItemListSize, lte);
    ExpectNames(NrCalItemList, kNrCalItemListSize, {"RX PathLoss", "APT Profile", "DPD", "ET", "Error General Cal data"});

    EXPECT_EQ(WcdmaCalItemList[5].m_itemName, QString::fromUtf8("PRACH Tx Temperature Compensation"));
    EXPECT_EQ(C2kCalItemList[7].m_itemName, QString::fromUtf8("MEID"));
    EXPECT_EQ(GeneralCalItemList[3].m_itemName, QString::fromUtf8("MultiRat Tadc"));
    EXPECT_EQ(TdscdmaCalItemList[4].m_itemName, QString::fromUtf8("Self Cal"));
}

TEST(CalItemNames, TrailingBlankCounts)
{
    EXPECT_EQ(LteCalItemList[10].m_itemName, QString::fromUtf8("Mipi PA "));
    EXPECT_NE(LteCalItemList[10].m_itemName, QString::fromUtf8("Mipi PA"));
    EXPECT_EQ(PlatformTypeNames[5], QString::fromUtf8("Goolge Experience Device platform "));
    EXPECT_EQ(kModemDbInconsistentText, QString::fromUtf8(" Modem DB version is inconsistent with SW version"));
}

TEST(CalItemNames, ErrorCategoryHasNoList)
{
    EXPECT_EQ(CalItemListOf(ECalItemCategory_Error).m_items, nullptr);
    EXPECT_EQ(CalItemListOf(-1).m_itemCount, 0);
}

TEST(CalItemNames, CategoryNames)
{
    const char* names[] = {"General Item", "GSM Item", "TDSCDMA Item", "WCDMA Item",
                           "LTE Item",     "C2K Item", "NR Item",      "Error Item"};
    for (int i = 0; i < kCalItemCategoryNameCount; ++i) {
        EXPECT_EQ(CalItemCategoryNames[i].first, QString::fromUtf8(names[i]));
        EXPECT_EQ(CalItemCategoryNames[i].second, i);
    }
}

TEST(CalItemNames, EnumerationTexts)
{
    EXPECT_EQ(PlatformTypeNames[0], QString::fromUtf8("SmartPhone"));
    EXPECT_EQ(PlatformTypeNames[3], QString::fromUtf8("VX9 Simulator"));
    EXPECT_EQ(PlatformTypeNames[8], QString::fromUtf8("Thin Modem"));
    EXPECT_EQ(PlatformTypeNames[9], QString::fromUtf8("Unsupported Platform Type"));
    EXPECT_EQ(std::size(PlatformTypeNames), 10u);

    const char* bauds[] = {"Auto", "57600", "115200", "230400", "460800", "921600", "1500000"};
    ASSERT_EQ(std::size(BaudRateNames), std::size(bauds));
    for (std::size_t i = 0; i < std::size(bauds); ++i)
        EXPECT_EQ(BaudRateNames[i], QString::fromUtf8(bauds[i]));

    EXPECT_EQ(std::size(MdLogModeNames), 3u);
    EXPECT_EQ(MdLogModeNames[0], QString::fromUtf8("OZT/Lurvex"));
    EXPECT_EQ(MdLogModeNames[2], QString::fromUtf8("SDCARD"));
    EXPECT_EQ(std::size(ApLogModeNames), 2u);
    EXPECT_EQ(ApLogModeNames[0], QString::fromUtf8("WYX"));
    EXPECT_EQ(ApLogModeNames[1], QString::fromUtf8("DumpFile"));
}

TEST(CalItemNames, CalMethodsRepeatTraditionalAsTheEndMarker)
{
    EXPECT_EQ(CalMethodNames[0], std::make_pair(QString::fromUtf8("None"), 0));
    EXPECT_EQ(CalMethodNames[2], std::make_pair(QString::fromUtf8("FHC"), 2));
    EXPECT_EQ(CalMethodNames[3], std::make_pair(QString::fromUtf8("List Mode"), 3));
    EXPECT_EQ(CalMethodNames[1].first, CalMethodNames[4].first);
    EXPECT_EQ(CalMethodNames[4].second, 4);
}

TEST(CalItemNames, VoltageTextsStepByATenth)
{
    for (int i = 0; i < kVpaVoltageTextCount; ++i) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%d.%dV", (9 + i) / 10, (9 + i) % 10);
        EXPECT_STREQ(VpaVoltageTexts[i].first, expected);
        EXPECT_EQ(VpaVoltageTexts[i].second, i);
    }
    EXPECT_STREQ(VpaVoltageTexts[6].first, "1.5V");
    EXPECT_STREQ(VpaVoltageTexts[kVpaVoltageTextCount - 1].first, "3.4V");
}

TEST(CalItemNames, OptionWords)
{
    EXPECT_EQ(kCrystalText, QString::fromUtf8("Crystal"));
    EXPECT_EQ(kTcvcxoText, QString::fromUtf8("TCVCXO"));
    EXPECT_EQ(kRxdCalAndCheckText, QString::fromUtf8("RXD Cal. && Check"));
    EXPECT_EQ(kTwoPortCalTestingText, QString::fromUtf8("2-Port calibration / testing"));
    EXPECT_EQ(kMd1Sw2Text, QString::fromUtf8("MD1, SW2"));
    EXPECT_STREQ(kCheckText, "Check");
    EXPECT_STREQ(kOptionText, "Option");
}
