#include "sim/items/CSimNrRfTest.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sim/capability/CSimCapabilityReader.h"
#include "sim/capability/CSimLteCapability.h"
#include "sim/capability/CSimLteRouteModelV7.h"
#include "sim/capability/CSimNrCapability.h"
#include "sim/items/SimRfTestSection.h"
#include "QuilByteOrder.h"
#include "QuilCoreCapability.h"
#include "QuilCoreLteTest.h"
#include "QuilCoreLteV7.h"
#include "QuilCorePaItems.h"

namespace sim_nr_rf {

constexpr int kNrRat = 1;

// What the target runs now. A new connection or another profile starts with no test.
struct SNrRunning {
    int ordinal = 0;
    bool transmits = false;
    double txPowerDbm = 0;
    int rxPaths = 2;  // of a running RSRP measurement
    std::uint32_t goodBlocks = 0;
    std::uint32_t badBlocks = 0;
};

SNrRunning& Running(SSimCallScope& s)
{
    return SimConnectionStateOf<SNrRunning>(s);
}

// Generation 1 of [Capability.NR] or NOT_SUPPORTED (an unreadable profile: ERROR).
int CheckGeneration(SSimCallScope& s, QString* detail, QString* problem)
{
    QUIL_NrCapability capability;
    if (!CSimNrCapability::Build(s.profile, &capability, problem))
        return QUIL_CORE_ERROR;
    const std::uint32_t word = capability.rxGainInfoV7;
    const int generation = (word & 1u) != 0 ? int(word >> 2) : 0;
    if (generation != 1) {
        *detail += QStringLiteral(";generation=%1").arg(generation);
        return QUIL_CORE_NOT_SUPPORTED;
    }
    return QUIL_CORE_OK;
}

bool ReadGain(SSimCallScope& s, QUIL_RxGainInfoV7* gain, SRxRouteInfoV7* routes, QString* problem)
{
    if (!CSimLteCapability::BuildRxGainInfoV7(s.profile, kNrRat, gain, problem))
        return false;
    std::memcpy(routes, gain->gainTable, sizeof(*routes));
    return true;
}

bool HasBand(const QUIL_RxGainInfoV7& gain, int band)
{
    const int n = gain.bandCount < std::uint32_t(QUIL_RXGAIN_V7_BANDS) ? int(gain.bandCount) : QUIL_RXGAIN_V7_BANDS;
    for (int i = 0; i < n; ++i)
        if (gain.bands[i].band == band && band != 0)
            return true;
    return false;
}

// 0: not a route of the band; 1 or 2: its type.
int RxRouteType(const SRxRouteInfoV7& routes, int band, int route)
{
    for (int i = 0; i < routes.type1Count && i < QUIL_V7_TYPE1_ROUTES; ++i)
        if (routes.type1[i].band == band && routes.type1[i].route == route)
            return 1;
    for (int i = 0; i < routes.type2Count && i < QUIL_V7_TYPE2_ROUTES; ++i)
        if (routes.type2[i].band == band && routes.type2[i].route == route)
            return 2;
    return 0;
}

bool IsAptRoute(const SRxRouteInfoV7& routes, int band, int route)
{
    for (int i = 0; i < routes.aptCount && i < QUIL_V7_APT_ROUTES; ++i)
        if (routes.apt[i].band == band && routes.apt[i].route == route)
            return true;
    return false;
}

template <typename T>
bool RecordOf(const QByteArray& bytes, T* record)
{
    if (bytes.size() != int(sizeof(T)))
        return false;
    std::memcpy(record, bytes.constData(), sizeof(T));
    return true;
}

// A test may start: one continuous reception and one transmission at a time.
int CheckIdle(SNrRunning& running, bool transmits, QString* detail)
{
    if (running.ordinal != 0 && running.transmits == transmits) {
        *detail += QStringLiteral(";busy=%1").arg(running.ordinal);
        return QUIL_CORE_ERROR;
    }
    return QUIL_CORE_OK;
}

const CSimRfTestSection kNrRfSection(QStringLiteral("NrRfTest"));

// The confirm status [NrRfTest] ConfirmStatus names for a command; false with *problem when the
// key cannot be read.
bool ConfirmStatusOf(const CSimProfile& profile, const char* command, std::uint32_t* status, QString* problem)
{
    *status = 0;
    const QString text = kNrRfSection.Text(profile, "ConfirmStatus");
    for (const QString& entry : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        quint64 value = 0;
        if (parts.size() != 2 || !CSimCapabilityReader::ParseUInt(parts[1].trimmed(), 0xFFFFFFFFu, &value)) {
            *problem = QStringLiteral("NrRfTest/ConfirmStatus: expects 'command: status', not '%1'").arg(entry.trimmed());
            return false;
        }
        if (parts[0].trimmed() == QLatin1String(command))
            *status = std::uint32_t(value);
    }
    return true;
}

// The duplex spacing (DL minus UL, kHz) of the NR FDD bands; TDD bands receive where they send.
struct SDuplex {
    int band;
    int spacingKhz;
};
constexpr SDuplex kFdd[] = {{1, 190000}, {2, 80000},  {3, 95000},   {5, 45000},  {7, 120000},
                            {8, 45000},  {12, 30000}, {20, -41000}, {25, 80000}, {28, 55000},
                            {66, 400000}, {70, 300000}, {71, -46000}, {74, 48000}};
constexpr int kTdd[] = {34, 38, 39, 40, 41, 50, 51, 77, 78, 79};

// The first steps of a command on the route model: the request journalled, the generation, the
// record and the receive-gain information with its route table.
template <typename Record>
int Begin(SSimCallScope& s, const QByteArray& request, Record* record, QUIL_RxGainInfoV7* gain, SRxRouteInfoV7* routes,
          QString* detail, QString* problem)
{
    *detail += SimRequestDetail(request);
    const int generation = CheckGeneration(s, detail, problem);
    if (generation != QUIL_CORE_OK)
        return generation;
    if (!RecordOf(request, record))
        return QUIL_CORE_INVALID_ARGUMENT;
    if (!ReadGain(s, gain, routes, problem))
        return QUIL_CORE_ERROR;
    return QUIL_CORE_OK;
}


// A start that answers a confirm status: with status 0 the test runs (*started names it), with
// another nothing starts.
int StartConfirmed(SSimCallScope& s, const char* command, int ordinal, bool transmits, std::uint32_t* status,
                   QString* detail, QString* problem, SNrRunning** started)
{
    *started = nullptr;
    if (!ConfirmStatusOf(s.profile, command, status, problem))
        return QUIL_CORE_ERROR;
    *detail += QStringLiteral(";status=%1").arg(*status);
    if (*status != QUIL_NR_CNF_SUCCESS)
        return QUIL_CORE_OK;
    SNrRunning& running = Running(s);
    const int idle = CheckIdle(running, transmits, detail);
    if (idle != QUIL_CORE_OK)
        return idle;
    running.ordinal = ordinal;
    running.transmits = transmits;
    *started = &running;
    return QUIL_CORE_OK;
}

}  // namespace sim_nr_rf

