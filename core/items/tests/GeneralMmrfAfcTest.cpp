// The multi-RAT AFC item: the record of each generation, the DCXO condition, older files and the
// newer layout they are written in.
#include <climits>

#include "items/general/CMmrfAfc.h"
#include "CGeneralItemsTestBase.h"

using namespace general_items_test;

namespace {

std::string WithAfc(const char* capability)
{
    return std::string(kPhoneProfile) + "[Capability.MMRF]\n" + capability;
}

class GeneralMmrfAfcTest : public CGeneralItemsTestBase {};

}  // namespace

TEST_F(GeneralMmrfAfcTest, OlderFileLoadsAndIsWrittenInTheNewerLayout)
{
    ConnectWith(WithAfc("AfcVersion = 1\n"));
    CMmrfAfc item;
    auto in = OpenIni(QString::fromUtf8("in.ini"),
                      "[AFC control]\nInitial value = 4000\nSlope = 0.5\n[Crystal AFC control]\ncap_id = 12\n");
    EXPECT_FALSE(item.IsAnyMmrfAfcSectionExist(in.get()));
    EXPECT_TRUE(item.IsAnyAfcSectionExist(in.get()));
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.GetInitialValue(), 4000);
    EXPECT_EQ(item.GetSlopeInv(), 8192);
    EXPECT_EQ(item.GetCapId(), 12);

    auto out = OpenIni(QString::fromUtf8("out.ini"));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("MMRF AFC control", "Slope", ""), "0.5000");
    EXPECT_EQ(out->ReadInteger("MMRF AFC control", "Initial value", 0), 4000);
    EXPECT_EQ(out->ReadInteger("MMRF AFC control", "cap_id", 0), 12);
    EXPECT_FALSE(out->SectionExists("DCXO low power mode data"));
    EXPECT_FALSE(out->KeyExists("MMRF AFC control", "aac"));

    // Only one of the two older sections is not enough.
    auto half = OpenIni(QString::fromUtf8("half.ini"), "[AFC control]\nSlope = 1\n");
    EXPECT_FALSE(item.IsAnyAfcSectionExist(half.get()));
    EXPECT_EQ(item.ReadFromFile(half.get()), 51);
    EXPECT_FALSE(item.IsDataValid());
}

TEST_F(GeneralMmrfAfcTest, EachGenerationSendsItsRecord)
{
    struct SCase {
        const char* capability;
        const char* function;
        const char* detail;  // what the target keeps afterwards
    };
    const SCase cases[] = {
        {"AfcVersion = 3\nFeatures = AfcDcxoLpm\n", "QuilCore_MMRF_SetAfcDataV3",
         "init=4000;aac=9;slopeInv=2048;capId=12;cload=77000"},
        {"AfcVersion = 2\nFeatures = AfcDcxoLpm\n", "QuilCore_MMRF_SetAfcDataV2",
         "init=4000;aac=0;slopeInv=2048;capId=12;cload=77000"},
        // Without the DCXO flag the second generation sends no cload.
        {"AfcVersion = 2\nFeatures = none\n", "QuilCore_MMRF_SetAfcDataV2",
         "init=4000;aac=0;slopeInv=2048;capId=12;cload=0"},
        {"AfcVersion = 1\n", "QuilCore_MMRF_SetAfcData", "init=4000;aac=0;slopeInv=2048;capId=12;cload=0"},
    };
    for (const SCase& c : cases) {
        ConnectFresh(WithAfc(c.capability));
        CMmrfAfc item;
        auto in = OpenIni(QString::fromUtf8("in.ini"),
                          "[MMRF AFC control]\nInitial value = 4000\nSlope = 2\ncap_id = 12\naac = 9\n"
                          "[DCXO low power mode data]\ncload = 77000\n");
        ASSERT_EQ(item.ReadFromFile(in.get()), 0) << c.capability;
        quilsim::ClearJournal();
        ASSERT_EQ(item.DownloadToFlash(), 0) << c.capability;
        const auto writes = EntriesOf(c.function);
        ASSERT_EQ(writes.size(), 1u) << c.capability;
        EXPECT_EQ(writes[0].detail, c.detail) << c.capability;
        EXPECT_EQ(writes[0].timeoutMs, 10000);
        EXPECT_EQ(quilsim::CallCount("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r"), 1) << c.capability;

        CMmrfAfc reader;
        ASSERT_EQ(reader.UploadFromFlash(), 0) << c.capability;
        EXPECT_EQ(reader.GetInitialValue(), 4000);
        EXPECT_EQ(reader.GetSlopeInv(), 2048);
        EXPECT_EQ(reader.GetCapId(), 12);
    }
}

TEST_F(GeneralMmrfAfcTest, DcxoConditionNeedsItsSectionInOlderFiles)
{
    ConnectWith(WithAfc("AfcVersion = 2\nFeatures = AfcDcxoLpm\n"));
    CMmrfAfc item;
    EXPECT_TRUE(item.IsDcxoConditionMet());
    auto older = OpenIni(QString::fromUtf8("older.ini"), "[AFC control]\nSlope = 1\n[Crystal AFC control]\ncap_id = 3\n");
    EXPECT_EQ(item.ReadFromFile(older.get()), 51);
    auto complete = OpenIni(QString::fromUtf8("complete.ini"), "[AFC control]\nSlope = 1\n[Crystal AFC control]\ncap_id = 3\n"
                                                            "[DCXO low power mode data]\ncload = 5\n");
    ASSERT_EQ(item.ReadFromFile(complete.get()), 0);
    EXPECT_EQ(item.GetCload(), 5);
    EXPECT_EQ(item.GetInitialValue(), 4100);
    auto out = OpenIni(QString::fromUtf8("out.ini"));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadInteger("DCXO low power mode data", "cload", 0), 5);
}

TEST_F(GeneralMmrfAfcTest, ZeroSlopeAndFailures)
{
    ConnectWith(WithAfc("AfcVersion = 3\n"));
    CMmrfAfc item;
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[MMRF AFC control]\nSlope = 0\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.GetSlopeInv(), INT_MIN);
    EXPECT_EQ(item.GetCapId(), 31);

    InjectFaults("QuilCore_MMRF_GetAfcDataV3=5,QuilCore_MMRF_SetAfcDataV3=6");
    EXPECT_EQ(item.DownloadToFlash(), 3);
    EXPECT_EQ(item.GetMessage(), "QUIL_RESULT = " + ErrorText(QUIL_CORE_CANCELLED));
    EXPECT_EQ(item.UploadFromFlash(), 3);
    EXPECT_EQ(item.GetMessage(), "QUIL_RESULT = " + ErrorText(QUIL_CORE_TIMEOUT));
    EXPECT_FALSE(item.IsDataValid());
}
