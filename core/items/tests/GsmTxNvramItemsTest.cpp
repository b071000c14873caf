// The GSM transmit-side NVRAM items: inter-slot ramps (one and four profiles per band), the
// open-loop TX power control of each modulation and the temperature ADC. File values and their
// written texts, the bands handled, downloads that change only what the item holds, failure
// codes and round trips through the simulated target.
#include <cstring>

#include "items/gsm/CGsmInterslotRamp.h"
#include "items/gsm/CGsmOpenLoop.h"
#include "items/gsm/CGsmTadc.h"
#include "CGsmItemsTestBase.h"

using namespace gsm_items_test;

namespace {

// Drives the transmit-side items against a simulated target and checks what they hold, write to
// files and leave in NVRAM. A test connects with a profile, which decides the bands and features,
// then fills an item from INI text or by an upload. From there the data go out through
// WriteToFile, checked as text, or through DownloadToFlash, checked as raw bytes read back past
// the item with TargetRecord. The target keeps its state between steps, so tests that compare a
// record before and after a download take the first copy right after connecting.
constexpr const char* kTadcLid = "NVRAM_EF_L1_TEMPERATURE_ADC_LID";
constexpr const char* kGmskTxpcLid = "NVRAM_EF_L1_GMSK_TXPC_LID";
constexpr const char* kEpskTxpcLid = "NVRAM_EF_L1_EPSK_TXPC_LID";
constexpr const char* kGsm850Ramp = "NVRAM_EF_L1_INTERSLOT_RAMP_GSM850_LID";
constexpr const char* kGsm900Ramp = "NVRAM_EF_L1_INTERSLOT_RAMP_GSM900_LID";

// The ramp tests also use the two-band profile below, while the open-loop and ADC tests need this
// one, because the other lists neither OpenLoopTxpc nor Tadc.
const std::string kTxTarget = GsmProfile("Bands = GSM850, GSM900, DCS1800, PCS1900\n"
                                         "Features = InterslotRamp, EPSK, OpenLoopTxpc, Tadc\n");
// GSM850 and GSM900 only.
const std::string kTwoBands = GsmProfile("Bands = GSM850, GSM900\nFeatures = InterslotRamp, EPSK\n");

// Adds one reader to the shared base. The order in which it joins the records matters to callers
// that cut the result by offset.
class GsmTxNvramItemsTest : public CGsmItemsTestBase {
protected:
    // All eight records of the inter-slot ramp LIDs of GSM850 to PCS1900, one after the other.
    static QByteArray AllRampRecords()
    {
        QByteArray all;
        // The empty kind gives the plain LIDs, so those four records come first: "" with GSM900
        // builds the same name as kGsm900Ramp. Plain GSM900 therefore starts at byte 20, right
        // after the 20 bytes of GSM850, and RampDownloadWritesOnlyTheBandsOfTheFile depends on
        // that.
        for (const char* kind : {"", "EPSK_"}) {
            for (const char* band : {"GSM850", "GSM900", "DCS1800", "PCS1900"})
                all += TargetRecord((QByteArray("NVRAM_EF_L1_") + kind + "INTERSLOT_RAMP_" + band + "_LID").constData());
        }
        return all;
    }
};

}  // namespace

// --- Temperature ADC

TEST_F(GsmTxNvramItemsTest, TadcValuesAreWrittenUnsignedAndMissingKeysAreZero)
{
    ConnectWith(kTxTarget);
    CGsmTadc item;
    // One key is given and seven are left out. The -1 is held in 16 bits as 0xFFFF, which written
    // unsigned is 65535; a signed text would give -1 back.
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[GGE Temperature Sensor]\nADC3 = -1\n");
    EXPECT_TRUE(item.IsAnyTadcSectionExist(in.get()));
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_TRUE(item.IsDataValid());
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    for (int i = 0; i < 8; ++i) {
        const std::string key = "ADC" + std::to_string(i);
        EXPECT_EQ(out->ReadString("GGE Temperature Sensor", key.c_str(), ""), i == 3 ? "65535" : "0") << key;
    }
    EXPECT_TRUE(out->KeyExists("GGE Temperature Sensor", "RF Chip ID"));

    // This section does have an ADC0 key, so the refusal rests on the section name alone. A file
    // without the item's section gives 51, a null file gives 50.
    auto other = OpenIni(QString::fromUtf8("other.ini"), "[TDSCDMA Temperature Sensor]\nADC0 = 1\n");
    EXPECT_FALSE(item.IsAnyTadcSectionExist(other.get()));
    EXPECT_EQ(item.ReadFromFile(other.get()), 51);
    EXPECT_FALSE(item.IsAnyTadcSectionExist(nullptr));
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
}

