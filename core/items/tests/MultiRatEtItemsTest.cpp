// The ET items of interface versions 1, 2, 3 and 5: one round trip per version through the
// target, batch sizes, section names per route, variant and CA index, value forms, the statuses
// the target reports, route ids and counts without room in the item, and the RAT indexes.
#include <memory>
#include <string>
#include <vector>

#include <QRegularExpression>

#include "QuilCoreMultiRatDpdEt.h"
#include "QuilSimControl.h"
#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/multirat/CMultiRatEt.h"
#include "items/multirat/CMultiRatEtV2.h"
#include "items/multirat/CMultiRatEtV3.h"
#include "items/multirat/CMultiRatEtV5.h"
#include "LteItemsTest.h"

using namespace lte_items_test;

namespace {

std::string EtV1Profile(const std::string& features = "Offset132, Offset136", const std::string& name = "ET phone")
{
    return LteProfile("BandInfoVersion = 0\nBands = 1, 3\nTxBandsEx = 3\nTxBands = 1\nFeatures = " + features + "\n", name);
}

std::string EtV2Profile(const std::string& txRoutes = "1:1:1, 3:3:15, 3:4:5:1, 7:7:9", const std::string& name = "ET phone",
                        const std::string& extra = std::string())
{
    return LteProfile("BandInfoVersion = 2\nEtVersion = 1\nBands = 1, 3, 7\nPrimaryRoutes = 1:10, 3:30, 7:70\nTxCaRoutes = " +
                          txRoutes + "\n",
                      name, extra);
}

std::string EtV3Profile(const std::string& txRoutes = "1:1:1, 3:3:15, 3:4:6:1, 7:7:9", const std::string& name = "ET phone",
                        const std::string& extra = std::string())
{
    return LteProfile("BandInfoVersion = 3\nEtVersion = 2\nBands = 1, 3, 7\nPrimaryRoutes = 1:10, 3:30, 7:70\nTxCaRoutes = " +
                          txRoutes + "\n",
                      name, extra);
}

std::string EtV5Profile(const std::string& name = "ET phone", const std::string& extra = std::string(),
                        const std::string& primary = "1:10, 3:30, 3:31")
{
    return LteProfile("BandInfoVersion = 4\nEtVersion = 3\nBands = 1, 3\nPrimaryRoutes = " + primary +
                          "\nSecondaryRoutes = 3:31\n",
                      name, extra);
}

// TX routes band 1, route 0..count-1, plain only.
std::string EtPlainRoutes(int count)
{
    std::string routes;
    for (int i = 0; i < count; ++i)
        routes += (i ? ", " : "") + std::string("1:") + std::to_string(i) + ":1";
    return routes;
}

struct CEtV1Lte : CMultiRatEt {
    CEtV1Lte() : CMultiRatEt(5) {}
};
struct CEtV2Lte : CMultiRatEtV2 {
    CEtV2Lte() : CMultiRatEtV2(5) {}
};
struct CEtV3Lte : CMultiRatEtV3 {
    CEtV3Lte() : CMultiRatEtV3(5) {}
};
struct CEtV5Lte : CMultiRatEtV5 {
    CEtV5Lte() : CMultiRatEtV5(5) {}
};

template <typename Item, typename Record>
QByteArray EtRouteRecords(const Item& item, int routes, int variants, const std::function<const Record*(int, int)>& at)
{
    QByteArray all;
    for (int r = 0; r < routes; ++r)
        for (int v = 0; v < variants; ++v)
            if (item.IsPresent(r, v))
                all += Bytes(*at(r, v));
    return all;
}

class MultiRatEtItemsTest : public CLteItemsTestBase {
protected:
    // The "count" of each successful call of a command.
    static std::vector<int> EtBatches(const std::string& function)
    {
        std::vector<int> counts;
        const QRegularExpression count(";count=(\\d+)");
        for (const quilsim::JournalEntry& entry : EntriesOf(function))
            if (entry.result == 0)
                counts.push_back(count.match(QString::fromStdString(entry.detail)).captured(1).toInt());
        return counts;
    }

