/*
 * Answers the simulated handset's LTE calibration commands: AFC, temperature ADC, band and CA path
 * loss, band TPC and the route batches. A command notes its ordinal in the journal text, checks
 * its arguments, where needed checks them against the profile's flags and route lists, and only
 * then touches the target's state. A read returns the stored record or, when none of the right
 * size exists, a fresh one generated from the owner and the record name. Refusals return a code
 * and append their reason to detail; a profile that cannot be read fills problem instead. One pair
 * of templates, driven by a small table per generation, serves both kinds of route batch.
 */
#include "sim/items/CSimLteItems.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "sim/base/CSimTarget.h"
#include "sim/items/CSimLteRoutes.h"

namespace {

constexpr int kMaxBandPathLossBand = QUIL_LTE_RX_PATH_LOSS_BANDS;

// Reproducible values from an identity text; the values stay inside what the calibration
// files carry, so a fresh target's data survive a save and a load unchanged.
class CLtePattern {
public:
    // The same identity text gives the same sequence in every run. Each draw moves the one shared
    // state on, so the order of draws in a Fresh function is part of its result: adding or moving
    // a draw changes every value after it.
    explicit CLtePattern(const QString& identity)
    {
        // Unsigned arithmetic is needed here: the multiplication is meant to wrap at 32 bits.
        std::uint32_t hash = 2166136261u;  // FNV-1a
        for (const char c : identity.toLatin1()) {
            hash ^= static_cast<std::uint8_t>(c);
            hash *= 16777619u;
        }
        // Zero would be a dead end, since Step turns 0 into 0 forever; setting the low bit rules
        // it out. Two hashes that differ only in that bit share a sequence: 6 and 7 both start at
        // 7.
        m_state = hash | 1u;
    }
    std::uint32_t Next()
    {
        m_state = Step(m_state);
        return m_state;
    }
    // The low byte of each next value, as Next gives them: a fresh record of a few hundred
    // kilobytes is filled in one loop, the step inlined although the stand-in is built without
    // optimisation.
    void FillBytes(char* bytes, int count)
    {
        // A local copy runs through the loop and is written back at the end, so a later Next goes
        // on from where the bytes stopped. Mixing FillBytes with the other draws gives the same
        // sequence as single calls would.
        std::uint32_t state = m_state;
        for (int i = 0; i < count; ++i) {
            state = Step(state);
            bytes[i] = static_cast<char>(state & 0xFFu);
        }
        m_state = state;
    }
    // Gives 0 to limit - 1. The limit must be positive, since 0 would divide by zero.
    int Below(int limit) { return static_cast<int>(Next() % static_cast<std::uint32_t>(limit)); }
    // A loss or gain in Q5 within +-62.5 dB.
    std::int16_t Q5() { return static_cast<std::int16_t>(Below(4001) - 2000); }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Next() & 0xFFFFu); }
    std::int8_t Byte() { return static_cast<std::int8_t>(Next() & 0xFFu); }
    // Q5 words from offset `from` to `to` of a record.
    void FillQ5(std::uint8_t* bytes, int from, int to)
    {
        // Two bytes are written per step, and an odd last byte is left alone: from 4 to 9 fills
        // the words at 4 and 6 and leaves byte 8. The copy goes through memcpy because the offsets
        // need not be aligned for a 16-bit word.
        for (int at = from; at + 1 < to; at += 2) {
            const std::int16_t value = Q5();
            std::memcpy(bytes + at, &value, sizeof(value));
        }
    }

private:
    // A 32-bit xorshift. Each of its three shifts can be undone, so a state that is not zero never
    // becomes zero.
    __attribute__((always_inline)) static std::uint32_t Step(std::uint32_t state)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    std::uint32_t m_state = 1;
};

// The downlink of an LTE band in 100 kHz, for the bands the example handsets carry: a fresh route
// record's frequencies are channels of its band, spread over the band as a calibration puts them.
bool DownlinkRange(int band, std::uint16_t* low, std::uint16_t* high)
{
    // Both ends are in 100 kHz: band 1 runs from 21100 to 21700, which is 2110 to 2170 MHz. The
    // values must fit 16 bits, as the records carry frequencies in that width.
    static const struct {
        int band;
        std::uint16_t low, high;
    } kDownlinks[] = {{1, 21100, 21700}, {2, 19300, 19900}, {3, 18050, 18800}, {4, 21100, 21550},
                      {5, 8690, 8940},   {7, 26200, 26900}, {8, 9250, 9600},   {20, 7910, 8210},
                      {28, 7580, 8030},  {38, 25700, 26200}, {39, 18800, 19200}, {40, 23000, 24000},
                      {41, 24960, 26900}};
    for (const auto& d : kDownlinks)
        if (d.band == band) {
            *low = d.low;
            *high = d.high;
            return true;
        }
    // For a band outside the table low and high stay as the caller set them; FreshCaRouteEntry
    // then falls back to plain pattern words.
    return false;
}

// The seed text joins owner and record name, such as "<target>/md0/afc", so two modems of one
// target, or two targets, get different fresh data for the same record.
QString Identity(const QString& owner, const QString& name)
{
    return owner + QLatin1Char('/') + name;
}

// Unlike the seed text, the state's path leaves out the target name: the AFC record of modem 0 is
// "lte/md0/afc".
QString LteStatePath(int modem, const QString& name)
{
    return QStringLiteral("lte/md%1/").arg(modem) + name;
}

QString OwnerOf(const SSimCallScope& s)
{
    return CSimLteItems::Owner(s.profile.Name(), s.modemIndex);
}

// Takes the memory image of the record, so T must be a plain struct without pointers. Its length
// is sizeof(T), which LteLoad later uses to recognise a stored record of the same layout.
template <typename T>
QByteArray BytesOf(const T& value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof(T));
}

// The value starts zeroed and the copy is limited to the shorter of the two lengths: short input
// leaves a zero tail, long input is cut, and empty input gives an all-zero record.
template <typename T>
T FromBytes(const QByteArray& bytes)
{
    T value{};
    std::memcpy(&value, bytes.constData(), std::min<std::size_t>(sizeof(T), static_cast<std::size_t>(bytes.size())));
    return value;
}

// The stored record of the active modem, or the fresh one when none of that size is stored.
QByteArray LteLoad(SSimCallScope& s, const QString& name, const QByteArray& fresh)
{
    // The length of the fresh record is the test for the layout. A stored record of another length
    // is not cut or padded but passed over, as if nothing had been written.
    QByteArray data;
    if (s.target.State().ReadRecord(LteStatePath(s.modemIndex, name), &data) && data.size() == fresh.size())
        return data;
    // The state is also told of the fresh bytes that this read is about to return.
    s.target.State().KeepServed(LteStatePath(s.modemIndex, name), fresh);
    return fresh;
}

