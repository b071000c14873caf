#include "capability/CLteCapability.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include <QSet>
#include <QString>
#include <QStringList>

#include "capability/CapabilityCallSupport.h"
#include "QuilByteOrder.h"
#include "QuilCoreCapability.h"

using namespace capability;

namespace {

constexpr int kLteRatSelector = 0;
constexpr int kPathAttributeCount = 4;

struct SLteCache {
    std::recursive_mutex mutex;
    SCapabilityQueryStatus capability;
    SCapabilityQueryStatus caBandInfo;
    SCapabilityQueryStatus bandInfoV2;
    SCapabilityQueryStatus bandInfoV3;
    SCapabilityQueryStatus bandInfoV4;
    SCapabilityQueryStatus rxGain;
    SCapabilityQueryStatus etRoute;
    SCapabilityQueryStatus dpdRoute;
    SCapabilityQueryStatus mipiPa;
    alignas(8) QUIL_LteCapability record;
    alignas(8) QUIL_LteCaBandInfo ca;
    alignas(8) QUIL_LteBandInfoV2 v2;
    alignas(8) QUIL_LteBandInfoV3 v3;
    alignas(8) QUIL_LteBandInfoV4 v4;
    alignas(8) QUIL_RxGainInfoV7 rxGainRecord;
    alignas(8) QUIL_LteEtRouteCapability et;
    alignas(8) QUIL_LteDpdRouteCapability dpd;
    alignas(8) QUIL_LteMipiPaCapability mipi;
    QMap<std::uint16_t, std::uint8_t> pathAttributes[kPathAttributeCount];
    std::uint64_t resets = 0;  // Reset calls so far, for caches kept beside this one

