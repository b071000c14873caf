// The IMEI item: record count, setting values, check digit, target and file round trips, the
// tool's limit of 10 records, and the refusal of values that do not fit the record.
#include <cstring>

#include "items/general/CIMEI.h"
#include "CGeneralItemsTestBase.h"
#include "testsupport/CLogCapture.h"

using namespace general_items_test;

namespace {

const char kOneRecordProfile[] = R"INI(
[Target]
Modems = 1
[Modem0]
SoftwareVersion0 = TEST.SW.1
[GeneralItems]
ImeiRecords = 1
)INI";

const char kElevenRecordsProfile[] = R"INI(
[Target]
Modems = 1
[Modem0]
SoftwareVersion0 = TEST.SW.1
[GeneralItems]
ImeiRecords = 11
)INI";

const char kTenRecordsProfile[] = R"INI(
[Target]
Modems = 1
[Modem0]
SoftwareVersion0 = TEST.SW.1
[GeneralItems]
ImeiRecords = 10
[NvramLid NVRAM_EF_IMEI_IMEISV_LID]
Size = 10
Records = 10
Field = imei, uint8, 0, 8
Field = svn, uint8, 8
Field = reserved, uint8, 9
)INI";

class GeneralImeiTest : public CGeneralItemsTestBase {};

}  // namespace

TEST_F(GeneralImeiTest, DownloadWritesTheSelectedRecordAndReportsTheOther)
{
    ConnectWith(kPhoneProfile);
    CIMEI imei;
    ASSERT_EQ(imei.SetImeiValue(0, "49015420323751", "8"), 0);
    EXPECT_EQ(imei.DownloadImei(0), 103);
    EXPECT_EQ(imei.GetMessage(), "\nIMEI 1| Downloaded to flash successfully.\nIMEI 2| Not downloaded.");
    const auto writes = EntriesOf("QuilCore_NVRAM_Write_r");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].timeoutMs, 10000);

    // Another item reads what the target now holds.
    CIMEI reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_STREQ(reader.GetImeiText(0), "490154203237518");
    EXPECT_TRUE(reader.IsRecordSelected(0));
    EXPECT_TRUE(reader.IsRecordSelected(1));
    EXPECT_TRUE(reader.IsDataValid());
}

TEST_F(GeneralImeiTest, TheChecksumFlagReachesTheComposition)
{
    ConnectWith(kPhoneProfile);
    CIMEI imei;
    // A wrong check digit: with the flag the library puts the right one in.
    ASSERT_EQ(imei.SetImeiValue(0, "49015420323751", "0"), 0);
    ASSERT_EQ(imei.SetImeiValue(1, "35209900176148", "1"), 0);
    EXPECT_EQ(imei.DownloadToFlash(), 0);
    EXPECT_EQ(imei.GetChecksumFlag(), 1);
    CIMEI reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_STREQ(reader.GetImeiText(0), "490154203237518");
    EXPECT_STREQ(reader.GetImeiText(1), "352099001761481");

    // Without the flag the text goes as it is.
    ASSERT_EQ(imei.SetImeiValue(0, "49015420323751", "0"), 0);
    EXPECT_EQ(imei.DownloadImei(0), 0);
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_STREQ(reader.GetImeiText(0), "490154203237510");
}

TEST_F(GeneralImeiTest, RecordCountComesFromTheDatabaseThenTheTargetAndIsKept)
{
    struct SCase {
        const char* what;
        const char* extra;
        int count;
    };
    const SCase cases[] = {
        {"target command", "[GeneralItems]\nImeiRecords = 4\n", 4},
        {"database only", "[Functions]\nSupported = *\nUnsupported = QUIL_MISC_GetIMEIRecNum_r\n", 2},
        {"neither", "[Functions]\nSupported = *\nUnsupported = QUIL_MISC_GetIMEIRecNum_r\n"
                    "[NvramLid NVRAM_EF_IMEI_IMEISV_LID]\nRemove = true\n",
         1},
    };
    for (const SCase& c : cases) {
        ConnectWith(std::string(kPhoneProfile) + c.extra);
        CIMEI imei;
        EXPECT_EQ(imei.GetRecordNum(), c.count) << c.what;
        EXPECT_EQ(imei.GetRecordNum(), c.count) << c.what;
        // Asked once until the reset.
        EXPECT_EQ(quilsim::CallCount("QuilCore_NVRAM_GetRecNum"), 1) << c.what;
        const auto probes = EntriesOf("QuilCore_IsFunctionSupported");
        ASSERT_EQ(probes.size(), 1u) << c.what;
        EXPECT_EQ(probes[0].timeoutMs, 3000);
        EXPECT_EQ(probes[0].detail, "name=QUIL_MISC_GetIMEIRecNum_r");
        imei.ResetRecordNum();
        EXPECT_EQ(imei.GetRecordNum(), c.count) << c.what;
        EXPECT_EQ(quilsim::CallCount("QuilCore_NVRAM_GetRecNum"), 2) << c.what;
    }
    const auto counts = EntriesOf("QUIL_MISC_GetIMEIRecNum_r");
    EXPECT_TRUE(counts.empty());  // the journal was emptied by the last connect

    // A failed count query leaves the database's answer.
    ConnectWith(kElevenRecordsProfile);
    InjectFaults("QUIL_MISC_GetIMEIRecNum_r=5");
    CIMEI imei;
    EXPECT_EQ(imei.GetRecordNum(), 2);
    ASSERT_EQ(EntriesOf("QUIL_MISC_GetIMEIRecNum_r").size(), 1u);
    EXPECT_EQ(EntriesOf("QUIL_MISC_GetIMEIRecNum_r")[0].timeoutMs, 3000);
}

