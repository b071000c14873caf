// The LTE RX path-loss items that move their routes in batches (CA V2, V3 and V5): the batch
// splits the target sees, downloads of some routes, the record layouts behind the file keys,
// route limits, and a round trip of each version through the simulated target.
#include <cstring>

#include "items/lte/CLtePathLossCaV2.h"
#include "items/lte/CLtePathLossCaV3.h"
#include "items/lte/CLtePathLossCaV5.h"
#include "LteItemsTest.h"

using namespace general_items_test;
using namespace lte_items_test;

namespace {

// count routes "band:route" spread over bands from firstBand, perBand routes each, numbered
// from firstRoute.
std::string RouteList(int count, int firstBand, int perBand, int firstRoute)
{
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? ", " : "") + std::to_string(firstBand + i / perBand) + ":" + std::to_string(firstRoute + i);
    return list;
}

std::string Generation(int bandInfoVersion, const std::string& primary, const std::string& secondary = std::string())
{
    std::string lte = "BandInfoVersion = " + std::to_string(bandInfoVersion) + "\nPrimaryRoutes = " + primary + "\n";
    if (!secondary.empty())
        lte += "SecondaryRoutes = " + secondary + "\n";
    return lte;
}

class LtePathLossCaBatchTest : public CLteItemsTestBase {
protected:
    // The counts each batch command carried, "type1=65;type2=0" per command.
    static std::vector<std::string> Splits(const std::string& function)
    {
        std::vector<std::string> splits;
        for (const std::string& detail : DetailsOf(function)) {
            const auto from = detail.find("type1=");
            const auto to = detail.find(";tpc=");
            splits.push_back(detail.substr(from, to - from));
        }
        return splits;
    }
};

