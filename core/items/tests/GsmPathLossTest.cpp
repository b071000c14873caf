// The GSM RX path-loss lists and the NVRAM path-loss item: loss conversions, the 12-value
// lists and their terminator, the download that keeps the target's bands the file lacks, the
// optional LNA LID, and the failure codes.
#include <cstring>

#include "items/gsm/CGsmPathLoss.h"
#include "items/gsm/CGsmRxLossLists.h"
#include "CGsmItemsTestBase.h"

using namespace gsm_items_test;

namespace {

constexpr const char* kAgcLid = "NVRAM_EF_L1_AGCPATHLOSS_LID";
constexpr const char* kLnaLid = "NVRAM_EF_L1_LNAPATHLOSS_LID";

const std::string kNvramTarget = GsmProfile("Features = RxLossMiddle\n");
const std::string kWithoutLnaLid = kNvramTarget + "[NvramLid NVRAM_EF_L1_LNAPATHLOSS_LID]\nRemove = true\n";

class GsmPathLossTest : public CGsmItemsTestBase {};

QByteArray Band(const QByteArray& record, int band, int bytesPerBand)
{
    return record.mid(band * bytesPerBand, bytesPerBand);
}

}  // namespace

TEST(GsmRxLossListsTest, LossesAreEighthsOfADecibelInEightBits)
{
    struct SCase {
        double db;
        std::int8_t stored;
        const char* text3;
    };
    const SCase cases[] = {
        {2.3, 18, "2.250"}, {-0.1, 0, "0.000"}, {20.0, -96, "-12.000"}, {1.23, 9, "1.125"},
        {-2.35, -18, "-2.250"}, {1e30, -1, "-0.125"},  // a wild value keeps defined low bits
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(CGsmRxLossLists::DbToLoss(c.db), c.stored) << c.db;
        EXPECT_EQ(CGsmRxLossLists::LossText(c.stored, 3), c.text3) << c.db;
    }
    EXPECT_EQ(CGsmRxLossLists::LossText(9, 5), "1.12500");
}

TEST(GsmRxLossListsTest, ListsHoldTwelveValuesAndATerminator)
{
    std::int16_t arfcns[13];
    CGsmRxLossLists::ParseArfcns("1,2,3,4,5,6,7,8,9,10,11,12,13", arfcns);
    EXPECT_EQ(arfcns[11], 12);
    EXPECT_EQ(arfcns[12], -1);
    EXPECT_EQ(CGsmRxLossLists::FormatArfcns(arfcns), "1,2,3,4,5,6,7,8,9,10,11,12");
    // A short list: the rest take the key's default, never what an earlier file left.
    CGsmRxLossLists::ParseArfcns("100;200", arfcns);
    EXPECT_EQ(CGsmRxLossLists::FormatArfcns(arfcns), "100,200,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1");
    std::int8_t losses[13];
    CGsmRxLossLists::ParseLosses("1,2,3,4,5,6,7,8,9,10,11,12,13", losses);
    EXPECT_EQ(losses[11], 96);
    EXPECT_EQ(losses[12], 0);
    CGsmRxLossLists::ParseLosses("0.5", losses);
    EXPECT_EQ(CGsmRxLossLists::FormatLosses(losses, 3),
              "0.500,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000");
}

TEST_F(GsmPathLossTest, FileValuesAndTheirWrittenTexts)
{
    ConnectWith(kNvramTarget);
    CGsmPathLoss item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[GSM900 Sub band, RX loss]\n"
                                                "Max ARFCN = 10,20,30,40,50,60,70,80,90,100,110,124,999\n"
                                                "RX loss = 2.3,-0.1,20\n"
                                                "RX loss middle = 1,2\nRX loss low = -1\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_TRUE(item.IsBandValid(2));
    EXPECT_FALSE(item.IsBandValid(1));
    EXPECT_EQ(item.GetAgcTable().entries[2][12].maxArfcn, -1);
    EXPECT_EQ(item.GetAgcTable().entries[2][0].loss, 18);
    EXPECT_EQ(item.GetAgcTable().entries[2][2].loss, -96);
    EXPECT_EQ(item.GetLnaTable().entries[2][1].lossMiddle, 16);
    EXPECT_EQ(item.GetLnaTable().entries[2][0].lossLow, -8);

    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    const char* section = "GSM900 Sub band, RX loss";
    EXPECT_EQ(out->ReadString(section, "Max ARFCN", ""), "10,20,30,40,50,60,70,80,90,100,110,124");
    EXPECT_EQ(out->ReadString(section, "RX loss", ""),
              "2.250,0.000,-12.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000");
    EXPECT_EQ(out->ReadString(section, "RX loss middle", ""),
              "1.000,2.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000");
    EXPECT_TRUE(out->KeyExists(section, "RF Chip ID"));
    // Every supported band is written, GSM400 is not supported here.
    EXPECT_TRUE(out->SectionExists("PCS1900 Sub band, RX loss"));
    EXPECT_FALSE(out->SectionExists("GSM400 Sub band, RX loss"));
}