    SLteCache() { Clear(); }
    void Clear()
    {
        capability = caBandInfo = bandInfoV2 = bandInfoV3 = bandInfoV4 = SCapabilityQueryStatus{};
        rxGain = etRoute = dpdRoute = mipiPa = SCapabilityQueryStatus{};
        std::memset(&record, 0, sizeof(record));
        std::memset(&ca, 0, sizeof(ca));
        std::memset(&v2, 0, sizeof(v2));
        std::memset(&v3, 0, sizeof(v3));
        std::memset(&v4, 0, sizeof(v4));
        std::memset(&rxGainRecord, 0, sizeof(rxGainRecord));
        std::memset(&et, 0, sizeof(et));
        std::memset(&dpd, 0, sizeof(dpd));
        std::memset(&mipi, 0, sizeof(mipi));
        for (auto& attributes : pathAttributes)
            attributes.clear();
    }
};

SLteCache& LteCache()
{
    static SLteCache cache;
    return cache;
}

// The shape of every record query after the capability: once per connection, only with a
// successful capability query, and only when `wanted` says the target has the record.
template <typename Record, typename Read>
bool QueryRecordOnce(SLteCache& c, SCapabilityQueryStatus& status, Record& record, bool wanted, Read read)
{
    if (status.queried)
        return true;
    status = SCapabilityQueryStatus{true, false, false};
    if (!c.capability.ok)
        return false;
    if (!wanted)
        return true;
    status.supported = true;
    std::memset(&record, 0, sizeof(record));
    if (Checked("LTE capability record query", read(&record)) != 0) {
        std::memset(&record, 0, sizeof(record));
        return false;
    }
    status.ok = true;
    return true;
}

int BandInfoVersion(const SLteCache& c)
{
    return c.capability.ok ? static_cast<int>(ValidValue(c.record.bandInfoVersion)) : 0;
}

bool HasCaBandTable(const SLteCache& c)
{
    return c.capability.ok && IsBitSet(c.record.caBandTable, 0);
}

bool IsCaVersion1(const SLteCache& c)
{
    return c.capability.ok && HasVersion(c.record.caVersion, 1);
}

int RxGainBandCount(const SLteCache& c)
{
    const std::uint32_t count = c.rxGainRecord.bandCount;
    return static_cast<int>(std::min<std::uint32_t>(count, QUIL_RXGAIN_V7_BANDS));
}

void FillBandWords(const std::uint32_t words[2], bool out[CLteCapability::kBandSlots])
{
    for (int i = 0; i < CLteCapability::kBandSlots; ++i)
        out[i] = IsBitSet(words[i / 32], static_cast<unsigned>(i % 32));
}

QString PairText(const QUIL_LteCaElement& element)
{
    // The bandwidth class prints as one hexadecimal digit from "A" (class 0) on.
    return QString::number(element.band1) + QString::number(element.class1 + 10, 16).toUpper() + QLatin1Char('-') +
           QString::number(element.band2) + QString::number(element.class2 + 10, 16).toUpper();
}

QString CaUsageText(const QUIL_LteCaBandInfo& ca, const QUIL_LteCaClassGroup& group, int groupIndex)
{
    QStringList texts;
    const int first = group.firstElement;
    const int last = std::min<int>(group.lastElement, QUIL_LTE_CA_ELEMENTS - 1);
    for (int k = first; k <= last; ++k) {
        const QUIL_LteCaElement& element = ca.elements[k];
        if (groupIndex == 0 && k == first && element.kind == 1)
            texts << QStringLiteral("Single band %1").arg(element.band1);
        else if (groupIndex == 3 || element.kind == 2)
            texts << PairText(element);
    }
    return texts.join(QStringLiteral(", ")).left(255);
}

// Appends one path entry unless an earlier entry of the same kind carried the id.
template <typename Entry>
bool AppendPath(Entry* out, int capacity, int* count, QSet<std::uint16_t>& seen, std::uint16_t band,
                std::uint16_t pathId, std::uint8_t index, std::uint8_t kind, Entry** added)
{
    *added = nullptr;
    if (seen.contains(pathId))
        return true;
    if (*count >= capacity)
        return false;
    seen.insert(pathId);
    Entry& entry = out[(*count)++];
    std::memset(&entry, 0, sizeof(entry));
    entry.band = band;
    entry.routeIndex = pathId;
    entry.caIndex = index;
    entry.routeType = kind;
    *added = &entry;
    return true;
}

// Appends the paths of one band header of band information version 2 or 3, at most maxPaths of
// them; copy fills the detail of each entry added. False when out is full.
template <typename Entry, typename Header, typename Copy>
bool AppendHeaderPaths(Entry* out, int capacity, int* count, QSet<std::uint16_t>& seen, const Header& header,
                       int maxPaths, std::uint8_t kind, Copy copy)
{
    const int paths = std::min<int>(header.pathCount, maxPaths);
    for (int k = 0; k < paths; ++k) {
        Entry* entry = nullptr;
        if (!AppendPath(out, capacity, count, seen, header.band, header.pathIds[k], static_cast<std::uint8_t>(k), kind,
                        &entry))
            return false;
        if (entry)
            copy(entry);
    }
    return true;
}

const std::uint8_t* Bytes(const void* record)
{
    return static_cast<const std::uint8_t*>(record);
}

// Position of a route in the primary groups, 255 when no primary group has it.
std::uint8_t PrimaryPosition(const QUIL_LteRouteGroup* groups, int groupCount, std::uint16_t routeId)
{
    for (int g = 0; g < groupCount; ++g) {
        const int count = std::min<int>(groups[g].count, 6);
        for (int k = 0; k < count; ++k)
            if (groups[g].routeIds[k] == routeId)
                return static_cast<std::uint8_t>(k);
    }
    return 255;
}

int FillRouteTable(const QUIL_LteRouteGroup* primary, int primaryCount, const QUIL_LteRouteGroup* secondary,
                   int secondaryCount, const std::uint16_t* bandList, int bandListCount, SLteRouteTableEntry* out)
{
    int n = 0;
    auto add = [&](std::uint16_t band, std::uint16_t routeId, std::uint8_t kind, std::uint8_t position) {
        if (n >= kLteRouteTableCapacity)
            return;
        SLteRouteTableEntry& entry = out[n++];
        entry.band = band;
        entry.routeId = routeId;
        entry.kind = kind;
        entry.position = position;
        entry.inBandList = bandList != nullptr && std::find(bandList, bandList + bandListCount, band) != bandList + bandListCount;
    };
    primaryCount = std::min(primaryCount, QUIL_LTE_ROUTE_GROUPS);
    secondaryCount = std::min(secondaryCount, QUIL_LTE_ROUTE_GROUPS);
    for (int g = 0; g < primaryCount; ++g) {
        const int count = std::min<int>(primary[g].count, 6);
        for (int k = 0; k < count; ++k)
            if (primary[g].enabled[k])
                add(primary[g].band, primary[g].routeIds[k], 0, static_cast<std::uint8_t>(k));
    }
    for (int g = 0; g < secondaryCount; ++g) {
        const int count = std::min<int>(secondary[g].count, 6);
        for (int k = 0; k < count; ++k)
            if (secondary[g].enabled[k])
                add(secondary[g].band, secondary[g].routeIds[k], 2,
                    PrimaryPosition(primary, primaryCount, secondary[g].routeIds[k]));
    }
    return n;
}

}  // namespace

