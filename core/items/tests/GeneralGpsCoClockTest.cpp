// The GPS co-clock item over its three ways to the target: the multi-RAT commands (two or four
// coefficients), the NVRAM record, and the LTE commands, chosen by capability and database.
#include <climits>

#include "items/general/CGpsCoClock.h"
#include "CGeneralItemsTestBase.h"
#include "QuilCoreItems.h"

using namespace general_items_test;

namespace {

// No multi-RAT GPS co-clock version: the item takes the NVRAM record and/or the LTE commands.
const std::string kWithoutMultiRat = std::string(kPhoneProfile) + "[Capability.MMRF]\nGpsCoClockVersion = none\n";
const char kNoLteFlag[] = "[Capability.LTE]\nFeatures = none\n";
const char kNoLid[] = "[NvramLid NVRAM_EF_GPS_CO_CLOCK_DATA_LID]\nRemove = true\n";

class GeneralGpsCoClockTest : public CGeneralItemsTestBase {};

}  // namespace

TEST_F(GeneralGpsCoClockTest, FourCoefficientGenerationTakesC2AndC3FromTheTarget)
{
    ConnectWith(kPhoneProfile);  // the default target reports GPS co-clock version 3
    const QUIL_MMRF_GpsCoClockV3_Req preset{0, 0, 0, 0, 0, 0, 1 << 29, -(1 << 28)};
    ASSERT_EQ(QuilCore_MMRF_SetGpsCoClockV3(CConnectionCtrl::GetConnectionContext(), 10000, &preset), 0);

    CGpsCoClock item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[GPS COClock Coefficients]\nC0=0.5\nC1=-0.25\ninitU=1.5\nlastU=2\n");
    EXPECT_TRUE(item.IsAnyGpsCoClockSectionExist(in.get()));
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_FLOAT_EQ(item.GetCoefficient(0), 0.5f);
    EXPECT_FLOAT_EQ(item.GetCoefficient(1), -0.25f);
    EXPECT_FLOAT_EQ(item.GetCoefficient(2), 0.25f);
    EXPECT_FLOAT_EQ(item.GetCoefficient(3), -0.125f);

    quilsim::ClearJournal();
    ASSERT_EQ(item.DownloadToFlash(), 0);
    const auto writes = EntriesOf("QuilCore_MMRF_SetGpsCoClockV3");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].detail, "c0=134217728;c1=-268435456;c2=536870912;c3=-268435456");
    EXPECT_EQ(writes[0].timeoutMs, 10000);
    // This path writes without integrity recording.
    EXPECT_EQ(quilsim::CallCount("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r"), 0);
    EXPECT_EQ(quilsim::CallCount("QuilCore_NVRAM_Write_r"), 0);

    CGpsCoClock reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_FLOAT_EQ(reader.GetCoefficient(0), 0.5f);
    EXPECT_FLOAT_EQ(reader.GetCoefficient(3), -0.125f);
    auto out = OpenIni(QString::fromUtf8("out.ini"));
    ASSERT_EQ(reader.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("GPS COClock Coefficients", "C0", ""), "0.500000");
    EXPECT_EQ(out->ReadString("GPS COClock Coefficients", "C1", ""), "-0.250000");
    EXPECT_FALSE(out->KeyExists("GPS COClock Coefficients", "C2"));
    EXPECT_FALSE(out->KeyExists("GPS COClock Coefficients", "C3"));

    // The target's part of a file read can fail.
    InjectFaults("QuilCore_MMRF_GetGpsCoClockV3=5");
    EXPECT_EQ(reader.ReadFromFile(in.get()), 3);
    EXPECT_EQ(reader.GetMessage(), ErrorText(QUIL_CORE_TIMEOUT));
    EXPECT_FALSE(reader.IsDataValid());
}

TEST_F(GeneralGpsCoClockTest, TwoCoefficientGenerationUsesTheShortCommands)
{
    ConnectWith(std::string(kPhoneProfile) + "[Capability.MMRF]\nGpsCoClockVersion = 2\n");
    CGpsCoClock item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[GPS COClock Coefficients]\nC0=-1.5\nC1=0.125\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(quilsim::CallCount("QuilCore_MMRF_GetGpsCoClockV3"), 0);
    ASSERT_EQ(item.DownloadToFlash(), 0);
    ASSERT_EQ(EntriesOf("QuilCore_MMRF_SetGpsCoClock").size(), 1u);
    EXPECT_EQ(EntriesOf("QuilCore_MMRF_SetGpsCoClock")[0].detail, "c0=-402653184;c1=134217728");
    CGpsCoClock reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_FLOAT_EQ(reader.GetCoefficient(0), -1.5f);
    EXPECT_FLOAT_EQ(reader.GetCoefficient(1), 0.125f);
    EXPECT_EQ(quilsim::CallCount("QuilCore_MMRF_GetGpsCoClock"), 1);
}

