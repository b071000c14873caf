#include "sim/items/CSimV7TxRx.h"

#include <cstring>
#include <vector>

#include <QByteArray>
#include <QMap>
#include <QStringList>

#include "sim/capability/CSimCapabilityReader.h"
#include "sim/capability/CSimLteCapability.h"
#include "sim/capability/CSimV7GainFlags.h"
#include "sim/items/CSimLteItems.h"
#include "QuilCore.h"

namespace {

constexpr int kMaxBlocks = QUIL_V7_APT_MAX_BLOCKS_PER_RECORD;
constexpr int kPoints = QUIL_V7_APT_BLOCK_POINTS;

// The RAT's route table and what its profile says of a fresh target.
struct SV7Target {
    int rat = 0;
    SRxRouteInfoV7 table{};
    QMap<int, QVector<int>> aptBlocks;  // route -> block count per bandwidth index
    QMap<int, int> type1Blocks;
    QMap<int, int> type2Blocks;
    int l1Status = 1;
    int readRouteShift = 0;  // a read confirm names every route this much higher (a faulty target)
    CSimV7GainFlags::SFlags gains;
};

QString StatePrefix(const SSimCallScope& s, int rat)
{
    return QStringLiteral("%1/md%2/v7_").arg(rat == QUIL_V7_TXRX_RAT_NR ? QStringLiteral("nr") : QStringLiteral("lte"))
        .arg(s.modemIndex);
}

QString AptName(int route, std::uint32_t bandwidth)
{
    return QStringLiteral("apt_r%1_bw%2").arg(route).arg(bandwidth);
}

QString Type1Name(int route)
{
    return QStringLiteral("t1_r%1").arg(route);
}

QString Type2Name(int route)
{
    return QStringLiteral("t2_r%1").arg(route);
}

// "route:count[/count...]" entries of a block-count key; counts 1 to 4, at most maxCounts each.
QMap<int, QVector<int>> BlockCounts(CSimCapabilityReader& reader, const char* key, int maxCounts)
{
    QMap<int, QVector<int>> out;
    for (const QString& entry : reader.List(key, {})) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        quint64 route = 0;
        bool ok = parts.size() == 2 && CSimCapabilityReader::ParseUInt(parts[0], 0xFFFF, &route);
        const QStringList counts = ok ? parts[1].split(QLatin1Char('/')) : QStringList();
        ok = ok && counts.size() <= maxCounts;
        QVector<int> values;
        for (int i = 0; ok && i < counts.size(); ++i) {
            quint64 value = 0;
            ok = CSimCapabilityReader::ParseUInt(counts[i], kMaxBlocks, &value) && value >= 1;
            values.append(static_cast<int>(value));
        }
        if (!ok) {
            reader.Fail(key, QStringLiteral("expects 'route:count[/count...]' entries of 1 to %1 counts from 1 to 4, "
                                            "not '%2'")
                                 .arg(maxCounts)
                                 .arg(entry));
            return {};
        }
        out.insert(static_cast<int>(route), values);
    }
    return out;
}

// QUIL_CORE_OK with *target filled, or the result the command gives.
int Describe(SSimCallScope& s, std::int32_t rat, SV7Target* target, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";rat=%1").arg(rat);
    if (rat != QUIL_V7_TXRX_RAT_LTE && rat != QUIL_V7_TXRX_RAT_NR)
        return QUIL_CORE_INVALID_ARGUMENT;
    if (!CSimCapability::HasRat(s.modem, rat == QUIL_V7_TXRX_RAT_NR ? "NR" : "LTE")) {
        *detail += QStringLiteral(":absent");
        return QUIL_CORE_NOT_SUPPORTED;
    }
    target->rat = rat;
    // The same description the receive-gain information reports its route table from.
    QUIL_RxGainInfoV7 gain;
    if (!CSimLteCapability::BuildRxGainInfoV7(s.profile, rat, &gain, problem))
        return QUIL_CORE_ERROR;
    std::memcpy(&target->table, gain.gainTable, sizeof(target->table));
    CSimCapabilityReader reader(s.profile, rat == QUIL_V7_TXRX_RAT_NR ? QStringLiteral("NR") : QStringLiteral("LTE"));
    target->aptBlocks = BlockCounts(reader, "V7AptBlocks", QUIL_V7_APT_BANDWIDTHS);
    for (auto [map, key] : {std::pair<QMap<int, int>*, const char*>{&target->type1Blocks, "V7Type1Blocks"},
                            std::pair<QMap<int, int>*, const char*>{&target->type2Blocks, "V7Type2Blocks"}}) {
        const QMap<int, QVector<int>> counts = BlockCounts(reader, key, 1);
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            map->insert(it.key(), it.value().value(0, 1));
    }
    target->l1Status = static_cast<int>(reader.UInt("V7L1Status", 1, 0xFF));
    target->readRouteShift = static_cast<int>(reader.UInt("V7ReadRouteShift", 0, 0xFFFF));
    target->gains = CSimV7GainFlags::Read(reader);
    return reader.Report(problem) ? QUIL_CORE_OK : QUIL_CORE_ERROR;
}