namespace {

// The records read after the capability, one row each: where the cache keeps the record and its
// status, when the target has it, and the device call that reads it.
template <typename Record>
struct SRecordQuery {
    SCapabilityQueryStatus SLteCache::*status;
    Record SLteCache::*record;
    bool (*wanted)(const SLteCache&);
    int (*read)(Record*);
};

const SRecordQuery<QUIL_LteCaBandInfo> kCaBandInfoRecord{
    &SLteCache::caBandInfo, &SLteCache::ca, IsCaVersion1,
    [](QUIL_LteCaBandInfo* r) { return QUIL_ERf_GetCaBandInfo_r(Context(), kTimeoutMs, r, sizeof(*r)); }};
const SRecordQuery<QUIL_LteBandInfoV2> kBandInfoV2Record{
    &SLteCache::bandInfoV2, &SLteCache::v2, [](const SLteCache& c) { return BandInfoVersion(c) == 2; },
    [](QUIL_LteBandInfoV2* r) { return QUIL_ERf_GetBandInfoV2_r(Context(), kTimeoutMs, r, sizeof(*r)); }};
const SRecordQuery<QUIL_LteBandInfoV3> kBandInfoV3Record{
    &SLteCache::bandInfoV3, &SLteCache::v3, [](const SLteCache& c) { return BandInfoVersion(c) == 3; },
    [](QUIL_LteBandInfoV3* r) { return QUIL_ERf_GetBandInfoV3_r(Context(), kTimeoutMs, r, sizeof(*r)); }};
const SRecordQuery<QUIL_LteBandInfoV4> kBandInfoV4Record{
    &SLteCache::bandInfoV4, &SLteCache::v4, [](const SLteCache& c) { return BandInfoVersion(c) == 4; },
    [](QUIL_LteBandInfoV4* r) { return QUIL_ERf_GetBandInfoV4_r(Context(), kTimeoutMs, r, sizeof(*r)); }};
const SRecordQuery<QUIL_RxGainInfoV7> kRxGainInfoV7Record{
    &SLteCache::rxGain, &SLteCache::rxGainRecord, [](const SLteCache&) { return true; },
    [](QUIL_RxGainInfoV7* r) {
        return QUIL_MMRf_GetRxGainInfoV7_r(Context(), kTimeoutMs, kLteRatSelector, r, sizeof(*r));
    }};

template <typename Record>
bool QueryListed(const CLteCapability& capability, const SRecordQuery<Record>& row)
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    capability.QueryCapability();
    return QueryRecordOnce(c, c.*row.status, c.*row.record, row.wanted(c), row.read);
}

}  // namespace

CLteCapability::CLteCapability()
{
    static std::once_flag registered;
    std::call_once(registered, [] { CConnectionCtrl::RegisterCapabilityCacheReset(&CLteCapability::Reset); });
}

bool CLteCapability::QueryCapability() const
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    if (c.capability.queried)
        return true;
    c.capability.supported = false;
    c.capability.ok = false;
    if (!IsFunctionSupported("QUIL_ERf_GetRfCapability_r")) {
        c.capability.queried = true;
        return true;
    }
    c.capability.supported = true;
    std::memset(&c.record, 0, sizeof(c.record));
    const QUIL_CapabilityRequest request{56, 208};
    const int result =
        Checked("QUIL_ERf_GetRfCapability_r",
                QUIL_ERf_GetRfCapability_r(Context(), kTimeoutMs, &request, sizeof(request), &c.record,
                                           sizeof(c.record)));
    c.capability.queried = true;
    if (result != 0) {
        std::memset(&c.record, 0, sizeof(c.record));
        return false;
    }
    // Chip id 0 would read as "unknown chip" to the cores, which the target never means.
    if (c.record.rfId == 0)
        c.record.rfId = 1;
    c.capability.ok = true;
    return true;
}

SCapabilityQueryStatus CLteCapability::GetCapabilityStatus() const
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return c.capability;
}

bool CLteCapability::QueryCaBandInfo() const
{
    return QueryListed(*this, kCaBandInfoRecord);
}

bool CLteCapability::QueryBandInfoV2() const
{
    return QueryListed(*this, kBandInfoV2Record);
}

bool CLteCapability::QueryBandInfoV3() const
{
    return QueryListed(*this, kBandInfoV3Record);
}

bool CLteCapability::QueryBandInfoV4() const
{
    return QueryListed(*this, kBandInfoV4Record);
}

bool CLteCapability::QueryRxGainInfoV7() const
{
    return QueryListed(*this, kRxGainInfoV7Record);
}

SCapabilityQueryStatus CLteCapability::GetBandInfoStatus() const
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    if (IsCaVersion1(c)) {
        QueryCaBandInfo();
        return c.caBandInfo;
    }
    switch (BandInfoVersion(c)) {
    case 2:
        QueryBandInfoV2();
        return c.bandInfoV2;
    case 3:
        QueryBandInfoV3();
        return c.bandInfoV3;
    case 4:
        QueryBandInfoV4();
        return c.bandInfoV4;
    case 5:
        QueryRxGainInfoV7();
        return c.rxGain;
    default:
        return SCapabilityQueryStatus{};
    }
}

std::uint32_t CLteCapability::GetRfId() const
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return c.capability.ok ? c.record.rfId : 0;
}

int CLteCapability::GetCapabilityVersion() const
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return BandInfoVersion(c);
}

