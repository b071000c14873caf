/*
 * Answers the LTE RF test commands from the settings of the simulation profile, with no radio
 * behind them. A request is checked against the command tables for the profile's generation and
 * for its argument ranges; StartTest then records the test in the connection's SRunning state, and
 * Stop clears it. FetchPd and FetchReport answer from that state, so a start must come before a
 * detector reading or a report with content. Rssi, GainSearch and CalculateRoute need no running
 * test: they compute their answer from the request and the settings. Requests and results are raw
 * bytes that are copied into and out of the protocol records, and each call adds what it did to
 * the journal text in detail.
 */
#include "sim/items/CSimLteRfTest.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <thread>

#include <random>

#include "sim/base/CSimClock.h"
#include "sim/base/CSimTarget.h"
#include "sim/capability/CSimLteCapability.h"
#include "sim/capability/SimCapabilityWords.h"
#include "sim/items/CSimLteRoutes.h"
#include "sim/items/SimRfTestSection.h"
#include "QuilCoreLteRouteResult.h"
#include "QuilCore.h"
#include "QuilCoreLteRx.h"
#include "QuilCoreLteTest.h"
#include "QuilCoreLteTx.h"
#include "QuilCoreLteV7.h"

namespace {

const QString kLteRfTestSection = QStringLiteral("LteRfTest");
// The readers below go through this one object, so a key read here is looked up in the LteRfTest
// section.
const CSimRfTestSection kLteRfSection(kLteRfTestSection);

// What the target runs now. A new connection or another profile starts with no test.
struct SRunning {
    // The ordinal of the start command; 0 means that nothing runs. FetchReport compares it with
    // the start column of kMixRx, and the busy checks of StartTest read it too.
    int ordinal = 0;
    // Meaningful only while hasTxPower is true; StartTest resets both for each new test.
    double txPowerDbm = 0;
    bool hasTxPower = false;  // the test names its power; else the detector reads PdDbm
    bool transmits = false;
    // The mixed RX measurement's reports: gathered every 100 ms from lastReadMs on, the block
    // counters since the start or the last reset.
    long long lastReadMs = 0;
    // Grows by 100 for each elapsed report period. It is the total from which badBlocks is
    // computed, and the bad blocks are not taken off it.
    std::uint32_t goodBlocks = 0;
    std::uint32_t badBlocks = 0;
    bool fourPaths = false;  // the measured carrier runs 4x4: reports carry paths 2 and 3
    // StartTest seeds it anew, so the same seed and the same sequence of reads give the same
    // report values again.
    std::minstd_rand jitter;
    int calMode = 0;  // 1 filter, 2 HRM, as the V1 mode commands left it
    int antennaPass = -1;  // the V1 antenna pass for the next RSSI measurement: 0 main, 1 diversity
    // The V1 TX set-up requests (DPD, CIM3, ET) as last given, by ordinal; kept for the next
    // transmissions and shown in their journal entries.
    QMap<int, QByteArray> setUp;
};

// The report periods are counted on the simulation's clock, so every time stored in SRunning must
// come from here and not from another clock.
long long NowMs()
{
    return CSimClock::NowMs();
}

// Returns a reference: what a command writes through it is what the next command on this
// connection finds. Take a copy, as StartContRxV5 does, when the old state must survive a change.
SRunning& Running(SSimCallScope& s)
{
    return SimConnectionStateOf<SRunning>(s);
}

// False means the setting could not be used and the caller has to give up with problem set.
bool ReadDouble(const CSimProfile& profile, const char* key, double* value, QString* problem)
{
    return kLteRfSection.ReadDouble(profile, key, value, problem);
}

// Works on long long so that one reader serves the whole int and uint32 ranges; the caller narrows
// the value after the range check.
bool ReadInt(const CSimProfile& profile, const char* key, long long low, long long high, long long* value,
             QString* problem)
{
    return kLteRfSection.ReadInt(profile, key, low, high, value, problem);
}

QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// The generation each start command belongs to, and the test it starts.
struct SCommand {
    int ordinal;
    // Tested as 1 << generation: a mask of V3 and V5 is 8 + 32 = 40, which generation 5 (bit 32)
    // matches and generation 2 (bit 4) does not.
    int generations;  // bit g set: generation g takes the command
    bool transmits;
};

// The bit position is the number that Generation returns. It never returns 4 or 6, so those bits
// have no constant.
constexpr int kGenV0 = 1 << 0;
constexpr int kGenV1 = 1 << 1;
constexpr int kGenV2 = 1 << 2;
constexpr int kGenV3 = 1 << 3;
constexpr int kGenV5 = 1 << 5;
constexpr int kGenV7 = 1 << 7;
constexpr int kGenUpToV5 = kGenV0 | kGenV1 | kGenV2 | kGenV3 | kGenV5;

// An ordinal must have a row here before any handler accepts it through CheckGeneration; without
// one the answer is QUIL_CORE_NOT_SUPPORTED. Keep one row per ordinal, since FindCommand stops at
// the first match. The last column decides whether StartTest applies the rule of one transmission
// at a time and whether FetchPd finds a signal.
const SCommand kCommands[] = {
    {QUIL_ORDINAL_LTE_AFC_CONTROL, kGenUpToV5 | kGenV7, true},
    {QUIL_ORDINAL_LTE_CONT_RX, kGenV0 | kGenV1, false},
    {QUIL_ORDINAL_LTE_SET_RX_COMMON_CFG, kGenV1, false},
    {QUIL_ORDINAL_LTE_CONT_RX_CA, kGenV1, false},
    {QUIL_ORDINAL_LTE_CONT_RX_V2, kGenV2, false},
    {QUIL_ORDINAL_LTE_CONT_RX_V3, kGenV3, false},
    {QUIL_ORDINAL_LTE_CONT_RX_V5, kGenV5, false},
    {QUIL_ORDINAL_MMRF_CONT_RX_V7, kGenV7, false},
    {QUIL_ORDINAL_LTE_ROUTE_CALC_V2, kGenV2 | kGenV3, false},
    {QUIL_ORDINAL_LTE_ROUTE_CALC_V5, kGenV5, false},
    // The AFC test runs on every generation, and the LTE stop ends it there too.
    {QUIL_ORDINAL_LTE_TEST_STOP, kGenUpToV5 | kGenV7, false},
    {QUIL_ORDINAL_LTE_FETCH_PD, kGenUpToV5, false},
    {QUIL_ORDINAL_MMRF_TEST_STOP_V7, kGenV7, false},
    {QUIL_ORDINAL_MMRF_FETCH_PD_V7, kGenV7, false},
    {QUIL_ORDINAL_LTE_RSSI, kGenV0 | kGenV1, false},
    {QUIL_ORDINAL_LTE_RSSI_CA, kGenV1, false},
    {QUIL_ORDINAL_LTE_RSSI_ANTENNA_PASS, kGenV1, false},
    {QUIL_ORDINAL_LTE_RSSI_V2, kGenV2, false},
    {QUIL_ORDINAL_LTE_RSSI_V3, kGenV3 | kGenV5, false},
    {QUIL_ORDINAL_LTE_GAIN_SEARCH_V3, kGenV3, false},
    {QUIL_ORDINAL_LTE_GAIN_SEARCH_V5, kGenV5, false},
    {QUIL_ORDINAL_LTE_MIX_RX, kGenV0 | kGenV1, false},
    {QUIL_ORDINAL_LTE_MIX_RX_REPORT, kGenV0 | kGenV1, false},
    {QUIL_ORDINAL_LTE_MIX_RX_CA, kGenV1, false},
    {QUIL_ORDINAL_LTE_MIX_RX_REPORT_CA, kGenV1, false},
    {QUIL_ORDINAL_LTE_MIX_RX_V2, kGenV2, false},
    {QUIL_ORDINAL_LTE_MIX_RX_REPORT_V2, kGenV2, false},
    {QUIL_ORDINAL_LTE_MIX_RX_V3, kGenV3, false},
    {QUIL_ORDINAL_LTE_MIX_RX_REPORT_V3, kGenV3, false},
    {QUIL_ORDINAL_LTE_MIX_RX_V5, kGenV5 | kGenV7, false},
    {QUIL_ORDINAL_LTE_MIX_RX_REPORT_V5, kGenV5 | kGenV7, false},
    // The counter reset and the filter mode (also the TX second path) are sent on every
    // generation; the HRM mode only by the V1 pages.
    {QUIL_ORDINAL_LTE_MIX_RX_RESET_COUNTER, kGenUpToV5 | kGenV7, false},
    {QUIL_ORDINAL_LTE_FILTER_MODE, kGenUpToV5 | kGenV7, false},
    {QUIL_ORDINAL_LTE_HRM_MODE, kGenV1, false},
    {QUIL_ORDINAL_LTE_PUSCH_TX, kGenV0 | kGenV1, true},
    {QUIL_ORDINAL_LTE_PUCCH_TX, kGenV0 | kGenV1, true},
    {QUIL_ORDINAL_LTE_PRACH_TX, kGenV0 | kGenV1, true},
    {QUIL_ORDINAL_LTE_SRS_TX, kGenV0 | kGenV1, true},
    {QUIL_ORDINAL_LTE_SINGLE_TONE_TX, kGenV0 | kGenV1, true},
    {QUIL_ORDINAL_LTE_SINGLE_TONE_TX_V2, kGenV2 | kGenV3 | kGenV5, true},
    {QUIL_ORDINAL_LTE_PUSCH_TX_V2, kGenV2 | kGenV3, true},
    {QUIL_ORDINAL_LTE_PUCCH_TX_V2, kGenV2 | kGenV3 | kGenV5, true},
    {QUIL_ORDINAL_LTE_SRS_TX_V2, kGenV2 | kGenV3, true},
    {QUIL_ORDINAL_LTE_PRACH_TX_V2, kGenV2 | kGenV3 | kGenV5, true},
    {QUIL_ORDINAL_LTE_PUSCH_TX_V5, kGenV5 | kGenV7, true},
    {QUIL_ORDINAL_LTE_SRS_TX_V5, kGenV5, true},
    {QUIL_ORDINAL_LTE_MIX_RX_V7, kGenV7, false},
    {QUIL_ORDINAL_MMRF_SINGLE_TONE_TX_V7, kGenV7, true},
    {QUIL_ORDINAL_MMRF_GAIN_SEARCH_V7, kGenV7, false},
    {QUIL_ORDINAL_MMRF_RSSI_V7, kGenV7, false},
};

// Where a transmit request keeps its TX power (int16, 1/256 dB; the first carrier's for the
// carrier requests). A PUSCH request in a forced power mode (mode byte not 0) names no power.
// A single tone has no row: the detector reads the profile's PdDbm while a tone runs.
struct STxPower {
    int ordinal;
    // Byte offset into the raw request, not an index of 16-bit words.
    int offset;
    int powerModeOffset;  // -1: no power mode
};

// StartTest searches this table for the ordinal being started. A transmit command without a row is
// legal and leaves hasTxPower false, which makes FetchPd fall back to PdDbm.
const STxPower kTxPowers[] = {
    {QUIL_ORDINAL_LTE_AFC_CONTROL, 10, -1},
    {QUIL_ORDINAL_LTE_PRACH_TX, 10, -1},
    {QUIL_ORDINAL_LTE_PRACH_TX_V2, 10, -1},
    {QUIL_ORDINAL_LTE_PUCCH_TX, 12, -1},
    {QUIL_ORDINAL_LTE_PUCCH_TX_V2, 12, -1},
    {QUIL_ORDINAL_LTE_SRS_TX, 10, -1},
    {QUIL_ORDINAL_LTE_SRS_TX_V2, 12, -1},
    {QUIL_ORDINAL_LTE_SRS_TX_V5, 12, -1},
    {QUIL_ORDINAL_LTE_PUSCH_TX, 14, 17},
    {QUIL_ORDINAL_LTE_PUSCH_TX_V2, 18, 16},
    {QUIL_ORDINAL_LTE_PUSCH_TX_V5, 18, -1},
};

// The report read of each mixed RX start, the reports it holds at most and whether it has two
// carriers.
struct SMixRx {
    // Start and report must both match in FetchReport. The V5 and V7 starts share one report
    // ordinal, so the report alone does not tell which test is meant, and a report read of another
    // generation's test finds no row.
    int start;
    int report;
    // Bounds the number of reports written by FetchReport, so it must not exceed the array length
    // in the record of that report command.
    int capacity;
};

const SMixRx kMixRx[] = {
    {QUIL_ORDINAL_LTE_MIX_RX, QUIL_ORDINAL_LTE_MIX_RX_REPORT, QUIL_LTE_MIX_RX_REPORTS},
    {QUIL_ORDINAL_LTE_MIX_RX_CA, QUIL_ORDINAL_LTE_MIX_RX_REPORT_CA, QUIL_LTE_MIX_RX_REPORTS},
    {QUIL_ORDINAL_LTE_MIX_RX_V2, QUIL_ORDINAL_LTE_MIX_RX_REPORT_V2, QUIL_LTE_MIX_RX_REPORTS_V2},
    {QUIL_ORDINAL_LTE_MIX_RX_V3, QUIL_ORDINAL_LTE_MIX_RX_REPORT_V3, QUIL_LTE_MIX_RX_REPORTS_V2},
    {QUIL_ORDINAL_LTE_MIX_RX_V5, QUIL_ORDINAL_LTE_MIX_RX_REPORT_V5, QUIL_LTE_MIX_RX_REPORTS},
    {QUIL_ORDINAL_LTE_MIX_RX_V7, QUIL_ORDINAL_LTE_MIX_RX_REPORT_V5, QUIL_LTE_MIX_RX_REPORTS},
};

const SCommand* FindCommand(int ordinal)
{
    for (const SCommand& c : kCommands)
        if (c.ordinal == ordinal)
            return &c;
    // StartTest dereferences the result without a test; it can do so because CheckRequest has
    // already turned away ordinals without a row.
    return nullptr;
}

// 0 when the profile's generation takes the command; otherwise the call's result with the
// detail saying why.
int CheckGeneration(SSimCallScope& s, int ordinal, QString* detail, QString* problem)
{
    // Problem must be empty on entry, because the next test takes a non-empty text as the sign
    // that the profile could not be read. A generation of -1 with an empty problem is a readable
    // profile of an unlisted version, which is answered as not supported instead.
    const int generation = CSimLteRfTest::Generation(s.profile, problem);
    if (!problem->isEmpty())
        return QUIL_CORE_ERROR;
    const SCommand* command = FindCommand(ordinal);
    // The negative test has to stay first: shifting by -1 is undefined.
    if (generation < 0 || command == nullptr || (command->generations & (1 << generation)) == 0) {
        *detail += QStringLiteral(";generation=%1").arg(generation);
        return QUIL_CORE_NOT_SUPPORTED;
    }
    return QUIL_CORE_OK;
}

template <typename T>
T RecordOf(const QByteArray& bytes)
{
    // The record starts zeroed and takes the shorter of the two sizes. A request shorter than the
    // record therefore leaves its missing fields at 0, and surplus bytes are ignored. Copying,
    // rather than casting the pointer, also avoids any demand on the alignment of the bytes. T
    // must be trivially copyable.
    T record{};
    std::memcpy(&record, bytes.constData(), sizeof(T) < std::size_t(bytes.size()) ? sizeof(T) : std::size_t(bytes.size()));
    return record;
}

// Where a request keeps its carrier counts and how many carriers it has room for. A request with
// a forced mode (byte 0 set) counts no carriers.
struct SCarrierCounts {
    int ordinal;
    bool hasForcedMode;
    // This offset and txOffset count bytes from the start of the request and have to follow the
    // layout of its record.
    int rxOffset;
    int rxMax;
    int txOffset;  // -1: no TX carriers
    int txMax;
};

const SCarrierCounts kCarrierCounts[] = {
    {QUIL_ORDINAL_LTE_CONT_RX_V2, true, 4, QUIL_LTE_RX_CC_MAX, -1, 0},
    {QUIL_ORDINAL_LTE_CONT_RX_V3, true, 8, QUIL_LTE_RX_CC_MAX_V3, -1, 0},
    {QUIL_ORDINAL_LTE_CONT_RX_V5, true, 8, QUIL_LTE_RX_CC_MAX, 60, QUIL_LTE_TX_CC_MAX_V5},
    {QUIL_ORDINAL_LTE_ROUTE_CALC_V2, false, 0, QUIL_LTE_RX_CC_MAX, 36, QUIL_LTE_TX_CC_MAX_V2},
    {QUIL_ORDINAL_LTE_ROUTE_CALC_V5, false, 0, QUIL_LTE_RX_CC_MAX, 52, QUIL_LTE_TX_CC_MAX_V5},
};

// Arguments a device refuses: a carrier count outside its record, a bandwidth position outside
// the six LTE bandwidths, band 0, a path the V7 request does not know. Empty when the request
// is sound.
QString RequestProblem(int ordinal, const QByteArray& request)
{
    // A byte beyond the end of the request reads as 0, so a truncated request fails every check
    // that wants at least 1 and nothing is read outside the array. The cast to unsigned makes a
    // byte of 0xFF count as 255, above the maximum, rather than as -1.
    auto byteAt = [&](int offset) { return offset < request.size() ? std::uint8_t(request.at(offset)) : 0; };
    for (const SCarrierCounts& c : kCarrierCounts) {
        // In a forced mode the row is skipped altogether, so a carrier count of 0 passes there.
        if (c.ordinal != ordinal || (c.hasForcedMode && byteAt(0) != 0))
            continue;
        // At least one downlink carrier is required, while the uplink check below has only an
        // upper bound: a request without uplink carriers is accepted.
        if (byteAt(c.rxOffset) < 1 || byteAt(c.rxOffset) > c.rxMax)
            return QStringLiteral("rxCcNum=%1").arg(byteAt(c.rxOffset));
        if (c.txOffset >= 0 && byteAt(c.txOffset) > c.txMax)
            return QStringLiteral("txCcNum=%1").arg(byteAt(c.txOffset));
    }
    // Channel counts of the RSSI requests: at least one, at most the record's room.
    struct SChannels {
        int ordinal;
        int offset;
        int max;
    };
    // Rssi loops up to channelCount for these four commands without a bound of its own, so these
    // limits are what keep its array indexes inside the records.
    const SChannels channels[] = {
        {QUIL_ORDINAL_LTE_RSSI, 2, QUIL_LTE_RSSI_CH_MAX},
        {QUIL_ORDINAL_LTE_RSSI_CA, 2, QUIL_LTE_RSSI_CH_MAX_V1},
        {QUIL_ORDINAL_LTE_RSSI_V2, 1, QUIL_LTE_RSSI_CH_MAX_V1},
        {QUIL_ORDINAL_LTE_RSSI_V3, 15, QUIL_LTE_RSSI_CH_MAX_V3},
    };
    for (const SChannels& c : channels)
        if (c.ordinal == ordinal && (byteAt(c.offset) < 1 || byteAt(c.offset) > c.max))
            return QStringLiteral("channelCount=%1").arg(byteAt(c.offset));
    // Carrier counts of the TX requests (byte 0): at least one, at most the record's room.
    const SChannels carriers[] = {
        {QUIL_ORDINAL_LTE_SRS_TX_V2, 0, 2},
        {QUIL_ORDINAL_LTE_SRS_TX_V5, 0, 3},
        {QUIL_ORDINAL_LTE_PUSCH_TX_V2, 0, 2},
        {QUIL_ORDINAL_LTE_PUSCH_TX_V5, 0, 3},
    };
    for (const SChannels& c : carriers)
        if (c.ordinal == ordinal && (byteAt(c.offset) < 1 || byteAt(c.offset) > c.max))
            return QStringLiteral("txCcNum=%1").arg(byteAt(c.offset));
    // This request keeps its carrier count in byte 6 rather than byte 0, so it cannot share the
    // table above.
    if (ordinal == QUIL_ORDINAL_LTE_SINGLE_TONE_TX_V2 && (byteAt(6) < 1 || byteAt(6) > 2))
        return QStringLiteral("cc_num=%1").arg(byteAt(6));
    if (ordinal == QUIL_ORDINAL_MMRF_SINGLE_TONE_TX_V7 && byteAt(0) != 0)
        return QStringLiteral("ratType=%1").arg(byteAt(0));
    // A frequency count of 0 passes and yields an answer without measured channels. Path index 2
    // is refused: 0 and 1 name a single path, and Rssi answers 3 with both paths.
    if (ordinal == QUIL_ORDINAL_MMRF_RSSI_V7 && (byteAt(33) > QUIL_LTE_V7_RSSI_FREQS ||
                                                 (byteAt(36) != 0 && byteAt(36) != 1 && byteAt(36) != 3)))
        return QStringLiteral("numFreq=%1;pathIndex=%2").arg(byteAt(33)).arg(byteAt(36));
    if (ordinal == QUIL_ORDINAL_MMRF_GAIN_SEARCH_V7 && (byteAt(0) != 0 || byteAt(4) > 1))
        return QStringLiteral("ratType=%1;powerMode=%2").arg(byteAt(0)).arg(byteAt(4));
    if (ordinal == QUIL_ORDINAL_LTE_RSSI && byteAt(1) == 0)
        return QStringLiteral("band=0");
    // Values 1 to 3 pass, so 0, which a truncated request also reads as, is refused.
    if (ordinal == QUIL_ORDINAL_LTE_GAIN_SEARCH_V3 && (byteAt(4) < 1 || byteAt(4) > 3))
        return QStringLiteral("antenna=%1").arg(byteAt(4));
    if (ordinal == QUIL_ORDINAL_LTE_CONT_RX) {
        // A request too short to hold the band is refused as band 0, because RecordOf leaves
        // missing fields at 0.
        const auto r = RecordOf<ERfTestCmdContRx>(request);
        if (r.band == 0)
            return QStringLiteral("band=0");
        if (r.bandwidth > 5)
            return QStringLiteral("bandwidth=%1").arg(r.bandwidth);
    }
    if (ordinal == QUIL_ORDINAL_MMRF_CONT_RX_V7) {
        const auto r = RecordOf<ERfTestCmd_StartContRxV7_ReqParam>(request);
        if (r.path != 0 && r.path != 1 && r.path != 3)
            return QStringLiteral("path=%1").arg(r.path);
    }
    // An ordinal without any rule above also ends here and counts as sound.
    return QString();
}

// What every request command checks first: the request goes to the journal, then the
// generation and the arguments.
int CheckRequest(SSimCallScope& s, int ordinal, const QByteArray& request, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";req=") + Hex(request);
    // The request bytes are already in the journal at this point, so a refused command still shows
    // what was sent. The generation comes before the arguments: a command of another generation is
    // answered as not supported, whatever its bytes are.
    const int generation = CheckGeneration(s, ordinal, detail, problem);
    if (generation != QUIL_CORE_OK)
        return generation;
    const QString bad = RequestProblem(ordinal, request);
    if (!bad.isEmpty()) {
        *detail += QLatin1Char(';') + bad;
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    // More uplink carriers than the handset reports for UL carrier aggregation: the device
    // refuses the PUSCH request.
    if (ordinal == QUIL_ORDINAL_LTE_PUSCH_TX_V5 && !request.isEmpty()) {
        // This check goes beyond the record's own limit of three carriers, which RequestProblem
        // has applied by now. With a capability of 1, a request for 2 carriers ends here with
        // QUIL_CORE_ERROR, while one for 4 has already ended as an invalid argument.
        QUIL_LteCapability lte{};
        QString ignored;
        // If the capability cannot be built, most stays -1 and the limit is not applied. The text
        // goes to a local string so that the caller's problem stays empty for a command that
        // succeeds.
        const int most = CSimLteCapability::Build(s.profile, &lte, &ignored) ? simcapability::VersionOf(lte.txCcNum) : -1;
        const int asked = std::uint8_t(request.at(0));
        if (most >= 0 && asked > most) {
            *detail += QStringLiteral(";txCcNum=%1 above %2").arg(asked).arg(most);
            return QUIL_CORE_ERROR;
        }
    }
    return QUIL_CORE_OK;
}

}  // namespace

