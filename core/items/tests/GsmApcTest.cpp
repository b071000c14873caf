// The GSM GMSK and EPSK APC items: the file forms of each capability (weights, battery tables,
// packed level words, PA Vbias layouts), the target forms (NVRAM ramp-table LIDs and the L1 APC
// commands), the download merges and the failure codes, and a round trip per form.
#include <cstring>

#include <QFile>

#include "items/gsm/CGsmApcEpsk.h"
#include "items/gsm/CGsmApcGmsk.h"
#include "CGsmItemsTestBase.h"
#include "testsupport/CLogCapture.h"
#include "testsupport/QuilTestPaths.h"

using namespace gsm_items_test;

namespace {

// NVRAM forms (no TxByL1); the dB battery form with ApcExtension, the factor form without.
const std::string kApcNvramDb = GsmProfile("Features = ApcExtension, EPSK, TxPcl\n");
// Without ApcExtension a neutral GMSK battery entry is 0x4000, factor 1.0 in steps of 1/16384; in
// the dB form it is 0x1000, which stands for 0 dB.
const std::string kApcNvramFactor = GsmProfile("Features = EPSK\n");
// ApcPacked without TxByL1: the level word has three fields, yet the tables still travel as NVRAM
// records.
const std::string kApcNvramPacked = GsmProfile("Features = ApcExtension, ApcPacked, EPSK, TxPcl\n");
// The L1 form with the packed level word.
const std::string kApcL1 = GsmProfile("Features = TxByL1, ApcPacked, ApcExtension, EPSK, TxPcl\n");
// EPSK PA Vbias: the older layout by the RF chip, none at all, and integer weights.
const std::string kApcEpskOlderVbias = GsmProfile("RfId = 0x10000002\nFeatures = EPSK\nApcVersion = 0\n");
// The same version and features as the profile above. The missing RfId line is what takes the PA
// Vbias data away.
const std::string kApcEpskNoVbias = GsmProfile("Features = EPSK\nApcVersion = 0\n");
const std::string kApcEpskIntegerWeights = GsmProfile("RfId = 0x10000007\nFeatures = EPSK\n");

constexpr const char* kApcGsm900Lid = "NVRAM_EF_L1_RAMPTABLE_GSM900_LID";
constexpr const char* kApcEpskDcsLid = "NVRAM_EF_L1_EPSK_RAMPTABLE_DCS1800_LID";
constexpr const char* kApcSpecialLid = "NVRAM_EF_L1_RFSPECIALCOEF_LID";
// Byte offset of the first version-1 band block in the special record. A block is 96 bytes, 16
// entries of 6: PCL at +0, Vbias at +2, gain at +4. DCS1800, the third block, starts at 224 + 2 *
// 96 = 416.
constexpr int kApcPaVbiasV1Offset = 224;

// A file that cannot be opened gives an empty text, so a missing golden file shows up as a failed
// comparison.
QByteArray ApcGoldenText(const char* name)
{
    QFile golden(QString::fromUtf8(quiltest::TestDataDir()) + "/" + name);
    return golden.open(QIODevice::ReadOnly) ? golden.readAll() : QByteArray();
}

// The L1 tables the target keeps now: both halves, all four bands.
QByteArray ApcL1Tables()
{
    // The request starts zeroed, then each flag byte is set to 1 so that no band of either half is
    // left out of the answer.
    QUIL_GsmApcL1_ReadReq req{};
    std::memset(req.gmskFlags, 1, sizeof(req.gmskFlags));
    std::memset(req.epskFlags, 1, sizeof(req.epskFlags));
    auto cnf = std::make_unique<QUIL_GsmApcL1_ReadCnf>();
    std::memset(cnf.get(), 0, sizeof(*cnf));
    // A failed read returns an empty array, so callers should check the size before they cut
    // tables out of it.
    if (QUIL_Rf_GetApcData_r(CConnectionCtrl::GetConnectionContext(), 10000, &req, cnf.get()) != 0)
        return QByteArray();
    // Copies both halves in one go, which relies on epsk following gmsk directly in the struct.
    // The result is 8 tables of 696 bytes: the GMSK bands from offset 0, the EPSK bands from 4 *
    // 696 = 2784.
    return QByteArray(reinterpret_cast<const char*>(cnf->gmsk), sizeof(cnf->gmsk) + sizeof(cnf->epsk));
}

class GsmApcTest : public CGsmItemsTestBase {
protected:
    // The records of one kind's four band LIDs, one after the other.
    static QByteArray BandRecords(bool epsk)
    {
        QByteArray all;
        // The order of the bands fixes the offsets in the result, and the round-trip test below
        // patches bytes by them. The name built here is a temporary that lives until the end of
        // the statement, so passing its c_str() is fine.
        for (const char* band : {"GSM850", "GSM900", "DCS1800", "PCS1900"})
            all += TargetRecord((std::string("NVRAM_EF_L1_") + (epsk ? "EPSK_" : "") + "RAMPTABLE_" + band + "_LID").c_str());
        return all;
    }
    template <typename Item>
    std::unique_ptr<TIniFile> Saved(Item& item, const QString& name)
    {
        auto out = OpenIni(name, "");
        EXPECT_EQ(item.WriteToFile(out.get()), 0);
        return SaveAndReopen(std::move(out), name);
    }
};

}  // namespace

