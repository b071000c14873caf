// The WCDMA TPC item and its grouped versions: the DC-DC voltage texts, the VGA DAC
// extrapolation, the PA octave-level lists and phase words, the VPA voltage list, the grouping
// of band records per version, and the file a zeroed item writes (a golden file).
#include <QFile>

#include "items/wcdma/CWcdmaTpc.h"
#include "WcdmaItemsTestBase.h"
#include "testsupport/QuilTestPaths.h"

using namespace wcdma_items_test;

namespace {

// Seven bands fill one interface 1 record of five and leave two for a second.
const std::string kSevenTpcBands = "Bands = 1, 2, 3, 4, 5, 8, 19\n";
// Nine bands are one more than the eight that interfaces 2 and 3 take.
const std::string kNineTpcBands = "Bands = 1, 2, 3, 4, 5, 6, 8, 9, 19\n";

class WcdmaTpcTest : public CWcdmaItemsTestBase {
protected:
    // Gives the detail texts of one function's calls as a vector, so a single comparison covers
    // count, order and contents.
    std::vector<std::string> Details(const char* function)
    {
        std::vector<std::string> details;
        for (const auto& entry : EntriesOf(function))
            details.push_back(entry.detail);
        return details;
    }
};

TEST_F(WcdmaTpcTest, VoltageTextsGiveLevelIndexes)
{
    struct SCase {
        const char* text;
        int index;
    };
    // 1.15 with a "V" is not a table text ("1.150V" is) and lies just below 1 by the formula.
    const SCase cases[] = {{"1.600V", 7}, {"1.6", 7},   {"1.15V", 0},  {"5V", 31},     {"0.9V", 0},
                           {"3.400V", 31}, {"1.075V", 0}, {"1.150V", 1}, {"2.3V", 16}, {"junk", 0}};
    for (const SCase& c : cases)
        EXPECT_EQ(CWcdmaTpc::VoltageTextToLevelIndex(c.text), c.index) << c.text;
    // The way back gives three decimals and a "V", which is the form the table knows, so "1.600V"
    // returns to index 7 without the formula.
    EXPECT_EQ(CWcdmaTpc::LevelIndexToVoltageText(0), "1.075V");
    EXPECT_EQ(CWcdmaTpc::LevelIndexToVoltageText(7), "1.600V");
    EXPECT_EQ(CWcdmaTpc::LevelIndexToVoltageText(31), "3.400V");
}

// Bands 15, 16 and 18 carry "DUMMY" in their section names, and band 17 does not.
TEST_F(WcdmaTpcTest, SectionsOfTheDummyBands)
{
    ConnectFresh(Profile("Bands = 15, 16, 17, 18\n"));
    CWcdmaTpc item;
    EXPECT_STREQ(item.Section(15), "WCDMA DUMMY BAND15 TPC");
    EXPECT_STREQ(item.Section(16), "WCDMA DUMMY BAND16 TPC");
    EXPECT_STREQ(item.Section(17), "WCDMA BAND17 TPC");
    EXPECT_STREQ(item.Section(18), "WCDMA DUMMY BAND18 TPC");
    // The name without "DUMMY" is not band 15's section, so the file counts as having no TPC
    // section and the read returns 51.
    auto in = LoadIni(QString::fromUtf8("in.ini"), "[WCDMA BAND15 TPC]\nStart1 = 3\n");
    EXPECT_FALSE(item.IsAnyTpcSectionExist(in.get()));
    EXPECT_EQ(item.ReadFromFile(in.get()), 51);
}

// The 80 values of a file list go to entries 8 to 87. The entries below and above continue the
// step between the two nearest file values: 100 and 90 give 110 at entry 7 and 100 + 8 * 10 = 180
// at entry 0.
TEST_F(WcdmaTpcTest, VgaDacEntriesAreExtrapolatedBothWays)
{
    ConnectFresh(Profile("Bands = 1\nRfId = 5\n"));
    QByteArray vga;
    // The list falls by 10 at its start and rises by 3 at its end, so using the step of the wrong
    // end would show in the results.
    for (int i = 0; i < 80; ++i)
        vga += (i ? "," : "") + QByteArray::number(i < 2 ? 100 - 10 * i : 300 + 3 * i);
    auto in = LoadIni(QString::fromUtf8("vga.ini"), "[WCDMA BAND1 TPC]\nVGA DAC, PA high mode = " + vga +
                                                     "\nVGA DAC, PA low mode = 5,7\n");
    CWcdmaTpc item;
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    const QUIL_WCDMA_TxDacPaMode& high = item.TxDac(1).mode[0];
    EXPECT_EQ(high.vgaDac[8], 100);
    EXPECT_EQ(high.vgaDac[9], 90);
    EXPECT_EQ(high.vgaDac[7], 110);
    EXPECT_EQ(high.vgaDac[0], 180);
    EXPECT_EQ(high.vgaDac[87], 300 + 3 * 79);
    EXPECT_EQ(high.vgaDac[88], 300 + 3 * 80);
    EXPECT_EQ(high.vgaDac[95], 300 + 3 * 87);
    // Rising entries wrap in 16 bits below entry 8.
    const QUIL_WCDMA_TxDacPaMode& low = item.TxDac(1).mode[2];
    // 5 - 8 * 2 is -11, held in 16 unsigned bits as 65525.
    EXPECT_EQ(low.vgaDac[0], static_cast<std::uint16_t>(5 - 8 * 2));
    // The list has only two values, so the rest count as 0. The last two are equal, the step is 0,
    // and the upper entries stay 0.
    EXPECT_EQ(low.vgaDac[88], static_cast<std::uint16_t>(0 - 0));
    // Without the level key the modes keep the levels they always had.
    EXPECT_EQ(item.TxDac(1).mode[0].dcdcLevel, 1);
    EXPECT_EQ(item.TxDac(1).mode[1].dcdcLevel, 0);
}

// The first text of a PMU list belongs to level 7 and the eighth to level 0. The phase list is not
// reversed: its first angle goes to phase[0].
TEST_F(WcdmaTpcTest, OctaveLevelListsRunFromLevelSevenDown)
{
    // The list pairs microvolts with a value, so 1200000:3 makes the text "1.2V" stand for 3. The
    // texts of the Dc2Dc key are looked up in it.
    ConnectFresh(Profile("Bands = 1\nFeatures = TpcBit0, Extension\n") +
                 "\n[WcdmaItems]\nVpaVoltages = 1200000:3, 3400000:25\n");
    auto in = LoadIni(QString::fromUtf8("oct.ini"),
                      "[WCDMA BAND1 TPC]\nPA OCTLEVEL PMU Level PA Mode = L,M,H,H,H,H,H,Q\n"
                      "PA OCTLEVEL PMU Level Dc2Dc = 3.4V,1.2V,2.0V\nPA OCTLEVEL PA Phase Compensation = 45,-90,180\n"
                      "PA OCTLEVEL PMU Level PA Gain = 1.5,-0.5\n");
    CWcdmaTpc item;
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    const QUIL_WCDMA_PaOctLevel& oct = item.OctLevel(1);
    EXPECT_EQ(oct.level[7].paMode, 2);
    EXPECT_EQ(oct.level[6].paMode, 1);
    // "Q" is no known mode letter and is held as 3, which the save below writes as "X".
    EXPECT_EQ(oct.level[0].paMode, 3);
    EXPECT_EQ(oct.level[7].dcdc, 25);
    EXPECT_EQ(oct.level[6].dcdc, 3);
    EXPECT_EQ(oct.level[5].dcdc, 3);  // not in the list: the first pair's value
    EXPECT_EQ(oct.level[0].dcdc, 3);   // no text: the first pair's value
    // Half a turn is 256, so 45 degrees gives 45 * 256 / 180 = 64 and -90 gives -128.
    EXPECT_EQ(oct.phase[0], 64);
    EXPECT_EQ(oct.phase[1], -128);
    EXPECT_EQ(oct.phase[2], 256);
    // Gains are held in 1/32 steps: 1.5 * 32 = 48, and -0.5 * 32 = -16, which is 65520 in 16
    // unsigned bits.
    EXPECT_EQ(oct.level[7].paGain, 48);
    EXPECT_EQ(oct.level[6].paGain, 65520);
    // The file has no key for the sections, and the count is still 8.
    EXPECT_EQ(oct.sections, 8);

    auto out = LoadIni(QString::fromUtf8("out.ini"), "");
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("WCDMA BAND1 TPC", "PA OCTLEVEL PMU Level PA Mode", ""), "L,M,H,H,H,H,H,X");
    // Levels whose text was unknown or missing come back as "1.2V", the text of the first pair,
    // and this list ends with a comma, unlike the others.
    EXPECT_EQ(out->ReadString("WCDMA BAND1 TPC", "PA OCTLEVEL PMU Level Dc2Dc", ""),
              "3.4V,1.2V,1.2V,1.2V,1.2V,1.2V,1.2V,1.2V,");
    EXPECT_EQ(out->ReadString("WCDMA BAND1 TPC", "PA OCTLEVEL PA Phase Compensation", ""), "45,-90,180");
    EXPECT_EQ(out->ReadString("WCDMA BAND1 TPC", "PA OCTLEVEL PMU Level PA Gain", "").substr(0, 17), "1.50000,2047.5000");
    // With the octave-level form the DC2DC and VBias keys are left out of the file.
    EXPECT_FALSE(out->KeyExists("WCDMA BAND1 TPC", "DC2DC LEVEL0"));
    EXPECT_FALSE(out->KeyExists("WCDMA BAND1 TPC", "VBias DAC, PA high mode"));
}

