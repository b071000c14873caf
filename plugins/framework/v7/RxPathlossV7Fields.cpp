#include "framework/v7/RxPathlossV7Fields.h"

#include <cstring>
#include <limits>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

#include "framework/model/CalDataFields.h"
#include "framework/model/CModelTextCache.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/FrameworkLogging.h"


namespace rx_pathloss_v7 {

namespace {

constexpr int kType1Lnas = 8;
constexpr int kType1Entry = 64;     // bytes per frequency: main half, then diversity half
constexpr int kType2Entry = 1136;
constexpr int kType2Half = 568;
constexpr int kPartialOnRows = 8;
constexpr int kGbgSize = 3;
constexpr int kLossBase = 264;
constexpr int kGbgBase = kLossBase + 64;  // after the half's partial-on table
constexpr int kFreqBase = 8;
constexpr int kOffsets = 8;

QString ConfigText(const QJsonObject& page, const char* member)
{
    return GetJsonValueByPathConst(page, QLatin1String("calDataIf.config.group1.memberValue.") + QLatin1String(member))
        .toString();
}

QString ElementText(const QJsonArray& texts, int e)
{
    if (e >= texts.size())
        return QString();
    const QJsonValue v = texts.at(e);
    return v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toDouble(), 'g', 17) : QString();
}

// A frequency in kHz; a negative number or other text gives 0.
std::uint32_t FrequencyOf(const QString& text)
{
    bool ok = false;
    const qulonglong value = text.trimmed().toULongLong(&ok, 10);
    return ok && value <= std::numeric_limits<std::uint32_t>::max() ? std::uint32_t(value) : 0u;
}

SMemberCells Offsets(int base)
{
    return {QStringLiteral("calDataIf.data.group1"), QStringLiteral("plOffset"), kOffsets, base, 2, ECellV7::Loss,
            QStringLiteral("Update tempOffset failed")};
}

SMemberCells Frequencies()
{
    return {QStringLiteral("calDataIf.data.group4"), QStringLiteral("freq"), kFrequencies, kFreqBase, 4,
            ECellV7::Frequency, QStringLiteral("Update dl freq failed")};
}

template <typename Record>
void MergeCells(const QJsonObject& page, const std::vector<SMemberCells>& cells, Record& record)
{
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    for (const SMemberCells& c : cells) {
        const QJsonArray texts =
            GetJsonValueByPathConst(page, c.group + QLatin1String(".memberValue.") + c.member).toArray();
        for (int e = 0; e < c.elements; ++e) {
            const QString text = ElementText(texts, e);
            const std::size_t offset = std::size_t(c.base + c.stride * e);
            if (c.cell == ECellV7::Frequency)
                cal_data_fields::StoreLe(bytes, sizeof(Record), offset, 4, FrequencyOf(text));
            else
                cal_data_fields::StoreLe(
                    bytes, sizeof(Record), offset, 2,
                    cal_data_fields::ReadText(QJsonObject(), QString(), text, ECalRead::SingleTimes32, 2, true));
        }
    }
    record.blockCount = BlockCountOf(record.frequencies);
}

// Writes the cells in order; the failed member's message, empty when all were written.
template <typename Record>
QString ShowCells(QJsonObject& model, const std::vector<SMemberCells>& cells, const Record& record)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    for (const SMemberCells& c : cells) {
        QJsonArray texts;
        for (int e = 0; e < c.elements; ++e) {
            const std::size_t offset = std::size_t(c.base + c.stride * e);
            texts.append(c.cell == ECellV7::Frequency
                             ? QString::number(cal_data_fields::LoadLe(bytes, sizeof(Record), offset, 4, false))
                             : cal_data_fields::ShowText(ECalShow::Q5Fixed,
                                                        cal_data_fields::LoadLe(bytes, sizeof(Record), offset, 2, true)));
        }
        if (!ModifyJsonValueByPath(model, c.group + QLatin1String(".memberProperty.") + c.member +
                                              QLatin1String(".trait.defaultValue"),
                                   texts))
            return c.failure;
    }
    return QString();
}

bool WriteCaption(QJsonObject& model, int row, const QString& caption)
{
    const char* const tables[][2] = {{"calDataIf.data.group2", "main"}, {"calDataIf.data.group3", "div"}};
    for (const auto& table : tables) {
        if (!ModifyJsonValueByPath(model, QLatin1String(table[0]) + QStringLiteral(".memberProperty.lna%1.caption").arg(row),
                                   caption)) {
            qCCritical(lcRxPathlossV7).noquote()
                << GetJsonValueByPathConst(model, QStringLiteral("modelName")).toString()
                << QStringLiteral("Update Type1 %1 table lna%2caption failed").arg(QLatin1String(table[1])).arg(row);
            return false;
        }
    }
    return true;
}

}  // namespace