std::uint8_t CLteCapability::GetBandIndex(std::uint16_t band) const
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    const int version = BandInfoVersion(c);
    if (version == 0 && !HasCaBandTable(c))
        return static_cast<std::uint8_t>(band - 1);
    if (!GetBandInfoStatus().ok)
        return 0;
    switch (version) {
    case 0:
        for (int i = 0; i < 64; ++i)
            if (c.ca.bands[i] == band)
                return static_cast<std::uint8_t>(i);
        return 0;
    case 2:
    case 3: {
        // The CA status may have answered above; the band table is in this version's record.
        const bool v2 = version == 2;
        if (!(v2 ? QueryBandInfoV2() : QueryBandInfoV3()) || !(v2 ? c.bandInfoV2.ok : c.bandInfoV3.ok))
            return 0;
        const std::uint16_t* bands = v2 ? c.v2.bands : c.v3.bands;
        for (int i = 0; i < 64; ++i)
            if (bands[i] == band)
                return static_cast<std::uint8_t>(i);
        return kBandNotFound;
    }
    case 4:
        if (!QueryBandInfoV4() || !c.bandInfoV4.ok)
            return 0;
        for (int i = 0; i < QUIL_LTE_BANDINFO_V4_BANDS; ++i)
            if (c.v4.bands[i].band == band)
                return static_cast<std::uint8_t>(i);
        return kBandNotFound;
    case 5: {
        if (!QueryRxGainInfoV7() || !c.rxGain.ok)
            return 0;
        const int count = RxGainBandCount(c);
        for (int i = 0; i < count; ++i)
            if (c.rxGainRecord.bands[i].band == band)
                return static_cast<std::uint8_t>(i);
        return kBandNotFound;
    }
    default:
        return 0;
    }
}

std::uint16_t CLteCapability::GetBandByIndex(std::uint8_t index) const
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    const int version = BandInfoVersion(c);
    if (version == 0 && !HasCaBandTable(c))
        return static_cast<std::uint16_t>(index + 1);
    if (!GetBandInfoStatus().ok)
        return 1;
    switch (version) {
    case 0:
        return index < 64 ? static_cast<std::uint16_t>(c.ca.bands[index]) : 0;
    case 2:
        if (!QueryBandInfoV2() || !c.bandInfoV2.ok)
            return 1;
        return index < 64 ? c.v2.bands[index] : 0;
    case 3:
        if (!QueryBandInfoV3() || !c.bandInfoV3.ok)
            return 1;
        return index < 64 ? c.v3.bands[index] : 0;
    case 4:
        if (!QueryBandInfoV4() || !c.bandInfoV4.ok)
            return 1;
        return index < QUIL_LTE_BANDINFO_V4_BANDS ? c.v4.bands[index].band : 0;
    case 5:
        if (!QueryRxGainInfoV7() || !c.rxGain.ok)
            return 1;
        return index < RxGainBandCount(c) ? c.rxGainRecord.bands[index].band : 0;
    default:
        return 1;
    }
}

bool CLteCapability::GetSupportBands(bool out[kBandSlots]) const
{
    std::fill(out, out + kBandSlots, false);
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    if (!c.capability.ok)
        return false;
    switch (BandInfoVersion(c)) {
    case 5: {
        if (!QueryRxGainInfoV7() || !c.rxGain.ok)
            return false;
        const int count = std::min(RxGainBandCount(c), static_cast<int>(kBandSlots));
        for (int i = 0; i < count; ++i)
            out[i] = c.rxGainRecord.bands[i].band != 0;
        return true;
    }
    case 4:
        if (!QueryBandInfoV4() || !c.bandInfoV4.ok)
            return false;
        for (int i = 0; i < QUIL_LTE_BANDINFO_V4_BANDS; ++i)
            out[i] = c.v4.bands[i].band != 0;
        return true;
    default: {
        const std::uint32_t words[2] = {c.record.bands[0], c.record.bands[1]};
        FillBandWords(words, out);
        return true;
    }
    }
}

namespace {

bool FillBandSet(const std::uint32_t* source, bool ok, std::uint8_t out[CLteCapability::kBandSlots])
{
    bool flags[CLteCapability::kBandSlots] = {};
    if (ok) {
        const std::uint32_t words[2] = {source[0], source[1]};
        FillBandWords(words, flags);
    }
    for (int i = 0; i < CLteCapability::kBandSlots; ++i)
        out[i] = flags[i] ? 1 : 0;
    return ok;
}

bool FillBandSet(const std::uint32_t* source, bool ok, bool out[CLteCapability::kBandSlots])
{
    std::fill(out, out + CLteCapability::kBandSlots, false);
    if (ok) {
        const std::uint32_t words[2] = {source[0], source[1]};
        FillBandWords(words, out);
    }
    return ok;
}

}  // namespace

bool CLteCapability::GetTxSupportBands(std::uint8_t out[kBandSlots]) const
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    const std::uint32_t words[2] = {c.record.txBands[0], c.record.txBands[1]};
    return FillBandSet(words, c.capability.ok, out);
}