TEST_F(GsmApcTest, GmskSectionWithoutKeysReadsTheDefaults)
{
    // Pairs a profile with the neutral battery value of its form, the one default checked here
    // that differs between the two.
    struct SCase {
        const std::string* profile;
        std::uint16_t battery;
    };
    for (const SCase& c : {SCase{&kApcNvramFactor, 0x4000}, SCase{&kApcNvramDb, 0x1000}}) {
        ConnectWith(*c.profile);
        CGsmApcGmsk item;
        auto in = OpenIni(QString::fromUtf8("in.ini"), "[GSM900 level, ramp]\n");
        ASSERT_EQ(item.ReadFromFile(in.get()), 0);
        EXPECT_TRUE(item.IsDataValid());
        // Band numbers of the item count from GSM400 at 0, so 1 is GSM850, 2 GSM900 and 3 DCS1800.
        // A band counts as present when its section is in the file, even with no key in it.
        EXPECT_TRUE(item.IsBandPresent(2));
        EXPECT_FALSE(item.IsBandPresent(3));
        const CGsmApcGmsk::SBand& band = item.Band(2);
        EXPECT_EQ(band.apcDcOffset, 0);
        EXPECT_EQ(band.table.levelWord, 5u);  // GSM900's first power control level
        // The file describes 11 subbands. Index 11 is a twelfth entry with no place in the file,
        // and its weight defaults to 0 here instead of 16384, which is 1.0.
        for (int k = 0; k < 11; ++k) {
            EXPECT_EQ(band.table.subbands[k].maxArfcn, -1);
            EXPECT_EQ(band.table.subbands[k].midLevel, 0);
            EXPECT_EQ(band.table.subbands[k].highWeight, 16384);
            EXPECT_EQ(band.table.subbands[k].lowWeight, 16384);
        }
        EXPECT_EQ(band.table.subbands[11].highWeight, 0);
        for (std::uint16_t v : band.table.battery)
            EXPECT_EQ(v, c.battery);
        EXPECT_EQ(band.table.txAfcDacOffset, 0);
        EXPECT_EQ(band.table.profiles[15].rampDown[15], 0);
    }
}

