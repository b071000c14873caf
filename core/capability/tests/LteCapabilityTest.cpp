// The LTE and NR caches beyond plain flags: band tables per band-information version, CA
// combination texts, path lists with their copied bytes, TX CA routes, DPD and ET route
// tables, MIPI PA entries, the receive-gain information.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "connection/CConnectionCtrl.h"
#include "capability/CLteCapability.h"
#include "capability/CNrCapability.h"
#include "testsupport/CLogCapture.h"
#include "testsupport/CConnectedTest.h"
#include "QuilCoreCapability.h"
#include "QuilSimControl.h"

namespace {

// Tests here write a small profile, connect to the simulated target with it, and compare what the
// capability classes return with the profile's values or with the raw record.
class LteCapabilityTest : public CConnectedTest {
protected:
    // The record as the target hands it over, to compare the copied bytes against.
    template <typename Record, typename Read>
    std::unique_ptr<Record> TargetRecord(Read read)
    {
        // The record starts zeroed. A failed read is only an EXPECT, because ASSERT cannot be used
        // in a function that returns a value; the caller then compares against the zeroed record.
        auto record = std::make_unique<Record>();
        EXPECT_EQ(read(CConnectionCtrl::GetConnectionContext(), 10000, record.get(), int(sizeof(Record))), 0);
        return record;
    }
};

// The LTE section comes last, so a caller can append lines to it or open a further section behind
// it, as the NR test does. Text passed in must end its own lines.
std::string Profile(const std::string& lteSection, const std::string& rats = "GSM, LTE")
{
    return "[Modem0]\nRats = " + rats + "\n[Capability.LTE]\n" + lteSection;
}

TEST_F(LteCapabilityTest, ChipIdZeroReadsAsOne)
{
    ConnectWith(Profile("RfId = 0\n"));
    EXPECT_EQ(CLteCapability().GetRfId(), 1u);
}

TEST_F(LteCapabilityTest, BandTablesPerVersion)
{
    // The two lookups of a row are independent: band to index, then another index to its band.
    // With "3, 41, 66" band 66 is third and gives index 2, while index 1 gives 41. A band that is
    // not in the table gives 255 in the rows of versions 2, 4 and 5, but 0 in the row of the CA
    // table. An index without an entry gives band 0, as index 3 does with three bands.
    struct SCase {
        const char* section;
        std::uint16_t band;
        std::uint8_t index;
        std::uint8_t lookupIndex;
        std::uint16_t bandAtIndex;
    } cases[] = {
        // No band table: band b is index b - 1.
        {"BandInfoVersion = 0\nBands = 3, 41\n", 7, 6, 6, 7},
        // The CA band information lists the bands.
        {"BandInfoVersion = 0\nCaVersion = 1\nFeatures = CaBandTable\nBands = 3, 41\n", 41, 1, 1, 41},
        {"BandInfoVersion = 0\nCaVersion = 1\nFeatures = CaBandTable\nBands = 3, 41\n", 7, 0, 5, 0},
        {"BandInfoVersion = 2\nBands = 3, 41, 66\n", 66, 2, 1, 41},
        {"BandInfoVersion = 2\nBands = 3, 41, 66\n", 7, 255, 3, 0},
        {"BandInfoVersion = 3\nBands = 3, 41, 66\n", 41, 1, 0, 3},
        {"BandInfoVersion = 4\nBands = 3, 41, 66\n", 5, 255, 2, 66},
        {"BandInfoVersion = 4\nBands = 3, 41, 66\n", 3, 0, 24, 0},
        {"BandInfoVersion = 5\nRxGainBands = 28, 1\n", 1, 1, 1, 1},
        {"BandInfoVersion = 5\nRxGainBands = 28, 1\n", 3, 255, 2, 0},
    };
    for (const SCase& c : cases) {
        // The cases share one test, so the simulator and the cache are reset before each connect.
        // The cache outlives the CLteCapability object and could otherwise answer with the table
        // of the case before.
        quilsim::Reset();
        CLteCapability::Reset();
        ConnectWith(Profile(c.section));
        CLteCapability lte;
        EXPECT_EQ(lte.GetBandIndex(c.band), c.index) << c.section << " band " << c.band;
        EXPECT_EQ(lte.GetBandByIndex(c.lookupIndex), c.bandAtIndex) << c.section << " index " << int(c.lookupIndex);
    }
}

// A DPD band flag is a capability band index: mapped through the band table of the version in
// force it gives the profile's DPD band back, whatever the table's order.
TEST_F(LteCapabilityTest, DpdBandFlagsMapBackToTheDpdBands)
{
    // Bands are listed out of order, and mostly with band 7 in between, so that a flag set by the
    // position in DpdBands fails. With "41, 7, 3" the flags are 0 for band 41 and 2 for band 3;
    // without any table they are 2 and 40, the band number less one.
    const char* sections[] = {
        "BandInfoVersion = 0\nBands = 41, 3\nDpdBands = 3, 41\n",
        "BandInfoVersion = 0\nCaVersion = 1\nFeatures = CaBandTable\nBands = 41, 3\nDpdBands = 3, 41\n",
        "BandInfoVersion = 2\nBands = 41, 7, 3\nDpdBands = 3, 41\n",
        "BandInfoVersion = 3\nBands = 41, 7, 3\nDpdBands = 3, 41\n",
        "BandInfoVersion = 4\nBands = 41, 7, 3\nDpdBands = 3, 41\n",
        "BandInfoVersion = 5\nRxGainBands = 41, 7, 3\nDpdBands = 3, 41\n",
    };
    for (const char* section : sections) {
        SCOPED_TRACE(section);
        quilsim::Reset();
        CLteCapability::Reset();
        ConnectWith(Profile(section));
        CLteCapability lte;
        bool flags[64];
        ASSERT_TRUE(lte.GetDpdSupportBands(flags));
        std::vector<int> bands;
        for (int i = 0; i < 64; ++i)
            if (flags[i])
                bands.push_back(lte.GetBandByIndex(static_cast<std::uint8_t>(i)));
        // Flags are walked in index order, which for these tables can give 41 before 3; sorting
        // makes the comparison independent of it.
        std::sort(bands.begin(), bands.end());
        EXPECT_EQ(bands, (std::vector<int>{3, 41}));
    }
}

TEST_F(LteCapabilityTest, SupportBandsFollowTheBandTable)
{
    // Version 5 takes its table from RxGainBands. Bands names only band 1, so a table wrongly
    // built from it would have no index 2. The entries 28, 0, 1 take indexes 0, 1 and 2, and the 0
    // keeps its place without being supported.
    ConnectWith(Profile("BandInfoVersion = 5\nBands = 1\nRxGainBands = 28, 0, 1\n"));
    bool bands[64];
    ASSERT_TRUE(CLteCapability().GetSupportBands(bands));
    EXPECT_TRUE(bands[0]);
    EXPECT_FALSE(bands[1]);  // an empty entry
    EXPECT_TRUE(bands[2]);
    EXPECT_FALSE(bands[27]);  // index, not band number

    std::uint8_t tx[64];
    ASSERT_TRUE(CLteCapability().GetTxSupportBands(tx));
    EXPECT_EQ(tx[0], 1);
    EXPECT_EQ(tx[1], 0);
}

TEST_F(LteCapabilityTest, CaCombinationTexts)
{
    // An entry reads as section kind, band, route and combinations: "1: 3: 4" is kind 1, band 3,
    // route 4. The last entry is for band 20, which Bands does not list, so five entries give a
    // count of four.
    ConnectWith(Profile("BandInfoVersion = 0\nCaVersion = 1\nFeatures = CaFourGroups\nBands = 1, 3, 7\n"
                        "CaEntry = 0: 3: 1: S3\n"
                        "CaEntry = 0: 3: 2: S3, 3A-7A, 3C-20B\n"
                        "CaEntry = 1: 3: 4: S3, 3A-7A\n"
                        "CaEntry = 3: 7: 5: S7, 7A-3A\n"
                        "CaEntry = 0: 20: 6: S20\n"));
    SLteCaRouteInfo entries[kLteCaRouteCapacity];
    int count = -1;
    ASSERT_TRUE(CLteCapability().GetCaBandCombinations(&count, entries));
    ASSERT_EQ(count, 4);
    // The text depends on the kind. Kind 0 writes S3 as "Single band 3" ahead of the combinations,
    // kind 1 leaves it out, and kind 3 turns S7 into "7A-0A". Kind 3 is also the one with route
    // type 2 here.
    struct SExpected {
        int band;
        int route;
        int type;
        int kind;
        const char* text;
    } expected[] = {
        {3, 1, 1, 0, "Single band 3"},
        {3, 2, 1, 0, "Single band 3, 3A-7A, 3C-20B"},
        {3, 4, 1, 1, "3A-7A"},
        {7, 5, 2, 3, "7A-0A, 7A-3A"},
    };
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(entries[i].band, expected[i].band) << i;
        EXPECT_EQ(entries[i].routeIndex, expected[i].route) << i;
        EXPECT_EQ(entries[i].routeType, expected[i].type) << i;
        EXPECT_EQ(entries[i].sectionKind, expected[i].kind) << i;
        EXPECT_STREQ(entries[i].usage, expected[i].text) << i;
    }
}