SSelection ReadSelection(const QJsonObject& page)
{
    SSelection s;
    s.powerModeText = ConfigText(page, "powerMode");
    s.hpm = s.powerModeText.contains(QLatin1Char('H'));
    s.path = ConfigText(page, "path").contains(QLatin1Char('0')) ? 0 : 1;
    s.freqIndex = ConfigText(page, "freqIdx").toInt();
    s.gainMode = ConfigText(page, "type2GainModeIdx").mid(1).toInt();
    return s;
}

QString Type2SelectionError(const SSelection& s)
{
    if (s.freqIndex < 0 || s.freqIndex >= kFrequencies)
        return QStringLiteral("The frequency index %1 is outside 0 to 63.").arg(s.freqIndex);
    if (s.gainMode < 0 || s.gainMode >= kGainModes)
        return QStringLiteral("The gain mode G%1 is outside G0 to G6.").arg(s.gainMode);
    return QString();
}

std::vector<SMemberCells> Type1Cells(const SSelection& s)
{
    const int q = s.hpm ? 2 : 0;  // pairs hold {LPM, HPM}
    std::vector<SMemberCells> cells{Offsets(int(offsetof(SPathLossType1Record, temperatureOffset))), Frequencies()};
    for (int k = 0; k < kType1Lnas; ++k) {
        const QString lna = QStringLiteral("lna%1").arg(k);
        cells.push_back({QStringLiteral("calDataIf.data.group2"), lna, kFrequencies, kLossBase + 4 * k + q, kType1Entry,
                         ECellV7::Loss, QStringLiteral("Update Main %1 failed").arg(lna)});
        cells.push_back({QStringLiteral("calDataIf.data.group3"), lna, kFrequencies, kLossBase + 32 + 4 * k + q,
                         kType1Entry, ECellV7::Loss, QStringLiteral("Update Div %1 failed").arg(lna)});
    }
    return cells;
}

std::vector<SMemberCells> Type2Cells(const SSelection& s)
{
    const int q = s.hpm ? 2 : 0;
    const int entry = kType2Entry * s.freqIndex;
    const int partialOn = kLossBase + entry + 32 * s.path + q;
    // Member gain<r> holds row r of the path's 3 x 3 block, its elements the columns: within a
    // column the rows lie next to each other.
    const int gbg = kGbgBase + entry + 72 * s.gainMode + 36 * s.path + q;
    std::vector<SMemberCells> cells{
        Offsets(int(offsetof(SPathLossType2Record, temperatureOffset))),
        Frequencies(),
        {QStringLiteral("calDataIf.data.group5"), QStringLiteral("main"), kPartialOnRows, partialOn, 4, ECellV7::Loss,
         QStringLiteral("Update Main partial-on failed")},
        {QStringLiteral("calDataIf.data.group5"), QStringLiteral("div"), kPartialOnRows, partialOn + kType2Half, 4,
         ECellV7::Loss, QStringLiteral("Update Div partial-on failed")},
    };
    for (int r = 0; r < kGbgSize; ++r) {
        const QString gain = QStringLiteral("gain%1").arg(r);
        cells.push_back({QStringLiteral("calDataIf.data.group6"), gain, kGbgSize, gbg + 4 * r, 12, ECellV7::Loss,
                         QStringLiteral("Update Main %1 failed").arg(gain)});
        cells.push_back({QStringLiteral("calDataIf.data.group7"), gain, kGbgSize, gbg + kType2Half + 4 * r, 12,
                         ECellV7::Loss, QStringLiteral("Update Div %1 failed").arg(gain)});
    }
    return cells;
}

std::int32_t BlockCountOf(const std::uint32_t (&frequencies)[kFrequencies])
{
    for (int k = 0; k < kFrequencies; ++k) {
        std::uint32_t frequency = 0;
        std::memcpy(&frequency, &frequencies[k], sizeof frequency);  // the record is packed
        if (frequency == 0)
            return k / 16 + 1;
    }
    return 4;
}

