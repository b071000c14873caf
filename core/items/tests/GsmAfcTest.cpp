// The GSM AFC item: slope and inverse slope, the crystal AFC table with its blank-ended keys,
// the three valid flags, the download that keeps the target's other fields and the cap id of the
// shared LID, and the failure codes.
#include <climits>
#include <cstring>

#include "items/gsm/CGsmAfc.h"
#include "CGsmItemsTestBase.h"

using namespace gsm_items_test;

namespace {

constexpr const char* kAfcLid = "NVRAM_EF_L1_AFCDATA_LID";
constexpr const char* kCapLid = "NVRAM_EF_L1_CRYSTAL_CAPDATA_LID";

const std::string kWithTable = GsmProfile("Features = CrystalCapData, RxLossMiddle\n");
const std::string kWithoutTable = GsmProfile("Features = RxLossMiddle\n");

std::int32_t Int32At(const QByteArray& bytes, int offset)
{
    std::int32_t value = 0;
    std::memcpy(&value, bytes.constData() + offset, sizeof(value));
    return value;
}

class GsmAfcTest : public CGsmItemsTestBase {};

}  // namespace

TEST_F(GsmAfcTest, SlopeAndInitialValueConversions)
{
    ConnectWith(kWithoutTable);
    struct SCase {
        const char* file;       // "AFC control" lines
        std::int32_t slopeInv;  // kept by the item
        const char* slopeText;  // written back
        const char* initialText;
    };
    const SCase cases[] = {
        {"Slope = 0.5\n", 8192, "0.5000", "4100"},
        {"Slope = -3\nInitial value = 40000\n", -1365, "-3.0007", "-25536"},
        {"Initial value = 17\n", 4096, "1.0000", "17"},
        // A slope of 0 stands for 1e-7; its inverse does not fit and saturates.
        {"Slope = 0\n", INT_MAX, "0.0000", "4100"},
    };
    for (const SCase& c : cases) {
        CGsmAfc item;
        auto in = OpenIni(QString::fromUtf8("in.ini"), QByteArray("[AFC control]\n") + c.file);
        ASSERT_EQ(item.ReadFromFile(in.get()), 0) << c.file;
        EXPECT_TRUE(item.IsDataValid());
        EXPECT_FALSE(item.IsCapDataValid());
        EXPECT_EQ(item.GetSlopeInv(), c.slopeInv) << c.file;
        EXPECT_EQ(item.GetCapId(), 31) << c.file;  // read although its section is missing
        auto out = OpenIni(QString::fromUtf8("out.ini"), "");
        ASSERT_EQ(item.WriteToFile(out.get()), 0);
        EXPECT_EQ(out->ReadString("AFC control", "Slope", ""), c.slopeText) << c.file;
        EXPECT_EQ(out->ReadString("AFC control", "Initial value", ""), c.initialText) << c.file;
        EXPECT_TRUE(out->KeyExists("AFC control", "RF Chip ID"));
        EXPECT_TRUE(out->KeyExists("Crystal AFC control", "RF Chip ID"));
        EXPECT_FALSE(out->KeyExists("Crystal AFC control", "AFC DAC0 "));  // no table on this target
    }
}

TEST_F(GsmAfcTest, InverseSlopeOf3000IsWrittenAs1Point3653)
{
    ConnectWith(kWithoutTable);
    CGsmAfc item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[AFC control]\nSlope = 1.365333\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.GetSlopeInv(), 3000);
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("AFC control", "Slope", ""), "1.3653");
}

