// The V7 ET item: BW entries and sections of LTE and NR, the 22-block batches, the list counts of
// a section (exact and at-least lists), voltages and values written as unsigned decimals, short
// lists that leave zeros, the refusals of capabilities that could not be moved, the replies'
// OK flags and device failures, saves that skip slots without blocks, and the round trip through
// the simulated target.
#include <cstdint>
#include <memory>
#include <string>

#include "V7DpdEtTest.h"

using namespace lte_items_test;
using namespace v7_dpd_et_test;

namespace {

const char kEtRead[] = "QUIL_MMRf_GetEtCalibrationResult_V7_r";
const char kEtWrite[] = "QUIL_MMRf_SetEtCalibrationResult_V7_r";

// Every key of an ET section of `blocks` blocks, in the order the item writes them.
V7Keys EtKeys(int blocks)
{
    const int n8 = 8 * blocks;
    const int n3 = 3 * blocks;
    V7Keys keys = {{"Comp route", "0"},
                   {"is_et_pa_temp_compensate_optimized", "1"},
                   {"PA section number", "2"},
                   {"ET mode threshold", "300"},
                   {"EtCalDoneFlag", "1"},
                   {"Delay K trial", "4"},
                   {"Delay K step", "5"},
                   {"Delay K cbw bitmap", "63"},
                   {"Algorithm control", "7"},
                   {"etm_ldo_pavcc1", "3.3V,1.8V"},
                   {"vpa_max", "4.5V,4.4V"},
                   {"vpa_min", "0.5V,0.6V"},
                   {"vset_max", "3.0V"},
                   {"vset_min", "0.3V"},
                   {"vab_max", "2.2V"},
                   {"vab_min", "0.2V"},
                   {"Pa control prf", "1.50000,2.50000"},
                   {"Pa control pa gain", "10.00000,11.00000"},
                   {"Tx compensation pa gain", V7List(16 * blocks)},
                   {"Tx compensation pa gain pa 0 temperature", V7List(8, -2)},
                   {"rg_la_zero_bw", V7List(n8)},
                   {"Algorithm Parameter0", V7List(n8, 1000)},
                   {"Algorithm Parameter1", V7List(n8, 2000)}};
    for (int l = 0; l < 2; ++l)
        keys.push_back({V7Key("LUT%d_GainComp_dB", l), V7List(n8, -4)});
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 34; ++c)
            keys.push_back({V7Key("LUT%d_Groupdelay_case%d", l, c), V7List(n8, c - 20)});
    for (int l = 0; l < 2; ++l)
        keys.push_back({V7Key("LUT%d_Txrf_gain_idx", l), V7List(n8, 200)});
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 6; ++c)
            keys.push_back({V7Key("LUT%d_Cbw%d_PathDelay", l, c), V7List(n8, -c)});
    for (int l = 0; l < 2; ++l)
        for (int e = 0; e < 16; ++e)
            keys.push_back({V7Key("LUT%d_VinVpaLut_entry%d", l, e), V7List(n8, 10 * e)});
    for (int l = 0; l < 2; ++l)
        keys.push_back({V7Key("LUT%d_Poutmax", l), V7List(n8, 500)});
    for (int l = 0; l < 2; ++l)
        for (int d = 0; d < 3; ++d)
            for (int k = 0; k < 3; ++k)
                keys.push_back({V7Key("LUT%d_DPD_LUT_Depth%d %d", l, d, k), V7List(n8, 70000 * k)});
    keys.push_back({"Tr Value", V7List(n8, -1)});
    for (int l = 0; l < 2; ++l) {
        for (int g = 0; g < 2; ++g)
            for (int d = 0; d < 3; ++d)
                for (int k = 0; k < 3; ++k)
                    keys.push_back({V7Key("LUT%d_DPD_LUT_Edge%d_Depth%d %d", l, g, d, k), V7List(n3, l + g)});
        if (l == 0)
            for (int g = 0; g < 2; ++g)
                keys.push_back({V7Key("Tr Value Edge%d", g), V7List(n3, 3 * g)});
    }
    return keys;
}