using namespace sim_nr_rf;

int CSimNrRfTest::BandTable(SSimCallScope& s, QUIL_NrBandTable* table, QString* detail, QString* problem)
{
    const int generation = sim_nr_rf::CheckGeneration(s, detail, problem);
    if (generation != QUIL_CORE_OK)
        return generation;
    QUIL_RxGainInfoV7 gain;
    SRxRouteInfoV7 routes;
    if (!ReadGain(s, &gain, &routes, problem))
        return QUIL_CORE_ERROR;
    CSimCapabilityReader reader(s.profile, QStringLiteral("NR"));
    const QVector<int> fourByFour = reader.Numbers("Bands4x4", {}, 0, 0xFFFF);
    if (!reader.Report(problem))
        return QUIL_CORE_ERROR;
    std::memset(table, 0, sizeof(*table));
    int count = 0;
    const int n = gain.bandCount < std::uint32_t(QUIL_RXGAIN_V7_BANDS) ? int(gain.bandCount) : QUIL_RXGAIN_V7_BANDS;
    for (int i = 0; i < n && count < QUIL_NR_BANDS; ++i) {
        const int band = gain.bands[i].band;
        if (band == 0)
            continue;
        table->band[count] = static_cast<std::uint16_t>(band);
        table->tx4x4[count] = fourByFour.contains(band) ? 1 : 0;
        table->rx4x4[count] = table->tx4x4[count];
        ++count;
    }
    table->count = static_cast<std::uint8_t>(count);
    *detail += QStringLiteral(";bands=%1").arg(count);
    return QUIL_CORE_OK;
}