TEST_F(GsmTxNvramItemsTest, TadcNullFileAfterAnUploadLeavesNothingToDownload)
{
    ConnectWith(kTxTarget);
    CGsmTadc item;
    ASSERT_EQ(item.UploadFromFlash(), 0);
    // Proves that the upload really filled the item, so that the state checked next is a loss of
    // data and not an item that was empty from the start.
    EXPECT_EQ(item.GetValues().adc[1], 2900);
    // Calling with a null file also drops what the upload brought: the item turns invalid and the
    // download stops with 2. The open-loop items differ here and keep their data, so the two must
    // not be made alike without changing both tests.
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_FALSE(item.IsDataValid());
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
}

TEST_F(GsmTxNvramItemsTest, TadcDownloadAfterAFileLoadKeepsTheRecordsOtherFields)
{
    ConnectFresh(kTxTarget);
    const QByteArray before = TargetRecord(kTadcLid);
    // Eight 16-bit ADC values take bytes 0 to 15, which leaves four bytes at the end that the file
    // has no key for.
    ASSERT_EQ(before.size(), 20);
    CGsmTadc item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[GGE Temperature Sensor]\nADC0 = 1234\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    const QByteArray after = TargetRecord(kTadcLid);
    EXPECT_EQ(Int16At(after, 0), 1234);
    // ADC1 is missing from the file and so is written as 0. Keeping the target's content applies
    // to fields outside the file format, not to keys the file leaves out.
    EXPECT_EQ(Int16At(after, 2), 0);
    // Holds only if the download reads the target's record first and lays the eight values over
    // it; composing from an empty record would clear these four bytes.
    EXPECT_EQ(after.mid(16), before.mid(16));
}

TEST_F(GsmTxNvramItemsTest, TadcFailuresAndRoundTrip)
{
    // A row gives the injected fault, whether the step is an upload (false) or a download after
    // loading the file text (true), the expected return value and the error code behind it, which
    // equals the injected number. Lengths that cannot be read give 100, failed reads and writes 3,
    // and a failed compose 102. The length and read faults appear in both directions because the
    // download reads the record too.
    ExpectStepFailures<CGsmTadc>(kTxTarget, "[GGE Temperature Sensor]\n",
                                 {
                                     {"QuilCore_NVRAM_GetRecLen=5", false, 100, 5},
                                     {"QuilCore_NVRAM_Read_r=6", false, 3, 6},
                                     {"QuilCore_NVRAM_GetRecLen=5", true, 100, 5},
                                     {"QuilCore_NVRAM_Read_r=6", true, 3, 6},
                                     {"QuilCore_NVRAM_ComposeGsmTadc=9", true, 102, 9},
                                     {"QuilCore_NVRAM_Write_r=5", true, 3, 5},
                                 });
    // A failed conversion of the upload has no text.
    ConnectWith(kTxTarget);
    CGsmTadc item;
    InjectFaults("QuilCore_NVRAM_DecomposeGsmTadc=9");
    EXPECT_EQ(item.UploadFromFlash(), 101);
    EXPECT_EQ(item.GetMessage(), "");
    // The lambda fetches the record anew at each call, so the helper can compare the target's
    // content at different moments.
    ExpectRoundTrip<CGsmTadc>(kTxTarget, [] { return TargetRecord(kTadcLid); });
}

// --- Open-loop TX power control