class MultiRatEtV7Test : public CV7ItemsTestBase {};

TEST_F(MultiRatEtV7Test, BwEntriesAndSectionNamesFollowTheCapability)
{
    const std::string entries = "EtBwEntries = 7:5:20000*1/-/10000*2, 7:6:5000*1, 78:1:-/15000*3\n";
    ConnectFresh(V7LteProfile(entries));
    EXPECT_EQ(SavedSections<CLteEtV7Item>(),
              (QStringList{"LTE BAND7 BW0 ET", "LTE BAND7 BW1 ET", "LTE BAND7 CA0 BW0 ET", "LTE BAND78 BW0 ET"}));
    ConnectFresh(V7NrProfile(entries));
    EXPECT_EQ(SavedSections<CNrEtV7Item>(), (QStringList{"NR n7 BW0 ET", "NR n7 BW1 ET", "NR n7 CA0 BW0 ET", "NR n78 BW0 ET"}));
    EXPECT_TRUE(WasCalledWith("QuilCore_MMRf_GetEtBwInfo_V7", "rat=32"));
}

TEST_F(MultiRatEtV7Test, BlocksTravelTwentyTwoPerCall)
{
    struct SCase {
        const char* entries;
        std::vector<std::string> reads;   // "entries/blocks" per call
        std::vector<std::string> writes;
    };
    const SCase cases[] = {
        {"1:0:20000*8, 1:1:20000*8, 1:2:20000*8", {"2/16", "1/8"}, {"2/16", "1/8"}},
        {"1:0:20000*22, 3:0:20000*1", {"1/22", "1/1"}, {"1/22", "1/1"}},
        {"1:0:5000*4/10000*4/15000*4/20000*4, 3:0:20000*4/5000*2", {"6/22"}, {"6/22"}},
        {"1:0:20000*0, 1:1:20000*3, 3:0:20000*0", {"3/3"}, {"3/3"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.entries);
        ConnectFresh(V7LteProfile(std::string("EtBwEntries = ") + c.entries + "\n"));
        CLteEtV7Item item;
        ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
        EXPECT_EQ(V7Batches(kEtRead), c.reads);
        quilsim::ClearJournal();
        ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
        EXPECT_EQ(V7Batches(kEtWrite), c.writes);
    }
}

TEST_F(MultiRatEtV7Test, SectionListsAreCountedByTheBlocksOfTheTxCompensation)
{
    const std::string section = "LTE BAND1 BW0 ET";
    const std::string at = " items @ [" + section + "]";
    const std::vector<SV7ListCase> cases = {
        {"one block", 1, {}, 0, ""},
        {"four blocks", 4, {}, 0, ""},
        {"15 TX compensation values", 1, {{"Tx compensation pa gain", V7List(15)}}, 1,
         "The number of Tx compensation pa gain is not >= 16"},
        {"no TX compensation", 1, {{"Tx compensation pa gain", ""}}, 1,
         "The number of Tx compensation pa gain is not >= 16"},
        {"20 TX compensation values", 1, {{"Tx compensation pa gain", V7List(20)}}, 1,
         "Pa gain compensation number not aligned. Please fill with 16" + at},
        {"zero-bandwidth list short", 2, {{"rg_la_zero_bw", V7List(15)}}, 1,
         "rg_la_zero_bw number not aligned. Please fill with 16" + at},
        {"zero-bandwidth list long", 2, {{"rg_la_zero_bw", V7List(17)}}, 1,
         "rg_la_zero_bw number not aligned. Please fill with 16" + at},
        {"exact lists of 4 blocks count 32 at most", 4, {{"rg_la_zero_bw", V7List(40)}}, 0, ""},
        {"algorithm parameter", 1, {{"Algorithm Parameter1", V7List(9)}}, 1,
         "Algorithm Parameter1 number not aligned. Please fill with 8" + at},
        {"gain compensation", 1, {{"LUT1_GainComp_dB", V7List(7)}}, 1,
         "LUT1_GainComp_dB number not aligned. Please fill with 8" + at},
        {"group delay", 2, {{"LUT1_Groupdelay_case33", V7List(20)}}, 1,
         "LUT1_Groupdelay_case33 number not aligned. Please fill with 16" + at},
        {"path delay longer", 1, {{"LUT0_Cbw5_PathDelay", V7List(9)}}, 0, ""},
        {"path delay short", 2, {{"LUT0_Cbw5_PathDelay", V7List(15)}}, 1,
         "LUT0_Cbw5_PathDelay number not aligned. Please fill with 16" + at},
        {"TR values longer", 2, {{"Tr Value", V7List(20)}}, 0, ""},
        {"TR values short", 2, {{"Tr Value", V7List(15)}}, 1, "Tr Value number not aligned. Please fill with 16" + at},
        {"edge TR values short", 2, {{"Tr Value Edge1", V7List(5)}}, 1,
         "Tr Value Edge1 number not aligned. Please fill with 6" + at},
        {"edge LUT short", 1, {{"LUT1_DPD_LUT_Edge1_Depth2 2", V7List(2)}}, 1,
         "LUT1_DPD_LUT_Edge1_Depth2 2 number not aligned. Please fill with 3" + at},
        {"control keys default", 1,
         {{"Pa control prf", ""}, {"Pa control pa gain", ""}, {"vset_max", ""}, {"vpa_min", ""}, {"Delay K step", ""}},
         0, ""},
    };
    ConnectFresh(V7LteProfile("EtBwEntries = 1:0:20000*1\n"));
    ExpectSectionReads<CLteEtV7Item>(section, EtKeys, cases);
}

TEST_F(MultiRatEtV7Test, FileValuesReachTheirBlocksAndShortListsLeaveZeros)
{
    ConnectFresh(V7LteProfile("EtBwEntries = 1:0:20000*2\n"));
    // An upload first fills the item with the target's (non-zero) data.
    CLteEtV7Item item;
    ASSERT_EQ(item.UploadFromFlash(), 0);
    const V7Keys replaced = {{"etm_ldo_pavcc1", "3.3V,25.5"},
                             {"vpa_max", "1.8V"},
                             {"vset_max", ""},
                             {"vab_min", "0,7"},
                             {"Pa control prf", "-1"},
                             {"Pa control pa gain", "0.5,2047.96875"},
                             {"Algorithm Parameter0", "4294967295,2147483648,3,4,5,6,7,8,9,10,11,12,13,14,15,16"},
                             {"rg_la_zero_bw", "251,255,0,1,2,3,4,5,6,7,8,9,10,11,12,13"},
                             {"LUT0_GainComp_dB", "-8,7.9375,0.06,1,1,1,1,1,1,1,1,1,1,1,1,1"}};
    auto file = LoadIni(QString::fromUtf8("et-values.ini"), V7SectionText("LTE BAND1 BW0 ET", EtKeys(2), replaced));
    ASSERT_EQ(item.ReadFromFile(file.get()), 0) << item.GetMessage().toStdString();
    const CMultiRatEtV7::SBwInfo& e = item.BwInfos()[0];
    const int volts[10] = {33, 255, 18, 0, 5, 6, 0, 3, 22, 0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(e.voltages[i], volts[i]) << i;
    EXPECT_EQ(e.delayKCbwBitmap, 63);
    ASSERT_EQ(item.Blocks().size(), 2u);
    const QUIL_V7EtBlock& b0 = item.Blocks()[0];
    const QUIL_V7EtBlock& b1 = item.Blocks()[1];
    // PA control: PRF 0, PA gain 0, PRF 1, PA gain 1; the missing PRF 1 is 0, in both blocks.
    const std::int16_t control[4] = {-32, 16, 0, -1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b0.paControl[i], control[i]) << i;
        EXPECT_EQ(b1.paControl[i], control[i]) << i;
    }
    EXPECT_EQ(b1.txGainCompTemperature[7], 5 * 32);
    EXPECT_EQ(b1.txGainComp[0], 17 * 32);
    EXPECT_EQ(b0.algorithmParameter0[0], -1);
    EXPECT_EQ(b0.algorithmParameter0[1], INT32_MIN);
    EXPECT_EQ(b1.algorithmParameter0[7], 16);
    EXPECT_EQ(b0.zeroBw[0], -5);
    EXPECT_EQ(b0.zeroBw[1], -1);
    EXPECT_EQ(b0.gainComp[0][0], -128);
    EXPECT_EQ(b0.gainComp[1][0], 127);
    EXPECT_EQ(b0.gainComp[2][0], 0);  // 0.96 truncated toward zero
    EXPECT_EQ(b0.groupDelay[0][1][0], -20);
    EXPECT_EQ(b0.txrfGainIndex[0][0], -56);  // 200
    EXPECT_EQ(b1.dpdLut[0][1][2][2], 140000 + 8);

    auto out = OpenIni(QString::fromUtf8("et-values-out.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    const char* const section = "LTE BAND1 BW0 ET";
    const std::pair<const char*, std::string> expected[] = {
        {"etm_ldo_pavcc1", "3.3V,25.5V"},
        {"vpa_max", "1.8V,0.0V"},
        {"vset_max", "0.0V"},
        {"vab_min", "0.0V"},
        {"Pa control prf", "2047.00000,0.00000"},
        {"Pa control pa gain", "0.50000,2047.96875"},
        {"Delay K cbw bitmap", "63"},
    };
    for (const auto& [key, text] : expected)
        EXPECT_EQ(out->ReadString(section, key, ""), text) << key;
    EXPECT_EQ(out->ReadString(section, "Algorithm Parameter0", "").substr(0, 22), "4294967295,2147483648,");
    EXPECT_EQ(out->ReadString(section, "rg_la_zero_bw", "").substr(0, 8), "251,255,");
    EXPECT_EQ(out->ReadString(section, "LUT0_GainComp_dB", "").substr(0, 17), "-8.00000,7.93750,");
    EXPECT_EQ(out->ReadString(section, "Tr Value Edge1", ""), "3,4,5,6,7,8");
}

TEST_F(MultiRatEtV7Test, CapabilitiesThatCouldNotBeMovedRepliesAndDeviceFailures)
{
    const std::string entries = "EtBwEntries = 1:0:20000*8, 1:1:20000*8, 3:0:20000*8\n";
    const std::string refused = "[V7Items]\nOkFlag = 0\nStatusText = FAIL\n";
    const auto profile = [](const std::string& lte, const std::string& extra = std::string()) {
        return V7LteProfile(lte, "V7 LTE phone", extra);
    };
    const std::string deviceFailure = "QUIL_RESULT = " + ErrorText(5).toStdString();
    const std::vector<SV7UploadCase> cases = {
        {"22 blocks", profile("EtBwEntries = 1:0:20000*22\n"), "", 0, ""},
        {"23 blocks", profile("EtBwEntries = 1:0:20000*1, 3:4:5000*23\n"), "", 1,
         "The BW info of band 3 route 4 BW 5000 lists 23 blocks; at most 22 fit one transfer.", 1},
        {"40 slots without blocks", profile("EtBwEntries = " + V7EmptySlots(40) + "\n"), "", 0, ""},
        {"41 slots without blocks", profile("EtBwEntries = " + V7EmptySlots(41) + "\n"), "", 1,
         "The BW info lists more than 40 BWs without blocks (41 so far); they do not fit one transfer.", 1},
        // Slot count at offset 8 of the first entry (from byte 4).
        {"five slots", profile("EtBwEntries = 1:0:20000*1\nEtBwBytes = 12: 05\n"), "", 1,
         "The BW info of band 1 route 0 lists 5 BWs; at most 4 are supported.", 1},
        {"OK flag 0", profile(entries, refused), "", 3,
         "QUIL_MMRf_GetEtCalibrationResult_V7_r with error.status_msg: FAIL"},
        {"read fails", profile(entries), std::string(kEtRead) + "=5", 3, deviceFailure},
        // The last batch failing leaves the data-valid flag clear.
        {"last batch fails", profile(entries), std::string(kEtRead) + "=5@2", 3, deviceFailure},
        // A load that cannot read the BW capability finds no section.
        {"BW info fails", profile(entries), "QuilCore_MMRf_GetEtBwInfo_V7=5", 1, "Failed to get ET BW info.", 51},
    };
    ExpectUploads<CLteEtV7Item>(cases, kEtRead, "[LTE BAND1 BW0 ET]\nEtCalDoneFlag = 1\n",
                                &CMultiRatEtV7::IsAnyEtSectionExist);

    ConnectFresh(V7LteProfile(entries));
    CLteEtV7Item item;
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
    ASSERT_EQ(item.UploadFromFlash(), 0);
    InjectFaults(std::string(kEtWrite) + "=5");
    EXPECT_EQ(item.DownloadToFlash(), 3);
    EXPECT_EQ(item.GetMessage(), "QUIL_RESULT = " + ErrorText(5));
    ConnectWith(V7LteProfile(entries, "V7 LTE phone", refused));
    EXPECT_EQ(item.DownloadToFlash(), 3);
    EXPECT_EQ(item.GetMessage(),
              "QUIL_MMRf_SetEtCalibrationResult_V7_r with error. status_msg: MMRF_TEST_SET_ET_ROUTE_FAIL");
}

TEST_F(MultiRatEtV7Test, APartialFileMovesOnlyItsEntriesAndAResetForgetsThem)
{
    ConnectFresh(V7NrProfile("EtBwEntries = 1:0:20000*1, 78:0:100000*2, 78:1:100000*1\n"));
    auto file = LoadIni(QString::fromUtf8("et-partial.ini"), V7SectionText("NR n78 CA0 BW0 ET", EtKeys(1)));
    CNrEtV7Item item;
    ASSERT_EQ(item.ReadFromFile(file.get()), 0) << item.GetMessage().toStdString();
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(V7Batches(kEtWrite), (std::vector<std::string>{"1/1"}));
    EXPECT_TRUE(WasCalledWith(kEtWrite, "rat=32;slots=78/1/100000"));
    auto out = OpenIni(QString::fromUtf8("et-partial-out.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_TRUE(out->SectionExists("NR n78 CA0 BW0 ET"));
    EXPECT_FALSE(out->SectionExists("NR n78 BW0 ET"));

    // A reset forgets the data and its validity.
    item.ResetData();
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    auto none = LoadIni(QString::fromUtf8("et-none.ini"), "[NR n3 BW0 ET]\nEtCalDoneFlag = 1\n");
    EXPECT_EQ(item.ReadFromFile(none.get()), 51);
    EXPECT_FALSE(item.IsAnyEtSectionExist(nullptr));
}

TEST_F(MultiRatEtV7Test, SlotsWithoutBlocksGetNoSection)
{
    ExpectSlotsWithoutBlocksSaveNoSection<CLteEtV7Item>("EtBwEntries", "ET");
}

TEST_F(MultiRatEtV7Test, RoundTripOnLte)
{
    const std::string entries = "EtBwEntries = 1:0:20000*3/-/5000*1, 1:2:10000*4/20000*4, 7:5:20000*4, 3:1:20000*4/5000*4\n";
    ExpectRoundTrip<CLteEtV7Item>(V7LteProfile(entries, "V7 phone A"), V7LteProfile(entries, "V7 phone B"),
                                  [](CLteEtV7Item& item) {
                                      QByteArray all;
                                      for (const auto& e : item.BwInfos())
                                          all += QByteArray::number(e.etModeThreshold) + ':' +
                                                 QByteArray::number(e.algorithmControl) + ':' +
                                                 QByteArray(reinterpret_cast<const char*>(e.voltages), 10) + ';';
                                      return all + V7BlockBytes(item);
                                  });
}

TEST_F(MultiRatEtV7Test, RoundTripOnNr)
{
    const std::string entries = "EtBwEntries = 78:0:100000*2/50000*2, 78:1:100000*1, 41:3:20000*1\n";
    ExpectRoundTrip<CNrEtV7Item>(V7NrProfile(entries, "V7 NR phone A"), V7NrProfile(entries, "V7 NR phone B"),
                                 V7BlockBytes<CNrEtV7Item>);
    EXPECT_TRUE(WasCalledWith(kEtWrite, "rat=32"));
}

}  // namespace