    QStringList SavedSections(ICalItemByL1Operation& item, const QString& name)
    {
        auto file = OpenIni(name, QByteArray(""));
        EXPECT_EQ(item.WriteToFile(file.get()), 0) << item.GetMessage().toStdString();
        EXPECT_TRUE(file->SaveFile());
        return SectionNamesOf(FileBytes(name));
    }
};

TEST_F(MultiRatEtItemsTest, EachVersionRoundTripsThroughTheTarget)
{
    ExpectRoundTrip<CEtV1Lte>(EtV1Profile(), EtV1Profile("Offset132, Offset136", "Other ET phone"), [](CEtV1Lte& item) {
        QByteArray all;
        for (int mode = 0; mode < CMultiRatEt::kModes; ++mode)
            for (int band = 0; band < CMultiRatEt::kBands; ++band)
                if (item.IsPresent(mode, band))
                    all += Bytes(item.Record(mode, band));
        return all;
    });
    ExpectRoundTrip<CEtV2Lte>(EtV2Profile(), EtV2Profile("1:1:1, 3:3:15, 3:4:5:1, 7:7:9", "Other ET phone"), [](CEtV2Lte& item) {
        return EtRouteRecords<CEtV2Lte, QUIL_EtRecordV2>(item, 256, 4, [&](int r, int v) { return item.Record(r, v); });
    });
    ExpectRoundTrip<CEtV3Lte>(EtV3Profile(), EtV3Profile("1:1:1, 3:3:15, 3:4:6:1, 7:7:9", "Other ET phone"), [](CEtV3Lte& item) {
        return EtRouteRecords<CEtV3Lte, QUIL_EtRecordV3>(item, 50, 4, [&](int r, int v) { return item.Record(r, v); });
    });
    ExpectRoundTrip<CEtV5Lte>(EtV5Profile(), EtV5Profile("Other ET phone"), [](CEtV5Lte& item) {
        return EtRouteRecords<CEtV5Lte, QUIL_EtRecordV5>(item, 150, 2, [&](int r, int v) { return item.Record(r, v != 0); });
    });
}

TEST_F(MultiRatEtItemsTest, SectionsFollowRoutesVariantsAndCaIndexes)
{
    struct SCase {
        const char* what;
        std::string profile;
        std::function<std::unique_ptr<ICalItemByL1Operation>()> make;
        QStringList sections;
    };
    const SCase cases[] = {
        // Mask 5: variants 0 and 2 only; CA index 3 is CA number 2.
        {"V2", EtV2Profile("1:1:1, 3:3:5, 3:4:2:3"), [] { return std::make_unique<CMultiRatEtV2>(5); },
         {"LTE BAND1 ET", "LTE BAND3 ET", "LTE BAND3 CCA ET", "LTE BAND3 Route CA2 FILTER ET"}},
        {"V3", EtV3Profile("3:3:15, 7:7:8:1"), [] { return std::make_unique<CMultiRatEtV3>(5); },
         {"LTE BAND3 ET", "LTE BAND3 FILTER ET", "LTE BAND3 CCA ET", "LTE BAND3 CCA FILTER ET",
          "LTE BAND7 Route CA0 CCA FILTER ET"}},
        {"V5", EtV5Profile(), [] { return std::make_unique<CMultiRatEtV5>(5); },
         {"LTE BAND1 ET", "LTE BAND3 ET", "LTE BAND3 Route CA0 ET", "LTE BAND3 Route CA0 CCA ET"}},
        {"V1", EtV1Profile(), [] { return std::make_unique<CMultiRatEt>(5); },
         {"LTE BAND1 ETM LUT0", "LTE BAND1 ETM LUT1", "LTE BAND3 ETM LUT0", "LTE BAND3 ETM LUT1",
          "LTE BAND3 ETM HRM LUT0", "LTE BAND3 ETM HRM LUT1", "LTE BAND1 ETM FILTER MODE LUT0",
          "LTE BAND1 ETM FILTER MODE LUT1"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        auto item = c.make();
        ASSERT_EQ(item->UploadFromFlash(), 0) << item->GetMessage().toStdString();
        EXPECT_EQ(SavedSections(*item, QString::fromUtf8("sections.ini")), c.sections);
    }
}

TEST_F(MultiRatEtItemsTest, TransfersGoInBatchesOfTheVersion)
{
    struct SCase {
        const char* what;
        std::string profile;
        std::function<std::unique_ptr<ICalItemByL1Operation>()> make;
        std::string read;
        std::string write;
        std::vector<int> batches;
    };
    const SCase cases[] = {
        {"V2, 14 pairs", EtV2Profile(EtPlainRoutes(14)), [] { return std::make_unique<CMultiRatEtV2>(5); },
         "QuilCore_MMRF_GetEtV2", "QuilCore_MMRF_SetEtV2", {13, 1}},
        {"V3, 41 pairs", EtV3Profile(EtPlainRoutes(41)), [] { return std::make_unique<CMultiRatEtV3>(5); },
         "QuilCore_MMRF_GetEtV3", "QuilCore_MMRF_SetEtV3", {40, 1}},
        {"V3, 40 pairs", EtV3Profile(EtPlainRoutes(40)), [] { return std::make_unique<CMultiRatEtV3>(5); },
         "QuilCore_MMRF_GetEtV3", "QuilCore_MMRF_SetEtV3", {40}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        quilsim::ClearJournal();
        auto item = c.make();
        ASSERT_EQ(item->UploadFromFlash(), 0) << item->GetMessage().toStdString();
        EXPECT_EQ(EtBatches(c.read), c.batches);
        ASSERT_EQ(item->DownloadToFlash(), 0) << item->GetMessage().toStdString();
        EXPECT_EQ(EtBatches(c.write), c.batches);
    }
}

TEST_F(MultiRatEtItemsTest, RouteIdsAndCountsWithoutRoomFailWithTheRouteLimit)
{
    struct SCase {
        const char* what;
        std::string profile;
        std::function<std::unique_ptr<ICalItemByL1Operation>()> make;
        QString message;
    };
    const SCase cases[] = {
        {"V3 route 50 in the table", EtV3Profile("1:1:1, 3:50:1"), [] { return std::make_unique<CMultiRatEtV3>(5); },
         "The route number(50)is over the max support route num(50)"},
        {"V5 route 150 in the table", EtV5Profile("ET phone", "", "1:10, 3:30, 3:150"),
         [] { return std::make_unique<CMultiRatEtV5>(5); }, "The route number(150)is over the max support route num(150)"},
        {"V2 reply naming route 301", EtV2Profile("1:1:1", "ET phone", "[EtItems]\nReplyRouteOffset = 300\n"),
         [] { return std::make_unique<CMultiRatEtV2>(5); }, "The route number(301)is over the max support route num(256)"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        auto item = c.make();
        EXPECT_EQ(item->UploadFromFlash(), 1);
        EXPECT_EQ(item->GetMessage(), c.message);
    }
    // The table is refused by every operation before anything moves.
    ConnectFresh(EtV3Profile("1:1:1, 3:50:1"));
    CMultiRatEtV3 item(5);
    auto file = OpenIni(QString::fromUtf8("limit.ini"), QByteArray("[LTE BAND1 ET]\n"));
    EXPECT_EQ(item.ReadFromFile(file.get()), 1);
    EXPECT_EQ(item.WriteToFile(file.get()), 1);
    EXPECT_EQ(item.GetMessage(), "The route number(50)is over the max support route num(50)");
    EXPECT_FALSE(item.IsAnyEtSectionExist(file.get()));
}

TEST_F(MultiRatEtItemsTest, StatusesOtherThanOkFailWith203)
{
    struct SCase {
        const char* what;
        std::string profile;
        std::function<std::unique_ptr<ICalItemByL1Operation>()> make;
        int upload;
        int download;
    };
    const SCase cases[] = {
        {"V2 read", EtV2Profile("1:1:1", "ET phone", "[EtItems]\nReadStatus = 0\n"), [] { return std::make_unique<CMultiRatEtV2>(5); }, 203, 2},
        // Version 2 writes report no status.
        {"V2 write", EtV2Profile("1:1:1", "ET phone", "[EtItems]\nWriteStatus = 0\n"), [] { return std::make_unique<CMultiRatEtV2>(5); }, 0, 0},
        {"V3 write", EtV3Profile("1:1:1", "ET phone", "[EtItems]\nWriteStatus = 2\n"), [] { return std::make_unique<CMultiRatEtV3>(5); }, 0, 203},
        {"V5 read", EtV5Profile("ET phone", "[EtItems]\nReadStatus = 0\n"), [] { return std::make_unique<CMultiRatEtV5>(5); }, 203, 2},
        {"V5 write", EtV5Profile("ET phone", "[EtItems]\nWriteStatus = 0\n"), [] { return std::make_unique<CMultiRatEtV5>(5); }, 0, 203},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        auto item = c.make();
        EXPECT_EQ(item->UploadFromFlash(), c.upload);
        if (c.upload == 203) {
            EXPECT_EQ(item->GetMessage(), "Status != ET OK  (ET OK = 1).");
        }
        EXPECT_EQ(item->DownloadToFlash(), c.download);
        if (c.download == 203) {
            EXPECT_EQ(item->GetMessage(), "Status != ET OK  (ET OK = 1).");
        }
    }
}

TEST_F(MultiRatEtItemsTest, FileValuesKeepTheirForms)
{
    struct SCase {
        const char* what;
        std::string profile;
        std::function<std::unique_ptr<ICalItemByL1Operation>()> make;
        std::string section;
        std::string in;
        std::string key;
        std::string out;
    };
    const SCase cases[] = {
        {"V5 polynomial: unsigned 32-bit decimals wrap back", EtV5Profile(), [] { return std::make_unique<CMultiRatEtV5>(5); },
         "LTE BAND1 ET", "Subband2_DPDPoly_HP_1 = 65535,4294967295,-2,2147483648,7", "Subband2_DPDPoly_HP_1",
         "65535,4294967295,4294967294,2147483648,7"},
        {"V5 unsigned 8", EtV5Profile(), [] { return std::make_unique<CMultiRatEtV5>(5); }, "LTE BAND1 ET",
         "Subband0_VinVpaLut_2 = 255,-1,256", "Subband0_VinVpaLut_2", "255,255,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {"V5 integer", EtV5Profile(), [] { return std::make_unique<CMultiRatEtV5>(5); }, "LTE BAND1 ET",
         "ETK_algorithm = -7", "ETK_algorithm", "-7"},
        // A path-delay line of six values leaves the last three at zero.
        {"V2 short path delay", EtV2Profile(), [] { return std::make_unique<CMultiRatEtV2>(5); }, "LTE BAND1 ET",
         "Subband3_PathDelay_1 = 1,2,3,4,5,-6", "Subband3_PathDelay_1", "1,2,3,4,5,-6,0,0,0"},
        {"V2 unsigned 16", EtV2Profile(), [] { return std::make_unique<CMultiRatEtV2>(5); }, "LTE BAND1 ET",
         "GainComp_dB_0 = -1,65534", "GainComp_dB_0", "65535,65534,0,0,0,0,0,0"},
        {"V2 supply voltage in 16 bits", EtV2Profile(), [] { return std::make_unique<CMultiRatEtV2>(5); }, "LTE BAND1 ET",
         "pa_supply_voltage_et = 70000", "pa_supply_voltage_et", "4464"},
        {"V3 signed 8", EtV3Profile(), [] { return std::make_unique<CMultiRatEtV3>(5); }, "LTE BAND1 ET",
         "Subband7_VinPmLut = 200,-3", "Subband7_VinPmLut", "-56,-3,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {"V1 flag as unsigned 32", EtV1Profile(), [] { return std::make_unique<CMultiRatEt>(5); }, "LTE BAND1 ETM LUT0",
         "EtCalDoneFlag = -1", "EtCalDoneFlag", "4294967295"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        auto in = OpenIni(QString::fromUtf8("et-in.ini"), QByteArray::fromStdString("[" + c.section + "]\n" + c.in + "\n"));
        auto item = c.make();
        ASSERT_EQ(item->ReadFromFile(in.get()), 0) << item->GetMessage().toStdString();
        auto out = OpenIni(QString::fromUtf8("et-out.ini"), QByteArray(""));
        ASSERT_EQ(item->WriteToFile(out.get()), 0);
        EXPECT_EQ(out->ReadString(c.section.c_str(), c.key.c_str(), "?"), c.out);
    }
}

TEST_F(MultiRatEtItemsTest, SaveBeforeLoadWritesZerosAndStillRefusesADownload)
{
    ConnectFresh(EtV2Profile("1:1:5"));
    CMultiRatEtV2 item(5);
    auto out = OpenIni(QString::fromUtf8("zeros.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("LTE BAND1 CCA ET", "Pout_max_1", "?"), "0,0,0,0,0,0,0,0");
    EXPECT_TRUE(item.IsPresent(1, 2));
    EXPECT_FALSE(item.IsPresent(1, 1));
    EXPECT_FALSE(item.IsDataValid());
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), "Data is not valid now.\nYou should load it from file or upload it from flash.");

    // Variant 1 of the route is in the file but not in its mask: the probe counts it, the load
    // reads nothing of it.
    auto in = OpenIni(QString::fromUtf8("filter.ini"), QByteArray("[LTE BAND1 FILTER ET]\n"));
    EXPECT_TRUE(item.IsAnyEtSectionExist(in.get()));
    EXPECT_EQ(item.ReadFromFile(in.get()), 0);
    EXPECT_FALSE(item.IsDataValid());
}

TEST_F(MultiRatEtItemsTest, FirstVersionFollowsTheModeFlags)
{
    const QByteArray text = "[LTE BAND3 ETM HRM LUT0]\nPout max = 5\n[LTE BAND1 ETM LUT0]\nPout max = 9\n";
    ConnectFresh(EtV1Profile("Offset132"));
    quilsim::ClearJournal();
    CMultiRatEt item(5);
    auto file = OpenIni(QString::fromUtf8("v1.ini"), text);
    EXPECT_TRUE(item.IsAnyEtSectionExist(file.get()));
    ASSERT_EQ(item.ReadFromFile(file.get()), 0) << item.GetMessage().toStdString();
    EXPECT_FALSE(item.IsPresent(1, 2));
    // LUT1 section missing: its part reads as zeros, the record is present.
    ASSERT_TRUE(item.IsPresent(0, 0));
    EXPECT_EQ(item.Record(0, 0).lut0.common.poutMax[0], 9);
    EXPECT_EQ(item.Record(0, 0).lut1.common.poutMax[0], 0);
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(CountOf("QuilCore_MMRF_SetEt"), 1);
    ASSERT_EQ(item.UploadFromFlash(), 0);
    for (const quilsim::JournalEntry& entry : EntriesOf("QuilCore_MMRF_GetEt"))
        EXPECT_EQ(entry.detail.find("mode=1"), std::string::npos) << entry.detail;
}

TEST_F(MultiRatEtItemsTest, FailedQueriesAndCommandsStopWithTheirText)
{
    struct SCase {
        const char* what;
        std::string profile;
        std::string faults;
        std::function<std::unique_ptr<ICalItemByL1Operation>()> make;
        int upload;
        QString uploadMessage;
        int load;
        QString loadMessage;
    };
    const QString bands = "Failed to get LTE band support.";
    const QString routes = "Failed to get LTE TX route info.";
    const SCase cases[] = {
        {"V1 without capability", EtV1Profile(), "QUIL_ERf_GetRfCapability_r=5", [] { return std::make_unique<CMultiRatEt>(5); },
         1, bands, 200, ""},
        {"V2 without capability", EtV2Profile(), "QUIL_ERf_GetRfCapability_r=5",
         [] { return std::make_unique<CMultiRatEtV2>(5); }, 1, bands, 51, "Fail to get the band support Info to verify."},
        {"V3 without route table", EtV3Profile(), "QUIL_ERf_GetBandInfoV3_r=5", [] { return std::make_unique<CMultiRatEtV3>(5); },
         1, routes, 51, "Fail to get the TX route Info to verify."},
        {"V5 without route table", EtV5Profile(), "QUIL_ERf_GetEtRouteCapability_r=5",
         [] { return std::make_unique<CMultiRatEtV5>(5); }, 1, routes, 51, routes},
        {"V2 read command", EtV2Profile(), "QuilCore_MMRF_GetEtV2=5", [] { return std::make_unique<CMultiRatEtV2>(5); }, 3,
         CQuilDeviceCall::ResultMessage(5), 0, ""},
        {"V1 read command", EtV1Profile(), "QuilCore_MMRF_GetEt=5", [] { return std::make_unique<CMultiRatEt>(5); }, 3,
         CQuilDeviceCall::ResultMessage(5), 0, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        InjectFaults(c.faults);
        auto item = c.make();
        EXPECT_EQ(item->UploadFromFlash(), c.upload);
        EXPECT_EQ(item->GetMessage(), c.uploadMessage);
        auto file = OpenIni(QString::fromUtf8("et-fail.ini"), QByteArray("[LTE BAND1 ET]\n[LTE BAND1 ETM LUT0]\n"));
        EXPECT_EQ(item->ReadFromFile(file.get()), c.load);
        EXPECT_EQ(item->GetMessage(), c.loadMessage);
    }
}

TEST_F(MultiRatEtItemsTest, RatIndexesOtherThanLteAreRefused)
{
    ConnectFresh(EtV5Profile());
    auto file = OpenIni(QString::fromUtf8("et-rat.ini"), QByteArray("[LTE BAND1 ET]\n[LTE BAND1 ETM LUT0]\n"));
    struct SCase {
        const char* what;
        std::function<std::unique_ptr<ICalItemByL1Operation>()> make;
        int readCode;
        QString readMessage;
        QString writeMessage;
    };
    const SCase cases[] = {
        {"V5, C2K", [] { return std::make_unique<CMultiRatEtV5>(2); }, 51,
         "Execution Failure: MMRF ET is not support [C2K] yet", "Execution Failure: MMRF ET is not support [C2K] yet"},
        {"V2, TDSCDMA", [] { return std::make_unique<CMultiRatEtV2>(1); }, 51,
         "Execution Failure: MMRF DPD is not support [TDSCDMA] yet", "Execution Failure: MMRF DPD is not support [TDSCDMA] yet"},
        {"V3, index 6", [] { return std::make_unique<CMultiRatEtV3>(6); }, 51, "", "Not support RAT idx6"},
        {"V1, index 7", [] { return std::make_unique<CMultiRatEt>(7); }, 200, "", "Not support RAT idx7"},
        {"V1, GSM", [] { return std::make_unique<CMultiRatEt>(0); }, 200,
         "Execution Failure: MMRF DPD is not support [GSM] yet", "Execution Failure: MMRF DPD is not support [GSM] yet"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = c.make();
        EXPECT_EQ(item->ReadFromFile(file.get()), c.readCode);
        EXPECT_EQ(item->GetMessage(), c.readMessage);
        EXPECT_EQ(item->WriteToFile(file.get()), 1);
        EXPECT_EQ(item->GetMessage(), c.writeMessage);
    }
}

}  // namespace