TEST_F(GsmPathLossTest, FreshItemWritesZerosAndFileChecks)
{
    ConnectWith(GsmProfile("Features = none\n"));
    CGsmPathLoss item;
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("GSM850 Sub band, RX loss", "Max ARFCN", ""), "0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(out->ReadString("GSM850 Sub band, RX loss", "RX loss", ""),
              "0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000");
    EXPECT_FALSE(out->KeyExists("GSM850 Sub band, RX loss", "RX loss middle"));

    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
    EXPECT_FALSE(item.IsAnyPathLossSectionExist(nullptr));
    auto gsm400 = OpenIni(QString::fromUtf8("gsm400.ini"), "[GSM400 Sub band, RX loss]\nRX loss = 1\n");
    EXPECT_FALSE(item.IsAnyPathLossSectionExist(gsm400.get()));
    EXPECT_EQ(item.ReadFromFile(gsm400.get()), 51);
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
}

// A file with one band changes that band only; the other bands and the record's own fields
// keep what the target holds.
TEST_F(GsmPathLossTest, DownloadOfOneBandKeepsTheTargetsOtherBands)
{
    ConnectFresh(kNvramTarget);
    const QByteArray agcBefore = TargetRecord(kAgcLid);
    const QByteArray lnaBefore = TargetRecord(kLnaLid);
    ASSERT_EQ(agcBefore.size(), 264);

    CGsmPathLoss item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[GSM900 Sub band, RX loss]\nMax ARFCN = 5,15\nRX loss = 1,2\n"
                                                "RX loss middle = 3\nRX loss low = 4\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();

    const QByteArray agc = TargetRecord(kAgcLid);
    const QByteArray lna = TargetRecord(kLnaLid);
    for (int band : {0, 1, 3, 4}) {
        EXPECT_EQ(Band(agc, band, 52), Band(agcBefore, band, 52)) << band;
        EXPECT_EQ(Band(lna, band, 26), Band(lnaBefore, band, 26)) << band;
    }
    EXPECT_EQ(agc.mid(260), agcBefore.mid(260));
    EXPECT_EQ(lna.mid(130), lnaBefore.mid(130));
    std::int16_t arfcn = 0;
    std::memcpy(&arfcn, agc.constData() + 2 * 52 + 4, 2);
    EXPECT_EQ(arfcn, 15);
    EXPECT_EQ(static_cast<std::int8_t>(agc[2 * 52 + 4 + 2]), 16);
    EXPECT_EQ(static_cast<std::int8_t>(lna[2 * 26]), 24);
    EXPECT_EQ(static_cast<std::int8_t>(lna[2 * 26 + 1]), 32);
}

TEST_F(GsmPathLossTest, WithoutTheLnaLidOnlyTheAgcRecordMoves)
{
    ConnectFresh(kWithoutLnaLid);
    CGsmPathLoss item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[DCS1800 Sub band, RX loss]\nRX loss middle = 1.5\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    ASSERT_EQ(item.UploadFromFlash(), 0);
    for (const char* function : {"QuilCore_NVRAM_Write_r", "QuilCore_NVRAM_Read_r"}) {
        for (const auto& entry : EntriesOf(function))
            EXPECT_EQ(entry.detail.find("LNAPATHLOSS"), std::string::npos) << function;
    }
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 1);
    // The middle loss read from the file only reaches the file written back.
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("DCS1800 Sub band, RX loss", "RX loss middle", "").substr(0, 6), "1.500,");
}

TEST_F(GsmPathLossTest, EachFailingStepHasItsCodeAndMessage)
{
    ExpectStepFailures<CGsmPathLoss>(kNvramTarget, "[GSM850 Sub band, RX loss]\n",
                                     {
                                         {"QuilCore_NVRAM_GetRecLen=5", false, 100, 5},
                                         {"QuilCore_NVRAM_Read_r=6", false, 3, 6},
                                         {"QuilCore_NVRAM_DecomposeGsmLnaPathLoss=9", false, 101, 9},
                                         {"QuilCore_NVRAM_GetRecLen=5", true, 100, 5},
                                         {"QuilCore_NVRAM_Read_r=6", true, 3, 6},
                                         {"QuilCore_NVRAM_DecomposeGsmAgcPathLoss=9", true, 101, 9},
                                         {"QuilCore_NVRAM_ComposeGsmAgcPathLoss=9", true, 102, 9},
                                         {"QuilCore_NVRAM_Write_r=5", true, 3, 5},
                                     },
                                     [](const CGsmPathLoss& item, const SStepFault& c) {
                                         if (!c.download) {
                                             EXPECT_FALSE(item.IsDataValid()) << c.faults;
                                         }
                                     });
}

TEST_F(GsmPathLossTest, RoundTripThroughTheTargetGivesTheSameFileAndRecords)
{
    ExpectRoundTrip<CGsmPathLoss>(kNvramTarget, [] { return TargetRecord(kAgcLid) + TargetRecord(kLnaLid); });
}