// Stores a record; a state that cannot take it fails the call with 1.
int LteStore(SSimCallScope& s, const QString& name, const QByteArray& data, QString* detail)
{
    // On failure the state's own error text goes into the journal, so the plain result code can be
    // traced to its cause.
    if (s.target.State().WriteRecord(LteStatePath(s.modemIndex, name), data))
        return QUIL_CORE_OK;
    *detail += QStringLiteral(";state=") + s.target.State().LastError();
    return QUIL_CORE_ERROR;
}

// The LTE flags of the profile; false (with the problem) when it cannot be read.
bool FlagsOf(SSimCallScope& s, CSimLteRoutes::SFlags* flags, QString* problem)
{
    return CSimLteRoutes::Flags(s.profile, flags, problem);
}

// Adds the reason and hands the result code back, so that a check can note and return its refusal
// in one statement.
int Refuse(int result, QString* detail, const QString& why)
{
    *detail += QStringLiteral(";") + why;
    return result;
}

QString Ordinal(int ordinal)
{
    return QStringLiteral(";ordinal=%1").arg(ordinal);
}

// A read of a stored record: what was written last, else the fresh record.
template <typename T>
int LteAnswer(SSimCallScope& s, const QString& name, const T& fresh, T* record)
{
    *record = FromBytes<T>(LteLoad(s, name, BytesOf(fresh)));
    return QUIL_CORE_OK;
}

QString AfcText(const SLteAfcRecord& r)
{
    return QStringLiteral(";init=%1;slopeInv=%2;capId=%3").arg(r.initAfcDac).arg(r.slopeInvQ12).arg(r.capId);
}

QString TpcKindName(CSimLteItems::ETpcKind kind)
{
    // The default branch covers the normal kind, so a value added to the enum would show as
    // "normal" until it gets its own case.
    switch (kind) {
    case CSimLteItems::kTpcHrm:
        return QStringLiteral("hrm");
    case CSimLteItems::kTpcFilterMode:
        return QStringLiteral("filter");
    default:
        return QStringLiteral("normal");
    }
}

// Whether a TPC kind of a band is kept by the target, with the reason when not.
int CheckTpcBand(const CSimLteRoutes::SFlags& flags, CSimLteItems::ETpcKind kind, int band, QString* detail)
{
    // Band TPC records exist only with band information version 0; a higher version means the
    // handset keeps TPC by route, through the batch commands. This comes first, so such a handset
    // reports its version rather than a missing kind or band.
    if (flags.bandInfoVersion > 0)
        return Refuse(QUIL_CORE_NOT_SUPPORTED, detail, QStringLiteral("bandinfo=%1").arg(flags.bandInfoVersion));
    // Starts from the normal kind; the two branches below swap in the flag and the band list of
    // their own kind. The three lists may differ, so a band can be accepted for one kind and
    // refused for another.
    bool kept = flags.normalTpc;
    const QVector<int>* bands = &flags.bands;
    if (kind == CSimLteItems::kTpcHrm) {
        kept = flags.hrmMode;
        bands = &flags.txBandsEx;
    } else if (kind == CSimLteItems::kTpcFilterMode) {
        kept = flags.filterMode;
        bands = &flags.txBands;
    }
    // A kind the handset lacks is "not supported", whatever the band; only when the kind exists
    // does an unknown band count as an invalid argument.
    if (!kept)
        return Refuse(QUIL_CORE_NOT_SUPPORTED, detail, QStringLiteral("kind=absent"));
    if (!bands->contains(band))
        return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("band=unsupported"));
    return QUIL_CORE_OK;
}

// What a band TPC read or write shows in the journal and checks before it touches a record.
int CheckTpcCall(SSimCallScope& s, int ordinal, CSimLteItems::ETpcKind kind, int band, const void* record,
                 QString* detail, QString* problem)
{
    *detail += Ordinal(ordinal) + QStringLiteral(";kind=%1;band=%2").arg(TpcKindName(kind)).arg(band);
    // The pointer is tested after the ordinal, kind and band are noted, so the journal shows what
    // was asked even when the call is refused.
    if (record == nullptr)
        return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("record=null"));
    CSimLteRoutes::SFlags flags;
    if (!FlagsOf(s, &flags, problem))
        return QUIL_CORE_ERROR;
    return CheckTpcBand(flags, kind, band, detail);
}

// The number of the enum value goes into the name, so value 1 on band 7 is "tpc1_b7". The name is
// both the state's key and the seed of the fresh record: renumbering the enum would lose stored
// records and change fresh ones.
QString LteTpcName(CSimLteItems::ETpcKind kind, int band)
{
    return QStringLiteral("tpc%1_b%2").arg(static_cast<int>(kind)).arg(band);
}

// --- Route batches (generations 2 and 3 share the shape of their records)

struct SBatchGeneration {
    // Decides which band information versions BatchRoutes accepts and which entry layout
    // FreshCaRouteEntry builds; 2 and 3 are the values in use.
    int generation;
    int readOrdinal;
    int writeOrdinal;
    int type1Entry;
    int type2Entry;
    const char* caPrefix;   // record names of the path-loss routes
    const char* tpcPrefix;  // record names of the TPC routes
};

// The prefixes differ between the two tables, so route 5 is "ca_v2_r5" here and "ca_v3_r5" in
// generation 3. Records of one generation are therefore never read in the layout of the other.
const SBatchGeneration kGeneration2 = {2, QUIL_ORDINAL_LTE_GET_CA_ROUTE_BATCH_V2, QUIL_ORDINAL_LTE_SET_CA_ROUTE_BATCH_V2,
                                       QUIL_LTE_CA_V2_TYPE1_ENTRY_SIZE, QUIL_LTE_CA_V2_TYPE2_ENTRY_SIZE, "ca_v2_r",
                                       "tpc_v2_r"};
const SBatchGeneration kGeneration3 = {3, QUIL_ORDINAL_LTE_GET_CA_ROUTE_BATCH_V3, QUIL_ORDINAL_LTE_SET_CA_ROUTE_BATCH_V3,
                                       QUIL_LTE_CA_V3_TYPE1_ENTRY_SIZE, QUIL_LTE_CA_V3_TYPE2_ENTRY_SIZE, "ca_v3_r",
                                       "tpc_v3_r"};

// The routes a batch command of a generation takes: band information version 2 for generation
// 2, versions 3 and 4 for generation 3. 0, or the refusal.
int BatchRoutes(SSimCallScope& s, const SBatchGeneration& g, QVector<CSimLteRoutes::SRxRoute>* rx,
                QVector<CSimLteRoutes::STxRoute>* tx, int* bandInfoVersion, QString* detail, QString* problem)
{
    CSimLteRoutes::SFlags flags;
    if (!FlagsOf(s, &flags, problem))
        return QUIL_CORE_ERROR;
    // The version is handed out before it is judged, because GetBatch needs it later to tell
    // versions 3 and 4 apart when it builds fresh TPC records.
    const int version = flags.bandInfoVersion;
    *bandInfoVersion = version;
    const bool mine = g.generation == 2 ? version == 2 : (version == 3 || version == 4);
    if (!mine)
        return Refuse(QUIL_CORE_NOT_SUPPORTED, detail, QStringLiteral("bandinfo=%1").arg(version));
    // Both lists are filled by one call for the same version. The checks and the fresh records
    // that follow work from these lists and do not read the profile's routes again.
    if (!CSimLteRoutes::BandInfoRoutes(s.profile, version, rx, tx, problem))
        return QUIL_CORE_ERROR;
    return QUIL_CORE_OK;
}

