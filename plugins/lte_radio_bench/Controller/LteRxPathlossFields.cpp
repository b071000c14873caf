#include "Controller/LteRxPathlossFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QJsonArray>

#include "framework/model/CalDataFields.h"
#include "framework/model/ValueKinds.h"
#include "framework/model/JsonModelPath.h"

namespace lte_rx_pathloss {

namespace {

constexpr int kPoints = 15;
constexpr int kTemperatures = 8;

QString ConfigText(const QJsonObject& page, const char* member)
{
    return GetJsonValueByPathConst(page, QLatin1String("calDataIf.config.group1.memberValue.") + QLatin1String(member))
        .toString();
}

// Base-10 integer of a text, 0 for a text that is no number.
int IntegerOf(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? int(value) : 0;
}

QString MemberName(const SGrid& g, int m)
{
    return g.members == 0 ? QLatin1String(g.member) : QLatin1String(g.member) + QString::number(m);
}

int MemberCount(const SGrid& g)
{
    return g.members == 0 ? 1 : g.members;
}

QString CellText(ECell cell, std::int64_t value)
{
    switch (cell) {
    case ECell::Frequency:
        return QString::number(value);
    case ECell::Offset:
    case ECell::LegacyLoss:
        return value_kinds::HeldDecimalText(double(value) / 32.0, 0);
    case ECell::RouteLoss:
        return cal_data_fields::ShowText(ECalShow::Q5Fixed, value);
    }
    return QString();
}

std::int64_t CellValue(ECell cell, const QString& text)
{
    switch (cell) {
    case ECell::Frequency:
        return cal_data_fields::ReadText(QJsonObject(), QString(), text, ECalRead::Integer, 2, false);
    case ECell::Offset:
    case ECell::LegacyLoss:
        return cal_data_fields::ReadText(QJsonObject(), QString(), text, ECalRead::DoubleTimes32, 2, true);
    case ECell::RouteLoss:
        return RouteLossQ5(text);
    }
    return 0;
}

QString ElementText(const QJsonValue& v)
{
    return v.isString() ? v.toString() : QString::number(v.toDouble(), 'g', 17);
}

bool InRange(int value, int count)
{
    return value >= 0 && value < count;
}

}  // namespace

SSelection ReadSelection(const QJsonObject& page)
{
    SSelection s;
    s.band = IntegerOf(ConfigText(page, "band"));
    s.temperatureIndex = std::int8_t(std::uint8_t(IntegerOf(ConfigText(page, "temperatureIndex"))));
    s.routeTypeText = ConfigText(page, "routeType");
    s.route = IntegerOf(ConfigText(page, "route"));
    s.freqIndex = std::int8_t(std::uint8_t(IntegerOf(ConfigText(page, "freq"))));
    s.powerMode = ConfigText(page, "powerMode") == QLatin1String("HPM") ? 0 : 1;
    s.path = std::int8_t(std::uint8_t(IntegerOf(ConfigText(page, "path"))));
    s.caCategoryText = ConfigText(page, "caCategory");
    s.sccLnaMode = std::int8_t(std::uint8_t(IntegerOf(ConfigText(page, "sccLnaMode"))));
    return s;
}

int RouteTypeByLastCharacter(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QChar last = text.at(text.size() - 1);
    return last == QLatin1Char('1') ? 1 : last == QLatin1Char('2') ? 2 : 0;
}

int RouteTypeV7(const QString& text)
{
    return text.contains(QLatin1Char('2')) ? 2 : 1;
}

std::size_t RecordSize(ERecord record)
{
    switch (record) {
    case ERecord::Legacy: return 2940;
    case ERecord::Type1V2: return 770;
    case ERecord::Type2V2: return 10130;
    case ERecord::Type1V3: return 890;
    case ERecord::Type2V3: return 13490;
    case ERecord::CaSingle:
    case ERecord::CaNcca: return 4368;
    }
    return 0;
}

bool IsBandBased(ERecord record)
{
    return record == ERecord::Legacy || record == ERecord::CaSingle || record == ERecord::CaNcca;
}

std::vector<SGrid> Grids(ERecord record, const SSelection& s, QString* error)
{
    const char* g1 = "calDataIf.data.group1";
    const char* g2 = "calDataIf.data.group2";
    const char* g3 = "calDataIf.data.group3";
    const char* g4 = "calDataIf.data.group4";
    const char* g5 = "calDataIf.data.group5";
    const char* g6 = "calDataIf.data.group6";
    const char* g7 = "calDataIf.data.group7";
    const bool type2 = record == ERecord::Type2V2 || record == ERecord::Type2V3;
    if (record == ERecord::Legacy && !InRange(s.temperatureIndex, kTemperatures)) {
        *error = QStringLiteral("The temperature index %1 is outside 0 to 7.").arg(s.temperatureIndex);
        return {};
    }
    if (type2 && !InRange(s.freqIndex, kPoints)) {
        *error = QStringLiteral("The frequency index %1 is outside 0 to 14.").arg(s.freqIndex);
        return {};
    }
    if (type2 && !InRange(s.path, 2)) {
        *error = QStringLiteral("The path %1 is outside 0 and 1.").arg(s.path);
        return {};
    }
    if (record == ERecord::CaNcca && !InRange(s.sccLnaMode, 6)) {
        *error = QStringLiteral("The SCC LNA mode %1 is outside 0 to 5.").arg(s.sccLnaMode);
        return {};
    }
    const int p = s.powerMode;      // V2 records: 0 HPM, 1 LPM
    const int q = 1 - s.powerMode;  // V3 records: (LPM, HPM) pairs
    const int f = s.freqIndex;
    const int a = s.path;
    switch (record) {
    case ERecord::Legacy: {
        const int row = 180 * s.temperatureIndex;
        return {
            {g1, "dlFrequency", 0, kPoints, 0, 0, 2, ECell::Frequency},
            {g1, "lnaMode", 6, kPoints, 60 + row, 2, 12, ECell::LegacyLoss},
            {g2, "dlFrequency", 0, kPoints, 30, 0, 2, ECell::Frequency},
            {g2, "lnaMode", 6, kPoints, 1500 + row, 2, 12, ECell::LegacyLoss},
        };
    }
    case ERecord::Type1V2:
        return {
            {g1, "plOffset", 0, kTemperatures, 754, 0, 2, ECell::Offset},
            {g4, "freq", 0, kPoints, 4, 0, 2, ECell::Frequency},
            {g2, "lna", 6, kPoints, 34 + 12 * p, 2, 24, ECell::RouteLoss},
            {g3, "lna", 6, kPoints, 394 + 12 * p, 2, 24, ECell::RouteLoss},
        };
    case ERecord::Type2V2: {
        const int block = 48 * f + 24 * p + 12 * a;
        const int gbg = 288 * f + 144 * p + 72 * a;
        return {
            {g1, "plOffset", 0, kTemperatures, 10114, 0, 2, ECell::Offset},
            {g4, "freq", 0, kPoints, 4, 0, 2, ECell::Frequency},
            {g5, "main", 0, 6, 34 + block, 0, 2, ECell::RouteLoss},
            {g5, "div", 0, 6, 754 + block, 0, 2, ECell::RouteLoss},
            {g6, "gain", 6, 6, 1474 + gbg, 2, 12, ECell::RouteLoss},
            {g7, "gain", 6, 6, 5794 + gbg, 2, 12, ECell::RouteLoss},
        };
    }
    case ERecord::Type1V3:
        return {
            {g1, "plOffset", 0, kTemperatures, 874, 0, 2, ECell::Offset},
            {g4, "freq", 0, kPoints, 4, 0, 2, ECell::Frequency},
            {g2, "lna", 7, kPoints, 34 + 2 * q, 4, 56, ECell::RouteLoss},
            {g3, "lna", 7, kPoints, 62 + 2 * q, 4, 56, ECell::RouteLoss},
        };
    case ERecord::Type2V3: {
        // Row a of a half holds the partial-on entries of path a; row 2 + 7a + c column c of
        // that path's gain-by-gain table, whose entries are the gain rows.
        const int point = 34 + 896 * f + 2 * q;
        return {
            {g1, "plOffset", 0, kTemperatures, 13474, 0, 2, ECell::Offset},
            {g4, "freq", 0, kPoints, 4, 0, 2, ECell::Frequency},
            {g5, "main", 0, 7, point + 28 * a, 0, 4, ECell::RouteLoss},
            {g5, "div", 0, 7, point + 448 + 28 * a, 0, 4, ECell::RouteLoss},
            {g6, "gain", 7, 7, point + 28 * (2 + 7 * a), 4, 28, ECell::RouteLoss},
            {g7, "gain", 7, 7, point + 448 + 28 * (2 + 7 * a), 4, 28, ECell::RouteLoss},
        };
    }
    case ERecord::CaSingle:
        return {
            {g1, "plOffset", 0, kTemperatures, 452, 0, 2, ECell::Offset},
            {g6, "dlFreq", 0, kPoints, 2, 0, 2, ECell::Frequency},
            {g2, "lnaMode", 7, kPoints, 32, 2, 14, ECell::LegacyLoss},
            {g4, "lnaMode", 7, kPoints, 242, 2, 14, ECell::LegacyLoss},
        };
    case ERecord::CaNcca: {
        // Per point 144 bytes: the PCC cells [PCC mode][SCC mode], then the SCC cells; the page
        // shows the column of one SCC LNA mode.
        const int column = 2 * s.sccLnaMode;
        return {
            {g1, "plOffset", 0, kTemperatures, 4352, 0, 2, ECell::Offset},
            {g6, "dlFreq", 0, kPoints, 2, 0, 2, ECell::Frequency},
            {g3, "pccLnaMode", 6, kPoints, 32 + column, 12, 144, ECell::LegacyLoss},
            {g3, "sccLnaMode", 6, kPoints, 104 + column, 12, 144, ECell::LegacyLoss},
            {g5, "pccLnaMode", 6, kPoints, 2192 + column, 12, 144, ECell::LegacyLoss},
            {g5, "sccLnaMode", 6, kPoints, 2264 + column, 12, 144, ECell::LegacyLoss},
        };
    }
    }
    return {};
}

bool Show(QJsonObject& model, const QByteArray& record, const std::vector<SGrid>& grids)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.constData());
    const std::size_t size = std::size_t(record.size());
    bool all = true;
    for (const SGrid& g : grids) {
        const bool isSigned = g.cell != ECell::Frequency;
        for (int m = 0; m < MemberCount(g); ++m) {
            QJsonArray texts;
            for (int e = 0; e < g.elements; ++e)
                texts.append(CellText(g.cell, cal_data_fields::LoadLe(bytes, size,
                                                                     std::size_t(g.base + g.memberStride * m +
                                                                                 g.elementStride * e),
                                                                     2, isSigned)));
            const QByteArray member = MemberName(g, m).toLatin1();
            all = cal_data_fields::ShowArray(model, g.group, member.constData(), texts) && all;
        }
    }
    return all;
}

