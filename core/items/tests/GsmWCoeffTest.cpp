// The GSM W-coefficient items: the 19-value lists, the NVRAM item's download that keeps the
// record's other fields, the V5 item's two sets with their read-back, and the failure codes.
#include <cstring>
#include <memory>

#include <QMetaObject>

#include "QuilCoreGsmItems.h"
#include "items/gsm/CGsmWCoeff.h"
#include "items/gsm/CGsmWCoeffV5.h"
#include "CGsmItemsTestBase.h"

using namespace gsm_items_test;

namespace {

// Checks the W-coefficient items of the two storage forms, an NVRAM record and the V5 sets reached
// through RF calls. Items are filled from INI text or an upload and then written to a file or
// downloaded, after which the tests read the target directly. In both forms a download after a
// file load must first fetch what the file lacks, since the write covers more than the file holds.
// The V5 tests follow this through per-set validity flags and the journal of calls.
constexpr const char* kWCoeffLid = "NVRAM_EF_L1_RFSPECIALCOEF_LID";
const std::string kWCoeffNvramTarget = GsmProfile("Features = WCoefficient\n");
const std::string kWCoeffV5Target = GsmProfile("Features = RxPathLossL1, V5\n");

// Reads the V5 sets straight from the target, bypassing the item under test, so a fault in the
// item cannot hide itself. The answer is zeroed first, so bytes the call leaves alone compare
// equal between two reads.
std::unique_ptr<QUIL_GsmRxCalV5_Cnf> TargetSets()
{
    auto cnf = std::make_unique<QUIL_GsmRxCalV5_Cnf>();
    std::memset(cnf.get(), 0, sizeof(*cnf));
    QUIL_GsmRxCalV5_GetReq req{};
    req.content = QUIL_GSM_RX_CAL_V5_CONTENT_W_COEFFICIENT;
    req.wSetMask = 0x0101;
    // EXPECT and not ASSERT, because a fatal assertion can be used only in functions returning
    // void. After a failure the caller still gets a valid pointer.
    EXPECT_EQ(QUIL_Rf_GetRxCalDataV5_r(CConnectionCtrl::GetConnectionContext(), 10000, &req, cnf.get()), 0);
    return cnf;
}

class GsmWCoeffTest : public CGsmItemsTestBase {};

}  // namespace

TEST_F(GsmWCoeffTest, ListsTakeNineteenValues)
{
    ConnectWith(kWCoeffNvramTarget);
    CGsmWCoeff item;
    // Twenty real parts are given and the twentieth is dropped. In the image list 70000 does not
    // fit in 16 bits and becomes 70000 - 65536 = 4464, and the places not given are 0.
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[W Coefficients]\n"
                                                "W real = 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"
                                                "W image = -1,70000\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_EQ(item.GetCoefficients().real[18], 19);
    EXPECT_EQ(item.GetCoefficients().image[1], 4464);  // kept in 16 bits
    EXPECT_EQ(item.GetCoefficients().image[2], 0);
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    // The text is compared as it stands on disk, so the file has to be saved before FileText reads
    // it.
    out = SaveAndReopen(std::move(out), QString::fromUtf8("out.ini"));
    EXPECT_EQ(FileText(QString::fromUtf8("out.ini")),
              "[W Coefficients]\nRF Chip ID = QSIM_GSM_RF_268435472\n"
              "W image = -1,4464,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
              "W real = 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19\n");
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
    // The RXD section belongs to the V5 item; this one knows the main section alone and refuses
    // the file with 51.
    auto other = OpenIni(QString::fromUtf8("other.ini"), "[W Coefficients RXD]\n");
    EXPECT_FALSE(item.IsAnyWCoeffSectionExist(other.get()));
    EXPECT_EQ(item.ReadFromFile(other.get()), 51);
    // The failed reads have dropped the lists loaded at the start, so nothing is left to send.
    EXPECT_EQ(item.DownloadToFlash(), 2);
}

