#include "framework/model/CalDataFields.h"

#include <cmath>
#include <limits>

#include <QJsonArray>
#include <QJsonValue>

#include "QuilByteOrder.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"

namespace cal_data_fields {

namespace {

std::int64_t FieldMin(int width, bool isSigned)
{
    return isSigned ? -(std::int64_t(1) << (8 * width - 1)) : 0;
}

std::int64_t FieldMax(int width, bool isSigned)
{
    return isSigned ? (std::int64_t(1) << (8 * width - 1)) - 1 : (std::int64_t(1) << (8 * width)) - 1;
}

// Truncation toward zero into the field's range; NaN gives 0.
std::int64_t Saturate(double value, int width, bool isSigned)
{
    if (std::isnan(value))
        return 0;
    const double low = double(FieldMin(width, isSigned));
    const double high = double(FieldMax(width, isSigned));
    if (value <= low)
        return FieldMin(width, isSigned);
    if (value >= high)
        return FieldMax(width, isSigned);
    return static_cast<std::int64_t>(value);
}

std::int64_t ParseInteger(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

}  // namespace

QString DataGroup(int g)
{
    return QStringLiteral("calDataIf.data.group") + QString::number(g);
}

QString GroupMemberPath(const QString& group, const char* part, const QString& member)
{
    return group + QLatin1Char('.') + QLatin1String(part) + QLatin1Char('.') + member;
}

QString ValuePath(const QString& group, const QString& member)
{
    return GroupMemberPath(group, "memberValue", member);
}

QString DefaultValuePath(const QString& group, const QString& member)
{
    return GroupMemberPath(group, "memberProperty", member) + QLatin1String(".trait.defaultValue");
}

QString MemberPath(const SCalField& f, int index, const char* part)
{
    QString path = GroupMemberPath(QLatin1String(f.group), part, QLatin1String(f.member));
    if (f.count > 1)
        path += QString::number(index);
    return path;
}

std::int64_t LoadLe(const std::uint8_t* record, std::size_t recordSize, std::size_t offset, int width, bool isSigned)
{
    if (width > 4)
        return 0;
    return quilbytes::LoadLeField(record, recordSize, offset, width, isSigned);
}

void StoreLe(std::uint8_t* record, std::size_t recordSize, std::size_t offset, int width, std::int64_t value)
{
    quilbytes::StoreLeField(record, recordSize, offset, width, value);
}

std::int64_t ReadText(const QJsonObject& page, const QString& path, const QString& text, ECalRead read, int width,
                      bool isSigned)
{
    switch (read) {
    case ECalRead::Integer:
        return ParseInteger(text);
    case ECalRead::IntegerMinus1:
        return ParseInteger(text) - 1;
    case ECalRead::SingleTimes32: {
        const float value = text.toFloat();
        const float product = value * 32.0f;
        return Saturate(double(product), width, isSigned);
    }
    case ECalRead::Tenths: {
        // In single precision -20.8 lies just above it and 2924.9 just below: truncated, every
        // write would move such a value a tenth towards zero.
        const double tenths = text.toDouble() * 10.0;
        const double nearest = std::round(tenths);
        if (std::isfinite(tenths) && std::fabs(tenths - nearest) < 1e-6)
            return Saturate(nearest, width, isSigned);
        return Saturate(double(text.toFloat()) * 10.0, width, isSigned);
    }
    case ECalRead::SingleTimes32Wide:
        return Saturate(double(text.toFloat()) * 32.0, width, isSigned);
    case ECalRead::DoubleTimes10:
        return Saturate(text.toDouble() * 10.0, width, isSigned);
    case ECalRead::DoubleTimes32:
        return Saturate(text.toDouble() * 32.0, width, isSigned);
    case ECalRead::Position:
        return GetUiIndexByMemberValue(page, path, true);
    case ECalRead::PositionPlus1:
        return GetUiIndexByMemberValue(page, path, true) + 1;
    }
    return 0;
}

void Merge(const QJsonObject& page, std::uint8_t* record, std::size_t recordSize, const SCalField* fields,
           std::size_t count)
{
    for (std::size_t k = 0; k < count; ++k) {
        const SCalField& f = fields[k];
        for (int i = 0; i < f.count; ++i) {
            const QString path = MemberPath(f, i, "memberValue");
            const QString text = GetJsonValueByPathConst(page, path).toString();
            if ((f.read == ECalRead::Position || f.read == ECalRead::PositionPlus1) &&
                GetUiIndexByMemberValue(page, path, true) < 0)
                continue;
            StoreLe(record, recordSize, std::size_t(f.offset) + std::size_t(i) * f.width, f.width,
                    ReadText(page, path, text, f.read, f.width, f.isSigned));
        }
    }
}

void MergeTempRow(const QJsonObject& page, std::uint8_t* record, std::size_t recordSize, const SCalTempRow& row, int t)
{
    if (t < 0 || t >= kCalTempRows)
        return;
    const QString path = ValuePath(QLatin1String(row.group), QLatin1String(row.member));
    const QJsonArray texts = GetJsonValueByPathConst(page, path).toArray();
    for (int p = 0; p < kCalFreqPoints; ++p) {
        const QString text = p < texts.size() ? texts.at(p).toString() : QString();
        const std::size_t offset = row.offset + std::size_t(t * kCalFreqPoints + p) * 2;
        StoreLe(record, recordSize, offset, 2, ReadText(page, path, text, row.read, 2, true));
    }
}

QString ShowText(ECalShow show, std::int64_t value)
{
    switch (show) {
    case ECalShow::Decimal:
        return QString::number(value);
    case ECalShow::DecimalPlus1:
        return QString::number(value + 1);
    case ECalShow::Q5Fixed:
        return QString::number(double(float(value) * 0.03125f), 'f', 5);
    case ECalShow::UQ5Fixed:
        return QString::number(double(value) * 0.03125, 'f', 5);
    case ECalShow::Tenths:
        return value_kinds::HeldDecimalText(double(value) / 10.0, 0);
    case ECalShow::PaMode:
        return value == 1 ? QStringLiteral("Middle") : value == 2 ? QStringLiteral("Low") : QStringLiteral("High");
    case ECalShow::Volts:
        return QString::number(double(value) * 0.1, 'f', 1) + QLatin1Char('V');
    }
    return QString();
}

bool Show(QJsonObject& model, const std::uint8_t* record, std::size_t recordSize, const SCalField* fields,
          std::size_t count)
{
    for (std::size_t k = 0; k < count; ++k) {
        const SCalField& f = fields[k];
        for (int i = 0; i < f.count; ++i) {
            const std::int64_t value =
                LoadLe(record, recordSize, std::size_t(f.offset) + std::size_t(i) * f.width, f.width, f.isSigned);
            const QString path = MemberPath(f, i, "memberProperty") + QLatin1String(".trait.defaultValue");
            if (!ModifyJsonValueByPath(model, path, QJsonValue(ShowText(f.show, value))))
                return false;
        }
    }
    return true;
}

QJsonArray TempRowTexts(const std::uint8_t* record, std::size_t recordSize, const SCalTempRow& row, int t, int columns)
{
    QJsonArray texts;
    if (t < 0 || t >= kCalTempRows)
        return texts;
    for (int c = 0; c < columns && c < kCalFreqPoints; ++c) {
        const std::size_t offset = row.offset + std::size_t(t * kCalFreqPoints + c) * 2;
        texts.append(ShowText(ECalShow::Q5Fixed, LoadLe(record, recordSize, offset, 2, true)));
    }
    return texts;
}

bool ShowArray(QJsonObject& model, const char* group, const char* member, const QJsonArray& texts)
{
    return ModifyJsonValueByPath(model, DefaultValuePath(QLatin1String(group), QLatin1String(member)), texts);
}

}  // namespace cal_data_fields