TEST_F(GeneralGpsCoClockTest, CoefficientsBeyondTheFixedPointRangeSaturate)
{
    ConnectWith(kPhoneProfile);
    CGpsCoClock item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[GPS COClock Coefficients]\nC0=100\nC1=-1e30\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    ASSERT_EQ(item.DownloadToFlash(), 0);
    const auto writes = EntriesOf("QuilCore_MMRF_SetGpsCoClockV3");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].detail, "c0=" + std::to_string(INT_MAX) + ";c1=" + std::to_string(INT_MIN) + ";c2=0;c3=0");
}

TEST_F(GeneralGpsCoClockTest, TheGpsModeChoosesRecordAndLteCommands)
{
    struct SCase {
        const char* what;
        std::string extra;
        int mode;
        int nvramWrites;
        int lteWrites;
        bool fileHasInitU;
    };
    const SCase cases[] = {
        {"LID only", kNoLteFlag, CGpsCoClock::kGpsModeLidOnly, 1, 0, true},
        {"LTE flag only", kNoLid, CGpsCoClock::kGpsModeLteOnly, 0, 1, false},
        {"both", "", CGpsCoClock::kGpsModeBoth, 1, 1, true},
    };
    for (const SCase& c : cases) {
        ConnectWith(kWithoutMultiRat + c.extra);
        CGpsCoClock item;
        EXPECT_EQ(item.GetGpsMode(), c.mode) << c.what;
        auto in = OpenIni(QString::fromUtf8("in.ini"), "[GPS COClock Coefficients]\nC0=1.25\nC1=-2.5\ninitU=3\nlastU=4\n");
        ASSERT_EQ(item.ReadFromFile(in.get()), 0) << c.what;
        quilsim::ClearJournal();
        ASSERT_EQ(item.DownloadToFlash(), 0) << c.what;
        EXPECT_EQ(quilsim::CallCount("QuilCore_NVRAM_Write_r"), c.nvramWrites) << c.what;
        EXPECT_EQ(quilsim::CallCount("QuilCore_LTE_SetGpsCoClock"), c.lteWrites) << c.what;
        // Every write of these paths runs inside integrity recording.
        EXPECT_EQ(quilsim::CallCount("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r"), c.nvramWrites + c.lteWrites)
            << c.what;

        CGpsCoClock reader;
        ASSERT_EQ(reader.UploadFromFlash(), 0) << c.what;
        EXPECT_FLOAT_EQ(reader.GetCoefficient(0), 1.25f) << c.what;
        EXPECT_FLOAT_EQ(reader.GetCoefficient(1), -2.5f) << c.what;
        EXPECT_FLOAT_EQ(reader.GetCoefficient(4), c.fileHasInitU ? 3.0f : 0.0f) << c.what;
        auto out = OpenIni(QString::fromUtf8("out.ini"));
        ASSERT_EQ(reader.WriteToFile(out.get()), 0);
        EXPECT_EQ(out->KeyExists("GPS COClock Coefficients", "initU"), c.fileHasInitU) << c.what;
        EXPECT_EQ(out->KeyExists("GPS COClock Coefficients", "lastU"), c.fileHasInitU) << c.what;
    }
}

TEST_F(GeneralGpsCoClockTest, RefusalsAndFailures)
{
    ConnectWith(kWithoutMultiRat + kNoLteFlag);
    CGpsCoClock item;
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
    auto other = OpenIni(QString::fromUtf8("other.ini"), "[Barcode]\nBarcode=1\n");
    EXPECT_FALSE(item.IsAnyGpsCoClockSectionExist(other.get()));
    EXPECT_EQ(item.ReadFromFile(other.get()), 51);

    InjectFaults("QuilCore_NVRAM_Read_r=5");
    EXPECT_EQ(item.UploadFromFlash(), 3);
    EXPECT_EQ(item.GetMessage(), ErrorText(QUIL_CORE_TIMEOUT));

    // A record of another size than 24 bytes cannot be this item's record.
    ConnectWith(kWithoutMultiRat + kNoLteFlag +
                "[NvramLid NVRAM_EF_GPS_CO_CLOCK_DATA_LID]\nSize = 28\nField = C0, float, 0\nField = C1, float, 4\n"
                "Field = initU, float, 8\nField = lastU, float, 12\n");
    CGpsCoClock odd;
    EXPECT_EQ(odd.UploadFromFlash(), 101);
    EXPECT_FALSE(odd.IsDataValid());

    // Neither the LID nor any flag: there is nothing to read.
    ConnectWith(kWithoutMultiRat + kNoLteFlag + kNoLid);
    CGpsCoClock none;
    EXPECT_EQ(none.GetGpsMode(), CGpsCoClock::kGpsModeNone);
    EXPECT_FALSE(none.IsLidAvailable());
    EXPECT_EQ(none.UploadFromFlash(), 100);
}