QString CaRouteName(const SBatchGeneration& g, int route)
{
    return QString::fromLatin1(g.caPrefix) + QString::number(route);
}

// Route 5 with kind 1 in generation 2 gives "tpc_v2_r5_k1". FreshTpcRouteV2 and FreshTpcRouteV3
// seed from this same name, so key and seed change together.
QString TpcRouteName(const SBatchGeneration& g, int route, int kind)
{
    return QString::fromLatin1(g.tpcPrefix) + QStringLiteral("%1_k%2").arg(route).arg(kind);
}

// The fresh TPC record of a route and kind in a generation's layout.
SLteTpcRouteRecordV2 FreshTpcRouteOf(const SLteTpcRouteRecordV2*, const QString& owner, int, int band, int route,
                                     int kind)
{
    // The unnamed pointer only selects the overload by record type; GetBatch passes null and it is
    // never read. The band information version is ignored here, since generation 2 has a single
    // one.
    return CSimLteItems::FreshTpcRouteV2(owner, band, route, kind);
}

SLteTpcRouteRecordV3 FreshTpcRouteOf(const SLteTpcRouteRecordV3*, const QString& owner, int bandInfoVersion, int band,
                                     int route, int kind)
{
    // Version 4 gets zero PGA gains; version 3, the other one BatchRoutes lets through for this
    // generation, gets pattern values.
    return CSimLteItems::FreshTpcRouteV3(owner, band, route, kind, bandInfoVersion != 4);
}

template <typename Batch>
constexpr int Capacity1(const Batch& b)
{
    // The capacity comes from the array's declared size, so it follows the struct. Inside sizeof
    // the batch is not read.
    return static_cast<int>(sizeof(b.type1Routes) / sizeof(b.type1Routes[0]));
}

template <typename Batch>
constexpr int Capacity2(const Batch& b)
{
    return static_cast<int>(sizeof(b.type2Routes) / sizeof(b.type2Routes[0]));
}

// How a batch read misreports, from the profile's [LteItems] section: a target whose software
// disagrees with itself, so that the tools' checks of replies can be seen to work.
struct SLteReplyQuirks {
    // With both fields at 0 a reply is truthful. The quirks touch only the counts and route
    // numbers reported, never which records are loaded or what they hold.
    int routeOffset = 0;   // ReplyRouteOffset: every reply entry names its route + this
    int extraEntries = 0;  // ReplyExtraEntries: every non-empty region claims this many more
};

bool ReadLteQuirks(const CSimProfile& profile, SLteReplyQuirks* quirks, QString* problem)
{
    // A missing or blank key keeps the default of 0 and counts as success.
    const auto read = [&](const char* key, int* value) {
        const QString text = profile.Value(QStringLiteral("LteItems"), QLatin1String(key)).trimmed();
        if (text.isEmpty())
            return true;
        bool ok = false;
        const int parsed = text.toInt(&ok);
        // Text that is not a number is refused together with values outside 16 bits, since both
        // quirks end up in 16-bit reply fields. The profile's author sees the offending key and
        // text in problem.
        if (!ok || parsed < 0 || parsed > 0xFFFF) {
            *problem = QStringLiteral("[LteItems] %1 expects a whole number from 0 to 65535, not '%2'")
                           .arg(QLatin1String(key), text);
            return false;
        }
        *value = parsed;
        return true;
    };
    // Stops at the first bad key, so problem describes that one and the second key is not looked
    // at.
    return read("ReplyRouteOffset", &quirks->routeOffset) && read("ReplyExtraEntries", &quirks->extraEntries);
}

// A reply's count and route as the quirks make the target report them.
std::uint16_t ReportedCount(int count, const SLteReplyQuirks& quirks)
{
    // An empty region still reports 0, so extra entries show only where something was asked for.
    // The sum is capped rather than wrapped: 3 entries with 65535 extra report 65535.
    return static_cast<std::uint16_t>(count > 0 ? std::min(count + quirks.extraEntries, 0xFFFF) : 0);
}

std::uint16_t ReportedRoute(int route, const SLteReplyQuirks& quirks)
{
    // Here the sum wraps at 16 bits instead: route 10 with an offset of 65535 is reported as 9.
    return static_cast<std::uint16_t>(route + quirks.routeOffset);
}

QString CountsText(int type1, int type2, int tpc)
{
    return QStringLiteral(";type1=%1;type2=%2;tpc=%3").arg(type1).arg(type2).arg(tpc);
}

// The three region counts travel together, in the order the callers' brace lists give them: type
// 1, type 2, TPC.
struct SBatchCounts {
    int type1;
    int type2;
    int tpc;
};

// The counts within the batch's capacity, every RX route listed with its type and every TX
// route listed with the kind in its mask; routes gathers the RX routes for the journal. 0, or
// the refusal. The routes are read through functions of the entry's position: the records are
// packed, so their arrays are not handed out by address.
template <typename Batch, typename RxAt, typename TpcAt>
int CheckBatchEntries(const Batch& batch, const QVector<CSimLteRoutes::SRxRoute>& rx,
                      const QVector<CSimLteRoutes::STxRoute>& tx, const SBatchCounts& n, RxAt rxAt, TpcAt tpcAt,
                      QString* routes, QString* detail)
{
    *detail += CountsText(n.type1, n.type2, n.tpc);
    // The counts must be tested before the loops, because rxAt and tpcAt use the entry's position
    // as an index into fixed arrays. A count equal to the capacity is still accepted.
    if (n.type1 > Capacity1(batch) || n.type2 > Capacity2(batch) || n.tpc > QUIL_LTE_TPC_BATCH_ENTRIES)
        return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("count=over"));
    // One loop walks both RX regions, type 1 first: with 2 type-1 entries and 1 type-2 entry,
    // position 2 becomes entry 0 of type 2. A route listed under the other type counts as
    // unlisted. Repeats are not refused: a read answers each of them, and in a write the later
    // entry replaces the earlier one.
    for (int i = 0; i < n.type1 + n.type2; ++i) {
        const bool first = i < n.type1;
        const int route = rxAt(first, first ? i : i - n.type1);
        if (!CSimLteRoutes::FindRx(rx, route, first ? 1 : 2))
            return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("route=%1:unlisted").arg(route));
        *routes += (routes->isEmpty() ? "" : ",") + QString::number(route);
    }
    for (int i = 0; i < n.tpc; ++i) {
        const std::pair<int, int> routeAndKind = tpcAt(i);
        const CSimLteRoutes::STxRoute* listed = CSimLteRoutes::FindTx(tx, routeAndKind.first);
        // Bit n of the mask stands for kind n, so a mask of 5 allows kinds 0 and 2 and refuses 1
        // and 3. The null test must come first, as an unlisted route has no mask to look at.
        if (!listed || !(listed->kindMask & (1 << routeAndKind.second)))
            return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail,
                          QStringLiteral("tx=%1:%2:unlisted").arg(routeAndKind.first).arg(routeAndKind.second));
    }
    return QUIL_CORE_OK;
}

