// The C2K MEID item: the value the console hands over, target and file both ways, the MEID
// test of a file, and the exact texts.
#include <cstring>

#include "items/c2k/CC2kMeid.h"
#include "CGeneralItemsTestBase.h"

using namespace general_items_test;

namespace {

class C2kMeidTest : public CGeneralItemsTestBase {};

}  // namespace

TEST_F(C2kMeidTest, SetValueTakesFourteenCharactersAndACheckDigitRefusesMoreAndDownloads)
{
    ConnectWith(kC2kProfile);
    CC2kMeid meid;
    EXPECT_EQ(meid.SetMeidValue(nullptr), 1);
    EXPECT_EQ(meid.GetMessage(), "nullptr == meid");
    EXPECT_FALSE(meid.IsDataValid());

    // Past the check digit is refused, not cut, and leaves the item as it was.
    EXPECT_EQ(meid.SetMeidValue("A0000012345678F0"), 1);
    EXPECT_EQ(meid.GetMessage(), "MEID A0000012345678F0 has 16 characters; the target's MEID record takes 14.");
    EXPECT_FALSE(meid.IsDataValid());
    EXPECT_EQ(meid.GetMeid(), QByteArray());

    // A 15th character is the check digit: taken without a test, and the first 14 are kept.
    ASSERT_EQ(meid.SetMeidValue("B1000049ABCDEF3"), 0);
    EXPECT_EQ(meid.GetMessage(), "");
    EXPECT_TRUE(meid.IsDataValid());
    EXPECT_EQ(meid.GetMeid(), QByteArray("B1000049ABCDEF"));

    ASSERT_EQ(meid.SetMeidValue("A0000012345678"), 0);
    EXPECT_EQ(meid.GetMessage(), "");
    EXPECT_EQ(meid.GetMeid(), QByteArray("A0000012345678"));
    ASSERT_EQ(meid.DownloadToFlash(), 0);
    const auto writes = EntriesOf("QuilCore_C2K_SetCalData");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].timeoutMs, 10000);
    EXPECT_EQ(writes[0].detail, "bc=0;id=12;size=32;meid=A0000012345678;esn=");
    // Like every C2K item's, the write asks for no integrity recording.
    EXPECT_EQ(quilsim::CallCount("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r") +
                  quilsim::CallCount("QUIL_MISC_CalDataIntegrity_StartRec_r"),
              0);

    CC2kMeid reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_EQ(reader.GetMeid(), QByteArray("A0000012345678"));
    EXPECT_TRUE(reader.IsDataValid());
}

TEST_F(C2kMeidTest, FileValuesAreTestedAndCut)
{
    ConnectWith(kC2kProfile);
    struct SCase {
        const char* meid;
        const char* esn;
        int result;
        const char* storedMeid;
        const char* storedEsn;
    };
    const SCase cases[] = {
        {"a1B2c3D4e5F6a7", "80ABCDEF", 0, "a1B2c3D4e5F6a7", "80ABCDEF"},
        {"A0000012345678F", "", 0, "A0000012345678", ""},
        {"A000001234567", "80ABCDEF", 1, "A000001234567", "80ABCDEF"},
        {"A000001234567G", "80ABCDEF", 1, "A000001234567G", "80ABCDEF"},
        {"", "", 1, "", ""},
        {"A0000012345678", "0123456789", 0, "A0000012345678", "01234567"},
    };
    for (const SCase& c : cases) {
        CC2kMeid meid;
        auto in = OpenIni(QString::fromUtf8("meid.ini"),
                          QByteArray("[C2K MEID]\nMEID=") + c.meid + "\nESN=" + c.esn + "\n");
        EXPECT_TRUE(meid.IsAnyMeidSectionExist(in.get()));
        EXPECT_EQ(meid.ReadFromFile(in.get()), c.result) << c.meid;
        EXPECT_EQ(meid.GetMessage(), c.result == 0 ? QString() : QString::fromUtf8("C2K MEID is invalid")) << c.meid;
        EXPECT_EQ(meid.IsDataValid(), c.result == 0) << c.meid;
        EXPECT_EQ(meid.GetMeid(), QByteArray(c.storedMeid)) << c.meid;
        EXPECT_EQ(meid.GetEsn(), QByteArray(c.storedEsn)) << c.meid;

        // Written back whatever the test said.
        auto out = OpenIni(QString::fromUtf8("out.ini"));
        ASSERT_EQ(meid.WriteToFile(out.get()), 0);
        EXPECT_EQ(out->ReadString("C2K MEID", "MEID", "?"), c.storedMeid);
        EXPECT_EQ(out->ReadString("C2K MEID", "ESN", "?"), c.storedEsn);
        EXPECT_FALSE(out->KeyExists("C2K MEID", "RF Chip ID"));
    }
}