const QUIL_V7AptRouteEntry* FindApt(const SV7Target& t, int route)
{
    for (int i = 0; i < t.table.aptCount && i < QUIL_V7_APT_ROUTES; ++i) {
        if (t.table.apt[i].route == route)
            return &t.table.apt[i];
    }
    return nullptr;
}

// Bandwidth index of a value in an APT route, -1 when the route has no such bandwidth.
int BandwidthIndex(const QUIL_V7AptRouteEntry& entry, std::uint32_t bandwidth)
{
    for (int k = 0; k < entry.bandwidthCount && k < QUIL_V7_APT_BANDWIDTHS; ++k) {
        if (entry.bandwidths[k] == bandwidth)
            return k;
    }
    return -1;
}

// Band of a receive route of the table (type 1 or 2); -1 when the table lacks it.
int RxRouteBand(const SV7Target& t, bool type2, int route)
{
    const int count = type2 ? t.table.type2Count : t.table.type1Count;
    for (int i = 0; i < count && i < QUIL_V7_TYPE1_ROUTES; ++i) {
        const int r = type2 ? t.table.type2[i].route : t.table.type1[i].route;
        if (r == route)
            return type2 ? t.table.type2[i].band : t.table.type1[i].band;
    }
    return -1;
}

int FreshAptBlocks(const SV7Target& t, int route, int k)
{
    const QVector<int> counts = t.aptBlocks.value(route);
    return k < counts.size() ? counts[k] : 1 + (route + k) % kMaxBlocks;
}

int FreshRxBlocks(const SV7Target& t, bool type2, int route)
{
    const QMap<int, int>& counts = type2 ? t.type2Blocks : t.type1Blocks;
    return counts.value(route, 1 + route % kMaxBlocks);
}

// Uplink and downlink ranges in kHz of the LTE and NR bands the example handsets carry (the same
// numbers in both RATs).
struct SBandRange {
    int band;
    std::uint32_t ulLow, ulHigh, dlLow, dlHigh;
};
constexpr SBandRange kBandRanges[] = {
    {1, 1920000, 1980000, 2110000, 2170000}, {3, 1710000, 1785000, 1805000, 1880000},
    {7, 2500000, 2570000, 2620000, 2690000}, {8, 880000, 915000, 925000, 960000},
    {20, 832000, 862000, 791000, 821000},    {28, 703000, 748000, 758000, 803000},
    {38, 2570000, 2620000, 2570000, 2620000}, {40, 2300000, 2400000, 2300000, 2400000},
    {41, 2496000, 2690000, 2496000, 2690000}, {77, 3300000, 4200000, 3300000, 4200000},
    {78, 3300000, 3800000, 3300000, 3800000}, {79, 4400000, 5000000, 4400000, 5000000},
};

// Frequency i of a fresh record of n blocks: non-zero up to the record's last point, which ends
// the list (as calibrated lists end in a zero), so the record's block count follows from them.
// A channel of the band's downlink (receive routes) or uplink (APT routes) where the band is
// known, unless the profile plants out-of-range values.
std::uint32_t FreshFrequency(std::uint32_t pattern, int i, int blockCount, int band, bool uplink, bool wild)
{
    if (i == kPoints * blockCount - 1)
        return 0u;
    if (!wild)
        for (const SBandRange& r : kBandRanges)
            if (r.band == band) {
                const std::uint32_t low = uplink ? r.ulLow : r.dlLow;
                const std::uint32_t high = uplink ? r.ulHigh : r.dlHigh;
                return low + pattern % (high - low + 1);
            }
    return 600000u + pattern % 5400000u;
}