// Gathers the values in a local copy and hands them over only when every key was accepted, so on
// false the caller's settings are unchanged. The profile is read again on each call and nothing is
// cached here.
bool CSimLteRfTest::ReadSettings(const CSimProfile& profile, SSettings* settings, QString* problem)
{
    SSettings s;
    long long v = 0;
    // The chain stops at the first key that fails, so problem speaks of that key and is not
    // overwritten by a later one.
    if (!ReadDouble(profile, "RssiDbm", &s.rssiDbm, problem) || !ReadDouble(profile, "DivOffsetDb", &s.divOffsetDb, problem) ||
        !ReadDouble(profile, "RsrpDbm", &s.rsrpDbm, problem) || !ReadDouble(profile, "RsrqDb", &s.rsrqDb, problem) ||
        !ReadDouble(profile, "ReportRssiDbm", &s.reportRssiDbm, problem) ||
        !ReadDouble(profile, "JitterDb", &s.jitterDb, problem) || !ReadDouble(profile, "PdDbm", &s.pdDbm, problem) ||
        !ReadDouble(profile, "GainSearchDlPowerDbm", &s.gainSearchDlPowerDbm, problem) ||
        !ReadDouble(profile, "BadBlockPercent", &s.badBlockPercent, problem))
        return false;
    // The upper limit keeps badBlocks from exceeding goodBlocks in FetchReport, which takes this
    // percentage of the total.
    if (s.badBlockPercent < 0 || s.badBlockPercent > 100) {
        *problem = kLteRfTestSection + QStringLiteral("/BadBlockPercent");
        return false;
    }
    // Each integer setting follows the same steps: v is loaded with the default from SSettings,
    // ReadInt checks it against the limits, and only then is it narrowed, so the cast cannot lose
    // bits.
    v = s.tadcReading;
    if (!ReadInt(profile, "TadcReading", 0, 65535, &v, problem))
        return false;
    s.tadcReading = int(v);
    // A blank or absent switch keeps the default; a text that is not a switch fails the whole
    // read.
    const QString valid = profile.Value(kLteRfTestSection, QStringLiteral("TadcValid")).trimmed();
    if (!valid.isEmpty() && !CSimProfile::ParseSwitch(valid, &s.tadcValid)) {
        *problem = kLteRfTestSection + QStringLiteral("/TadcValid");
        return false;
    }
    v = s.reportMs;
    // The lower limit of 1 is needed: FetchReport divides the elapsed time by this value.
    if (!ReadInt(profile, "ReportMs", 1, 3600000, &v, problem))
        return false;
    s.reportMs = int(v);
    v = s.contRxV5Status;
    // Limited to one byte because StartContRxV5 returns it through a uint8.
    if (!ReadInt(profile, "ContRxV5Status", 0, 255, &v, problem))
        return false;
    s.contRxV5Status = int(v);
    v = s.routeStatusV2;
    if (!ReadInt(profile, "RouteStatusV2", -2147483647LL - 1, 2147483647LL, &v, problem))
        return false;
    s.routeStatusV2 = int(v);
    v = s.routeStatusV5;
    if (!ReadInt(profile, "RouteStatusV5", -2147483647LL - 1, 2147483647LL, &v, problem))
        return false;
    s.routeStatusV5 = int(v);
    v = s.elnaTypeMain;
    if (!ReadInt(profile, "RouteElnaTypeMain", 0, 255, &v, problem))
        return false;
    s.elnaTypeMain = int(v);
    v = s.elnaTypeDiv;
    if (!ReadInt(profile, "RouteElnaTypeDiv", 0, 255, &v, problem))
        return false;
    s.elnaTypeDiv = int(v);
    v = s.latencyMs;
    if (!ReadInt(profile, "LatencyMs", 0, 60000, &v, problem))
        return false;
    s.latencyMs = int(v);
    v = s.seed;
    // The upper limit is the largest uint32, the type the seed is stored in.
    if (!ReadInt(profile, "Seed", 0, 4294967295LL, &v, problem))
        return false;
    s.seed = std::uint32_t(v);
    *settings = s;
    return true;
}

