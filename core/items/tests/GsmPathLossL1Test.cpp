// The GSM RX path-loss items of the L1 commands: V2 and V3 with their read-back merges, V5 with
// its band masks over both path sets, their keys and messages, and one round trip each.
#include <cstring>
#include <memory>

#include "QuilCoreGsmItems.h"
#include "items/gsm/CGsmPathLossV2.h"
#include "items/gsm/CGsmPathLossV3.h"
#include "items/gsm/CGsmPathLossV5.h"
#include "CGsmItemsTestBase.h"
#include "testsupport/CLogCapture.h"

using namespace gsm_items_test;

namespace {

const std::string kV2Target = GsmProfile("Features = RxPathLossL1, PathLoss, RxLossMiddle\n");
const std::string kV3Target = GsmProfile("Features = RxPathLossL1, PathLoss, PathLossV3, RxLossMiddle, RxLossTlf\n");
const std::string kV5Target = GsmProfile("Features = RxPathLossL1, V5, PathLoss, RxLossMiddle, RxLossTlf\n");
// Every loss key and every band in the file, so the whole record goes round.
const std::string kAllBands = "Bands = GSM400, GSM850, GSM900, DCS1800, PCS1900\n";

QuilContext Context()
{
    return CConnectionCtrl::GetConnectionContext();
}

QUIL_GsmRxPathLossV2_Cnf TargetV2()
{
    QUIL_GsmRxPathLossV2_Cnf cnf{};
    EXPECT_EQ(QUIL_Rf_GetRxPathLossV2_r(Context(), 10000, &cnf), 0);
    return cnf;
}

QUIL_GsmRxPathLossV3_Cnf TargetV3()
{
    QUIL_GsmRxPathLossV3_Cnf cnf{};
    EXPECT_EQ(QUIL_Rf_GetRxPathLossV3_r(Context(), 10000, &cnf), 0);
    return cnf;
}

// Both path sets' bands 1 to 4 as the target keeps them (GSM400 has no mask bit).
std::unique_ptr<QUIL_GsmRxCalV5_Cnf> TargetV5()
{
    auto cnf = std::make_unique<QUIL_GsmRxCalV5_Cnf>();
    std::memset(cnf.get(), 0, sizeof(*cnf));
    QUIL_GsmRxCalV5_GetReq req{};
    req.pathLossMask = 0x0F0F;
    EXPECT_EQ(QUIL_Rf_GetRxCalDataV5_r(Context(), 10000, &req, cnf.get()), 0);
    return cnf;
}

template <typename T>
bool SameBytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class GsmPathLossL1Test : public CGsmItemsTestBase {};

}  // namespace

TEST_F(GsmPathLossL1Test, V2DownloadOfOneBandSendsTheTargetsOtherBands)
{
    ConnectFresh(kV2Target);
    const QUIL_GsmRxPathLossV2_Cnf before = TargetV2();
    CGsmPathLossV2 item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[DCS1800 Sub band, RX loss]\nMax ARFCN = 600,700\nRX loss = 1.23\n"
                                                "RX loss low = -3\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_TRUE(item.IsBandValid(3));
    quilsim::ClearJournal();
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    EXPECT_EQ(CountOf("QUIL_Rf_GetRxPathLossV2_r"), 1);
    EXPECT_EQ(CountOf("QUIL_Rf_SetRxPathLossV2_r"), 1);
    EXPECT_EQ(CountOf("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r"), 1);
    EXPECT_EQ(CountOf("QUIL_MISC_CalDataIntegrity_StopRec_Ex_r"), 1);
    const QUIL_GsmRxPathLossV2_Cnf after = TargetV2();
    for (int band : {0, 1, 2, 4})
        EXPECT_TRUE(SameBytes(after.bands[band], before.bands[band])) << band;
    EXPECT_EQ(after.bands[3].entries[1].maxArfcn, 700);
    EXPECT_EQ(after.bands[3].entries[2].maxArfcn, -1);
    EXPECT_EQ(after.bands[3].entries[0].loss, 9);
    EXPECT_EQ(after.bands[3].entries[0].lossLow, -24);
    EXPECT_EQ(after.bands[3].entries[0].lossMiddle, 0);
}