// A read: every route of the selection must be listed (with its type, or with the kind in
// its mask), or nothing is returned. Each region is answered by its own count.
template <typename Selection, typename Batch>
int GetBatch(SSimCallScope& s, const SBatchGeneration& g, const Selection* selection, Batch* batch, QString* detail,
             QString* problem)
{
    *detail += Ordinal(g.readOrdinal);
    if (selection == nullptr || batch == nullptr)
        return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("record=null"));
    QVector<CSimLteRoutes::SRxRoute> rx;
    QVector<CSimLteRoutes::STxRoute> tx;
    int bandInfoVersion = 0;
    if (const int refused = BatchRoutes(s, g, &rx, &tx, &bandInfoVersion, detail, problem))
        return refused;
    // The quirks are read before the entries are checked, so a bad [LteItems] value fails every
    // batch read that gets this far, even an empty one.
    SLteReplyQuirks quirks;
    if (!ReadLteQuirks(s.profile, &quirks, problem))
        return QUIL_CORE_ERROR;
    const int n1 = selection->type1Count;
    const int n2 = selection->type2Count;
    const int nTpc = selection->tpcCount;
    QString routes;
    const auto rxAt = [selection](bool type1, int i) -> int {
        return type1 ? selection->type1Routes[i] : selection->type2Routes[i];
    };
    // Only the low two bits of kindFlags name the kind, so it is 0 to 3; the higher bits are
    // ignored. The loop that answers the TPC entries must use the same mask, or it would load a
    // kind that was not checked.
    const auto tpcAt = [selection](int i) {
        return std::pair<int, int>(selection->tpcEntries[i].txRoute, selection->tpcEntries[i].kindFlags & 0x3);
    };
    if (const int refused = CheckBatchEntries(*batch, rx, tx, {n1, n2, nTpc}, rxAt, tpcAt, &routes, detail))
        return refused;
    // The reply is cleared only after every check has passed, so a refused read leaves the
    // caller's batch as it was. Entries beyond the true counts then read as zero.
    std::memset(batch, 0, sizeof(*batch));
    // These are the reported counts; the loops below run on the true ones. With ReplyExtraEntries
    // set, the reply therefore claims more entries than are filled.
    batch->type1Count = ReportedCount(n1, quirks);
    batch->type2Count = ReportedCount(n2, quirks);
    batch->tpcCount = ReportedCount(nTpc, quirks);
    for (int i = 0; i < n1; ++i) {
        // FindRx finds the route here, because CheckBatchEntries has already looked up the same
        // route with the same type in the same list. The pointer is used without a test on the
        // strength of that.
        const CSimLteRoutes::SRxRoute* r = CSimLteRoutes::FindRx(rx, selection->type1Routes[i], 1);
        // The fresh entry is built on every read, even when a stored one exists, because its
        // length decides whether the stored one is accepted.
        const QByteArray data = LteLoad(s, CaRouteName(g, r->route),
                                        CSimLteItems::FreshCaRouteEntry(g.generation, OwnerOf(s), r->band, r->route, 1,
                                                                          s.profile.OutOfRangeSeeds()));
        // The offset goes into the reply only; the record was loaded under the true route.
        batch->type1Routes[i] = ReportedRoute(r->route, quirks);
        // Copies the full size of the slot, so the entry FreshCaRouteEntry builds for this
        // generation and type must be at least that long.
        std::memcpy(batch->type1Entries[i], data.constData(), sizeof(batch->type1Entries[i]));
    }
    for (int i = 0; i < n2; ++i) {
        const CSimLteRoutes::SRxRoute* r = CSimLteRoutes::FindRx(rx, selection->type2Routes[i], 2);
        const QByteArray data = LteLoad(s, CaRouteName(g, r->route),
                                        CSimLteItems::FreshCaRouteEntry(g.generation, OwnerOf(s), r->band, r->route, 2,
                                                                          s.profile.OutOfRangeSeeds()));
        batch->type2Routes[i] = ReportedRoute(r->route, quirks);
        std::memcpy(batch->type2Entries[i], data.constData(), sizeof(batch->type2Entries[i]));
    }
    using TpcRecord = std::remove_reference_t<decltype(batch->tpcEntries[0])>;
    // The TPC region goes the same way, but by route and kind. As with the RX routes, the earlier
    // check guarantees that listed is not null.
    for (int i = 0; i < nTpc; ++i) {
        const int route = selection->tpcEntries[i].txRoute;
        const int kind = selection->tpcEntries[i].kindFlags & 0x3;
        const CSimLteRoutes::STxRoute* listed = CSimLteRoutes::FindTx(tx, route);
        const TpcRecord fresh = FreshTpcRouteOf(static_cast<const TpcRecord*>(nullptr), OwnerOf(s), bandInfoVersion,
                                                listed->band, route, kind);
        TpcRecord record = FromBytes<TpcRecord>(LteLoad(s, TpcRouteName(g, route, kind), BytesOf(fresh)));
        // The reply names what each entry is, whatever was stored.
        record.band = static_cast<std::uint16_t>(listed->band);
        // The entry itself keeps the true route, while the batch's route array gets the reported
        // one. With ReplyRouteOffset set, the two disagree.
        record.txRoute = static_cast<std::uint16_t>(route);
        record.kindFlags = static_cast<std::uint16_t>(kind);
        batch->tpcRoutes[i] = ReportedRoute(route, quirks);
        batch->tpcEntries[i] = record;
    }
    if (!routes.isEmpty())
        *detail += QStringLiteral(";routes=") + routes;
    return QUIL_CORE_OK;
}

