// The multi-RAT self-calibration item (generation 7): the item list the target gives, each block
// both ways as spaced hexadecimal text, the exact warnings, and blocks no transfer can carry.
#include "items/general/CMultiRatSelfCalV7.h"
#include "CGeneralItemsTestBase.h"

using namespace general_items_test;

namespace {

// Appends a [GeneralItems] section to the phone profile. Each line in blocks must bring its own
// newline, because nothing is added after it.
std::string WithBlocks(const char* blocks)
{
    return std::string(kPhoneProfile) + "[GeneralItems]\n" + blocks;
}

// Each line gives a block's id, key name and length in bytes. The higher id stands first on
// purpose, so a test can tell id order from the order of the list.
const char kTwoBlocks[] = "SelfCalItem = 0x0020, RF_SELF_CAL_B, 4\nSelfCalItem = 0x0010, RF_SELF_CAL_A, 3\n";

class GeneralSelfCalTest : public CGeneralItemsTestBase {};

}  // namespace

TEST_F(GeneralSelfCalTest, FileToTargetToFile)
{
    ConnectWith(WithBlocks(kTwoBlocks));
    CMultiRatSelfCalV7 item;
    // The mixed case "0a FF" shows that reading accepts both cases; the export further down has to
    // give upper case, "01 0A FF".
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[RF SELF CALIBRATION]\nRF_SELF_CAL_A = 01 0a FF\n"
                                                "RF_SELF_CAL_B = DE AD BE EF\n");
    EXPECT_TRUE(item.IsAnySelfCalSectionExist(in.get()));
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    ASSERT_EQ(item.DownloadToFlash(), 0);
    // Blocks in id order, each with the long time-out, inside one recording.
    const auto writes = EntriesOf("QuilCore_MMRF_SetSelfCalData");
    // This has to be an ASSERT, since the next lines index two entries and would run past the end
    // of a shorter list.
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].detail, "id=0x0010;length=3");
    EXPECT_EQ(writes[1].detail, "id=0x0020;length=4");
    EXPECT_EQ(writes[0].timeoutMs, 20000);
    EXPECT_EQ(quilsim::CallCount("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r"), 1);
    EXPECT_EQ(EntriesOf("QuilCore_MMRF_GetSelfCalItemList").at(0).timeoutMs, 5000);

    // A second item holds nothing from the file, so what it exports can have come from the target
    // alone.
    CMultiRatSelfCalV7 reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_EQ(EntriesOf("QuilCore_MMRF_GetSelfCalData").at(0).timeoutMs, 5000);
    auto out = OpenIni(QString::fromUtf8("out.ini"));
    ASSERT_EQ(reader.WriteToFile(out.get()), 0);
    // Three bytes become 8 characters: two digits each and a blank between neighbours, with none
    // at the end.
    EXPECT_EQ(out->ReadString("RF SELF CALIBRATION", "RF_SELF_CAL_A", ""), "01 0A FF");
    // A block of 4 bytes is 11 characters of text.
    EXPECT_EQ(out->ReadString("RF SELF CALIBRATION", "RF_SELF_CAL_B", ""), "DE AD BE EF");
}

