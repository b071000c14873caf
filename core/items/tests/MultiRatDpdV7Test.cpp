// The V7 DPD item: BW entries from the capability (BW and CA numbering, LTE and NR sections), the
// 17-block batches, the list counts of a section, the refusals of capabilities that could not be
// moved and of replies beyond their request, values written as unsigned decimals, the device
// failures, saves that skip slots without blocks, and the round trip through the simulated target
// on LTE and NR.
#include <cstdint>
#include <memory>
#include <string>

#include "items/common/CQuilDeviceCall.h"
#include "V7DpdEtTest.h"

using namespace lte_items_test;
using namespace v7_dpd_et_test;

namespace {

const char kDpdRead[] = "QUIL_MMRf_GetDpdPaAndDpdFacCalAll_V7_r";
const char kDpdWrite[] = "QUIL_MMRf_SetDpdPaAndDpdFacCalAll_V7_r";

// Every key of a DPD section of `blocks` blocks, in the order the item writes them.
V7Keys DpdKeys(int blocks)
{
    V7Keys keys = {{"Comp route", "0"},
                   {"Cal done", "1"},
                   {"PA section number", "3"},
                   {"DPD mode threshold", "12"},
                   {"Pa control dc2dc level", "0.5V,1.0V,1.5V,2.0V,2.5V,3.0V"},
                   {"Pa control prf", "1.00000,2.00000,3.00000,4.00000,5.00000,6.00000"},
                   {"Pa control pa gain", "0.50000,1.50000,2.50000,3.50000,4.50000,5.50000"},
                   {"Tx compensation pa gain", V7List(16 * blocks)},
                   {"Tx compensation pa gain pa 0 temperature", V7List(8, -4)}};
    const auto name = [](const char* format, int a, int b = 0, int c = 0, int d = 0) { return V7Key(format, a, b, c, d); };
    for (int num = 0; num < 6; ++num)
        keys.push_back({name("DPD Norm Num%d", num), V7List(8 * blocks, 100 * num)});
    for (int num = 0; num < 6; ++num)
        for (int depth = 0; depth < 3; ++depth)
            for (int k = 0; k < 3; ++k)
                keys.push_back({name("DPD LUT Gain Num%d Depth%d %d", num, depth, k), V7List(8 * blocks, 1000 * num)});
    keys.push_back({"Tr Value", V7List(8 * blocks, -3)});
    for (int num = 0; num < 6; ++num)
        for (int edge = 0; edge < 2; ++edge)
            keys.push_back({name("DPD Norm Edge%d Num%d", edge, num), V7List(3 * blocks, 10 * edge)});
    for (int num = 0; num < 6; ++num)
        for (int edge = 0; edge < 2; ++edge)
            for (int depth = 0; depth < 3; ++depth)
                for (int k = 0; k < 3; ++k)
                    keys.push_back({name("DPD LUT Gain Edge%d Num%d Depth%d %d", edge, num, depth, k),
                                    V7List(3 * blocks, 7 * k)});
    for (int edge = 0; edge < 2; ++edge)
        keys.push_back({name("Tr Value Edge%d", edge), V7List(3 * blocks, edge)});
    return keys;
}

class MultiRatDpdV7Test : public CV7ItemsTestBase {};

TEST_F(MultiRatDpdV7Test, BwEntriesAndSectionNamesFollowTheCapability)
{
    // Slots 0 and 2 of the first entry are valid (BW 0 and 1); the second entry of band 3 is its
    // first CA combination; a slot reported as not valid has no entry.
    const std::string entries = "DpdBwEntries = 3:5:20000*2/-/10000*1, 3:6:5000*1, 7:1:-/15000*3\n";
    ConnectFresh(V7LteProfile(entries));
    EXPECT_EQ(SavedSections<CLteDpdV7Item>(),
              (QStringList{"LTE BAND3 BW0 DPD", "LTE BAND3 BW1 DPD", "LTE BAND3 CA0 BW0 DPD", "LTE BAND7 BW0 DPD"}));
    ConnectFresh(V7NrProfile(entries));
    EXPECT_EQ(SavedSections<CNrDpdV7Item>(),
              (QStringList{"NR n3 BW0 DPD", "NR n3 BW1 DPD", "NR n3 CA0 BW0 DPD", "NR n7 BW0 DPD"}));
    CNrDpdV7Item item;
    ASSERT_EQ(item.UploadFromFlash(), 0);
    ASSERT_EQ(item.BwInfos().size(), 4u);
    EXPECT_EQ(item.BwInfos()[1].bwIndex, 1u);
    EXPECT_EQ(item.BwInfos()[1].bwValue, 10000u);
    EXPECT_EQ(item.BwInfos()[2].caIndex, 1u);
    EXPECT_EQ(item.BwInfos()[3].blockCount, 3);
    EXPECT_EQ(item.Blocks().size(), 7u);
    EXPECT_TRUE(WasCalledWith("QuilCore_MMRf_GetDpdBwInfo_V7", "rat=32"));
}

TEST_F(MultiRatDpdV7Test, BlocksTravelSeventeenPerCall)
{
    std::string kSeventeenThenEmpty;
    for (int i = 0; i < 17; ++i)
        kSeventeenThenEmpty += std::to_string(i + 1) + ":0:20000*1, ";
    kSeventeenThenEmpty += "20:0:20000*0";
    struct SCase {
        const char* entries;
        std::vector<std::string> batches;  // "entries/blocks" per call
    };
    const SCase cases[] = {
        {"1:0:20000*8, 1:1:20000*8, 1:2:20000*2", {"2/16", "1/2"}},
        {"1:0:20000*17, 3:0:20000*1", {"1/17", "1/1"}},
        {"1:0:5000*4/10000*4/15000*4/20000*4, 3:0:20000*1", {"5/17"}},
        // Slots without blocks ride along; a last call without blocks is not sent.
        {"1:0:20000*0, 1:1:20000*3, 3:0:20000*0", {"3/3"}},
        {kSeventeenThenEmpty.c_str(), {"17/17"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.entries);
        ConnectFresh(V7LteProfile(std::string("DpdBwEntries = ") + c.entries + "\n"));
        CLteDpdV7Item item;
        ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
        EXPECT_EQ(V7Batches(kDpdRead), c.batches);
        quilsim::ClearJournal();
        ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
        EXPECT_EQ(V7Batches(kDpdWrite), c.batches);
    }
}

TEST_F(MultiRatDpdV7Test, SectionListsAreCountedByTheBlocksOfDpdNormNum0)
{
    const std::string section = "LTE BAND1 BW0 DPD";
    const std::string at = " @ [" + section + "]";
    const std::vector<SV7ListCase> cases = {
        {"one block", 1, {}, 0, ""},
        {"20 norm values give 2 blocks", 2, {{"DPD Norm Num0", V7List(20)}}, 0, ""},
        {"40 norm values give 4 blocks", 4, {{"DPD Norm Num0", V7List(40)}}, 0, ""},
        {"longer lists are cut", 2, {{"Tr Value", V7List(20)}, {"DPD Norm Edge0 Num0", V7List(9)}}, 0, ""},
        {"no norm list", 1, {{"DPD Norm Num0", ""}}, 1, "The number of DPD Norm Num0 is not >= 8"},
        {"7 norm values", 1, {{"DPD Norm Num0", V7List(7)}}, 1, "The number of DPD Norm Num0 is not >= 8"},
        {"five PRF values", 1, {{"Pa control prf", V7List(5)}}, 1, "Number of Pa control prf is not equal to 6" + at},
        {"five PA gains", 1, {{"Pa control pa gain", V7List(5)}}, 1,
         "Number of Pa control pa gain is not equal to 6" + at},
        {"five levels", 1, {{"Pa control dc2dc level", "1.0V,1.1V,1.2V,1.3V,1.4V"}}, 1,
         "Number of Pa control dc2dc level is not equal to 6" + at},
        {"seven temperatures", 1, {{"Tx compensation pa gain pa 0 temperature", V7List(7)}}, 1,
         "Number of Tx compensation pa gain pa 0 temperature is not equal to 8" + at},
        {"TX compensation short", 2, {{"Tx compensation pa gain", V7List(31)}}, 1,
         "Pa gain compensation number not aligned. Please fill with 32(16*blk) items" + at},
        {"TX compensation long", 2, {{"Tx compensation pa gain", V7List(33)}}, 1,
         "Pa gain compensation number not aligned. Please fill with 32(16*blk) items" + at},
        {"TX compensation of 4 blocks counts 64 at most", 4, {{"Tx compensation pa gain", V7List(70)}}, 0, ""},
        {"norm of another num short", 2, {{"DPD Norm Num3", V7List(15)}}, 1,
         "Number of DPD Norm Num3 is not equal to 16" + at},
        {"LUT gain short", 1, {{"DPD LUT Gain Num5 Depth2 1", V7List(7)}}, 1,
         "Number of DPD LUT Gain Num5 Depth2 1 is not equal to 8" + at},
        {"TR values short", 4, {{"DPD Norm Num0", V7List(40)}, {"Tr Value", V7List(31)}}, 1,
         "Number of Tr Value is not equal to 32" + at},
        {"edge norm short", 2, {{"DPD Norm Edge1 Num4", V7List(5)}}, 1,
         "Number of DPD Norm Edge1 Num4 is not equal to 6" + at},
        {"edge LUT gain short", 1, {{"DPD LUT Gain Edge0 Num0 Depth0 0", V7List(2)}}, 1,
         "Number of DPD LUT Gain Edge0 Num0 Depth0 0 is not equal to 3" + at},
        {"edge TR values short", 2, {{"Tr Value Edge1", V7List(5)}}, 1, "Number of Tr Value is not equal to 6" + at},
        {"PA control keys default", 1,
         {{"Pa control prf", ""}, {"Pa control pa gain", ""}, {"Pa control dc2dc level", ""},
          {"Tx compensation pa gain pa 0 temperature", ""}, {"Cal done", ""}},
         0, ""},
    };
    ConnectFresh(V7LteProfile("DpdBwEntries = 1:0:20000*1\n"));
    ExpectSectionReads<CLteDpdV7Item>(section, DpdKeys, cases);
}

TEST_F(MultiRatDpdV7Test, FileValuesReachTheirBlocks)
{
    ConnectFresh(V7LteProfile("DpdBwEntries = 1:0:20000*2\n"));
    const V7Keys replaced = {{"Pa control dc2dc level", "0.1V,1.25V,5.2V,9V,abc,0.9"},
                             {"Pa control prf", "-1,0.03125,2047.96875,1,1,1"},
                             {"DPD LUT Gain Num0 Depth0 0", "4294967295,2147483648,1,2,3,4,5,6,7,8,9,10,11,12,13,99999999999999999999999"},
                             {"Tr Value", "-5,65535,3,4,5,6,7,8,9,10,11,12,13,14,15,16"}};
    auto file = LoadIni(QString::fromUtf8("values.ini"), V7SectionText("LTE BAND1 BW0 DPD", DpdKeys(2), replaced));
    CLteDpdV7Item item;
    ASSERT_EQ(item.ReadFromFile(file.get()), 0) << item.GetMessage().toStdString();
    ASSERT_EQ(item.Blocks().size(), 2u);
    const QUIL_V7DpdBlock& b0 = item.Blocks()[0];
    const QUIL_V7DpdBlock& b1 = item.Blocks()[1];
    // Level texts to codes: exact, the next level up, the top of the table, no "V" the lowest.
    const int levels[6] = {1, 13, 52, 52, 1, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(b0.paSections[i].dcdcLevel, levels[i]) << i;
        EXPECT_EQ(b1.paSections[i].dcdcLevel, levels[i]) << i;
    }
    EXPECT_EQ(b0.paSections[0].prf, 65504);  // -1 dB in the unsigned word
    EXPECT_EQ(b0.paSections[1].prf, 1);
    EXPECT_EQ(b0.paSections[2].prf, 65535);
    EXPECT_EQ(b1.txGainCompTemperature[0], -4 * 32);
    EXPECT_EQ(b1.txGainComp[0], 17 * 32);  // value 16 of the list
    // Unsigned decimals wrap into the signed 32-bit field; beyond 64 bits they saturate.
    EXPECT_EQ(b0.lutGain[0][0][0][0], -1);
    EXPECT_EQ(b0.lutGain[1][0][0][0], INT32_MIN);
    EXPECT_EQ(b1.lutGain[7][0][0][0], -1);
    EXPECT_EQ(b0.trValue[0], -5);
    EXPECT_EQ(b0.trValue[1], -1);
    EXPECT_EQ(b1.trValue[0], 9);

    auto out = OpenIni(QString::fromUtf8("values-out.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    const char* const section = "LTE BAND1 BW0 DPD";
    EXPECT_EQ(out->ReadString(section, "Pa control dc2dc level", ""), "0.1V,1.3V,5.2V,5.2V,0.1V,0.1V");
    EXPECT_EQ(out->ReadString(section, "Pa control prf", ""), "2047.00000,0.03125,2047.96875,1.00000,1.00000,1.00000");
    EXPECT_EQ(out->ReadString(section, "DPD LUT Gain Num0 Depth0 0", "").substr(0, 22), "4294967295,2147483648,");
    EXPECT_EQ(out->ReadString(section, "Tr Value", "").substr(0, 9), "-5,-1,3,4");
    EXPECT_EQ(out->ReadString(section, "Comp route", ""), "0");
}

TEST_F(MultiRatDpdV7Test, CapabilitiesThatCouldNotBeMovedRepliesAndDeviceFailures)
{
    const std::string entries = "DpdBwEntries = 1:0:20000*2, 3:0:20000*1\n";
    const auto profile = [](const std::string& lte, const std::string& extra = std::string()) {
        return V7LteProfile(lte, "V7 LTE phone", extra);
    };
    const std::vector<SV7UploadCase> cases = {
        {"17 blocks", profile("DpdBwEntries = 1:0:20000*17\n"), "", 0, ""},
        {"18 blocks", profile("DpdBwEntries = 1:0:20000*2/10000*18\n"), "", 1,
         "The BW info of band 1 route 0 BW 10000 lists 18 blocks; at most 17 fit one transfer.", 1},
        {"40 slots without blocks", profile("DpdBwEntries = " + V7EmptySlots(40) + "\n"), "", 0, ""},
        {"41 slots without blocks", profile("DpdBwEntries = " + V7EmptySlots(41) + "\n"), "", 1,
         "The BW info lists more than 40 BWs without blocks (41 so far); they do not fit one transfer.", 1},
        // The record itself misreports: five slots in an entry, 101 entries.
        {"five slots", profile("DpdBwEntries = 1:0:20000*1\nDpdBwBytes = 8: 05\n"), "", 1,
         "The BW info of band 1 route 0 lists 5 BWs; at most 4 are supported.", 1},
        {"101 entries", profile("DpdBwEntries = 1:0:20000*1\nDpdBwBytes = 0: 65\n"), "", 1,
         "The BW info lists 101 entries; at most 100 are supported.", 1},
        {"reply claims more entries", profile(entries, "[V7Items]\nReplyExtraEntries = 1\n"), "", 1,
         "The number(3)is over the max support route num(2)"},
        {"status not OK", profile(entries, "[V7Items]\nStatusText = BUSY\n"), "", 3,
         "QUIL_MMRf_GetDpdPaAndDpdFacCalAll_V7_r with error.status_msg: BUSY"},
        {"read fails", profile(entries), std::string(kDpdRead) + "=5", 3, "QUIL_RESULT = " + ErrorText(5).toStdString()},
        {"BW info fails", profile(entries), "QuilCore_MMRf_GetDpdBwInfo_V7=5", 1, "Failed to get LTE DPD BW info.",
         1},
    };
    ExpectUploads<CLteDpdV7Item>(cases, kDpdRead, "[LTE BAND1 BW0 DPD]\nCal done = 1\n",
                                 &CMultiRatDpdV7::IsAnyDpdSectionExist);

    // Writes: the status text, a failed command, and no valid data at all.
    ConnectFresh(V7LteProfile(entries));
    CLteDpdV7Item item;
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");
    ASSERT_EQ(item.UploadFromFlash(), 0);
    InjectFaults(std::string(kDpdWrite) + "=5");
    EXPECT_EQ(item.DownloadToFlash(), 3);
    EXPECT_EQ(item.GetMessage(), "QUIL_RESULT = " + ErrorText(5));
    // The item keeps its data and BW entries; the next target answers every write with "NG".
    ConnectWith(V7LteProfile(entries, "V7 LTE phone", "[V7Items]\nStatusText = NG\n"));
    EXPECT_EQ(item.DownloadToFlash(), 3);
    EXPECT_EQ(item.GetMessage(), "QUIL_MMRf_SetDpdPaAndDpdFacCalAll_V7_r with error.status_msg: NG");
}

TEST_F(MultiRatDpdV7Test, APartialFileMovesOnlyItsEntriesAndAResetForgetsThem)
{
    ConnectFresh(V7LteProfile("DpdBwEntries = 1:0:20000*1, 3:0:20000*2, 7:0:20000*1\n"));
    QByteArray text = V7SectionText("LTE BAND3 BW0 DPD", DpdKeys(2));
    text += V7SectionText("LTE BAND20 BW0 DPD", DpdKeys(1));  // no such entry: ignored
    auto file = LoadIni(QString::fromUtf8("partial.ini"), text);
    CLteDpdV7Item item;
    ASSERT_EQ(item.ReadFromFile(file.get()), 0) << item.GetMessage().toStdString();
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(V7Batches(kDpdWrite), (std::vector<std::string>{"1/2"}));
    EXPECT_TRUE(WasCalledWith(kDpdWrite, "slots=3/0/20000"));
    auto out = OpenIni(QString::fromUtf8("partial-out.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_TRUE(out->SectionExists("LTE BAND3 BW0 DPD"));
    EXPECT_FALSE(out->SectionExists("LTE BAND1 BW0 DPD"));
    EXPECT_FALSE(out->SectionExists("LTE BAND7 BW0 DPD"));

    // A reset keeps the data-valid flag but no entry: a download sends nothing.
    item.ResetData();
    quilsim::ClearJournal();
    EXPECT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(CountOf(kDpdWrite), 0);
    EXPECT_EQ(CountOf("QuilCore_MMRf_GetDpdBwInfo_V7"), 1);

    auto none = LoadIni(QString::fromUtf8("none.ini"), "[LTE BAND20 BW0 DPD]\nCal done = 1\n");
    EXPECT_EQ(item.ReadFromFile(none.get()), 51);
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_EQ(item.WriteToFile(nullptr), 50);
}

TEST_F(MultiRatDpdV7Test, SlotsWithoutBlocksGetNoSection)
{
    ExpectSlotsWithoutBlocksSaveNoSection<CLteDpdV7Item>("DpdBwEntries", "DPD");
}

TEST_F(MultiRatDpdV7Test, RoundTripOnLte)
{
    // The file carries 1 to 4 blocks per entry.
    const std::string entries =
        "DpdBwEntries = 1:0:20000*3/-/5000*1, 1:2:10000*4/20000*4, 41:7:100000*4/5000*2, 3:1:20000*4\n";
    ExpectRoundTrip<CLteDpdV7Item>(V7LteProfile(entries, "V7 phone A"), V7LteProfile(entries, "V7 phone B"),
                                   [](CLteDpdV7Item& item) {
                                       QByteArray all;
                                       for (const auto& e : item.BwInfos())
                                           all += QByteArray::number(e.paSectionNumber) + ':' +
                                                  QByteArray::number(e.dpdModeThreshold) + ':' +
                                                  QByteArray::number(e.calDone) + ';';
                                       return all + V7BlockBytes(item);
                                   });
}

TEST_F(MultiRatDpdV7Test, RoundTripOnNr)
{
    const std::string entries = "DpdBwEntries = 78:0:100000*2/50000*2, 78:1:100000*1, 41:3:20000*1\n";
    ExpectRoundTrip<CNrDpdV7Item>(V7NrProfile(entries, "V7 NR phone A"), V7NrProfile(entries, "V7 NR phone B"),
                                  V7BlockBytes<CNrDpdV7Item>);
    EXPECT_TRUE(WasCalledWith(kDpdWrite, "rat=32"));
}

}  // namespace