TEST_F(GsmTxNvramItemsTest, OpenLoopReferenceTemperatureAndCalibratedFlag)
{
    ConnectWith(kTxTarget);
    // The number is what the item must hold after the load, the two texts are what it must write
    // back.
    struct SCase {
        const char* lines;
        std::int16_t temperature;
        const char* temperatureText;
        const char* calibratedText;
    };
    // Temperatures from -10 to 65 are accepted, both ends included; 70, -11 and a missing key all
    // fall back to 25. The calibrated flag is held as a signed 8-bit value, so 200 comes out as
    // 200 - 256 = -56, and a missing flag is 0.
    const SCase cases[] = {
        {"Reference Temperature = 70\n", 25, "25", "0"},
        {"Reference Temperature = -11\n", 25, "25", "0"},
        {"Reference Temperature = -10\ncalibrated = 1\n", -10, "-10", "1"},
        {"Reference Temperature = 65\ncalibrated = 200\n", 65, "65", "-56"},
        {"", 25, "25", "0"},
        // Beyond 16 bits: 65536 + 30 would pass the range check only as 30.
        {"Reference Temperature = 65566\n", 30, "30", "0"},
    };
    for (const SCase& c : cases) {
        // A new item for each case keeps a value from the previous one from passing as the
        // fallback.
        CGsmOpenLoopGmsk item;
        auto in = OpenIni(QString::fromUtf8("in.ini"), QByteArray("[GMSK Open-Loop TXPC]\n") + c.lines);
        ASSERT_EQ(item.ReadFromFile(in.get()), 0) << c.lines;
        EXPECT_EQ(item.GetRecord().referenceTemperature, c.temperature) << c.lines;
        auto out = OpenIni(QString::fromUtf8("out.ini"), "");
        ASSERT_EQ(item.WriteToFile(out.get()), 0);
        EXPECT_EQ(out->ReadString("GMSK Open-Loop TXPC", "Reference Temperature", ""), c.temperatureText) << c.lines;
        EXPECT_EQ(out->ReadString("GMSK Open-Loop TXPC", "calibrated", ""), c.calibratedText) << c.lines;
        EXPECT_TRUE(out->KeyExists("GMSK Open-Loop TXPC", "RF Chip ID"));
        // Each modulation writes its own section, so a GMSK item must not create the EPSK one.
        EXPECT_FALSE(out->SectionExists("EPSK Open-Loop TXPC"));
    }
}

TEST_F(GsmTxNvramItemsTest, OpenLoopSectionsAndANullFileAfterAnUpload)
{
    ConnectWith(kTxTarget);
    auto gmskOnly = OpenIni(QString::fromUtf8("gmsk.ini"), "[GMSK Open-Loop TXPC]\n");
    // Both items look at the same file, which holds the GMSK section alone, so one must refuse it
    // and the other accept it.
    CGsmOpenLoopEpsk epsk;
    CGsmOpenLoopGmsk gmsk;
    EXPECT_FALSE(epsk.IsAnyOpenLoopSectionExist(gmskOnly.get()));
    EXPECT_TRUE(gmsk.IsAnyOpenLoopSectionExist(gmskOnly.get()));
    EXPECT_FALSE(gmsk.IsAnyOpenLoopSectionExist(nullptr));
    EXPECT_EQ(epsk.ReadFromFile(gmskOnly.get()), 51);
    EXPECT_FALSE(epsk.IsDataValid());
    ASSERT_EQ(epsk.UploadFromFlash(), 0);
    // No file was loaded successfully, so this 1 can come only from the target's record.
    EXPECT_EQ(epsk.GetRecord().calibrated, 1);
    // No file: the uploaded data stay.
    EXPECT_EQ(epsk.ReadFromFile(nullptr), 50);
    EXPECT_TRUE(epsk.IsDataValid());
    EXPECT_EQ(epsk.WriteToFile(nullptr), 50);
}

// The file holds two fields of the record; a download after a file load alone takes the rest
// from the target instead of writing zeros over its open-loop table.
TEST_F(GsmTxNvramItemsTest, OpenLoopDownloadAfterAFileLoadChangesOnlyTheFileFields)
{
    ConnectFresh(kTxTarget);
    const QByteArray before = TargetRecord(kEpskTxpcLid);
    // The offsets checked below rely on this layout: the calibrated flag in byte 0 and the
    // reference temperature in bytes 162 and 163 of 248.
    ASSERT_EQ(before.size(), 248);
    const QByteArray gmskBefore = TargetRecord(kGmskTxpcLid);
    CGsmOpenLoopEpsk item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[EPSK Open-Loop TXPC]\nReference Temperature = 40\ncalibrated = 0\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    const QByteArray after = TargetRecord(kEpskTxpcLid);
    EXPECT_EQ(after[0], '\0');
    EXPECT_EQ(Int16At(after, 162), 40);
    // Together with the next check this covers every byte the file does not set: 1 to 161 here,
    // then 164 to the end.
    EXPECT_EQ(after.mid(1, 161), before.mid(1, 161));
    EXPECT_EQ(after.mid(164), before.mid(164));
    // The two modulations have separate LIDs, and an EPSK download must leave the GMSK record
    // alone.
    EXPECT_EQ(TargetRecord(kGmskTxpcLid), gmskBefore);
    // What was downloaded is what the item holds now: a second download writes the same.
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(TargetRecord(kEpskTxpcLid), after);
}

