// One RSRP/RSRQ report poll as the LTE core runs it on a page model that already holds 20,000
// report rows (a long run): parse the page's model text, append the rows of a full report (10)
// and serialise the model, against a raw QJsonDocument parse and serialise of the same text.
// The rows go in with the group taken out of the model once, so the poll costs a few copies of
// the model beyond the baseline and stays flat in the number of cells written.
#include "support/BenchFigures.h"
#include "support/ReportRows.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <tuple>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "Controller/CLteDataModelResponseBuilderV7.h"

namespace {

constexpr double kRatioLimit = 1.5;
constexpr int kRows = 20000;

std::string& ModelText()
{
    static std::string text = [] {
        QFile file(QStringLiteral(QUIL_V7_MODEL));
        file.open(QIODevice::ReadOnly);
        QJsonObject model = QJsonDocument::fromJson(file.readAll()).object();
        // The 2x2 table of the first carrier with kRows rows.
        model = bench::WithReportRows(model, kRows);
        return QJsonDocument(model).toJson(QJsonDocument::Compact).toStdString();
    }();
    return text;
}

ERfTestResultGetMixRxRpt_CaMode_V5 FullReport()
{
    ERfTestResultGetMixRxRpt_CaMode_V5 report{};
    report.reportNum = QUIL_LTE_MIX_RX_REPORTS;
    for (int path = 0; path < 4; ++path)
        for (int i = 0; i < QUIL_LTE_MIX_RX_REPORTS; ++i) {
            report.rsrp[path][i] = static_cast<std::int16_t>(-128 * 90 - i);
            report.rsrq[path][i] = static_cast<std::int16_t>(-128 * 10);
            report.rssi[path][i] = static_cast<std::int16_t>(-128 * 60);
        }
    report.goodBlk = 1000;
    report.badBlk = 5;
    return report;
}

void BM_Poll(benchmark::State& state)
{
    const QByteArray text = QByteArray::fromStdString(ModelText());
    const ERfTestResultGetMixRxRpt_CaMode_V5 report = FullReport();
    const CLteDataModelResponseBuilderV7 builder;
    for (auto _ : state) {
        QJsonObject model = QJsonDocument::fromJson(text).object();
        builder.RsrpRsrqRxResultUpdateV7(model, report);
        benchmark::DoNotOptimize(QJsonDocument(model).toJson(QJsonDocument::Compact));
    }
}

void BM_RawParseSerialise(benchmark::State& state)
{
    const QByteArray text = QByteArray::fromStdString(ModelText());
    for (auto _ : state) {
        const QJsonObject model = QJsonDocument::fromJson(text).object();
        benchmark::DoNotOptimize(QJsonDocument(model).toJson(QJsonDocument::Compact));
    }
}

BENCHMARK(BM_RawParseSerialise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Poll)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    std::printf("model: %zu bytes, %d rows\n", ModelText().size(), kRows);
    return bench::RunPairedFigures(argc, argv,
                                   {{"ratio poll/raw parse+serialise", "BM_Poll", "BM_RawParseSerialise", kRatioLimit}});
}
