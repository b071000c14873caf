// The LTE TPC items: per band and kind (normal, HRM, filter mode), and per TX route and kind
// in batches (CA V2 and V3). Value forms of the keys, kinds and masks, batch splits, route
// limits, and a round trip of each form through the simulated target.
#include <cstring>

#include "items/lte/CLteTpc.h"
#include "items/lte/CLteTpcCaV2.h"
#include "items/lte/CLteTpcCaV3.h"
#include "LteItemsTest.h"

using namespace general_items_test;
using namespace lte_items_test;

namespace {

// Version 0 with all three kinds: HRM on band 3, filter mode on bands 1 and 3.
const std::string kBandTpc =
    "BandInfoVersion = 0\nBands = 1, 3, 7\nFeatures = Offset68, Offset80, Offset104, Offset132, Offset136\n"
    "TxBandsEx = 3\nTxBands = 1, 3\n";

std::string RouteTpc(int version, const std::string& routes)
{
    return "BandInfoVersion = " + std::to_string(version) + "\nTxCaRoutes = " + routes + "\n";
}

// count TX routes of band 1, numbered from 0, with the given kind mask.
std::string ManyRoutes(int count, int mask)
{
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? ", " : "") + std::string("1:") + std::to_string(i) + ":" + std::to_string(mask);
    return list;
}

class LteTpcTest : public CLteItemsTestBase {
protected:
    static std::vector<std::string> TpcCounts(const std::string& function)
    {
        std::vector<std::string> counts;
        for (const std::string& detail : DetailsOf(function))
            counts.push_back(detail.substr(detail.find("tpc=")).substr(0, detail.substr(detail.find("tpc=")).find(';')));
        return counts;
    }
};

