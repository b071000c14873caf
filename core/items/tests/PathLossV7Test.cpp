// The V7 RX path-loss item: section names of type-1 and type-2 routes (LTE and NR), the loss keys
// the supported gain modes select, the block count of the frequency list, the request limits
// (55 type-1 blocks, 3 type-2 blocks with a record split by block index), the checks of what the
// target reports, failures, and a round trip through the simulated target per RAT.
#include <memory>
#include <string>
#include <vector>

#include "QuilCoreV7TxRx.h"
#include "common/TIniFile.h"
#include "items/multirat/CMultiRatPathLossV7.h"
#include "V7ItemsTest.h"

using namespace lte_items_test;
using namespace v7_items_test;

namespace {

const char kPlWrite[] = "QUIL_MMRf_SetTxRxCalDataV7_r";
const char kPlRead[] = "QUIL_MMRf_GetTxRxCalDataV7_r";

class CLtePathLossV7 : public CMultiRatPathLossV7 {
public:
    CLtePathLossV7() : CMultiRatPathLossV7(QUIL_V7_TXRX_RAT_LTE) {}
};

class CNrPathLossV7 : public CMultiRatPathLossV7 {
public:
    CNrPathLossV7() : CMultiRatPathLossV7(QUIL_V7_TXRX_RAT_NR) {}
};

class PathLossV7Test : public CV7TxRxItemsTestBase {
protected:
    // Every valid record of the item, type 1 then type 2, in route order.
    static QByteArray PlRecords(const CMultiRatPathLossV7& item)
    {
        QByteArray all;
        for (int route = 0; route < CMultiRatPathLossV7::kRouteFlags; ++route) {
            if (!item.IsRouteValid(route))
                continue;
            all += QByteArray::number(route) + ':';
            all += route < CMultiRatPathLossV7::kType2FirstRoute ? Bytes(item.GetType1Record(route))
                                                                  : Bytes(item.GetType2Record(route));
        }
        return all;
    }