bool CLteCapability::GetTxSupportBandsEx(std::uint8_t out[kBandSlots]) const
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    const std::uint32_t words[2] = {c.record.txBandsEx[0], c.record.txBandsEx[1]};
    return FillBandSet(words, c.capability.ok, out);
}

bool CLteCapability::GetDpdSupportBands(bool out[kBandSlots]) const
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    const std::uint32_t words[2] = {c.record.dpdBands[0], c.record.dpdBands[1]};
    return FillBandSet(words, c.capability.ok, out);
}

bool CLteCapability::GetCim3SupportBands(bool out[kBandSlots]) const
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    const std::uint32_t words[2] = {c.record.cim3Bands[0], c.record.cim3Bands[1]};
    return FillBandSet(words, c.capability.ok, out);
}

bool CLteCapability::GetCaBandCombinations(int* count, SLteCaRouteInfo out[kLteCaRouteCapacity]) const
{
    if (count)
        *count = 0;
    if (count == nullptr || out == nullptr)
        return false;
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    if (!IsCaVersion1(c) || !QueryCaBandInfo() || !c.caBandInfo.ok)
        return false;
    std::memset(out, 0, sizeof(SLteCaRouteInfo) * kLteCaRouteCapacity);

    bool marks[kBandSlots];
    GetSupportBands(marks);
    const int version = BandInfoVersion(c);
    const int groups = IsBitSet(c.record.caFourGroups, 0) ? QUIL_LTE_CA_GROUPS : 1;
    int n = 0;
    for (int i = 0; i < kBandSlots; ++i) {
        if (!marks[i])
            continue;
        int band = i + 1;
        if (version == 5)
            band = c.rxGainRecord.bands[i].band;
        else if (version == 4)
            band = c.v4.bands[i].band;
        for (int g = 0; g < groups; ++g) {
            for (int e = 0; e < QUIL_LTE_CA_ENTRIES; ++e) {
                const QUIL_LteCaClassGroup& group = c.ca.entries[e][g];
                if (group.band != band)
                    continue;
                if (n >= kLteCaRouteCapacity) {
                    *count = n;
                    return true;
                }
                SLteCaRouteInfo& entry = out[n++];
                entry.band = static_cast<std::int16_t>(band);
                entry.routeIndex = group.routeIndex;
                entry.routeType = g == 3 ? 2 : 1;
                entry.sectionKind = g;
                const QByteArray text = CaUsageText(c.ca, group, g).toLatin1();
                std::memcpy(entry.usage, text.constData(), std::min<size_t>(text.size(), sizeof(entry.usage) - 1));
            }
        }
    }
    *count = n;
    return true;
}

bool CLteCapability::GetCaBandCombinationsV2(int* count, SLteCaRouteInfoV2 out[kLteCaRouteV2Capacity]) const
{
    if (count)
        *count = 0;
    if (count == nullptr || out == nullptr)
        return false;
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    if (!QueryBandInfoV2() || !c.bandInfoV2.ok)
        return false;
    QSet<std::uint16_t> primarySeen;
    QSet<std::uint16_t> secondarySeen;
    for (int g = 0; g < QUIL_LTE_BANDINFO_V2_GROUPS; ++g) {
        const QUIL_LteBandInfoV2PrimaryHeader& ph = c.v2.primaryHeaders[g];
        const std::uint8_t* header = Bytes(&ph);
        auto copyPrimary = [&](SLteCaRouteInfoV2* entry) {
            std::memcpy(entry->detail + 0, header + 68, 32);
            std::memcpy(entry->detail + 32, c.v2.primaryData[g] + 68, 256);
            std::memcpy(entry->detail + 288, header + 148, 16);
        };
        if (!AppendHeaderPaths(out, kLteCaRouteV2Capacity, count, primarySeen, ph, 16, 1, copyPrimary))
            return true;
        const QUIL_LteBandInfoV2SecondaryHeader& sh = c.v2.secondaryHeaders[g];
        const std::uint8_t* secondary = Bytes(&sh);
        auto copySecondary = [&](SLteCaRouteInfoV2* entry) {
            std::memcpy(entry->detail + 0, secondary + 36, 8);
            std::memcpy(entry->detail + 8, c.v2.secondaryData[g] + 36, 128);
            std::memcpy(entry->detail + 136, secondary + 68, 16);
        };
        if (!AppendHeaderPaths(out, kLteCaRouteV2Capacity, count, secondarySeen, sh, 8, 2, copySecondary))
            return true;
    }
    return true;
}

