// The LTE RX path-loss items of targets without route batches: by band (no carrier aggregation)
// and by route of the first CA generation. Value forms, sections, refusals, route limits and a
// round trip of each through the simulated target.
#include "items/lte/CLtePathLoss.h"
#include "items/lte/CLtePathLossCa.h"
#include "LteItemsTest.h"

using namespace general_items_test;
using namespace lte_items_test;

namespace {

const std::string kBandProfile = "BandInfoVersion = 0";
// Band 3: a single-band route (group 0) and an NCCA route (group 3); band 7: a CA0 route.
const std::string kCaProfile =
    "BandInfoVersion = 0\nCaVersion = 1\nFeatures = Offset68, Offset80, Offset104, CaFourGroups\n"
    "CaEntry = 0: 3: 1: S3, 3A-7A\nCaEntry = 3: 3: 2: 3A-7A\nCaEntry = 1: 7: 3: 3A-7A, 7A-3A\n";

class LtePathLossTest : public CLteItemsTestBase {};

TEST_F(LtePathLossTest, BandLossValuesAreRoundedToQ5)
{
    ConnectWith(LteProfile(kBandProfile));
    CLtePathLoss item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[LTE BAND1 RX loss]\n"
                                                "DL Frequency = -1,21100\n"
                                                "Temperature 0 RX loss mode0 = -0.0468,0.015625,-0.015625\n"
                                                "Temperature 7 RX loss mode5 = 1.5\n");
    EXPECT_TRUE(item.IsAnyPathLossSectionExist(in.get()));
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    const SLteRxPathLossBandRecord& r = item.GetRecord(0);
    EXPECT_EQ(r.mainLoss[0][0][0], -1);
    EXPECT_EQ(r.mainLoss[0][1][0], 1);
    EXPECT_EQ(r.mainLoss[0][2][0], -1);
    EXPECT_EQ(r.mainLoss[7][0][5], 48);
    EXPECT_EQ(r.mainDlFrequency[0], 65535);
    EXPECT_EQ(r.mainDlFrequency[2], 0);
    // No RXD section: a zero diversity part, and the band counts as loaded.
    EXPECT_EQ(r.divLoss[0][0][0], 0);
    EXPECT_TRUE(item.IsBandValid(0));
    EXPECT_FALSE(item.IsBandValid(2));

    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("LTE BAND1 RX loss", "Temperature 0 RX loss mode0", ""),
              "-0.03125,0.03125,-0.03125,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,"
              "0.00000,0.00000,0.00000");
    EXPECT_EQ(out->ReadString("LTE BAND1 RX loss", "DL Frequency", ""), "65535,21100,0,0,0,0,0,0,0,0,0,0,0,0,0");
    // Every supported band is written, loaded or not, with its chip id.
    for (const char* section : {"LTE BAND3 RX loss", "LTE BAND41 RXD loss"}) {
        EXPECT_EQ(out->ReadString(section, "Temperature 3 RX loss mode2", ""),
                  "0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000,"
                  "0.00000,0.00000,0.00000")
            << section;
        EXPECT_EQ(out->ReadString(section, "RF Chip ID", ""), "QSIM_LTE_RF_24976") << section;
    }
    EXPECT_FALSE(out->SectionExists("LTE BAND2 RX loss"));
}

TEST_F(LtePathLossTest, ShortListsLeaveZerosNotTheValuesLoadedBefore)
{
    ConnectWith(LteProfile(kBandProfile));
    CLtePathLoss item;
    auto full = OpenIni(QString::fromUtf8("full.ini"), "[LTE BAND1 RX loss]\n"
                                                    "DL Frequency = 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n"
                                                    "Temperature 2 RX loss mode3 = 1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\n");
    ASSERT_EQ(item.ReadFromFile(full.get()), 0);
    EXPECT_EQ(item.GetRecord(0).mainDlFrequency[14], 15);
    auto shortLists = OpenIni(QString::fromUtf8("short.ini"), "[LTE BAND1 RX loss]\n"
                                                           "DL Frequency = 7,8\n"
                                                           "Temperature 2 RX loss mode3 = 2\n");
    ASSERT_EQ(item.ReadFromFile(shortLists.get()), 0);
    const SLteRxPathLossBandRecord& r = item.GetRecord(0);
    EXPECT_EQ(r.mainDlFrequency[1], 8);
    EXPECT_EQ(r.mainDlFrequency[2], 0);
    EXPECT_EQ(r.mainDlFrequency[14], 0);
    EXPECT_EQ(r.mainLoss[2][0][3], 64);
    EXPECT_EQ(r.mainLoss[2][1][3], 0);
}