TEST_F(LtePathLossCaBatchTest, BatchSplitsSeenByTheTarget)
{
    struct SCase {
        const char* what;
        std::string lte;
        bool v3;
        std::vector<std::string> splits;
    };
    const SCase cases[] = {
        {"V2: 70 type-1 routes", Generation(2, RouteList(70, 1, 14, 0)), false, {"type1=65;type2=0", "type1=5;type2=0"}},
        {"V2: 6 type-2 routes", Generation(2, "none", RouteList(6, 1, 6, 1)), false,
         {"type1=0;type2=5", "type1=0;type2=1"}},
        // Type-2 routes come after the type-1 routes of their band; 60 x 770 + 10130 > 51200.
        {"V2: 60 type-1 routes and one type-2 route", Generation(2, RouteList(60, 1, 12, 0), "5:100"), false,
         {"type1=60;type2=0", "type1=0;type2=1"}},
        {"V2: one type-1 route, then type-2 routes up to 51200 bytes", Generation(2, "1:0", RouteList(6, 1, 6, 1)),
         false, {"type1=1;type2=4", "type1=0;type2=2"}},
        {"V3: 60 type-1 routes", Generation(3, RouteList(60, 1, 4, 0)), true, {"type1=57;type2=0", "type1=3;type2=0"}},
        {"V3: 4 type-2 routes", Generation(3, "none", RouteList(4, 1, 2, 1)), true,
         {"type1=0;type2=3", "type1=0;type2=1"}},
        {"V3: 20 type-1 routes and one type-2 route", Generation(3, RouteList(20, 1, 4, 0), "1:50"), true,
         {"type1=20;type2=1"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(LteProfile(c.lte));
        const std::string read = c.v3 ? "QuilCore_LTE_GetCaRouteBatchV3" : "QuilCore_LTE_GetCaRouteBatchV2";
        const std::string write = c.v3 ? "QuilCore_LTE_SetCaRouteBatchV3" : "QuilCore_LTE_SetCaRouteBatchV2";
        std::unique_ptr<CLtePathLossCaV2> item;
        if (c.v3)
            item = std::make_unique<CLtePathLossCaV3>();
        else
            item = std::make_unique<CLtePathLossCaV2>();
        ASSERT_EQ(item->UploadFromFlash(), 0) << item->GetMessage().toStdString();
        EXPECT_EQ(Splits(read), c.splits);
        ASSERT_EQ(item->DownloadToFlash(), 0);
        EXPECT_EQ(Splits(write), c.splits);
        EXPECT_TRUE(DetailsOf(write).front().find(c.v3 ? "ordinal=11163" : "ordinal=11128") != std::string::npos);
    }
}

TEST_F(LtePathLossCaBatchTest, DownloadOfSomeRoutesChangesOnlyThose)
{
    ConnectWith(LteProfile(Generation(2, "7:10, 7:11, 7:12, 3:30", "7:40")));
    CLtePathLossCaV2 before;
    ASSERT_EQ(before.UploadFromFlash(), 0);

    // Route 11 is the type-1 route of CA index 1 of band 7, route 40 the type-2 route of CA index 0.
    CLtePathLossCaV2 item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[LTE BAND7 Route CA0 RX loss]\n"
                                                "RX loss lpm mode5 = 1,2,3\n"
                                                "[LTE BAND7 Route NCCA0 RXD loss]\n"
                                                "RX srx path2 gbg loss for hpm mode5,4 = -1\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_TRUE(item.IsRouteValid(11));
    EXPECT_TRUE(item.IsRouteValid(40));
    EXPECT_FALSE(item.IsRouteValid(10));
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(Splits("QuilCore_LTE_SetCaRouteBatchV2"), (std::vector<std::string>{"type1=1;type2=1"}));

    CLtePathLossCaV2 after;
    ASSERT_EQ(after.UploadFromFlash(), 0);
    for (int route : {10, 12, 30})
        EXPECT_EQ(after.GetRecordBytes(route), before.GetRecordBytes(route)) << route;
    const QByteArray changed = after.GetRecordBytes(11);
    EXPECT_NE(changed, before.GetRecordBytes(11));
    // A loss key of 3 values: those 3, zeros for the other 12 points. Main loss of point f,
    // power mode lpm (1), mode 5 sits at 34 + ((f * 2 + 1) * 6 + 5) * 2.
    EXPECT_EQ(Int16At(changed, 34 + (1 * 6 + 5) * 2), 32);
    EXPECT_EQ(Int16At(changed, 34 + ((2 * 2 + 1) * 6 + 5) * 2), 96);
    EXPECT_EQ(Int16At(changed, 34 + ((3 * 2 + 1) * 6 + 5) * 2), 0);
    // Diversity gain-by-gain loss, point 0, hpm, srx path 2, modes 5 and 4: 5794 + ((1 * 6 + 5) * 6 + 4) * 2.
    EXPECT_EQ(Int16At(after.GetRecordBytes(40), 5794 + ((1 * 6 + 5) * 6 + 4) * 2), -32);
    EXPECT_EQ(after.GetRecordBytes(11).left(4), QByteArray("\x07\x00\x0b\x00", 4));

    // Only the routes loaded are written back to a file.
    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_TRUE(out->SectionExists("LTE BAND7 Route CA0 RXD loss"));
    EXPECT_TRUE(out->SectionExists("LTE BAND7 Route NCCA0 RX loss"));
    EXPECT_FALSE(out->SectionExists("LTE BAND7 RX loss"));
    EXPECT_FALSE(out->SectionExists("LTE BAND7 Route CA1 RX loss"));
    EXPECT_EQ(out->ReadInteger("LTE BAND7 Route CA0 RXD loss", "Route", -1), 11);
    EXPECT_TRUE(out->KeyExists("LTE BAND7 Route NCCA0 RXD loss", "RX srx path1 partial on loss for lpm mode5"));
    EXPECT_FALSE(out->KeyExists("LTE BAND7 Route NCCA0 RXD loss", "RX srx path1 partial on loss for lpm mode6"));
}

TEST_F(LtePathLossCaBatchTest, V3KeysLandInTheirLossPairs)
{
    ConnectWith(LteProfile(Generation(3, "7:10", "7:20")));
    CLtePathLossCaV3 item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[LTE BAND7 RX loss]\n"
                                                "RX loss lpm mode6 = 1,2\nRX loss hpm mode6 = 3\n"
                                                "[LTE BAND7 Route NCCA0 RXD loss]\n"
                                                "RX srx path2 partial on loss for hpm mode6 = 4\n"
                                                "RX srx path2 gbg loss for lpm mode6,5 = 5\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    const QByteArray type1 = item.GetRecordBytes(10);
    // Point 0 main path, seventh pair: lpm, then hpm; point 1 follows 56 bytes on.
    EXPECT_EQ(Int16At(type1, 34 + 6 * 4), 32);
    EXPECT_EQ(Int16At(type1, 34 + 6 * 4 + 2), 96);
    EXPECT_EQ(Int16At(type1, 34 + 56 + 6 * 4), 64);
    const QByteArray type2 = item.GetRecordBytes(20);
    // Diversity path of point 0 at 448; partial-on pair 7 + 6 (hpm half), gbg pair 14 + 49 + 7 * 6 + 5.
    EXPECT_EQ(Int16At(type2, 34 + 448 + 13 * 4 + 2), 128);
    EXPECT_EQ(Int16At(type2, 34 + 448 + 110 * 4), 160);
}

TEST_F(LtePathLossCaBatchTest, RouteIndexesBeyondTheRecordsAreRefused)
{
    struct SCase {
        const char* what;
        std::string lte;
        bool v3;
        const char* message;
    };
    const SCase cases[] = {
        {"V3 route 110", Generation(3, "1:5, 3:110"), true, "The route number(110)is over the max support route num(110)"},
        {"V2 route 576", Generation(2, "1:5, 3:576"), false, "The number(576)is over the max support route num(576)"},
        {"V5 route 862", Generation(4, "1:5, 3:862"), true, "The route number(862)is over the max support route num(862)"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(LteProfile(c.lte));
        std::unique_ptr<CLtePathLossCaV2> item;
        if (std::string(c.what).rfind("V5", 0) == 0)
            item = std::make_unique<CLtePathLossCaV5>();
        else if (c.v3)
            item = std::make_unique<CLtePathLossCaV3>();
        else
            item = std::make_unique<CLtePathLossCaV2>();
        auto in = OpenIni(QString::fromUtf8("in.ini"), "[LTE BAND1 RX loss]\n[LTE BAND3 RX loss]\n");
        EXPECT_EQ(item->ReadFromFile(in.get()), 1);
        EXPECT_EQ(item->GetMessage(), c.message);
        EXPECT_TRUE(item->IsRouteValid(5));  // read before the refused route
        auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
        EXPECT_EQ(item->WriteToFile(out.get()), 1);
        EXPECT_EQ(item->GetMessage(), c.message);
        // The upload refuses the route list before sending anything.
        EXPECT_EQ(item->UploadFromFlash(), 1);
        EXPECT_EQ(item->GetMessage(), c.message);
        EXPECT_EQ(CountOf(c.v3 ? "QuilCore_LTE_GetCaRouteBatchV3" : "QuilCore_LTE_GetCaRouteBatchV2"), 0);
    }
}

TEST_F(LtePathLossCaBatchTest, RepliesAreCheckedBeforeTheyIndex)
{
    struct SCase {
        const char* what;
        const char* settings;
        const char* message;
    };
    const SCase cases[] = {
        {"a route without a record", "ReplyRouteOffset = 600",
         "The number(605)is over the max support route num(576)"},
        {"more entries than a batch holds", "ReplyExtraEntries = 100",
         "The target returned 101 entries of type-1 routes in one batch; the batch holds at most 65."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(LteProfile(Generation(2, "1:5"), "LTE items test phone", std::string("[LteItems]\n") + c.settings));
        CLtePathLossCaV2 item;
        EXPECT_EQ(item.UploadFromFlash(), 1);
        EXPECT_EQ(item.GetMessage(), c.message);
        EXPECT_FALSE(item.IsDataValid());
    }
}

TEST_F(LtePathLossCaBatchTest, FailuresAndRefusals)
{
    ConnectWith(LteProfile(Generation(2, "1:5, 1:6")));
    CLtePathLossCaV2 item;
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    InjectFaults("QuilCore_LTE_GetCaRouteBatchV2=5");
    EXPECT_EQ(item.UploadFromFlash(), 3);
    EXPECT_EQ(item.GetMessage(), QString::fromUtf8("QUIL_RESULT = ") + ErrorText(QUIL_CORE_TIMEOUT));
    EXPECT_FALSE(item.IsDataValid());

    InjectFaults("QUIL_ERf_GetBandInfoV2_r=1");
    CLteCapability::Reset();
    CLtePathLossCaV2 noRoutes;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[LTE BAND1 RX loss]\n");
    EXPECT_FALSE(noRoutes.IsAnyPathLossSectionExist(in.get()));
    EXPECT_EQ(noRoutes.GetMessage(), "Fail to get the RX route Info");
    EXPECT_EQ(noRoutes.ReadFromFile(in.get()), 51);
    EXPECT_EQ(noRoutes.GetMessage(), "Fail to get the RX route Info");
    EXPECT_EQ(noRoutes.UploadFromFlash(), 1);
    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    EXPECT_EQ(noRoutes.WriteToFile(out.get()), 1);
    EXPECT_EQ(noRoutes.GetMessage(), "Fail to get the RX route Info");
}

TEST_F(LtePathLossCaBatchTest, RoundTripsThroughTheTarget)
{
    const auto bytes = [](CLtePathLossCaV2& item, std::initializer_list<int> routes) {
        QByteArray all;
        for (int route : routes)
            all += item.GetRecordBytes(route);
        return all;
    };
    const std::string v2 = Generation(2, "1:0, 1:1, 3:30", "3:31");
    ExpectRoundTrip<CLtePathLossCaV2>(LteProfile(v2, "LTE phone A"), LteProfile(v2, "LTE phone B"),
                                      [&](CLtePathLossCaV2& item) { return bytes(item, {0, 1, 30, 31}); });
    const std::string v3 = Generation(3, "1:0, 1:1, 3:30", "3:31");
    ExpectRoundTrip<CLtePathLossCaV3>(LteProfile(v3, "LTE phone A"), LteProfile(v3, "LTE phone B"),
                                      [&](CLtePathLossCaV3& item) { return bytes(item, {0, 1, 30, 31}); });
    // Band information version 4, the default target's, with routes up to 861.
    const std::string v5 = Generation(4, "1:10, 3:30, 7:861", "7:500");
    ExpectRoundTrip<CLtePathLossCaV5>(LteProfile(v5, "LTE phone A"), LteProfile(v5, "LTE phone B"),
                                      [&](CLtePathLossCaV5& item) { return bytes(item, {10, 30, 861, 500}); });
}

}  // namespace