TEST_F(GsmPathLossL1Test, KeysFollowTheLossCapabilities)
{
    struct SCase {
        const char* features;
        bool v3;
        std::vector<std::string> keys;  // after "RF Chip ID" and "Max ARFCN", in file order
    };
    const SCase cases[] = {
        {"RxPathLossL1, PathLoss, RxLossTlf", false, {"RX loss", "RX loss middle TLF"}},
        {"RxPathLossL1, PathLoss, RxLossMiddle, RxLossTlf", false,
         {"RX loss", "RX loss middle", "RX loss middle TLF", "RX loss low"}},
        {"RxPathLossL1, PathLoss, PathLossV3Ex", true, {"RX loss", "RX loss elna utra high", "RX loss elna bypass low"}},
    };
    for (const SCase& c : cases) {
        ConnectWith(GsmProfile(std::string("Features = ") + c.features + "\n"));
        auto in = OpenIni(QString::fromUtf8("in.ini"), "[GSM850 Sub band, RX loss]\nRX loss = 1.23\n"
                                                    "RX loss middle TLF = 2\nRX loss elna utra high = 3\n");
        auto out = OpenIni(QString::fromUtf8("out.ini"), "");
        std::unique_ptr<ICalItemByL1Operation> item;
        if (c.v3)
            item = std::make_unique<CGsmPathLossV3>();
        else
            item = std::make_unique<CGsmPathLossV2>();
        ASSERT_EQ(item->ReadFromFile(in.get()), 0) << c.features;
        ASSERT_EQ(item->WriteToFile(out.get()), 0) << c.features;
        out = SaveAndReopen(std::move(out), QString::fromUtf8("out.ini"));
        QByteArray expected = "[GSM850 Sub band, RX loss]\nRF Chip ID = QSIM_GSM_RF_268435472\n"
                              "Max ARFCN = -1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1\n";
        for (const std::string& key : c.keys) {
            const char* value = key == "RX loss" ? "1.12500" : key == "RX loss middle TLF" ? "2.00000"
                                : key == "RX loss elna utra high"                          ? "3.00000"
                                                                                           : "0.00000";
            expected += QByteArray::fromStdString(key) + " = " + value +
                        ",0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000\n";
        }
        EXPECT_TRUE(FileText(QString::fromUtf8("out.ini")).startsWith(expected + "\n")) << c.features << "\n"
                                                                                     << FileText(QString::fromUtf8("out.ini")).toStdString();
    }
}

TEST_F(GsmPathLossL1Test, V2Messages)
{
    ConnectWith(kV2Target);
    CGsmPathLossV2 item;
    EXPECT_EQ(item.DownloadToFlash(), 2);
    InjectFaults("QUIL_Rf_GetRxPathLossV2_r=5");
    EXPECT_EQ(item.UploadFromFlash(), 3);
    EXPECT_EQ(item.GetMessage(), "QUIL_RESULT = " + ErrorText(5));
    EXPECT_FALSE(item.IsDataValid());
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[GSM850 Sub band, RX loss]\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.DownloadToFlash(), 3);
    EXPECT_EQ(item.GetMessage(),
              "It's used for patial updated flow. Upload from flashed failed: QUIL_RESULT = " + ErrorText(5));
    InjectFaults("QUIL_Rf_SetRxPathLossV2_r=6");
    EXPECT_EQ(item.DownloadToFlash(), 3);
    EXPECT_EQ(item.GetMessage(), "QUIL_RESULT = " + ErrorText(6));
    // The recording ends also after a failed set.
    EXPECT_EQ(CountOf("QUIL_MISC_CalDataIntegrity_StopRec_Ex_r"), 1);
}

