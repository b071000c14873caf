// The multi-RAT temperature ADC item: tables per RFIC both ways, the value forms of the file, and
// a capability that reports more RFICs than the tool holds.
#include "items/general/CMultiRatTadc.h"
#include "CGeneralItemsTestBase.h"

using namespace general_items_test;

namespace {

std::string WithTadc(const char* count)
{
    return std::string(kPhoneProfile) + "[Capability.MMRF]\nTadc = " + count + "\n";
}

class GeneralMultiRatTadcTest : public CGeneralItemsTestBase {};

}  // namespace

TEST_F(GeneralMultiRatTadcTest, TablesOfTheRficsInUseGoBothWays)
{
    ConnectWith(WithTadc("3"));
    CMultiRatTadc item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[Multi-RAT Temperature Sensor]\n"
                                                "RFIC0 = 1,2,3,4,5,6,7,8\n"
                                                "RFIC1 = -1, -2 ,300\n"
                                                "RFIC7 = 9,9,9,9,9,9,9,9\n");
    EXPECT_TRUE(item.IsAnyTadcSectionExist(in.get()));
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.GetValue(1, 1), -2);
    EXPECT_EQ(item.GetValue(7, 0), 0);  // beyond the RFICs in use
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(quilsim::CallCount("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r"), 1);

    CMultiRatTadc reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_EQ(reader.GetValue(0, 7), 8);
    EXPECT_EQ(reader.GetValue(1, 2), 300);
    auto out = OpenIni(QString::fromUtf8("out.ini"));
    ASSERT_EQ(reader.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("Multi-RAT Temperature Sensor", "RFIC0", ""), "1,2,3,4,5,6,7,8");
    EXPECT_EQ(out->ReadString("Multi-RAT Temperature Sensor", "RFIC1", ""), "65535,65534,300,0,0,0,0,0");
    EXPECT_EQ(out->ReadString("Multi-RAT Temperature Sensor", "RFIC2", ""), "0,0,0,0,0,0,0,0");
    EXPECT_FALSE(out->KeyExists("Multi-RAT Temperature Sensor", "RFIC3"));

    // The unsigned form reads back as the same 16-bit values.
    ASSERT_TRUE(out->SaveFile());
    CMultiRatTadc again;
    ASSERT_EQ(again.ReadFromFile(OpenIni(QString::fromUtf8("out.ini")).get()), 0);
    EXPECT_EQ(again.GetValue(1, 0), -1);
}

TEST_F(GeneralMultiRatTadcTest, MoreRficsThanTablesAreRefused)
{
    ConnectWith(WithTadc("9"));
    CMultiRatTadc item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[Multi-RAT Temperature Sensor]\nRFIC8 = 1,2,3,4,5,6,7,8\n");
    EXPECT_EQ(item.ReadFromFile(in.get()), 1);
    EXPECT_EQ(item.GetMessage(),
              "The target reports 9 RFICs with temperature sensor tables; the tool holds at most 8.");
    EXPECT_FALSE(item.IsDataValid());
    auto out = OpenIni(QString::fromUtf8("out.ini"));
    EXPECT_EQ(item.WriteToFile(out.get()), 1);
    EXPECT_FALSE(out->SectionExists("Multi-RAT Temperature Sensor"));
    // The target transfers its fixed 8 tables, whatever the count.
    EXPECT_EQ(item.UploadFromFlash(), 0);
}

TEST_F(GeneralMultiRatTadcTest, RefusalsAndFailures)
{
    ConnectWith(WithTadc("2"));
    CMultiRatTadc item;
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
    auto other = OpenIni(QString::fromUtf8("other.ini"), "[C2K Temperature Sensor]\nx=1\n");
    EXPECT_FALSE(item.IsAnyTadcSectionExist(other.get()));
    EXPECT_EQ(item.ReadFromFile(other.get()), 51);

    auto in = OpenIni(QString::fromUtf8("in.ini"), "[Multi-RAT Temperature Sensor]\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    InjectFaults("QuilCore_MMRF_GetTadcData=5,QuilCore_MMRF_SetTadcData=5");
    EXPECT_EQ(item.DownloadToFlash(), 3);
    EXPECT_EQ(item.GetMessage(), "QUIL_RESULT = " + ErrorText(QUIL_CORE_TIMEOUT));
    EXPECT_EQ(item.UploadFromFlash(), 3);
    EXPECT_FALSE(item.IsDataValid());
}