TEST_F(GeneralSelfCalTest, FileWarningsKeepTheirWords)
{
    ConnectWith(WithBlocks(kTwoBlocks));
    // One file body below the section header, the code ReadFromFile must return and the whole
    // message, compared character for character.
    struct SCase {
        const char* text;
        int result;
        const char* message;
    };
    // The codes separate a missing key (52) from a bad value (1). Both unreadable texts are 8
    // characters long, exactly what 3 bytes need, so it is the digit G and the dashes that are
    // refused and not the length.
    const SCase cases[] = {
        {"RF_SELF_CAL_A = 01 02\nRF_SELF_CAL_B = 01 02 03 04\n", 1,
         "Execution Warning : The data length (2) of Key value [RF_SELF_CAL_A] under Section [RF SELF CALIBRATION] \n"
         "is inconsistent with the data length (3) which reported from Dut. Please Check the INI/Cal file.\n"},
        {"RF_SELF_CAL_A = 01 02 03\n", 52,
         "Execution Warning : The Key value [RF_SELF_CAL_B] does not exist under Section [RF SELF CALIBRATION].\n"
         "Please Check the INI/Cal file.\n"},
        {"RF_SELF_CAL_A = 01 0G 03\nRF_SELF_CAL_B = 01 02 03 04\n", 1,
         "Transform the text to the binary data failed."},
        {"RF_SELF_CAL_A = 01-02-03\nRF_SELF_CAL_B = 01 02 03 04\n", 1,
         "Transform the text to the binary data failed."},
    };
    for (const SCase& c : cases) {
        // A new item per case keeps a message or a valid flag of the previous case from deciding
        // the checks.
        CMultiRatSelfCalV7 item;
        auto in = OpenIni(QString::fromUtf8("in.ini"), QByteArray("[RF SELF CALIBRATION]\n") + c.text);
        EXPECT_EQ(item.ReadFromFile(in.get()), c.result) << c.text;
        EXPECT_EQ(item.GetMessage(), QString::fromLatin1(c.message)) << c.text;
        EXPECT_FALSE(item.IsDataValid()) << c.text;
    }
}

TEST_F(GeneralSelfCalTest, TargetThatContradictsItsListIsReported)
{
    // The optional fourth number makes the data command answer with another length than the list:
    // 3 is announced and 2 arrive, and the message names them in that order.
    ConnectWith(WithBlocks("SelfCalItem = 0x0101, RF_SELF_CAL_PA, 3, 2\n"));
    CMultiRatSelfCalV7 item;
    EXPECT_EQ(item.UploadFromFlash(), 1);
    EXPECT_EQ(item.GetMessage(),
              "Execution Warning : The data length (3) of Key value [RF_SELF_CAL_PA] reported from get key string command \n"
              "is inconsistent with the data length (2) which reported from get cal data command. Please Check the SW "
              "load.\n");
    EXPECT_FALSE(item.IsDataValid());
}

TEST_F(GeneralSelfCalTest, BlocksLongerThanOneTransferAreRefusedNotCopied)
{
    // HUGE exceeds the limit of 61440 by 3560 bytes. SMALL has the lower id, so it is handled
    // first in both directions.
    ConnectWith(WithBlocks("SelfCalItem = 1, SMALL, 2\nSelfCalItem = 2, HUGE, 65000\n"));
    CMultiRatSelfCalV7 item;
    const QString refusal = QString::fromUtf8(
        "Self-cal data of Key value [HUGE] is 65000 bytes long; one transfer to the target carries at most 61440 bytes.");
    EXPECT_EQ(item.UploadFromFlash(), 1);
    EXPECT_EQ(item.GetMessage(), refusal);
    EXPECT_EQ(quilsim::CallCount("QuilCore_MMRF_GetSelfCalData"), 1);  // the small block only

    // The file can hold it, the target cannot take it: nothing at all is written.
    QByteArray huge;
    // The first byte gets no leading blank, so the text has the usual form: 2 + 64999 * 3 = 194999
    // characters.
    for (int i = 0; i < 65000; ++i)
        huge += i == 0 ? "AB" : " AB";
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[RF SELF CALIBRATION]\nSMALL = 01 02\nHUGE = " + huge + "\n");
    // The length in the file agrees with the list, so the load succeeds; the transfer limit is
    // applied when the data is to go to the target.
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.DownloadToFlash(), 1);
    EXPECT_EQ(item.GetMessage(), refusal);
    // SMALL alone would fit and comes first by id. A count of 0 therefore means that all lengths
    // are checked before the first write, which keeps the target from being left half updated.
    EXPECT_EQ(quilsim::CallCount("QuilCore_MMRF_SetSelfCalData"), 0);
}