int CSimNrRfTest::RouteDetailTable(SSimCallScope& s, std::uint8_t* record, QString* detail, QString* problem)
{
    const int generation = sim_nr_rf::CheckGeneration(s, detail, problem);
    if (generation != QUIL_CORE_OK)
        return generation;
    return CSimLteRouteModelV7::PairedTxRoutes(s.profile, false, record, detail, problem, kNrRat);
}

int CSimNrRfTest::RouteDetails(SSimCallScope& s, const SLteRouteInfoV7Request& request, std::uint8_t* record,
                               QString* detail, QString* problem)
{
    *detail += QStringLiteral(";rat=1");
    const int generation = sim_nr_rf::CheckGeneration(s, detail, problem);
    if (generation != QUIL_CORE_OK)
        return generation;
    return CSimLteRouteModelV7::RouteDetails(s.profile, request, record, detail, problem, kNrRat);
}

int CSimNrRfTest::StartContRxV7(SSimCallScope& s, const QByteArray& request, QString* detail, QString* problem)
{
    ERfTestCmd_StartContRxV7_ReqParam r{};
    QUIL_RxGainInfoV7 gain;
    SRxRouteInfoV7 routes;
    const int begun = Begin(s, request, &r, &gain, &routes, detail, problem);
    if (begun != QUIL_CORE_OK)
        return begun;
    const int type = HasBand(gain, r.band) ? RxRouteType(routes, r.band, r.rxRoute) : 0;
    // The selector names the RAT (1) and, with 2 added, a type-2 route.
    const std::uint32_t selector = type == 2 ? 3u : 1u;
    if (type == 0 || r.routeKind != selector || r.powerMode > 1 || (r.path != 0 && r.path != 1 && r.path != 3)) {
        *detail += QStringLiteral(";band=%1;route=%2;type=%3").arg(r.band).arg(r.rxRoute).arg(type);
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    SNrRunning& running = sim_nr_rf::Running(s);
    const int idle = CheckIdle(running, false, detail);
    if (idle != QUIL_CORE_OK)
        return idle;
    running.ordinal = QUIL_ORDINAL_MMRF_CONT_RX_V7;
    running.transmits = false;
    return QUIL_CORE_OK;
}

int CSimNrRfTest::StartSingleToneTxV7(SSimCallScope& s, const QByteArray& request, QString* detail, QString* problem)
{
    ERfTestCmd_StartSingleToneTxV7_ReqParam r{};
    QUIL_RxGainInfoV7 gain;
    SRxRouteInfoV7 routes;
    const int begun = Begin(s, request, &r, &gain, &routes, detail, problem);
    if (begun != QUIL_CORE_OK)
        return begun;
    if (r.ratType != std::uint32_t(kNrRat) || !HasBand(gain, r.band) || !IsAptRoute(routes, r.band, r.txRoute)) {
        *detail += QStringLiteral(";band=%1;route=%2").arg(r.band).arg(r.txRoute);
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    SNrRunning& running = sim_nr_rf::Running(s);
    const int idle = CheckIdle(running, true, detail);
    if (idle != QUIL_CORE_OK)
        return idle;
    running.ordinal = QUIL_ORDINAL_MMRF_SINGLE_TONE_TX_V7;
    running.transmits = true;
    running.txPowerDbm = r.txPowerValue / 256.0;
    return QUIL_CORE_OK;
}

int CSimNrRfTest::Stop(SSimCallScope& s, int ordinal, QString* detail, QString* problem)
{
    const int generation = sim_nr_rf::CheckGeneration(s, detail, problem);
    if (generation != QUIL_CORE_OK)
        return generation;
    SNrRunning& running = sim_nr_rf::Running(s);
    *detail += QStringLiteral(";ord=%1;stopped=%2").arg(ordinal).arg(running.ordinal);
    const SNrRunning kept = running;
    running = SNrRunning{};
    running.goodBlocks = kept.goodBlocks;
    running.badBlocks = kept.badBlocks;
    return QUIL_CORE_OK;
}

int CSimNrRfTest::FetchPdV7(SSimCallScope& s, std::int16_t* pd, QString* detail, QString* problem)
{
    const int generation = sim_nr_rf::CheckGeneration(s, detail, problem);
    if (generation != QUIL_CORE_OK)
        return generation;
    const SNrRunning& running = sim_nr_rf::Running(s);
    if (!running.transmits) {
        *detail += QStringLiteral(";tx=off");
        return QUIL_CORE_ERROR;
    }
    const double q = std::lround(running.txPowerDbm * 256.0);
    *pd = static_cast<std::int16_t>(q < -32768 ? -32768 : (q > 32767 ? 32767 : q));
    *detail += QStringLiteral(";pd=%1").arg(*pd);
    return QUIL_CORE_OK;
}

int CSimNrRfTest::StartPuschTx(SSimCallScope& s, const QByteArray& request, std::uint32_t* status, QString* detail,
                               QString* problem)
{
    QUIL_NrPuschTxReq r{};
    QUIL_RxGainInfoV7 gain;
    SRxRouteInfoV7 routes;
    const int begun = Begin(s, request, &r, &gain, &routes, detail, problem);
    if (begun != QUIL_CORE_OK)
        return begun;
    if (r.mode > 1 || (r.mode == 0 && (r.body.normal.count < 1 || r.body.normal.count > 2)))
        return QUIL_CORE_INVALID_ARGUMENT;
    const QUIL_NrPuschTxCarrier& first = r.mode == 1 ? r.body.forced : r.body.normal.carrier[0];
    const int carriers = r.mode == 1 ? 1 : r.body.normal.count;
    for (int c = 0; c < carriers; ++c) {
        const QUIL_NrPuschTxCarrier& k = r.mode == 1 ? r.body.forced : r.body.normal.carrier[c];
        if (!HasBand(gain, k.band) || k.scs > 2 || k.mcs > 8 || (r.mode == 1 && !IsAptRoute(routes, k.band, k.txRoute))) {
            *detail += QStringLiteral(";band=%1;route=%2").arg(k.band).arg(k.txRoute);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
    }
    SNrRunning* running = nullptr;
    const int started =
        StartConfirmed(s, "PuschTx", QUIL_ORDINAL_NR_PUSCH_TX, true, status, detail, problem, &running);
    if (running != nullptr)
        running->txPowerDbm = first.txPower / 256.0;
    return started;
}

int CSimNrRfTest::DlFrequency(SSimCallScope& s, const QByteArray& request, QUIL_NrDlFreqCnf* cnf, QString* detail,
                              QString* problem)
{
    *detail += SimRequestDetail(request);
    const int generation = sim_nr_rf::CheckGeneration(s, detail, problem);
    if (generation != QUIL_CORE_OK)
        return generation;
    QUIL_NrDlFreqReq r{};
    if (!RecordOf(request, &r))
        return QUIL_CORE_INVALID_ARGUMENT;
    std::memset(cnf, 0, sizeof(*cnf));
    if (!ConfirmStatusOf(s.profile, "DlFrequency", &cnf->status, problem))
        return QUIL_CORE_ERROR;
    long long dl = -1;
    for (const SDuplex& d : kFdd)
        if (d.band == r.band)
            dl = static_cast<long long>(r.ulFrequency) + d.spacingKhz;
    for (int band : kTdd)
        if (band == r.band)
            dl = r.ulFrequency;
    if (cnf->status == QUIL_NR_CNF_SUCCESS && (dl <= 0 || r.ulFrequency % 5 != 0))
        cnf->status = QUIL_NR_CNF_FREQ_MISMATCH;
    if (cnf->status == QUIL_NR_CNF_SUCCESS)
        cnf->dlFrequency = static_cast<std::uint32_t>(dl);
    *detail += QStringLiteral(";status=%1;dl=%2").arg(cnf->status).arg(cnf->dlFrequency);
    return QUIL_CORE_OK;
}

int CSimNrRfTest::StartRsrp(SSimCallScope& s, const QByteArray& request, std::uint32_t* status, QString* detail,
                            QString* problem)
{
    QUIL_NrRsrpReq r{};
    QUIL_RxGainInfoV7 gain;
    SRxRouteInfoV7 routes;
    const int begun = Begin(s, request, &r, &gain, &routes, detail, problem);
    if (begun != QUIL_CORE_OK)
        return begun;
    if (r.mode > 3)
        return QUIL_CORE_INVALID_ARGUMENT;
    const bool forced = r.mode == 1 || r.mode == 3;
    const std::uint16_t band = forced ? r.body.forced.band : r.body.normal.carrier[0].band;
    if (!HasBand(gain, band) || (forced && RxRouteType(routes, band, r.body.forced.rxRoute) == 0) ||
        (!forced && r.body.normal.count != 1)) {
        *detail += QStringLiteral(";band=%1").arg(band);
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    SNrRunning* running = nullptr;
    const int started = StartConfirmed(s, "RsrpStart", QUIL_ORDINAL_NR_RSRP, false, status, detail, problem, &running);
    if (running != nullptr)
        running->rxPaths = !forced && r.body.normal.carrier[0].mimo4x4 != 0 ? 4 : 2;
    return started;
}

int CSimNrRfTest::RsrpReport(SSimCallScope& s, QUIL_NrMixRxReport* report, QString* detail, QString* problem)
{
    const int generation = sim_nr_rf::CheckGeneration(s, detail, problem);
    if (generation != QUIL_CORE_OK)
        return generation;
    SNrRunning& running = sim_nr_rf::Running(s);
    if (running.ordinal != QUIL_ORDINAL_NR_RSRP) {
        *detail += QStringLiteral(";rsrp=off");
        return QUIL_CORE_ERROR;
    }
    int rsrp = -11520;
    int perFetch = 3;
    long long good = 995;
    long long bad = 5;
    if (!kNrRfSection.ReadInt(s.profile, "RsrpRaw", -32768, 32767 - 3200, &rsrp, problem) ||
        !kNrRfSection.ReadInt(s.profile, "ReportsPerFetch", 0, 255, &perFetch, problem) ||
        !kNrRfSection.ReadInt(s.profile, "GoodBlocks", 0, 0xFFFFFFFFLL, &good, problem) ||
        !kNrRfSection.ReadInt(s.profile, "BadBlocks", 0, 0xFFFFFFFFLL, &bad, problem))
        return QUIL_CORE_ERROR;
    std::memset(report, 0, sizeof(*report));
    report->count = static_cast<std::uint8_t>(perFetch);
    const int filled = perFetch < QUIL_NR_MIX_RX_REPORTS ? perFetch : QUIL_NR_MIX_RX_REPORTS;
    for (int p = 0; p < running.rxPaths; ++p)
        for (int i = 0; i < filled; ++i) {
            report->rsrp[p][i] = static_cast<std::int16_t>(rsrp - 64 * p);
            report->rssi[p][i] = static_cast<std::int16_t>(rsrp + 3200 - 64 * p);
        }
    running.goodBlocks += static_cast<std::uint32_t>(good);
    running.badBlocks += static_cast<std::uint32_t>(bad);
    report->goodBlocks = running.goodBlocks;
    report->badBlocks = running.badBlocks;
    *detail += QStringLiteral(";reports=%1;good=%2;bad=%3").arg(perFetch).arg(running.goodBlocks).arg(running.badBlocks);
    return QUIL_CORE_OK;
}

int CSimNrRfTest::ResetRsrpCounter(SSimCallScope& s, QString* detail, QString* problem)
{
    const int generation = sim_nr_rf::CheckGeneration(s, detail, problem);
    if (generation != QUIL_CORE_OK)
        return generation;
    SNrRunning& running = sim_nr_rf::Running(s);
    running.goodBlocks = 0;
    running.badBlocks = 0;
    return QUIL_CORE_OK;
}

namespace sim_nr_rf {

bool RssiDbm(const CSimProfile& profile, double* dbm, QString* problem)
{
    *dbm = -60.3125;
    return kNrRfSection.ReadDouble(profile, "RssiDbm", dbm, problem, 200);
}

std::int16_t Q5(double db)
{
    const double q = std::lround(db * 32.0);
    return static_cast<std::int16_t>(q < -32768 ? -32768 : (q > 32767 ? 32767 : q));
}

}  // namespace sim_nr_rf

int CSimNrRfTest::RssiV7(SSimCallScope& s, const QByteArray& request, std::uint8_t* answer, QString* detail,
                         QString* problem)
{
    ERfTestCmd_StartRssiV7_ReqParam r{};
    QUIL_RxGainInfoV7 gain;
    SRxRouteInfoV7 routes;
    const int begun = Begin(s, request, &r, &gain, &routes, detail, problem);
    if (begun != QUIL_CORE_OK)
        return begun;
    if (r.numFreq > QUIL_LTE_V7_RSSI_FREQS || (r.pathIndex != 0 && r.pathIndex != 1 && r.pathIndex != 3))
        return QUIL_CORE_INVALID_ARGUMENT;
    const int type = HasBand(gain, r.band) ? RxRouteType(routes, r.band, r.rxRoute) : 0;
    if (type == 0 || r.routeKind != (type == 2 ? 3u : 1u)) {
        *detail += QStringLiteral(";band=%1;route=%2;type=%3").arg(r.band).arg(r.rxRoute).arg(type);
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    double dbm = 0;
    if (!sim_nr_rf::RssiDbm(s.profile, &dbm, problem))
        return QUIL_CORE_ERROR;
    // The NR answer, byte by byte: slot k's frequency at 8 + 4k; one path: main and diversity
    // RSSI at 28 + 4k; both paths: path 0 main, path 0 diversity, path 1 main, path 1 diversity
    // at 28 + 8k. The eLNA and search gain bytes (48 or 68 on) stay 0.
    enum { kAnswerBytes = 76, kSlots = 5, kFrequencyAt = 8, kRssiAt = 28 };
    std::memset(answer, 0, kAnswerBytes);
    const std::int16_t main = sim_nr_rf::Q5(dbm);
    const std::int16_t div = sim_nr_rf::Q5(dbm - 1.875);
    const int count = r.numFreq < kSlots ? r.numFreq : kSlots;
    for (int k = 0; k < count; ++k) {
        quilbytes::StoreLe<std::uint32_t>(answer + kFrequencyAt + 4 * k, r.dlFrequency[k]);
        if (r.pathIndex == 3) {
            for (int path = 0; path < 4; ++path)
                quilbytes::StoreLe<std::int16_t>(answer + kRssiAt + 8 * k + 2 * path, path % 2 == 0 ? main : div);
        } else {
            quilbytes::StoreLe<std::int16_t>(answer + kRssiAt + 4 * k, main);
            quilbytes::StoreLe<std::int16_t>(answer + kRssiAt + 4 * k + 2, div);
        }
    }
    *detail += QStringLiteral(";count=%1").arg(count);
    return QUIL_CORE_OK;
}

int CSimNrRfTest::GainSearchV7(SSimCallScope& s, const QByteArray& request, MMRfTestResultRxGainInfoV7* result,
                               QString* detail, QString* problem)
{
    *detail += SimRequestDetail(request);
    const int generation = sim_nr_rf::CheckGeneration(s, detail, problem);
    if (generation != QUIL_CORE_OK)
        return generation;
    ERfTestCmd_GetRxGainInfoV7_ReqParam r{};
    if (!RecordOf(request, &r) || r.ratType != std::uint32_t(kNrRat) || r.powerMode > 1)
        return QUIL_CORE_INVALID_ARGUMENT;
    double dbm = 0;
    if (!sim_nr_rf::RssiDbm(s.profile, &dbm, problem))
        return QUIL_CORE_ERROR;
    std::memset(result, 0, sizeof(*result));
    result->advisedDlPower = sim_nr_rf::Q5(dbm);
    const double rf = std::min(70.0, std::max(0.0, 60.0 + (-60.0 - dbm)));
    result->isBothPath = r.simultaneous;
    if (r.simultaneous == 0) {
        result->onePath[0] = result->onePath[1] = sim_nr_rf::Q5(rf);
    } else {
        for (int i = 0; i < 4; ++i) {
            result->both.gainIdx[i] = 16;
            result->both.gains[i] = sim_nr_rf::Q5(rf);
        }
    }
    return QUIL_CORE_OK;
}
