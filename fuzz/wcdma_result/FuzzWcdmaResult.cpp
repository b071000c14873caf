// Feeds arbitrary target results and counts to the WCDMA result writers: the AFC data (initial
// DAC, slope word, cap ID) into the page by the WCDMA core's writer and by the general core's
// writers of every RAT index, the eight ADC values, a measured ADC and frequency error, the AFC
// evaluation of two arbitrary measurements on an arbitrary band, a sweep table grown by up to 15
// rows and cleaned again, and the receive pages' answers (the RSSI lists of both layouts with
// their arbitrary counts, the one-channel RSSI answers and the RX gain calculation, the RSCP cell
// table with its count, the path-loss pages of interfaces 1 to 3 with arbitrary RX capability
// counts), each record filled with the input's bytes over and over. Input: 40 bytes of results
// (zero-filled when short), then optionally the page model as JSON (an AFC, TADC, sweep and RSSI
// model with every member the writers fill when absent; the seeds carry the fitted RSSI, RSCP and
// path-loss models of the example handsets). The input's size modulo 5 picks the page: the AFC
// and TADC page (0), the path-loss pages (1), the RSSI page (2), the RSCP table (3) or the sweep
// (4); the seeds end in blanks after their model where that brings them to their page.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "Controller/CWcdmaDataModelResponseBuilder.h"
#include "Controller/CWcdmaTestItems.h"
#include "QuilCoreWcdmaRx.h"
#include "framework/afc/CGeneralCoreAfcRelay.h"
#include "framework/model/JsonModelPath.h"
#include "fuzz/FuzzJsonPage.h"
#include "fuzz/FuzzQuietLog.h"

namespace {

constexpr std::size_t kResultSize = 40;
constexpr std::size_t kMaxInputSize = 64 * 1024;

struct SResults {
    std::int16_t initAfcDac;
    std::int32_t slope;
    std::int32_t capId;
    std::uint16_t adc[8];
    std::int32_t band;
    std::int16_t dac1, dac2, error1, error2;
    std::uint8_t rows;  // sweep rows to append (its low 4 bits)
    std::uint8_t select;
};

QJsonObject Member(const QString& defaultValue)
{
    return QJsonObject{{QStringLiteral("trait"), QJsonObject{{QStringLiteral("defaultValue"), defaultValue}}}};
}

// A model with every member the writers fill: the AFC page's groups, the TADC members and the
// sweep table's columns.
QJsonObject FullModel(bool afc1)
{
    QJsonObject r1;
    for (const char* m : {"initAfcdac", "slope", "capId", "adc"})
        r1.insert(QLatin1String(m), Member(QString()));
    for (const char* m : {"capID", "afcDac", "freqError"})
        r1.insert(QLatin1String(m), QJsonObject());
    for (const char* m : {"uarfcn", "rssiM", "rssiD", "usedGainM", "usedGainD", "lnaModeM", "lnaModeD", "eLnaStatusM",
                          "eLnaStatusD", "rfGainM", "rfGainD", "digGainM", "digGainD"})
        r1.insert(QLatin1String(m), Member(QString()));
    r1.insert(QStringLiteral("dlFrequency"), Member(QString()));
    r1.insert(QStringLiteral("rssi"), Member(QString()));
    QJsonObject r2;
    for (const char* m : {"freqError1", "freqError2", "adc0", "adc1", "adc2", "adc3", "adc4", "adc5", "adc6", "adc7",
                          "rfGainM", "rfGainD", "digGainM", "digGainD", "downlinkPower", "calcStatus"})
        r2.insert(QLatin1String(m), Member(QString()));
    const QJsonObject request{
        {QStringLiteral("group1"),
         QJsonObject{{QStringLiteral("memberValue"),
                      QJsonObject{{QStringLiteral("afcSelect"), afc1 ? QStringLiteral("AFC1") : QStringLiteral("AFC2")},
                                  {QStringLiteral("antenna"), afc1 ? QStringLiteral("Main") : QStringLiteral("Diversity")}}}}}};
    const QJsonObject response{
        {QStringLiteral("group1"), QJsonObject{{QStringLiteral("memberProperty"), r1},
                                               {QStringLiteral("instanceList"), QJsonArray()},
                                               {QStringLiteral("memberValue"), QJsonObject{{QStringLiteral("rfGainM"), QStringLiteral("1.5")}}}}},
        {QStringLiteral("group2"), QJsonObject{{QStringLiteral("memberProperty"), r2}}}};
    return QJsonObject{{QStringLiteral("cmdIf"), QJsonObject{{QStringLiteral("request"), request},
                                                             {QStringLiteral("response"), response}}}};
}

// A record filled with the input's bytes over and over (zero without input).
template <typename Record>
Record Filled(const std::uint8_t* data, std::size_t size)
{
    Record record;
    auto* out = reinterpret_cast<std::uint8_t*>(&record);
    if (size == 0) {
        std::memset(out, 0, sizeof record);
        return record;
    }
    // Copies of what is already filled, doubling each time: a byte-by-byte loop here was a good
    // part of an input's time.
    std::size_t filled = size < sizeof record ? size : sizeof record;
    std::memcpy(out, data, filled);
    while (filled < sizeof record) {
        const std::size_t n = filled < sizeof record - filled ? filled : sizeof record - filled;
        std::memcpy(out + filled, out, n);
        filled += n;
    }
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInputSize)
        return 0;
    // The writers log every result and the whole model; the search needs none of it.
    static const bool quiet = (FuzzQuietLog(), true);
    (void)quiet;
    std::uint8_t bytes[kResultSize] = {};
    if (size > 0)
        std::memcpy(bytes, data, size < kResultSize ? size : kResultSize);
    SResults r{};
    std::size_t at = 0;
    const auto take = [&](auto* field) {
        std::memcpy(field, bytes + at, sizeof *field);
        at += sizeof *field;
    };
    take(&r.initAfcDac);
    take(&r.slope);
    take(&r.capId);
    for (std::uint16_t& adc : r.adc)
        take(&adc);
    take(&r.band);
    take(&r.dac1);
    take(&r.dac2);
    take(&r.error1);
    take(&r.error2);
    take(&r.rows);
    take(&r.select);