// The read-back is skipped only when the file holds every band; GSM400 too keeps the target's
// record when the file lacks it instead of going out as the item's zeros.
TEST_F(GsmPathLossL1Test, V3ReadsBackUnlessTheFileHoldsEveryBand)
{
    struct SCase {
        const char* file;
        int readBacks;
        bool gsm400FromTarget;
    };
    const SCase cases[] = {
        {"[GSM400 Sub band, RX loss]\nRX loss = 1\n[GSM850 Sub band, RX loss]\n[GSM900 Sub band, RX loss]\n"
         "[DCS1800 Sub band, RX loss]\n[PCS1900 Sub band, RX loss]\nRX loss elna bypass low = 0.5\n",
         0, false},
        {"[GSM850 Sub band, RX loss]\n[GSM900 Sub band, RX loss]\n"
         "[DCS1800 Sub band, RX loss]\n[PCS1900 Sub band, RX loss]\nRX loss elna bypass low = 0.5\n",
         1, true},
    };
    for (const SCase& c : cases) {
        ConnectFresh(kV3Target + kAllBands);
        const QUIL_GsmRxPathLossV3_Cnf before = TargetV3();
        ASSERT_FALSE(SameBytes(before.bands[0], QUIL_GsmRxPathLossBandV3{}));
        CLogCapture log;
        CGsmPathLossV3 item;
        auto in = OpenIni(QString::fromUtf8("in.ini"), c.file);
        ASSERT_EQ(item.ReadFromFile(in.get()), 0);
        EXPECT_TRUE(log.Has(QString::fromUtf8("CGsmPathLossV3::ReadFromFileSingleBand 4")));
        quilsim::ClearJournal();
        ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
        EXPECT_EQ(CountOf("QUIL_Rf_GetRxPathLossV3_r"), c.readBacks) << c.file;
        const QUIL_GsmRxPathLossV3_Cnf after = TargetV3();
        EXPECT_EQ(SameBytes(after.bands[0], before.bands[0]), c.gsm400FromTarget) << c.file;
        if (!c.gsm400FromTarget) {
            EXPECT_EQ(after.bands[0].entries[0].loss, 8) << c.file;
        }
        EXPECT_EQ(after.bands[4].entries[0].lossExtra7, 4);
        EXPECT_EQ(after.bands[1].entries[0].maxArfcn, -1);
    }
}

TEST_F(GsmPathLossL1Test, V3FailedUploadAfterAFileLoadTakesEveryBandFromTheTarget)
{
    ConnectFresh(kV3Target);
    const QUIL_GsmRxPathLossV3_Cnf before = TargetV3();
    CGsmPathLossV3 item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[GSM900 Sub band, RX loss]\nRX loss = 7\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    InjectFaults("QUIL_Rf_GetRxPathLossV3_r=5@1");
    EXPECT_EQ(item.UploadFromFlash(), 3);
    EXPECT_EQ(item.GetMessage(), ErrorText(5));
    EXPECT_TRUE(item.IsDataValid());
    EXPECT_EQ(item.DownloadToFlash(), 3);
    EXPECT_EQ(item.GetMessage(), "It is used for paritla update flow. Upload from flash failed: " + ErrorText(5));
    quilsim::ClearFaults();
    ASSERT_EQ(item.DownloadToFlash(), 0);
    const QUIL_GsmRxPathLossV3_Cnf after = TargetV3();
    for (int band = 0; band < 5; ++band)
        EXPECT_TRUE(SameBytes(after.bands[band], before.bands[band])) << band;
    InjectFaults("QUIL_Rf_SetRxPathLossV3_r=6");
    EXPECT_EQ(item.DownloadToFlash(), 3);
    EXPECT_EQ(item.GetMessage(), ErrorText(6));
}