// A write: mode 1, every entry checked before anything is stored; each region is stored only
// when its count is non-zero, each entry replacing exactly the bytes it carries.
template <typename Batch, typename Reply>
int SetBatch(SSimCallScope& s, const SBatchGeneration& g, std::int32_t mode, const Batch* batch, Reply* reply,
             QString* detail, QString* problem)
{
    *detail += Ordinal(g.writeOrdinal);
    if (batch == nullptr || reply == nullptr)
        return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("record=null"));
    // The mode is tested before the profile is read, so a wrong mode is reported even on a handset
    // that lacks this generation.
    if (mode != 1)
        return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("mode=%1").arg(mode));
    QVector<CSimLteRoutes::SRxRoute> rx;
    QVector<CSimLteRoutes::STxRoute> tx;
    int bandInfoVersion = 0;
    if (const int refused = BatchRoutes(s, g, &rx, &tx, &bandInfoVersion, detail, problem))
        return refused;
    const int n1 = batch->type1Count;
    const int n2 = batch->type2Count;
    const int nTpc = batch->tpcCount;
    QString routes;
    const auto rxAt = [batch](bool type1, int i) -> int { return type1 ? batch->type1Routes[i] : batch->type2Routes[i]; };
    // The route comes from the batch's route array and the kind from the entry. The band and route
    // inside the entry are not compared with the list; GetBatch overwrites both when it reads the
    // record back.
    const auto tpcAt = [batch](int i) {
        return std::pair<int, int>(batch->tpcRoutes[i], batch->tpcEntries[i].kindFlags & 0x3);
    };
    if (const int refused = CheckBatchEntries(*batch, rx, tx, {n1, n2, nTpc}, rxAt, tpcAt, &routes, detail))
        return refused;
    // Entries are stored one at a time. If the state refuses one, the call ends there: entries
    // stored before it stay, and the reply is not filled.
    for (int i = 0; i < n1; ++i) {
        const QByteArray entry(reinterpret_cast<const char*>(batch->type1Entries[i]), sizeof(batch->type1Entries[i]));
        if (const int stored = LteStore(s, CaRouteName(g, batch->type1Routes[i]), entry, detail))
            return stored;
    }
    for (int i = 0; i < n2; ++i) {
        const QByteArray entry(reinterpret_cast<const char*>(batch->type2Entries[i]), sizeof(batch->type2Entries[i]));
        if (const int stored = LteStore(s, CaRouteName(g, batch->type2Routes[i]), entry, detail))
            return stored;
    }
    // The kind is masked as in tpcAt, so the name used here is the one that was checked. The entry
    // is stored whole, including any higher bits of kindFlags, which a later read replaces with
    // the bare kind.
    for (int i = 0; i < nTpc; ++i) {
        const int kind = batch->tpcEntries[i].kindFlags & 0x3;
        if (const int stored =
                LteStore(s, TpcRouteName(g, batch->tpcRoutes[i], kind), BytesOf(batch->tpcEntries[i]), detail))
            return stored;
    }
    // Reached only when every entry has been stored, so the taken counts equal the counts sent. A
    // batch with all counts at 0 is accepted, stores nothing and still reports status 1.
    std::memset(reply, 0, sizeof(*reply));
    reply->status = 1;
    reply->type1Taken = static_cast<std::uint16_t>(n1);
    reply->type2Taken = static_cast<std::uint16_t>(n2);
    reply->tpcTaken = static_cast<std::uint16_t>(nTpc);
    if (!routes.isEmpty())
        *detail += QStringLiteral(";routes=") + routes;
    return QUIL_CORE_OK;
}

std::int16_t TpcHysteresisQ5(CLtePattern& p)
{
    // Draws 0 to 2400 and subtracts 1600, which gives -1600 to 800 in steps of 1/32 dB, or -50 to
    // 25 dB.
    return static_cast<std::int16_t>(p.Below(75 * 32 + 1) - 50 * 32);
}

std::int16_t TpcPaGainQ5(CLtePattern& p)
{
    // The + 1 makes the upper limit reachable: 0 to 1536 in steps of 1/32 dB is 0 to 48 dB.
    return static_cast<std::int16_t>(p.Below(48 * 32 + 1));
}

// Fields a TPC record of any layout shares, filled with values the files carry exactly.
template <typename Record>
void FillTpcFields(CLtePattern& p, Record& r)
{
    // A PA control level of the TPC pages' 2 to 8 (the DPD pages' 1 to 8 take it too).
    r.paControlLevel = static_cast<std::uint8_t>(2 + p.Below(7));
    // Gives 0 to 7. From here on the draws follow the order of the statements, and every record
    // that uses this function depends on it: a new field is best drawn by the caller afterwards,
    // as the VM switches and PGA gains are.
    r.normalTempIndex = static_cast<std::uint8_t>(p.Below(8));
    // Hysteresis of -50 to 25 dB and PA gains of 0 to 48 dB (1/32 dB, the gains unsigned), the
    // limits of the route TPC pages; the older pages take these too.
    r.hysteresisStart0 = TpcHysteresisQ5(p);
    r.hysteresisEnd0 = TpcHysteresisQ5(p);
    r.hysteresisStart1 = TpcHysteresisQ5(p);
    r.hysteresisEnd1 = TpcHysteresisQ5(p);
    // All arrays in this loop must have at least this many levels in each record type the template
    // is used with. The ranges come out as 0 to 2 for the mode, -300 to 299 for pRf and 1 to 50
    // for the DC/DC level.
    for (int i = 0; i < QUIL_LTE_TPC_PA_LEVELS; ++i) {
        r.paMode[i] = static_cast<std::uint8_t>(p.Below(3));
        r.pRf[i] = static_cast<std::int16_t>(p.Below(600) - 300);
        r.paGain[i] = TpcPaGainQ5(p);
        r.dc2dcLevel[i] = static_cast<std::uint8_t>(1 + p.Below(50));
        // A full 16-bit word is taken as signed, so about half of the bias values come out
        // negative.
        r.vBiasDac[i] = static_cast<std::int16_t>(p.Word());
    }
    // The number of frequency points is taken from the record itself, so that layouts of different
    // lengths can share this function.
    constexpr int points = static_cast<int>(sizeof(r.ulFreq) / sizeof(r.ulFreq[0]));
    for (int f = 0; f < points; ++f) {
        // Gives 7000 to 26999. The points are independent draws, neither sorted nor tied to the
        // record's band.
        r.ulFreq[f] = static_cast<std::uint16_t>(7000 + p.Below(20000));
        // Temperature is the first index and frequency the second, while the loops run the other
        // way round. Swapping the loops would keep every value in range but give each cell a
        // different one.
        for (int t = 0; t < QUIL_LTE_TPC_TEMPERATURES; ++t) {
            r.paHighPaGain[t][f] = p.Q5();
            r.paMiddlePaGain[t][f] = p.Q5();
            r.paLowPaGain[t][f] = p.Q5();
            r.paHighPd[t][f] = p.Q5();
            r.paMiddlePd[t][f] = p.Q5();
            r.paLowPd[t][f] = p.Q5();
        }
    }
    r.couplerLossHigh = p.Q5();
    r.couplerLossMiddle = p.Q5();
    r.couplerLossLow = p.Q5();
}

}  // namespace

// --- Fresh records

QString CSimLteItems::Owner(const QString& targetName, int modem)
{
    // Adds the modem to the target name, as in "<target>/md0". This text starts every seed, so a
    // change to its form would change all fresh records at once.
    return targetName + QStringLiteral("/md%1").arg(modem);
}