// A phase word that names no angle (a sine outside -1 to 1) fails the save and names the band,
// rather than leaving the band's octave-level keys out of a file that looks complete.
TEST_F(WcdmaTpcTest, APhaseWordThatIsNoAngleFailsTheSaveNamingTheBand)
{
    ConnectFresh(Profile("Bands = 1\nFeatures = TpcBit0, Extension, PaPhaseSinCos\n") +
                 "\n[WcdmaItems]\nVpaVoltages = 1200000:3, 3400000:25\n");
    auto in = LoadIni(QString::fromUtf8("oct.ini"), "[WCDMA BAND1 TPC]\nPA OCTLEVEL PA Phase Compensation = 45,-90,90\n");
    CWcdmaTpc item;
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    {
        auto out = LoadIni(QString::fromUtf8("good.ini"), "");
        ASSERT_EQ(item.WriteToFile(out.get()), 0) << item.GetMessage().toStdString();
        EXPECT_EQ(out->ReadString("WCDMA BAND1 TPC", "PA OCTLEVEL PA Phase Compensation", ""), "45,-90,90");
    }
    // The item holds what the target's record would: a word no angle encodes to.
    const_cast<QUIL_WCDMA_PaOctLevel&>(item.OctLevel(1)).phase[1] = 0x03FF0000;
    auto out = LoadIni(QString::fromUtf8("out.ini"), "");
    EXPECT_EQ(item.WriteToFile(out.get()), 1);
    EXPECT_EQ(item.GetMessage(), QString::fromUtf8("The PA phase compensation word 67043328 of band 1 is no angle; the "
                                                "band's TPC was not saved."));
    // The refusal comes before the key is written, so the file holds no phase list for the band.
    EXPECT_FALSE(out->KeyExists("WCDMA BAND1 TPC", "PA OCTLEVEL PA Phase Compensation"));
}

