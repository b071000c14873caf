// The GSM gain RF item: the gains in 1/32 dB and their texts, the count the target reports
// (asked once, refused beyond the record's room), the download that keeps the target's bands
// the file lacks, the failure codes and a round trip.
#include <cstring>

#include "items/gsm/CGsmGainRf.h"
#include "CGsmItemsTestBase.h"

using namespace gsm_items_test;

namespace {

constexpr const char* kGainRfLid = "NVRAM_EF_L1_GAINRF_LID";

std::string GainRfTarget(int count)
{
    return GsmProfile("Bands = GSM850, GSM900, DCS1800, PCS1900\nFeatures = GainRf\nGainRfCount = " +
                      std::to_string(count) + "\n");
}

const std::string kFour = GainRfTarget(4);

std::int16_t GainAt(const QByteArray& record, int band, int k)
{
    std::int16_t value = 0;
    std::memcpy(&value, record.constData() + 2 + 128 * band + 2 * k, sizeof(value));
    return value;
}

class GsmGainRfTest : public CGsmItemsTestBase {};

}  // namespace

TEST_F(GsmGainRfTest, GainsAreThirtySecondsOfADecibelTruncated)
{
    ConnectWith(kFour);
    CGsmGainRf item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[TX Gain RF]\nGSM900 band Gain RF(dB) = 1.99,-1.99,0.5,2,7,8\n"
                                                "DCS1800 band Gain RF(dB) = 3\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.GetGainRfCount(), 4);
    EXPECT_EQ(item.GetRecord().count, 4);
    EXPECT_EQ(item.GetRecord().gains[2][0], 63);
    EXPECT_EQ(item.GetRecord().gains[2][1], -63);
    EXPECT_EQ(item.GetRecord().gains[2][4], 0);  // past the count: not taken
    EXPECT_TRUE(item.IsBandPresent(2));
    EXPECT_TRUE(item.IsBandPresent(3));
    EXPECT_FALSE(item.IsBandPresent(1));
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("TX Gain RF", "GSM900 band Gain RF(dB)", ""), "1.96875,-1.96875,0.50000,2.00000");
    // Fewer numbers than the count: the other positions keep their values.
    EXPECT_EQ(out->ReadString("TX Gain RF", "DCS1800 band Gain RF(dB)", ""), "3.00000,0.00000,0.00000,0.00000");
    EXPECT_EQ(out->ReadString("TX Gain RF", "GSM850 band Gain RF(dB)", ""), "0.00000,0.00000,0.00000,0.00000");
    EXPECT_TRUE(out->KeyExists("TX Gain RF", "RF Chip ID"));
    EXPECT_FALSE(out->KeyExists("TX Gain RF", "GSM400 band Gain RF(dB)"));
    // One count query for the item's life.
    EXPECT_EQ(CountOf("QUIL_Rf_GetGainRfCount_r"), 1);
}

TEST_F(GsmGainRfTest, FileChecksAndAFailedCountQuery)
{
    ConnectWith(kFour);
    CGsmGainRf item;
    EXPECT_FALSE(item.IsAnyGainRfSectionExist(nullptr));
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
    auto other = OpenIni(QString::fromUtf8("other.ini"), "[TX Gain]\n");
    EXPECT_FALSE(item.IsAnyGainRfSectionExist(other.get()));
    EXPECT_EQ(item.ReadFromFile(other.get()), 51);
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");

    // A failed query is no failure: the count is 0 and the keys are empty.
    CGsmGainRf unanswered;
    InjectFaults("QUIL_Rf_GetGainRfCount_r=5");
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(unanswered.WriteToFile(out.get()), 0);
    EXPECT_EQ(unanswered.GetGainRfCount(), 0);
    EXPECT_TRUE(out->KeyExists("TX Gain RF", "PCS1900 band Gain RF(dB)"));
    EXPECT_EQ(out->ReadString("TX Gain RF", "PCS1900 band Gain RF(dB)", "x"), "");
}

// The record has room for 64 gains per band; a larger count fails instead of reaching past it.
TEST_F(GsmGainRfTest, CountBeyondTheRecordsRoomIsRefused)
{
    ConnectWith(GainRfTarget(70));
    CGsmGainRf item;
    const QString message = QString::fromUtf8("The target keeps 70 gain RF values per band; the record holds at most 64.");
    EXPECT_EQ(item.UploadFromFlash(), 205);
    EXPECT_EQ(item.GetMessage(), message);
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[TX Gain RF]\nGSM900 band Gain RF(dB) = 1\n");
    EXPECT_EQ(item.ReadFromFile(in.get()), 205);
    EXPECT_FALSE(item.IsDataValid());
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    EXPECT_EQ(item.WriteToFile(out.get()), 205);
    EXPECT_EQ(item.DownloadToFlash(), 205);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Read_r"), 0);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 0);

    ConnectWith(GainRfTarget(64));
    CGsmGainRf full;
    ASSERT_EQ(full.UploadFromFlash(), 0);
    EXPECT_EQ(full.GetRecord().gains[4][63], 32 * 5 + 8 * 63 - 100);
}

TEST_F(GsmGainRfTest, DownloadChangesOnlyTheGainsOfTheFile)
{
    struct SCase {
        const char* file;
        bool gsm900Changed;
    };
    const SCase cases[] = {
        {"[TX Gain RF]\n", false},  // no band key: the target's own gains go back
        {"[TX Gain RF]\nGSM900 band Gain RF(dB) = 1,2,3,4,5,6\n", true},
    };
    for (const SCase& c : cases) {
        ConnectFresh(kFour);
        const QByteArray before = TargetRecord(kGainRfLid);
        ASSERT_EQ(before.size(), 648);
        CGsmGainRf item;
        auto in = OpenIni(QString::fromUtf8("in.ini"), c.file);
        ASSERT_EQ(item.ReadFromFile(in.get()), 0) << c.file;
        EXPECT_TRUE(item.IsDataValid());
        ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
        const QByteArray after = TargetRecord(kGainRfLid);
        QByteArray expected = before;
        expected[0] = '\x04';  // the count goes with the record
        if (c.gsm900Changed) {
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(GainAt(after, 2, k), 32 * (k + 1)) << k;
            expected.replace(2 + 128 * 2, 8, after.mid(2 + 128 * 2, 8));
        }
        EXPECT_EQ(after, expected) << c.file;
    }
}

TEST_F(GsmGainRfTest, FailuresAndRoundTrip)
{
    ExpectStepFailures<CGsmGainRf>(kFour, "[TX Gain RF]\n",
                                   {
                                       {"QuilCore_NVRAM_GetRecLen=5", false, 100, 5},
                                       {"QuilCore_NVRAM_Read_r=6", false, 3, 6},
                                       {"QuilCore_NVRAM_DecomposeGsmGainRf=9", false, 101, 9},
                                       {"QuilCore_NVRAM_GetRecLen=5", true, 100, 5},
                                       {"QuilCore_NVRAM_Read_r=6", true, 3, 6},
                                       {"QuilCore_NVRAM_DecomposeGsmGainRf=9", true, 101, 9},
                                       {"QuilCore_NVRAM_ComposeGsmGainRf=9", true, 102, 9},
                                       {"QuilCore_NVRAM_Write_r=5", true, 3, 5},
                                   });
    // The count byte is written from the target's answer, whatever a fresh record held there.
    const auto gains = [] { return TargetRecord(kGainRfLid).mid(1); };
    ExpectRoundTrip<CGsmGainRf>(kFour, gains);
    ExpectRoundTrip<CGsmGainRf>(GainRfTarget(20), [] { return TargetRecord(kGainRfLid); });
}
