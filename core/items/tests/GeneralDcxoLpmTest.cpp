// The DCXO low-power-mode item: a file without its section is taken (with invalid data), the
// value goes both ways, and failures carry the "QUIL_RESULT = " prefix.
#include "items/general/CGsmDcxoLpm.h"
#include "CGeneralItemsTestBase.h"

using namespace general_items_test;

namespace {

class GeneralDcxoLpmTest : public CGeneralItemsTestBase {};

}  // namespace

TEST_F(GeneralDcxoLpmTest, MissingSectionGivesTheDefaultAndInvalidData)
{
    ConnectWith(kPhoneProfile);
    CGsmDcxoLpm item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[AFC control]\nSlope=1\n");
    EXPECT_FALSE(item.IsAnyDcxoLpmSectionExist(in.get()));
    EXPECT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.GetCload(), 90000);
    EXPECT_FALSE(item.IsDataValid());
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
    EXPECT_EQ(quilsim::CallCount("QuilCore_NVRAM_Write_r"), 0);
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
}

TEST_F(GeneralDcxoLpmTest, FileToTargetToFile)
{
    ConnectWith(kPhoneProfile);
    CGsmDcxoLpm item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[DCXO low power mode data]\ncload = -12345\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_TRUE(item.IsDataValid());
    ASSERT_EQ(item.DownloadToFlash(), 0);

    CGsmDcxoLpm reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_EQ(reader.GetCload(), -12345);
    auto out = OpenIni(QString::fromUtf8("out.ini"));
    ASSERT_EQ(reader.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadInteger("DCXO low power mode data", "cload", 0), -12345);
    EXPECT_TRUE(out->KeyExists("DCXO low power mode data", "RF Chip ID"));
}

TEST_F(GeneralDcxoLpmTest, FailuresCarryTheResultPrefix)
{
    struct SCase {
        const char* faults;
        bool upload;
        int result;
        int error;
    };
    const SCase cases[] = {
        {"QuilCore_NVRAM_GetRecLen=10", true, 100, QUIL_CORE_NOT_FOUND},
        {"QuilCore_NVRAM_Read_r=5", true, 3, QUIL_CORE_TIMEOUT},
        {"QuilCore_NVRAM_ReadField=2", true, 101, QUIL_CORE_INVALID_ARGUMENT},
        {"QuilCore_NVRAM_WriteField=2", false, 102, QUIL_CORE_INVALID_ARGUMENT},
        {"QuilCore_NVRAM_Write_r=5", false, 3, QUIL_CORE_TIMEOUT},
    };
    for (const SCase& c : cases) {
        ConnectWith(kPhoneProfile);
        CGsmDcxoLpm item;
        auto in = OpenIni(QString::fromUtf8("in.ini"), "[DCXO low power mode data]\ncload = 7\n");
        ASSERT_EQ(item.ReadFromFile(in.get()), 0);
        InjectFaults(c.faults);
        EXPECT_EQ(c.upload ? item.UploadFromFlash() : item.DownloadToFlash(), c.result) << c.faults;
        EXPECT_EQ(item.GetMessage(), "QUIL_RESULT = " + ErrorText(c.error)) << c.faults;
    }
}