TEST_F(WcdmaTpcTest, VpaVoltageListFromTheTargetOrTheTable)
{
    struct SCase {
        const char* what;
        std::string profile;
        // Only the head of the expected list; the size below covers the rest.
        std::vector<std::pair<std::string, int>> first;
        std::size_t size;
    };
    const std::string legacy = "[Modem0]\nSoftwareVersion0 = QSIM6280.W.V1\n";
    // The first row takes the target's own pairs. The second target does not support the query, so
    // the item uses its built-in table of 26 pairs.
    const SCase cases[] = {
        {"target's list", "[WcdmaItems]\nVpaVoltages = 1200000:3, 3400000:25\n", {{"1.2V", 3}, {"3.4V", 25}}, 2},
        {"query not supported", "[Functions]\nUnsupported = QUIL_Util_QueryVpaVoltageList_r\n", {{"0.9V", 0}, {"1.0V", 1}}, 26},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(Profile("Bands = 1\n") + "\n" + c.profile);
        CWcdmaTpc item;
        std::vector<SVpaVoltagePair> list;
        item.GetVpaVoltageList(&list);
        ASSERT_EQ(list.size(), c.size);
        for (std::size_t i = 0; i < c.first.size(); ++i) {
            EXPECT_EQ(list[i].text, c.first[i].first);
            EXPECT_EQ(list[i].value, c.first[i].second);
        }
    }
    // A query that fails is handled like one that is not supported: the caller gets the whole
    // table, up to "3.4V" as 25, and no error.
    InjectFaults("QUIL_Util_QueryVpaVoltageList_r=5");
    CWcdmaTpc failing;
    std::vector<SVpaVoltagePair> fallback;
    failing.GetVpaVoltageList(&fallback);
    ASSERT_EQ(fallback.size(), 26u);
    EXPECT_EQ(fallback.back().text, "3.4V");
    EXPECT_EQ(fallback.back().value, 25);
}