TEST_F(LteCapabilityTest, CaCombinationsNeedCaVersion1)
{
    ConnectWith(Profile("BandInfoVersion = 0\nCaEntry = 0: 3: 1: S3\n"));
    SLteCaRouteInfo entries[kLteCaRouteCapacity];
    // Starts at -1 so that the 0 below shows that the refused call wrote the count itself.
    int count = -1;
    EXPECT_FALSE(CLteCapability().GetCaBandCombinations(&count, entries));
    EXPECT_EQ(count, 0);
    // The version is checked before the target is asked, so the refusal costs no read of the CA
    // record.
    EXPECT_EQ(CountOf("QUIL_ERf_GetCaBandInfo_r"), 0);
}

TEST_F(LteCapabilityTest, PathListOfVersion2CopiesGroupBytesAndSkipsRepeatedIds)
{
    // Five paths give four entries: 1:10, 1:11, 3:12 and the secondary 3:10. Repeated ids are
    // dropped across bands but only within the primary list. The dropped 3:10 still uses up its
    // place, so route 12 has caIndex 1 although it is the first entry of band 3.
    ConnectWith(Profile("BandInfoVersion = 2\nBands = 1, 3\nPrimaryRoutes = 1:10, 1:11, 3:10, 3:12\n"
                        "SecondaryRoutes = 3:10\n"));
    auto entries = std::make_unique<SLteCaRouteInfoV2[]>(kLteCaRouteV2Capacity);
    int count = -1;
    ASSERT_TRUE(CLteCapability().GetCaBandCombinationsV2(&count, entries.get()));
    ASSERT_EQ(count, 4);
    const auto record = TargetRecord<QUIL_LteBandInfoV2>(&QUIL_ERf_GetBandInfoV2_r);
    // Group 1 is band 3, the second band of the profile.
    const auto* header = reinterpret_cast<const std::uint8_t*>(&record->primaryHeaders[1]);
    const auto* secondary = reinterpret_cast<const std::uint8_t*>(&record->secondaryHeaders[1]);

    EXPECT_EQ(entries[1].band, 1);
    EXPECT_EQ(entries[1].routeIndex, 11);
    EXPECT_EQ(entries[1].caIndex, 1);
    EXPECT_EQ(entries[1].routeType, 1);
    // Band 3: route 10 was listed already, 12 is new (third in its group is index 1).
    EXPECT_EQ(entries[2].band, 3);
    EXPECT_EQ(entries[2].routeIndex, 12);
    EXPECT_EQ(entries[2].caIndex, 1);
    // The detail of a primary path is joined from three pieces: 32 header bytes, 256 data bytes
    // from offset 32, and 16 more header bytes from offset 288, 304 in all. A secondary path has
    // the same order with 8, 128 and 16 bytes, so its pieces start at 0, 8 and 136.
    EXPECT_EQ(std::memcmp(entries[2].detail, header + 68, 32), 0);
    EXPECT_EQ(std::memcmp(entries[2].detail + 32, record->primaryData[1] + 68, 256), 0);
    EXPECT_EQ(std::memcmp(entries[2].detail + 288, header + 148, 16), 0);
    // A secondary path may carry an id a primary one carries.
    EXPECT_EQ(entries[3].routeIndex, 10);
    EXPECT_EQ(entries[3].routeType, 2);
    EXPECT_EQ(std::memcmp(entries[3].detail, secondary + 36, 8), 0);
    EXPECT_EQ(std::memcmp(entries[3].detail + 8, record->secondaryData[1] + 36, 128), 0);
    EXPECT_EQ(std::memcmp(entries[3].detail + 136, secondary + 68, 16), 0);

    // The other versions' lists need their own records.
    SLteCaRouteInfoV3 v3[kLteCaRouteV3Capacity];
    // The count still holds the 4 of the call above, so a 0 shows that a refusal clears it.
    EXPECT_FALSE(CLteCapability().GetCaBandCombinationsV3(&count, v3));
    EXPECT_EQ(count, 0);
}