TEST_F(LtePathLossTest, BandsBeyond44HaveNoRecord)
{
    ConnectWith(LteProfile("BandInfoVersion = 0\nBands = 3, 45"));
    CLtePathLoss item;
    ASSERT_EQ(item.UploadFromFlash(), 0);
    EXPECT_EQ(DetailsOf("QuilCore_LTE_GetRxPathLoss"), (std::vector<std::string>{"md=0;ordinal=11039;band=3"}));
    // This item records its reads too.
    EXPECT_EQ(CountOf("QUIL_MISC_CalDataIntegrity_StartRec_Ex_r"), 1);
    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_TRUE(out->SectionExists("LTE BAND3 RX loss"));
    EXPECT_FALSE(out->SectionExists("LTE BAND45 RX loss"));
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(DetailsOf("QuilCore_LTE_SetRxPathLoss"), (std::vector<std::string>{"md=0;ordinal=11037;band=3"}));
}

TEST_F(LtePathLossTest, BandRefusalsAndFailures)
{
    ConnectWith(LteProfile(kBandProfile));
    CLtePathLoss item;
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    auto other = OpenIni(QString::fromUtf8("other.ini"), "[LTE BAND2 RX loss]\n");
    EXPECT_FALSE(item.IsAnyPathLossSectionExist(other.get()));
    EXPECT_EQ(item.ReadFromFile(other.get()), 51);

    // The second band's read fails: the first stays loaded.
    InjectFaults("QuilCore_LTE_GetRxPathLoss=5@2");
    EXPECT_EQ(item.UploadFromFlash(), 3);
    EXPECT_EQ(item.GetMessage(), QString::fromUtf8("QUIL_RESULT = ") + ErrorText(QUIL_CORE_TIMEOUT));
    EXPECT_TRUE(item.IsBandValid(0));
    EXPECT_FALSE(item.IsBandValid(2));
    EXPECT_TRUE(item.IsDataValid());

    InjectFaults("QUIL_ERf_GetRfCapability_r=1");
    CLteCapability::Reset();
    CLtePathLoss noBands;
    EXPECT_EQ(noBands.UploadFromFlash(), 1);
    EXPECT_EQ(noBands.GetMessage(), "Faid to get lte support band.");
    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    EXPECT_EQ(noBands.WriteToFile(out.get()), 1);
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[LTE BAND1 RX loss]\n");
    EXPECT_EQ(noBands.ReadFromFile(in.get()), 51);
    EXPECT_EQ(noBands.GetMessage(), "");
}

TEST_F(LtePathLossTest, CaRoutesUseTheirSectionKind)
{
    ConnectWith(LteProfile(kCaProfile));
    CLtePathLossCa item;
    auto in = OpenIni(QString::fromUtf8("in.ini"),
                      "[LTE BAND3 RX loss]\nRoute = 99\nLNA Mode B Offset = 1\nTemperature Offset = 0.5,-0.5\n"
                      "[LTE BAND3 Route NCCA RXD loss]\nRX scc loss for mode5,4 = -2\n"
                      "[LTE BAND7 Route CA0 RX loss]\nDL Frequency = 3100\n");
    EXPECT_TRUE(item.IsAnyPathLossSectionExist(in.get()));
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    // The route list names the record, whatever the file says.
    EXPECT_EQ(item.GetRecord(1).routeIndex, 1);
    EXPECT_EQ(item.GetRecord(1).band, 3);
    EXPECT_EQ(item.GetRecord(1).type1.mainLoss[0][6], 32);
    EXPECT_EQ(item.GetRecord(1).type1.temperatureOffset[1], -16);
    // Only the RXD section of the NCCA route: recognised and read, the RX keys at their defaults.
    EXPECT_TRUE(item.IsRouteValid(2));
    EXPECT_EQ(item.GetRecord(2).type2.divLoss[0][1][5][4], -64);
    EXPECT_EQ(item.GetRecord(2).type2.mainLoss[0][1][5][4], 0);
    EXPECT_EQ(item.GetRecord(3).dlFrequency[0], 3100);

    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadInteger("LTE BAND3 RX loss", "Route", -1), 1);
    EXPECT_EQ(out->ReadInteger("LTE BAND3 RXD loss", "Route", -1), 1);
    EXPECT_EQ(out->ReadString("LTE BAND3 RX loss", "Usage", ""), "Single band 3, 3A-7A");
    EXPECT_EQ(out->ReadString("LTE BAND3 Route NCCA RX loss", "Usage", ""), "3A-7A");
    EXPECT_EQ(out->ReadString("LTE BAND7 Route CA0 RXD loss", "Usage", ""), "3A-7A, 7A-3A");
    EXPECT_TRUE(out->KeyExists("LTE BAND3 RX loss", "RX loss mode5"));
    EXPECT_FALSE(out->KeyExists("LTE BAND3 RX loss", "RX pcc loss for mode0,0"));
    EXPECT_TRUE(out->KeyExists("LTE BAND3 Route NCCA RXD loss", "RX pcc loss for mode5,5"));
    EXPECT_FALSE(out->KeyExists("LTE BAND3 Route NCCA RXD loss", "Temperature Offset"));
    EXPECT_EQ(out->ReadString("LTE BAND3 RX loss", "Temperature Offset", ""),
              "0.50000,-0.50000,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000");
}