// Translates the band information version of the routes into the generation number used by the
// command table. The two numberings differ: version 4 is generation 5 and version 5 is generation
// 7.
int CSimLteRfTest::Generation(const CSimProfile& profile, QString* problem)
{
    CSimLteRoutes::SFlags flags;
    if (!CSimLteRoutes::Flags(profile, &flags, problem))
        return -1;
    switch (flags.bandInfoVersion) {
    case 0:
        // Version 0 covers two generations, and only the carrier aggregation flag separates V1
        // from V0.
        return flags.caVersion1 ? 1 : 0;
    case 2:
        return 2;
    case 3:
        return 3;
    case 4:
        return 5;
    case 5:
        return 7;
    default:
        // Problem stays empty here, which is how CheckGeneration tells an unlisted version from a
        // profile it could not read.
        return -1;
    }
}

namespace {

// Idle (0) and mixed RX ordinals give false, so neither of them blocks the start of a continuous
// reception.
bool IsContRx(int ordinal)
{
    return ordinal == QUIL_ORDINAL_LTE_CONT_RX || ordinal == QUIL_ORDINAL_LTE_CONT_RX_CA ||
           ordinal == QUIL_ORDINAL_LTE_CONT_RX_V2 || ordinal == QUIL_ORDINAL_LTE_CONT_RX_V3 ||
           ordinal == QUIL_ORDINAL_LTE_CONT_RX_V5 || ordinal == QUIL_ORDINAL_MMRF_CONT_RX_V7;
}

}  // namespace