    QJsonObject page;
    if (size > kResultSize && !FuzzReadJsonPage(data + kResultSize, size - kResultSize, &page))
        return 0;
    if (page.isEmpty())
        page = FullModel((r.select & 1) != 0);

    const CWcdmaDataModelResponseBuilder builder;
    CWcdmaTestItems::SAfcValues values;
    QString message;
    (void)CWcdmaTestItems::Evaluate({r.band, r.dac1, r.dac2, r.error1, r.error2}, &values, &message);

    // The input's size picks one page's writers (the AFC and TADC page, the path-loss pages, the
    // RSSI page, the RSCP table or the sweep), so each run is short; the mutations move every seed
    // through all of them. Running them all made an input several times as slow, most of it
    // spent copying the page model for each writer.
    switch (size % 5) {
    case 0: {
        const SWcdmaAfcData afc{r.initAfcDac, r.slope, r.capId};
        (void)builder.GetAfcCalDataModel(page, afc);
        (void)builder.GetAfcFreqErrorDataModel(page, QString::number(r.error1));
        std::array<std::uint16_t, 8> adc{};
        std::memcpy(adc.data(), r.adc, sizeof r.adc);
        (void)builder.GetTadcDataModel(page, adc);
        (void)builder.GetTadcMeasureDataModel(page, QString::number(r.adc[0]));
        // The general core's writers of every RAT index (the select byte's low bits).
        switch (r.select % 3) {
        case 0:
            (void)CGeneralCoreAfcRelay::GetMmrfAfcDataModelGsm(page, std::uint16_t(r.initAfcDac), r.slope,
                                                               std::int32_t(r.capId));
            break;
        case 1:
            (void)CGeneralCoreAfcRelay::GetMmrfAfcDataModelWcdma(page, std::uint16_t(r.initAfcDac), r.slope,
                                                                 std::int32_t(r.capId));
            break;
        default:
            (void)CGeneralCoreAfcRelay::GetMmrfAfcDataModelLte(page, std::uint16_t(r.initAfcDac), r.slope,
                                                               std::int32_t(r.capId));
            break;
        }
        break;
    }
    case 1: {
        // The path-loss pages of interfaces 1 to 3, with the band's RX capability counts from the
        // input.
        CWcdmaDataModelResponseBuilder::SRxPathCaps caps;
        caps.elnaType = r.select % 7;
        caps.hpmModes = r.rows;
        caps.lpmModesLess3 = std::uint8_t(r.adc[0]);
        caps.tableVariant = r.select >> 7;
        const URfPathlossV3 v3 = Filled<URfPathlossV3>(data, size);
        builder.UpdatePathlossDataModelV3(page, v3, caps);
        builder.UpdateRxdPathlossDataModelV5(page, v3, caps);
        builder.UpdatePathlossDataModelV7(page, Filled<URfPathlossV7>(data, size));
        break;
    }
    case 2:
        builder.UpdateRssiResult(page, Filled<URfTestResultRSSI>(data, size));
        builder.UpdateRssiElnaResult(page, Filled<URfTestResultELNARSSI>(data, size));
        builder.UpdateRssiResultV3(page, Filled<URfTestResultRssiV3>(data, size));
        builder.UpdateRssiResultV7(page, Filled<URfTestResultRssiV7>(data, size));
        builder.UpdateRxGainCalculationResult(page, Filled<URfTestResultRxGainCalc>(data, size));
        break;
    case 3:
        // The RSCP cell table: a cell count beyond the answer's 32 cells is bounded.
        (void)builder.GetRscpDataModel(page, Filled<URfTestResultRscp>(data, size));
        break;
    default:
        // Every row of a sweep takes the same path through the append and the clean, and each
        // copies the growing page model: 16 rows at most show all a longer sweep would.
        for (int i = 0; i < (r.rows & 15); ++i)
            builder.AppendAfcSweepResult(page, QString::number(r.capId), QString::number(r.dac1 + i),
                                         QString::number(r.error2));
        builder.CleanAfcSweepResult(page);
        break;
    }
    return 0;
}