TEST_F(GeneralImeiTest, SetImeiValueRefusesIndexesBeyondTheRecords)
{
    ConnectWith(kOneRecordProfile);
    struct SCase {
        int index;
        const char* imei;
        const char* checksum;
        int result;
        const char* message;
    };
    const SCase cases[] = {
        {0, "49015420323751", "8", 0, ""},
        {1, "49015420323751", "8", 1,
         "Current IMEI number  = 2\nIMEI number max support on the target = 1\nPlease update the target load is correct."},
        {10, "49015420323751", "8", 1,
         "Current IMEI number  = 11\nIMEI number max support in the tool = 10\nPlease update the tool version."},
        {0, "490154203237518", "8", 1, "IMEI 1 is 16 characters long; its record holds at most 15."},
        {0, nullptr, "8", 1, ""},
        {0, "49015420323751", nullptr, 1, ""},
        {0, "", "", 0, ""},
    };
    for (const SCase& c : cases) {
        CIMEI imei;
        ASSERT_EQ(imei.SetImeiValue(0, "35209900176148", "1"), 0);
        EXPECT_EQ(imei.SetImeiValue(c.index, c.imei, c.checksum), c.result) << c.index << " " << (c.imei ? c.imei : "null");
        EXPECT_EQ(imei.GetMessage(), QString::fromLatin1(c.message)) << c.index;
    }

    // A refused value leaves the data valid (records set before still go) but its record unselected.
    CIMEI imei;
    ASSERT_EQ(imei.SetImeiValue(0, "35209900176148", "1"), 0);
    EXPECT_EQ(imei.SetImeiValue(1, "49015420323751", "8"), 1);
    EXPECT_TRUE(imei.IsDataValid());
    EXPECT_EQ(imei.DownloadImei(0), 0);
    EXPECT_EQ(imei.SetImeiValue(0, "490154203237518", "8"), 1);
    EXPECT_FALSE(imei.IsRecordSelected(0));
    EXPECT_EQ(imei.DownloadImei(0), 103);
    EXPECT_EQ(imei.GetMessage(), "\nIMEI 1| Not downloaded.");
    CIMEI reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_STREQ(reader.GetImeiText(0), "352099001761481");
}

TEST_F(GeneralImeiTest, ExactlyTheToolsTenRecordsGoBothWays)
{
    ConnectWith(kTenRecordsProfile);
    CIMEI imei;
    EXPECT_EQ(imei.GetRecordNum(), 10);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(imei.SetImeiValue(i, i == 9 ? "35209900176148" : "49015420323751", i == 9 ? "1" : "8"), 0) << i;
    EXPECT_EQ(imei.DownloadImei(0), 0) << imei.GetMessage().toStdString();
    EXPECT_EQ(quilsim::CallCount("QuilCore_NVRAM_Write_r"), 10);

    CIMEI reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0) << reader.GetMessage().toStdString();
    EXPECT_TRUE(reader.IsDataValid());
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(reader.IsRecordSelected(i)) << i;
    EXPECT_STREQ(reader.GetImeiText(0), "490154203237518");
    EXPECT_STREQ(reader.GetImeiText(9), "352099001761481");

    // The file holds the tenth record under its own key, and it comes back from there.
    auto out = OpenIni(QString::fromUtf8("ten.ini"));
    ASSERT_EQ(reader.WriteToFile(out.get()), 0);
    ASSERT_TRUE(out->SaveFile());
    auto back = OpenIni(QString::fromUtf8("ten.ini"));
    EXPECT_EQ(back->ReadString("IMEI", "IMEI10", ""), "352099001761481");
    CIMEI fromFile;
    ASSERT_EQ(fromFile.ReadFromFile(back.get()), 0) << fromFile.GetMessage().toStdString();
    EXPECT_TRUE(fromFile.IsRecordSelected(9));
    EXPECT_STREQ(fromFile.GetImeiText(9), "352099001761481");
}