// Makes the given command the running test. All checks that can refuse it on its own grounds,
// including the busy ones, come before the first change to the running state, so a refused command
// leaves the earlier test as it was.
int CSimLteRfTest::StartTest(SSimCallScope& s, int ordinal, const QByteArray& request, QString* detail,
                             QString* problem)
{
    const int checked = CheckRequest(s, ordinal, request, detail, problem);
    if (checked != QUIL_CORE_OK)
        return checked;
    SRunning& running = Running(s);
    // The RX common configuration only prepares the next RX test.
    if (ordinal == QUIL_ORDINAL_LTE_SET_RX_COMMON_CFG)
        return QUIL_CORE_OK;
    const bool transmits = FindCommand(ordinal)->transmits;
    // One continuous reception at a time, as for transmissions.
    if (IsContRx(ordinal) && IsContRx(running.ordinal)) {
        *detail += QStringLiteral(";busy=%1").arg(running.ordinal);
        return QUIL_CORE_ERROR;
    }
    // One transmission at a time: the running one must be stopped first.
    if (transmits && running.transmits) {
        *detail += QStringLiteral(";busy=%1").arg(running.ordinal);
        return QUIL_CORE_ERROR;
    }
    // The modes and set-ups are only read here, not cleared, so they appear again with each later
    // transmission on this connection. QMap iterates in ascending key order, which gives the
    // entries a stable order by ordinal.
    if (transmits && (running.calMode != 0 || !running.setUp.isEmpty())) {
        *detail += QStringLiteral(";calMode=%1").arg(running.calMode);
        for (auto it = running.setUp.cbegin(); it != running.setUp.cend(); ++it)
            *detail += QStringLiteral(";setup%1=%2").arg(it.key()).arg(Hex(it.value()));
    }
    running.ordinal = ordinal;
    running.transmits = transmits;
    // Clearing the power first keeps a test that names none, such as a single tone, from
    // inheriting the level of the test before it.
    running.txPowerDbm = 0;
    running.hasTxPower = false;
    for (const STxPower& p : kTxPowers) {
        // A request too short to hold the two power bytes is treated like one that names no power.
        if (p.ordinal != ordinal || p.offset + 2 > request.size())
            continue;
        // Leaving the loop with hasTxPower still false makes the detector report PdDbm for a
        // forced power mode.
        if (p.powerModeOffset >= 0 && request.at(p.powerModeOffset) != 0)
            break;
        std::int16_t raw = 0;
        // Copied byte by byte because the field may sit at any alignment in the request; the bytes
        // are taken in the host's order. A raw value of 5888 gives 5888 / 256 = 23 dBm.
        std::memcpy(&raw, request.constData() + p.offset, sizeof raw);
        running.txPowerDbm = raw / 256.0;
        running.hasTxPower = true;
    }
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    // Report periods count from the start, so a report read within the first period returns no
    // reports.
    running.lastReadMs = NowMs();
    running.goodBlocks = 0;
    running.badBlocks = 0;
    // The V5 normal mode names its MIMO order in byte 3; the V7 request leads with the measured
    // carrier's slot, whose first byte is its MIMO order (1: 4x4).
    running.fourPaths = false;
    // Byte 0 must be 0 as well, because byte 3 has this meaning in the normal mode only. The size
    // test guards both accesses.
    if (ordinal == QUIL_ORDINAL_LTE_MIX_RX_V5 && request.size() > 3)
        running.fourPaths = request.at(0) == 0 && request.at(3) == 1;
    // Taken from the record with offsetof, so the position follows the structure if its leading
    // fields change.
    constexpr int kV7FirstSlot = int(offsetof(ERfTestCmd_StartMixRxNormalCaV7_ReqParam, slot));
    if (ordinal == QUIL_ORDINAL_LTE_MIX_RX_V7 && request.size() > kV7FirstSlot)
        running.fourPaths = request.at(kV7FirstSlot) == 1;
    // Seeds 0 and 1 give the same sequence. Seeding on each start makes a repeated test with the
    // same reads return the same values.
    running.jitter.seed(settings.seed == 0 ? 1u : settings.seed);
    return QUIL_CORE_OK;
}