TEST_F(LteTpcTest, BandKeyValues)
{
    ConnectWith(LteProfile(kBandTpc));
    CLteTpc item;
    auto in = OpenIni(QString::fromUtf8("in.ini"),
                      "[LTE BAND1 TPC]\n"
                      "Pa control pa mode = H,M,L,X\n"
                      "Pa control dc2dc level = 1.85V,7V,abc\n"
                      "Hysteresis start = -0.04,1\n"
                      "Pa control pa gain = -0.04\n"
                      "Pa control prf = 23.5,-1.25\n"
                      "Pa control vbias dac = 65535\n"
                      "Pa control vm0 = 255,-2\n"
                      "Tx compensation pa gain earfcn = 18300,0\n"
                      "Tx compensation pa gain pa high temperature 1 = -0.04\n"
                      "[LTE BAND3 TPC]\n"
                      "Temperature Index = 2\n"
                      "Tx compensation power detector pa high = 1\n"
                      "Tx compensation power detector pa high temperature 2 = 9\n"
                      "Tx compensation power detector pa low temperature 2 = 2\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    const SLteTpcBandRecord& b1 = item.GetRecord(0, 0);
    EXPECT_EQ(b1.normalTempIndex, 3);  // "Temperature Index" missing: 4
    EXPECT_EQ(b1.paMode[3], 1);
    EXPECT_EQ(b1.dc2dcLevel[0], 19);
    EXPECT_EQ(b1.dc2dcLevel[1], 50);
    EXPECT_EQ(b1.dc2dcLevel[2], 1);
    EXPECT_EQ(b1.hysteresisStart0, -1);
    EXPECT_EQ(b1.hysteresisStart1, 32);
    EXPECT_EQ(b1.paGain[0], -1);
    EXPECT_EQ(b1.pRf[0], 235);
    EXPECT_EQ(b1.pRf[1], -12);
    EXPECT_EQ(b1.vBiasDac[0], -1);
    EXPECT_EQ(b1.vm0[0], -1);
    EXPECT_EQ(b1.ulFreq[0], 19500);
    EXPECT_EQ(b1.ulFreq[1], 0);
    EXPECT_EQ(b1.paHighPaGain[0][0], -1);
    // The plain key of the normal-temperature row wins over the row's own key.
    const SLteTpcBandRecord& b3 = item.GetRecord(0, 2);
    EXPECT_EQ(b3.paHighPd[1][0], 32);
    EXPECT_EQ(b3.paLowPd[1][0], 64);
    EXPECT_TRUE(item.IsBandValid(0, 0));
    EXPECT_FALSE(item.IsBandValid(0, 6));  // band 7: no section

    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    const char* s = "LTE BAND1 TPC";
    EXPECT_EQ(out->ReadInteger(s, "Temperature Index", -1), 4);
    EXPECT_EQ(out->ReadString(s, "Pa control pa mode", ""), "H,M,L,M,H,H,H,H");
    EXPECT_EQ(out->ReadString(s, "Pa control dc2dc level", ""), "1.9V,5.0V,0.1V,0.9V,0.9V,0.9V,0.9V,0.9V");
    EXPECT_EQ(out->ReadString(s, "Hysteresis start", ""), "-0.03125,1.00000");
    EXPECT_EQ(out->ReadString(s, "Pa control pa gain", ""),
              "2047.96875,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000");
    EXPECT_EQ(out->ReadString(s, "Pa control prf", ""), "23.5,-1.2,0.0,0.0,0.0,0.0,0.0,0.0");
    EXPECT_EQ(out->ReadString(s, "Pa control vbias dac", ""), "65535,0,0,0,0,0,0,0");
    EXPECT_EQ(out->ReadString(s, "Pa control vm0", ""), "255,254,0,0,0,0,0,0");
    EXPECT_EQ(out->ReadString(s, "Tx compensation pa gain frequency(100KHz)", ""),
              "19500,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_FALSE(out->KeyExists(s, "Tx compensation pa gain earfcn"));
    EXPECT_TRUE(out->KeyExists("LTE BAND3 TPC", "Tx compensation power detector pa high temperature 8"));
    EXPECT_FALSE(out->KeyExists("LTE BAND3 TPC", "Tx compensation power detector pa high"));
    // The kinds' sections of the bands in their lists.
    EXPECT_TRUE(out->SectionExists("LTE BAND3 HRM TPC"));
    EXPECT_FALSE(out->SectionExists("LTE BAND1 HRM TPC"));
    EXPECT_TRUE(out->SectionExists("LTE BAND1 FILTER MODE TPC"));
    EXPECT_FALSE(out->SectionExists("LTE BAND7 FILTER MODE TPC"));
}

TEST_F(LteTpcTest, BandItemWrittenFreshAndKindsWithoutTransfer)
{
    // No HRM or filter mode, and the normal kind not moved by the TPC commands.
    ConnectWith(LteProfile("BandInfoVersion = 0\nBands = 1, 3\nFeatures = Offset68"));
    CLteTpc item;
    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadInteger("LTE BAND3 TPC", "Temperature Index", -1), 1);
    EXPECT_EQ(out->ReadString("LTE BAND3 TPC", "Pa control dc2dc level", ""), "0.2V,0.2V,0.2V,0.2V,0.2V,0.2V,0.2V,0.2V");
    EXPECT_FALSE(out->SectionExists("LTE BAND3 HRM TPC"));

    ASSERT_EQ(item.UploadFromFlash(), 0);
    EXPECT_EQ(CountOf("QuilCore_LTE_GetTpc"), 0);
    EXPECT_TRUE(item.IsBandValid(0, 0));
    EXPECT_TRUE(item.IsBandValid(0, 2));
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(CountOf("QuilCore_LTE_SetTpc"), 0);

    // An HRM section of a normal band is found, but read only where HRM mode is kept.
    auto hrm = OpenIni(QString::fromUtf8("hrm.ini"), "[LTE BAND3 HRM TPC]\nPa control level = 5\n");
    CLteTpc reader;
    EXPECT_TRUE(reader.IsAnyTpcSectionExist(hrm.get()));
    ASSERT_EQ(reader.ReadFromFile(hrm.get()), 0);
    EXPECT_FALSE(reader.IsBandValid(1, 2));
    EXPECT_FALSE(reader.IsDataValid());
}

TEST_F(LteTpcTest, BandKindsUseTheirCommands)
{
    ConnectWith(LteProfile(kBandTpc));
    CLteTpc item;
    ASSERT_EQ(item.UploadFromFlash(), 0);
    EXPECT_EQ(DetailsOf("QuilCore_LTE_GetTpc").size(), 3u);
    EXPECT_EQ(DetailsOf("QuilCore_LTE_GetTpcHrm"), (std::vector<std::string>{"md=0;ordinal=11112;kind=hrm;band=3"}));
    EXPECT_EQ(DetailsOf("QuilCore_LTE_GetTpcFilterMode").size(), 2u);
    EXPECT_TRUE(item.IsBandValid(1, 2));
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(DetailsOf("QuilCore_LTE_SetTpcHrm"), (std::vector<std::string>{"md=0;ordinal=11114;kind=hrm;band=3"}));
    EXPECT_EQ(DetailsOf("QuilCore_LTE_SetTpcFilterMode").front(), "md=0;ordinal=11110;kind=filter;band=1");
    EXPECT_EQ(DetailsOf("QuilCore_LTE_SetTpc").front(), "md=0;ordinal=11013;kind=normal;band=1");

    InjectFaults("QuilCore_LTE_GetTpcHrm=5");
    EXPECT_EQ(item.UploadFromFlash(), 3);
    EXPECT_TRUE(item.IsDataValid());  // the normal kind was read before
    InjectFaults("QUIL_ERf_GetRfCapability_r=1");
    CLteCapability::Reset();
    CLteTpc noBands;
    EXPECT_EQ(noBands.UploadFromFlash(), 1);
    EXPECT_EQ(noBands.GetMessage(), "Failed to get LTE band support.");
}

TEST_F(LteTpcTest, RouteBatchesAndKinds)
{
    ConnectWith(LteProfile(RouteTpc(2, ManyRoutes(33, 1))));
    CLteTpcCaV2 item;
    ASSERT_EQ(item.UploadFromFlash(), 0);
    EXPECT_EQ(TpcCounts("QuilCore_LTE_GetCaRouteBatchV2"), (std::vector<std::string>{"tpc=32", "tpc=1"}));
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(TpcCounts("QuilCore_LTE_SetCaRouteBatchV2"), (std::vector<std::string>{"tpc=32", "tpc=1"}));

    ConnectFresh(LteProfile(RouteTpc(2, ManyRoutes(32, 1))));
    CLteTpcCaV2 exact;
    ASSERT_EQ(exact.UploadFromFlash(), 0);
    EXPECT_EQ(TpcCounts("QuilCore_LTE_GetCaRouteBatchV2"), (std::vector<std::string>{"tpc=32"}));

    // Route 30 of band 3 has the plain and the CCA filter kinds (mask 9), route 70 of band 7
    // the filter and CCA kinds with CA index 1 (mask 6).
    ConnectFresh(LteProfile(RouteTpc(2, "3:30:9, 7:70:6:2")));
    CLteTpcCaV2 masked;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[LTE BAND3 TPC]\nRoute = 77\nPa control level = 3\n"
                                                "[LTE BAND3 FILTER TPC]\nPa control level = 4\n"
                                                "[LTE BAND7 Route CA1 CCA TPC]\nPa control pga-g12a pa gain = -1\n");
    EXPECT_TRUE(masked.IsAnyTpcSectionExist(in.get()));
    ASSERT_EQ(masked.ReadFromFile(in.get()), 0);
    EXPECT_TRUE(masked.IsRecordValid(30, 0));
    EXPECT_FALSE(masked.IsRecordValid(30, 1));  // a kind the route lacks, section or not
    EXPECT_TRUE(masked.IsRecordValid(70, 2));
    SLteTpcRouteRecordV2 plain;
    std::memcpy(&plain, masked.GetRecordBytes(30, 0).constData(), sizeof(plain));
    EXPECT_EQ(plain.txRoute, 30);  // the file's "Route" never names another slot
    EXPECT_EQ(plain.band, 3);
    EXPECT_EQ(plain.paControlLevel, 3);
    SLteTpcRouteRecordV2 cca;
    std::memcpy(&cca, masked.GetRecordBytes(70, 2).constData(), sizeof(cca));
    EXPECT_EQ(cca.kindFlags, 2);
    EXPECT_EQ(cca.pga12aPaGain, -32);
    ASSERT_EQ(masked.DownloadToFlash(), 0);
    EXPECT_EQ(TpcCounts("QuilCore_LTE_SetCaRouteBatchV2"), (std::vector<std::string>{"tpc=2"}));

    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    ASSERT_EQ(masked.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadInteger("LTE BAND3 TPC", "Route", -1), 30);
    EXPECT_EQ(out->ReadString("LTE BAND7 Route CA1 CCA TPC", "Pa control pga-g12a pa gain", ""), "2047");
    EXPECT_FALSE(out->SectionExists("LTE BAND3 FILTER TPC"));
    EXPECT_FALSE(out->SectionExists("LTE BAND3 CCA FILTER TPC"));  // in the mask, but not loaded
}

