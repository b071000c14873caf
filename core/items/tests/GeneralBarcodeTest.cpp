// The barcode item: both ways between target and file, the 63-character limit, and what each
// failing step of the NVRAM sequences reports.
#include <string>

#include "items/general/CBarcode.h"
#include "CGeneralItemsTestBase.h"

using namespace general_items_test;

namespace {

class GeneralBarcodeTest : public CGeneralItemsTestBase {};

}  // namespace

TEST_F(GeneralBarcodeTest, FileToTargetToFile)
{
    ConnectWith(kPhoneProfile);
    CBarcode writer;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[Barcode]\nBarcode = QSIM-0042 LOT 7\n");
    EXPECT_TRUE(writer.IsAnyBarcodeSectionExist(in.get()));
    ASSERT_EQ(writer.ReadFromFile(in.get()), 0);
    ASSERT_EQ(writer.DownloadToFlash(), 0);
    EXPECT_EQ(writer.GetMessage(), "");
    // The record goes inside the target's integrity recording.
    EXPECT_EQ(quilsim::CallCount("QuilCore_NVRAM_Write_r"), 1);
    EXPECT_GE(quilsim::CallCount("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r") +
                  quilsim::CallCount("QUIL_MISC_CalDataIntegrity_StartRec_r"),
              1);

    CBarcode reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_STREQ(reader.GetBarcode(), "QSIM-0042 LOT 7");
    auto out = OpenIni(QString::fromUtf8("out.ini"));
    ASSERT_EQ(reader.WriteToFile(out.get()), 0);
    ASSERT_TRUE(out->SaveFile());
    EXPECT_EQ(OpenIni(QString::fromUtf8("out.ini"))->ReadString("Barcode", "Barcode", "?"), "QSIM-0042 LOT 7");
}

TEST_F(GeneralBarcodeTest, LongValuesKeepTheirFirst63Characters)
{
    ConnectWith(kPhoneProfile);
    const std::string seventy(70, 'B');
    CBarcode item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), QByteArray("[Barcode]\nBarcode=") + seventy.c_str() + "\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(std::string(item.GetBarcode()), std::string(63, 'B'));
    ASSERT_EQ(item.DownloadToFlash(), 0);
    CBarcode reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_EQ(std::string(reader.GetBarcode()), std::string(63, 'B'));
}

TEST_F(GeneralBarcodeTest, AFreshItemWritesAnEmptyBarcodeAndRefusesToDownload)
{
    ConnectWith(kPhoneProfile);
    CBarcode item;
    auto out = OpenIni(QString::fromUtf8("out.ini"));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_TRUE(out->KeyExists("Barcode", "Barcode"));
    EXPECT_EQ(out->ReadString("Barcode", "Barcode", "?"), "");
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
    EXPECT_EQ(quilsim::CallCount("QuilCore_NVRAM_Write_r"), 0);

    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
    EXPECT_FALSE(item.IsAnyBarcodeSectionExist(nullptr));
    auto other = OpenIni(QString::fromUtf8("other.ini"), "[IMEI]\nIMEI=1\n");
    EXPECT_FALSE(item.IsAnyBarcodeSectionExist(other.get()));
    EXPECT_EQ(item.ReadFromFile(other.get()), 51);
}

TEST_F(GeneralBarcodeTest, EachFailingStepGivesItsCodeWithTheBareText)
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
        {"QuilCore_NVRAM_ReadField=2@5", true, 101, QUIL_CORE_INVALID_ARGUMENT},
        {"QuilCore_NVRAM_GetRecLen=10", false, 100, QUIL_CORE_NOT_FOUND},
        {"QuilCore_NVRAM_WriteField=2@64", false, 102, QUIL_CORE_INVALID_ARGUMENT},
        {"QuilCore_NVRAM_Write_r=5", false, 3, QUIL_CORE_TIMEOUT},
    };
    for (const SCase& c : cases) {
        ConnectWith(kPhoneProfile);
        CBarcode item;
        auto in = OpenIni(QString::fromUtf8("in.ini"), "[Barcode]\nBarcode=X\n");
        ASSERT_EQ(item.ReadFromFile(in.get()), 0);
        InjectFaults(c.faults);
        EXPECT_EQ(c.upload ? item.UploadFromFlash() : item.DownloadToFlash(), c.result) << c.faults;
        EXPECT_EQ(item.GetMessage(), ErrorText(c.error)) << c.faults;
        if (c.upload) {
            EXPECT_FALSE(item.IsDataValid()) << c.faults;
        }
    }
}