// Starts the V5 reception and answers with the status the profile configures, which lets a profile
// play a handset that accepts the command but reports a failed start.
int CSimLteRfTest::StartContRxV5(SSimCallScope& s, const QByteArray& request, std::uint8_t* status,
                                 QString* detail, QString* problem)
{
    // Read ahead of the start, so settings that cannot be used end the call before the running
    // state is touched.
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    // A copy by value, not a reference: StartTest overwrites the state, and this is what is put
    // back when the status is not 0.
    const SRunning before = Running(s);
    const int started = StartTest(s, QUIL_ORDINAL_LTE_CONT_RX_V5, request, detail, problem);
    if (started != QUIL_CORE_OK)
        return started;
    *status = static_cast<std::uint8_t>(settings.contRxV5Status);
    *detail += QStringLiteral(";status=%1").arg(*status);
    // With a non-zero status the reception did not start, so whatever ran before is the running
    // test again. The call still returns success, and the caller has to look at status.
    if (*status != 0)
        Running(s) = before;
    return started;
}

// Succeeds with nothing running as well, and then journals stopped=0.
int CSimLteRfTest::Stop(SSimCallScope& s, int ordinal, QString* detail, QString* problem)
{
    const int generation = CheckGeneration(s, ordinal, detail, problem);
    if (generation != QUIL_CORE_OK)
        return generation;
    SRunning& running = Running(s);
    *detail += QStringLiteral(";stopped=%1").arg(running.ordinal);
    // Only the test itself ends. The calibration mode, the set-up requests and a pending antenna
    // pass stay for what follows, and the block counters keep their values until the next start or
    // reset.
    running.ordinal = 0;
    running.transmits = false;
    return QUIL_CORE_OK;
}

// Reports the transmit power in the unit of the command asked for, and is an error unless a
// transmission runs.
int CSimLteRfTest::FetchPd(SSimCallScope& s, int ordinal, std::int16_t* pd, QString* detail, QString* problem)
{
    const int generation = CheckGeneration(s, ordinal, detail, problem);
    if (generation != QUIL_CORE_OK)
        return generation;
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    SRunning& running = Running(s);
    if (!running.transmits) {
        *detail += QStringLiteral(";tx=off");
        return QUIL_CORE_ERROR;
    }
    // The detector reads what the test transmits; a test without its own power uses PdDbm.
    const double dbm = running.hasTxPower ? running.txPowerDbm : settings.pdDbm;
    // The V7 command counts in 1/256 dB, the others in 1/32 dB: 23 dBm reads 5888 or 736.
    const double unit = ordinal == QUIL_ORDINAL_MMRF_FETCH_PD_V7 ? 256.0 : 32.0;
    // Kept as a double so that the clamp below sees the full value before it is narrowed to 16
    // bits. In 1/256 dB the range ends just below 128 dB.
    const double q = std::lround(dbm * unit);
    *pd = static_cast<std::int16_t>(q < -32768 ? -32768 : (q > 32767 ? 32767 : q));
    *detail += QStringLiteral(";pd=%1").arg(*pd);
    return QUIL_CORE_OK;
}

// Simulates count conversions that all return the configured reading. It checks no generation and
// needs no running test.
int CSimLteRfTest::MeasureTadc(SSimCallScope& s, std::uint16_t count, std::int32_t* valid, std::uint32_t* sum,
                               QString* detail, QString* problem)
{
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    *valid = settings.tadcValid ? 1 : 0;
    *sum = static_cast<std::uint32_t>(count) * static_cast<std::uint32_t>(settings.tadcReading);
    *detail += QStringLiteral(";count=%1;sum=%2;valid=%3").arg(count).arg(*sum).arg(*valid);
    return QUIL_CORE_OK;
}

// Looks up a route for each requested carrier by its band and writes one record per route into the
// answer. The buffer must hold the whole confirm record of the ordinal, because the entries are
// placed by offset and not checked against resultSize.
int CSimLteRfTest::CalculateRoute(SSimCallScope& s, int ordinal, const QByteArray& request, std::uint8_t* result,
                                  int resultSize, QString* detail, QString* problem)
{
    const int checked = CheckRequest(s, ordinal, request, detail, problem);
    if (checked != QUIL_CORE_OK)
        return checked;
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    const bool v5 = ordinal == QUIL_ORDINAL_LTE_ROUTE_CALC_V5;
    // The routes of the band information the generation reports (V3 reads its own version).
    const int version = v5 ? 4 : (Generation(s.profile, problem) == 3 ? 3 : 2);
    QVector<CSimLteRoutes::SRxRoute> rx;
    QVector<CSimLteRoutes::STxRoute> tx;
    if (!CSimLteRoutes::BandInfoRoutes(s.profile, version, &rx, &tx, problem))
        return QUIL_CORE_ERROR;
    // Entries of carriers that were not requested stay 0 in the answer.
    std::memset(result, 0, std::size_t(resultSize));
    int rxCount = 0;
    int txCount = 0;
    // Band lists common to both request layouts, so that the lookups below need no second version.
    // The TX copy is sized by the request's own array; slots it does not fill stay 0.
    std::int16_t rxBands[QUIL_LTE_RX_CC_MAX] = {};
    std::int16_t txBands[QUIL_LTE_TX_CC_MAX_V5] = {};
    if (v5) {
        const auto r = RecordOf<ERfTestCmd_GetTxRxRouteInfoV5_ReqParam>(request);
        rxCount = std::min<int>(r.rxCcNum, QUIL_LTE_RX_CC_MAX);
        txCount = std::min<int>(r.txCcNum, QUIL_LTE_TX_CC_MAX_V5);
        std::memcpy(rxBands, r.rxBand, sizeof rxBands);
        std::memcpy(txBands, r.txBand, sizeof r.txBand);
    } else {
        const auto r = RecordOf<ERfTestCmdGetTxRxRouteInfo>(request);
        rxCount = std::min<int>(r.rxCcNum, QUIL_LTE_RX_CC_MAX);
        txCount = std::min<int>(r.txCcNum, QUIL_LTE_TX_CC_MAX_V2);
        std::memcpy(rxBands, r.rxBand, sizeof rxBands);
        std::memcpy(txBands, r.txBand, sizeof r.txBand);
    }
    // Port texts are "PRX<route>" style and may fill their field without a NUL.
    auto port = [](char* field, int size, const QString& text) {
        // Cuts the text to the field. A shorter text ends in zeros because each record is
        // zero-initialised before its ports are written.
        const QByteArray bytes = text.toLatin1().left(size);
        std::memcpy(field, bytes.constData(), std::size_t(bytes.size()));
    };
    QStringList routes;
    bool served = true;
    for (int k = 0; k < txCount; ++k) {
        // The first route listed for the band wins. Two carriers on the same band therefore get
        // the same route.
        const auto it = std::find_if(tx.cbegin(), tx.cend(), [&](const CSimLteRoutes::STxRoute& r) { return r.band == txBands[k]; });
        // An unknown band gets route 0 and clears served, but the loop goes on, so the journal
        // shows the outcome for every carrier.
        const int route = it == tx.cend() ? 0 : it->route;
        served = served && it != tx.cend();
        // The prefix t marks the transmit routes in the journal, where they come before the
        // receive routes.
        routes << QStringLiteral("t") + QString::number(route);
        if (v5) {
            ERfTestTxRouteInfoV5 e{};
            e.compRouteNum = std::uint16_t(route);
            // The front-end number is the remainder by 64: route 530 gives 530 - 512 = 18.
            e.feRouteNum = std::uint16_t(route % 64);
            port(e.txPort, int(sizeof e.txPort), QStringLiteral("TX%1").arg(route));
            e.stx = std::uint8_t(k);
            // The record is filled locally and then copied to its place, since result is a plain
            // byte buffer with no promised alignment.
            std::memcpy(result + offsetof(ERfTestCmd_GetTxRxRouteInfoV5_CnfParam, txRoute) + k * sizeof e, &e, sizeof e);
        } else {
            ERfTestTxRouteInfo e{};
            e.totalRouteNum = std::uint16_t(route);
            e.compRouteNum = std::uint16_t(route);
            e.feRouteNum = std::uint16_t(route % 64);
            port(e.txPort, int(sizeof e.txPort), QStringLiteral("TX%1").arg(route));
            e.stx = std::uint8_t(k);
            std::memcpy(result + offsetof(ERfTestResultGetTxRxRouteInfo, txRoute) + k * sizeof e, &e, sizeof e);
        }
    }
    for (int k = 0; k < rxCount; ++k) {
        const auto it = std::find_if(rx.cbegin(), rx.cend(), [&](const CSimLteRoutes::SRxRoute& r) { return r.band == rxBands[k]; });
        const int route = it == rx.cend() ? 0 : it->route;
        served = served && it != rx.cend();
        routes << QString::number(route);
        if (v5) {
            // Each V5 receive carrier takes two entries, for its route and the next one. Carrier k
            // fills entries 2k and 2k + 1: with route 512, carrier 1 fills entry 2 with PRX512 and
            // DRX512 and entry 3 with PRX513 and DRX513.
            for (int m = 0; m < 2; ++m) {
                ERfTestRxRouteInfoV5 e{};
                e.compRouteNum = std::uint16_t(route + m);
                e.feRouteNum = std::uint16_t((route + m) % 64);
                port(e.rxmPort, int(sizeof e.rxmPort), QStringLiteral("PRX%1").arg(route + m));
                port(e.rxdPort, int(sizeof e.rxdPort), QStringLiteral("DRX%1").arg(route + m));
                e.rxmElnaType = std::uint8_t(settings.elnaTypeMain);
                e.rxdElnaType = std::uint8_t(settings.elnaTypeDiv);
                e.srx = std::uint8_t(2 * k + m);
                std::memcpy(result + offsetof(ERfTestCmd_GetTxRxRouteInfoV5_CnfParam, rxRoute) + (2 * k + m) * sizeof e,
                            &e, sizeof e);
            }
        } else {
            ERfTestRxRouteInfo e{};
            e.totalRouteNum = std::uint16_t(route);
            e.compRouteNum = std::uint16_t(route);
            e.feRouteNum = std::uint16_t(route % 64);
            port(e.rxmPort, int(sizeof e.rxmPort), QStringLiteral("PRX%1").arg(route));
            port(e.rxdPort, int(sizeof e.rxdPort), QStringLiteral("DRX%1").arg(route));
            e.srx = std::uint8_t(k);
            std::memcpy(result + offsetof(ERfTestResultGetTxRxRouteInfo, rxRoute) + k * sizeof e, &e, sizeof e);
        }
    }
    // A carrier the routes cannot serve fails the whole answer.
    int status = v5 ? settings.routeStatusV5 : settings.routeStatusV2;
    // For V5 a configured failure status is kept and 0 becomes 1; the older command answers 2
    // whatever the profile says. The function still returns success, so the failure is seen in the
    // status byte only.
    if (!served)
        status = v5 ? (status == 0 ? 1 : status) : 2;
    result[0] = static_cast<std::uint8_t>(status);
    *detail += QStringLiteral(";status=%1").arg(status);
    *detail += QStringLiteral(";routes=") + routes.join(QLatin1Char('/'));
    return QUIL_CORE_OK;
}