TEST_F(GsmPathLossL1Test, V5MasksNameExactlyTheBandsHeld)
{
    struct SCase {
        const char* what;
        std::string profile;
        const char* file;
        const char* uploadMask;
        const char* downloadMask;
    };
    const SCase cases[] = {
        {"main GSM900 and DCS1800, no diversity band",
         GsmProfile("Features = RxPathLossL1, V5\nBands = GSM900, DCS1800\nEx3Bytes = 114: 01 00\n"),
         "[GSM900 Sub band, RX loss]\n", "bands=0x0006", "bands=0x0002"},
        {"only a diversity section", kV5Target, "[GSM850 Sub band, RXD loss]\n", "bands=0x0f0f", "bands=0x0100"},
        {"only GSM400, which has no mask bit", GsmProfile("Features = RxPathLossL1, V5\nBands = GSM400, GSM900\n"),
         "[GSM400 Sub band, RX loss]\nRX loss = 1\n", "bands=0x0202", "bands=0x0000"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        CGsmPathLossV5 item;
        ASSERT_EQ(item.UploadFromFlash(), 0);
        auto gets = EntriesOf("QUIL_Rf_GetRxCalDataV5_r");
        ASSERT_EQ(gets.size(), 1u);
        EXPECT_NE(gets[0].detail.find(c.uploadMask), std::string::npos) << gets[0].detail;
        auto in = OpenIni(QString::fromUtf8("in.ini"), c.file);
        ASSERT_EQ(item.ReadFromFile(in.get()), 0);
        quilsim::ClearJournal();
        ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
        EXPECT_EQ(CountOf("QUIL_Rf_GetRxCalDataV5_r"), 0);
        auto sets = EntriesOf("QUIL_Rf_SetRxCalDataV5_r");
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_NE(sets[0].detail.find(c.downloadMask), std::string::npos) << sets[0].detail;
    }
}

TEST_F(GsmPathLossL1Test, V5DownloadChangesOnlyTheBandsOfTheFile)
{
    ConnectFresh(kV5Target);
    const auto before = TargetV5();
    CGsmPathLossV5 item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[PCS1900 Sub band, RXD loss]\nMax ARFCN = 700\nRX loss = 2\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_TRUE(item.IsBandValid(1, 4));
    EXPECT_FALSE(item.IsBandValid(0, 4));
    ASSERT_EQ(item.DownloadToFlash(), 0);
    const auto after = TargetV5();
    for (int set = 0; set < 2; ++set) {
        for (int band = 1; band < 5; ++band) {
            if (set == 1 && band == 4)
                continue;
            EXPECT_TRUE(SameBytes(after->bands[set][band], before->bands[set][band])) << set << band;
        }
    }
    EXPECT_EQ(after->bands[1][4].entries[0].maxArfcn, 700);
    EXPECT_EQ(after->bands[1][4].entries[0].loss, 16);
}

TEST_F(GsmPathLossL1Test, V5UltraModeNamesTheTwoExtraLosses)
{
    ConnectWith(GsmProfile("Features = RxPathLossL1, V5, RxLossUltraMode\n"));
    CGsmPathLossV5 item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[GSM900 Sub band, RX loss]\nRX loss elna utra high = 5\n"
                                                "RX loss utra high = 1\nRX loss utra low = 2\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.GetBand(0, 2).entries[0].lossExtra6, 8);
    EXPECT_EQ(item.GetBand(0, 2).entries[0].lossExtra7, 16);
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_TRUE(out->KeyExists("GSM900 Sub band, RXD loss", "RX loss utra low"));
    EXPECT_FALSE(out->KeyExists("GSM900 Sub band, RX loss", "RX loss elna utra high"));
    EXPECT_FALSE(out->KeyExists("GSM900 Sub band, RX loss", "RX loss middle"));
}

TEST_F(GsmPathLossL1Test, V5FailuresAndFileChecks)
{
    ConnectWith(kV5Target);
    CGsmPathLossV5 item;
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
    auto other = OpenIni(QString::fromUtf8("other.ini"), "[AFC control]\n");
    EXPECT_EQ(item.ReadFromFile(other.get()), 51);
    EXPECT_EQ(item.DownloadToFlash(), 2);
    InjectFaults("QUIL_Rf_GetRxCalDataV5_r=5,QUIL_Rf_SetRxCalDataV5_r=6");
    EXPECT_EQ(item.UploadFromFlash(), 3);
    EXPECT_EQ(item.GetMessage(), ErrorText(5));
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[GSM850 Sub band, RX loss]\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.DownloadToFlash(), 3);
    EXPECT_EQ(item.GetMessage(), ErrorText(6));
}

TEST_F(GsmPathLossL1Test, RoundTripsThroughTheTarget)
{
    ExpectRoundTrip<CGsmPathLossV2>(GsmProfile("Features = RxPathLossL1, PathLoss, RxLossMiddle, RxLossTlf\n" + kAllBands),
                                    [] { return Bytes(TargetV2()); });
    ExpectRoundTrip<CGsmPathLossV3>(kV3Target + kAllBands, [] { return Bytes(TargetV3()); });
    ExpectRoundTrip<CGsmPathLossV5>(kV5Target, [] { return Bytes(*TargetV5()); });
}