TEST_F(LteCapabilityTest, PathListOfVersion3)
{
    ConnectWith(Profile("BandInfoVersion = 3\nBands = 7\nPrimaryRoutes = 7:70, 7:71\nSecondaryRoutes = 7:72\n"));
    SLteCaRouteInfoV3 entries[kLteCaRouteV3Capacity];
    int count = -1;
    ASSERT_TRUE(CLteCapability().GetCaBandCombinationsV3(&count, entries));
    ASSERT_EQ(count, 3);
    // Version 3 copies each detail as one block, 84 bytes for a primary path and 42 for a
    // secondary one. The secondary list numbers its paths from 0 again.
    const auto record = TargetRecord<QUIL_LteBandInfoV3>(&QUIL_ERf_GetBandInfoV3_r);
    EXPECT_EQ(entries[1].routeIndex, 71);
    EXPECT_EQ(std::memcmp(entries[1].detail, reinterpret_cast<const std::uint8_t*>(&record->primaryHeaders[0]) + 20, 84),
              0);
    EXPECT_EQ(entries[2].routeType, 2);
    EXPECT_EQ(entries[2].caIndex, 0);
    EXPECT_EQ(std::memcmp(entries[2].detail, reinterpret_cast<const std::uint8_t*>(&record->secondaryItems[0]) + 14, 42),
              0);
}