TEST_F(LtePathLossTest, CaDownloadSendsTheLoadedRoutesOnly)
{
    ConnectWith(LteProfile(kCaProfile));
    CLtePathLossCa item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[LTE BAND7 Route CA0 RXD loss]\nRX loss mode0 = 1\n");
    ASSERT_EQ(item.ReadFromFile(in.get()), 0);
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(DetailsOf("QuilCore_LTE_SetCaRxPathLoss"),
              (std::vector<std::string>{"md=0;ordinal=11092;route=3;type=1"}));

    // A fresh item writes every route of the list with zero data and its usage text.
    CLtePathLossCa fresh;
    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    ASSERT_EQ(fresh.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("LTE BAND3 Route NCCA RX loss", "DL Frequency", ""), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(out->ReadString("LTE BAND7 Route CA0 RX loss", "Usage", ""), "3A-7A, 7A-3A");
}

TEST_F(LtePathLossTest, CaRouteIndexBeyondTheRecordsIsRefused)
{
    // A route list that names route 200 (the item keeps 128 records).
    ConnectWith(LteProfile("BandInfoVersion = 0\nCaVersion = 1\nCaEntry = 0: 1: 5: S1\nCaEntry = 0: 3: 200: S3\n"));
    const QString message = QString::fromUtf8("The routeIndex(200)is over the max support route num(128)");
    CLtePathLossCa item;
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[LTE BAND1 RX loss]\n[LTE BAND3 RX loss]\n");
    EXPECT_EQ(item.ReadFromFile(in.get()), 1);
    EXPECT_EQ(item.GetMessage(), message);
    EXPECT_TRUE(item.IsRouteValid(5));  // read before the refused one
    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    EXPECT_EQ(item.WriteToFile(out.get()), 1);
    EXPECT_EQ(item.GetMessage(), message);
    // The download refuses before it writes the route read before the refused one.
    EXPECT_EQ(item.DownloadToFlash(), 1);
    EXPECT_EQ(item.GetMessage(), message);
    EXPECT_EQ(CountOf("QuilCore_LTE_SetCaRxPathLoss"), 0);
    // The upload stops at the refused route.
    EXPECT_EQ(item.UploadFromFlash(), 1);
    EXPECT_EQ(item.GetMessage(), message);
    EXPECT_EQ(CountOf("QuilCore_LTE_GetCaRxPathLoss"), 1);
}

TEST_F(LtePathLossTest, CaFailures)
{
    ConnectWith(LteProfile(kCaProfile));
    InjectFaults("QuilCore_LTE_GetCaRxPathLoss=5@2");
    CLtePathLossCa item;
    EXPECT_EQ(item.UploadFromFlash(), 3);
    EXPECT_TRUE(item.IsRouteValid(1));
    EXPECT_FALSE(item.IsRouteValid(2));

    InjectFaults("QUIL_ERf_GetCaBandInfo_r=1");
    CLteCapability::Reset();
    CLtePathLossCa noRoutes;
    EXPECT_EQ(noRoutes.UploadFromFlash(), 1);
    EXPECT_EQ(noRoutes.GetMessage(), "Fail to get the CA Route Info");
    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    EXPECT_EQ(noRoutes.WriteToFile(out.get()), 1);
    auto in = OpenIni(QString::fromUtf8("in.ini"), "[LTE BAND3 RX loss]\n");
    EXPECT_EQ(noRoutes.ReadFromFile(in.get()), 51);
}

TEST_F(LtePathLossTest, RoundTripsThroughTheTarget)
{
    ExpectRoundTrip<CLtePathLoss>(LteProfile(kBandProfile, "LTE phone A"), LteProfile(kBandProfile, "LTE phone B"),
                                  [](CLtePathLoss& item) {
                                      QByteArray bytes;
                                      for (int i = 0; i < CLtePathLoss::kBands; ++i)
                                          if (item.IsBandValid(i))
                                              bytes += Bytes(item.GetRecord(i));
                                      return bytes;
                                  });
    ExpectRoundTrip<CLtePathLossCa>(LteProfile(kCaProfile, "LTE phone A"), LteProfile(kCaProfile, "LTE phone B"),
                                    [](CLtePathLossCa& item) {
                                        QByteArray bytes;
                                        for (int route : {1, 2, 3})
                                            bytes += Bytes(item.GetRecord(route));
                                        return bytes;
                                    });
}

}  // namespace