// A fresh APT record of an identity: blocks that repeat the first block's scalar fields, values
// in the forms a calibration file carries (256QAM flags 0/1, PRF in whole units of 32), unused
// bytes zero.
QByteArray FreshApt(const SSimCallScope& s, int band, int route, std::uint32_t bandwidth, int blockCount)
{
    const QString owner = CSimLteItems::Owner(s.profile.Name(), s.modemIndex);
    const QByteArray bytes = CSimLteItems::FreshBytes(owner, AptName(route, bandwidth),
                                                      blockCount * static_cast<int>(sizeof(QUIL_V7AptBlock)));
    std::vector<QUIL_V7AptBlock> blocks(static_cast<std::size_t>(blockCount));
    std::memcpy(blocks.data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    QUIL_V7AptBlock& first = blocks[0];
    first.band = static_cast<std::uint16_t>(band);
    first.reserved5 = 0;
    // The APT pages show 1 to 10 PA sections, PA modes 0 to 2 and DC-DC levels of 0.1 to 5.5 V;
    // a profile that plants out-of-range values keeps the pattern's whole bytes.
    const bool wild = s.profile.OutOfRangeSeeds();
    if (!wild)
        first.paSectionNumber = static_cast<std::uint8_t>(1 + first.paSectionNumber % 10);
    for (QUIL_V7AptPaModeEntry& mode : first.paModes) {
        mode.qam256Usage &= 1u;
        mode.reserved3 = 0;
        mode.prf = static_cast<std::int16_t>((mode.prf % 64) * 32);
        if (!wild) {
            mode.modeMap = static_cast<std::uint8_t>(mode.modeMap % 3);
            mode.dcdcLevel = static_cast<std::uint8_t>(1 + mode.dcdcLevel % 55);
        }
    }
    for (int b = 0; b < blockCount; ++b) {
        QUIL_V7AptBlock& block = blocks[static_cast<std::size_t>(b)];
        if (b > 0) {
            std::memcpy(&block, &first, offsetof(QUIL_V7AptBlock, frequencies));
            for (int pa = 0; pa < QUIL_V7_APT_PAS; ++pa) {
                block.pa[pa].prfIndex = first.pa[pa].prfIndex;
                std::memcpy(block.pa[pa].temperatureOffsetPaGain, first.pa[pa].temperatureOffsetPaGain,
                            sizeof(first.pa[pa].temperatureOffsetPaGain));
                std::memcpy(block.pa[pa].temperatureOffsetPowerDetector, first.pa[pa].temperatureOffsetPowerDetector,
                            sizeof(first.pa[pa].temperatureOffsetPowerDetector));
            }
        }
        for (int pa = 0; pa < QUIL_V7_APT_PAS; ++pa)
            block.pa[pa].reserved1 = 0;
        block.reserved450[0] = block.reserved450[1] = 0;
        for (int j = 0; j < kPoints; ++j)
            block.frequencies[j] = FreshFrequency(block.frequencies[j], kPoints * b + j, blockCount, band, true,
                                                  s.profile.OutOfRangeSeeds());
    }
    return QByteArray(reinterpret_cast<const char*>(blocks.data()),
                      blockCount * static_cast<int>(sizeof(QUIL_V7AptBlock)));
}

// Supported gain modes of a power mode (0 hpm, 1 lpm), at most the 8 slots a record holds.
int GainSlots(const SV7Target& t, int pm)
{
    int supported = 0;
    for (int g = 0; g < CSimV7GainFlags::kGains; ++g) {
        for (int s = 0; s < CSimV7GainFlags::kSubs; ++s)
            supported += t.gains.gain[pm][g][s] ? 1 : 0;
    }
    return supported < 8 ? supported : 8;
}

// Losses the target keeps only where a supported gain mode puts them (value pairs: low power
// mode first), so a fresh target's data are what a calibration file can carry. A fresh record
// masks hundreds of thousands of values: the slots of each power mode are counted once.
void MaskLosses(const SV7Target& t, QUIL_V7PathLossType1Block* block)
{
    const int slotsOf[2] = {GainSlots(t, 0), GainSlots(t, 1)};
    for (auto& values : block->losses) {
        for (int v = 0; v < QUIL_V7_PL_TYPE1_VALUES; ++v) {
            const int pm = v % 2 == 1 ? 0 : 1;
            if ((v % 16) / 2 >= slotsOf[pm])
                values[v] = 0;
        }
    }
}

void MaskLosses(const SV7Target& t, QUIL_V7PathLossType2Block* block)
{
    // Whether a value is kept depends on its place in the row alone: told once for every row.
    const int slotsOf[2] = {GainSlots(t, 0), GainSlots(t, 1)};
    bool kept[QUIL_V7_PL_TYPE2_VALUES];
    for (int v = 0; v < QUIL_V7_PL_TYPE2_VALUES; ++v) {
        const int pm = v % 2 == 1 ? 0 : 1;
        const int pair = (v / 2) % 142;
        if (pair < 16) {
            kept[v] = pair % 8 < slotsOf[pm];
        } else {
            const int q = pair - 16;
            const int r = q % 18 % 9;
            kept[v] = t.gains.gbg[pm][q / 18][r / 3][r % 3];
        }
    }
    for (auto& values : block->losses) {
        for (int v = 0; v < QUIL_V7_PL_TYPE2_VALUES; ++v)
            if (!kept[v])
                values[v] = 0;
    }
}

// A word of 1/32 dB of the pattern held to +-limitQ5 (a calibrated loss or offset), unless the
// profile plants out-of-range values, which keep the pattern across the word's width.
std::int16_t HeldQ5(std::int16_t pattern, int limitQ5, bool wild)
{
    if (wild)
        return pattern;
    const int span = 2 * limitQ5 + 1;
    return static_cast<std::int16_t>(static_cast<int>(static_cast<std::uint16_t>(pattern)) % span - limitQ5);
}

// The receive path-loss pages take losses of -30 to 30 dB and temperature offsets of -10 to
// 10 dB; a fresh handset keeps within a part of that, as calibrated handsets do.
constexpr int kFreshLossQ5 = 20 * 32;
constexpr int kFreshTemperatureOffsetQ5 = 5 * 32;

// A fresh receive-route record: its blocks with the band, the temperature offsets of the first
// block and the frequency list ending in the last block.
template <typename Block>
QByteArray FreshRx(const SSimCallScope& s, const SV7Target& t, const QString& name, int band, int blockCount)
{
    const QString owner = CSimLteItems::Owner(s.profile.Name(), s.modemIndex);
    const QByteArray bytes = CSimLteItems::FreshBytes(owner, name, blockCount * static_cast<int>(sizeof(Block)));
    std::vector<Block> blocks(static_cast<std::size_t>(blockCount));
    std::memcpy(blocks.data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const bool wild = s.profile.OutOfRangeSeeds();
    for (std::int16_t& offset : blocks[0].temperatureOffset)
        offset = HeldQ5(offset, kFreshTemperatureOffsetQ5, wild);
    for (int b = 0; b < blockCount; ++b) {
        Block& block = blocks[static_cast<std::size_t>(b)];
        block.band = static_cast<std::uint16_t>(band);
        block.reserved2[0] = block.reserved2[1] = 0;
        for (auto& values : block.losses)
            for (std::int16_t& loss : values)
                loss = HeldQ5(loss, kFreshLossQ5, wild);
        std::memcpy(block.temperatureOffset, blocks[0].temperatureOffset, sizeof(block.temperatureOffset));
        MaskLosses(t, &block);
        for (int j = 0; j < kPoints; ++j)
            block.frequencies[j] = FreshFrequency(block.frequencies[j], kPoints * b + j, blockCount, band, false,
                                                  s.profile.OutOfRangeSeeds());
    }
    return QByteArray(reinterpret_cast<const char*>(blocks.data()), blockCount * static_cast<int>(sizeof(Block)));
}

// The blocks the target holds for an APT route and bandwidth.
QByteArray AptRecord(const SSimCallScope& s, const SV7Target& t, const QUIL_V7AptRouteEntry& entry, int k)
{
    QByteArray data;
    const QString name = AptName(entry.route, entry.bandwidths[k]);
    const int blockSize = static_cast<int>(sizeof(QUIL_V7AptBlock));
    if (s.target.State().ReadRecord(StatePrefix(s, t.rat) + name, &data) && !data.isEmpty() &&
        data.size() % blockSize == 0 && data.size() / blockSize <= kMaxBlocks)
        return data;
    data = FreshApt(s, entry.band, entry.route, entry.bandwidths[k], FreshAptBlocks(t, entry.route, k));
    s.target.State().KeepServed(StatePrefix(s, t.rat) + name, data);
    return data;
}

QByteArray Type1Record(const SSimCallScope& s, const SV7Target& t, int route)
{
    QByteArray data;
    const int blockSize = static_cast<int>(sizeof(QUIL_V7PathLossType1Block));
    if (s.target.State().ReadRecord(StatePrefix(s, t.rat) + Type1Name(route), &data) && !data.isEmpty() &&
        data.size() % blockSize == 0 && data.size() / blockSize <= kMaxBlocks)
        return data;
    data = FreshRx<QUIL_V7PathLossType1Block>(s, t, Type1Name(route), RxRouteBand(t, false, route),
                                              FreshRxBlocks(t, false, route));
    s.target.State().KeepServed(StatePrefix(s, t.rat) + Type1Name(route), data);
    return data;
}

// A type-2 record: its block count, then four block slots (those from the count on unused).
struct SType2Record {
    std::int32_t blockCount = 0;
    std::vector<QUIL_V7PathLossType2Block> blocks = std::vector<QUIL_V7PathLossType2Block>(kMaxBlocks);
};
constexpr int kType2StoredSize = 4 + kMaxBlocks * static_cast<int>(sizeof(QUIL_V7PathLossType2Block));

// The type-2 record the handset keeps, when it keeps one whole.
bool StoredType2Record(const SSimCallScope& s, const SV7Target& t, int route, SType2Record* record)
{
    QByteArray data;
    if (!s.target.State().ReadRecord(StatePrefix(s, t.rat) + Type2Name(route), &data) || data.size() != kType2StoredSize)
        return false;
    std::memcpy(&record->blockCount, data.constData(), 4);
    if (record->blockCount < 1 || record->blockCount > kMaxBlocks)
        return false;
    std::memcpy(record->blocks.data(), data.constData() + 4, static_cast<std::size_t>(data.size() - 4));
    return true;
}

SType2Record Type2Record(const SSimCallScope& s, const SV7Target& t, int route)
{
    SType2Record record;
    if (StoredType2Record(s, t, route, &record))
        return record;
    record.blockCount = FreshRxBlocks(t, true, route);
    const QByteArray fresh =
        FreshRx<QUIL_V7PathLossType2Block>(s, t, Type2Name(route), RxRouteBand(t, true, route), record.blockCount);
    std::memcpy(record.blocks.data(), fresh.constData(), static_cast<std::size_t>(fresh.size()));
    QByteArray served(reinterpret_cast<const char*>(&record.blockCount), 4);
    served.append(reinterpret_cast<const char*>(record.blocks.data()),
                  static_cast<int>(record.blocks.size() * sizeof(QUIL_V7PathLossType2Block)));
    s.target.State().KeepServed(StatePrefix(s, t.rat) + Type2Name(route), served);
    return record;
}

// The block count of a type-2 record, as Type2Record gives it: a fresh record's data (a few
// hundred kilobytes, made without optimisation) are made only where their served copy is kept.
int Type2BlockCount(const SSimCallScope& s, const SV7Target& t, int route)
{
    SType2Record record;
    if (StoredType2Record(s, t, route, &record))
        return record.blockCount;
    if (s.target.State().KeepsServed(StatePrefix(s, t.rat) + Type2Name(route)))
        return Type2Record(s, t, route).blockCount;
    return FreshRxBlocks(t, true, route);
}

QByteArray StoredType2(const SType2Record& record)
{
    QByteArray data(reinterpret_cast<const char*>(&record.blockCount), 4);
    data += QByteArray(reinterpret_cast<const char*>(record.blocks.data()),
                       kMaxBlocks * static_cast<int>(sizeof(QUIL_V7PathLossType2Block)));
    return data;
}

void FillStatus(const SV7Target& t, QUIL_V7TxRxStatus* status)
{
    std::memset(status, 0, sizeof(*status));
    status->l1Status = static_cast<std::uint8_t>(t.l1Status);
    const char* text = t.l1Status == 1 ? "OK" : "L1 FAIL";
    for (char* out : {status->type1Text, status->type2Text, status->aptText})
        std::strncpy(out, text, QUIL_V7_STATUS_TEXT - 1);
}

// "{0,1,2}" of a type-2 entry's block indexes.
template <typename Info>
QString IndexText(const Info& info)
{
    QStringList indexes;
    for (int i = 0; i < info.indexCount && i < kMaxBlocks; ++i)
        indexes << QString::number(info.indexes[i]);
    return QLatin1Char('{') + indexes.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Checks a type-2 entry's indexes against a record of blockCount blocks.
template <typename Info>
bool IndexesFit(const Info& info, int blockCount)
{
    if (info.indexCount < 1 || info.indexCount > kMaxBlocks)
        return false;
    for (int i = 0; i < info.indexCount; ++i) {
        if (info.indexes[i] >= blockCount)
            return false;
    }
    return true;
}

// The checks every data request starts with: both records there, the RAT, the counts of the
// three regions within their room. QUIL_CORE_OK with *t described, or the result.
template <typename Request>
int BeginRequest(SSimCallScope& s, const Request* request, const void* confirm, SV7Target* t, QString* detail,
                 QString* problem)
{
    if (request == nullptr || confirm == nullptr) {
        *detail += QStringLiteral(";record=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    if (const int described = Describe(s, request->ratType, t, detail, problem))
        return described;
    *detail += QStringLiteral(";apt=%1;t1=%2;t2=%3").arg(request->aptCount).arg(request->type1Count).arg(request->type2Count);
    if (request->aptCount > QUIL_V7_APT_BLOCKS_PER_REQUEST || request->type1Count > QUIL_V7_TYPE1_BLOCKS_PER_REQUEST ||
        request->type2Count > QUIL_V7_TYPE2_BLOCKS_PER_REQUEST) {
        *detail += QStringLiteral(";request=out of range");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    return QUIL_CORE_OK;
}

// The blocks a request addresses, in the journal, and within the request's room.
int CheckBlockTotals(int aptTotal, int type1Total, int type2Total, const QStringList& aptRoutes,
                     const QStringList& type2Parts, QString* detail)
{
    *detail += QStringLiteral(";aptblocks=%1;t1blocks=%2;t2blocks=%3").arg(aptTotal).arg(type1Total).arg(type2Total);
    if (!aptRoutes.isEmpty())
        *detail += QStringLiteral(";aptroutes=") + aptRoutes.join(QLatin1Char(','));
    if (!type2Parts.isEmpty())
        *detail += QStringLiteral(";t2parts=") + type2Parts.join(QLatin1Char(','));
    if (aptTotal > QUIL_V7_APT_BLOCKS_PER_REQUEST || type1Total > QUIL_V7_TYPE1_BLOCKS_PER_REQUEST ||
        type2Total > QUIL_V7_TYPE2_BLOCKS_PER_REQUEST) {
        *detail += QStringLiteral(";blocks=over the request's room");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    return QUIL_CORE_OK;
}

}  // namespace

int CSimV7TxRx::GetBlockInfo(SSimCallScope& s, std::int32_t ratType, QUIL_V7BlockInfoConfirm* confirm, QString* detail,
                             QString* problem)
{
    if (confirm == nullptr) {
        *detail += QStringLiteral(";confirm=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    SV7Target t;
    if (const int described = Describe(s, ratType, &t, detail, problem))
        return described;
    std::memset(confirm, 0, sizeof(*confirm));
    const int blockSize = static_cast<int>(sizeof(QUIL_V7AptBlock));
    confirm->aptCount = t.table.aptCount;
    for (int i = 0; i < t.table.aptCount && i < QUIL_V7_APT_ROUTES; ++i) {
        const QUIL_V7AptRouteEntry& entry = t.table.apt[i];
        confirm->apt[i].band = entry.band;
        confirm->apt[i].route = entry.route;
        for (int k = 0; k < entry.bandwidthCount && k < QUIL_V7_APT_BANDWIDTHS; ++k)
            confirm->apt[i].blockCounts[k] = static_cast<std::uint32_t>(AptRecord(s, t, entry, k).size() / blockSize);
    }
    confirm->type1Count = t.table.type1Count;
    for (int i = 0; i < t.table.type1Count && i < QUIL_V7_TYPE1_ROUTES; ++i) {
        const int route = t.table.type1[i].route;
        confirm->type1[i].route = static_cast<std::uint16_t>(route);
        confirm->type1[i].blockCount = static_cast<std::uint16_t>(
            Type1Record(s, t, route).size() / static_cast<int>(sizeof(QUIL_V7PathLossType1Block)));
    }
    // The count tells the truth; only the entries that have room are there.
    confirm->type2Count = t.table.type2Count;
    for (int i = 0; i < t.table.type2Count && i < QUIL_V7_BLOCK_INFO_TYPE2_ROOM; ++i) {
        const int route = t.table.type2[i].route;
        confirm->type2[i].route = static_cast<std::uint16_t>(route);
        confirm->type2[i].blockCount = static_cast<std::uint16_t>(Type2BlockCount(s, t, route));
    }
    *detail += QStringLiteral(";apt=%1;t1=%2;t2=%3").arg(t.table.aptCount).arg(t.table.type1Count).arg(t.table.type2Count);
    return QUIL_CORE_OK;
}

int CSimV7TxRx::Read(SSimCallScope& s, const QUIL_V7TxRxReadRequest* request, QUIL_V7TxRxReadConfirm* confirm,
                     QString* detail, QString* problem)
{
    SV7Target t;
    if (const int begun = BeginRequest(s, request, confirm, &t, detail, problem))
        return begun;
    // Every entry is checked and its blocks gathered before the confirm is touched.
    QByteArray aptBlocks;
    QStringList aptRoutes;
    for (int i = 0; i < request->aptCount; ++i) {
        const QUIL_V7AptReadInfo& info = request->apt[i];
        aptRoutes << QStringLiteral("%1/%2/%3").arg(info.route).arg(info.bandwidth).arg(info.blockCount);
        const QUIL_V7AptRouteEntry* entry = FindApt(t, info.route);
        const int k = entry != nullptr ? BandwidthIndex(*entry, info.bandwidth) : -1;
        const QByteArray record = k >= 0 ? AptRecord(s, t, *entry, k) : QByteArray();
        if (k < 0 || record.size() != info.blockCount * static_cast<int>(sizeof(QUIL_V7AptBlock))) {
            *detail += QStringLiteral(";aptroutes=%1;entry=%2 unsupported").arg(aptRoutes.join(QLatin1Char(','))).arg(i);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
        aptBlocks += record;
    }
    const int aptTotal = aptBlocks.size() / static_cast<int>(sizeof(QUIL_V7AptBlock));
    QByteArray type1Blocks;
    for (int i = 0; i < request->type1Count; ++i) {
        const QUIL_V7Type1ReadInfo& info = request->type1[i];
        const QByteArray record = RxRouteBand(t, false, info.route) >= 0 ? Type1Record(s, t, info.route) : QByteArray();
        if (record.isEmpty() || record.size() != info.blockCount * static_cast<int>(sizeof(QUIL_V7PathLossType1Block))) {
            *detail += QStringLiteral(";t1route=%1 unsupported").arg(info.route);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
        type1Blocks += record;
    }
    const int type1Total = type1Blocks.size() / static_cast<int>(sizeof(QUIL_V7PathLossType1Block));
    std::vector<QUIL_V7PathLossType2Block> type2Blocks;
    QStringList type2Parts;
    for (int i = 0; i < request->type2Count; ++i) {
        const QUIL_V7Type2ReadRequestInfo& info = request->type2[i];
        type2Parts << QStringLiteral("%1:%2").arg(info.route).arg(IndexText(info));
        if (RxRouteBand(t, true, info.route) < 0) {
            *detail += QStringLiteral(";t2route=%1 unsupported").arg(info.route);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
        const SType2Record record = Type2Record(s, t, info.route);
        if (!IndexesFit(info, record.blockCount)) {
            *detail += QStringLiteral(";t2route=%1 indexes out of range").arg(info.route);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
        for (int j = 0; j < info.indexCount; ++j)
            type2Blocks.push_back(record.blocks[info.indexes[j]]);
    }
    if (const int checked = CheckBlockTotals(aptTotal, type1Total, static_cast<int>(type2Blocks.size()), aptRoutes,
                                             type2Parts, detail))
        return checked;

    std::memset(confirm, 0, sizeof(*confirm));
    FillStatus(t, &confirm->status);
    confirm->aptCount = request->aptCount;
    std::memcpy(confirm->apt, request->apt, sizeof(QUIL_V7AptReadInfo) * request->aptCount);
    std::memcpy(confirm->aptBlocks, aptBlocks.constData(), static_cast<std::size_t>(aptBlocks.size()));
    confirm->type1Count = request->type1Count;
    std::memcpy(confirm->type1, request->type1, sizeof(QUIL_V7Type1ReadInfo) * request->type1Count);
    std::memcpy(confirm->type1Blocks, type1Blocks.constData(), static_cast<std::size_t>(type1Blocks.size()));
    confirm->type2Count = request->type2Count;
    for (int i = 0; i < request->type2Count; ++i) {
        confirm->type2[i].route = request->type2[i].route;
        confirm->type2[i].indexCount = request->type2[i].indexCount;
        std::memcpy(confirm->type2[i].indexes, request->type2[i].indexes, sizeof(confirm->type2[i].indexes));
    }
    if (!type2Blocks.empty())
        std::memcpy(confirm->type2Blocks, type2Blocks.data(), sizeof(QUIL_V7PathLossType2Block) * type2Blocks.size());
    for (int i = 0; i < confirm->type1Count; ++i)
        confirm->type1[i].route = static_cast<std::uint16_t>(confirm->type1[i].route + t.readRouteShift);
    for (int i = 0; i < confirm->type2Count; ++i)
        confirm->type2[i].route = static_cast<std::uint16_t>(confirm->type2[i].route + t.readRouteShift);
    return QUIL_CORE_OK;
}

int CSimV7TxRx::Write(SSimCallScope& s, const QUIL_V7TxRxWriteRequest* request, QUIL_V7TxRxWriteConfirm* confirm,
                      QString* detail, QString* problem)
{
    SV7Target t;
    if (const int begun = BeginRequest(s, request, confirm, &t, detail, problem))
        return begun;
    if (request->one != 1) {
        *detail += QStringLiteral(";one=%1").arg(request->one);
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    // Every entry is checked before anything is stored.
    int aptTotal = 0;
    QStringList aptRoutes;
    for (int i = 0; i < request->aptCount; ++i) {
        const QUIL_V7AptWriteInfo& info = request->apt[i];
        aptRoutes << QStringLiteral("%1/%2/%3").arg(info.route).arg(info.bandwidth).arg(info.blockCount);
        const QUIL_V7AptRouteEntry* entry = FindApt(t, info.route);
        if (entry == nullptr || BandwidthIndex(*entry, info.bandwidth) < 0 || info.blockCount < 1 ||
            info.blockCount > kMaxBlocks) {
            *detail += QStringLiteral(";aptroutes=%1;entry=%2 unsupported").arg(aptRoutes.join(QLatin1Char(','))).arg(i);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
        aptTotal += info.blockCount;
    }
    int type1Total = 0;
    for (int i = 0; i < request->type1Count; ++i) {
        const QUIL_V7Type1WriteInfo& info = request->type1[i];
        if (RxRouteBand(t, false, info.route) < 0 || info.blockCount < 1 || info.blockCount > kMaxBlocks) {
            *detail += QStringLiteral(";t1route=%1 unsupported").arg(info.route);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
        type1Total += info.blockCount;
    }
    int type2Total = 0;
    QStringList type2Parts;
    for (int i = 0; i < request->type2Count; ++i) {
        const QUIL_V7Type2WriteInfo& info = request->type2[i];
        type2Parts << QStringLiteral("%1:%2").arg(info.route).arg(IndexText(info));
        if (RxRouteBand(t, true, info.route) < 0 || info.blockCount < 1 || info.blockCount > kMaxBlocks ||
            !IndexesFit(info, info.blockCount)) {
            *detail += QStringLiteral(";t2route=%1 unsupported").arg(info.route);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
        type2Total += info.indexCount;
    }
    if (const int checked = CheckBlockTotals(aptTotal, type1Total, type2Total, aptRoutes, type2Parts, detail))
        return checked;

    std::memset(confirm, 0, sizeof(*confirm));
    FillStatus(t, &confirm->status);
    // A target that reports a failed L1 status keeps nothing.
    if (t.l1Status != 1)
        return QUIL_CORE_OK;
    const QString prefix = StatePrefix(s, t.rat);
    const auto store = [&](const QString& name, const QByteArray& data) {
        QString error;
        if (s.target.State().WriteRecord(prefix + name, data, &error))
            return true;
        *detail += QStringLiteral(";state=") + error;
        return false;
    };
    int block = 0;
    for (int i = 0; i < request->aptCount; ++i) {
        const QUIL_V7AptWriteInfo& info = request->apt[i];
        const QByteArray data(reinterpret_cast<const char*>(&request->aptBlocks[block]),
                              info.blockCount * static_cast<int>(sizeof(QUIL_V7AptBlock)));
        if (!store(AptName(info.route, info.bandwidth), data))
            return QUIL_CORE_ERROR;
        block += info.blockCount;
    }
    block = 0;
    for (int i = 0; i < request->type1Count; ++i) {
        const QUIL_V7Type1WriteInfo& info = request->type1[i];
        const QByteArray data(reinterpret_cast<const char*>(&request->type1Blocks[block]),
                              info.blockCount * static_cast<int>(sizeof(QUIL_V7PathLossType1Block)));
        if (!store(Type1Name(info.route), data))
            return QUIL_CORE_ERROR;
        block += info.blockCount;
    }
    block = 0;
    for (int i = 0; i < request->type2Count; ++i) {
        const QUIL_V7Type2WriteInfo& info = request->type2[i];
        // Only the addressed blocks change; the record takes the block count it is sent with.
        SType2Record record = Type2Record(s, t, info.route);
        record.blockCount = info.blockCount;
        for (int j = 0; j < info.indexCount; ++j)
            record.blocks[info.indexes[j]] = request->type2Blocks[block++];
        if (!store(Type2Name(info.route), StoredType2(record)))
            return QUIL_CORE_ERROR;
    }
    return QUIL_CORE_OK;
}
