// The target commands of the LTE calibration-data items: what each generation's commands take
// (bands, routes, kinds from the capability records), the checks of the batch records, regions
// stored by their own counts, and data that persist in the state folder.
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "QuilCoreLte.h"
#include "QuilCoreLteRoutes.h"
#include "sim/items/CSimLteItems.h"
#include "SimFixture.h"

namespace {

std::string LteProfile(const std::string& lte)
{
    return "[Target]\nName = Sim LTE phone\n[Modem0]\nRats = LTE\n[Capability.LTE]\n" + lte + "\n";
}

const std::string kV2 = LteProfile("BandInfoVersion = 2\nPrimaryRoutes = 3:30, 3:31\nSecondaryRoutes = 3:33\n"
                                   "TxCaRoutes = 3:3:5");

}  // namespace

using SimLteItems = CSimFixture;

TEST_F(SimLteItems, CommandsAnswerOnlyTheirGeneration)
{
    UseProfile(LteProfile("BandInfoVersion = 0\nBands = 1, 3\nFeatures = Offset68, Offset104"));
    const QuilContext ctx = Connect();
    SLteRxPathLossBandRecord band{};
    SLteTpcBandRecord tpc{};
    SLteAfcRecord afc{};
    SLteCaPathLossRecord ca{};
    struct SCase {
        const char* what;
        int result;
        int expected;
    };
    auto selection = std::make_unique<SLteCaPathLossV2Selection>();
    auto batch = std::make_unique<SLteCaPathLossV2Batch>();
    const SCase cases[] = {
        {"band 3", QuilCore_LTE_GetRxPathLoss(ctx, 3, 10000, &band), QUIL_CORE_OK},
        {"band 2 is not supported", QuilCore_LTE_GetRxPathLoss(ctx, 2, 10000, &band), QUIL_CORE_INVALID_ARGUMENT},
        {"no record", QuilCore_LTE_GetRxPathLoss(ctx, 3, 10000, nullptr), QUIL_CORE_INVALID_ARGUMENT},
        {"negative time-out", QuilCore_LTE_GetAfcData(ctx, -1, &afc), QUIL_CORE_INVALID_ARGUMENT},
        {"normal TPC without offset 80", QuilCore_LTE_GetTpc(ctx, 3, 10000, &tpc), QUIL_CORE_NOT_SUPPORTED},
        {"HRM TPC without offset 132", QuilCore_LTE_GetTpcHrm(ctx, 3, 10000, &tpc), QUIL_CORE_NOT_SUPPORTED},
        {"CA route without CA", QuilCore_LTE_GetCaRxPathLoss(ctx, 1, 10000, &ca), QUIL_CORE_NOT_SUPPORTED},
        {"batch of generation 2 on version 0", QuilCore_LTE_GetCaRouteBatchV2(ctx, selection.get(), 10000, batch.get()),
         QUIL_CORE_NOT_SUPPORTED},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_EQ(EntriesOf("QuilCore_LTE_GetTpcHrm").back().detail, "md=0;ordinal=11112;kind=hrm;band=3;kind=absent");
    EXPECT_EQ(EntriesOf("QuilCore_LTE_GetCaRouteBatchV2").back().detail, "md=0;ordinal=11126;bandinfo=0");

    // A modem without LTE answers none of them.
    UseProfile("[Modem0]\nRats = GSM\n");
    EXPECT_EQ(QuilCore_LTE_GetAfcData(Connect(), 10000, &afc), QUIL_CORE_NOT_SUPPORTED);
}

TEST_F(SimLteItems, BatchRecordsAreChecked)
{
    UseProfile(kV2);
    const QuilContext ctx = Connect();
    auto selection = std::make_unique<SLteCaPathLossV2Selection>();
    auto batch = std::make_unique<SLteCaPathLossV2Batch>();
    auto reply = std::make_unique<SLteCaBatchWriteReplyV2>();
    struct SCase {
        const char* what;
        std::function<void()> fill;
        int result;
        const char* detail;
    };
    const auto clear = [&] {
        std::memset(selection.get(), 0, sizeof(*selection));
        std::memset(batch.get(), 0, sizeof(*batch));
    };
    const SCase reads[] = {
        {"a listed type-1 and type-2 route", [&] {
             selection->type1Count = 1;
             selection->type1Routes[0] = 31;
             selection->type2Count = 1;
             selection->type2Routes[0] = 33;
         }, QUIL_CORE_OK, "md=0;ordinal=11126;type1=1;type2=1;tpc=0;routes=31,33"},
        {"a type-2 route asked as type 1", [&] {
             selection->type1Count = 1;
             selection->type1Routes[0] = 33;
         }, QUIL_CORE_INVALID_ARGUMENT, "md=0;ordinal=11126;type1=1;type2=0;tpc=0;route=33:unlisted"},
        {"more type-2 routes than the batch holds", [&] { selection->type2Count = 6; }, QUIL_CORE_INVALID_ARGUMENT,
         "md=0;ordinal=11126;type1=0;type2=6;tpc=0;count=over"},
        {"a TPC kind outside the route's mask", [&] {
             selection->tpcCount = 1;
             selection->tpcEntries[0] = SLteTpcSelectionEntry{3, 1};
         }, QUIL_CORE_INVALID_ARGUMENT, "md=0;ordinal=11126;type1=0;type2=0;tpc=1;tx=3:1:unlisted"},
    };
    for (const SCase& c : reads) {
        SCOPED_TRACE(c.what);
        clear();
        c.fill();
        quilsim::ClearJournal();
        EXPECT_EQ(QuilCore_LTE_GetCaRouteBatchV2(ctx, selection.get(), 10000, batch.get()), c.result);
        EXPECT_EQ(EntriesOf("QuilCore_LTE_GetCaRouteBatchV2").front().detail, c.detail);
    }
    clear();
    batch->type1Count = 1;
    batch->type1Routes[0] = 30;
    EXPECT_EQ(QuilCore_LTE_SetCaRouteBatchV2(ctx, 2, batch.get(), 10000, reply.get()), QUIL_CORE_INVALID_ARGUMENT);
    batch->type1Routes[0] = 32;  // not a route of the target
    EXPECT_EQ(QuilCore_LTE_SetCaRouteBatchV2(ctx, 1, batch.get(), 10000, reply.get()), QUIL_CORE_INVALID_ARGUMENT);
    EXPECT_EQ(QuilCore_LTE_SetCaRouteBatchV2(ctx, 1, nullptr, 10000, reply.get()), QUIL_CORE_INVALID_ARGUMENT);
}

TEST_F(SimLteItems, RegionsAreStoredByTheirOwnCountsAndPersist)
{
    const QString state = TempPath("state");
    quilsim::SetStateDir(state.toStdString());
    UseProfile(kV2);
    QuilContext ctx = Connect();
    auto selection = std::make_unique<SLteCaPathLossV2Selection>();
    auto batch = std::make_unique<SLteCaPathLossV2Batch>();
    auto reply = std::make_unique<SLteCaBatchWriteReplyV2>();

    // Read the TPC record of route 3, kind 2, and the path loss of route 30.
    selection->type1Count = 1;
    selection->type1Routes[0] = 30;
    selection->tpcCount = 1;
    selection->tpcEntries[0] = SLteTpcSelectionEntry{3, 2};
    ASSERT_EQ(QuilCore_LTE_GetCaRouteBatchV2(ctx, selection.get(), 10000, batch.get()), QUIL_CORE_OK);
    const SLteTpcRouteRecordV2 tpc = batch->tpcEntries[0];
    EXPECT_EQ(tpc.kindFlags, 2);
    EXPECT_EQ(tpc.txRoute, 3);
    EXPECT_EQ(tpc.band, 3);
    QByteArray loss(reinterpret_cast<const char*>(batch->type1Entries[0]), sizeof(batch->type1Entries[0]));
    EXPECT_EQ(loss.left(4), QByteArray("\x03\x00\x1e\x00", 4));  // band 3, route 30

    // A path-loss write: the TPC region's count is 0, so the TPC record stays.
    std::memset(batch.get(), 0, sizeof(*batch));
    batch->type1Count = 1;
    batch->type1Routes[0] = 30;
    std::memset(batch->type1Entries[0], 0x11, sizeof(batch->type1Entries[0]));
    ASSERT_EQ(QuilCore_LTE_SetCaRouteBatchV2(ctx, 1, batch.get(), 10000, reply.get()), QUIL_CORE_OK);
    EXPECT_EQ(reply->status, 1);
    EXPECT_EQ(reply->type1Taken, 1);
    EXPECT_EQ(reply->tpcTaken, 0);

    // A later run with the same state folder reads both back.
    quilsim::Reset();
    quilsim::SetStateDir(state.toStdString());
    UseProfile(kV2);
    ctx = Connect();
    std::memset(batch.get(), 0, sizeof(*batch));
    ASSERT_EQ(QuilCore_LTE_GetCaRouteBatchV2(ctx, selection.get(), 10000, batch.get()), QUIL_CORE_OK);
    EXPECT_EQ(batch->type1Entries[0][100], 0x11);
    EXPECT_EQ(std::memcmp(&batch->tpcEntries[0], &tpc, sizeof(tpc)), 0);
}

TEST_F(SimLteItems, FreshDataDependOnWhatIsAddressed)
{
    const QString owner = CSimLteItems::Owner(QString::fromUtf8("Phone"), 0);
    const SLteRxPathLossBandRecord band1 = CSimLteItems::FreshRxPathLoss(owner, 1);
    const SLteRxPathLossBandRecord band3 = CSimLteItems::FreshRxPathLoss(owner, 3);
    EXPECT_NE(std::memcmp(&band1, &band3, sizeof(band1)), 0);
    const SLteRxPathLossBandRecord again = CSimLteItems::FreshRxPathLoss(owner, 1);
    EXPECT_EQ(std::memcmp(&band1, &again, sizeof(band1)), 0);
    const SLteRxPathLossBandRecord otherPhone = CSimLteItems::FreshRxPathLoss(CSimLteItems::Owner("Other", 0), 1);
    EXPECT_NE(std::memcmp(&band1, &otherPhone, sizeof(band1)), 0);
    // Values the files carry: PA modes, DC-DC levels; no VM or PGA on version-4 targets.
    const SLteTpcBandRecord tpc = CSimLteItems::FreshTpc(owner, CSimLteItems::kTpcHrm, 3);
    for (int i = 0; i < QUIL_LTE_TPC_PA_LEVELS; ++i) {
        EXPECT_LE(tpc.paMode[i], 2);
        EXPECT_GE(tpc.dc2dcLevel[i], 1);
        EXPECT_LE(tpc.dc2dcLevel[i], 50);
    }
    EXPECT_EQ(CSimLteItems::FreshTpcRouteV3(owner, 3, 3, 0, false).pga12aPaGain, 0);
    // A type-1 record of the first CA generation leaves its unused tail zero.
    const SLteCaPathLossRecord ca = CSimLteItems::FreshCaPathLoss(owner, 3, 1, 1);
    EXPECT_EQ(ca.type1.unused[0], 0);
    EXPECT_EQ(ca.type1.unused[3899], 0);
}
