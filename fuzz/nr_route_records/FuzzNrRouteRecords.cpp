// Feeds arbitrary NR route model records to the NR capability's decoding and the capability
// updater's writers, and an arbitrary RSRP report to the report writers: the input is the
// receive-gain information (6080 bytes, its route table and route frequency range block inside),
// the NR band table (102 bytes), the mixed-RX report (172 bytes), the RSSI result (76 bytes) and
// the gain-search result (28 bytes), zero-filled when short; the input's length (over 12,
// modulo 3) picks whether the RSSI results, the report or the records are read, and the seeds
// end in spare bytes where that brings them to theirs. The RSSI page's model shows the two
// results with the CAL type the RSSI result's first byte picks. Whatever counts the records claim
// (bands, routes of each type, route limits, 4x4 flags), the decoders read only their records
// (each in a heap block of exactly its size) and the continuous RX model is fitted from them
// without reading or writing outside a record. The records, the updater and the page models are
// made once; an input refills the records and empties the updater's route maps.
// An input shorter than that information whose size leaves 4 over a multiple of 5 is the TX
// pages' results instead: the APT record of one route and region (1224 bytes) written into the
// APT page's model and merged back, then a power-detector reading (2 bytes) and a DL frequency
// (4 bytes), each with the failure flag of the byte after it, written into the single-tone and
// forced PUSCH models.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "Controller/CNrBenchCapability.h"
#include "Controller/CNrBenchCore.h"
#include "framework/v7/AptProfileV7.h"
#include "Controller/CNrDataModelCapUpdater.h"
#include "QuilCoreLteV7.h"
#include "Controller/CNrDataModelResponseBuilder.h"
#include "framework/model/JsonModelPath.h"
#include "QuilCoreCapability.h"
#include "fuzz/FuzzQuietLog.h"

static void InitNrModels()
{
    Q_INIT_RESOURCE(NrRadioBench);
}

