// Feeds arbitrary target results to the C2K result writers: the AFC data of every layout (a slope
// word of 0 included), the temperature ADC tables and readings, the NSFT frame counts, the
// register reads, the RSSI read-outs, the RX and TX gain reports and the power-detector reading,
// the FHC result tables and the calibration pages' band records (DPD, TPC and FHC of every
// layout, RX path loss, MIPI; each written into the model and built back from it), each record
// filled with the input's bytes over and over; and the AFC page's calculator over two arbitrary
// DACs and errors.
// Input: result bytes (at least 8; the first chooses the writer: 11 + 12 n the calibration page
// n), then optionally a 0 byte and the page model as JSON (a model with every member the test
// writers fill when absent).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "Controller/CC2kAfcCalculator.h"
#include "Controller/CC2kCoreCmdBuilder.h"
#include "Controller/CC2kDataModelResponseBuilder.h"
#include "Controller/CC2kTestItems.h"
#include "fuzz/FuzzJsonPage.h"
#include "fuzz/FuzzQuietLog.h"

namespace {

constexpr std::size_t kMaxInputSize = 64 * 1024;

// The record filled with the result bytes, repeated.
template <typename T>
T Filled(const std::uint8_t* bytes, std::size_t size)
{
    T record;
    auto* out = reinterpret_cast<unsigned char*>(&record);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out[i] = bytes[i % size];
    return record;
}

QJsonObject Member()
{
    return QJsonObject{{QStringLiteral("trait"), QJsonObject{{QStringLiteral("defaultValue"), QString()}}}};
}

// Every member the writers fill, in the groups they fill them.
QJsonObject FullModel()
{
    QJsonObject g1, g2, g3, g4;
    for (const char* m : {"initAfcdac", "slope", "capId", "c0", "c1", "c2", "c3", "adc", "adc2", "totalFrames", "badFrames",
                          "fer", "pdValue", "bsiData", "mainRssi", "divRssi", "secondRssi"})
        g1.insert(QLatin1String(m), Member());
    for (int i = 0; i < 8; ++i) {
        for (QJsonObject* g : {&g2, &g3}) {
            g->insert(QStringLiteral("adc%1").arg(i), Member());
            g->insert(QStringLiteral("temp%1").arg(i), Member());
        }
    }
    for (const char* m : {"mipiData", "rfMode", "pathBitmap", "pgaIndex", "lnaIndex", "eLnaIndex", "mLnaIndex", "digitalGain",
                          "rfGain", "pathLoss", "wideBandPower", "inBandPower", "rssi", "dcEstI", "dcEstQ", "opMode", "paIndex",
                          "powerDetectorIndex", "pgaMode", "desiredTxGain", "targetGain", "paGain", "pgaGain", "pdGain",
                          "couplerLossGain", "backOffGain", "compensation", "powerDetectorValue"})
        g2.insert(QLatin1String(m), Member());
    g3.insert(QStringLiteral("itemCount"), Member());
    g4.insert(QStringLiteral("bpiData"), Member());
    const auto group = [](const QJsonObject& members) { return QJsonObject{{QStringLiteral("memberProperty"), members}}; };
    QJsonObject data;
    QJsonObject rssi, pd;
    for (int s = 0; s < 8; ++s) {
        rssi.insert(QStringLiteral("rssi%1").arg(s), Member());
        pd.insert(QStringLiteral("pd%1").arg(s), Member());
    }
    data.insert(QStringLiteral("group10"), group(rssi));
    data.insert(QStringLiteral("group11"), group(pd));
    return QJsonObject{{QStringLiteral("cmdIf"),
                        QJsonObject{{QStringLiteral("response"),
                                     QJsonObject{{QStringLiteral("group1"), group(g1)}, {QStringLiteral("group2"), group(g2)},
                                                 {QStringLiteral("group3"), group(g3)}, {QStringLiteral("group4"), group(g4)}}}}},
                       {QStringLiteral("calDataIf"), QJsonObject{{QStringLiteral("data"), data}}}};
}

// n records filled with the result bytes, on the heap (the largest band records are 49 kB).
template <typename T>
std::vector<T> FilledRecords(const std::uint8_t* bytes, std::size_t size, int n)
{
    std::vector<T> records(static_cast<std::size_t>(n));
    auto* out = reinterpret_cast<unsigned char*>(records.data());
    for (std::size_t i = 0; i < sizeof(T) * records.size(); ++i)
        out[i] = bytes[i % size];
    return records;
}

// The calibration pages' writers, and their builders back from the same model into the records
// (selections within the records, as the core passes them).
void CalibrationPage(int page, QJsonObject& model, const std::uint8_t* data, std::size_t bytes)
{
    const CC2kDataModelResponseBuilder writer;
    const CC2kCoreCmdBuilder builder;
    const int pathNum = 1 + data[1] % 3;
    const int tempIndex = data[2] % 8;
    const int powerMode = data[3] % 2;
    switch (page % 10) {
    case 0:
        writer.GetFhcResultDataModel(model, Filled<C2kTestFhcResult>(data, bytes));
        break;
    case 1: {
        std::vector<QUIL_C2K_DpdRecord> d = FilledRecords<QUIL_C2K_DpdRecord>(data, bytes, 2);
        writer.GetDpdDataModelV3(model, d.data(), (data[2] & 0x80) != 0);
        builder.GetUpdatedDpdCalDataV3(d.data(), model);
        break;
    }
    case 2: {
        std::vector<QUIL_C2K_TpcV1> t = FilledRecords<QUIL_C2K_TpcV1>(data, bytes, 2);
        std::vector<QUIL_C2K_TpcDcDcV1> b = FilledRecords<QUIL_C2K_TpcDcDcV1>(data, bytes, 2);
        writer.GetTpcDataModelV3(model, t.data(), b.data());
        writer.GetFhcDataModelV3(model, t.data());
        builder.GetUpdatedTpcCalDataV3(t.data(), model);
        builder.GetUpdatedTpcPaBiasDataV3(b.data(), model);
        builder.GetUpdatedFhcDataV3(t.data(), model);
        break;
    }
    case 3: {
        std::vector<C2kTpcDataV1> d = FilledRecords<C2kTpcDataV1>(data, bytes, 1);
        writer.GetTpcDataModelV1(model, d[0]);
        writer.GetFhcDataModelV1(model, d[0]);
        builder.GetUpdatedTpcCalDataV1(d.data(), model);
        builder.GetUpdatedFhcDataV1(d.data(), model);
        break;
    }
    case 4: {
        std::vector<C2kTpcDataV0> d = FilledRecords<C2kTpcDataV0>(data, bytes, 1);
        writer.GetTpcDataModelV0(model, d[0]);
        writer.GetFhcDataModelV0(model, d[0]);
        builder.GetUpdatedTpcCalDataV0(d.data(), model);
        builder.GetUpdatedFhcDataV0(d.data(), model);
        break;
    }
    case 5: {
        std::vector<C2kRxPathLossDataV0> d = FilledRecords<C2kRxPathLossDataV0>(data, bytes, 1);
        writer.GetRxPathlossDataModelV0(model, d[0], pathNum);
        builder.GetUpdatedRxPathlossDataV0(d.data(), model, pathNum);
        break;
    }
    case 6: {
        std::vector<QUIL_C2K_PathLossOld> d = FilledRecords<QUIL_C2K_PathLossOld>(data, bytes, 6);
        writer.GetRxPathlossDataModelV1(model, d.data(), pathNum, tempIndex, powerMode);
        builder.GetUpdatedRxPathlossDataV1(d.data(), model, pathNum, tempIndex, powerMode);
        break;
    }
    case 7: {
        std::vector<QUIL_C2K_PathLossV1> d = FilledRecords<QUIL_C2K_PathLossV1>(data, bytes, 3);
        writer.GetRxPathlossDataModelV3(model, d.data(), pathNum, tempIndex, powerMode);
        builder.GetUpdatedRxPathlossDataV3(d.data(), model, pathNum, tempIndex, powerMode);
        break;
    }
    default: {
        std::vector<C2kTestResultMIPIData> d = FilledRecords<C2kTestResultMIPIData>(data, bytes, 1);
        writer.GetMipiDataModel(model, d[0]);
        builder.GetMipiCalDataCmd(d.data(), model);
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (FuzzQuietLog(), true);
    (void)quiet;
    if (size < 8 || size > kMaxInputSize)
        return 0;
    std::size_t resultSize = 0;
    while (resultSize < size && data[resultSize] != 0)
        ++resultSize;
    // A leading 0 byte still gives a result of that byte.
    const std::size_t bytes = resultSize == 0 ? 1 : resultSize;
    static const QJsonObject full = FullModel();
    QJsonObject model = full;
    if (resultSize + 1 < size) {
        QJsonObject read;
        if (!FuzzReadJsonPage(data + resultSize + 1, size - resultSize - 1, &read))
            return 0;
        if (!read.isEmpty())
            model = read;
    }
    const CC2kDataModelResponseBuilder builder;
    const std::uint32_t word = Filled<std::uint32_t>(data, bytes);
    switch (data[0] % 12) {
    case 0:
        builder.GetAfcDataModelV0(model, Filled<QUIL_C2K_AfcBlock>(data, bytes));
        break;
    case 1:
        builder.GetAfcDataModelV1(model, Filled<QUIL_C2K_AfcBlock>(data, bytes), Filled<QUIL_C2K_AfcCoefBlock>(data, bytes));
        break;
    case 2:
        builder.GetAfcDataModelV3(model, Filled<QUIL_C2K_AfcV1>(data, bytes));
        break;
    case 3:
        builder.GetTadcDataModel(model, Filled<QUIL_C2K_TadcBlock>(data, bytes));
        break;
    case 4:
        builder.GetTadcDataModelV2(model, Filled<QUIL_C2K_TadcBlock>(data, bytes), Filled<QUIL_C2K_TadcBlock>(data + 1, bytes > 1 ? bytes - 1 : 1));
        break;
    case 5:
        builder.GetTadcDataModelV3(model, Filled<C2kTadcTableV3>(data, bytes));
        break;
    case 6:
        builder.GetTadcMeasureDataModelV2(model, QString::number(Filled<std::uint16_t>(data, bytes)), QStringLiteral("Error"));
        break;
    case 7: {
        C2kNsftFerResult fer = Filled<C2kNsftFerResult>(data, bytes);
        fer.fer = CC2kTestItems::FrameErrorRate(fer.badFrames, fer.totalFrames);
        builder.GetNsftFerDataModel(model, fer);
        break;
    }
    case 8:
        builder.GetBsiReadDataModel(model, word);
        builder.GetMipiReadDataModel(model, word);
        builder.GetBpiReadDataModel(model, word);
        builder.GetSelfCalItemCountDataModel(model, int(word));
        break;
    case 9: {
        const C2kTestResultRxGain rx = Filled<C2kTestResultRxGain>(data, bytes);
        builder.GetRxGainDataModel(model, &rx);
        // The RX page's RSSI read-outs, as the measurement's texts of three readings.
        struct SRssi {
            double main, diversity, second;
        };
        const SRssi r = Filled<SRssi>(data, bytes);
        const QString rssi[3] = {QString::number(r.main, 'f', 5), QString::number(r.diversity, 'f', 5),
                                 QString::number(r.second, 'f', 5)};
        builder.GetRssiDataModel(model, rssi);
        break;
    }
    case 10: {
        const C2kTestResultTxGain tx = Filled<C2kTestResultTxGain>(data, bytes);
        builder.GetTxGainDataModel(model, &tx);
        builder.GetPdValueDataModel(model, QString::number(Filled<double>(data, bytes), 'f', 5));
        break;
    }
    default:
        CalibrationPage(data[0] / 12, model, data, bytes);
        break;
    }
    struct SErrors {
        double first, second;
    };
    const SErrors errors = Filled<SErrors>(data, bytes);
    CC2kAfcCalculator::Evaluate(Filled<std::int16_t>(data, bytes), Filled<std::int16_t>(data + 1, bytes > 1 ? bytes - 1 : 1),
                                errors.first, errors.second);
    return 0;
}