TEST_F(GsmWCoeffTest, NvramDownloadAfterAFileLoadKeepsTheRecordsOtherFields)
{
    ConnectFresh(kWCoeffNvramTarget);
    const QByteArray before = TargetRecord(kWCoeffLid);
    ASSERT_EQ(before.size(), 608);  // W coefficients, dc offsets, PA Vbias
    CGsmWCoeff item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[W Coefficients]\nW real = 7\nW image = -7\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    const QByteArray after = TargetRecord(kWCoeffLid);
    // Nineteen real and nineteen image parts of two bytes each take 2 x 19 x 2 = 76 bytes.
    // Everything behind them has no key in the file and must come from the target's record.
    EXPECT_EQ(after.mid(76), before.mid(76));
    std::int16_t real0 = 0;
    std::int16_t image0 = 0;
    std::memcpy(&real0, after.constData(), 2);
    // The image parts follow the 19 real ones, so they start at 19 x 2 = 38.
    std::memcpy(&image0, after.constData() + 38, 2);
    EXPECT_EQ(real0, 7);
    EXPECT_EQ(image0, -7);
}

TEST_F(GsmWCoeffTest, NvramFailuresAndRoundTrip)
{
    // True rows are downloads after a file load, and they fail on a read as well because the
    // record is fetched before the coefficients are laid over it. A refused LID check gives 102,
    // the same as a failed compose.
    ExpectStepFailures<CGsmWCoeff>(kWCoeffNvramTarget, "[W Coefficients]\n",
                                   {
                                       {"QuilCore_NVRAM_GetRecLen=5", false, 100, 5},
                                       {"QuilCore_NVRAM_Read_r=6", false, 3, 6},
                                       {"QuilCore_NVRAM_DecomposeGsmWCoefficient=9", false, 101, 9},
                                       {"QuilCore_NVRAM_Read_r=6", true, 3, 6},
                                       {"QuilCore_NVRAM_CheckLid=10", true, 102, 10},
                                       {"QuilCore_NVRAM_ComposeGsmWCoefficient=9", true, 102, 9},
                                       {"QuilCore_NVRAM_Write_r=5", true, 3, 5},
                                   });
    ExpectRoundTrip<CGsmWCoeff>(kWCoeffNvramTarget, [] { return TargetRecord(kWCoeffLid); });
    // Uses the connection the round trip left open.
    CGsmWCoeff item;
    ASSERT_EQ(item.UploadFromFlash(), 0);
    EXPECT_EQ(item.GetCoefficients().real[1], 203);
}