TEST_F(LteCapabilityTest, PathListOfVersion4CountsPathsPerBandAndFillsTheLookups)
{
    // Paths of version 4 stay in profile order with the bands mixed, and the second 1:10 is
    // dropped as a repeat. Route 11 is thus third in the list and in the record, primary[2], but
    // has caIndex 1 because only paths of its own band count.
    ConnectWith(Profile("BandInfoVersion = 4\nBands = 1, 3\nPrimaryRoutes = 1:10, 3:30, 1:11, 1:10\n"
                        "SecondaryRoutes = 3:31\n"));
    auto entries = std::make_unique<SLteCaRouteInfoV5[]>(kLteCaRouteV5Capacity);
    int count = -1;
    ASSERT_TRUE(CLteCapability().GetCaBandCombinationsV5(&count, entries.get()));
    ASSERT_EQ(count, 4);
    const auto record = TargetRecord<QUIL_LteBandInfoV4>(&QUIL_ERf_GetBandInfoV4_r);
    EXPECT_EQ(entries[2].band, 1);
    EXPECT_EQ(entries[2].routeIndex, 11);
    EXPECT_EQ(entries[2].caIndex, 1);  // the second path of band 1
    EXPECT_EQ(std::memcmp(entries[2].detail, record->primary[2].detail, 48), 0);
    EXPECT_EQ(entries[3].routeType, 2);
    EXPECT_EQ(entries[3].caIndex, 0);

    std::uint8_t value = 0;
    // The lookup is static and goes by route id, so it needs no object, only the list read above.
    // Id 31 is a secondary path; id 99 is in neither list and is refused.
    ASSERT_TRUE(CLteCapability::GetPathAttributeV5(CLteCapability::RxGainTableType, 31, &value));
    EXPECT_EQ(value, record->secondary[0].attributes[1]);
    EXPECT_FALSE(CLteCapability::GetPathAttributeV5(CLteCapability::RxElnaMode, 99, &value));
    // The lookups belong to the connection: a reset empties them.
    CLteCapability::Reset();
    EXPECT_FALSE(CLteCapability::GetPathAttributeV5(CLteCapability::RxGainTableType, 31, &value));
}