namespace {

// A level in dB(m) in the records' 1/32 dB unit, rounded half away from zero and kept in 16 bits.
std::int16_t Q5(double db)
{
    // For example, -60.5 dB gives -1936. Levels beyond about 1024 dB either way stop at the limits
    // of 16 bits instead of wrapping round.
    const double q = double(std::lround(db * 32.0));
    return static_cast<std::int16_t>(q < -32768 ? -32768 : (q > 32767 ? 32767 : q));
}

// The route number from which a route has two paths on the profile's generation.
int TwoPathRoute(int generation)
{
    // Route 96 has two paths on V3 but one on V5, where they begin at 512.
    return generation == 5 ? 512 : 96;
}

}  // namespace

// Measures the channels of the request and leaves the running test as it is. Each case builds its
// own result record and copies it out whole, so the buffer must be at least as large as that
// record.
int CSimLteRfTest::Rssi(SSimCallScope& s, int ordinal, const QByteArray& request, std::uint8_t* result,
                        int resultSize, QString* detail, QString* problem)
{
    const int checked = CheckRequest(s, ordinal, request, detail, problem);
    if (checked != QUIL_CORE_OK)
        return checked;
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    std::memset(result, 0, std::size_t(resultSize));
    const std::int16_t main = Q5(settings.rssiDbm);
    // The offset is added in dB before the conversion: -60 dBm with an offset of -3 dB gives -1920
    // for main and -2016 for diversity.
    const std::int16_t div = Q5(settings.rssiDbm + settings.divOffsetDb);
    int count = 0;
    // Each measured channel echoes the request's frequency; every path measures the same level.
    switch (ordinal) {
    case QUIL_ORDINAL_LTE_RSSI: {
        const auto r = RecordOf<ERfTestCmdRSSI>(request);
        ERfTestResultRSSI out{};
        count = r.channelCount;
        out.count = r.channelCount;
        // An antenna pass set before measures that antenna alone, once.
        SRunning& running = Running(s);
        const int pass = running.antennaPass;
        // Cleared as soon as it is read, so the pass applies to one measurement and the next one
        // returns both antennas again.
        running.antennaPass = -1;
        if (pass >= 0)
            *detail += QStringLiteral(";pass=%1").arg(pass);
        for (int i = 0; i < count; ++i) {
            out.dlFrequency[i] = r.dlFrequency[i];
            // The antenna left out by the pass reads 0; with no pass set (-1) both conditions are
            // false and both levels are reported.
            out.mainRssi[i] = pass == 1 ? 0 : main;
            out.divRssi[i] = pass == 0 ? 0 : div;
        }
        std::memcpy(result, &out, sizeof out);
        break;
    }
    case QUIL_ORDINAL_LTE_RSSI_CA: {
        const auto r = RecordOf<ERfTestCmdRSSI_CaMode>(request);
        ERfTestResultRSSI_CaMode out{};
        count = r.channelCount;
        out.count = r.channelCount;
        for (int i = 0; i < count; ++i) {
            out.pccDlFreq[i] = r.pccFrequency[i];
            out.sccDlFreq[i] = r.sccFrequency[i];
            out.pccMainRssi[i] = out.sccMainRssi[i] = main;
            out.pccDivRssi[i] = out.sccDivRssi[i] = div;
        }
        std::memcpy(result, &out, sizeof out);
        break;
    }
    case QUIL_ORDINAL_LTE_RSSI_V2: {
        const auto r = RecordOf<ERfTestCmdRSSIV2>(request);
        ERfTestResultRSSIV2 out{};
        count = r.channelCount;
        out.count = r.channelCount;
        // A single-path request measures only its path; an antenna left out reads 0.
        const bool path0 = r.singlePath == 0 || r.pathIndex == 0;
        const bool path1 = r.singlePath == 0 || r.pathIndex == 1;
        // Bit 0 of the antenna field selects main and bit 1 diversity, so 3 measures both.
        const std::int16_t m = (r.antenna & 1) != 0 ? main : 0;
        const std::int16_t d = (r.antenna & 2) != 0 ? div : 0;
        for (int i = 0; i < count; ++i) {
            out.dlFreq[i] = std::uint16_t(r.dlFrequency[i]);
            out.path0RssiMain[i] = path0 ? m : 0;
            out.path0RssiDiv[i] = path0 ? d : 0;
            out.path1RssiMain[i] = path1 ? m : 0;
            out.path1RssiDiv[i] = path1 ? d : 0;
        }
        std::memcpy(result, &out, sizeof out);
        break;
    }
    case QUIL_ORDINAL_LTE_RSSI_V3: {
        const auto r = RecordOf<ERfTestCmd_StartRssiV3_ReqParam_T>(request);
        ERfTestCmd_StartRssiV3_CnfParam_T out{};
        count = r.channelCount;
        out.count = r.channelCount;
        // The route alone is not enough: a single-path request on a two-path route gets the
        // one-path layout. In the two-path layout, values 0 and 2 of a channel are main and 1 and
        // 3 diversity.
        const bool both = r.route >= TwoPathRoute(Generation(s.profile, problem)) && r.singlePath == 0;
        for (int i = 0; i < count; ++i) {
            out.dlFreq[i] = std::uint16_t(r.dlFrequency[i]);
            if (both) {
                out.both.rssi[i][0] = out.both.rssi[i][2] = main;
                out.both.rssi[i][1] = out.both.rssi[i][3] = div;
            } else {
                out.one.rssi[i][0] = main;
                out.one.rssi[i][1] = div;
            }
        }
        std::memcpy(result, &out, sizeof out);
        break;
    }
    case QUIL_ORDINAL_MMRF_RSSI_V7: {
        // The result holds four channels of the request's five.
        const auto r = RecordOf<ERfTestCmd_StartRssiV7_ReqParam>(request);
        MMRfTestResultRssiV7 out{};
        // RequestProblem admits more frequencies than the result can hold, so the count is cut
        // here to stay inside its arrays.
        count = r.numFreq < 4 ? r.numFreq : 4;
        for (int i = 0; i < count; ++i) {
            out.dlFrequency[i] = r.dlFrequency[i];
            if (r.pathIndex == 3) {
                out.both.rssi[i][0] = out.both.rssi[i][2] = main;
                out.both.rssi[i][1] = out.both.rssi[i][3] = div;
            } else {
                out.one.rssi[i][0] = main;
                out.one.rssi[i][1] = div;
            }
        }
        std::memcpy(result, &out, sizeof out);
        break;
    }
    // Reached by an ordinal that the generation accepts but that is not an RSSI measurement; the
    // result stays zeroed.
    default:
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    *detail += QStringLiteral(";count=%1;rssi=%2/%3").arg(count).arg(main).arg(div);
    return QUIL_CORE_OK;
}

int CSimLteRfTest::AntennaPass(SSimCallScope& s, std::uint8_t pass, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";pass=%1").arg(pass);
    const int generation = CheckGeneration(s, QUIL_ORDINAL_LTE_RSSI_ANTENNA_PASS, detail, problem);
    if (generation != QUIL_CORE_OK)
        return generation;
    if (pass > 1)
        return QUIL_CORE_INVALID_ARGUMENT;
    // Only the LTE_RSSI case of Rssi reads and clears this. Until then it outlasts starts and
    // stops, and a second pass command replaces the first.
    Running(s).antennaPass = pass;
    return QUIL_CORE_OK;
}