TEST_F(GeneralImeiTest, MoreRecordsThanTheToolHoldsAreRefusedWithoutTouchingTheTarget)
{
    ConnectWith(kElevenRecordsProfile);
    CIMEI imei;
    EXPECT_EQ(imei.UploadFromFlash(), 1);
    EXPECT_EQ(imei.GetMessage(), "IMEI number queried from target or DB = 11\nIMEI number support in the tool = 10\n"
                                 "Please update the tool version.");
    EXPECT_FALSE(imei.IsDataValid());

    ASSERT_EQ(imei.SetImeiValue(0, "49015420323751", "8"), 0);
    EXPECT_EQ(imei.DownloadImei(0), 1);
    EXPECT_EQ(imei.GetMessage(),
              "Current IMEI number  = 11\nIMEI number max support in the tool = 10\nPlease update the tool version.");

    auto file = OpenIni(QString::fromUtf8("imei.ini"), "[IMEI]\nIMEI=490154203237518\n");
    EXPECT_EQ(imei.ReadFromFile(file.get()), 1);
    EXPECT_EQ(imei.WriteToFile(file.get()), 1);
    EXPECT_EQ(quilsim::CallCount("QuilCore_NVRAM_Read_r"), 0);
    EXPECT_EQ(quilsim::CallCount("QuilCore_NVRAM_Write_r"), 0);
    EXPECT_EQ(quilsim::CallCount("QuilCore_NVRAM_GetRecLen"), 0);
}

TEST_F(GeneralImeiTest, CheckDigitComesFromTheLibraryAndAFailureLeavesNoDigit)
{
    ConnectWith(kPhoneProfile);
    CIMEI imei;
    unsigned short digit = 99;
    EXPECT_EQ(imei.GetImeiChecksum("49015420323751", &digit), 0);
    EXPECT_EQ(digit, 8);

    CLogCapture log;
    digit = 99;
    EXPECT_EQ(imei.GetImeiChecksum("4901542032375", &digit), 1);
    EXPECT_EQ(digit, 99);
    EXPECT_TRUE(log.Has(QString::fromUtf8("GetImeiChecksum failed")));
    InjectFaults("QuilCore_IMEI_GetCheckDigit=5");
    EXPECT_EQ(imei.GetImeiChecksum("49015420323751", &digit), 1);
    EXPECT_EQ(digit, 99);
    EXPECT_EQ(imei.GetImeiChecksum("49015420323751", nullptr), 1);
}

TEST_F(GeneralImeiTest, AnImeiWithoutItsCheckDigitIsNeverWrittenAsIs)
{
    // A caller whose check-digit query failed has no digit to append; the 14 digits alone must
    // not reach the target as some other number.
    ConnectWith(kOneRecordProfile);
    CIMEI imei;
    ASSERT_EQ(imei.SetImeiValue(0, "49015420323751", ""), 0);
    EXPECT_EQ(imei.DownloadImei(0), 102);
    EXPECT_EQ(imei.GetMessage(), ErrorText(QUIL_CORE_INVALID_ARGUMENT) + "\nIMEI 1| Not downloaded.");
    EXPECT_EQ(quilsim::CallCount("QuilCore_NVRAM_Write_r"), 0);
    CIMEI reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_STRNE(reader.GetImeiText(0), "49015420323751");
}