// Fresh data for a record whose layout is not known here: plain pattern bytes of the length asked
// for. A negative size is treated as 0 and gives an empty array.
QByteArray CSimLteItems::FreshBytes(const QString& owner, const QString& name, int size)
{
    CLtePattern p(Identity(owner, name));
    QByteArray bytes(std::max(size, 0), '\0');
    p.FillBytes(bytes.data(), bytes.size());
    return bytes;
}

// Gives code outside this file the same path that the loads and stores here use, for the active
// modem.
QString CSimLteItems::StatePath(const SSimCallScope& s, const QString& name)
{
    return LteStatePath(s.modemIndex, name);
}

// The gains of the pattern are kept to narrow ranges: capId 0 to 255, the initial DAC value 3000
// to 5999 and the inverse slope 1000 to 4999, which is never zero. Fields not set here stay zero.
SLteAfcRecord CSimLteItems::FreshAfc(const QString& owner)
{
    CLtePattern p(Identity(owner, QStringLiteral("afc")));
    SLteAfcRecord r{};
    r.capId = static_cast<std::uint8_t>(p.Below(256));
    r.initAfcDac = static_cast<std::uint16_t>(3000 + p.Below(3000));
    r.slopeInvQ12 = 1000 + p.Below(4000);
    return r;
}

// Each ADC value is any 16-bit word; the values are not ordered by temperature.
SLteTadcRecord CSimLteItems::FreshTadc(const QString& owner)
{
    CLtePattern p(Identity(owner, QStringLiteral("tadc")));
    SLteTadcRecord r{};
    for (std::uint16_t& adc : r.adc)
        adc = p.Word();
    return r;
}

SLteRxPathLossBandRecord CSimLteItems::FreshRxPathLoss(const QString& owner, int band)
{
    CLtePattern p(Identity(owner, QStringLiteral("rxpl_b%1").arg(band)));
    SLteRxPathLossBandRecord r{};
    // Main and diversity frequencies are drawn in turn and are arbitrary words, not channels of
    // the band.
    for (int f = 0; f < QUIL_LTE_RX_FREQ_POINTS; ++f) {
        r.mainDlFrequency[f] = p.Word();
        r.divDlFrequency[f] = p.Word();
    }
    auto* bytes = reinterpret_cast<std::uint8_t*>(&r);
    // Everything from mainLoss to the end of the struct is filled as Q5 words. A field placed
    // after mainLoss would be filled as a loss too, whatever it means.
    p.FillQ5(bytes, offsetof(SLteRxPathLossBandRecord, mainLoss), sizeof(r));
    return r;
}

SLteCaPathLossRecord CSimLteItems::FreshCaPathLoss(const QString& owner, int band, int route, int routeType)
{
    // Only the route goes into the seed. Band and type set the header and the length of the fill
    // but do not change the values drawn.
    CLtePattern p(Identity(owner, QStringLiteral("ca_rxpl_r%1").arg(route)));
    SLteCaPathLossRecord r{};
    r.band = static_cast<std::uint8_t>(band);
    r.routeIndex = static_cast<std::uint8_t>(route);
    for (std::uint16_t& f : r.dlFrequency)
        f = p.Word();
    auto* bytes = reinterpret_cast<std::uint8_t*>(&r);
    // A type-1 record leaves its unused tail zero: no file carries it.
    const int end = routeType == 2 ? static_cast<int>(sizeof(r))
                                   : static_cast<int>(offsetof(SLteCaPathLossRecord, type1) +
                                                      offsetof(SLteCaPathLossType1, unused));
    p.FillQ5(bytes, offsetof(SLteCaPathLossRecord, type1), end);
    return r;
}

QByteArray CSimLteItems::FreshCaRouteEntry(int generation, const QString& owner, int band, int route, int routeType,
                                           bool wild)
{
    const bool v2 = generation == 2;
    // Type 2 picks the type-2 size; any other value is taken as type 1. GetBatch passes only 1 or
    // 2.
    const int size = routeType == 2 ? (v2 ? QUIL_LTE_CA_V2_TYPE2_ENTRY_SIZE : QUIL_LTE_CA_V3_TYPE2_ENTRY_SIZE)
                                    : (v2 ? QUIL_LTE_CA_V2_TYPE1_ENTRY_SIZE : QUIL_LTE_CA_V3_TYPE1_ENTRY_SIZE);
    // This text must match CaRouteName, which gives the key the record is stored under, such as
    // "ca_v2_r5".
    CLtePattern p(Identity(owner, QStringLiteral("ca_v%1_r%2").arg(generation).arg(route)));
    QByteArray entry(size, '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(entry.data());
    // Band and route take two bytes each at the start of the entry, which is why the frequencies
    // below begin at byte 4.
    const std::uint16_t header[2] = {static_cast<std::uint16_t>(band), static_cast<std::uint16_t>(route)};
    std::memcpy(bytes, header, sizeof(header));
    std::uint16_t low = 0;
    std::uint16_t high = 0;
    // Channels of the band are used only when the caller did not ask for wild values and the band
    // is in the table. Otherwise the frequencies are whatever the pattern gives.
    const bool inBand = !wild && DownlinkRange(band, &low, &high);
    for (int f = 0; f < QUIL_LTE_ROUTE_FREQ_POINTS; ++f) {
        // The word is drawn even when it is not used. The losses that follow then come out the
        // same with or without in-band frequencies.
        const std::uint16_t noise = p.Word();
        // The first point is the low end and the last the high end, with the rest evenly between,
        // rounded down: band 1 starts at 21100 and ends at 21700. The product is formed before the
        // division, since dividing first would give 0 for all points but the last.
        const std::uint16_t frequency =
            inBand ? static_cast<std::uint16_t>(low + (high - low) * f / (QUIL_LTE_ROUTE_FREQ_POINTS - 1)) : noise;
        std::memcpy(bytes + 4 + 2 * f, &frequency, sizeof(frequency));
    }
    // The start of the loss data is taken from the generation 2 record for both generations, so
    // their headers must keep the same length.
    p.FillQ5(bytes, offsetof(SLteCaPathLossV2Record, type1), size);
    return entry;
}

SLteTpcBandRecord CSimLteItems::FreshTpc(const QString& owner, ETpcKind kind, int band)
{
    CLtePattern p(Identity(owner, LteTpcName(kind, band)));
    SLteTpcBandRecord r{};
    FillTpcFields(p, r);
    // The pages' VM switches are 0 or 1.
    for (int i = 0; i < QUIL_LTE_TPC_PA_LEVELS; ++i) {
        // Drawn after the shared fields, so these switches do not shift the values FillTpcFields
        // gives.
        r.vm0[i] = static_cast<std::uint8_t>(p.Below(2));
        r.vm1[i] = static_cast<std::uint8_t>(p.Below(2));
    }
    return r;
}

SLteTpcRouteRecordV2 CSimLteItems::FreshTpcRouteV2(const QString& owner, int band, int route, int kind)
{
    CLtePattern p(Identity(owner, TpcRouteName(kGeneration2, route, kind)));
    SLteTpcRouteRecordV2 r{};
    r.band = static_cast<std::uint16_t>(band);
    r.txRoute = static_cast<std::uint16_t>(route);
    // Only the kind is set; the higher bits of the flags are zero in a fresh record.
    r.kindFlags = static_cast<std::uint16_t>(kind);
    FillTpcFields(p, r);
    // The pages' VM switches are 0 or 1.
    for (int i = 0; i < QUIL_LTE_TPC_ROUTE_PA_LEVELS; ++i) {
        r.vm0[i] = static_cast<std::uint8_t>(p.Below(2));
        r.vm1[i] = static_cast<std::uint8_t>(p.Below(2));
    }
    // The PGA gains come last, after the switches. Moving them up would change the switches of
    // every fresh record.
    r.pga12aPaGain = TpcPaGainQ5(p);
    r.pga12bPaGain = TpcPaGainQ5(p);
    return r;
}

SLteTpcRouteRecordV3 CSimLteItems::FreshTpcRouteV3(const QString& owner, int band, int route, int kind, bool withPga)
{
    CLtePattern p(Identity(owner, TpcRouteName(kGeneration3, route, kind)));
    SLteTpcRouteRecordV3 r{};
    r.band = static_cast<std::uint16_t>(band);
    r.txRoute = static_cast<std::uint16_t>(route);
    r.kindFlags = static_cast<std::uint16_t>(kind);
    FillTpcFields(p, r);
    // Without PGA the gains are zero and nothing is drawn for them. As they are the last draws, a
    // route's other fields are the same for band information versions 3 and 4.
    r.pga12aPaGain = withPga ? TpcPaGainQ5(p) : 0;
    r.pga12bPaGain = withPga ? TpcPaGainQ5(p) : 0;
    return r;
}

// --- Commands

namespace {

// The single-record commands (AFC, temperature ADC): the ordinal, the record's address, then
// the stored record (or the fresh one) read or replaced; describe adds what the journal shows.
template <typename T, typename Describe>
int GetSingle(SSimCallScope& s, int ordinal, const QString& name, const T& fresh, T* record, QString* detail,
              Describe describe)
{
    *detail += Ordinal(ordinal);
    if (record == nullptr)
        return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("record=null"));
    // The result is not looked at because LteAnswer returns OK in all cases: a read always has the
    // fresh record to fall back on.
    LteAnswer(s, name, fresh, record);
    *detail += describe(*record);
    return QUIL_CORE_OK;
}

template <typename T, typename Describe>
int SetSingle(SSimCallScope& s, int ordinal, const QString& name, const T* record, QString* detail, Describe describe)
{
    *detail += Ordinal(ordinal);
    // The test must come before describe, which reads the record for the journal.
    if (record == nullptr)
        return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("record=null"));
    *detail += describe(*record);
    return LteStore(s, name, BytesOf(*record), detail);
}