TEST_F(LteCapabilityTest, TxCaRoutesPerVersion)
{
    const struct {
        const char* version;
        int capacity;
    } cases[] = {{"2", kLteTxCaV2Capacity}, {"3", kLteTxCaV3Capacity}, {"4", kLteTxCaV4Capacity}};
    for (const auto& c : cases) {
        quilsim::Reset();
        CLteCapability::Reset();
        // A route reads as band, route, kind mask and caIndexPlus1: "3:30:5:2" gives mask 5 and
        // index 2. The second route leaves the last field out.
        ConnectWith(Profile(std::string("BandInfoVersion = ") + c.version + "\nTxCaRoutes = 3:30:5:2, 7:70:1\n"));
        auto out = std::make_unique<SLteTxCaRouteInfo[]>(c.capacity);
        // make_unique has zeroed the array already, so it is filled with a non-zero pattern;
        // otherwise the check of the last entry would pass even if the call never touched it.
        std::memset(out.get(), 0xEE, sizeof(SLteTxCaRouteInfo) * c.capacity);
        int count = -1;
        ASSERT_TRUE(CLteCapability().GetTxCaCombinations(&count, out.get(), 0)) << c.version;
        ASSERT_EQ(count, 2) << c.version;
        EXPECT_EQ(out[0].kindMask, 5);
        EXPECT_EQ(out[0].caIndexPlus1, 2);
        EXPECT_EQ(out[0].routeIndex, 30);
        EXPECT_EQ(out[1].band, 7);
        EXPECT_EQ(out[c.capacity - 1].band, 0) << "the whole output is cleared";
    }
    quilsim::Reset();
    CLteCapability::Reset();
    ConnectWith(Profile("BandInfoVersion = 0\n"));
    SLteTxCaRouteInfo out[kLteTxCaV4Capacity];
    int count = -1;
    EXPECT_FALSE(CLteCapability().GetTxCaCombinations(&count, out, 0));
    EXPECT_EQ(count, 0);
}

TEST_F(LteCapabilityTest, DpdAndEtRouteTables)
{
    // Of the four paths route 30 is disabled, which leaves 1:10, 1:11 and the secondary 3:11. Kind
    // is 0 for a primary path and 2 for a secondary one. Only band 3 is in DpdBands, so only the
    // last entry has inBandList set.
    ConnectWith(Profile("BandInfoVersion = 4\nBands = 1, 3\nPrimaryRoutes = 1:10, 1:11, 3:30\nSecondaryRoutes = 3:11\n"
                        "DisabledRoutes = 30\nDpdBands = 3\nDpdRouteValue = 7\n"));
    SLteRouteTableEntry entries[kLteRouteTableCapacity];
    int count = -1;
    std::uint16_t value = 0;
    ASSERT_TRUE(CLteCapability().GetDpdRouteTableV5(&count, entries, &value));
    EXPECT_EQ(value, 7);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(entries[1].routeId, 11);
    EXPECT_EQ(entries[1].kind, 0);
    EXPECT_EQ(entries[1].position, 1);
    EXPECT_EQ(entries[1].inBandList, 0);
    EXPECT_EQ(entries[2].band, 3);
    EXPECT_EQ(entries[2].routeId, 11);
    EXPECT_EQ(entries[2].kind, 2);
    EXPECT_EQ(entries[2].position, 1);  // where route 11 sits in its primary group
    EXPECT_EQ(entries[2].inBandList, 1);

    ASSERT_TRUE(CLteCapability().GetEtRouteTableV5(&count, entries));
    EXPECT_EQ(count, 3);
    // The same entry that DPD marks is unmarked here: DpdBands does not count for ET.
    EXPECT_EQ(entries[2].inBandList, 0);
    // Read once per connection.
    CLteCapability().GetEtRouteTableV5(&count, entries);
    // Two calls on two separate objects cost one read, so the answer is kept outside the object.
    EXPECT_EQ(CountOf("QUIL_ERf_GetEtRouteCapability_r"), 1);
}