TEST_F(LteTpcTest, RouteRecordsKeepFifteenPoints)
{
    ConnectWith(LteProfile(RouteTpc(3, "3:30:1, 7:70:1")));
    CLteTpcCaV3 item;
    auto in = OpenIni(QString::fromUtf8("in.ini"),
                      "[LTE BAND3 TPC]\n"
                      "Tx compensation pa gain frequency(100KHz) = 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21\n"
                      "Tx compensation pa gain earfcn = 19300\n"
                      "[LTE BAND7 TPC]\n"
                      "Tx compensation pa gain frequency(100KHz) = 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21\n"
                      "Tx compensation power detector pa low temperature 8 = 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    item.SetCapabilityVersion(3);
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    // The EARFCN list wins and converts with band 3's uplink row: 17100 + (19300 - 19200).
    EXPECT_EQ(out->ReadString("LTE BAND3 TPC", "Tx compensation pa gain frequency(100KHz)", ""),
              "17200,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    // A route record keeps 15 points: a list of 21 comes back as its first 15 and six zeros.
    EXPECT_EQ(out->ReadString("LTE BAND7 TPC", "Tx compensation pa gain frequency(100KHz)", ""),
              "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,0,0,0,0,0,0");
    EXPECT_EQ(out->ReadString("LTE BAND7 TPC", "Tx compensation power detector pa low temperature 8", ""),
              "1.00000,2.00000,3.00000,4.00000,5.00000,6.00000,7.00000,8.00000,9.00000,10.00000,11.00000,12.00000,"
              "13.00000,14.00000,15.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000");
    EXPECT_EQ(out->ReadString("LTE BAND3 TPC", "Pa control vm0", ""), "0,0,0,0,0,0,0,0");
    EXPECT_TRUE(out->KeyExists("LTE BAND3 TPC", "Pa control pga-g12b pa gain"));

    auto v4 = OpenIni(QString::fromUtf8("v4.ini"), QByteArray(""));
    item.SetCapabilityVersion(4);
    ASSERT_EQ(item.WriteToFile(v4.get()), 0);
    for (const char* key : {"Pa control vm0", "Pa control vm1", "Pa control pga-g12a pa gain",
                            "Pa control pga-g12b pa gain"})
        EXPECT_FALSE(v4->KeyExists("LTE BAND3 TPC", key)) << key;
}

TEST_F(LteTpcTest, RouteLimitsAndEmptyRouteLists)
{
    // V3 keeps 150 route slots; the band information of version 4 lists route 150.
    ConnectWith(LteProfile(RouteTpc(4, "1:5:1, 3:150:1")));
    const QString message = QString::fromUtf8("The route number(150)is over the max support route num(150)");
    CLteTpcCaV3 item;
    EXPECT_EQ(item.UploadFromFlash(), 1);
    EXPECT_EQ(item.GetMessage(), message);
    EXPECT_EQ(CountOf("QuilCore_LTE_GetCaRouteBatchV3"), 0);
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[LTE BAND1 TPC]\n[LTE BAND3 TPC]\n");
    EXPECT_EQ(item.ReadFromFile(in.get()), 1);
    EXPECT_TRUE(item.IsRecordValid(5, 0));
    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    EXPECT_EQ(item.WriteToFile(out.get()), 1);
    EXPECT_EQ(item.GetMessage(), message);

    // A reply naming a route without a slot.
    ConnectFresh(LteProfile(RouteTpc(2, "1:5:1"), "LTE items test phone", "[LteItems]\nReplyRouteOffset = 300\n"));
    CLteTpcCaV2 replied;
    EXPECT_EQ(replied.UploadFromFlash(), 1);
    EXPECT_EQ(replied.GetMessage(), "The route number(305)is over the max support route num(256)");

    // No routes: nothing is sent, and an upload loads nothing.
    ConnectFresh(LteProfile(RouteTpc(2, "1:5:1")));
    CLteTpcCaV2 loaded;
    ASSERT_EQ(loaded.UploadFromFlash(), 0);
    ConnectFresh(LteProfile(RouteTpc(2, "none")));
    EXPECT_EQ(loaded.DownloadToFlash(), 0);
    EXPECT_EQ(loaded.UploadFromFlash(), 0);
    EXPECT_FALSE(loaded.IsDataValid());
    EXPECT_EQ(CountOf("QuilCore_LTE_SetCaRouteBatchV2") + CountOf("QuilCore_LTE_GetCaRouteBatchV2"),
              0);

    InjectFaults("QUIL_ERf_GetBandInfoV2_r=1");
    CLteCapability::Reset();
    CLteTpcCaV2 noRoutes;
    EXPECT_EQ(noRoutes.UploadFromFlash(), 1);
    EXPECT_EQ(noRoutes.GetMessage(), "Failed to get TX route info.");
    EXPECT_EQ(noRoutes.ReadFromFile(in.get()), 51);
    EXPECT_EQ(noRoutes.GetMessage(), "Fail to get the TX route Info");
}

TEST_F(LteTpcTest, RoundTripsThroughTheTarget)
{
    ExpectRoundTrip<CLteTpc>(LteProfile(kBandTpc, "LTE phone A"), LteProfile(kBandTpc, "LTE phone B"),
                             [](CLteTpc& item) {
                                 QByteArray bytes;
                                 for (int kind = 0; kind < CLteTpc::kKinds; ++kind)
                                     for (int i = 0; i < 7; ++i)
                                         if (item.IsBandValid(kind, i))
                                             bytes += Bytes(item.GetRecord(kind, i));
                                 return bytes;
                             });
    const auto routeBytes = [](CLteTpcCaV2& item) {
        QByteArray bytes;
        for (int route : {3, 30, 70})
            for (int kind = 0; kind < CLteTpcCaV2::kRouteKinds; ++kind)
                if (item.IsRecordValid(route, kind))
                    bytes += item.GetRecordBytes(route, kind);
        return bytes;
    };
    const std::string routes = "3:3:15, 7:70:5:2, 1:30:2";
    ExpectRoundTrip<CLteTpcCaV2>(LteProfile(RouteTpc(2, routes), "LTE phone A"),
                                 LteProfile(RouteTpc(2, routes), "LTE phone B"), routeBytes);
    for (int version : {3, 4}) {
        SCOPED_TRACE(version);
        ExpectRoundTrip<CLteTpcCaV3>(
            LteProfile(RouteTpc(version, routes), "LTE phone A"), LteProfile(RouteTpc(version, routes), "LTE phone B"),
            [&](CLteTpcCaV3& item) { return routeBytes(item); }, nullptr,
            [version](CLteTpcCaV3& item) { item.SetCapabilityVersion(static_cast<std::uint8_t>(version)); });
    }
}

}  // namespace