bool CLteCapability::GetCaBandCombinationsV3(int* count, SLteCaRouteInfoV3 out[kLteCaRouteV3Capacity]) const
{
    if (count)
        *count = 0;
    if (count == nullptr || out == nullptr)
        return false;
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    if (!QueryBandInfoV3() || !c.bandInfoV3.ok)
        return false;
    QSet<std::uint16_t> primarySeen;
    QSet<std::uint16_t> secondarySeen;
    for (int g = 0; g < QUIL_LTE_BANDINFO_V3_GROUPS; ++g) {
        const QUIL_LteBandInfoV3PrimaryHeader& ph = c.v3.primaryHeaders[g];
        auto copyPrimary = [&](SLteCaRouteInfoV3* entry) {
            std::memcpy(entry->detail, Bytes(&ph) + 20, 84);  // header bytes 20 to 103
        };
        if (!AppendHeaderPaths(out, kLteCaRouteV3Capacity, count, primarySeen, ph, 4, 1, copyPrimary))
            return true;
        const QUIL_LteBandInfoV3SecondaryItem& si = c.v3.secondaryItems[g];
        auto copySecondary = [&](SLteCaRouteInfoV3* entry) {
            std::memcpy(entry->detail, Bytes(&si) + 14, 42);  // item bytes 14 to 55
        };
        if (!AppendHeaderPaths(out, kLteCaRouteV3Capacity, count, secondarySeen, si, 2, 2, copySecondary))
            return true;
    }
    return true;
}

bool CLteCapability::GetCaBandCombinationsV5(int* count, SLteCaRouteInfoV5 out[kLteCaRouteV5Capacity]) const
{
    if (count)
        *count = 0;
    if (count == nullptr || out == nullptr)
        return false;
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    if (!QueryBandInfoV4() || !c.bandInfoV4.ok)
        return false;
    for (auto& attributes : c.pathAttributes)
        attributes.clear();
    auto remember = [&c](std::uint16_t pathId, const std::uint8_t* attributes) {
        for (int k = 0; k < kPathAttributeCount; ++k)
            if (!c.pathAttributes[k].contains(pathId))
                c.pathAttributes[k].insert(pathId, attributes[k]);
    };

    QSet<std::uint16_t> seen;
    QMap<std::uint16_t, int> perBand;
    bool room = true;
    for (int i = 0; i < QUIL_LTE_BANDINFO_V4_PRIMARY && c.v4.primary[i].band != 0; ++i) {
        const QUIL_LteBandInfoV4Primary& path = c.v4.primary[i];
        remember(path.pathId, path.attributes);
        SLteCaRouteInfoV5* entry = nullptr;
        if (room && !AppendPath(out, kLteCaRouteV5Capacity, count, seen, path.band, path.pathId,
                                static_cast<std::uint8_t>(perBand.value(path.band)), 1, &entry))
            room = false;
        if (entry) {
            perBand[path.band] += 1;
            std::memcpy(entry->detail, path.detail, sizeof(entry->detail));
        }
    }
    seen.clear();
    perBand.clear();
    for (int i = 0; i < QUIL_LTE_BANDINFO_V4_SECONDARY && c.v4.secondary[i].band != 0; ++i) {
        const QUIL_LteBandInfoV4Secondary& path = c.v4.secondary[i];
        remember(path.pathId, path.attributes);
        SLteCaRouteInfoV5* entry = nullptr;
        if (room && !AppendPath(out, kLteCaRouteV5Capacity, count, seen, path.band, path.pathId,
                                static_cast<std::uint8_t>(perBand.value(path.band)), 2, &entry))
            room = false;
        if (entry) {
            perBand[path.band] += 1;
            std::memcpy(entry->detail, path.detail, sizeof(entry->detail));
        }
    }
    return true;
}

bool CLteCapability::GetPathAttributeV5(EPathAttribute attribute, std::uint16_t pathId, std::uint8_t* value)
{
    if (static_cast<int>(attribute) < 0 || static_cast<int>(attribute) >= kPathAttributeCount || value == nullptr)
        return false;
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    const auto it = c.pathAttributes[attribute].constFind(pathId);
    if (it == c.pathAttributes[attribute].cend())
        return false;
    *value = it.value();
    return true;
}

bool CLteCapability::GetTxCaCombinations(int* count, SLteTxCaRouteInfo* out, int option) const
{
    Q_UNUSED(option);
    if (count)
        *count = 0;
    if (count == nullptr || out == nullptr)
        return false;
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    const QUIL_LteTxCaRoute* routes = nullptr;
    int capacity = 0;
    switch (BandInfoVersion(c)) {
    case 2:
        if (!QueryBandInfoV2() || !c.bandInfoV2.ok)
            return false;
        routes = c.v2.txRoutes;
        capacity = kLteTxCaV2Capacity;
        break;
    case 3:
        if (!QueryBandInfoV3() || !c.bandInfoV3.ok)
            return false;
        routes = c.v3.txRoutes;
        capacity = kLteTxCaV3Capacity;
        break;
    case 4:
        if (!QueryBandInfoV4() || !c.bandInfoV4.ok)
            return false;
        routes = c.v4.txRoutes;
        capacity = kLteTxCaV4Capacity;
        break;
    default:
        return false;
    }
    std::memset(out, 0, sizeof(SLteTxCaRouteInfo) * capacity);
    int n = 0;
    for (; n < capacity && routes[n].band != 0; ++n) {
        out[n].kindMask = routes[n].kindMask;
        out[n].caIndexPlus1 = routes[n].caIndexPlus1;
        out[n].routeIndex = routes[n].routeIndex;
        out[n].band = routes[n].band;
        std::memcpy(out[n].detail, routes[n].detail, sizeof(routes[n].detail));
    }
    *count = n;
    return true;
}