    QByteArray SavedText(CMultiRatPathLossV7& item)
    {
        auto file = OpenIni(QString::fromUtf8("pl.ini"), QByteArray(""));
        EXPECT_EQ(item.WriteToFile(file.get()), 0) << item.GetMessage().toStdString();
        EXPECT_TRUE(file->SaveFile());
        return FileBytes(QString::fromUtf8("pl.ini"));
    }
};

TEST_F(PathLossV7Test, SectionsOfTypeOneAndTypeTwoRoutes)
{
    struct SCase {
        const char* what;
        std::string profile;
        int rat;
        QStringList sections;
    };
    const SCase cases[] = {
        {"LTE band 1", LteProfile("V7Type1Routes = 1:0, 3:4, 1:1\nV7Type2Routes = 1:512, 1:513\n"), QUIL_V7_TXRX_RAT_LTE,
         {"LTE BAND1 RX loss", "LTE BAND1 RXD loss", "LTE BAND3 RX loss", "LTE BAND3 RXD loss",
          "LTE BAND1 Route CA0 RX loss", "LTE BAND1 Route CA0 RXD loss", "LTE BAND1 Route NCCA0 RX loss",
          "LTE BAND1 Route NCCA0 RXD loss", "LTE BAND1 Route NCCA1 RX loss", "LTE BAND1 Route NCCA1 RXD loss"}},
        {"NR", NrProfile("V7Type1Routes = 78:0, 78:3\nV7Type2Routes = 41:600\n", "NR path loss test phone"), QUIL_V7_TXRX_RAT_NR,
         {"NR n78 RX loss", "NR n78 RXD loss", "NR n78 Route CA0 RX loss", "NR n78 Route CA0 RXD loss",
          "NR n41 Route NCCA0 RX loss", "NR n41 Route NCCA0 RXD loss"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        CMultiRatPathLossV7 item(c.rat);
        ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
        QStringList sections;
        for (const QByteArray& line : SavedText(item).split('\n')) {
            if (line.startsWith('['))
                sections << QString::fromLatin1(line.trimmed().mid(1, line.trimmed().size() - 2));
        }
        EXPECT_EQ(sections, c.sections);
        auto file = OpenIni(QString::fromUtf8("pl.ini"));
        EXPECT_TRUE(item.IsAnyPathLossSectionExist(file.get()));
    }
}

TEST_F(PathLossV7Test, KeysOfTheSupportedGainModes)
{
    // hpm: G0,g0 and G2,g1; lpm: G1,g0; gain by gain: hpm G0,g0,g2.
    ConnectFresh(LteProfile("V7Type1Routes = 3:4\nV7Type2Routes = 3:520\nV7HpmGainModes = 0.0, 2.1\n"
                            "V7LpmGainModes = 1.0\nV7HpmGbgModes = 0.0.2\nV7LpmGbgModes = none\n"));
    CMultiRatPathLossV7 item(QUIL_V7_TXRX_RAT_LTE);
    ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
    auto file = OpenIni(QString::fromUtf8("keys.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(file.get()), 0);
    ASSERT_TRUE(file->SaveFile());
    QStringList keys;
    for (const QByteArray& line : FileBytes(QString::fromUtf8("keys.ini")).split('\n')) {
        if (line.startsWith('['))
            keys << QString::fromLatin1(line.trimmed());
        else if (line.contains('='))
            keys << QString::fromLatin1(line.left(line.indexOf('=')).trimmed());
    }
    EXPECT_EQ(keys, (QStringList{"[LTE BAND3 RX loss]", "RF Chip ID", "Comp Route", "DL Frequency(1KHz)",
                                 "Temperature Offset", "RX loss hpm G0,g0", "RX loss hpm G2,g1", "RX loss lpm G1,g0",
                                 "[LTE BAND3 RXD loss]", "RF Chip ID", "Comp Route", "RX loss hpm G0,g0",
                                 "RX loss hpm G2,g1", "RX loss lpm G1,g0", "[LTE BAND3 Route NCCA0 RX loss]",
                                 "RF Chip ID", "Comp Route", "DL Frequency(1KHz)", "Temperature Offset",
                                 "RX srx path0 partial on loss for hpm G0,g0", "RX srx path0 gbg loss for hpm G0,g0,g2",
                                 "RX srx path0 partial on loss for hpm G2,g1", "RX srx path1 partial on loss for hpm G0,g0",
                                 "RX srx path1 gbg loss for hpm G0,g0,g2", "RX srx path1 partial on loss for hpm G2,g1",
                                 "RX srx path0 partial on loss for lpm G1,g0", "RX srx path1 partial on loss for lpm G1,g0",
                                 "[LTE BAND3 Route NCCA0 RXD loss]", "RF Chip ID", "Comp Route",
                                 "RX srx path0 partial on loss for hpm G0,g0", "RX srx path0 gbg loss for hpm G0,g0,g2",
                                 "RX srx path0 partial on loss for hpm G2,g1", "RX srx path1 partial on loss for hpm G0,g0",
                                 "RX srx path1 gbg loss for hpm G0,g0,g2", "RX srx path1 partial on loss for hpm G2,g1",
                                 "RX srx path0 partial on loss for lpm G1,g0",
                                 "RX srx path1 partial on loss for lpm G1,g0"}));

    // Where each key's values go: slots per power mode (low power mode first in a pair), the
    // diversity path after the main path, the frequency list and the offsets from the RX section.
    const std::string values = "1.5,-0.03125";
    auto in = LoadIni("in.ini", QByteArray::fromStdString(
                                    "[LTE BAND3 RX loss]\nDL Frequency(1KHz) = 0,5,6,7\nTemperature Offset = -1,2\n"
                                    "RX loss hpm G0,g0 = 0\nRX loss hpm G2,g1 = " + values +
                                    "\nRX loss lpm G1,g0 = 2\n[LTE BAND3 RXD loss]\nRX loss hpm G0,g0 = 3\n"
                                    "RX loss hpm G2,g1 = 0\nRX loss lpm G1,g0 = 4\n"));
    ASSERT_EQ(item.ReadFromFile(in.get()), 0) << item.GetMessage().toStdString();
    const SPathLossType1Record& r = item.GetType1Record(4);
    EXPECT_EQ(r.blockCount, 1);
    EXPECT_EQ(r.temperatureOffset[0], -32);
    EXPECT_EQ(r.temperatureOffset[1], 64);
    EXPECT_EQ(r.losses[0][3], 48);   // main, slot 1, hpm
    EXPECT_EQ(r.losses[1][3], -1);
    EXPECT_EQ(r.losses[0][0], 64);   // main, slot 0, lpm
    EXPECT_EQ(r.losses[0][17], 96);  // diversity, slot 0, hpm
    EXPECT_EQ(r.losses[0][16], 128); // diversity, slot 0, lpm
    EXPECT_FALSE(item.IsRouteValid(520));
}

TEST_F(PathLossV7Test, BlockCountOfTheFrequencyList)
{
    ConnectFresh(LteProfile("V7Type1Routes = 3:4\n"));
    std::string twenty = "0";
    for (int i = 1; i <= 20; ++i)
        twenty += "," + std::to_string(1000 + i);
    struct SCase {
        const char* what;
        std::string frequencies;
        int blocks;
    };
    const SCase cases[] = {
        {"only the first", "1920000", 1},
        {"a first zero counts the values after it", "0,5,6,7", 1},
        {"a first zero and twenty values", twenty, 2},
        {"all 64", [] {
             std::string all;
             for (int i = 0; i < 64; ++i)
                 all += (i ? "," : "") + std::to_string(1 + i);
             return all;
         }(),
         4},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CMultiRatPathLossV7 item(QUIL_V7_TXRX_RAT_LTE);
        auto in = LoadIni("freq.ini", QByteArray::fromStdString("[LTE BAND3 RX loss]\nDL Frequency(1KHz) = " +
                                                                c.frequencies + "\n" +
                                                                "RX loss hpm G0,g0 = 0\nRX loss hpm G1,g0 = 0\n"
                                                                "RX loss hpm G2,g0 = 0\nRX loss lpm G0,g0 = 0\n"
                                                                "RX loss lpm G1,g0 = 0\n[LTE BAND3 RXD loss]\n"
                                                                "RX loss hpm G0,g0 = 0\nRX loss hpm G1,g0 = 0\n"
                                                                "RX loss hpm G2,g0 = 0\nRX loss lpm G0,g0 = 0\n"
                                                                "RX loss lpm G1,g0 = 0\n"));
        ASSERT_EQ(item.ReadFromFile(in.get()), 0) << item.GetMessage().toStdString();
        EXPECT_EQ(item.GetType1Record(4).blockCount, c.blocks);
    }
}

TEST_F(PathLossV7Test, RequestLimitsAndTypeTwoRecordsInParts)
{
    // 13 type-1 records of 4 blocks (52), then one more of 4: it opens the next request. A type-2
    // record of 4 blocks goes as {0,1,2}, then {3}.
    std::string type1 = "V7Type1Routes = ";
    std::string blocks = "V7Type1Blocks = ";
    for (int route = 0; route < 14; ++route) {
        type1 += (route ? ", 1:" : "1:") + std::to_string(route);
        blocks += (route ? ", " : "") + std::to_string(route) + ":4";
    }
    ConnectFresh(LteProfile(type1 + "\n" + blocks + "\nV7Type2Routes = 1:512\nV7Type2Blocks = 512:4\n"));
    CMultiRatPathLossV7 item(QUIL_V7_TXRX_RAT_LTE);
    ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
    EXPECT_EQ(CallFields(kPlRead, "t1blocks"), (std::vector<std::string>{"52", "4", "0", "0"}));
    EXPECT_EQ(CallFields(kPlRead, "t2parts"), (std::vector<std::string>{"", "", "512:{0,1,2}", "512:{3}"}));
    ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
    EXPECT_EQ(CallFields(kPlWrite, "t1blocks"), (std::vector<std::string>{"52", "4", "0", "0"}));
    EXPECT_EQ(CallFields(kPlWrite, "t2parts"), (std::vector<std::string>{"", "", "512:{0,1,2}", "512:{3}"}));
    // The record comes back whole from its two parts.
    CMultiRatPathLossV7 again(QUIL_V7_TXRX_RAT_LTE);
    ASSERT_EQ(again.UploadFromFlash(), 0);
    EXPECT_EQ(PlRecords(again), PlRecords(item));
    EXPECT_EQ(again.GetType2Record(512).blockCount, 4);
    EXPECT_NE(again.GetType2Record(512).frequencies[48], 0u);
}

TEST_F(PathLossV7Test, FailuresAndWhatTheTargetReports)
{
    const std::string plain = LteProfile("V7Type1Routes = 3:4\nV7Type2Routes = 3:520\n");
    std::string nineModes = "V7HpmGainModes = ";
    std::string nineKeys;
    for (int i = 0; i < 9; ++i) {
        nineModes += (i ? ", " : "") + std::to_string(i / 3) + "." + std::to_string(i % 3);
        if (i < 8)
            nineKeys += "RX loss hpm G" + std::to_string(i / 3) + ",g" + std::to_string(i % 3) + " = 0\n";
    }
    std::string hundred = "V7Type2Routes = ";
    for (int i = 0; i < 100; ++i)
        hundred += (i ? ", 3:" : "3:") + std::to_string(512 + i);
    const auto upload = [](CMultiRatPathLossV7& item, TIniFile*) { return item.UploadFromFlash(); };
    const auto load = [](CMultiRatPathLossV7& item, TIniFile* file) { return item.ReadFromFile(file); };
    const auto download = [](CMultiRatPathLossV7& item, TIniFile*) {
        const int up = item.UploadFromFlash();
        return up != 0 ? up : item.DownloadToFlash();
    };
    struct SCase {
        const char* what;
        std::string profile;
        std::string faults;
        std::string file;
        int (*operation)(CMultiRatPathLossV7&, TIniFile*);
        int code;
        QString message;
    };
    const SCase cases[] = {
        {"block information fails", plain, "QUIL_MMRf_GetTxRxBlkInfoV7_r=5", "", upload, 3,
         QString::fromUtf8("Failed to get Blk info before reading RX path loss from target: ") + ErrorText(5)},
        {"write fails", plain, "QUIL_MMRf_SetTxRxCalDataV7_r=5", "", download, 3, ErrorText(5)},
        {"L1 status", plain + "V7L1Status = 0\n", "", "", upload, 203,
         QString::fromUtf8("L1 status code = 0 (SUCCESS = 1)\n Type1: L1 FAIL\n Type2: L1 FAIL")},
        {"a supported key is missing", plain, "", "[LTE BAND3 RX loss]\nRX loss hpm G0,g0 = 1\n", load, 52,
         QString::fromUtf8("Target supports [RX loss hpm G1,g0], But it does not exist in the file. Please check you file.")},
        {"nine type-1 gain modes", LteProfile("V7Type1Routes = 3:4\n" + nineModes + "\n"), "",
         "[LTE BAND3 RX loss]\n" + nineKeys, load, 52,
         QString::fromUtf8("Type1 max LAN(gain mode) count from L1 capability is over 8")},
        {"hundred type-2 routes", LteProfile(hundred + "\n"), "", "", upload, 1,
         QString::fromUtf8("Type2 route count(100)is over the max support route num(99)")},
        {"type-1 route beyond the slots", LteProfile("V7Type1Routes = 3:100\n"), "", "", upload, 1,
         QString::fromUtf8("Type1 route(100)is over the max support route num(100)")},
        {"type-2 route beyond the slots", LteProfile("V7Type2Routes = 3:612\n"), "", "[LTE BAND3 Route NCCA0 RX loss]\n",
         load, 1, QString::fromUtf8("Type2 route(612)is over the max support route num(612)")},
        {"type-2 route below the slots", LteProfile("V7Type2Routes = 3:9\n"), "", "", upload, 1,
         QString::fromUtf8("Type2 route(9)is over the max support route num(612)")},
        // The target's read confirm names routes the item has no slot for.
        {"confirm with a type-1 route beyond the slots", LteProfile("V7Type1Routes = 3:4\nV7ReadRouteShift = 100\n"), "",
         "", upload, 1, QString::fromUtf8("Type1 route(104)is over the max support route num(100)")},
        {"confirm with a type-2 route beyond the slots",
         LteProfile("V7Type1Routes = 3:0\nV7Type2Routes = 3:520\nV7ReadRouteShift = 95\n"), "", "", upload, 1,
         QString::fromUtf8("Type2 route(615)is over the max support route num(612)")},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        InjectFaults(c.faults);
        CMultiRatPathLossV7 item(QUIL_V7_TXRX_RAT_LTE);
        auto file = LoadIni("plfail.ini", QByteArray::fromStdString(c.file));
        EXPECT_EQ(c.operation(item, file.get()), c.code);
        EXPECT_EQ(item.GetMessage(), c.message);
    }
}

TEST_F(PathLossV7Test, NothingToSendAndFilesWithoutTheItem)
{
    ConnectFresh(LteProfile("V7Type1Routes = 3:4\n"));
    CMultiRatPathLossV7 item(QUIL_V7_TXRX_RAT_LTE);
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(CountOf(kPlWrite), 0);
    auto other = LoadIni("plother.ini", "[LTE BAND20 RX loss]\n");
    EXPECT_EQ(item.ReadFromFile(other.get()), 51);
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    EXPECT_FALSE(item.IsAnyPathLossSectionExist(nullptr));
}

TEST_F(PathLossV7Test, RoundTripThroughTheTargetPerRat)
{
    {
        SCOPED_TRACE("LTE");
        const std::string routes = "V7Type1Routes = 1:0, 3:1, 3:2\nV7Type2Routes = 3:512, 1:600\nV7Type2Blocks = 512:4\n"
                                   "V7HpmGainModes = 0.0, 1.0, 1.1, 2.0\nV7LpmGbgModes = 6.2.2\n";
        ExpectRoundTrip<CLtePathLossV7>(LteProfile(routes, "PL phone A"), LteProfile(routes, "PL phone B"),
                                        [](CLtePathLossV7& item) { return PlRecords(item); });
    }
    {
        SCOPED_TRACE("NR");
        const std::string routes = "V7Type1Routes = 78:0, 41:2\nV7Type2Routes = 78:520\nV7Type2Blocks = 520:3\n";
        ExpectRoundTrip<CNrPathLossV7>(NrProfile(routes, "NR PL A"), NrProfile(routes, "NR PL B"),
                                       [](CNrPathLossV7& item) { return PlRecords(item); });
    }
}

}  // namespace
