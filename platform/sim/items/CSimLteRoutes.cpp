/*
 * Turns the capability records built from a profile into plain flags and flat route lists that a
 * command's arguments can be checked against. Flags yields the band information version that
 * BandInfoRoutes takes to choose a record layout, while CaRoutes reads the separate CA record.
 * FindRx and FindTx then search the lists those two fill. Nothing is kept between calls: each
 * query builds its record anew, and a failed build ends it with false and the problem text.
 */
#include "sim/items/CSimLteRoutes.h"

#include <memory>

#include "sim/capability/CSimCapabilityReader.h"
#include "sim/capability/CSimLteBandInfo.h"
#include "sim/capability/CSimLteCapability.h"
#include "sim/capability/SimCapabilityWords.h"
#include "QuilCoreCapability.h"

namespace {

// Works for any record type with band, pathCount and pathIds. The count is cut to maxPaths, the
// room of pathIds, so a count of 20 with room for 16 adds 16 routes.
template <typename Header>
void AddPaths(const Header& header, int maxPaths, int type, QVector<CSimLteRoutes::SRxRoute>* routes)
{
    const int count = std::min<int>(header.pathCount, maxPaths);
    for (int k = 0; k < count; ++k)
        routes->append(CSimLteRoutes::SRxRoute{header.band, header.pathIds[k], type});
}

void AddTxRoutes(const QUIL_LteTxCaRoute* list, int capacity, QVector<CSimLteRoutes::STxRoute>* routes)
{
    // The capacity test must come first: a full list has no entry with band 0 to end it.
    for (int i = 0; i < capacity && list[i].band != 0; ++i)
        routes->append(CSimLteRoutes::STxRoute{list[i].band, list[i].routeIndex, list[i].kindMask, list[i].caIndexPlus1});
}

}  // namespace

bool CSimLteRoutes::Flags(const CSimProfile& profile, SFlags* flags, QString* problem)
{
    QUIL_LteCapability record;
    if (!CSimLteCapability::Build(profile, &record, problem))
        return false;
    // From here on nothing can fail, so a false return leaves *flags untouched.
    flags->bandInfoVersion = simcapability::VersionOf(record.bandInfoVersion);
    flags->caVersion1 = simcapability::VersionOf(record.caVersion) == 1;
    flags->normalTpc = (record.offset80 & 1u) != 0;
    flags->hrmMode = (record.offset136 & 1u) != 0;
    flags->filterMode = (record.offset132 & 1u) != 0;
    const std::uint32_t bands[2] = {record.bands[0], record.bands[1]};
    const std::uint32_t tx[2] = {record.txBands[0], record.txBands[1]};
    const std::uint32_t txEx[2] = {record.txBandsEx[0], record.txBandsEx[1]};
    flags->bands = simcapability::BandsOf(bands);
    // Band tables name the bands by index: the profile's band list is the table.
    if (flags->bandInfoVersion == 2 || flags->bandInfoVersion == 3) {
        // These versions replace the bands taken from the words with the first 64 of the profile's
        // list, in its order, since a band's position there is its index.
        CSimCapabilityReader reader(profile, QStringLiteral("LTE"));
        flags->bands = CSimLteCapability::Bands(reader).mid(0, 64);
    }
    flags->txBands = simcapability::BandsOf(tx);
    flags->txBandsEx = simcapability::BandsOf(txEx);
    flags->dpdVersion = simcapability::VersionOf(record.dpdVersion);
    return true;
}

bool CSimLteRoutes::CaRoutes(const CSimProfile& profile, QVector<SRxRoute>* routes, QString* problem)
{
    routes->clear();
    auto record = std::make_unique<QUIL_LteCaBandInfo>();
    if (!CSimLteCapability::BuildCaBandInfo(profile, record.get(), problem))
        return false;
    // An empty cell is skipped and the scan goes on, as a later group may still be filled. Group 3
    // holds the secondary (type 2) routes, groups 0 to 2 the primary ones.
    for (int e = 0; e < QUIL_LTE_CA_ENTRIES; ++e)
        for (int g = 0; g < QUIL_LTE_CA_GROUPS; ++g)
            if (record->entries[e][g].band != 0)
                routes->append(SRxRoute{record->entries[e][g].band, record->entries[e][g].routeIndex, g == 3 ? 2 : 1});
    return true;
}

// Both lists are emptied first, so a failed build or another version leaves them empty. Only the
// failed build returns false.
bool CSimLteRoutes::BandInfoRoutes(const CSimProfile& profile, int version, QVector<SRxRoute>* rx,
                                   QVector<STxRoute>* tx, QString* problem)
{
    rx->clear();
    tx->clear();
    switch (version) {
    case 2: {
        auto record = std::make_unique<QUIL_LteBandInfoV2>();
        if (!CSimLteBandInfo::BuildV2(profile, record.get(), problem))
            return false;
        for (int g = 0; g < QUIL_LTE_BANDINFO_V2_GROUPS; ++g) {
            AddPaths(record->primaryHeaders[g], 16, 1, rx);
            AddPaths(record->secondaryHeaders[g], 8, 2, rx);
        }
        AddTxRoutes(record->txRoutes, QUIL_LTE_TXCA_V2_ROUTES, tx);
        return true;
    }
    case 3: {
        auto record = std::make_unique<QUIL_LteBandInfoV3>();
        if (!CSimLteBandInfo::BuildV3(profile, record.get(), problem))
            return false;
        for (int g = 0; g < QUIL_LTE_BANDINFO_V3_GROUPS; ++g) {
            AddPaths(record->primaryHeaders[g], 4, 1, rx);
            AddPaths(record->secondaryItems[g], 2, 2, rx);
        }
        AddTxRoutes(record->txRoutes, QUIL_LTE_TXCA_V3_ROUTES, tx);
        return true;
    }
    case 4: {
        auto record = std::make_unique<QUIL_LteBandInfoV4>();
        if (!CSimLteBandInfo::BuildV4(profile, record.get(), problem))
            return false;
        // Version 4 has flat lists with one path per entry, each ended by band 0 or by its full
        // length.
        for (int i = 0; i < QUIL_LTE_BANDINFO_V4_PRIMARY && record->primary[i].band != 0; ++i)
            rx->append(SRxRoute{record->primary[i].band, record->primary[i].pathId, 1});
        for (int i = 0; i < QUIL_LTE_BANDINFO_V4_SECONDARY && record->secondary[i].band != 0; ++i)
            rx->append(SRxRoute{record->secondary[i].band, record->secondary[i].pathId, 2});
        AddTxRoutes(record->txRoutes, QUIL_LTE_TXCA_V4_ROUTES, tx);
        return true;
    }
    default:
        return true;
    }
}

// Returns the first match, or null. The pointer leads into the caller's list and holds only while
// that list lives unchanged.
const CSimLteRoutes::SRxRoute* CSimLteRoutes::FindRx(const QVector<SRxRoute>& routes, int route, int type)
{
    for (const SRxRoute& r : routes)
        if (r.route == route && r.type == type)
            return &r;
    return nullptr;
}

const CSimLteRoutes::STxRoute* CSimLteRoutes::FindTx(const QVector<STxRoute>& routes, int route)
{
    for (const STxRoute& r : routes)
        if (r.route == route)
            return &r;
    return nullptr;
}
