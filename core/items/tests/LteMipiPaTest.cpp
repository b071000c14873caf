// The LTE MIPI PA item: batches of 27 routes per command, the order of types and routes, the
// 704-byte records of configuration type 1, skipped types, failures part way, the file
// operations that do nothing, and a copy from one target to another.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QuilCorePaItems.h"
#include "connection/CConnectionCtrl.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/lte/CLteMipiPa.h"
#include "LteItemsTest.h"

using namespace general_items_test;
using namespace lte_items_test;

namespace {

const char kRead[] = "QuilCore_LTE_GetMipiPaBias";
const char kWrite[] = "QuilCore_LTE_SetMipiPaBias";

// MIPI PA capability lines: `count` routes from firstRoute serving the types of typeMask, six
// per band from firstBand on (the capability holds at most six routes per band).
std::string MipiRoutes(int count, int firstRoute, unsigned typeMask, int firstBand)
{
    std::string lines;
    for (int i = 0; i < count; ++i) {
        lines += "MipiPa = " + std::to_string(firstBand + i / 6) + ": " + std::to_string(firstRoute + i) + ": " +
                 std::to_string(typeMask) + ": 0: 1\n";
    }
    return lines;
}

std::string MipiProfile(const std::string& paBias, const std::string& routes,
                        const std::string& name = "LTE items test phone")
{
    return LteProfile("PaBias = " + paBias + "\n" + routes, name);
}

// Every stored record of the item, type by type in route order.
QByteArray AllRecords(const CLteMipiPa& item)
{
    QByteArray all;
    for (int type = 0; type < CLteMipiPa::kConfigTypes; ++type) {
        const auto& routes = item.GetPaBiasData(type);
        for (auto it = routes.cbegin(); it != routes.cend(); ++it) {
            all += QByteArray::number(type) + ':' + QByteArray::number(it.key()) + ':';
            all += QByteArray(reinterpret_cast<const char*>(it.value().bytes), sizeof(it.value().bytes));
        }
    }
    return all;
}

class LteMipiPaTest : public CLteItemsTestBase {
protected:
    // "t<type>x<count>" of each call of a command that reached the target, in call order.
    static std::vector<std::string> Batches(const char* function)
    {
        std::vector<std::string> batches;
        for (const quilsim::JournalEntry& entry : EntriesOf(function)) {
            if (entry.result == 0)
                batches.push_back("t" + Field(entry.detail, "type") + "x" + Field(entry.detail, "count"));
        }
        return batches;
    }
    // "t<type>:<routes>" of each call that reached the target.
    static std::vector<std::string> RouteLists(const char* function)
    {
        std::vector<std::string> lists;
        for (const quilsim::JournalEntry& entry : EntriesOf(function)) {
            if (entry.result == 0)
                lists.push_back("t" + Field(entry.detail, "type") + ":" + Field(entry.detail, "routes"));
        }
        return lists;
    }

private:
    // The first value of "key" in a "k=v;k=v" detail; empty when absent.
    static std::string Field(const std::string& detail, const std::string& key)
    {
        const std::string text = ";" + detail;
        const std::size_t at = text.find(";" + key + "=");
        if (at == std::string::npos)
            return std::string();
        const std::size_t from = at + key.size() + 2;
        return text.substr(from, text.find(';', from) - from);
    }
};

TEST_F(LteMipiPaTest, RoutesTravelTwentySevenPerCommand)
{
    struct SCase {
        const char* what;
        std::string routes;
        std::vector<std::string> batches;
    };
    const SCase cases[] = {
        {"one route", MipiRoutes(1, 1, 0x1, 1), {"t0x1"}},
        {"exactly 27 routes", MipiRoutes(27, 1, 0x1, 1), {"t0x27"}},
        {"28 routes", MipiRoutes(28, 1, 0x1, 1), {"t0x27", "t0x1"}},
        {"55 routes of two types", MipiRoutes(55, 1, 0x5, 1), {"t0x27", "t0x27", "t0x1", "t2x27", "t2x27", "t2x1"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(MipiProfile("0, 1, 2", c.routes));
        CLteMipiPa item;
        ASSERT_EQ(item.UploadFromFlash(), 0) << item.GetMessage().toStdString();
        EXPECT_EQ(item.GetMessage(), CQuilDeviceCall::ResultMessage(0));
        EXPECT_EQ(Batches(kRead), c.batches);
        ASSERT_EQ(item.DownloadToFlash(), 0) << item.GetMessage().toStdString();
        EXPECT_EQ(item.GetMessage(), CQuilDeviceCall::ResultMessage(0));
        EXPECT_EQ(Batches(kWrite), c.batches);
    }
}

TEST_F(LteMipiPaTest, TypesInOrderRoutesAscendingAndTypeOneShort)
{
    // Bands listed out of order and routes of several types: the upload walks bands in
    // ascending order, the download routes in ascending order per type.
    ConnectFresh(MipiProfile("0, 1, 2", "MipiPa = 7: 30: 0x3: 0: 1\nMipiPa = 3: 12: 0x7: 0: 1\n"
                                        "MipiPa = 3: 40: 0x2: 0: 1\nMipiPa = 20: 5: 0x4: 0: 1\n"));
    CLteMipiPa item;
    ASSERT_EQ(item.UploadFromFlash(), 0);
    EXPECT_EQ(RouteLists(kRead), (std::vector<std::string>{"t0:12,30", "t1:12,40,30", "t2:12,5"}));
    ASSERT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(RouteLists(kWrite), (std::vector<std::string>{"t0:12,30", "t1:12,30,40", "t2:5,12"}));

    // Type 1 carries 704 bytes of a record; the rest stays zero. The others carry all 1840.
    const auto tail = [&](int type, quint16 route) {
        const SPaBiasRouteData& record = item.GetPaBiasData(type)[route];
        return QByteArray(reinterpret_cast<const char*>(record.bytes) + 704, 1840 - 704);
    };
    EXPECT_EQ(tail(1, 40), QByteArray(1840 - 704, '\0'));
    EXPECT_NE(tail(0, 12), QByteArray(1840 - 704, '\0'));
    EXPECT_NE(tail(2, 5), QByteArray(1840 - 704, '\0'));
    // Each route and type reads its own record.
    EXPECT_NE(QByteArray(reinterpret_cast<const char*>(item.GetPaBiasData(0)[12].bytes), 704),
              QByteArray(reinterpret_cast<const char*>(item.GetPaBiasData(1)[12].bytes), 704));
}

TEST_F(LteMipiPaTest, TypesTheTargetCannotServeAreSkipped)
{
    const std::string routes = MipiRoutes(3, 1, 0x7, 1);
    struct SCase {
        const char* what;
        std::string paBias;
        std::string faults;
        std::vector<std::string> batches;
    };
    const SCase cases[] = {
        {"type 0 only", "0", "", {"t0x3"}},
        {"types 0 and 2", "0, 2", "", {"t0x3", "t2x3"}},
        {"PA bias word not valid", "none", "", {}},
        {"MIPI PA capability unreadable", "0, 1, 2", "QUIL_ERf_GetMipiPaCapability_r=1", {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectFresh(MipiProfile(c.paBias, routes));
        InjectFaults(c.faults);
        CLteMipiPa item;
        ASSERT_EQ(item.UploadFromFlash(), 0);
        EXPECT_EQ(item.GetMessage(), CQuilDeviceCall::ResultMessage(0));
        EXPECT_EQ(Batches(kRead), c.batches);
    }
}

TEST_F(LteMipiPaTest, FailureInALaterBatchKeepsWhatCameBefore)
{
    // Type 0: one batch; type 1: 27 + 1. The third command fails.
    ConnectFresh(MipiProfile("0, 1", MipiRoutes(2, 100, 0x1, 1) + MipiRoutes(28, 1, 0x2, 10)));
    InjectFaults(std::string(kRead) + "=5@3");
    CLteMipiPa item;
    EXPECT_EQ(item.UploadFromFlash(), 3);
    EXPECT_EQ(item.GetMessage(), QString::fromUtf8("QUIL_RESULT = ") + ErrorText(5));
    EXPECT_EQ(item.GetPaBiasData(0).size(), 2);
    EXPECT_EQ(item.GetPaBiasData(1).size(), 27);
    EXPECT_EQ(CountOf(kRead), 3);

    InjectFaults(std::string(kWrite) + "=5@2");
    EXPECT_EQ(item.DownloadToFlash(), 3);
    EXPECT_EQ(item.GetMessage(), QString::fromUtf8("QUIL_RESULT = ") + ErrorText(5));
    EXPECT_EQ(Batches(kWrite), (std::vector<std::string>{"t0x2"}));
    ASSERT_EQ(CountOf(kWrite), 2);
    EXPECT_EQ(EntriesOf(kWrite).back().result, 5);
}

TEST_F(LteMipiPaTest, NothingStoredWritesNothingAndFilesAreUntouched)
{
    ConnectFresh(MipiProfile("0, 1, 2", MipiRoutes(3, 1, 0x7, 1)));
    CLteMipiPa item;
    EXPECT_EQ(item.DownloadToFlash(), 0);
    EXPECT_EQ(item.GetMessage(), CQuilDeviceCall::ResultMessage(0));
    EXPECT_EQ(CountOf(kWrite), 0);
    EXPECT_EQ(item.ReadFromFile(nullptr), 0);
    EXPECT_EQ(item.WriteToFile(nullptr), 0);
    auto file = OpenIni(QString::fromUtf8("mipi.ini"), QByteArray("[Other]\nKey = 1\n"));
    EXPECT_EQ(item.WriteToFile(file.get()), 0);
    EXPECT_EQ(item.ReadFromFile(file.get()), 0);
    EXPECT_FALSE(file->SectionExists("LTE MIPI PA"));
    EXPECT_TRUE(item.GetPaBiasData(0).isEmpty());
    // A type without a map stores nothing.
    SPaBiasRouteData record{};
    item.SetPaBiasData(3, 1, record);
    EXPECT_TRUE(item.GetPaBiasData(3).isEmpty());
}

TEST_F(LteMipiPaTest, TheTargetRefusesTypesAndRoutesItDoesNotServe)
{
    ConnectFresh(MipiProfile("0, 1", "MipiPa = 3: 9: 0x1: 0: 1\n"));
    auto request = std::make_unique<QUIL_LteMipiPaRequest>();
    struct SCase {
        const char* what;
        std::uint16_t type;
        std::uint16_t count;
        std::uint16_t route;
        int result;
    };
    const SCase cases[] = {
        {"served", 0, 1, 9, 0},
        {"route not of the type", 1, 1, 9, 2},
        {"route unknown", 0, 1, 10, 2},
        {"type not supported", 2, 1, 9, 4},
        {"type out of range", 3, 1, 9, 2},
        {"too many routes", 0, 28, 9, 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(request.get(), 0, sizeof(*request));
        request->configType = c.type;
        request->count = c.count;
        for (auto& route : request->routes)
            route = c.route;
        EXPECT_EQ(QuilCore_LTE_SetMipiPaBias(CConnectionCtrl::GetConnectionContext(), 10000, request.get()), c.result);
    }
}

TEST_F(LteMipiPaTest, RecordsCopyFromOneTargetToAnother)
{
    const std::string routes = MipiRoutes(30, 1, 0x7, 1);
    ConnectFresh(MipiProfile("0, 1, 2", routes, "first MIPI phone"));
    CLteMipiPa first;
    ASSERT_EQ(first.UploadFromFlash(), 0);
    const QByteArray original = AllRecords(first);

    ConnectFresh(MipiProfile("0, 1, 2", routes, "second MIPI phone"));
    {
        CLteMipiPa probe;
        ASSERT_EQ(probe.UploadFromFlash(), 0);
        EXPECT_NE(AllRecords(probe), original);
    }
    ASSERT_EQ(first.DownloadToFlash(), 0);
    CLteMipiPa again;
    ASSERT_EQ(again.UploadFromFlash(), 0);
    EXPECT_EQ(AllRecords(again), original);
}

}  // namespace