TEST_F(GeneralImeiTest, FileKeysSelectTheirRecords)
{
    ConnectWith(kPhoneProfile);
    CIMEI imei;
    EXPECT_EQ(imei.ReadFromFile(nullptr), 50);
    EXPECT_EQ(imei.WriteToFile(nullptr), 50);
    EXPECT_FALSE(imei.IsAnyImeiSectionExist(nullptr));
    auto empty = OpenIni(QString::fromUtf8("empty.ini"), "[Barcode]\nBarcode=1\n");
    EXPECT_FALSE(imei.IsAnyImeiSectionExist(empty.get()));
    EXPECT_EQ(imei.ReadFromFile(empty.get()), 51);

    auto file = OpenIni(QString::fromUtf8("imei.ini"), "[IMEI]\nIMEI2 = 352099001761481\n");
    EXPECT_TRUE(imei.IsAnyImeiSectionExist(file.get()));
    ASSERT_EQ(imei.ReadFromFile(file.get()), 0);
    EXPECT_FALSE(imei.IsRecordSelected(0));
    EXPECT_TRUE(imei.IsRecordSelected(1));
    // A file without a key of a record the target has writes nothing (it used to write the
    // other records, then fail).
    EXPECT_EQ(imei.DownloadImei(0), 1);
    EXPECT_EQ(imei.GetMessage(), "IMEI: IMEI is missing; the target has 2 IMEI records.");
    CIMEI before;
    ASSERT_EQ(before.UploadFromFlash(), 0);
    EXPECT_STRNE(before.GetImeiText(1), "352099001761481");
    auto whole = OpenIni(QString::fromUtf8("whole.ini"), "[IMEI]\nIMEI = 490154203237518\nIMEI2 = 352099001761481\n");
    ASSERT_EQ(imei.ReadFromFile(whole.get()), 0);
    EXPECT_EQ(imei.DownloadImei(0), 0) << imei.GetMessage().toStdString();

    // Upload, then save: every record of the target lands in the file.
    CIMEI reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    auto out = OpenIni(QString::fromUtf8("out.ini"));
    ASSERT_EQ(reader.WriteToFile(out.get()), 0);
    ASSERT_TRUE(out->SaveFile());
    auto back = OpenIni(QString::fromUtf8("out.ini"));
    EXPECT_EQ(back->ReadString("IMEI", "IMEI2", ""), "352099001761481");
    EXPECT_TRUE(back->KeyExists("IMEI", "IMEI"));
    EXPECT_FALSE(back->KeyExists("IMEI", "IMEI3"));
}

TEST_F(GeneralImeiTest, OverlongFileValueIsRefusedAndNothingIsWritten)
{
    ConnectWith(kPhoneProfile);
    CIMEI imei;
    auto file = OpenIni(QString::fromUtf8("imei.ini"), "[IMEI]\nIMEI = 4901542032375189999\n");
    EXPECT_EQ(imei.ReadFromFile(file.get()), 1);
    EXPECT_EQ(imei.GetMessage(), "IMEI 1 is 19 characters long; its record holds at most 15.");
    EXPECT_FALSE(imei.IsDataValid());
    EXPECT_EQ(imei.DownloadImei(1), 2);
    EXPECT_EQ(imei.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
    EXPECT_EQ(quilsim::CallCount("QuilCore_NVRAM_Write_r"), 0);
}

TEST_F(GeneralImeiTest, DownloadRightAfterConstructionSendsNothing)
{
    ConnectWith(kPhoneProfile);
    CIMEI imei;
    EXPECT_EQ(imei.DownloadToFlash(), 2);
    EXPECT_EQ(imei.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
    EXPECT_EQ(quilsim::CallCount("QuilCore_NVRAM_Write_r"), 0);
    EXPECT_EQ(quilsim::CallCount("QuilCore_NVRAM_ComposeIMEI"), 0);
}

TEST_F(GeneralImeiTest, TargetFailuresGiveTheirCodesAndTexts)
{
    struct SCase {
        const char* faults;
        bool upload;
        int result;
        QString message;
    };
    const QString timeout = ErrorText(QUIL_CORE_TIMEOUT);
    const SCase cases[] = {
        {"QuilCore_NVRAM_GetRecLen=10", true, 100, ErrorText(QUIL_CORE_NOT_FOUND)},
        {"QuilCore_NVRAM_Read_r=5@2", true, 3, timeout},
        {"QuilCore_NVRAM_DecomposeIMEI=1", true, 101, ErrorText(QUIL_CORE_ERROR)},
        {"QuilCore_NVRAM_GetRecLen=10", false, 100, ErrorText(QUIL_CORE_NOT_FOUND)},
        {"QuilCore_NVRAM_Write_r=5", false, 3, timeout},
        // One record fails to compose: the other is still written, the failure leads the lines.
        {"QuilCore_NVRAM_ComposeIMEI=1@2", false, 102,
         ErrorText(QUIL_CORE_ERROR) +
             "\nIMEI 1| Downloaded to flash successfully.\nIMEI 2| Not downloaded."},
    };
    for (const SCase& c : cases) {
        ConnectWith(kPhoneProfile);
        CIMEI imei;
        ASSERT_EQ(imei.SetImeiValue(0, "49015420323751", "8"), 0);
        ASSERT_EQ(imei.SetImeiValue(1, "35209900176148", "1"), 0);
        InjectFaults(c.faults);
        const int result = c.upload ? imei.UploadFromFlash() : imei.DownloadImei(0);
        EXPECT_EQ(result, c.result) << c.faults;
        EXPECT_EQ(imei.GetMessage(), c.message) << c.faults;
        if (c.upload) {
            EXPECT_FALSE(imei.IsDataValid()) << c.faults;
        }
        if (c.result == 102) {
            EXPECT_EQ(quilsim::CallCount("QuilCore_NVRAM_Write_r"), 1);
        }
    }
}