// TPC bands stand in the third list of a record, after the two slashes, and are counted by "tpc".
TEST_F(WcdmaTpcTest, GroupedVersionsPackTheirBandRecords)
{
    // Interface 1: 7 bands as records of 5 and 2.
    ConnectFresh(Profile("RxPathLossVersion = 1\n" + kSevenTpcBands));
    CWcdmaTpcV3 v3;
    ASSERT_EQ(v3.UploadFromFlash(), 0) << v3.GetMessage().toStdString();
    EXPECT_EQ(Details("QuilCore_WCDMA_GetGroupV3"),
              (std::vector<std::string>{"ord=8163;bands=//1,2,3,4,5", "ord=8163;bands=//8,19"}));
    ASSERT_EQ(v3.DownloadToFlash(), 0);
    EXPECT_EQ(Details("QuilCore_WCDMA_SetGroupV3"),
              (std::vector<std::string>{"ord=8165;head=1;main=0;div=0;tpc=5;bands=//1,2,3,4,5",
                                        "ord=8165;head=1;main=0;div=0;tpc=2;bands=//8,19"}));
    // Each group write has to allow the target 5000 ms.
    for (const auto& entry : EntriesOf("QuilCore_WCDMA_SetGroupV3"))
        EXPECT_EQ(entry.timeoutMs, 5000);

    // Interfaces 2 and 3 refuse 9 supported bands before any call; 9 bands of a file are
    // written as the first 8.
    QByteArray nine;
    for (int band : {1, 2, 3, 4, 5, 6, 8, 9, 19})
        nine += "[WCDMA BAND" + QByteArray::number(band) + " TPC]\nStart1 = " + QByteArray::number(band) + "\n";
    for (const char* version : {"2", "3"}) {
        SCOPED_TRACE(version);
        ConnectFresh(Profile(std::string("RxPathLossVersion = ") + version + "\n" + kNineTpcBands));
        // Both versions derive from CWcdmaTpc, so the same checks run through a base pointer.
        std::unique_ptr<CWcdmaTpc> item;
        if (version[0] == '2')
            item = std::make_unique<CWcdmaTpcV5>();
        else
            item = std::make_unique<CWcdmaTpcV7>();
        EXPECT_EQ(item->UploadFromFlash(), 1);
        EXPECT_EQ(item->GetMessage(), "Tx index is over the max support index in the tool");
        // Bands are flagged in order until the eighth, band 9. Band 19 is the ninth and meets the
        // limit, and the upload ends before the first call.
        EXPECT_TRUE(item->IsBandValid(9));
        EXPECT_FALSE(item->IsBandValid(19));
        EXPECT_EQ(CountOf(version[0] == '2' ? "QuilCore_WCDMA_GetGroupV5" : "QuilCore_WCDMA_GetGroupV7"), 0);
        auto in = LoadIni(QString::fromUtf8("nine.ini"), nine);
        // The file sets the flags anew, so the refused upload does not hinder the download. Unlike
        // CWcdmaPathLossV5, the TPC item does not refuse nine flagged bands: it sends the first
        // eight and returns 0.
        ASSERT_EQ(item->ReadFromFile(in.get()), 0);
        ASSERT_EQ(item->DownloadToFlash(), 0);
        const auto writes = Details(version[0] == '2' ? "QuilCore_WCDMA_SetGroupV5" : "QuilCore_WCDMA_SetGroupV7");
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_NE(writes[0].find("tpc=8;bands=//1,2,3,4,5,6,8,9"), std::string::npos) << writes[0];
    }
}

// The item is saved without an upload or a read before it, so the file shows each key with its
// zero value. Any change of a key name, the key order or a number format breaks the comparison,
// and the golden file has to change with it.
TEST_F(WcdmaTpcTest, ZeroedItemWritesTheGoldenFile)
{
    // Band 1 of a target with RF chip 5 (every DAC-valued key) and the NVRAM form.
    ConnectFresh(Profile("Bands = 1\nRfId = 5\nFeatures = Extension\n"));
    CWcdmaTpc item;
    auto out = OpenIni(QString::fromUtf8("golden.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    // The text must be on disk before it is read back below.
    ASSERT_TRUE(out->SaveFile());
    QFile golden(QString::fromUtf8(quiltest::TestDataDir()) + "/wcdma-tpc-zeroed.ini");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(ReadFile(TempPath(QString::fromUtf8("golden.ini")))), QString::fromUtf8(golden.readAll()));
}

}  // namespace
