// Feeds arbitrary target results and counts to the GSM result writers: an AFC answer (bursts,
// frequency error, variance) into the AFC page and as up to 15 sweep rows, the
// AFC values (initial DAC, inverse slope, cap ID) into the page, the two-point evaluation of two
// arbitrary measurements on an arbitrary band, the slope text read back, and a GMSK ramp table
// of the result bytes (repeated) into the graphic ramp page and back, and the result bytes as a
// power measurement's answer into the PM page (with the request record its values give); on the
// V5 pages the first 12 result bytes as the RX gain calculator's answer and the bytes (repeated)
// as a two-path measurement's answer, with the V5 request records the page's values give; and as
// one band's GMSK and EPSK power-control data into the APC pages and back.
// Input: 28 bytes of results (zero-filled when short), then optionally the page model as JSON
// (the AFC and sweep models' members the writers fill when absent). The input's size modulo 4
// picks the page: AFC and sweep (0), graphic ramp (1), APC (2), PM and the V5 pages (3).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "Controller/CGsmAfcEvaluation.h"
#include "Controller/CGsmCoreCmdBuilder.h"
#include "Controller/CGsmDataModelCapUpdater.h"
#include "Controller/CGsmDataModelResponseBuilder.h"
#include "fuzz/FuzzJsonPage.h"
#include "fuzz/FuzzQuietLog.h"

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