// Computes the gains from the settings; the request decides only which layout the answer takes
// and, for V7, the gain indexes it repeats.
int CSimLteRfTest::GainSearch(SSimCallScope& s, int ordinal, const QByteArray& request, std::uint8_t* result,
                              int resultSize, QString* detail, QString* problem)
{
    const int checked = CheckRequest(s, ordinal, request, detail, problem);
    if (checked != QUIL_CORE_OK)
        return checked;
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    std::memset(result, 0, std::size_t(resultSize));
    // The search settles the gains that bring the advised DL power to the receiver's working
    // level of -20 dBm: RF gain makes up the difference, the diversity path by its offset more,
    // and the digital gain takes a tenth of it; each within the receiver's range (RF 20 to 60 dB,
    // digital 0 to 10 dB) in 1/32 dB steps.
    const auto within = [](double db, double low, double high) { return db < low ? low : (db > high ? high : db); };
    // With an advised power of -70 dBm this is 50 dB. A diversity offset of -3 dB then gives 53 dB
    // for diversity, and the digital gains are 5.0 and 5.3 dB; in 1/32 dB the four values are
    // 1600, 1696, 160 and 170.
    const double rf = -20.0 - settings.gainSearchDlPowerDbm;
    const std::int16_t rfMain = Q5(within(rf, 20.0, 60.0));
    const std::int16_t rfDiv = Q5(within(rf - settings.divOffsetDb, 20.0, 60.0));
    // Taken from the unlimited RF figure. At -30 dBm the RF gain is raised from 10 to its minimum
    // of 20 dB, while the digital gain is still 1 dB.
    const std::int16_t digMain = Q5(within(rf / 10.0, 0.0, 10.0));
    const std::int16_t digDiv = Q5(within((rf - settings.divOffsetDb) / 10.0, 0.0, 10.0));
    const std::int16_t power = Q5(settings.gainSearchDlPowerDbm);
    const std::int16_t onePath[4] = {rfMain, rfDiv, digMain, digDiv};
    // The RF gains of both paths come first and then the digital gains; the two paths get the same
    // values.
    const std::int16_t bothPath[8] = {rfMain, rfDiv, rfMain, rfDiv, digMain, digDiv, digMain, digDiv};
    if (ordinal == QUIL_ORDINAL_MMRF_GAIN_SEARCH_V7) {
        const auto r = RecordOf<ERfTestCmd_GetRxGainInfoV7_ReqParam>(request);
        MMRfTestResultRxGainInfoV7 out{};
        out.advisedDlPower = power;
        out.isBothPath = r.simultaneous != 0 ? 1 : 0;
        if (out.isBothPath != 0) {
            // The gain indexes the search settled on are those it was asked to search from.
            for (int k = 0; k < 4; ++k)
                out.both.gainIdx[k] = r.search[k];
            std::memcpy(out.both.gains, bothPath, sizeof bothPath);
        } else {
            std::memcpy(out.onePath, onePath, sizeof onePath);
        }
        std::memcpy(result, &out, sizeof out);
    } else if (ordinal == QUIL_ORDINAL_LTE_GAIN_SEARCH_V3) {
        const auto r = RecordOf<ERfTestCmd_GetRxGainInfoV3_ReqParam_T>(request);
        ERfTestCmd_GetRxGainInfoV3_CnfParam_T out{};
        out.advisedDlPower = power;
        // The command exists on V3 only, so the route limit is always that of generation 3.
        const bool both = r.route >= TwoPathRoute(3) && r.singlePath == 0;
        // In the one-path case only the first four values are written, and the rest stay 0 from
        // the initialisation of out.
        std::memcpy(out.gains, both ? bothPath : onePath, both ? sizeof bothPath : sizeof onePath);
        std::memcpy(result, &out, sizeof out);
    } else {
        // The V5 answer has room for both layouts, so both are filled and the request is not
        // consulted.
        ERfTestCmd_GetRxGainInfoV5_CnfParam out{};
        out.advisedDlPower = power;
        std::memcpy(out.onePath, onePath, sizeof onePath);
        std::memcpy(out.bothPath, bothPath, sizeof bothPath);
        std::memcpy(result, &out, sizeof out);
    }
    *detail += QStringLiteral(";dlPower=%1;rf=%2/%3").arg(power).arg(rfMain).arg(rfDiv);
    return QUIL_CORE_OK;
}