TEST_F(GsmAfcTest, TableIsWrittenUpToItsEndMarkAndSurvivesTheFileOnDisk)
{
    ConnectWith(kWithTable);
    CGsmAfc item;
    QByteArray text = "[AFC control]\nSlope = 2\n[Crystal AFC control]\ncap_id = 12\n";
    for (int n = 0; n < 33; ++n) {
        // Entry 5 ends the table; the entries behind it carry values the file must not keep.
        text += "AFC DAC" + QByteArray::number(n) + " = " + QByteArray::number(n == 5 ? -1 : 100 + n) + "\n";
        text += "Freq ERR" + QByteArray::number(n) + " = " + QByteArray::number(-500 + 10 * n) + "\n";
    }
    auto in = OpenIni(QString::fromUtf8("in.ini"), text);
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_TRUE(item.IsTableDataValid());
    EXPECT_TRUE(item.IsCapDataValid());
    EXPECT_EQ(item.GetCapId(), 12);
    EXPECT_EQ(item.GetCrystalAfcTable().entries[4].dac, 104);
    EXPECT_EQ(item.GetCrystalAfcTable().entries[6].dac, 106);
    EXPECT_EQ(item.GetCrystalAfcTable().entries[4].freqError, -460);

    auto out = SaveAndReopen([&] {
        auto file = OpenIni(QString::fromUtf8("out.ini"), "");
        EXPECT_EQ(item.WriteToFile(file.get()), 0);
        return file;
    }(), QString::fromUtf8("out.ini"));
    // The keys keep their trailing blank in the file and are found again after the reload.
    EXPECT_TRUE(FileText(QString::fromUtf8("out.ini")).contains("AFC DAC4  = 104\n"));
    EXPECT_EQ(out->ReadInteger("Crystal AFC control", "AFC DAC4 ", 0), 104);
    EXPECT_EQ(out->ReadInteger("Crystal AFC control", "Freq ERR4 ", 0), -460);
    for (int n = 5; n < 33; ++n) {
        const QByteArray dac = "AFC DAC" + QByteArray::number(n) + ' ';
        const QByteArray err = "Freq ERR" + QByteArray::number(n) + ' ';
        EXPECT_EQ(out->ReadInteger("Crystal AFC control", dac.constData(), 0), -1) << n;
        EXPECT_EQ(out->ReadInteger("Crystal AFC control", err.constData(), 7), 0) << n;
    }

    CGsmAfc reader;
    ASSERT_EQ(reader.ReadFromFile(out.get()), 0);
    EXPECT_EQ(reader.GetCrystalAfcTable().entries[4].dac, 104);
    EXPECT_EQ(reader.GetCrystalAfcTable().entries[4].freqError, -460);
    EXPECT_EQ(reader.GetCrystalAfcTable().entries[6].dac, -1);
}

TEST_F(GsmAfcTest, FileChecksAndSectionProbe)
{
    ConnectWith(kWithTable);
    CGsmAfc item;
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
    EXPECT_FALSE(item.IsAnyAfcSectionExist(nullptr));
    auto crystalOnly = OpenIni(QString::fromUtf8("crystal.ini"), "[Crystal AFC control]\ncap_id = 3\n");
    EXPECT_FALSE(item.IsAnyAfcSectionExist(crystalOnly.get()));
    EXPECT_EQ(item.ReadFromFile(crystalOnly.get()), 51);
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 0);
}

// A download after a file load reads the target's records first: fields the item does not hold
// keep the target's values, and the table record (written after the cap record, to the same
// LID) carries the file's cap id instead of putting a zero back.
TEST_F(GsmAfcTest, DownloadAfterAFileLoadKeepsTheTargetsOtherFieldsAndTheCapId)
{
    ConnectFresh(kWithTable);
    const QByteArray afcBefore = TargetRecord(kAfcLid);
    const QByteArray capBefore = TargetRecord(kCapLid);
    ASSERT_EQ(afcBefore.size(), 12);
    ASSERT_EQ(capBefore.size(), 404);

    CGsmAfc item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[AFC control]\nInitial value = 4321\nSlope = 0.5\n"
                                                "[Crystal AFC control]\ncap_id = 12\n"
                                                "AFC DAC0  = 900\nFreq ERR0  = -20\nAFC DAC1  = 950\nFreq ERR1  = 30\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();

    const QByteArray afc = TargetRecord(kAfcLid);
    EXPECT_EQ(Int16At(afc, 0), 4321);
    EXPECT_EQ(Int32At(afc, 4), 8192);
    EXPECT_EQ(afc.mid(8), afcBefore.mid(8));  // the target's own fields

    const QByteArray cap = TargetRecord(kCapLid);
    EXPECT_EQ(Int32At(cap, 0), 12);
    EXPECT_EQ(Int32At(cap, 4), -20);
    EXPECT_EQ(Int16At(cap, 8), 900);
    EXPECT_EQ(Int32At(cap, 16), 30);
    EXPECT_EQ(Int16At(cap, 32), -1);  // entry 2: the file's default ends the table
    EXPECT_EQ(cap.mid(400), capBefore.mid(400));

    const auto writes = EntriesOf("QuilCore_NVRAM_Write_r");
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_NE(writes[0].detail.find("lid=NVRAM_EF_L1_AFCDATA_LID"), std::string::npos);
    EXPECT_NE(writes[1].detail.find("lid=NVRAM_EF_L1_CRYSTAL_CAPDATA_LID"), std::string::npos);
    EXPECT_NE(writes[2].detail.find("lid=NVRAM_EF_L1_CRYSTAL_CAPDATA_LID"), std::string::npos);
}