TEST_F(GsmTxNvramItemsTest, OpenLoopFailuresAndRoundTrips)
{
    // The decompose fault appears twice with different results. During an upload it gives 101;
    // during a download, where the target's record is unpacked to fill the fields the file lacks,
    // it counts as a failed preparation of the write and gives 102, like a failed compose.
    ExpectStepFailures<CGsmOpenLoopGmsk>(kTxTarget, "[GMSK Open-Loop TXPC]\n",
                                         {
                                             {"QuilCore_NVRAM_GetRecLen=5", false, 100, 5},
                                             {"QuilCore_NVRAM_Read_r=6", false, 3, 6},
                                             {"QuilCore_NVRAM_DecomposeGsmOpenLoopTxpc=9", false, 101, 9},
                                             {"QuilCore_NVRAM_GetRecLen=5", true, 100, 5},
                                             {"QuilCore_NVRAM_Read_r=6", true, 3, 6},
                                             // The target's record taken over after a file load.
                                             {"QuilCore_NVRAM_DecomposeGsmOpenLoopTxpc=9", true, 102, 9},
                                             {"QuilCore_NVRAM_ComposeGsmOpenLoopTxpc=9", true, 102, 9},
                                             {"QuilCore_NVRAM_Write_r=5", true, 3, 5},
                                         });
    ExpectRoundTrip<CGsmOpenLoopGmsk>(kTxTarget, [] { return TargetRecord(kGmskTxpcLid); });
    ExpectRoundTrip<CGsmOpenLoopEpsk>(kTxTarget, [] { return TargetRecord(kEpskTxpcLid); });
}

// --- Inter-slot ramps

TEST_F(GsmTxNvramItemsTest, RampValuesKeepTheirLowEightBits)
{
    ConnectWith(kTwoBands);
    CGsmInterslotRamp plain;
    // The plain list has 17 values for 16 places. Values are cut to eight bits: 256 becomes 0, -1
    // becomes 255 and 300 becomes 300 - 256 = 44.
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[GSM900 inter slot ramp]\n"
                                                "inter slot ramp profile = 256,-1,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n"
                                                "[GSM850 EPSK inter slot ramp]\nGMSK EPSK inter slot ramp = 256,-1,300\n");
    ASSERT_EQ(plain.ReadFromFile(in.get()), 0);
    // Band numbers start at 1 for GSM850, so 2 is GSM900; the second argument picks the profile,
    // and the plain item has one per band.
    EXPECT_EQ(plain.Profile(2, 0)[0], 0);
    EXPECT_EQ(plain.Profile(2, 0)[1], 255);
    EXPECT_EQ(plain.Profile(2, 0)[15], 14);  // the 17th value is not taken
    CGsmInterslotRampEpsk epsk;
    ASSERT_EQ(epsk.ReadFromFile(in.get()), 0);
    // Both items write into the same file object, and the texts are checked after the second
    // write, so neither may wipe the other's sections.
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(plain.WriteToFile(out.get()), 0);
    ASSERT_EQ(epsk.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("GSM900 inter slot ramp", "inter slot ramp profile", ""),
              "0,255,1,2,3,4,5,6,7,8,9,10,11,12,13,14");
    // The three values given are followed by thirteen zeros. A short list is filled with 0, while
    // a key that is absent altogether takes its default profile.
    EXPECT_EQ(out->ReadString("GSM850 EPSK inter slot ramp", "GMSK EPSK inter slot ramp", ""),
              "0,255,44,0,0,0,0,0,0,0,0,0,0,0,0,0");
    // An EPSK section without keys holds the four default profiles.
    EXPECT_EQ(out->ReadString("GSM850 EPSK inter slot ramp", "GMSK GMSK inter slot ramp", ""),
              "255,228,180,100,50,25,10,0,0,10,25,50,100,180,228,255");
    EXPECT_EQ(out->ReadString("GSM850 EPSK inter slot ramp", "EPSK GMSK inter slot ramp", ""),
              "255,255,255,255,0,0,0,0,0,10,25,50,100,180,228,255");
    EXPECT_EQ(out->ReadString("GSM850 EPSK inter slot ramp", "EPSK EPSK inter slot ramp", ""),
              "255,255,255,255,255,255,255,255,255,255,255,255,255,255,255,255");
    // Sections of the two supported bands only, each with its chip name.
    EXPECT_TRUE(out->KeyExists("GSM850 inter slot ramp", "RF Chip ID"));
    // The input has no such section. Writing covers each supported band, whether or not the file
    // loaded before named it.
    EXPECT_TRUE(out->KeyExists("GSM900 EPSK inter slot ramp", "RF Chip ID"));
    for (const char* section : {"DCS1800 inter slot ramp", "PCS1900 EPSK inter slot ramp", "GSM400 inter slot ramp"})
        EXPECT_FALSE(out->SectionExists(section)) << section;
}