// Turns the time since the last read into reports and block counts. Each read uses up the periods
// it covers, so the answer depends on when the previous one was made.
int CSimLteRfTest::FetchReport(SSimCallScope& s, int ordinal, std::uint8_t* report, int reportSize, QString* detail,
                               QString* problem)
{
    const int generation = CheckGeneration(s, ordinal, detail, problem);
    if (generation != QUIL_CORE_OK)
        return generation;
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    std::memset(report, 0, std::size_t(reportSize));
    SRunning& running = Running(s);
    const SMixRx* mix = nullptr;
    // Without a matching running test mix stays null: the answer then holds no reports, but it
    // still carries the block counters as they stand.
    for (const SMixRx& m : kMixRx)
        if (m.report == ordinal && m.start == running.ordinal)
            mix = &m;
    int count = 0;
    if (mix != nullptr) {
        // Whole report periods since the last read; the read consumes them, what the record
        // cannot hold is lost.
        const long long now = NowMs();
        // Only whole periods are consumed and the remainder is kept. With a period of 100 ms and
        // 250 ms elapsed, two reports are due and lastReadMs moves on by 200, so the other 50 ms
        // count towards the next read.
        const long long periods = (now - running.lastReadMs) / settings.reportMs;
        running.lastReadMs += periods * settings.reportMs;
        count = int(periods < mix->capacity ? periods : mix->capacity);
        // Counts all elapsed periods, including those whose reports did not fit into the record.
        running.goodBlocks += std::uint32_t(periods) * 100u;
        // Computed anew from the total instead of being added up, so rounding does not accumulate
        // over many reads: 300 blocks at 1.5 percent give 4.5, rounded to 5.
        running.badBlocks = std::uint32_t(std::llround(double(running.goodBlocks) * settings.badBlockPercent / 100.0));
    }
    // The distribution is made for this read, but the generator lives in the running state, so the
    // random sequence goes on from one read to the next.
    std::uniform_real_distribution<double> spread(-settings.jitterDb, settings.jitterDb);
    // Reports use 1/128 dB, not the 1/32 dB of the RSSI results: -85 dBm gives -10880. The range
    // ends near 256 dB.
    const auto q7 = [](double db) {
        const double q = double(std::lround(db * 128.0));
        return static_cast<std::int16_t>(q < -32768 ? -32768 : (q > 32767 ? 32767 : q));
    };
    struct SReport {
        std::int16_t rssi[4], rsrp[4], rsrq[4];  // main, diversity, then paths 2 and 3
    };
    // Draws one report. The number and order of the draws decide the values a given seed produces,
    // so changing either changes every later report. With two paths, entries 2 and 3 stay 0.
    const auto next = [&]() {
        SReport r{};
        const int paths = running.fourPaths ? 4 : 2;
        for (int a = 0; a < paths; ++a) {
            // Odd paths are diversity paths.
            const double offset = a % 2 == 0 ? 0.0 : settings.divOffsetDb;
            r.rssi[a] = q7(settings.reportRssiDbm + offset + spread(running.jitter));
            r.rsrp[a] = q7(settings.rsrpDbm + offset + spread(running.jitter));
            // RSRQ is a ratio, so a weaker diversity path does not shift it, and only the jitter
            // is added.
            r.rsrq[a] = q7(settings.rsrqDb + spread(running.jitter));
        }
        return r;
    };
    switch (ordinal) {
    case QUIL_ORDINAL_LTE_MIX_RX_REPORT: {
        ERfTestCmdGetMixRxRpt out{};
        out.reportNum = std::uint8_t(count);
        for (int i = 0; i < count; ++i) {
            const SReport r = next();
            out.mainRssi[i] = r.rssi[0];
            out.divRssi[i] = r.rssi[1];
            out.mainRsrp[i] = r.rsrp[0];
            out.divRsrp[i] = r.rsrp[1];
            out.mainRsrq[i] = r.rsrq[0];
            out.divRsrq[i] = r.rsrq[1];
        }
        out.goodBlk = running.goodBlocks;
        out.badBlk = running.badBlocks;
        std::memcpy(report, &out, sizeof out);
        break;
    }
    case QUIL_ORDINAL_LTE_MIX_RX_REPORT_CA: {
        ERfTestCmdGetMixRxRpt_CaMode out{};
        // Both carriers have the same number of reports and the same counters, but each draws its
        // own levels.
        for (int c = 0; c < 2; ++c) {
            out.reportNum[c] = std::uint8_t(count);
            out.goodBlk[c] = running.goodBlocks;
            out.badBlk[c] = running.badBlocks;
            for (int i = 0; i < count; ++i) {
                const SReport r = next();
                out.mainRssi[c][i] = r.rssi[0];
                out.divRssi[c][i] = r.rssi[1];
                out.mainRsrp[c][i] = r.rsrp[0];
                out.divRsrp[c][i] = r.rsrp[1];
                out.mainRsrq[c][i] = r.rsrq[0];
                out.divRsrq[c][i] = r.rsrq[1];
            }
        }
        std::memcpy(report, &out, sizeof out);
        break;
    }
    case QUIL_ORDINAL_LTE_MIX_RX_REPORT_V2:
    case QUIL_ORDINAL_LTE_MIX_RX_REPORT_V3: {
        ERfTestCmdGetMixRxRpt_CaMode_V2 out{};
        out.reportNum = std::uint8_t(count);
        for (int i = 0; i < count; ++i) {
            const SReport r = next();
            out.rssi0[i] = r.rssi[0];
            out.rssi1[i] = r.rssi[1];
            out.rsrp0[i] = r.rsrp[0];
            out.rsrp1[i] = r.rsrp[1];
            out.rsrq0[i] = r.rsrq[0];
            out.rsrq1[i] = r.rsrq[1];
        }
        // Only the first carrier's counters are filled; the second entries stay 0.
        out.goodBlk[0] = running.goodBlocks;
        out.badBlk[0] = running.badBlocks;
        std::memcpy(report, &out, sizeof out);
        break;
    }
    // The V5 layout, which also serves a V7 test. It is the one layout here with room for paths 2
    // and 3, and its arrays are indexed by path first and then by report.
    default: {
        ERfTestResultGetMixRxRpt_CaMode_V5 out{};
        out.reportNum = std::uint8_t(count);
        for (int i = 0; i < count; ++i) {
            const SReport r = next();
            for (int a = 0; a < (running.fourPaths ? 4 : 2); ++a) {
                out.rssi[a][i] = r.rssi[a];
                out.rsrp[a][i] = r.rsrp[a];
                out.rsrq[a][i] = r.rsrq[a];
            }
        }
        out.goodBlk = running.goodBlocks;
        out.badBlk = running.badBlocks;
        std::memcpy(report, &out, sizeof out);
        break;
    }
    }
    *detail += QStringLiteral(";reports=%1;good=%2;bad=%3").arg(count).arg(running.goodBlocks).arg(running.badBlocks);
    return QUIL_CORE_OK;
}

// Handles the commands that carry no request bytes: it changes only the counters or the
// calibration mode and leaves the running test going.
int CSimLteRfTest::Command(SSimCallScope& s, int ordinal, QString* detail, QString* problem)
{
    const int generation = CheckGeneration(s, ordinal, detail, problem);
    if (generation != QUIL_CORE_OK)
        return generation;
    SRunning& running = Running(s);
    switch (ordinal) {
    case QUIL_ORDINAL_LTE_MIX_RX_RESET_COUNTER:
        // Moving the read time as well drops the periods that have elapsed but were not read, so
        // the next report starts from the reset and not from the last read.
        running.lastReadMs = NowMs();
        running.goodBlocks = 0;
        running.badBlocks = 0;
        break;
    case QUIL_ORDINAL_LTE_FILTER_MODE: {
        // The filter mode (also the TX second path) needs the target's LTE transmitter: without
        // a TX band the device refuses it.
        QUIL_LteCapability capability{};
        if (!CSimLteCapability::Build(s.profile, &capability, problem))
            return QUIL_CORE_ERROR;
        // Both words of the band mask must be 0 for the refusal. It comes before the assignment,
        // so a refused command keeps the earlier mode.
        if (capability.txBands[0] == 0 && capability.txBands[1] == 0) {
            *detail += QStringLiteral(";txBands=none");
            return QUIL_CORE_ERROR;
        }
        running.calMode = 1;
        break;
    }
    case QUIL_ORDINAL_LTE_HRM_MODE:
        running.calMode = 2;
        break;
    default:
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    *detail += QStringLiteral(";calMode=%1").arg(running.calMode);
    return QUIL_CORE_OK;
}

void CSimLteRfTest::RememberSetUp(SSimCallScope& s, int ordinal, const QByteArray& request)
{
    // Keeps one request per ordinal, the latest replacing the one before. Nothing is checked here;
    // StartTest writes the stored bytes to the journal with each transmission.
    Running(s).setUp.insert(ordinal, request);
}

void CSimLteRfTest::Latency()
{
    // Stays 0 when the settings cannot be read, so such a profile causes no delay; the problem
    // text is dropped because this call has no way to report it.
    int ms = 0;
    {
        // The inner block ends the lock before the sleep. Held through the wait, it would stop
        // other users of the target for up to the 60 seconds that LatencyMs allows.
        CSimTarget& target = CSimTarget::Instance();
        auto lock = target.Lock();
        SSettings settings;
        QString problem;
        if (ReadSettings(target.Profile(), &settings, &problem))
            ms = settings.latencyMs;
    }
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