TEST_F(C2kMeidTest, FileToTargetToFile)
{
    ConnectWith(kC2kProfile);
    CC2kMeid writer;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[C2K MEID]\nMEID = A1000009ABCDEF\nESN = 8012ABCD\n");
    ASSERT_EQ(writer.ReadFromFile(in.get()), 0);
    ASSERT_EQ(writer.DownloadToFlash(), 0);

    CC2kMeid reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    auto out = OpenIni(QString::fromUtf8("out.ini"));
    ASSERT_EQ(reader.WriteToFile(out.get()), 0);
    ASSERT_TRUE(out->SaveFile());
    auto back = OpenIni(QString::fromUtf8("out.ini"));
    EXPECT_EQ(back->ReadString("C2K MEID", "MEID", ""), "A1000009ABCDEF");
    EXPECT_EQ(back->ReadString("C2K MEID", "ESN", ""), "8012ABCD");
}

TEST_F(C2kMeidTest, RefusalsAndTargetFailures)
{
    ConnectWith(kC2kProfile);
    CC2kMeid meid;
    EXPECT_EQ(meid.DownloadToFlash(), 2);
    EXPECT_EQ(meid.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
    EXPECT_EQ(quilsim::CallCount("QuilCore_C2K_SetCalData"), 0);
    EXPECT_EQ(meid.ReadFromFile(nullptr), 50);
    EXPECT_EQ(meid.WriteToFile(nullptr), 50);
    EXPECT_FALSE(meid.IsAnyMeidSectionExist(nullptr));
    auto other = OpenIni(QString::fromUtf8("other.ini"), "[C2K AFC control]\nx=1\n");
    EXPECT_FALSE(meid.IsAnyMeidSectionExist(other.get()));
    EXPECT_EQ(meid.ReadFromFile(other.get()), 51);

    InjectFaults("QuilCore_C2K_GetCalData=5,QuilCore_C2K_SetCalData=6");
    ASSERT_EQ(meid.SetMeidValue("A0000012345678"), 0);
    EXPECT_EQ(meid.UploadFromFlash(), 3);
    EXPECT_EQ(meid.GetMessage(), "QUIL_RESULT = " + ErrorText(QUIL_CORE_TIMEOUT));
    EXPECT_FALSE(meid.IsDataValid());
    ASSERT_EQ(meid.SetMeidValue("A0000012345678"), 0);
    // The read that keeps the ESN fails first: nothing is sent.
    EXPECT_EQ(meid.DownloadToFlash(), 3);
    EXPECT_EQ(meid.GetMessage(), "QUIL_RESULT = " + ErrorText(QUIL_CORE_TIMEOUT));
    EXPECT_EQ(quilsim::CallCount("QuilCore_C2K_SetCalData"), 0);
    InjectFaults("QuilCore_C2K_SetCalData=6");
    EXPECT_EQ(meid.DownloadToFlash(), 3);
    EXPECT_EQ(meid.GetMessage(), "QUIL_RESULT = " + ErrorText(QUIL_CORE_CANCELLED));
}

TEST_F(C2kMeidTest, AModemThatIsNoC2kModemHasNoMeid)
{
    ConnectWith(kPhoneProfile);
    CC2kMeid meid;
    ASSERT_EQ(meid.SetMeidValue("A0000012345678"), 0);
    EXPECT_EQ(meid.DownloadToFlash(), 3);
    EXPECT_EQ(meid.GetMessage(), "QUIL_RESULT = " + ErrorText(QUIL_CORE_NOT_SUPPORTED));
    EXPECT_EQ(meid.UploadFromFlash(), 3);
}

TEST_F(C2kMeidTest, ProgramMeidKeepsTheEsnTheTargetHolds)
{
    ConnectWith(std::string(kC2kProfile) + "\n[GeneralItems]\nMeid = A0000000000001\nEsn = 80ABCDEF\n");
    CC2kMeid meid;
    ASSERT_EQ(meid.SetMeidValue("A0000012345678"), 0);
    ASSERT_EQ(meid.DownloadToFlash(), 0);

    CC2kMeid reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_EQ(reader.GetMeid(), QByteArray("A0000012345678"));
    EXPECT_EQ(reader.GetEsn(), QByteArray("80ABCDEF"));
}

TEST_F(C2kMeidTest, FailedReadOfTheEsnSendsNothing)
{
    ConnectWith(std::string(kC2kProfile) + "\n[GeneralItems]\nMeid = A0000000000001\nEsn = 80ABCDEF\n");
    InjectFaults("QuilCore_C2K_GetCalData=5");
    CC2kMeid meid;
    ASSERT_EQ(meid.SetMeidValue("A0000012345678"), 0);
    EXPECT_EQ(meid.DownloadToFlash(), 3);
    EXPECT_EQ(meid.GetMessage(), "QUIL_RESULT = " + ErrorText(QUIL_CORE_TIMEOUT));
    EXPECT_EQ(quilsim::CallCount("QuilCore_C2K_SetCalData"), 0);

    quilsim::ClearFaults();
    CC2kMeid reader;
    ASSERT_EQ(reader.UploadFromFlash(), 0);
    EXPECT_EQ(reader.GetMeid(), QByteArray("A0000000000001"));
    EXPECT_EQ(reader.GetEsn(), QByteArray("80ABCDEF"));
}