QString TadcText(const SLteTadcRecord& r)
{
    return QStringLiteral(";adc0=%1").arg(r.adc[0]);
}

}  // namespace

// The AFC and temperature ADC commands depend on no capability flag and read no route list, so the
// problem argument has no name and is never filled.
int CSimLteItems::GetAfc(SSimCallScope& s, SLteAfcRecord* record, QString* detail, QString*)
{
    return GetSingle(s, QUIL_ORDINAL_LTE_GET_AFC, QStringLiteral("afc"), FreshAfc(OwnerOf(s)), record, detail, AfcText);
}

int CSimLteItems::SetAfc(SSimCallScope& s, const SLteAfcRecord* record, QString* detail, QString*)
{
    return SetSingle(s, QUIL_ORDINAL_LTE_SET_AFC, QStringLiteral("afc"), record, detail, AfcText);
}

int CSimLteItems::GetTadc(SSimCallScope& s, SLteTadcRecord* record, QString* detail, QString*)
{
    return GetSingle(s, QUIL_ORDINAL_LTE_GET_TADC, QStringLiteral("tadc"), FreshTadc(OwnerOf(s)), record, detail,
                     TadcText);
}

int CSimLteItems::SetTadc(SSimCallScope& s, const SLteTadcRecord* record, QString* detail, QString*)
{
    return SetSingle(s, QUIL_ORDINAL_LTE_SET_TADC, QStringLiteral("tadc"), record, detail, TadcText);
}

namespace {

// The band path-loss commands: band information version 0 and a supported band 1 to 44.
int CheckPathLossBand(SSimCallScope& s, int band, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";band=%1").arg(band);
    CSimLteRoutes::SFlags flags;
    if (!FlagsOf(s, &flags, problem))
        return QUIL_CORE_ERROR;
    if (flags.bandInfoVersion > 0)
        return Refuse(QUIL_CORE_NOT_SUPPORTED, detail, QStringLiteral("bandinfo=%1").arg(flags.bandInfoVersion));
    // Two separate conditions: the band number must lie in the range the path-loss table covers,
    // and the handset must list the band. A listed band above the range is still refused.
    if (band < 1 || band > kMaxBandPathLossBand || !flags.bands.contains(band))
        return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("band=unsupported"));
    return QUIL_CORE_OK;
}

// The first CA generation's commands: CA version 1 on band information version 0, and a route
// the CA band information lists (of the given type; 0 for any). 0 with the route in *found, or
// the refusal.
int CheckCaRoute(SSimCallScope& s, int route, int type, CSimLteRoutes::SRxRoute* found, QString* detail,
                 QString* problem)
{
    *detail += QStringLiteral(";route=%1").arg(route);
    CSimLteRoutes::SFlags flags;
    if (!FlagsOf(s, &flags, problem))
        return QUIL_CORE_ERROR;
    // Both causes, a missing CA version 1 and a band information version above 0, show as the same
    // "ca=absent" in the journal.
    if (!flags.caVersion1 || flags.bandInfoVersion > 0)
        return Refuse(QUIL_CORE_NOT_SUPPORTED, detail, QStringLiteral("ca=absent"));
    QVector<CSimLteRoutes::SRxRoute> routes;
    if (!CSimLteRoutes::CaRoutes(s.profile, &routes, problem))
        return QUIL_CORE_ERROR;
    for (const CSimLteRoutes::SRxRoute& r : routes) {
        // The first match wins. On a refusal *found keeps what the caller had in it, so it may be
        // used only when 0 is returned. A read passes type 0, as it learns the type from here; a
        // write passes the type the caller claims.
        if (r.route == route && (type == 0 || r.type == type)) {
            *found = r;
            return QUIL_CORE_OK;
        }
    }
    return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("route=unlisted"));
}

}  // namespace