// The graphic ramp page's selectors and members as the writers fill them; the PCL chosen by the
// input's band byte (one outside the band's list among them).
QJsonObject RampModel(std::int8_t band)
{
    QJsonArray pcls;
    for (int pcl = 19; pcl >= 5; --pcl)
        pcls.append(QString::number(pcl));
    const QJsonObject trait{{QStringLiteral("dataType"), QStringLiteral("list")},
                            {QStringLiteral("valuePair"), QJsonObject{{QStringLiteral("GSM900"), pcls}}}};
    const QJsonObject pclIdx{{QStringLiteral("subscribeValue"), QStringLiteral("config.group1.memberProperty.band")},
                             {QStringLiteral("trait"), trait}};
    QJsonObject group1;
    group1.insert(QStringLiteral("pclProfileLabel"), Member());
    for (int n = 1; n <= 16; ++n)
        group1.insert(QStringLiteral("pclDac%1").arg(n), Member());
    const QJsonObject config{
        {QStringLiteral("groupType"), 1},
        {QStringLiteral("memberProperty"), QJsonObject{{QStringLiteral("pclIdx"), pclIdx}}},
        {QStringLiteral("memberValue"), QJsonObject{{QStringLiteral("band"), QStringLiteral("GSM900")},
                                                    {QStringLiteral("pclIdx"), QString::number(band)}}}};
    const QJsonObject data{
        {QStringLiteral("group1"), QJsonObject{{QStringLiteral("memberProperty"), group1}}},
        {QStringLiteral("group2"), QJsonObject{{QStringLiteral("memberProperty"),
                                                QJsonObject{{QStringLiteral("rampUp"), Member()},
                                                            {QStringLiteral("rampDown"), Member()}}}}}};
    return QJsonObject{{QStringLiteral("calDataIf"),
                        QJsonObject{{QStringLiteral("config"), QJsonObject{{QStringLiteral("group1"), config}}},
                                    {QStringLiteral("data"), data}}}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (FuzzQuietLog(), true);
    (void)quiet;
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
    const bool ownPage = !page.isEmpty();
    if (!ownPage)
        page = FullModel();

    const SAfcEvaluatePoint point1{dac1, answer.freqErrorHz, answer.fbDetected};
    const SAfcEvaluatePoint point2{dac2, error2, 1};
    if (IsAfcEvaluationInputValid(point1, point2)) {
        const SGsmAfcEvaluation evaluation = EvaluateAfc(band, point1, point2);
        std::int32_t back = 0;
        (void)AfcSlopeInvFromText(AfcSlopeText(evaluation.slopeInv), &back);
    }
    (void)CGsmDataModelCapUpdater::GetBandIndex(CGsmDataModelCapUpdater::GetBandName(band));

    QUIL_GsmRampTable table{};
    auto* tableBytes = reinterpret_cast<std::uint8_t*>(&table);
    for (std::size_t i = 0; i < sizeof table; ++i)
        tableBytes[i] = bytes[i % kResultSize];

    // The input's size picks one page (the AFC page and its sweep, the graphic ramp page, the APC
    // pages, or the PM and V5 pages), so each run is short; the mutations move every seed through
    // all of them. Each page's writers copy and write back the whole model, and running all of them
    // made an input several times as slow. The seeds end in blanks after their model where that
    // brings them to their page.
    switch (size % 4) {
    case 0: {
        (void)CGsmDataModelResponseBuilder::GetAfcResultDataModel(page, answer);
        (void)CGsmDataModelResponseBuilder::GetAfcDataModel(page, dac1, slopeInv);
        (void)CGsmDataModelResponseBuilder::GetCrystalAfcDataModel(page, answer.freqErrorHz);
        // At most 15 rows per input: each row takes the same path, and the model grows with it.
        for (int i = 0; i < rows % 16; ++i)
            CGsmDataModelResponseBuilder::UpdateAfcDacSweep(page, answer, dac1 + i);
        break;
    }
    case 1: {
        const QJsonObject ramp = ownPage ? page : RampModel(band);
        const std::string shown = CGsmDataModelResponseBuilder::GetRampDataModel(ramp, table);
        (void)CGsmCoreCmdBuilder::GetRampCmd(QJsonDocument::fromJson(QByteArray::fromStdString(shown)).object(), table);
        break;
    }
    case 2: {
        // The same bytes as one band's GMSK and EPSK power-control data (the band byte's bits the
        // target's format) into the APC pages' models and back.
        SGsmApcFormat format;
        format.extendedSet = (band & 1) != 0;
        format.txPclVersion1 = (band & 2) != 0;
        format.apcVersion1 = (band & 4) != 0;
        format.apcExtension = (band & 8) != 0;
        format.packed = (band & 16) != 0;
        CGsmApcGmsk::SBand gmsk;
        gmsk.table = table;
        std::memcpy(&gmsk.apcLowestPower, bytes, sizeof gmsk.apcLowestPower);
        SGsmEpskApcBand epsk;
        epsk.table = table;
        for (std::size_t i = 0; i < QUIL_GSM_APC_BATTERY_5X5; ++i)
            epsk.battery5x5[i] = std::uint16_t(bytes[i % kResultSize] << 8 | bytes[(i + 1) % kResultSize]);
        static_assert(sizeof epsk.paBias <= sizeof table, "the PA bias comes from the table bytes");
        std::memcpy(epsk.paBias, tableBytes, sizeof epsk.paBias);
        const QJsonObject gmskShown = QJsonDocument::fromJson(QByteArray::fromStdString(
            CGsmDataModelResponseBuilder::GetGmskApcDataModel(page, gmsk, epsk.battery5x5, format))).object();
        (void)CGsmCoreCmdBuilder::GetGmskApcCmd(gmskShown, gmsk, format);
        CGsmCoreCmdBuilder::GetGmskBatteryCompensationCmd(gmskShown, epsk.battery5x5, format);
        const QJsonObject epskShown = QJsonDocument::fromJson(QByteArray::fromStdString(
            CGsmDataModelResponseBuilder::GetEpskApcDataModel(page, epsk, format))).object();
        (void)CGsmCoreCmdBuilder::GetEpskApcCmd(epskShown, epsk, format);
        CGsmCoreCmdBuilder::GetEpskBatteryCompensationCmd(epskShown, epsk.battery5x5, format);
        break;
    }
    default: {
        RfPm_Cnf pm{};
        static_assert(sizeof pm == kResultSize, "the result bytes are one power measurement answer");
        std::memcpy(&pm, bytes, sizeof pm);
        (void)CGsmDataModelResponseBuilder::GetPmResultDataModel(page, pm);
        (void)CGsmCoreCmdBuilder::GetPmIfCmd(page);

        RfRxGainCalculate_Cnf_V5 gain{};
        std::memcpy(&gain, bytes, sizeof gain);
        (void)CGsmDataModelResponseBuilder::GetRxGainCalculatorResultDataModelV5(page, gain);
        (void)CGsmCoreCmdBuilder::GetRxGainCalculatorCmdV5(page);
        RfPm_Cnf_V5 pmV5{};
        auto* pmV5Bytes = reinterpret_cast<std::uint8_t*>(&pmV5);
        for (std::size_t i = 0; i < sizeof pmV5; ++i)
            pmV5Bytes[i] = bytes[i % kResultSize];
        (void)CGsmDataModelResponseBuilder::GetPmResultDataModelV5(page, pmV5);
        (void)CGsmCoreCmdBuilder::GetPmIfCmdV5(page);
        (void)CGsmCoreCmdBuilder::GetContRxCmdV5(page);
        break;
    }
    }
    return 0;
}