TEST_F(GsmApcTest, GmskFileValuesAndTheirWrittenTexts)
{
    ConnectWith(kApcNvramPacked);
    CGsmApcGmsk item;
    // Several values are out of range on purpose: a lowest power above 8 bits, a ramp step of 256,
    // a weight too large for 16 bits and a last power level that is replaced.
    auto in = OpenIni(QString::fromUtf8("in.ini"),
                      "[GSM850 level, ramp]\nAPC dc offset = 1023\nLow APC dc offset = 7\nAPC lowest power = 300\n"
                      "TX power level = -1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,99\n"
                      "profile 3 ramp up = 256,255,1\nSubband max arfcn = 128,140\nSubband mid level = 5,19\n"
                      "Subband high weight = 1.5,0.25\nSubband low weight = 5\n"
                      "Battery compensate, mid voltage, high temperature (dBm) = -1.5\nTX AFC DAC offset = -12\n"
                      "[DCS1800 level, ramp]\n[GSM400 level, ramp]\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    const CGsmApcGmsk::SBand& band = item.Band(1);
    // Packed level word: lowest power (low 8 bits), dc offset, low dc offset.
    EXPECT_EQ(band.table.levelWord, (300u & 0xFF) | (1023u << 8) | (7u << 18));
    EXPECT_EQ(band.table.txPowerLevel[0], -1);
    // The file's sixteenth value, 99, is dropped in favour of the fifteenth, 15.
    EXPECT_EQ(band.table.txPowerLevel[15], 15);  // GSM850: level 15 repeats level 14
    // Ramp steps are kept in 8 bits, so 256 wraps to 0 while 255 survives. Weights behave
    // differently and saturate.
    EXPECT_EQ(band.table.profiles[3].rampUp[0], 0);
    EXPECT_EQ(band.table.profiles[3].rampUp[1], 255);
    // Weights are in steps of 1/16384: 1.5 * 16384 = 24576, and 0.25 gives 4096.
    EXPECT_EQ(band.table.subbands[0].highWeight, 24576);
    EXPECT_EQ(band.table.subbands[1].highWeight, 4096);
    EXPECT_EQ(band.table.subbands[2].highWeight, 16384);  // short list: the default's value
    EXPECT_EQ(band.table.subbands[0].lowWeight, 65535);   // 5.0 does not fit: saturated
    // Index 5 is voltage row 1 times 3 plus temperature 2. The dB form counts eighths around 4096,
    // so -1.5 dB is 4096 - 12 = 4084.
    EXPECT_EQ(band.table.battery[5], 4096 - 12);
    EXPECT_EQ(band.table.txAfcDacOffset, -12);

    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    const char* s = "GSM850 level, ramp";
    EXPECT_EQ(out->ReadString(s, "APC lowest power", ""), "300");
    // The level -1 is written as its unsigned 16-bit value, 65535, whereas an unused max ARFCN
    // keeps its sign and is written as -1.
    EXPECT_EQ(out->ReadString(s, "TX power level", ""), "65535,2,3,4,5,6,7,8,9,10,11,12,13,14,15,15");
    EXPECT_EQ(out->ReadString(s, "profile 3 ramp up", ""), "0,255,1,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(out->ReadString(s, "Subband max arfcn", ""), "128,140,-1,-1,-1,-1,-1,-1,-1,-1,-1");
    EXPECT_EQ(out->ReadString(s, "Subband high weight", ""),
              "1.50000,0.25000,1.00000,1.00000,1.00000,1.00000,1.00000,1.00000,1.00000,1.00000,1.00000");
    EXPECT_EQ(out->ReadString(s, "Battery compensate, mid voltage, high temperature (dBm)", ""), "-1.50000");
    EXPECT_EQ(out->ReadString(s, "TX AFC DAC offset", ""), "-12");
    EXPECT_TRUE(out->KeyExists(s, "RF Chip ID"));
    EXPECT_FALSE(out->SectionExists("GSM400 level, ramp"));

    // A file whose only section is of a band the target lacks.
    ConnectWith(GsmProfile("Bands = GSM900\nFeatures = EPSK\n"));
    CGsmApcGmsk narrow;
    auto other = OpenIni(QString::fromUtf8("other.ini"), "[GSM850 level, ramp]\n");
    EXPECT_FALSE(narrow.IsAnyApcSectionExist(other.get()));
    EXPECT_EQ(narrow.ReadFromFile(other.get()), 51);
    EXPECT_EQ(narrow.ReadFromFile(nullptr), 50);
    EXPECT_EQ(narrow.WriteToFile(nullptr), 50);
    // Neither failed read left valid data behind, so the download stops with 2 before any NVRAM
    // write.
    EXPECT_EQ(narrow.DownloadToFlash(), 2);
    EXPECT_EQ(narrow.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 0);
}

TEST_F(GsmApcTest, GmskTargetFormPreparationAndFixUp)
{
    ConnectFresh(kApcNvramDb);
    CGsmApcGmsk item;
    // Mid levels are control levels in the file and output powers on the target; the twelfth
    // subband carries the TX AFC DAC offset; a max ARFCN of 0x7FFF and an all-zero battery table
    // come back as -1 and the neutral table.
    QByteArray text = "[GSM900 level, ramp]\nAPC dc offset = 513\nSubband max arfcn = 32767,10\n"
                      "Subband mid level = 3,19\nTX AFC DAC offset = 77\n";
    // Fills all nine battery keys with -512 dB, which is -4096 in eighths. 4096 - 4096 = 0 for
    // each entry, and that yields the all-zero table this test needs on the target.
    for (const char* v : {"low", "mid", "high"}) {
        for (const char* t : {"low", "mid", "high"})
            text += QByteArray("Battery compensate, ") + v + " voltage, " + t + " temperature (dBm) = -512\n";
    }
    auto in = OpenIni(QString::fromUtf8("in.ini"), text);
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    // The ramp table takes the first 664 bytes of the record. The rest must be saved before the
    // download, which rewrites the whole record.
    const QByteArray calibratedBefore = TargetRecord(kApcGsm900Lid).mid(664);
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    const QByteArray record = TargetRecord(kApcGsm900Lid);
    QUIL_GsmRampTable target{};
    std::memcpy(&target, record.constData(), sizeof(target));
    // ApcPacked is off, yet the target's word still carries the dc offset: 5 + 513 * 256 = 131333.
    // In the item the word is just 5 and the offset is a field of its own.
    EXPECT_EQ(target.levelWord, 5u | (513u << 8));
    // The conversion follows GSM900's levels, 43 - 2 * level in dBm: level 3 gives 37 and level 19
    // gives 5.
    EXPECT_EQ(target.subbands[0].midLevel, 37);  // level 3 of GSM900
    EXPECT_EQ(target.subbands[1].midLevel, 5);
    EXPECT_EQ(target.subbands[11].midLevel, 77);
    EXPECT_EQ(target.battery[0], 0);
    // The record's own fields after the ramp table are the target's, though the file was all.
    EXPECT_EQ(record.mid(664), calibratedBefore);
    // Shows that the target's own fields are not all zero, so the comparison above could not be
    // met by a record that was simply cleared.
    EXPECT_EQ(calibratedBefore.at(0), 1);
    // In memory the band is back in the item's form.
    EXPECT_EQ(item.Band(2).table.levelWord, 5u);
    // The conversion for the target is undone after the write. If 37 stayed here, a second
    // download or an export would take it for a control level.
    EXPECT_EQ(item.Band(2).table.subbands[0].midLevel, 3);

    CGsmApcGmsk again;
    ASSERT_EQ(again.UploadFromFlash(), 0);
    // The file's 32767 was stored as given; it is the upload that turns it into -1, the item's
    // mark for an unused subband.
    EXPECT_EQ(again.Band(2).table.subbands[0].maxArfcn, -1);
    EXPECT_EQ(again.Band(2).table.subbands[0].midLevel, 3);
    EXPECT_EQ(again.Band(2).table.txAfcDacOffset, 77);
    EXPECT_EQ(again.Band(2).apcDcOffset, 513);
    for (std::uint16_t v : again.Band(2).table.battery)
        EXPECT_EQ(v, 0x1000);
    // An upload fills all five bands, unlike the file load above, which set just the band whose
    // section it found.
    for (int band = 0; band < 5; ++band)
        EXPECT_TRUE(again.IsBandPresent(band)) << band;  // GSM400 too
}

TEST_F(GsmApcTest, L1WritesOnlyTheFlaggedBandsOfItsHalf)
{
    ConnectFresh(kApcL1);
    const QByteArray before = ApcL1Tables();
    // Also guards the offsets below: a failed read would have returned an empty array.
    ASSERT_EQ(before.size(), 8 * 696);
    CGsmApcGmsk item;
    auto in = OpenIni(QString::fromUtf8("in.ini"),
                      "[DCS1800 level, ramp]\nAPC dc offset = 9\nAPC lowest power = 17\nLow APC dc offset = 3\n"
                      "Battery compensate, ultra high voltage, ultra low temperature = 0.5\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    // The flag digits run GSM850, GSM900, DCS1800, PCS1900, so 0010 is DCS1800 alone, and the EPSK
    // half is not flagged at all.
    EXPECT_TRUE(WasCalledWith("QUIL_Rf_SetApcData_r", "ordinal=1803;gmsk=0010;epsk=0000"));
    EXPECT_EQ(EntriesOf("QUIL_Rf_SetApcData_r").back().timeoutMs, 5000);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 0);
    const QByteArray after = ApcL1Tables();
    EXPECT_EQ(after.left(2 * 696), before.left(2 * 696));
    EXPECT_EQ(after.mid(3 * 696), before.mid(3 * 696));  // PCS1900 and the EPSK half
    QUIL_GsmApcL1Band dcs{};
    std::memcpy(&dcs, after.constData() + 2 * 696, sizeof(dcs));
    // Worked out: 17 + 9 * 256 + 3 * 262144 = 788753.
    EXPECT_EQ(dcs.levelWord, 17u | (9u << 8) | (3u << 18));
    // The L1 form takes battery factors although ApcExtension is on: 0.5 * 16384 = 8192. The entry
    // next checked was not in the file and stays at 16384, factor 1.0.
    EXPECT_EQ(dcs.battery[20], 8192);  // ultra high voltage, ultra low temperature: factor 0.5
    EXPECT_EQ(dcs.battery[0], 16384);

    CGsmApcEpsk epsk;
    auto epskIn = OpenIni(QString::fromUtf8("epsk.ini"), "[EPSK GSM850 level, ramp]\nInterslot lowest DAC = 66\n");
    ASSERT_EQ(epsk.ReadFromFile(epskIn.get()), 0);
    ASSERT_EQ(epsk.DownloadToFlash(), 0) << epsk.GetMessage().toStdString();
    EXPECT_TRUE(WasCalledWith("QUIL_Rf_SetApcData_r", "gmsk=0000;epsk=1000"));
    const QByteArray last = ApcL1Tables();
    // Compares with the state after the GMSK download and not with the first one, because DCS1800
    // was changed in between.
    EXPECT_EQ(last.left(4 * 696), after.left(4 * 696));
    QUIL_GsmApcL1Band gsm850{};
    std::memcpy(&gsm850, last.constData() + 4 * 696, sizeof(gsm850));
    // The dc offset the file does not hold is the target's; the rest comes from the file.
    QUIL_GsmApcL1Band fresh{};
    std::memcpy(&fresh, before.constData() + 4 * 696, sizeof(fresh));
    // The 5 in the low bits is the file form's default, the mask 0x3FF00 takes bits 8 to 17 from
    // the target, and 66 goes to bit 18 upwards. The first snapshot still serves here, as the GMSK
    // download left the EPSK half alone.
    EXPECT_EQ(gsm850.levelWord, 5u | (fresh.levelWord & 0x3FF00u) | (66u << 18));
}

TEST_F(GsmApcTest, GmskFailuresNameTheStepAndTheResult)
{
    const QByteArray file = "[GSM900 level, ramp]\n";
    // Each row names the fault, whether the download (true) or the upload is run, the item's
    // result and the command's own result. Codes: 100 for the record length, 3 for a read or write
    // command, 101 for taking a record apart, 102 for checking or building one.
    ExpectStepFailures<CGsmApcGmsk>(kApcNvramDb, file,
                                    {
                                        {"QuilCore_NVRAM_GetRecLen=5", false, 100, 5},
                                        {"QuilCore_NVRAM_Read_r=6", false, 3, 6},
                                        {"QuilCore_NVRAM_DecomposeGsmRampTable=9", false, 101, 9},
                                        {"QuilCore_NVRAM_GetRecLen=5", true, 100, 5},
                                        {"QuilCore_NVRAM_CheckLid=10", true, 102, 10},
                                        {"QuilCore_NVRAM_ComposeGsmRampTable=9", true, 102, 9},
                                        {"QuilCore_NVRAM_Write_r=5", true, 3, 5},
                                    },
                                    [](const CGsmApcGmsk& item, const SStepFault& c) {
                                        // The flag is checked after uploads alone; for a download
                                        // nothing is claimed here about the data the item still
                                        // holds.
                                        if (!c.download) {
                                            EXPECT_FALSE(item.IsDataValid());
                                        }
                                    });
    // The L1 form has no record to measure, take apart or build, so a failing command gives 3 in
    // both directions.
    ExpectStepFailures<CGsmApcGmsk>(kApcL1, file,
                                    {
                                        {"QUIL_Rf_GetApcData_r=6", false, 3, 6},
                                        {"QUIL_Rf_SetApcData_r=6", true, 3, 6},
                                    });
}

TEST_F(GsmApcTest, GmskRoundTripsInEveryForm)
{
    // The three NVRAM forms differ in battery unit and level word but use the same four records,
    // so one snapshot function serves them all.
    for (const std::string* profile : {&kApcNvramDb, &kApcNvramFactor, &kApcNvramPacked}) {
        ExpectRoundTrip<CGsmApcGmsk>(*profile, [] { return BandRecords(false); });
    }
    ExpectRoundTrip<CGsmApcGmsk>(kApcL1, [] { return ApcL1Tables(); });
}

TEST_F(GsmApcTest, EpskFileForms)
{
    // Version-1 layout: 8-level power levels in dB (truncated), dB weights, PA Vbias with gains
    // whose count the PCL list decides.
    ConnectWith(kApcNvramDb);
    CGsmApcEpsk item;
    auto in = OpenIni(QString::fromUtf8("in.ini"),
                      "[EPSK GSM900 level, ramp]\n8-level PA TX power level(dB) = 20.06,1\n"
                      "8-level pa control subband high weight(dB) = -1.5\n"
                      "[PA Vbias]\nGSM900 band Vbias PCL = 1,2,3,4,5\nGSM900 band Vbias = 9,8,7,6,5,4,3\n"
                      "GSM900 band Gain(dB) = 1.5,-0.5\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    // 20.06 dB * 8 = 160.48 is cut to 160, which is why the export below says 20.00000 and not
    // 20.06.
    EXPECT_EQ(item.Table(2).txPowerLevel[0], 160);
    EXPECT_EQ(item.Table(2).txPowerLevel[15], 0);
    EXPECT_EQ(item.Table(2).subbands[0].highWeight, 4084);
    // The twelfth subband gets the neutral 0 dB value 4096 here, whereas the GMSK item gives it 0.
    EXPECT_EQ(item.Table(2).subbands[11].highWeight, 4096);
    // The PA Vbias tables have no GSM400 row, so GSM900 is index 1 here but 2 in Table() and
    // IsBandPresent().
    const QUIL_GsmPaVbiasEntryV1* e = item.PaVbiasV1().entries[1];
    EXPECT_EQ(e[4].pcl, 5);
    EXPECT_EQ(e[4].vbias, 5);
    // Gains are in steps of 1/32 dB: 1.5 * 32 = 48 and -0.5 * 32 = -16.
    EXPECT_EQ(e[0].gain, 48);
    EXPECT_EQ(e[1].gain, -16);
    // Five PCLs were given, so entries from 5 on are cleared, including the sixth and seventh
    // Vbias values, 4 and 3, that the file did supply.
    for (int k = 5; k < 16; ++k) {
        EXPECT_EQ(e[k].pcl, -1) << k;
        EXPECT_EQ(e[k].vbias, 0) << k;
        EXPECT_EQ(e[k].gain, 0) << k;
    }
    auto out = OpenIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("EPSK GSM900 level, ramp", "8-level PA TX power level(dB)", "").substr(0, 17),
              "20.00000,1.00000,");
    EXPECT_EQ(out->ReadString("PA Vbias", "GSM900 band Vbias PCL", ""), "1,2,3,4,5,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1");
    // The export reads the gain as an unsigned 16-bit number: -16 is 65520, and 65520 / 32 =
    // 2047.5. This pins the written text, which differs from the -0.5 of the input.
    EXPECT_EQ(out->ReadString("PA Vbias", "GSM900 band Gain(dB)", "").substr(0, 17), "1.50000,2047.5000");
    EXPECT_TRUE(out->KeyExists("EPSK GSM900 level, ramp", "Battery compensate, low voltage, low temperature (dBm)"));
    EXPECT_TRUE(out->KeyExists("EPSK GSM900 level, ramp", "Interslot lowest DAC"));
    EXPECT_FALSE(out->KeyExists("EPSK GSM900 level, ramp", "APC dc offset"));

    // Integer weights on RF chip 0x10000007: 1 is kept as 5 and written back as 1.
    ConnectWith(kApcEpskIntegerWeights);
    CGsmApcEpsk whole;
    auto w = OpenIni(QString::fromUtf8("w.ini"), "[EPSK DCS1800 level, ramp]\nSubband high weight = 1,-3\nTX power level = 7\n");
    ASSERT_EQ(whole.ReadFromFile(w.get()), 0);
    // Whole weights are held with 4 added, so 1 becomes 5. Subbands beyond the short list default
    // to 1, while the twelfth holds 4, a weight of 0.
    EXPECT_EQ(whole.Table(3).subbands[0].highWeight, 5);
    EXPECT_EQ(whole.Table(3).subbands[11].highWeight, 4);
    auto wOut = OpenIni(QString::fromUtf8("wout.ini"), "");
    ASSERT_EQ(whole.WriteToFile(wOut.get()), 0);
    EXPECT_EQ(wOut->ReadString("EPSK DCS1800 level, ramp", "Subband high weight", ""), "1,-3,1,1,1,1,1,1,1,1,1");
    EXPECT_EQ(wOut->ReadString("EPSK DCS1800 level, ramp", "TX power level", ""), "7,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    // Every written file has "PA Vbias" with the chip, also without PA Vbias data.
    EXPECT_TRUE(wOut->KeyExists("PA Vbias", "RF Chip ID"));
    EXPECT_FALSE(wOut->KeyExists("PA Vbias", "DCS1800 band Vbias"));
    // This profile lacks ApcExtension and still gets the dB key, so that feature does not decide
    // the battery unit for EPSK as it does for GMSK.
    EXPECT_TRUE(wOut->KeyExists("EPSK DCS1800 level, ramp", "Battery compensate, low voltage, low temperature (dBm)"));
    auto back = SaveAndReopen(std::move(wOut), QString::fromUtf8("wout.ini"));
    // The reread file has just the chip key under [PA Vbias]. The flag below follows the presence
    // of the section, not that of any Vbias data.
    ASSERT_EQ(whole.ReadFromFile(back.get()), 0);
    EXPECT_TRUE(whole.IsPaVbiasSectionRead());

    // Older layout: 8 entries, no gain key.
    ConnectWith(kApcEpskOlderVbias);
    CGsmApcEpsk older;
    auto o = OpenIni(QString::fromUtf8("o.ini"), "[EPSK PCS1900 level, ramp]\n[PA Vbias]\nPCS1900 band Vbias PCL = 3,4\n");
    ASSERT_EQ(older.ReadFromFile(o.get()), 0);
    EXPECT_EQ(older.PaVbias().entries[3][1].pcl, 4);
    // The list ends after two PCLs, and the next entry is marked unused with -1.
    EXPECT_EQ(older.PaVbias().entries[3][2].pcl, -1);
    auto oOut = OpenIni(QString::fromUtf8("oout.ini"), "");
    ASSERT_EQ(older.WriteToFile(oOut.get()), 0);
    // Eight zeros reflect the width of this layout; the version-1 layout has 16 entries for each
    // band.
    EXPECT_EQ(oOut->ReadString("PA Vbias", "PCS1900 band Vbias", ""), "0,0,0,0,0,0,0,0");
    EXPECT_FALSE(oOut->KeyExists("PA Vbias", "PCS1900 band Gain(dB)"));
    EXPECT_TRUE(oOut->KeyExists("EPSK PCS1900 level, ramp", "Battery compensate, low voltage, low temperature"));
}

TEST_F(GsmApcTest, EpskDownloadKeepsTheTargetsValuesTheFileLacks)
{
    // The special record is to be written just when the file has something for it; specialWritten
    // says which case that is.
    struct SCase {
        const char* what;
        QByteArray file;
        bool specialWritten;
    };
    const SCase cases[] = {
        {"no PA Vbias section", "[EPSK DCS1800 level, ramp]\n", false},
        {"PA Vbias without the DCS1800 gain",
         "[EPSK DCS1800 level, ramp]\n[PA Vbias]\nDCS1800 band Vbias PCL = 1,2\nDCS1800 band Vbias = 50,60\n", true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh target for each case, so the second one does not start from records the first
        // one changed.
        ConnectFresh(kApcNvramDb);
        const QByteArray special = TargetRecord(kApcSpecialLid);
        const QByteArray dcsBefore = TargetRecord(kApcEpskDcsLid);
        CGsmApcEpsk item;
        auto in = OpenIni(QString::fromUtf8("in.ini"), c.file);
        ASSERT_EQ(item.ReadFromFile(in.get()), 0);
        // The capture has to exist before the download starts, as the line it looks for is logged
        // on the way.
        CLogCapture log;
        ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
        EXPECT_TRUE(log.Has("CGsmApcEpsk::CheckNextActionAfterUploadDone isDownloadAction:true"));
        // The special record is read in both cases, even where it is not written afterwards: the
        // download fetches the target's values first and then merges the file's into them.
        EXPECT_TRUE(WasCalledWith("QuilCore_NVRAM_Read_r", std::string("lid=") + kApcSpecialLid));
        EXPECT_EQ(WasCalledWith("QuilCore_NVRAM_Write_r", std::string("lid=") + kApcSpecialLid), c.specialWritten);
        const QByteArray dcs = TargetRecord(kApcEpskDcsLid);
        // The dc offset (level word bits 8-17), not in the file, stays the target's.
        std::uint32_t before = 0;
        std::uint32_t after = 0;
        std::memcpy(&before, dcsBefore.constData(), 4);
        std::memcpy(&after, dcs.constData(), 4);
        EXPECT_EQ(after & 0x3FF00u, before & 0x3FF00u);
        // The bytes behind the 664-byte ramp table are not part of the file and must come through
        // the merge untouched.
        EXPECT_EQ(dcs.mid(664), dcsBefore.mid(664));
        if (c.specialWritten) {
            const QByteArray now = TargetRecord(kApcSpecialLid);
            // DCS1800 (third band block): the file's PCL and Vbias, the target's own gains.
            const int block = kApcPaVbiasV1Offset + 96 * 2;
            // With the block at 416, the first two Vbias values start at bytes 418 and 424. Their
            // low byte is enough for 50 and 60, and the cast avoids a negative char.
            EXPECT_EQ(static_cast<std::uint8_t>(now.at(block + 2)), 50);
            EXPECT_EQ(static_cast<std::uint8_t>(now.at(block + 6 + 2)), 60);
            // All 16 gains are compared, not just the two entries the file names, because the
            // missing gain key covers the whole row of the band.
            for (int e = 0; e < 16; ++e)
                EXPECT_EQ(now.mid(block + 6 * e + 4, 2), special.mid(block + 6 * e + 4, 2)) << e;
            // Bands whose keys are all missing keep everything.
            EXPECT_EQ(now.mid(kApcPaVbiasV1Offset, 192), special.mid(kApcPaVbiasV1Offset, 192));
        }
    }
    CLogCapture log;
    CGsmApcEpsk uploader;
    ASSERT_EQ(uploader.UploadFromFlash(), 0);
    // Uploads and downloads both pass through this step, since a download reads the target first.
    // The flag tells it whether to stop there or go on to writing.
    EXPECT_TRUE(log.Has("CGsmApcEpsk::CheckNextActionAfterUploadDone isDownloadAction:false"));
    EXPECT_TRUE(uploader.IsPaVbiasSectionRead());

    // Without PA Vbias data the special record is never touched.
    ConnectFresh(kApcEpskNoVbias);
    // The item uploads and then downloads, so the zero counts below cover both directions.
    CGsmApcEpsk plain;
    ASSERT_EQ(plain.UploadFromFlash(), 0);
    ASSERT_EQ(plain.DownloadToFlash(), 0);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Read_r", std::string("lid=") + kApcSpecialLid), 0);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_DecomposeGsmPaVbias"), 0);
}

// A PA Vbias key of a band whose band section is missing is not read, but it names what the
// download writes: the item's own values of that key, the target's of the others.
TEST_F(GsmApcTest, EpskVbiasKeyWithoutItsBandSectionWritesTheItemsValues)
{
    ConnectFresh(kApcNvramDb);
    const QByteArray special = TargetRecord(kApcSpecialLid);
    CGsmApcEpsk item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[EPSK DCS1800 level, ramp]\n[PA Vbias]\nGSM900 band Vbias = 1,2\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    // The [PA Vbias] section exists, but GSM900 has no band section, so its 1,2 is not taken into
    // the item.
    EXPECT_FALSE(item.IsBandPresent(2));
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    const QByteArray now = TargetRecord(kApcSpecialLid);
    // GSM900 is the second block and starts at 224 + 96 = 320.
    const int gsm900 = kApcPaVbiasV1Offset + 96;
    for (int e = 0; e < 16; ++e) {
        // Zero and not the file's 1 and 2: the key's presence selects Vbias for writing, but the
        // values written are the item's defaults. PCL and gain, whose keys are absent, keep the
        // target's bytes.
        EXPECT_EQ(now.at(gsm900 + 6 * e + 2), 0) << e;  // Vbias: the item's (never read)
        EXPECT_EQ(now.mid(gsm900 + 6 * e, 2), special.mid(gsm900 + 6 * e, 2)) << e;
        EXPECT_EQ(now.mid(gsm900 + 6 * e + 4, 2), special.mid(gsm900 + 6 * e + 4, 2)) << e;
    }
    EXPECT_FALSE(WasCalledWith("QuilCore_NVRAM_Write_r", "lid=NVRAM_EF_L1_EPSK_RAMPTABLE_GSM900_LID"));
}

TEST_F(GsmApcTest, EpskFailuresAndRoundTrips)
{
    // The empty [PA Vbias] section is needed: without it the special record would not be written
    // and the step that composes it could not fail.
    const QByteArray file = "[EPSK GSM900 level, ramp]\n[PA Vbias]\n";
    ExpectStepFailures<CGsmApcEpsk>(kApcNvramDb, file,
                                    {
                                        {"QuilCore_NVRAM_GetRecLen=5", false, 100, 5},
                                        {"QuilCore_NVRAM_Read_r=6", false, 3, 6},
                                        {"QuilCore_NVRAM_DecomposeGsmPaVbiasV1=9", false, 101, 9},
                                        {"QuilCore_NVRAM_Read_r=6", true, 3, 6},
                                        {"QuilCore_NVRAM_DecomposeGsmPaVbiasV1=9", true, 101, 9},
                                        {"QuilCore_NVRAM_ComposeGsmRampTable=9", true, 102, 9},
                                        {"QuilCore_NVRAM_ComposeGsmPaVbiasV1=9", true, 102, 9},
                                        {"QuilCore_NVRAM_Write_r=5", true, 3, 5},
                                    });
    ExpectStepFailures<CGsmApcEpsk>(kApcL1, file,
                                    {
                                        {"QUIL_Rf_GetApcData_r=6", false, 3, 6},
                                        {"QUIL_Rf_SetApcData_r=6", true, 3, 6},
                                    });
    const auto nvram = [] { return BandRecords(true) + TargetRecord(kApcSpecialLid); };
    ExpectRoundTrip<CGsmApcEpsk>(kApcNvramDb, nvram);
    // The special record is part of the snapshot because PA Vbias lives in NVRAM even when the
    // ramp tables go through the L1 commands.
    ExpectRoundTrip<CGsmApcEpsk>(kApcL1, [] { return ApcL1Tables() + TargetRecord(kApcSpecialLid); });
    // Forms whose file keeps no weight of the unused subband: its weights go to the form's value.
    const auto withoutLastWeights = [] {
        // Blanks the twelfth subband's two weights in each 668-byte record before comparing.
        // Subbands start at 548 and take 8 bytes each, so entry 11 is at 548 + 88 and its weights
        // 4 bytes further; for GSM900 that is 668 + 640 = 1308. Four bytes replace four, so later
        // offsets do not shift.
        QByteArray records = BandRecords(true);
        for (int band = 0; band < 4; ++band)
            records.replace(668 * band + 548 + 88 + 4, 4, QByteArray(4, '\0'));
        return records + TargetRecord(kApcSpecialLid);
    };
    for (const std::string* profile : {&kApcEpskOlderVbias, &kApcEpskNoVbias, &kApcEpskIntegerWeights}) {
        ExpectRoundTrip<CGsmApcEpsk>(*profile, withoutLastWeights);
    }
}

TEST_F(GsmApcTest, GoldenFiles)
{
    struct SCase {
        const char* golden;
        std::string profile;
        bool epsk;
    };
    // One band per profile keeps the files short. Between them the two cases cover both items and
    // both ways to the target.
    const SCase cases[] = {
        {"gsm-apc-gmsk-nvram.ini", GsmProfile("Bands = GSM900\nFeatures = ApcExtension\n"), false},
        {"gsm-apc-epsk-l1.ini", GsmProfile("Bands = DCS1800\nFeatures = TxByL1, EPSK, TxPcl\n"), true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.golden);
        ConnectFresh(c.profile);
        CGsmApcGmsk gmsk;
        CGsmApcEpsk epsk;
        auto out = OpenIni(QString::fromUtf8("golden.ini"), "");
        if (c.epsk) {
            ASSERT_EQ(epsk.UploadFromFlash(), 0) << epsk.GetMessage().toStdString();
            ASSERT_EQ(epsk.WriteToFile(out.get()), 0);
        } else {
            ASSERT_EQ(gmsk.UploadFromFlash(), 0) << gmsk.GetMessage().toStdString();
            ASSERT_EQ(gmsk.WriteToFile(out.get()), 0);
        }
        // The comparison is made with the bytes on disk, so the file must be saved first.
        ASSERT_TRUE(out->SaveFile());
        // With this variable set the golden file is replaced by the current output, so the
        // comparison below then agrees with whatever was produced. The inner block matters:
        // leaving it closes the file and flushes it before it is read again.
        if (qEnvironmentVariableIsSet("QUIL_UPDATE_EXAMPLES")) {
            QFile golden(QString::fromUtf8(quiltest::TestDataDir()) + "/" + c.golden);
            ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
            golden.write(FileText(QString::fromUtf8("golden.ini")));
        }
        EXPECT_EQ(QString::fromUtf8(FileText(QString::fromUtf8("golden.ini"))), QString::fromUtf8(ApcGoldenText(c.golden)));
    }
}