// A set counts as held only when its section is there; the download reads the target's sets
// back for the other one, so it keeps its coefficients.
TEST_F(GsmWCoeffTest, V5DownloadChangesOnlyTheSetsOfTheFile)
{
    struct SCase {
        const char* file;
        bool mainHeld;
        bool diversityHeld;
    };
    const SCase cases[] = {
        {"[W Coefficients RXD]\nW image = 1,2,3,4,5\nW real = 9\n", false, true},
        {"[W Coefficients]\nW image = 1,2,3,4,5\nW real = 9\n", true, false},
        {"[W Coefficients]\nW image = 1,2,3,4,5\nW real = 9\n[W Coefficients RXD]\nW image = 1,2,3,4,5\nW real = 9\n",
         true, true},
    };
    for (const SCase& c : cases) {
        // Connecting anew for each case keeps sets written by the previous one out of the
        // comparison.
        ConnectFresh(kWCoeffV5Target);
        const auto before = TargetSets();
        CGsmWCoeffV5 item;
        // The name comes out right only if the class has its own Q_OBJECT; otherwise metaObject
        // would report the base class.
        EXPECT_STREQ(item.metaObject()->className(), "CGsmWCoeffV5");
        auto in = OpenIni(QString::fromUtf8("in.ini"), c.file);
        EXPECT_TRUE(item.IsAnyWCoeffSectionExist(in.get()));
        ASSERT_EQ(item.ReadFromFile(in.get()), 0);
        EXPECT_EQ(item.IsSetValid(0), c.mainHeld) << c.file;
        EXPECT_EQ(item.IsSetValid(1), c.diversityHeld) << c.file;
        // TargetSets uses the same read call that is counted below, so its entry must be cleared
        // before the download.
        quilsim::ClearJournal();
        ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
        // With both sets held there is nothing to fetch; with one missing, a single read brings
        // it.
        EXPECT_EQ(CountOf("QUIL_Rf_GetRxCalDataV5_r"), c.mainHeld && c.diversityHeld ? 0 : 1) << c.file;
        // The write names both sets in every case. A set that is not held would be overwritten
        // with wrong values unless it was read back first.
        EXPECT_EQ(CountOf("QUIL_Rf_SetRxCalDataV5_r", "bands=0x0000;wsets=0x0101"), 1) << c.file;
        const auto target = TargetSets();
        const bool held[] = {c.mainHeld, c.diversityHeld};
        for (int set = 0; set < 2; ++set) {
            if (!held[set]) {
                EXPECT_EQ(std::memcmp(&target->wSets[set], &before->wSets[set], sizeof(target->wSets[set])), 0)
                    << c.file << " set " << set;
                continue;
            }
            // Five image parts from the file, the rest 0; one real part.
            EXPECT_EQ(target->wSets[set].entries[4].image, 5) << c.file;
            EXPECT_EQ(target->wSets[set].entries[5].image, 0) << c.file;
            EXPECT_EQ(target->wSets[set].entries[0].real, 9) << c.file;
            EXPECT_EQ(target->wSets[set].entries[1].real, 0) << c.file;
        }
    }
}

TEST_F(GsmWCoeffTest, V5FailedUploadMakesTheDownloadReadTheSetsBack)
{
    ConnectFresh(kWCoeffV5Target);
    const auto before = TargetSets();
    CGsmWCoeffV5 item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[W Coefficients]\nW real = 1\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    // The fault stays active until ClearFaults, so it hits the upload and then the read-back
    // inside the download as well.
    InjectFaults("QUIL_Rf_GetRxCalDataV5_r=5");
    EXPECT_EQ(item.UploadFromFlash(), 3);
    EXPECT_EQ(item.GetMessage(), ErrorText(5));
    EXPECT_TRUE(item.IsDataValid());
    // The failed upload takes the set from the file out of validity, although the item as a whole
    // still counts as valid. That is why the next download gets past the validity check and fails
    // later, at the read-back, with its longer message.
    EXPECT_FALSE(item.IsSetValid(0));
    EXPECT_EQ(item.DownloadToFlash(), 3);
    EXPECT_EQ(item.GetMessage(), "It is used for paritla update flow. Upload from flash failed: " + ErrorText(5));
    quilsim::ClearFaults();
    ASSERT_EQ(item.DownloadToFlash(), 0);
    const auto after = TargetSets();
    // Both sets were read back and written unchanged; the real part 1 loaded from the file must
    // not reach the target.
    EXPECT_EQ(std::memcmp(after->wSets, before->wSets, sizeof(after->wSets)), 0);
    // Now the write fails, and the message is the bare error text without the read-back prefix.
    InjectFaults("QUIL_Rf_SetRxCalDataV5_r=6");
    EXPECT_EQ(item.DownloadToFlash(), 3);
    EXPECT_EQ(item.GetMessage(), ErrorText(6));
}

TEST_F(GsmWCoeffTest, V5RoundTripThroughTheTarget)
{
    ExpectRoundTrip<CGsmWCoeffV5>(kWCoeffV5Target, [] { return Bytes(TargetSets()->wSets); });
    // A known non-zero value shows that the round trip compared real content and not two zeroed
    // answers.
    EXPECT_EQ(TargetSets()->wSets[1].entries[0].real, 400);
}