bool CLteCapability::GetDpdRouteTableV5(int* count, SLteRouteTableEntry out[kLteRouteTableCapacity],
                                        std::uint16_t* value) const
{
    if (count)
        *count = 0;
    if (count == nullptr || out == nullptr)
        return false;
    std::memset(out, 0, sizeof(SLteRouteTableEntry) * kLteRouteTableCapacity);
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    const bool wanted = BandInfoVersion(c) == 4;
    if (!wanted)
        return false;
    QueryRecordOnce(c, c.dpdRoute, c.dpd, wanted, [](QUIL_LteDpdRouteCapability* r) {
        return QUIL_ERf_GetDpdRouteCapability_r(Context(), kTimeoutMs, r, sizeof(*r));
    });
    if (!c.dpdRoute.ok)
        return false;
    if (value)
        *value = c.dpd.value;
    std::uint16_t bandList[25];
    std::memcpy(bandList, c.dpd.bandList, sizeof(bandList));
    *count = FillRouteTable(c.dpd.primary, c.dpd.primaryCount, c.dpd.secondary, c.dpd.secondaryCount, bandList,
                            std::min<int>(c.dpd.bandListCount, 25), out);
    return true;
}

bool CLteCapability::GetEtRouteTableV5(int* count, SLteRouteTableEntry out[kLteRouteTableCapacity]) const
{
    if (count)
        *count = 0;
    if (count == nullptr || out == nullptr)
        return false;
    std::memset(out, 0, sizeof(SLteRouteTableEntry) * kLteRouteTableCapacity);
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    const bool wanted = BandInfoVersion(c) == 4;
    if (!wanted)
        return false;
    QueryRecordOnce(c, c.etRoute, c.et, wanted, [](QUIL_LteEtRouteCapability* r) {
        return QUIL_ERf_GetEtRouteCapability_r(Context(), kTimeoutMs, r, sizeof(*r));
    });
    if (!c.etRoute.ok)
        return false;
    *count = FillRouteTable(c.et.primary, c.et.primaryCount, c.et.secondary, c.et.secondaryCount, nullptr, 0, out);
    return true;
}

bool CLteCapability::GetMipiPaCapability(int paType, LteMipiPaMap* map) const
{
    if (map == nullptr)
        return false;
    map->clear();
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    QueryRecordOnce(c, c.mipiPa, c.mipi, true, [](QUIL_LteMipiPaCapability* r) {
        return QUIL_ERf_GetMipiPaCapability_r(Context(), kTimeoutMs, r, sizeof(*r));
    });
    if (!c.mipiPa.ok)
        return false;
    if (paType < 0 || paType >= 16)
        return true;
    const int groups = std::min<int>(c.mipi.groupCount, 25);
    for (int g = 0; g < groups; ++g) {
        const QUIL_LteMipiPaBandGroup& group = c.mipi.groups[g];
        const int entries = std::min<int>(group.count, 6);
        for (int k = 0; k < entries; ++k) {
            const QUIL_LteMipiPaSubEntry& sub = group.entries[k];
            if (!IsBitSet(sub.typeMask, static_cast<unsigned>(paType)))
                continue;
            SLteMipiPaEntry entry;
            entry.band = group.band;
            entry.route = sub.route;
            entry.valueCount = static_cast<std::uint16_t>(std::min<int>(sub.valueCount, 5));
            for (int v = 0; v < entry.valueCount; ++v)
                entry.values[v] = sub.values[v];
            entry.flag = IsBitSet(sub.flagMask, static_cast<unsigned>(paType));
            (*map)[group.band].append(entry);
        }
    }
    return true;
}

const std::uint8_t* CLteCapability::GetSupportRxGainInfoV7(int pwrMode) const
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryRxGainInfoV7();
    return RxGainPwrModeEntry(c.rxGainRecord, c.rxGain.ok, pwrMode);
}

const std::uint8_t* CLteCapability::GetRxGainInfoV7Table() const
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryRxGainInfoV7();
    return c.rxGain.ok ? c.rxGainRecord.gainTable : nullptr;
}

#define LTE_FIELD(expr)             \
    SLteCache& c = LteCache();      \
    CacheLock lock(c.mutex);        \
    QueryCapability();              \
    return (expr)

bool CLteCapability::IsCapOffset272Set() const
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return IsBitSet(quilbytes::LoadLeAt<std::uint32_t>(&c.record, sizeof c.record, 272), 0);
}