SPathLossType1Record MergeType1(const QJsonObject& page, SPathLossType1Record record)
{
    const SSelection s = ReadSelection(page);
    qCDebug(lcRxPathlossV7).noquote() << "GetType1PathLossCmdV7: powerMode:" << s.powerModeText;
    for (int k = 0; k < kType1Lnas; ++k) {
        const QString lna = QStringLiteral(".memberValue.lna%1").arg(k);
        qCDebug(lcRxPathlossV7).noquote()
            << "GetType1PathLossCmdV7: lnaArrayM:"
            << QJsonDocument(GetJsonValueByPathConst(page, QLatin1String("calDataIf.data.group2") + lna).toArray())
                   .toJson(QJsonDocument::Compact);
        qCDebug(lcRxPathlossV7).noquote()
            << "GetType1PathLossCmdV7: lnaArrayP:"
            << QJsonDocument(GetJsonValueByPathConst(page, QLatin1String("calDataIf.data.group3") + lna).toArray())
                   .toJson(QJsonDocument::Compact);
    }
    MergeCells(page, Type1Cells(s), record);
    return record;
}

SPathLossType2Record MergeType2(const QJsonObject& page, SPathLossType2Record record)
{
    const SSelection s = ReadSelection(page);
    qCDebug(lcRxPathlossV7).noquote() << "GetType2PathLossDataModelV7: powerMode:" + s.powerModeText + " path:" +
                                                QString::number(s.path) + " freqIdx:" + QString::number(s.freqIndex) +
                                                " type2GainModeIdx: " + QString::number(s.gainMode);
    const QString error = Type2SelectionError(s);
    if (!error.isEmpty()) {
        qCWarning(lcRxPathlossV7).noquote() << error << "nothing stored";
        return record;
    }
    MergeCells(page, Type2Cells(s), record);
    return record;
}

namespace {

// The page asks for its model again and again, a selection or a few values apart (an Import's
// judge for every selection of the page): the parts that are as they were keep their text.
std::string AnswerText(const QJsonObject& model)
{
    thread_local CModelTextCache answerText;
    return ToCompactModelText(model, answerText);
}

}  // namespace

std::string Type1Model(QJsonObject model, const SPathLossType1Record& record, const std::uint8_t* supportedGain)
{
    const SSelection s = ReadSelection(model);
    qCDebug(lcRxPathlossV7).noquote() << "GetType1PathLossDataModelV7: powerMode:" << s.powerModeText;
    const QString failure = ShowCells(model, Type1Cells(s), record);
    if (!failure.isEmpty())
        return GetEmptyDataModelWithError(failure);
    if (supportedGain == nullptr)
        return GetEmptyDataModelWithError(s.hpm ? QStringLiteral("Get gain hpm info failed")
                                                : QStringLiteral("Get gain lpm info failed"));
    // The first eight supported states in (mode, sub-gain) order caption the rows.
    int written = 0;
    int supported = 0;
    for (int g = 0; g < kGainModes; ++g) {
        for (int sub = 0; sub < 3; ++sub) {
            if (supportedGain[3 * g + sub] != 1)
                continue;
            if (++supported > kType1Lnas)
                break;
            if (!WriteCaption(model, supported - 1, QStringLiteral("G%1,g%2").arg(g).arg(sub)))
                return GetEmptyDataModelWithError(QStringLiteral("Get gain info failed"));
            written = supported;
        }
    }
    for (int e = kType1Lnas - 1; e >= written; --e)
        if (!WriteCaption(model, e, QStringLiteral("NA")))
            return GetEmptyDataModelWithError(QStringLiteral("Get gain info failed"));
    return AnswerText(model);
}

std::string Type2Model(QJsonObject model, const SPathLossType2Record& record)
{
    const SSelection s = ReadSelection(model);
    qCDebug(lcRxPathlossV7).noquote() << "GetType2PathLossDataModelV7: powerMode:" + s.powerModeText + " path:" +
                                                QString::number(s.path) + " freqIdx:" + QString::number(s.freqIndex) +
                                                " type2GainModeIdx: " + QString::number(s.gainMode);
    // The record holds 64 frequency entries and 7 gain modes; nothing beyond them is read.
    const QString error = Type2SelectionError(s);
    if (!error.isEmpty())
        return GetEmptyDataModelWithError(error);
    const QString failure = ShowCells(model, Type2Cells(s), record);
    if (!failure.isEmpty())
        return GetEmptyDataModelWithError(failure);
    return AnswerText(model);
}

}  // namespace rx_pathloss_v7