TEST_F(GeneralSelfCalTest, TheListIsAskedOnceUntilReset)
{
    ConnectWith(WithBlocks(kTwoBlocks));
    CMultiRatSelfCalV7 item;
    ASSERT_TRUE(item.QueryItemList());
    // The second call is answered from the list the item keeps, so the count below stays at 1.
    ASSERT_TRUE(item.QueryItemList());
    EXPECT_EQ(quilsim::CallCount("QuilCore_MMRF_GetSelfCalItemList"), 1);
    ASSERT_EQ(item.Items().size(), 2u);
    // Items() is ordered by id, so begin() is block 0x0010 although the profile lists it second.
    EXPECT_STREQ(item.Items().begin()->second.name, "RF_SELF_CAL_A");
    EXPECT_EQ(item.Items().begin()->second.length, 3);
    ASSERT_EQ(item.UploadFromFlash(), 0);
    EXPECT_TRUE(item.IsDataValid());

    // Reset drops the kept list along with the data and the message. Without it the operations
    // below would use the old list and the injected fault would not be reached.
    item.Reset();
    EXPECT_FALSE(item.IsDataValid());
    EXPECT_TRUE(item.Items().empty());
    EXPECT_EQ(item.GetMessage(), "");
    InjectFaults("QuilCore_MMRF_GetSelfCalItemList=5");
    // Upload, file read and file write each need the list. All three fail alike, which also shows
    // that a failed query is not kept as an empty list: the next operation asks again.
    for (int operation = 0; operation < 3; ++operation) {
        auto file = OpenIni(QString::fromUtf8("f.ini"), "[RF SELF CALIBRATION]\nRF_SELF_CAL_A = 01 02 03\n");
        const int result = operation == 0 ? item.UploadFromFlash()
                           : operation == 1 ? item.ReadFromFile(file.get())
                                            : item.WriteToFile(file.get());
        EXPECT_EQ(result, 1) << operation;
        EXPECT_EQ(item.GetMessage(), "Failed to collect self-cal LID info") << operation;
    }
}

TEST_F(GeneralSelfCalTest, RefusalsAndCommandFailures)
{
    ConnectWith(WithBlocks("SelfCalItem = 5, EMPTY_BLOCK, 0\n"));
    CMultiRatSelfCalV7 item;
    // Nothing has been loaded or uploaded yet, so the download is refused with 2, a code apart
    // from those of a failing command.
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
    auto out = OpenIni(QString::fromUtf8("out.ini"));
    // The list is available here, but its one block has length 0 and no data was loaded, so there
    // is nothing to write and the result is 1.
    EXPECT_EQ(item.WriteToFile(out.get()), 1);
    EXPECT_EQ(item.GetMessage(), "Operation buffer of self-cal data has the problem.");
    auto other = OpenIni(QString::fromUtf8("other.ini"), "[GSM RF SELF CAIBRATION]\nx=1\n");
    EXPECT_FALSE(item.IsAnySelfCalSectionExist(other.get()));
    // A file without the [RF SELF CALIBRATION] section gives 51, whereas a null file gives 50.
    EXPECT_EQ(item.ReadFromFile(other.get()), 51);

    // The item keeps its list, so the new profile needs a new item as well as a new connection.
    ConnectWith(WithBlocks(kTwoBlocks));
    CMultiRatSelfCalV7 failing;
    // "@2" lets the first block through and fails the second call. Codes 5 and 6 come back as the
    // time-out and the cancelled result, so the two messages cannot be mixed up.
    InjectFaults("QuilCore_MMRF_GetSelfCalData=5@2,QuilCore_MMRF_SetSelfCalData=6@2");
    EXPECT_EQ(failing.UploadFromFlash(), 3);
    EXPECT_EQ(failing.GetMessage(), "QUIL_RESULT = " + ErrorText(QUIL_CORE_TIMEOUT));
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[RF SELF CALIBRATION]\nRF_SELF_CAL_A = 01 02 03\n"
                                                "RF_SELF_CAL_B = 01 02 03 04\n");
    // The failed upload does not block the item: a good file load makes it ready for download
    // again.
    ASSERT_EQ(failing.ReadFromFile(in.get()), 0);
    EXPECT_EQ(failing.DownloadToFlash(), 3);
    EXPECT_EQ(failing.GetMessage(), "QUIL_RESULT = " + ErrorText(QUIL_CORE_CANCELLED));
    // One block was written and the second failed. The download stops there, with no retry and no
    // further write to restore the first block.
    EXPECT_EQ(quilsim::CallCount("QuilCore_MMRF_SetSelfCalData"), 2);
}
