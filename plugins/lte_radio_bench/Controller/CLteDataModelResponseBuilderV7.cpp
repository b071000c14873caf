#include "Controller/CLteDataModelResponseBuilderV7.h"

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <QDebug>
#include <QJsonArray>

#include "Controller/CLteDataModelResponseBuilder.h"
#include "Controller/LteTpcModelText.h"
#include "Controller/LteTpcTexts.h"
#include "framework/JsonModelPath.h"
#include "Controller/LteLogging.h"

namespace {

namespace texts = lte_tpc_texts;

using lte_tpc::Q5Fixed;

// The texts of one PA mode's row of a packed [3][count] table of the record (copied out, as
// the record's fields need not be aligned).
QJsonArray Q5Texts(const void* table, int mode, int count)
{
    QJsonArray texts;
    const auto* bytes = static_cast<const unsigned char*>(table) + 2 * count * mode;
    for (int i = 0; i < count; ++i) {
        std::int16_t value = 0;
        std::memcpy(&value, bytes + 2 * i, sizeof value);
        texts.append(Q5Fixed(value));
    }
    return texts;
}

// A group of three tables, one per PA mode (high, middle, low).
std::vector<std::pair<QString, QJsonValue>> ModeRows(const char* high, const char* middle, const char* low,
                                                     const void* table, int count)
{
    return {{QLatin1String(high), Q5Texts(table, 0, count)},
            {QLatin1String(middle), Q5Texts(table, 1, count)},
            {QLatin1String(low), Q5Texts(table, 2, count)}};
}

// One group's writes: (member, value) in order, stopping at the first the model lacks.
struct SGroup {
    int group;
    const char* message;
    std::vector<std::pair<QString, QJsonValue>> writes;
};

}  // namespace

std::string CLteDataModelResponseBuilderV7::GetAptDataModelV7(QJsonObject model, SAptProfileRecord record) const
{
    const auto levels = [&record](const char* prefix, const std::function<QString(const QUIL_V7AptPaModeEntry&)>& text) {
        std::vector<std::pair<QString, QJsonValue>> writes;
        for (int n = 1; n <= QUIL_V7_APT_PA_MODES; ++n)
            writes.emplace_back(QLatin1String(prefix) + QString::number(n), text(record.paModes[n - 1]));
        return writes;
    };
    QJsonArray frequencies;
    for (int p = 0; p < 64; ++p) {
        std::uint32_t frequency = 0;
        std::memcpy(&frequency, reinterpret_cast<const unsigned char*>(record.frequencies) + 4 * p, sizeof frequency);
        frequencies.append(QString::number(frequency));
    }

    const SGroup groups[] = {
        {1, texts::kAptPaControlLevel, {{QStringLiteral("paControlLevel"), QString::number(record.paSectionNumber)}}},
        {2, texts::kAptPaMode, levels("paMode", [](const QUIL_V7AptPaModeEntry& e) { return QString::number(e.modeMap); })},
        // Whole dB, truncated toward zero.
        {3, texts::kAptPrf,
         levels("pRf", [](const QUIL_V7AptPaModeEntry& e) { return QString::number(int(e.prf * 0.03125)); })},
        {4, texts::kAptPaGain,
         levels("paGain",
                [](const QUIL_V7AptPaModeEntry& e) { return QString::number(std::uint16_t(e.paGain) * 0.03125, 'g', 6); })},
        {5, texts::kAptDc2dcLevel,
         levels("dc2dcLevel",
                [](const QUIL_V7AptPaModeEntry& e) { return QString::number(e.dcdcLevel / 10.0, 'f', 1) + QLatin1Char('V'); })},
        {6, texts::kApt256Qam,
         levels("256QAMusage", [](const QUIL_V7AptPaModeEntry& e) { return QString::number(e.qam256Usage); })},
        {7, texts::kAptSubbandPaGain, ModeRows("paHighPaGain", "paMiddlePaGain", "paLowPaGain", record.txCompPaGain, 64)},
        {8, texts::kAptPaGainTempOffset,
         ModeRows("paHighPaGain", "paMiddlePaGain", "paLowPaGain", record.temperatureOffsetPaGain,
                  QUIL_V7_APT_TEMPERATURES)},
        {9, texts::kAptSubbandPd, ModeRows("paHighPd", "paMiddlePd", "paLowPd", record.txCompPowerDetector, 64)},
        {10, texts::kAptPdOffset, ModeRows("paHighPd", "paMiddlePd", "paLowPd", record.temperatureOffsetPowerDetector,
                   QUIL_V7_APT_TEMPERATURES)},
        {11, texts::kAptNormalTempIndex, {{QStringLiteral("normalTempIndex"), QString::number(record.temperatureIndex)}}},
        {11, texts::kAptCouplerLossHigh, {{QStringLiteral("couplerLossHigh"), Q5Texts(record.couplerLoss, 0, 1)[0]}}},
        {11, texts::kAptCouplerLossMiddle, {{QStringLiteral("couplerLossMiddle"), Q5Texts(record.couplerLoss, 1, 1)[0]}}},
        {11, texts::kAptCouplerLossLow, {{QStringLiteral("couplerLossLow"), Q5Texts(record.couplerLoss, 2, 1)[0]}}},
        {12, texts::kAptUlFreq, {{QStringLiteral("ulFreq"), frequencies}}},
    };
    for (const SGroup& g : groups)
        for (const auto& write : g.writes)
            if (!ModifyJsonValueByPath(model, lte_tpc::DataDefaultPath(g.group, write.first), write.second))
                return GetEmptyDataModelWithError(QLatin1String(g.message));
    return ToCompactModelText(model);
}

void CLteDataModelResponseBuilderV7::RsrpRsrqRxResultUpdateV7(QJsonObject& model,
                                                             const ERfTestResultGetMixRxRpt_CaMode_V5& report) const
{
    qCDebug(lcLteBenchCore).noquote() << "CLteDataModelResponseBuilderV7::RsrpRsrqRxResultUpdateV7 report num =" << report.reportNum;
    const int cc = GetUiIndexByMemberValue(model, QStringLiteral("cmdIf.request.group1.memberValue.measureCC"), true);
    bool fourPaths = false;
    if (cc >= 0 && cc < 5) {
        const QString mimo = GetJsonValueByPathConst(
                                 model, QStringLiteral("cmdIf.request.group%1.memberValue.mimo").arg(cc + 2))
                                 .toString();
        fourPaths = mimo == QLatin1String("4x4");
    }
    CLteDataModelResponseBuilder::AppendMixRxRowsV5(model, report, fourPaths);
}