TEST_F(LteCapabilityTest, MipiPaEntriesOfOnePaType)
{
    // An entry reads as band, route, PA type mask, flag mask and values. Type 0 tests bit 0: masks
    // 0x3 and 0x1 match, which gives two entries for band 3. Type 1 tests bit 1: 0x3 and 0x2
    // match, which gives bands 3 and 7. Flag mask 0x2 sets the flag of route 9 for type 1 only.
    ConnectWith(Profile("MipiPa = 3: 9: 0x3: 0x2: 10 20 30\nMipiPa = 3: 10: 0x1: 0: 5\nMipiPa = 7: 11: 0x2: 0:\n"));
    LteMipiPaMap map;
    // A leftover entry under band 99 must be gone afterwards: the call replaces the map's content
    // instead of adding to it.
    map[99].append(SLteMipiPaEntry{});
    ASSERT_TRUE(CLteCapability().GetMipiPaCapability(0, &map));
    ASSERT_EQ(map.keys(), QList<int>({3}));
    ASSERT_EQ(map[3].size(), 2);
    EXPECT_EQ(map[3][0].valueCount, 3);
    EXPECT_EQ(map[3][0].values[2], 30);
    EXPECT_FALSE(map[3][0].flag);
    ASSERT_TRUE(CLteCapability().GetMipiPaCapability(1, &map));
    ASSERT_EQ(map.keys(), QList<int>({3, 7}));
    EXPECT_TRUE(map[3][0].flag);
    EXPECT_EQ(map[7][0].route, 11);
    EXPECT_EQ(CountOf("QUIL_ERf_GetMipiPaCapability_r"), 1);
}

TEST_F(LteCapabilityTest, ReceiveGainPowerModes)
{
    ConnectWith(Profile("BandInfoVersion = 5\n"));
    CLteCapability lte;
    CLogCapture capture;
    // Power modes are 0 and 1. Both 2, one past the end, and -1 give a null pointer, so a caller
    // has to test the result before reading from it.
    EXPECT_EQ(lte.GetSupportRxGainInfoV7(2), nullptr);
    EXPECT_TRUE(capture.Lines().contains(QString::fromUtf8("GetSupportRxGainInfoV7: pwrMode(2) >= MMTST_RX_PWR_MODE_NUM(2)")))
        << capture.Lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lte.GetSupportRxGainInfoV7(-1), nullptr);
    const std::uint8_t* mode1 = lte.GetSupportRxGainInfoV7(1);
    ASSERT_NE(mode1, nullptr);
    // This read takes one more argument than TargetRecord passes, so the lambda fixes it at 0.
    const auto record = TargetRecord<QUIL_RxGainInfoV7>([](QuilContext ctx, int timeoutMs, QUIL_RxGainInfoV7* r, int len) {
        return QUIL_MMRf_GetRxGainInfoV7_r(ctx, timeoutMs, 0, r, len);
    });
    EXPECT_EQ(std::memcmp(mode1, record->pwrModes[1], 610), 0);
    EXPECT_EQ(std::memcmp(lte.GetRxGainInfoV7Table(), record->gainTable, sizeof(record->gainTable)), 0);
}

TEST_F(LteCapabilityTest, NrReceiveGainOnlyWhenTheNrRecordReportsIt)
{
    ConnectWith(Profile("", "LTE, NR") + "[Capability.NR]\nDpdVersion = 1\nEtVersion = 2\n");
    CNrCapability nr;
    EXPECT_EQ(nr.GetCapabilityStatus(), (SCapabilityQueryStatus{true, true, true}));
    EXPECT_TRUE(nr.IsDpdVersion1());
    EXPECT_FALSE(nr.IsEtVersion1());
    EXPECT_EQ(nr.GetEtVersion(), 2);
    EXPECT_EQ(nr.GetRxGainInfoV7Status(), (SCapabilityQueryStatus{true, true, true}));
    EXPECT_NE(nr.GetSupportRxGainInfoV7(0), nullptr);
    // Each matching call overwrites the verdict, so the last one decides; with no such call it
    // stays false.
    bool nrSelector = false;
    for (const quilsim::JournalEntry& entry : quilsim::Journal())
        if (entry.function == "QUIL_MMRf_GetRxGainInfoV7_r")
            nrSelector = entry.detail.find("rat=1") != std::string::npos;
    EXPECT_TRUE(nrSelector);

    // The same object is used on after the reset and must follow the new connection. Its record
    // denies the gain information, so the status stays at its default, the table is null and the
    // target is not even asked.
    quilsim::Reset();
    CNrCapability::Reset();
    ConnectWith(Profile("", "LTE, NR") + "[Capability.NR]\nRxGainInfoV7 = false\n");
    EXPECT_EQ(nr.GetRxGainInfoV7Status(), SCapabilityQueryStatus{});
    EXPECT_EQ(nr.GetRxGainInfoV7Table(), nullptr);
    EXPECT_EQ(CountOf("QUIL_MMRf_GetRxGainInfoV7_r"), 0);
}

}  // namespace