TEST_F(GsmAfcTest, AfterAnUploadOnlyTheTableIsNotWritten)
{
    ConnectFresh(kWithTable);
    CGsmAfc item;
    ASSERT_EQ(item.UploadFromFlash(), 0);
    EXPECT_TRUE(item.IsDataValid());
    EXPECT_TRUE(item.IsCapDataValid());
    EXPECT_FALSE(item.IsTableDataValid());
    EXPECT_EQ(item.GetInitialValue(), 4000);
    EXPECT_EQ(item.GetSlopeInv(), 3000);
    EXPECT_EQ(item.GetCapId(), 25);
    EXPECT_EQ(item.GetCrystalAfcTable().entries[1].freqError, -15000);
    quilsim::ClearJournal();
    ASSERT_EQ(item.DownloadToFlash(), 0);
    const auto writes = EntriesOf("QuilCore_NVRAM_Write_r");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_NE(writes[0].detail.find("lid=NVRAM_EF_L1_AFCDATA_LID"), std::string::npos);
    EXPECT_NE(writes[1].detail.find("lid=NVRAM_EF_L1_CRYSTAL_CAPDATA_LID"), std::string::npos);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_ComposeGsmCrystalAfc"), 1);
}

TEST_F(GsmAfcTest, EqualConsecutiveFrequencyErrorsRefuseTheDownload)
{
    ConnectWith(kWithTable);
    CGsmAfc item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[AFC control]\n[Crystal AFC control]\n"
                                                "AFC DAC0  = 5\nFreq ERR0  = 10\nAFC DAC1  = 6\nFreq ERR1  = 10\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    quilsim::ClearJournal();
    EXPECT_EQ(item.DownloadToFlash(), 102);
    EXPECT_EQ(item.GetMessage(), "QUIL_RESULT = " + ErrorText(1));
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 0);
}

TEST_F(GsmAfcTest, EachFailingStepHasItsCodeAndMessage)
{
    ExpectStepFailures<CGsmAfc>(kWithTable, "[AFC control]\n[Crystal AFC control]\n",
                                {
                                    {"QuilCore_NVRAM_GetRecLen=5", false, 100, 5},
                                    {"QuilCore_NVRAM_Read_r=6", false, 3, 6},
                                    {"QuilCore_NVRAM_ReadField=9", false, 101, 9},
                                    {"QuilCore_NVRAM_DecomposeGsmCrystalAfc=9", false, 101, 9},
                                    {"QuilCore_NVRAM_GetRecLen=5", true, 100, 5},
                                    {"QuilCore_NVRAM_Read_r=6", true, 3, 6},
                                    {"QuilCore_NVRAM_CheckLid=10", true, 102, 10},
                                    {"QuilCore_NVRAM_ComposeGsmCrystalAfc=9", true, 102, 9},
                                    {"QuilCore_NVRAM_Write_r=5", true, 3, 5},
                                },
                                [](const CGsmAfc& item, const SStepFault& c) {
                                    if (c.download)
                                        return;
                                    EXPECT_FALSE(item.IsDataValid()) << c.faults;
                                    EXPECT_FALSE(item.IsCapDataValid()) << c.faults;
                                    EXPECT_TRUE(item.IsTableDataValid()) << c.faults;  // an upload leaves it
                                });
}

TEST_F(GsmAfcTest, RoundTripThroughTheTargetGivesTheSameFileAndRecords)
{
    ExpectRoundTrip<CGsmAfc>(kWithTable, [] { return TargetRecord(kAfcLid) + TargetRecord(kCapLid); });
}

// A table ended early holds words of its own after the end mark, which the Export shows as the
// end (-1, frequency error 0): a Read then Write, an Export then Import and a restore each leave
// every one of them as the handset holds it.
TEST_F(GsmAfcTest, WordsAfterTheTablesEndMarkStayAsHeld)
{
    constexpr int kEnd = 2;
    const auto plant = [] {
        QByteArray cap = TargetRecord(kCapLid);
        if (cap.size() != 404)
            return false;
        for (int n = kEnd; n < 33; ++n) {
            const std::int32_t freqError = -1000 - 37 * n;
            const std::int16_t dac = static_cast<std::int16_t>(n == kEnd ? -1 : 300 + 11 * n);
            std::memcpy(cap.data() + 4 + 12 * n, &freqError, sizeof(freqError));
            std::memcpy(cap.data() + 8 + 12 * n, &dac, sizeof(dac));
        }
        return PlantRecord(kCapLid, cap);
    };
    ExpectHeldThroughEveryWay<CGsmAfc>(kWithTable, plant, [] { return TargetRecord(kCapLid); });
}
