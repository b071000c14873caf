// The TD-SCDMA AFC and temperature ADC items: slope and inverse slope, the cap id by chip and
// CAP LID, the downloads that keep the target's other fields, failures and round trips.
#include <cstring>

#include "items/tdscdma/CTdscdmaAfc.h"
#include "items/tdscdma/CTdscdmaTadc.h"
#include "CTdscdmaItemsTestBase.h"

using namespace tdscdma_items_test;

namespace {

constexpr const char* kTdsAfcLid = "NVRAM_EF_JQD_TL1_AFC_DATA_LID";
constexpr const char* kTdsCapLid = "NVRAM_EF_JQD_TL1_CAP_DATA_LID";
constexpr const char* kTdsTadcLid = "NVRAM_EF_JQD_TL1_TEMP_DAC_LID";

const std::string kChip3 = TdsProfile("ChipId = 3\n");

class TdscdmaAfcTadcTest : public CTdscdmaItemsTestBase {};

}  // namespace

TEST_F(TdscdmaAfcTadcTest, AfcValuesAndTheirWrittenTexts)
{
    struct SCase {
        std::string profile;
        const char* file;
        std::uint16_t slopeInv;
        std::int32_t capId;
        const char* slopeText;
        const char* initialText;
        bool capKey;
    };
    const SCase cases[] = {
        {kChip3, "Slope = 0.8\n", 5120, 160, "0.8000", "2550", true},
        // Four decimals where they give the word back, more where they do not (0.0645 is 63504).
        {kChip3, "Slope = -2\nInitial value = -1\nCAP ID = 7\n", 63488, 7, "0.064516", "65535", true},
        // A slope of 0 stands for 1e-7; its inverse saturates before the record keeps 16 bits.
        {kChip3, "Slope = 0\n", 65535, 160, "0.062501", "2550", true},
        // Any slope above 8192 is no slope, the word 0.
        {kChip3, "Slope = 10000\n", 0, 160, "2147483647.0000", "2550", true},
        // Chips 1 and 2 keep no cap id in the file.
        {TdsProfile("ChipId = 1\n"), "Slope = 2\nCAP ID = 7\n", 2048, 0, "2.0000", "2550", false},
    };
    for (const SCase& c : cases) {
        ConnectWith(c.profile);
        CTdscdmaAfc item;
        auto in = OpenIni(QString::fromUtf8("in.ini"), QByteArray("[TDSCDMA AFC control]\n") + c.file);
        ASSERT_EQ(item.ReadFromFile(in.get()), 0) << c.file;
        EXPECT_TRUE(item.IsDataValid());
        EXPECT_TRUE(item.IsCapValid());
        EXPECT_EQ(item.GetAfcData().slopeInv, c.slopeInv) << c.file;
        EXPECT_EQ(item.GetCapId(), c.capId) << c.file;
        auto out = OpenIni(QString::fromUtf8("out.ini"), "");
        ASSERT_EQ(item.WriteToFile(out.get()), 0);
        EXPECT_EQ(out->ReadString("TDSCDMA AFC control", "Slope", ""), c.slopeText) << c.file;
        EXPECT_EQ(out->ReadString("TDSCDMA AFC control", "Initial value", ""), c.initialText) << c.file;
        EXPECT_EQ(out->KeyExists("TDSCDMA AFC control", "CAP ID"), c.capKey) << c.file;
        EXPECT_EQ(out->ReadString("TDSCDMA AFC control", "RF Chip ID", ""), "TL1D_RF_ID_QT6010");
    }
}