void Merge(const QJsonObject& page, QByteArray& record, const std::vector<SGrid>& grids)
{
    auto* bytes = reinterpret_cast<std::uint8_t*>(record.data());
    const std::size_t size = std::size_t(record.size());
    for (const SGrid& g : grids) {
        for (int m = 0; m < MemberCount(g); ++m) {
            const QJsonArray texts =
                GetJsonValueByPathConst(page, QLatin1String(g.group) + QLatin1String(".memberValue.") + MemberName(g, m))
                    .toArray();
            for (int e = 0; e < g.elements && e < texts.size(); ++e)
                cal_data_fields::StoreLe(bytes, size, std::size_t(g.base + g.memberStride * m + g.elementStride * e), 2,
                                        CellValue(g.cell, ElementText(texts.at(e))));
        }
    }
}

std::int16_t RouteLossQ5(const QString& text)
{
    const float scaled = float(text.toDouble()) * 32.0f;
    if (std::isnan(scaled))
        return 0;
    const double rounded = std::round(double(scaled));  // halves away from zero
    if (rounded >= double(std::numeric_limits<std::int16_t>::max()))
        return std::numeric_limits<std::int16_t>::max();
    if (rounded <= double(std::numeric_limits<std::int16_t>::min()))
        return std::numeric_limits<std::int16_t>::min();
    return std::int16_t(rounded);
}

void ClearAfterFrequencies(QByteArray& record, int entrySize)
{
    constexpr int kKept = 34;  // route head and 15 downlink frequencies
    const int end = std::min(entrySize, int(record.size()));
    for (int i = kKept; i < end; ++i)
        record[i] = 0;
}

}  // namespace lte_rx_pathloss
