// Feeds arbitrary target results and counts to the GSM result writers: an AFC answer (bursts,
// frequency error, variance) into the AFC page and as sweep rows grown by an arbitrary count (16
// at most) and cleaned again, the AFC values (initial DAC, inverse slope, cap ID) into the page,
// the two-point evaluation of two arbitrary measurements on an arbitrary band, and the slope text
// read back.
// Input: 28 bytes of results (zero-filled when short), then optionally the page model as JSON
// (the AFC and sweep models' members the writers fill when absent).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "Controller/CGsmAfcEvaluation.h"
#include "Controller/CGsmDataModelCapUpdater.h"
#include "Controller/CGsmDataModelResponseBuilder.h"
#include "fuzz/FuzzJsonPage.h"

namespace {

constexpr std::size_t kResultSize = 28;
constexpr std::size_t kMaxInputSize = 64 * 1024;

QJsonObject Member()
{
    return QJsonObject{{QStringLiteral("trait"), QJsonObject{{QStringLiteral("defaultValue"), QString()}}}};
}

QJsonObject FullModel()
{
    QJsonObject r1;
    for (const char* m : {"initAfcdac", "slope", "capId"})
        r1.insert(QLatin1String(m), Member());
    for (const char* m : {"afcDac", "freqOffset", "fcbOkNum", "deviation"})
        r1.insert(QLatin1String(m), QJsonObject());
    QJsonObject r2;
    for (const char* m : {"afcDac", "fbDetection", "freqError", "deviation"})
        for (const char* n : {"1", "2"})
            r2.insert(QLatin1String(m) + QLatin1String(n), Member());
    const QJsonObject response{
        {QStringLiteral("group1"),
         QJsonObject{{QStringLiteral("memberProperty"), r1}, {QStringLiteral("instanceList"), QJsonArray()}}},
        {QStringLiteral("group2"), QJsonObject{{QStringLiteral("memberProperty"), r2}}}};
    return QJsonObject{{QStringLiteral("cmdIf"), QJsonObject{{QStringLiteral("response"), response}}}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInputSize)
        return 0;
    std::uint8_t bytes[kResultSize] = {};
    if (size > 0)
        std::memcpy(bytes, data, size < kResultSize ? size : kResultSize);
    RfAfc_Cnf answer{};
    std::memcpy(&answer, bytes, sizeof answer);
    std::size_t at = sizeof answer;
    const auto take = [&](auto* field) {
        std::memcpy(field, bytes + at, sizeof *field);
        at += sizeof *field;
    };
    std::int16_t dac1 = 0;
    std::int16_t dac2 = 0;
    std::int32_t slopeInv = 0;
    std::int8_t band = 0;
    std::uint8_t rows = 0;
    std::int16_t error2 = 0;
    take(&dac1);
    take(&dac2);
    take(&slopeInv);
    take(&band);
    take(&rows);
    take(&error2);

    QJsonObject page;
    if (size > kResultSize && !FuzzReadJsonPage(data + kResultSize, size - kResultSize, &page))
        return 0;
    if (page.isEmpty())
        page = FullModel();

    (void)CGsmDataModelResponseBuilder::GetAfcResultDataModel(page, answer);
    (void)CGsmDataModelResponseBuilder::GetAfcDataModel(page, dac1, slopeInv);
    (void)CGsmDataModelResponseBuilder::GetCrystalAfcDataModel(page, answer.freqErrorHz);

    const SAfcEvaluatePoint point1{dac1, answer.freqErrorHz, answer.fbDetected};
    const SAfcEvaluatePoint point2{dac2, error2, 1};
    if (IsAfcEvaluationInputValid(point1, point2)) {
        const SGsmAfcEvaluation evaluation = EvaluateAfc(band, point1, point2);
        std::int32_t back = 0;
        (void)AfcSlopeInvFromText(AfcSlopeText(evaluation.slopeInv), &back);
    }
    (void)CGsmDataModelCapUpdater::GetBandIndex(CGsmDataModelCapUpdater::GetBandName(band));

    // Every row takes the same path through the writer, and each copies the growing model: 16 at
    // most show all a longer sweep would and keep each input quick.
    QJsonObject sweep = page;
    for (int i = 0; i < (rows & 15); ++i)
        CGsmDataModelResponseBuilder::UpdateAfcDacSweep(sweep, answer, dac1 + i);
    CGsmDataModelResponseBuilder::CleanAfcDacSweep(sweep);
    return 0;
}