bool CLteCapability::IsRssiTwoPassBand(int band) const
{
    if (band < 1 || band > 64)
        return false;
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    // Band b is bit b-1 of the word at 60 (bands 1 to 32) or bit b-33 of the word at 64.
    const std::uint32_t word = quilbytes::LoadLeAt<std::uint32_t>(&c.record, sizeof c.record, band <= 32 ? 60 : 64);
    return IsBitSet(word, static_cast<unsigned>((band - 1) % 32));
}

bool CLteCapability::IsCapOffset68Set() const
{
    LTE_FIELD(IsBitSet(c.record.offset68, 0));
}

bool CLteCapability::IsCapOffset80Set() const
{
    LTE_FIELD(IsBitSet(c.record.offset80, 0));
}

int CLteCapability::GetEtVersion() const
{
    LTE_FIELD(static_cast<int>(ValidValue(c.record.etVersion)));
}

// The version words answer "is it version n" for the versions the RF test side knows.
#define LTE_VERSION_IS(name, getter, version) \
    bool CLteCapability::name() const         \
    {                                         \
        return getter() == (version);         \
    }

LTE_VERSION_IS(IsEtVersion1, GetEtVersion, 1)
LTE_VERSION_IS(IsEtVersion2, GetEtVersion, 2)
LTE_VERSION_IS(IsEtVersion3, GetEtVersion, 3)
LTE_VERSION_IS(IsEtVersion4, GetEtVersion, 4)

bool CLteCapability::IsEtVersion0() const
{
    LTE_FIELD(HasVersion(c.record.etVersion, 0));
}

bool CLteCapability::IsCapOffset232Version(int version) const
{
    LTE_FIELD(IsBitSet(c.record.offset232, 0) && IsBitSet(c.record.offset232, 4) &&
              static_cast<std::int64_t>(c.record.offset232 >> 10) == version);
}

bool CLteCapability::IsCapOffset104Set() const
{
    LTE_FIELD(IsBitSet(c.record.offset104, 0));
}

bool CLteCapability::IsGpsCoClockSupported() const
{
    LTE_FIELD(IsBitSet(c.record.gpsCoClock, 0));
}

bool CLteCapability::IsCaSupported() const
{
    LTE_FIELD(IsCaVersion1(c));
}

int CLteCapability::GetDpdVersion() const
{
    LTE_FIELD(static_cast<int>(ValidValue(c.record.dpdVersion)));
}

LTE_VERSION_IS(IsDpdVersion1, GetDpdVersion, 1)
LTE_VERSION_IS(IsDpdVersion2, GetDpdVersion, 2)
LTE_VERSION_IS(IsDpdVersion3, GetDpdVersion, 3)
LTE_VERSION_IS(IsDpdVersion4, GetDpdVersion, 4)

bool CLteCapability::IsCapOffset132Set() const
{
    LTE_FIELD(IsBitSet(c.record.offset132, 0));
}

bool CLteCapability::IsCapOffset136Set() const
{
    LTE_FIELD(IsBitSet(c.record.offset136, 0));
}

bool CLteCapability::IsPaBiasSupported(int type) const
{
    LTE_FIELD(IsValid(c.record.paBias) &&
              (type == 0 || (type == 1 && IsBitSet(c.record.paBias, 2)) || (type == 2 && IsBitSet(c.record.paBias, 3))));
}

#undef LTE_FIELD
#undef LTE_VERSION_IS

namespace {

template <typename Record>
bool CopyRecordBytes(const Record& record, bool ok, int byteOffset, void* out, int size)
{
    if (!ok || out == nullptr || byteOffset < 0 || size < 0 ||
        static_cast<std::size_t>(byteOffset) + static_cast<std::size_t>(size) > sizeof(Record))
        return false;
    std::memcpy(out, reinterpret_cast<const std::uint8_t*>(&record) + byteOffset, static_cast<std::size_t>(size));
    return true;
}

}  // namespace

std::uint32_t CLteCapability::GetCapabilityWord(int byteOffset) const
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return c.capability.ok ? quilbytes::LoadLeAt<std::uint32_t>(&c.record, sizeof c.record, byteOffset) : 0;
}

std::uint32_t CLteCapability::GetCaBandInfoWord(int byteOffset) const
{
    std::uint8_t bytes[4] = {};
    if (!GetCaBandInfoBytes(byteOffset, bytes, 4))
        return 0;
    return quilbytes::LoadLe32(bytes);
}

bool CLteCapability::GetCaBandInfoBytes(int byteOffset, void* out, int size) const
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    if (!QueryCaBandInfo())
        return false;
    return CopyRecordBytes(c.ca, c.caBandInfo.ok, byteOffset, out, size);
}

void CLteCapability::Reset()
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    c.Clear();
    ++c.resets;
}

std::uint64_t CLteCapability::ResetCount()
{
    SLteCache& c = LteCache();
    CacheLock lock(c.mutex);
    return c.resets;
}