namespace {

constexpr std::size_t kGainBytes = sizeof(QUIL_RxGainInfoV7);
constexpr std::size_t kTableBytes = sizeof(QUIL_NrBandTable);
constexpr std::size_t kReportBytes = sizeof(QUIL_NrMixRxReport);
constexpr std::size_t kRssiBytes = sizeof(QUIL_NrRssiResult);
constexpr std::size_t kGainSearchBytes = sizeof(MMRfTestResultRxGainInfoV7);
constexpr std::size_t kReportAt = kGainBytes + kTableBytes;
constexpr std::size_t kRssiAt = kReportAt + kReportBytes;
constexpr std::size_t kGainSearchAt = kRssiAt + kRssiBytes;
constexpr std::size_t kInputBytes = kGainSearchAt + kGainSearchBytes;
constexpr std::size_t kFreqBlockAt = 104;
constexpr std::size_t kRouteTableAt = offsetof(QUIL_RxGainInfoV7, gainTable);

QJsonObject Resource(const char* name)
{
    QFile file{QString::fromLatin1(name)};
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The normal RSRP page's report groups with its MIMO type.
QJsonObject ReportModel(const char* mimo)
{
    QJsonObject g1, g2;
    for (const char* c : {"RSRP0", "RSRP1", "RSSI0", "RSSI1", "BadBLK", "GoodBLK", "TotalBLK", "BLER"})
        g1.insert(QLatin1String(c), QJsonObject());
    for (const char* c : {"RSRP0", "RSRP1", "RSRP2", "RSRP3", "RSSI0", "RSSI1", "RSSI2", "RSSI3", "BadBLK", "GoodBLK",
                          "TotalBLK", "BLER"})
        g2.insert(QLatin1String(c), QJsonObject());
    const QJsonObject mimoType{{QStringLiteral("trait"), QJsonObject{{QStringLiteral("dataType"), QStringLiteral("list")},
                                                                     {QStringLiteral("value"), QJsonArray{"2x2", "4x4"}}}}};
    const QJsonObject group1{{QStringLiteral("groupType"), 1},
                             {QStringLiteral("memberProperty"), QJsonObject{{QStringLiteral("mimoType"), mimoType}}},
                             {QStringLiteral("memberValue"), QJsonObject{{QStringLiteral("mimoType"), QLatin1String(mimo)}}}};
    const QJsonObject response{
        {QStringLiteral("group1"), QJsonObject{{QStringLiteral("instanceList"), QJsonArray()}, {QStringLiteral("memberProperty"), g1}}},
        {QStringLiteral("group2"), QJsonObject{{QStringLiteral("instanceList"), QJsonArray()}, {QStringLiteral("memberProperty"), g2}}}};
    return QJsonObject{{QStringLiteral("modelName"), QStringLiteral("RSRP Normal Mode")},
                       {QStringLiteral("cmdIf"), QJsonObject{{QStringLiteral("request"), QJsonObject{{QStringLiteral("group1"), group1}}},
                                                             {QStringLiteral("response"), response}}}};
}

// The results the TX pages get from the target, in their models.
void TxResults(const std::uint8_t* data, std::size_t size, const QJsonObject& apt, const QJsonObject& tone,
               const QJsonObject& pusch)
{
    SAptProfileRecord record;
    std::memset(&record, 0, sizeof(record));
    std::memcpy(&record, data, std::min(size, sizeof(record)));
    const std::string page = AptProfileDataModelV7(apt, record);
    BuildAptProfileRecordV7(record, QJsonDocument::fromJson(QByteArray::fromStdString(page)).object());

    std::uint8_t rest[8] = {};
    if (size > sizeof(record))
        std::memcpy(rest, data + sizeof(record), std::min(size - sizeof(record), sizeof(rest)));
    std::int16_t pd = 0;
    std::uint32_t dl = 0;
    std::memcpy(&pd, rest, sizeof(pd));
    std::memcpy(&dl, rest + 3, sizeof(dl));
    QJsonObject toneModel = tone;
    CNrBenchCore::WritePdValue(toneModel, rest[2] & 1, QStringLiteral("pd"), pd);
    QJsonObject puschModel = pusch;
    CNrBenchCore::WriteDlFrequency(puschModel, rest[7] & 1, QStringLiteral("dl"), dl);
}

// What an input fills: each record in a heap block of exactly its size, made once, so a read
// past a record still lands outside its block and no input pays for the allocations.
struct SInput {
    std::unique_ptr<std::uint8_t[]> gain = std::make_unique<std::uint8_t[]>(kGainBytes);
    std::unique_ptr<QUIL_NrBandTable> bandTable = std::make_unique<QUIL_NrBandTable>();
    std::unique_ptr<QUIL_NrMixRxReport> report = std::make_unique<QUIL_NrMixRxReport>();
    std::unique_ptr<SRxRouteInfoV7> routes = std::make_unique<SRxRouteInfoV7>();
    std::vector<std::uint8_t> details = std::vector<std::uint8_t>(std::size_t(QUIL_LTE_V7_DETAIL_BYTES), 0);
    std::vector<std::uint8_t> paired = std::vector<std::uint8_t>(std::size_t(QUIL_NR_ROUTE_DETAIL_BYTES), 0);
};

SInput& Input()
{
    static SInput input;
    return input;
}

// The input's bytes over and over: copies of what is already filled, doubling each time.
void Repeat(std::vector<std::uint8_t>& out, const std::uint8_t* data, std::size_t size)
{
    std::size_t filled = std::min(size, out.size());
    std::memcpy(out.data(), data, filled);
    while (filled < out.size()) {
        const std::size_t n = std::min(filled, out.size() - filled);
        std::memcpy(out.data() + filled, out.data(), n);
        filled += n;
    }
}

// Every seventh byte of the input, round and round. Not instrumented for coverage: this is the
// harness's own filling, 20,402 steps an input, and none of it is code under test.
#if defined(__clang__)
__attribute__((no_sanitize("coverage")))
#endif
void Stride7(std::vector<std::uint8_t>& out, const std::uint8_t* data,
                                                      std::size_t size)
{
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = data[(i * 7) % size];
}

// The updater reads the target through the records above; made once. Its route maps are built
// from the records on first use, and emptied for every input by setting the band table again.
CNrDataModelCapUpdater& Updater()
{
    static CNrDataModelCapUpdater updater = [] {
        CNrDataModelCapUpdater::SSource source;
        source.bands = [](int isTx, std::vector<CNrBenchCapability::SBandEntry>* out) {
            *out = CNrBenchCapability::DecodeBandList(Input().gain.get(), *Input().bandTable, isTx);
            return true;
        };
        source.freqBlock = [](std::vector<std::uint8_t>* out) {
            const std::uint8_t* gain = Input().gain.get();
            out->assign(gain + kFreqBlockAt, gain + kFreqBlockAt + CNrBenchCapability::kFreqBlockBytes);
            return true;
        };
        source.rxRoutes = [](std::vector<CNrBenchCapability::SRxRoute>* out) {
            *out = CNrBenchCapability::DecodeRxRoutes(*Input().routes);
            return true;
        };
        source.txRoutes = [](std::vector<CNrBenchCapability::STxRoute>* out) {
            *out = CNrBenchCapability::DecodeTxRoutes(*Input().routes);
            return true;
        };
        // The route details and the paired TX route record: the input's bytes over and over.
        source.rxRouteDetails = [](std::vector<CNrBenchCapability::SRxRoute>* out) {
            *out = CNrBenchCapability::DecodeRxRoutes(*Input().routes);
            CNrBenchCapability::AddRxDetails(out, Input().details, Input().paired);
            return true;
        };
        source.txRouteDetails = [](std::vector<CNrBenchCapability::STxRoute>* out) {
            *out = CNrBenchCapability::DecodeTxRoutes(*Input().routes);
            CNrBenchCapability::AddTxDetails(out, Input().details);
            return true;
        };
        source.gainEntry = [](int powerMode, std::vector<std::uint8_t>* out) {
            const std::size_t at = std::size_t(powerMode == 0 ? 4256 : 4866);
            out->assign(Input().gain.get() + at, Input().gain.get() + at + 84);
            return true;
        };
        return CNrDataModelCapUpdater(source);
    }();
    return updater;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The writers log every record and path they touch: the search needs none of it.
    static const bool once = (InitNrModels(), FuzzQuietLog(), true);
    (void)once;
    static const QJsonObject table = Resource(":/Nr3gpp.json");
    static const QJsonObject contRx = Resource(":/NrContRxV7.json");
    static const QJsonObject rssi = Resource(":/NrRssiV7.json");
    static const QJsonObject tone = Resource(":/NrSingleToneTxV7.json");
    static const QJsonObject apt = Resource(":/NrAptProfileV7.json");
    static const QJsonObject pusch = Resource(":/NrPuschTxForceModeV7.json");
    if (size % 5 == 4 && size < kGainBytes) {
        TxResults(data, size, apt, tone, pusch);
        return 0;
    }
    // The input's whole length picks one piece of work: the RSSI page's results (0), the report
    // rows (1) or the records' decoding and a page's fitting (2). Each is a page model's worth
    // of writes; all three made an input three times as slow. Twelve bytes more or less keep the
    // choices below, which the length up to the records' end makes.
    const int piece = int(size / 12 % 3);
    if (size > kInputBytes)
        size = kInputBytes;
    const bool success = size % 2 == 0;
    static const CNrDataModelResponseBuilder builder;

    if (piece == 0) {
        // The RSSI page's measurement and gain calculation, failed or not by the input's length.
        // The page's model for each CAL type (the RSSI result's first byte), made once.
        QUIL_NrRssiResult rssiResult{};
        if (size > kRssiAt)
            std::memcpy(&rssiResult, data + kRssiAt, std::min(size - kRssiAt, kRssiBytes));
        MMRfTestResultRxGainInfoV7 gainSearch{};
        if (size > kGainSearchAt)
            std::memcpy(&gainSearch, data + kGainSearchAt, size - kGainSearchAt);
        static const auto withCalType = [](const char* calType) {
            QJsonObject model = rssi;
            QJsonObject cmdIf = model.value(QStringLiteral("cmdIf")).toObject();
            QJsonObject request = cmdIf.value(QStringLiteral("request")).toObject();
            QJsonObject group1 = request.value(QStringLiteral("group1")).toObject();
            group1.insert(QStringLiteral("memberValue"), QJsonObject{{QStringLiteral("calType"), QLatin1String(calType)}});
            request.insert(QStringLiteral("group1"), group1);
            cmdIf.insert(QStringLiteral("request"), request);
            model.insert(QStringLiteral("cmdIf"), cmdIf);
            return model;
        };
        static const QJsonObject rssiModels[] = {withCalType("Partial-On Path0"), withCalType("Partial-On Path1"),
                                                 withCalType("Simultaneously")};
        QJsonObject rssiModel = rssiModels[rssiResult.reserved0[0] % 3];
        builder.UpdateRssiResultV7(rssiModel, rssiResult, success);
        builder.UpdateRssiGainCalculatorResultV7(rssiModel, gainSearch, !success);
        return 0;
    }

    SInput& in = Input();
    if (piece == 1) {
        // The report rows of both pages (the normal page's MIMO type and the fetch's success by
        // the input's length), then the clean.
        std::memset(in.report.get(), 0, kReportBytes);
        if (size > kReportAt)
            std::memcpy(in.report.get(), data + kReportAt, std::min(size - kReportAt, kReportBytes));
        static const QJsonObject rsrp2x2 = ReportModel("2x2");
        static const QJsonObject rsrp4x4 = ReportModel("4x4");
        QJsonObject rsrp = size % 4 < 2 ? rsrp2x2 : rsrp4x4;
        builder.UpdateMixRxNormalResultV7(rsrp, *in.report, success);
        builder.UpdateMixRxResultV7(rsrp, *in.report, !success);
        builder.CleanMixRxReportV7(rsrp);
        return 0;
    }

    std::memset(in.gain.get(), 0, kGainBytes);
    if (size > 0)
        std::memcpy(in.gain.get(), data, size < kGainBytes ? size : kGainBytes);
    std::memset(in.bandTable.get(), 0, kTableBytes);
    if (size > kGainBytes)
        std::memcpy(in.bandTable.get(), data + kGainBytes, std::min(size - kGainBytes, kTableBytes));
    std::memcpy(in.routes.get(), in.gain.get() + kRouteTableAt, sizeof(SRxRouteInfoV7));
    if (size > 0) {
        Repeat(in.details, data, size);
        Stride7(in.paired, data, size);
    } else {
        std::fill(in.details.begin(), in.details.end(), 0);
        std::fill(in.paired.begin(), in.paired.end(), 0);
    }

    CNrDataModelCapUpdater& updater = Updater();
    updater.Set3gppDataModel(table);
    // One page's fitting an input, picked by the input's size: each walks the same records, and
    // fitting all three made every input three times as slow.
    switch (size % 3) {
    case 0: {
        QJsonObject model = contRx;
        updater.UpdateContRxV7(model);
        break;
    }
    case 1: {
        QJsonObject model = rssi;
        updater.UpdateRssiV7(model);
        break;
    }
    default: {
        QJsonObject model = tone;
        updater.UpdateSingleToneTxV7(model);
        break;
    }
    }
    QJsonArray bands;
    updater.GetBandList(bands, SBandFilterV7{true, true, false});
    updater.GetTxFrequencyJsonObjectPair(bands, true, true);
    return 0;
}
