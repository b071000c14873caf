// The V7 APT profile item: section names by band and route order (LTE and NR), the keys of a
// section in and out, the 135-block request limit on both directions, the checks of what the
// target reports, failures, and a round trip through the simulated target per RAT.
#include <memory>
#include <string>
#include <vector>

#include "QuilCoreV7TxRx.h"
#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/multirat/CMultiRatAptProfileV7.h"
#include "V7ItemsTest.h"

using namespace lte_items_test;
using namespace v7_items_test;

namespace {

// Calls the target received are looked up under these two names. The fault strings in
// FailuresAndWhatTheTargetReports spell the same names out again, so a rename has to reach both
// places.
const char kAptWrite[] = "QUIL_MMRf_SetTxRxCalDataV7_r";
const char kAptRead[] = "QUIL_MMRf_GetTxRxCalDataV7_r";

// 64 frequencies: `nonZero` values, then zeros.
std::string AptFrequencies(int nonZero)
{
    // AptFrequencies(2) gives "1920000,1920100,0,0,..." with 64 values and no trailing comma. The
    // position of the first zero is what the block count tests vary.
    std::string text;
    for (int i = 0; i < 64; ++i)
        text += (i ? "," : "") + std::to_string(i < nonZero ? 1920000 + 100 * i : 0);
    return text;
}

// `count` APT routes of band 1, one bandwidth each, numbered from 0.
std::string AptRoutesOfBand1(int count)
{
    // AptRoutesOfBand1(2) gives "V7AptRoutes = 1:0:20000, 1:1:20000", each entry being band, route
    // and bandwidth.
    std::string routes = "V7AptRoutes = ";
    for (int i = 0; i < count; ++i)
        routes += (i ? ", 1:" : "1:") + std::to_string(i) + ":20000";
    return routes + "\n";
}

// ExpectRoundTrip is given the item only as a type, with no place for a RAT argument, so the RAT
// has to be fixed in a default constructor.
class CNrAptProfileV7 : public CMultiRatAptProfileV7 {
public:
    CNrAptProfileV7() : CMultiRatAptProfileV7(QUIL_V7_TXRX_RAT_NR) {}
};

class CLteAptProfileV7 : public CMultiRatAptProfileV7 {
public:
    CLteAptProfileV7() : CMultiRatAptProfileV7(QUIL_V7_TXRX_RAT_LTE) {}
};

class AptProfileV7Test : public CV7TxRxItemsTestBase {
protected:
    // Every valid record of the item, in route and bandwidth order.
    static QByteArray AptRecords(const CMultiRatAptProfileV7& item)
    {
        // Each record is prefixed with its route and bandwidth index, for instance "4/0:", so
        // equal bytes that end up in another slot still make the comparison fail.
        QByteArray all;
        for (int route = 0; route < CMultiRatAptProfileV7::kRoutes; ++route) {
            for (int k = 0; k < CMultiRatAptProfileV7::kBandwidths; ++k) {
                if (item.IsSectionValid(route, k))
                    all += QByteArray::number(route) + '/' + QByteArray::number(k) + ':' + Bytes(item.GetRecord(route, k));
            }
        }
        return all;
    }