int CSimLteItems::GetRxPathLoss(SSimCallScope& s, int band, SLteRxPathLossBandRecord* record, QString* detail,
                                QString* problem)
{
    *detail += Ordinal(QUIL_ORDINAL_LTE_GET_RX_PATH_LOSS);
    if (record == nullptr)
        return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("record=null"));
    if (const int refused = CheckPathLossBand(s, band, detail, problem))
        return refused;
    // The name is the same text FreshRxPathLoss uses in its seed and SetRxPathLoss uses to store;
    // the three must change together.
    return LteAnswer(s, QStringLiteral("rxpl_b%1").arg(band), FreshRxPathLoss(OwnerOf(s), band), record);
}

int CSimLteItems::SetRxPathLoss(SSimCallScope& s, int band, const SLteRxPathLossBandRecord* record, QString* detail,
                                QString* problem)
{
    *detail += Ordinal(QUIL_ORDINAL_LTE_SET_RX_PATH_LOSS);
    if (record == nullptr)
        return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("record=null"));
    if (const int refused = CheckPathLossBand(s, band, detail, problem))
        return refused;
    return LteStore(s, QStringLiteral("rxpl_b%1").arg(band), BytesOf(*record), detail);
}

int CSimLteItems::GetCaRxPathLoss(SSimCallScope& s, int route, SLteCaPathLossRecord* record, QString* detail,
                                  QString* problem)
{
    *detail += Ordinal(QUIL_ORDINAL_LTE_GET_CA_RX_PATH_LOSS);
    if (record == nullptr)
        return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("record=null"));
    CSimLteRoutes::SRxRoute found;
    if (const int refused = CheckCaRoute(s, route, 0, &found, detail, problem))
        return refused;
    // The band and type for the fresh record come from the profile's route list, since the caller
    // gives only a route.
    LteAnswer(s, QStringLiteral("ca_rxpl_r%1").arg(route), FreshCaPathLoss(OwnerOf(s), found.band, route, found.type),
              record);
    // The reply names its band and route.
    record->band = static_cast<std::uint8_t>(found.band);
    // Overwrites whatever the stored record says, so the reply agrees with the profile even after
    // the route has moved to another band there.
    record->routeIndex = static_cast<std::uint8_t>(route);
    *detail += QStringLiteral(";type=%1").arg(found.type);
    return QUIL_CORE_OK;
}

int CSimLteItems::SetCaRxPathLoss(SSimCallScope& s, int routeType, const SLteCaPathLossRecord* record,
                                  std::int32_t* status, QString* detail, QString* problem)
{
    *detail += Ordinal(QUIL_ORDINAL_LTE_SET_CA_RX_PATH_LOSS);
    if (record == nullptr || status == nullptr)
        return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("record=null"));
    // The value 0, which CheckCaRoute takes as "any type", is refused here: a write has to name
    // its type, because that decides the layout of the record.
    if (routeType != 1 && routeType != 2)
        return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("type=%1").arg(routeType));
    CSimLteRoutes::SRxRoute found;
    // A write has no route argument; the record names its own route. The list must hold it with
    // exactly the type given.
    if (const int refused = CheckCaRoute(s, record->routeIndex, routeType, &found, detail, problem))
        return refused;
    // The listed band is narrowed to the width of the record's field before the comparison. A
    // mismatch is refused rather than corrected, unlike a read, which fills in the band itself.
    if (record->band != static_cast<std::uint8_t>(found.band))
        return Refuse(QUIL_CORE_INVALID_ARGUMENT, detail, QStringLiteral("band=%1:mismatch").arg(record->band));
    *status = 1;
    *detail += QStringLiteral(";type=%1").arg(routeType);
    return LteStore(s, QStringLiteral("ca_rxpl_r%1").arg(record->routeIndex), BytesOf(*record), detail);
}

int CSimLteItems::GetTpc(SSimCallScope& s, ETpcKind kind, int band, SLteTpcBandRecord* record, QString* detail,
                         QString* problem)
{
    // Indexed by the enum's value, so the order here must follow ETpcKind: normal, HRM, filter
    // mode. The lookup happens before any check, so kind must be one of these three.
    static const int ordinals[3] = {QUIL_ORDINAL_LTE_GET_TPC, QUIL_ORDINAL_LTE_GET_TPC_HRM,
                                    QUIL_ORDINAL_LTE_GET_TPC_FILTER_MODE};
    if (const int refused = CheckTpcCall(s, ordinals[kind], kind, band, record, detail, problem))
        return refused;
    return LteAnswer(s, LteTpcName(kind, band), FreshTpc(OwnerOf(s), kind, band), record);
}

int CSimLteItems::SetTpc(SSimCallScope& s, ETpcKind kind, int band, const SLteTpcBandRecord* record, QString* detail,
                         QString* problem)
{
    // The same order as in GetTpc, with the ordinals of the writes. A new kind needs an entry in
    // both tables and a case in CheckTpcBand and TpcKindName.
    static const int ordinals[3] = {QUIL_ORDINAL_LTE_SET_TPC, QUIL_ORDINAL_LTE_SET_TPC_HRM,
                                    QUIL_ORDINAL_LTE_SET_TPC_FILTER_MODE};
    if (const int refused = CheckTpcCall(s, ordinals[kind], kind, band, record, detail, problem))
        return refused;
    // Stored as it came: the values inside the record are not checked, and a later read returns
    // the same bytes.
    return LteStore(s, LteTpcName(kind, band), BytesOf(*record), detail);
}

int CSimLteItems::GetRouteBatchV2(SSimCallScope& s, const SLteCaPathLossV2Selection* selection,
                                  SLteCaPathLossV2Batch* batch, QString* detail, QString* problem)
{
    // The table passed must belong to the same generation as the record types, since the template
    // takes entry sizes from the types but versions, names and ordinals from the table.
    return GetBatch(s, kGeneration2, selection, batch, detail, problem);
}

int CSimLteItems::SetRouteBatchV2(SSimCallScope& s, std::int32_t mode, const SLteCaPathLossV2Batch* batch,
                                  SLteCaBatchWriteReplyV2* reply, QString* detail, QString* problem)
{
    return SetBatch(s, kGeneration2, mode, batch, reply, detail, problem);
}

int CSimLteItems::GetRouteBatchV3(SSimCallScope& s, const SLteCaPathLossV3Selection* selection,
                                  SLteCaPathLossV3Batch* batch, QString* detail, QString* problem)
{
    return GetBatch(s, kGeneration3, selection, batch, detail, problem);
}

int CSimLteItems::SetRouteBatchV3(SSimCallScope& s, std::int32_t mode, const SLteCaPathLossV3Batch* batch,
                                  SLteCaBatchWriteReplyV3* reply, QString* detail, QString* problem)
{
    // The same path as generation 2, with the generation 3 table; BatchRoutes lets it through for
    // band information versions 3 and 4.
    return SetBatch(s, kGeneration3, mode, batch, reply, detail, problem);
}