// A file carried to another handset: every slope word's text reads back as that word on an
// item that holds nothing and on one that holds a neighbouring word.
TEST_F(TdscdmaAfcTadcTest, EverySlopeWordIsWrittenAsATextThatReadsBackAsThatWordOnAnyHandset)
{
    ConnectWith(kChip3);
    auto file = OpenIni(QString::fromUtf8("words.ini"), "");
    // Each Export saves the file it fills; the words are judged on the document, so the file is
    // held as a many-writer owner holds it (65,536 saves took half the test's time).
    file->HoldSaves();
    CTdscdmaAfc other;
    ASSERT_EQ(other.UploadFromFlash(), 0) << other.GetMessage().toStdString();
    QStringList wrong;
    for (std::uint32_t word = 0; word <= 0xFFFFu; ++word) {
        CTdscdmaAfc held;
        held.SetAfcData(2550u | (word << 16), 160);
        ASSERT_EQ(held.WriteToFile(file.get()), 0);
        const std::string text = file->ReadString("TDSCDMA AFC control", "Slope", "");
        CTdscdmaAfc fresh;
        ASSERT_EQ(fresh.ReadFromFile(file.get()), 0);
        std::uint32_t read[3] = {fresh.GetAfcData().slopeInv, 0, 0};
        for (int side = 0; side < 2; ++side) {
            other.SetAfcData(2550u | (((word + (side == 0 ? 0xFFFFu : 1u)) & 0xFFFFu) << 16), 160);
            ASSERT_EQ(other.ReadFromFile(file.get()), 0);
            read[side + 1] = other.GetAfcData().slopeInv;
        }
        if ((read[0] != word || read[1] != word || read[2] != word) && wrong.size() < 10)
            wrong << QStringLiteral("%1 as \"%2\" reads %3, %4, %5")
                         .arg(word)
                         .arg(QString::fromStdString(text))
                         .arg(read[0])
                         .arg(read[1])
                         .arg(read[2]);
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral("; ")).toStdString();
}

// The texts older files hold read as they always have: a handset's own four-decimal text keeps
// its word where that text is no other word's text today.
TEST_F(TdscdmaAfcTadcTest, AnOlderFilesSlopeTextMeansWhatItMeant)
{
    struct SCase {
        int held;  // -1: the item holds nothing
        const char* text;
        std::uint16_t slopeInv;
    };
    const SCase cases[] = {
        {-1, "0.0625", 0},
        {65534, "0.0625", 65534},
        {65500, "0.0625", 65500},
        // Today's texts of the words 59971 and 1: those words on every handset, also on one that
        // holds the word an older Export wrote them for.
        {-1, "0.0683", 59971},
        {60000, "0.0683", 59971},
        {-1, "4096.0000", 1},
        {0, "4096.0000", 1},
        {0, "2147483647.0000", 0},
    };
    ConnectWith(kChip3);
    for (const SCase& c : cases) {
        CTdscdmaAfc item;
        if (c.held >= 0) {
            ASSERT_EQ(item.UploadFromFlash(), 0);
            item.SetAfcData(2550u | (std::uint32_t(c.held) << 16), 160);
        }
        auto in = OpenIni(QString::fromUtf8("in.ini"), QByteArray("[TDSCDMA AFC control]\nSlope = ") + c.text + "\n");
        ASSERT_EQ(item.ReadFromFile(in.get()), 0) << c.text;
        EXPECT_EQ(item.GetAfcData().slopeInv, c.slopeInv) << c.held << " " << c.text;
    }
}

TEST_F(TdscdmaAfcTadcTest, AfcDownloadAfterAFileLoadKeepsTheTargetsOtherFields)
{
    ConnectFresh(kChip3);
    const QByteArray afcBefore = TargetRecord(kTdsAfcLid);
    const QByteArray capBefore = TargetRecord(kTdsCapLid);
    CTdscdmaAfc item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[TDSCDMA AFC control]\nInitial value = 3000\nSlope = 0.8\nCAP ID = 44\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    const QByteArray afc = TargetRecord(kTdsAfcLid);
    const QByteArray cap = TargetRecord(kTdsCapLid);
    std::uint16_t init = 0;
    std::uint16_t slopeInv = 0;
    std::int32_t capId = 0;
    std::memcpy(&init, afc.constData(), 2);
    std::memcpy(&slopeInv, afc.constData() + 2, 2);
    std::memcpy(&capId, cap.constData(), 4);
    EXPECT_EQ(init, 3000);
    EXPECT_EQ(slopeInv, 5120);
    EXPECT_EQ(capId, 44);
    EXPECT_EQ(afc.mid(4), afcBefore.mid(4));
    EXPECT_EQ(cap.mid(4), capBefore.mid(4));
}