TEST_F(GsmTxNvramItemsTest, RampFileChecksFollowTheSupportedBands)
{
    ConnectWith(kTwoBands);
    CGsmInterslotRamp item;
    // The section is well formed, but the profile lacks DCS1800, so the file counts as having
    // nothing for this item.
    auto unsupported = OpenIni(QString::fromUtf8("dcs.ini"), "[DCS1800 inter slot ramp]\ninter slot ramp profile = 1\n");
    EXPECT_FALSE(item.IsAnyInterslotRampSectionExist(unsupported.get()));
    EXPECT_EQ(item.ReadFromFile(unsupported.get()), 51);
    EXPECT_FALSE(item.IsDataValid());
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
    EXPECT_FALSE(item.IsAnyInterslotRampSectionExist(nullptr));
    // None of the reads above succeeded, so no data are held and the download ends with 2.
    EXPECT_EQ(item.DownloadToFlash(), 2);
}

TEST_F(GsmTxNvramItemsTest, RampDownloadWritesOnlyTheBandsOfTheFile)
{
    ConnectFresh(kTwoBands);
    const QByteArray before = AllRampRecords();
    const QByteArray gsm850Before = TargetRecord(kGsm850Ramp);
    CGsmInterslotRamp item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[GSM900 inter slot ramp]\ninter slot ramp profile = 9,8,7\n"
                                                "[DCS1800 inter slot ramp]\ninter slot ramp profile = 1,2,3\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    // Validity is kept per band, and the download follows these flags. GSM850 is supported but
    // absent from the file, so it is not held.
    EXPECT_FALSE(item.IsBandValid(1));
    EXPECT_TRUE(item.IsBandValid(2));
    EXPECT_FALSE(item.IsBandValid(3));  // not supported: not read
    // Clearing the journal here limits the counts below to calls made by the download itself.
    quilsim::ClearJournal();
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 1);
    EXPECT_TRUE(WasCalledWith("QuilCore_NVRAM_Write_r", std::string("lid=") + kGsm900Ramp));
    const QByteArray gsm900 = TargetRecord(kGsm900Ramp);
    // The explicit length 4 is needed because the text contains a zero byte. That zero is the
    // fourth value, which the file did not give.
    EXPECT_EQ(gsm900.left(4), QByteArray("\x09\x08\x07\x00", 4));
    // The sixteen profile values fill bytes 0 to 15 of the record. Its last four bytes sit at 20 +
    // 16 = 36 in the joined records.
    EXPECT_EQ(gsm900.mid(16), before.mid(20 + 16, 4));  // the record's own fields kept
    EXPECT_EQ(TargetRecord(kGsm850Ramp), gsm850Before);
    QByteArray expected = before;
    // Swapping bytes 20 to 39 of the old content for the new GSM900 record and comparing the whole
    // shows that the other seven records, EPSK ones included, did not change.
    expected.replace(20, 20, gsm900);
    EXPECT_EQ(AllRampRecords(), expected);
}

TEST_F(GsmTxNvramItemsTest, RampFailuresAndRoundTrips)
{
    ExpectStepFailures<CGsmInterslotRampEpsk>(kTxTarget, "[GSM900 EPSK inter slot ramp]\n",
                                              {
                                                  {"QuilCore_NVRAM_GetRecLen=5", false, 100, 5},
                                                  {"QuilCore_NVRAM_Read_r=6", false, 3, 6},
                                                  {"QuilCore_NVRAM_DecomposeGsmEpskInterslotRamp=9", false, 101, 9},
                                                  {"QuilCore_NVRAM_GetRecLen=5", true, 100, 5},
                                                  {"QuilCore_NVRAM_ComposeGsmEpskInterslotRamp=9", true, 102, 9},
                                                  {"QuilCore_NVRAM_Write_r=5", true, 3, 5},
                                              });
    ExpectRoundTrip<CGsmInterslotRamp>(kTxTarget, [] { return AllRampRecords(); });
    ExpectRoundTrip<CGsmInterslotRampEpsk>(kTxTarget, [] { return AllRampRecords(); });
    // With two bands supported the comparison still spans all eight records, so it also sees
    // DCS1800 and PCS1900, which this profile does not handle.
    ExpectRoundTrip<CGsmInterslotRampEpsk>(kTwoBands, [] { return AllRampRecords(); });
}