    QStringList SavedSections(CMultiRatAptProfileV7& item)
    {
        // The checks here are EXPECT and not ASSERT because a gtest ASSERT returns without a
        // value, which does not compile in a function that returns a list.
        auto file = OpenIni(QString::fromUtf8("sections.ini"), QByteArray(""));
        EXPECT_EQ(item.WriteToFile(file.get()), 0) << item.GetMessage().toStdString();
        EXPECT_TRUE(file->SaveFile());
        QStringList sections;
        // The saved bytes are scanned instead of asking the INI object, since the order of the
        // sections in the file is what the caller compares. Trimming first removes a possible
        // carriage return, so that cutting one character at each end takes off exactly the
        // brackets.
        for (const QByteArray& line : FileBytes(QString::fromUtf8("sections.ini")).split('\n')) {
            if (line.startsWith('['))
                sections << QString::fromLatin1(line.trimmed().mid(1, line.trimmed().size() - 2));
        }
        return sections;
    }
};

// A profile entry reads band:route:bandwidths. The first route listed for a band has a plain
// section name and later ones count from CA0, whatever their route number: for band 78 with routes
// 0 and 9, route 9 becomes "CA0". The BW number is the position in the bandwidth list, so in
// 100000/40000 the 40000 is BW1. Sections come in the order the target lists the routes, which is
// why band 7 stands between the band 3 sections.
TEST_F(AptProfileV7Test, SectionsFollowBandAndRouteOrderPerRat)
{
    struct SCase {
        const char* what;
        std::string profile;
        int rat;
        QStringList sections;
    };
    const SCase cases[] = {
        {"LTE band 3 with three routes, two bands interleaved",
         LteProfile("V7AptRoutes = 3:0:20000, 7:5:5000/10000, 3:1:20000, 3:2:20000"), QUIL_V7_TXRX_RAT_LTE,
         {"LTE BAND3 BW0 TPC", "LTE BAND7 BW0 TPC", "LTE BAND7 BW1 TPC", "LTE BAND3 CA0 BW0 TPC",
          "LTE BAND3 CA1 BW0 TPC"}},
        {"NR", NrProfile("V7AptRoutes = 78:0:100000/40000, 78:9:100000, 41:3:20000", "NR APT test phone"), QUIL_V7_TXRX_RAT_NR,
         {"NR n78 BW0 TPC", "NR n78 BW1 TPC", "NR n78 CA0 BW0 TPC", "NR n41 BW0 TPC"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        CMultiRatAptProfileV7 item(c.rat);
        ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
        EXPECT_EQ(SavedSections(item), c.sections);
        // Opened again without contents, so the check runs on the sections that SavedSections has
        // just written to disk.
        auto file = OpenIni(QString::fromUtf8("sections.ini"));
        EXPECT_TRUE(item.IsAnyTpcSectionExist(file.get()));
    }
}

TEST_F(AptProfileV7Test, SectionKeysInAndOut)
{
    // Route 4 is the only route of band 3, so its section has no CA part, yet its record sits in
    // slot (4, 0): the slot follows the route number, not the section name.
    ConnectFresh(LteProfile("V7AptRoutes = 3:4:20000"));
    struct SCase {
        const char* what;
        std::string keys;                                         // lines of the section
        std::function<void(const SAptProfileRecord&)> expectRecord;
        std::vector<std::pair<std::string, std::string>> written;  // key, text after a save
    };
    // The block count follows from the leading non-zero frequencies as n / 16 + 1, limited to 4:
    // 15 give 1, 16 give 2, and 64 would give 5 but stay at 4. A list that starts with zero still
    // takes one block.
    const SCase cases[] = {
        {"defaults of an empty section", "",
         [](const SAptProfileRecord& r) {
             EXPECT_EQ(r.band, 3);
             // No key in the file gives the route, so the 4 can only come from the target's route
             // table; the save then writes it as "Comp Route".
             EXPECT_EQ(r.route, 4);
             EXPECT_EQ(r.paSectionNumber, 8);
             EXPECT_EQ(r.paModeNumber, 3);
             EXPECT_EQ(r.temperatureIndex, 3);
             EXPECT_EQ(r.blockCount, 1);
             // A level counts tenths of a volt, so the default 1 is saved as "0.1V".
             EXPECT_EQ(r.paModes[9].dcdcLevel, 1);
         },
         {{"Pa control dc2dc level", "0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V"}, {"Comp Route", "4"}}},
        {"16 frequencies then zeros", "Tx compensation pa gain frequency(1KHz) = " + AptFrequencies(16),
         [](const SAptProfileRecord& r) { EXPECT_EQ(r.blockCount, 2); }, {}},
        {"15 frequencies", "Tx compensation pa gain frequency(1KHz) = " + AptFrequencies(15),
         [](const SAptProfileRecord& r) { EXPECT_EQ(r.blockCount, 1); }, {}},
        {"64 frequencies", "Tx compensation pa gain frequency(1KHz) = " + AptFrequencies(64),
         [](const SAptProfileRecord& r) { EXPECT_EQ(r.blockCount, 4); }, {}},
        {"first frequency zero", "Tx compensation pa gain frequency(1KHz) = 0,5,6,7",
         [](const SAptProfileRecord& r) { EXPECT_EQ(r.blockCount, 1); }, {}},
        // The PA gain's word is unsigned, as the page shows it (0 to 2047.96875): a negative value
        // of an older file gives the same word, which is written back unsigned.
        {"negative gains and PRF in 1/32 units",
         "Pa control pa gain = -1.5,0.03125,2047,2047.96875,-1,-0.03125,-1024\nPa control prf = -1,3\n"
         "Tx compensation power detector coupler loss 1 = -0.5\nTemperature Offset pa gain pa 2 = 1,-2",
         [](const SAptProfileRecord& r) {
             // -1.5 * 32 = -48. The same 16 bits read unsigned are 65488, and 65488 / 32 = 2046.5,
             // which is the text the save writes.
             EXPECT_EQ(r.paModes[0].paGain, -48);
             EXPECT_EQ(r.paModes[1].paGain, 1);
             // 2047 * 32 = 65504 = 0xFFE0, the very word that -1 gives two lines below. The casts
             // are needed because the record's field is signed and would compare as -32.
             EXPECT_EQ(std::uint16_t(r.paModes[2].paGain), 0xFFE0);
             EXPECT_EQ(std::uint16_t(r.paModes[3].paGain), 0xFFFF);
             EXPECT_EQ(std::uint16_t(r.paModes[4].paGain), 0xFFE0);
             EXPECT_EQ(std::uint16_t(r.paModes[5].paGain), 0xFFFF);
             // The lowest value an older file can hold: -1024 * 32 = -32768 = 0x8000, saved as
             // 1024.00000.
             EXPECT_EQ(std::uint16_t(r.paModes[6].paGain), 0x8000);
             // PRF uses the same 1/32 steps but stays signed, so -32 is written back as -1 and not
             // as a large positive value.
             EXPECT_EQ(r.paModes[0].prf, -32);
             EXPECT_EQ(r.paModes[1].prf, 96);
             EXPECT_EQ(r.couplerLoss[1], -16);
             EXPECT_EQ(r.temperatureOffsetPaGain[2][1], -64);
         },
         {{"Pa control pa gain",
           "2046.50000,0.03125,2047.00000,2047.96875,2047.00000,2047.96875,1024.00000,0.00000,0.00000,0.00000"},
          {"Pa control prf", "-1,3,0,0,0,0,0,0,0,0"},
          {"Tx compensation power detector coupler loss 1", "-0.500000"},
          {"Temperature Offset pa gain pa 2", "1.00000,-2.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000"}}},
        {"unsigned and 8-bit values wrap, flags are 0 or 1, levels in tenths of a volt",
         "Tx compensation pa gain frequency(1KHz) = 4294967295,-1,0\nPa mode prf_idx = 255,-1,300\n"
         "256QAM usage = 2,0,1\nPa control dc2dc level = 1.2V,3.4V,25.5V\nTemperature Index = 511",
         [](const SAptProfileRecord& r) {
             EXPECT_EQ(r.frequencies[0], 4294967295u);
             EXPECT_EQ(r.frequencies[1], 4294967295u);
             EXPECT_EQ(r.prfIndex[0], 255);
             EXPECT_EQ(r.prfIndex[1], 255);
             // 300 - 256 = 44. This value shows that the byte wraps; a limit at 255 would give
             // 255.
             EXPECT_EQ(r.prfIndex[2], 44);
             EXPECT_EQ(r.paModes[0].qam256Usage, 1);
             EXPECT_EQ(r.paModes[0].dcdcLevel, 12);
             // 25.5 V is 255 tenths, the largest level the byte can hold.
             EXPECT_EQ(r.paModes[2].dcdcLevel, 255);
             // 511 modulo 256 is 255.
             EXPECT_EQ(r.temperatureIndex, 255);
         },
         // Levels a short list does not reach keep theirs, as an empty token does.
         {{"Pa control dc2dc level", "1.2V,3.4V,25.5V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V"},
          {"256QAM usage", "1,0,1,0,0,0,0,0,0,0"},
          {"Pa mode prf_idx", "255,255,44"},
          {"Temperature Index", "255"}}},
        {"a short list leaves zeros, not what the record held",
         "Tx compensation pa gain pa 0 = 1,2\nPa mode map = 6,6",
         [](const SAptProfileRecord& r) {
             EXPECT_EQ(r.txCompPaGain[0][1], 64);
             // The file loaded first filled this gain list, so the zero proves that a key which is
             // present replaces its whole list and not just the values it names.
             EXPECT_EQ(r.txCompPaGain[0][2], 0);
             EXPECT_EQ(r.paModes[1].modeMap, 6);
             EXPECT_EQ(r.paModes[2].modeMap, 0);
         },
         {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CMultiRatAptProfileV7 item(QUIL_V7_TXRX_RAT_LTE);
        // The record first holds other values, so what a key leaves untouched shows.
        {
            // Only the PA gains and the mode map are filled beforehand; those are the two lists
            // the short-list case looks at.
            auto full = LoadIni("full.ini", QByteArray::fromStdString("[LTE BAND3 BW0 TPC]\nTx compensation pa gain pa 0 = " +
                                                                      AptFrequencies(64) +
                                                                      "\nPa mode map = 9,9,9,9,9,9,9,9,9,9\n"));
            ASSERT_EQ(item.ReadFromFile(full.get()), 0);
        }
        auto in = LoadIni("in.ini", QByteArray::fromStdString("[LTE BAND3 BW0 TPC]\n" + c.keys + "\n"));
        ASSERT_EQ(item.ReadFromFile(in.get()), 0) << item.GetMessage().toStdString();
        ASSERT_TRUE(item.IsSectionValid(4, 0));
        c.expectRecord(item.GetRecord(4, 0));
        auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
        ASSERT_EQ(item.WriteToFile(out.get()), 0);
        for (const auto& [key, text] : c.written)
            EXPECT_EQ(out->ReadString("LTE BAND3 BW0 TPC", key.c_str(), "(none)"), text) << key;
    }
}

TEST_F(AptProfileV7Test, DcDcLevelTokensThatAreNotVoltages)
{
    ConnectFresh(LteProfile("V7AptRoutes = 3:4:20000"));
    CMultiRatAptProfileV7 item(QUIL_V7_TXRX_RAT_LTE);
    auto first = LoadIni("first.ini", "[LTE BAND3 BW0 TPC]\nPa control dc2dc level = 1.2V,1.3V\n");
    // Sets the levels to 12 and 13 so that the next load, on the same item, has something to keep.
    ASSERT_EQ(item.ReadFromFile(first.get()), 0);
    // One character keeps the level held before.
    auto lone = LoadIni("lone.ini", "[LTE BAND3 BW0 TPC]\nPa control dc2dc level = V,2.0V\n");
    ASSERT_EQ(item.ReadFromFile(lone.get()), 0);
    EXPECT_EQ(item.GetRecord(4, 0).paModes[0].dcdcLevel, 12);
    // The lone "V" still takes up its place in the list, so 2.0V lands on the second mode and not
    // on the first.
    EXPECT_EQ(item.GetRecord(4, 0).paModes[1].dcdcLevel, 20);
    // Text that is no number before its unit is refused.
    auto bad = LoadIni("bad.ini", "[LTE BAND3 BW0 TPC]\nPa control dc2dc level = 1.0V,abcV\n");
    EXPECT_EQ(item.ReadFromFile(bad.get()), 53);
    EXPECT_EQ(item.GetMessage(), QString::fromUtf8("[LTE BAND3 BW0 TPC] Pa control dc2dc level: \"abcV\" is not a voltage"));
}

// A PA gain no word stands for is refused, naming the file, the key and why; the item keeps the
// gains it held.
TEST_F(AptProfileV7Test, APaGainNoWordStandsForIsRefused)
{
    ConnectFresh(LteProfile("V7AptRoutes = 3:4:20000"));
    // The first and last values lie one step outside the range: 2048 * 32 = 65536 no longer fits
    // 16 bits, and -1024.03125 * 32 = -32769 is one below the lowest signed word.
    for (const char* gain : {"2048.00000", "-1025.00000", "70000", "-40000", "-1024.03125"}) {
        SCOPED_TRACE(gain);
        CMultiRatAptProfileV7 item(QUIL_V7_TXRX_RAT_LTE);
        auto first = LoadIni("first.ini", "[LTE BAND3 BW0 TPC]\nPa control pa gain = 1,2\n");
        ASSERT_EQ(item.ReadFromFile(first.get()), 0);
        // The refused gain stands second, after a valid 5. If values were stored as they are
        // parsed, the first gain would already have changed when the load fails.
        const QByteArray text = QByteArray("[LTE BAND3 BW0 TPC]\nPa control pa gain = 5,") + gain + ",7\n";
        auto bad = LoadIni("bad.ini", text);
        EXPECT_EQ(item.ReadFromFile(bad.get()), 53);
        EXPECT_EQ(item.GetMessage(),
                  QStringLiteral("The file \"%1\" cannot be read: [LTE BAND3 BW0 TPC] Pa control pa gain: \"%2\" is "
                                 "outside 0 to 2047.96875 (-1024 to -0.03125 in older files).")
                      .arg(QString::fromStdWString(bad->FileName()), QLatin1String(gain)));
        // Still 1 * 32 and 2 * 32 from the first file, so neither the 5 before the refused gain
        // nor the 7 after it was taken over.
        EXPECT_EQ(item.GetRecord(4, 0).paModes[0].paGain, 32);
        EXPECT_EQ(item.GetRecord(4, 0).paModes[1].paGain, 64);
    }
}

TEST_F(AptProfileV7Test, AtMost135BlocksPerRequestAndRecordsAreNeverSplit)
{
    struct SCase {
        const char* what;
        // 47 frequencies make 47 / 16 + 1 = 3 blocks and 64 make 4. After 33 * 4 = 132 blocks that
        // is 135, which just fits, or 136, which does not.
        int lastRecordFrequencies;  // the 34th record's frequencies (33 records of 4 blocks before it)
        std::vector<std::string> totals;
    };
    const SCase cases[] = {
        {"132 + 3 blocks fill one request", 47, {"135"}},
        {"132 + 4 blocks: the fourth record goes on", 64, {"132", "4"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string ini;
        for (int route = 0; route < 34; ++route) {
            // Route 0 has the plain name, so route n is CA n - 1 and the 34th record is "CA32".
            ini += std::string(route ? "[LTE BAND1 CA" + std::to_string(route - 1) + " BW0 TPC]" : "[LTE BAND1 BW0 TPC]") +
                   "\nTx compensation pa gain frequency(1KHz) = " +
                   AptFrequencies(route == 33 ? c.lastRecordFrequencies : 64) + "\n";
        }
        // Connecting has to come before the load, because the sections are matched with the routes
        // the target lists.
        ConnectFresh(LteProfile(AptRoutesOfBand1(34)));
        CMultiRatAptProfileV7 item(QUIL_V7_TXRX_RAT_LTE);
        auto in = LoadIni("batch.ini", QByteArray::fromStdString(ini));
        ASSERT_EQ(item.ReadFromFile(in.get()), 0) << item.GetMessage().toStdString();
        ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
        // One total per request, in sending order. The second case must show 132 and 4: filling
        // the first request up to 135 would have split the last record.
        EXPECT_EQ(CallFields(kAptWrite, "aptblocks"), c.totals);
        // The target reports what it was given: the upload asks for the same blocks.
        CMultiRatAptProfileV7 reader(QUIL_V7_TXRX_RAT_LTE);
        // A second item does the reading, so the comparison below cannot succeed on data the
        // writing item still holds.
        ASSERT_EQ(reader.UploadFromFlash(), 0) << reader.GetMessage().toStdString();
        EXPECT_EQ(CallFields(kAptRead, "aptblocks"), c.totals);
        EXPECT_EQ(AptRecords(reader), AptRecords(item));
    }
}

TEST_F(AptProfileV7Test, FailuresAndWhatTheTargetReports)
{
    const std::string plain = LteProfile("V7AptRoutes = 3:4:20000, 7:9:5000/10000");
    struct SCase {
        const char* what;
        std::string profile;
        std::string faults;
        int (*operation)(CMultiRatAptProfileV7&, TIniFile*);
        int code;
        QString message;
    };
    const auto upload = [](CMultiRatAptProfileV7& item, TIniFile*) { return item.UploadFromFlash(); };
    const auto download = [](CMultiRatAptProfileV7& item, TIniFile* file) {
        // A failed load ends the operation with its own code. The load is needed at all because an
        // item without a valid record has nothing to send and returns 2 before any call.
        const int read = item.ReadFromFile(file);
        return read != 0 ? read : item.DownloadToFlash();
    };
    const auto save = [](CMultiRatAptProfileV7& item, TIniFile* file) { return item.WriteToFile(file); };
    const QString overRoute = QString::fromUtf8("APT route(150)is over the max support route num(100)");
    // Code 3 goes with a call that itself fails, with the error's text in the message. Code 203
    // means the call succeeded but the status in the reply was 0 instead of 1. Code 1 covers route
    // information that is missing or exceeds the item's 100 routes or 4 bandwidths; loading and
    // saving depend on that information too, so they fail the same way as an upload.
    const SCase cases[] = {
        {"block information fails", plain, "QUIL_MMRf_GetTxRxBlkInfoV7_r=5", upload, 3,
         QString::fromUtf8("Failed to get Blk info before reading APT from target: ") + ErrorText(5)},
        {"read fails", plain, "QUIL_MMRf_GetTxRxCalDataV7_r=5", upload, 3, ErrorText(5)},
        {"write fails", plain, "QUIL_MMRf_SetTxRxCalDataV7_r=5", download, 3, ErrorText(5)},
        {"L1 status of a read", plain + "V7L1Status = 0\n", "", upload, 203,
         QString::fromUtf8("L1 status code = 0 (SUCCESS = 1)\nL1 FAIL")},
        {"L1 status of a write", plain + "V7L1Status = 0\n", "", download, 203,
         QString::fromUtf8("L1 status code = 0 (SUCCESS = 1)\nL1 FAIL")},
        {"no route table", plain, "QUIL_MMRf_GetRxGainInfoV7_r=5", save, 1, QString::fromUtf8("Fail to get the route info")},
        {"route beyond the slots: upload", LteProfile("V7AptRoutes = 3:150:5000"), "", upload, 1, overRoute},
        {"route beyond the slots: load", LteProfile("V7AptRoutes = 3:150:5000"), "", download, 1, overRoute},
        {"route beyond the slots: save", LteProfile("V7AptRoutes = 3:150:5000"), "", save, 1, overRoute},
        {"five bandwidths", plain + "RxGainBytes = 460: 05\n", "", upload, 1,
         QString::fromUtf8("APT bandwidth count(5)is over the max support route num(4)")},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        InjectFaults(c.faults);
        CMultiRatAptProfileV7 item(QUIL_V7_TXRX_RAT_LTE);
        // Sections without keys are enough, since an empty section yields a valid record of
        // defaults that can be sent.
        auto file = LoadIni("fail.ini", "[LTE BAND3 BW0 TPC]\n[LTE BAND7 BW1 TPC]\n");
        EXPECT_EQ(c.operation(item, file.get()), c.code);
        EXPECT_EQ(item.GetMessage(), c.message);
    }
}

TEST_F(AptProfileV7Test, NothingToSendOrALostRoute)
{
    ConnectFresh(LteProfile("V7AptRoutes = 3:4:20000, 7:9:5000/10000"));
    CMultiRatAptProfileV7 item(QUIL_V7_TXRX_RAT_LTE);
    // Nothing has been loaded yet, so the item stops by itself; the next check confirms that no
    // write call went out.
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(CountOf(kAptWrite), 0);
    auto other = LoadIni("other.ini", "[LTE BAND20 BW0 TPC]\n");
    // Band 20 is not among the target's routes, so no section of the file matches. That has its
    // own code, 51, apart from 50 for a null file.
    EXPECT_EQ(item.ReadFromFile(other.get()), 51);
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_FALSE(item.IsAnyTpcSectionExist(nullptr));
    EXPECT_EQ(item.GetMessage(), QString::fromUtf8("INI file is NULL"));

    // The target's block information lacks a route its route table (read before) lists.
    auto file = OpenIni(QString::fromUtf8("table.ini"), QByteArray(""));
    // Saving makes the item fetch the route table, with routes 4 and 9, and it keeps that table
    // when the target changes below.
    ASSERT_EQ(item.WriteToFile(file.get()), 0);
    UseProfile(LteProfile("V7AptRoutes = 3:4:20000"));
    Connect();
    // The item still expects route 9 from its kept table, while the new target's block information
    // covers route 4 only. The message names the first route that is missing.
    EXPECT_EQ(item.UploadFromFlash(), 205);
    EXPECT_EQ(item.GetMessage(), QString::fromUtf8("Failed to get Blk info in L1 data: Route9"));
}

TEST_F(AptProfileV7Test, RoundTripThroughTheTargetPerRat)
{
    {
        SCOPED_TRACE("LTE");
        // Route 7 has four bandwidths, the most an item accepts, and they are not in ascending
        // order, so a mix-up of positions would show in the record prefixes.
        const std::string routes = "V7AptRoutes = 3:0:5000/20000, 3:1:20000, 41:7:10000/15000/20000/5000\n";
        ExpectRoundTrip<CLteAptProfileV7>(LteProfile(routes, "APT phone A"), LteProfile(routes, "APT phone B"),
                                          [](CLteAptProfileV7& item) { return AptRecords(item); });
    }
    {
        SCOPED_TRACE("NR");
        const std::string routes = "V7AptRoutes = 78:2:100000/40000, 78:3:100000, 1:0:20000\nV7AptBlocks = 2:4/3\n";
        // The two profiles have the same routes and differ in the phone name, so records saved
        // from one find the same slots on the other.
        ExpectRoundTrip<CNrAptProfileV7>(NrProfile(routes, "NR APT A"), NrProfile(routes, "NR APT B"),
                                         [](CNrAptProfileV7& item) { return AptRecords(item); });
    }
}

}  // namespace
