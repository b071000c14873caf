// The LTE DPD items V2, V3 and V5 against the simulated target: the batches of (route, variant)
// pairs, the DPD status checks, route ids beyond the items' slotCount, what a load takes from a
// file, and one round trip per version.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QuilCoreDpd.h"
#include "common/TIniFile.h"
#include "items/lte/CLteDpdV5.h"
#include "LteItemsTest.h"

using namespace general_items_test;
using namespace lte_items_test;

namespace {

// Band information 2 (DPD version 1): bands 1, 3 and 7, DPD bands 1 and 3; six routes of both
// variants and one plain route in the DPD bands (13 pairs), one route outside them.
const char kLteDpdV2Capability[] =
    "BandInfoVersion = 2\nDpdVersion = 1\nBands = 7, 1, 3\nDpdBands = 1, 3\n"
    "TxCaRoutes = 1:1:3, 1:2:3:1, 1:3:3:2, 3:4:3, 3:5:3:1, 3:6:3:2, 3:7:1:3, 7:8:3\n";
const char kLteDpdV3Capability[] =
    "BandInfoVersion = 3\nDpdVersion = 2\nBands = 1, 3\nDpdBands = 3\nTxCaRoutes = 3:30:15, 3:31:5:1, 1:10:15\n";
const char kLteDpdV5Capability[] =
    "BandInfoVersion = 4\nDpdVersion = 3\nBands = 1, 3\nDpdBands = 3\n"
    "PrimaryRoutes = 1:10, 1:11, 3:30\nSecondaryRoutes = 3:30, 1:11\n";

std::string LteDpdProfile(const char* capability, const std::string& name = "LTE DPD phone A",
                          const std::string& extra = std::string())
{
    return LteProfile(capability, name, extra);
}

// Every record an item holds, slot by slot.
template <typename Item>
QByteArray LteDpdRecords(Item& item, int slotCount, int variants)
{
    QByteArray all;
    for (int route = 0; route < slotCount; ++route)
        for (int variant = 0; variant < variants; ++variant)
            if (item.IsRecordPresent(route, variant))
                all += QByteArray::number(route) + '/' + QByteArray::number(variant) + ':' +
                       item.GetRecordBytes(route, variant);
    return all;
}

class LteDpdItemsTest : public CLteItemsTestBase {
protected:
    // The "count=...;pairs=..." parts of a command's journal entries.
    static std::vector<std::string> LteDpdBatches(const std::string& function)
    {
        std::vector<std::string> batches;
        for (const quilsim::JournalEntry& entry : EntriesOf(function)) {
            const std::size_t at = entry.detail.find("count=");
            batches.push_back(at == std::string::npos ? entry.detail : entry.detail.substr(at));
        }
        return batches;
    }
};

TEST_F(LteDpdItemsTest, PairsOfDpdBandsTravelInBatchesOfTheVersion)
{
    ConnectFresh(LteDpdProfile(kLteDpdV2Capability));
    CLteDpdV2 v2;
    ASSERT_EQ(v2.UploadFromFlash(), 0) << v2.GetMessage().toStdString();
    EXPECT_EQ(LteDpdBatches("QuilCore_LTE_GetDpdV2"),
              (std::vector<std::string>{"count=6;pairs=1/0,1/1,2/0,2/1,3/0,3/1",
                                        "count=6;pairs=4/0,4/1,5/0,5/1,6/0,6/1", "count=1;pairs=7/0"}));
    EXPECT_FALSE(v2.IsRecordPresent(8, 0));  // band 7 is no DPD band
    ASSERT_EQ(v2.DownloadToFlash(), 0);
    EXPECT_EQ(LteDpdBatches("QuilCore_LTE_SetDpdV2"), LteDpdBatches("QuilCore_LTE_GetDpdV2"));

    ConnectFresh(LteDpdProfile(kLteDpdV3Capability));
    CLteDpdV3 v3;
    ASSERT_EQ(v3.UploadFromFlash(), 0) << v3.GetMessage().toStdString();
    EXPECT_EQ(LteDpdBatches("QuilCore_LTE_GetDpdV3"),
              (std::vector<std::string>{"count=6;pairs=30/0,30/1,30/2,30/3,31/0,31/2"}));

    ConnectFresh(LteDpdProfile(kLteDpdV5Capability));
    CLteDpdV5 v5;
    ASSERT_EQ(v5.UploadFromFlash(), 0) << v5.GetMessage().toStdString();
    // Every entry of the route table, primary routes first, CCA routes as type 2.
    EXPECT_EQ(LteDpdBatches("QuilCore_LTE_GetDpdV5"),
              (std::vector<std::string>{"count=5;pairs=10/0,11/0,30/0,11/2,30/2"}));
    EXPECT_TRUE(v5.IsRecordPresent(30, 1));
    EXPECT_EQ(EntriesOf("QuilCore_LTE_GetDpdV5").front().timeoutMs, CLteDpdV5::kReadTimeoutMs);
}

TEST_F(LteDpdItemsTest, DpdStatusOtherThanOkFailsWith203)
{
    struct SCase {
        const char* what;
        const char* settings;
        bool upload;
    } cases[] = {
        {"read status", "ReadStatus = 0\n", true},
        {"write status", "WriteStatus = 2\n", false},
        {"a record's status", "RecordStatus = 0\n", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (int version : {2, 3}) {
            SCOPED_TRACE(version);
            const char* capability = version == 2 ? kLteDpdV2Capability : kLteDpdV3Capability;
            ConnectFresh(LteDpdProfile(capability));
            std::unique_ptr<CLteDpdV2> item = version == 2 ? std::make_unique<CLteDpdV2>() : std::make_unique<CLteDpdV3>();
            ASSERT_EQ(item->UploadFromFlash(), 0);
            ConnectFresh(LteDpdProfile(capability, "LTE DPD phone A", std::string("[LteDpd]\n") + c.settings));
            EXPECT_EQ(c.upload ? item->UploadFromFlash() : item->DownloadToFlash(), 203);
            EXPECT_EQ(item->GetMessage(), QString::fromUtf8("Status != DPD OK.(DPD OK = 1)"));
        }
    }
}

// Route ids index the records: one beyond the slotCount stops the operation before anything is sent,
// and so does a reply naming more records than it holds.
TEST_F(LteDpdItemsTest, RouteIdsBeyondTheSlotsFailWithTheRouteLimit)
{
    struct SCase {
        const char* what;
        std::string profile;
        int version;
        const char* message;
        const char* command;
    } cases[] = {
        {"V3 route 50", LteDpdProfile("BandInfoVersion = 3\nDpdVersion = 2\nBands = 3\nDpdBands = 3\nTxCaRoutes = 3:49:1, 3:50:1\n"),
         3, "The route number(50)is over the max support route num(50)", "QuilCore_LTE_GetDpdV3"},
        {"V2 route 256", LteDpdProfile("BandInfoVersion = 2\nDpdVersion = 1\nBands = 3\nDpdBands = 3\nTxCaRoutes = 3:256:1\n"),
         2, "The route number(256)is over the max support route num(256)", "QuilCore_LTE_GetDpdV2"},
        {"V5 route 150", LteDpdProfile("BandInfoVersion = 4\nDpdVersion = 3\nBands = 3\nPrimaryRoutes = 3:1, 3:150\n"), 5,
         "The route number(150)is over the max support route num(150)", "QuilCore_LTE_GetDpdV5"},
        {"V5 reply of 12 records", LteDpdProfile(kLteDpdV5Capability, "LTE DPD phone A", "[LteDpd]\nReplyCount = 12\n"), 5,
         "The target returned 12 DPD records in one reply; the reply holds at most 11.", nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(c.profile);
        std::unique_ptr<CLteDpdV2> item;
        if (c.version == 2)
            item = std::make_unique<CLteDpdV2>();
        else if (c.version == 3)
            item = std::make_unique<CLteDpdV3>();
        else
            item = std::make_unique<CLteDpdV5>();
        EXPECT_EQ(item->UploadFromFlash(), 1);
        EXPECT_EQ(item->GetMessage().toStdString(), c.message);
        if (c.command != nullptr) {
            EXPECT_EQ(CountOf(c.command), 0);
            auto file = OpenIni(QString::fromUtf8("limit.ini"), QByteArray(""));
            EXPECT_EQ(item->WriteToFile(file.get()), 1);
        }
        EXPECT_FALSE(item->IsDataValid());
    }
}

TEST_F(LteDpdItemsTest, LoadTakesTheRouteIdAndTheTargetChipAndRefusesWithoutData)
{
    ConnectFresh(LteDpdProfile(kLteDpdV2Capability));
    CLteDpdV2 item;
    {
        // Empty records: modes "H", levels "0.1V", temperature index 1.
        auto empty = OpenIni(QString::fromUtf8("empty.ini"), QByteArray(""));
        ASSERT_EQ(item.WriteToFile(empty.get()), 0);
        EXPECT_EQ(empty->ReadString("LTE BAND3 DPD", "Pa control pa mode", ""), "H,H,H,H,H,H,H,H");
        EXPECT_EQ(empty->ReadString("LTE BAND3 DPD", "Pa control dc2dc level", ""), "0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V");
        EXPECT_EQ(empty->ReadString("LTE BAND3 DPD", "Temperature Index", ""), "1");
    }
    EXPECT_EQ(item.DownloadToFlash(), 2);
    EXPECT_EQ(item.GetMessage(), QString::fromUtf8("Data is not valid now.\nYou should load it from file or upload it from flash."));
    EXPECT_EQ(item.ReadFromFile(nullptr), 50);
    {
        auto none = OpenIni(QString::fromUtf8("none.ini"), QByteArray("[LTE BAND7 DPD]\nRoute = 8\n"));
        EXPECT_EQ(item.ReadFromFile(none.get()), 51);
        EXPECT_FALSE(item.IsAnyDpdSectionExist(none.get()));
    }
    // What an upload left in the records never shows through a short file.
    ASSERT_EQ(item.UploadFromFlash(), 0);
    // Route 2 of band 1 is CA index 0; only its FILTER section is in the file.
    auto file = OpenIni(QString::fromUtf8("load.ini"),
                        QByteArray("[LTE BAND1 Route CA0 FILTER DPD]\nRF Chip ID = Other chip\nRoute = 99\n"
                                   "Temperature Index = 0\nPa control dc2dc level = 1.25V,6V,x\n"));
    ASSERT_EQ(item.ReadFromFile(file.get()), 0) << item.GetMessage().toStdString();
    EXPECT_TRUE(item.IsRecordPresent(2, 1));
    EXPECT_FALSE(item.IsRecordPresent(2, 0));
    const QByteArray bytes = item.GetRecordBytes(2, 1);
    QUIL_LteDpdRecordV2 record;
    std::memcpy(&record, bytes.constData(), sizeof(record));
    EXPECT_EQ(record.head.route, 2);
    EXPECT_EQ(record.head.band, 1);
    EXPECT_EQ(record.head.variant, 1);
    EXPECT_EQ(record.head.temperatureIndex, 255);
    EXPECT_EQ(record.head.dcdcLevel[0], 13);  // "1.3V"
    EXPECT_EQ(record.head.dcdcLevel[1], 52);  // "5.2V"
    EXPECT_EQ(record.head.dcdcLevel[2], 1);   // "0.1V"
    EXPECT_EQ(record.head.dcdcLevel[3], 1);   // short list: "0.1V", not the uploaded level
    EXPECT_EQ(record.middle.vbiasDac[0], 0);
    EXPECT_EQ(record.amGain[14][7][15], 0);
    EXPECT_NE(file->ReadString("LTE BAND1 Route CA0 FILTER DPD", "RF Chip ID", ""), "Other chip");
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(LteDpdBatches("QuilCore_LTE_SetDpdV2"), (std::vector<std::string>{"count=1;pairs=2/1"}));
    EXPECT_EQ(CountOf("QUIL_MISC_CalDataIntegrity_StopRec_Ex_r") + CountOf("QUIL_MISC_CalDataIntegrity_StopRec_r"), 1);

    auto out = OpenIni(QString::fromUtf8("out.ini"), QByteArray(""));
    ASSERT_EQ(item.WriteToFile(out.get()), 0);
    EXPECT_EQ(out->ReadString("LTE BAND1 Route CA0 FILTER DPD", "Temperature Index", ""), "256");
    EXPECT_EQ(out->ReadString("LTE BAND1 Route CA0 FILTER DPD", "Route", ""), "2");
    EXPECT_TRUE(out->SectionExists("LTE BAND3 Route CA2 DPD"));
    EXPECT_FALSE(out->SectionExists("LTE BAND3 Route CA2 FILTER DPD"));  // route 7 is plain only
    EXPECT_FALSE(out->SectionExists("LTE BAND7 DPD"));
}

TEST_F(LteDpdItemsTest, V5ShortPaTablesAllowMoreSectionsOnExtendedBands)
{
    // Band 3 is in the DPD route record's band list (extended), band 1 is not.
    ConnectFresh(LteDpdProfile("BandInfoVersion = 4\nDpdVersion = 3\nBands = 1, 3\nDpdBands = 3\nDpdRouteValue = 0\n"
                               "PrimaryRoutes = 1:10, 3:30\n"));
    const QByteArray prf = "Pa control prf = 1,2,3,4,5,0,0,0\n";
    struct SCase {
        const char* section;
        int result;
    } cases[] = {{"LTE BAND1 DPD", 1}, {"LTE BAND3 DPD", 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.section);
        CLteDpdV5 item;
        auto file = OpenIni(QString::fromUtf8("v5.ini"), QByteArray("[") + c.section + "]\n" + prf +
                                                          "Pa control pa gain = 0,0,0,0,0,0,0,0\n"
                                                          "Pa control dc2dc level = 0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V,0.1V\n");
        EXPECT_EQ(item.ReadFromFile(file.get()), c.result);
        if (c.result != 0) {
            EXPECT_EQ(item.GetMessage(), QString::fromUtf8("Please check the value of Pa control prf @ [LTE BAND1 DPD]"));
        }
    }
}

TEST_F(LteDpdItemsTest, EveryVersionRoundTripsThroughTheTarget)
{
    ExpectRoundTrip<CLteDpdV2>(LteDpdProfile(kLteDpdV2Capability), LteDpdProfile(kLteDpdV2Capability, "LTE DPD phone B"),
                               [](CLteDpdV2& item) { return LteDpdRecords(item, CLteDpdV2::kRouteSlots, 2); });
    ExpectRoundTrip<CLteDpdV3>(LteDpdProfile(kLteDpdV3Capability), LteDpdProfile(kLteDpdV3Capability, "LTE DPD phone B"),
                               [](CLteDpdV3& item) { return LteDpdRecords(item, CLteDpdV3::kRouteSlots, 4); });
    ExpectRoundTrip<CLteDpdV5>(LteDpdProfile(kLteDpdV5Capability), LteDpdProfile(kLteDpdV5Capability, "LTE DPD phone B"),
                               [](CLteDpdV5& item) { return LteDpdRecords(item, CLteDpdV5::kRouteSlots, 2); });
}

}  // namespace