TEST_F(TdscdmaAfcTadcTest, AfcWithoutTheCapLidMovesTheAfcRecordAlone)
{
    ConnectFresh(kChip3 + "[NvramLid NVRAM_EF_JQD_TL1_CAP_DATA_LID]\nRemove = true\n");
    CTdscdmaAfc item;
    ASSERT_EQ(item.UploadFromFlash(), 0);
    EXPECT_EQ(item.GetAfcData().initValue, 2600);
    EXPECT_EQ(item.GetAfcData().slopeInv, 5000);
    ASSERT_EQ(item.DownloadToFlash(), 0);
    for (const char* function : {"QuilCore_NVRAM_Read_r", "QuilCore_NVRAM_Write_r"}) {
        for (const auto& entry : EntriesOf(function))
            EXPECT_EQ(entry.detail.find("CAP_DATA"), std::string::npos) << function;
    }
    EXPECT_EQ(CountOf("QuilCore_NVRAM_WriteField"), 0);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 1);
}

TEST_F(TdscdmaAfcTadcTest, TadcValuesAreWrittenUnsignedAndKeepTheRecordsOtherFields)
{
    ConnectFresh(kChip3);
    const QByteArray before = TargetRecord(kTdsTadcLid);
    CTdscdmaTadc item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[TDSCDMA Temperature Sensor]\nADC0 = -1\nADC7 = 1234\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.GetValues().adc[0], 65535);
    EXPECT_EQ(item.GetValues().adc[3], 0);
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("TDSCDMA Temperature Sensor", "ADC0", ""), "65535");
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    const QByteArray after = TargetRecord(kTdsTadcLid);
    EXPECT_EQ(after.mid(16), before.mid(16));
    std::uint16_t adc7 = 0;
    std::memcpy(&adc7, after.constData() + 14, 2);
    EXPECT_EQ(adc7, 1234);
}

TEST_F(TdscdmaAfcTadcTest, FailuresAndFileChecks)
{
    ExpectStepFailures<CTdscdmaAfc>(kChip3, "[TDSCDMA AFC control]\n",
                                    {
                                        {"QuilCore_NVRAM_GetRecLen=5", false, 100, 5},
                                        {"QuilCore_NVRAM_Read_r=6", false, 3, 6},
                                        {"QuilCore_NVRAM_DecomposeTdsAfc=9", false, 101, 9},
                                        {"QuilCore_NVRAM_Read_r=6", true, 3, 6},
                                        {"QuilCore_NVRAM_ComposeTdsAfc=9", true, 102, 9},
                                        {"QuilCore_NVRAM_Write_r=5", true, 3, 5},
                                    });
    ExpectStepFailures<CTdscdmaTadc>(kChip3, "[TDSCDMA Temperature Sensor]\n",
                                     {
                                         {"QuilCore_NVRAM_DecomposeTdsTadc=9", false, 101, 9},
                                         {"QuilCore_NVRAM_Read_r=6", true, 3, 6},
                                         {"QuilCore_NVRAM_ComposeTdsTadc=9", true, 102, 9},
                                     });
    CTdscdmaAfc afc;
    CTdscdmaTadc tadc;
    EXPECT_EQ(afc.DownloadToFlash(), 2);
    EXPECT_EQ(tadc.DownloadToFlash(), 2);
    EXPECT_EQ(afc.ReadFromFile(nullptr), 50);
    EXPECT_EQ(tadc.WriteToFile(nullptr), 50);
    auto other = OpenIni(QString::fromUtf8("other.ini"), "[AFC control]\n");
    EXPECT_EQ(afc.ReadFromFile(other.get()), 51);
    EXPECT_EQ(tadc.ReadFromFile(other.get()), 51);
    EXPECT_FALSE(afc.IsAnyAfcSectionExist(other.get()));
    EXPECT_FALSE(tadc.IsAnyTadcSectionExist(nullptr));
}

TEST_F(TdscdmaAfcTadcTest, RoundTripsThroughTheTarget)
{
    ExpectRoundTrip<CTdscdmaAfc>(kChip3, [] { return TargetRecord(kTdsAfcLid) + TargetRecord(kTdsCapLid); });
    ExpectRoundTrip<CTdscdmaTadc>(kChip3, [] { return TargetRecord(kTdsTadcLid); });
}
