#include "framework/model/CRequestReader.h"

#include <cmath>

#include <QJsonArray>

#include "framework/model/JsonModelPath.h"

CRequestReader::CRequestReader(QJsonObject page)
    : m_page(std::move(page))
{
}

int CRequestReader::Integer(const QString& path)
{
    return GetJsonIntByPath(m_page, path);
}

double CRequestReader::Decimal(const QString& path)
{
    return GetJsonDoubleByPath(m_page, path);
}

bool CRequestReader::Boolean(const QString& path)
{
    return Text(path) == QLatin1String("true");
}

int CRequestReader::Position(const QString& path) const
{
    return GetUiIndexByMemberValue(m_page, path, true);
}

QString CRequestReader::Text(const QString& path)
{
    return GetJsonValueByPath(m_page, path).toString();
}

int CRequestReader::ArrayInteger(const QString& path, int index)
{
    const QJsonArray array = GetJsonValueByPath(m_page, path).toArray();
    if (index < 0 || index >= array.size())
        return 0;
    const QJsonValue entry = array.at(index);
    bool ok = false;
    const int value = entry.isString() ? entry.toString().toInt(&ok) : 0;
    return ok ? value : 0;
}

QJsonValue CRequestReader::Value(const QString& path)
{
    return GetJsonValueByPath(m_page, path);
}

QJsonObject CRequestReader::Object(const QString& path)
{
    return GetJsonValueByPath(m_page, path).toObject();
}

std::int64_t CRequestReader::IntegerTimes32(const QString& path)
{
    return Truncate(double(Integer(path)) * 32.0);
}

std::int64_t CRequestReader::DecimalTimes(const QString& path, double scale, bool singlePrecision)
{
    double product = Decimal(path) * scale;
    if (singlePrecision && std::isfinite(product) && std::fabs(product) < 3.0e38)
        product = double(float(product));
    return Truncate(product);
}

std::int64_t CRequestReader::Truncate(double value)
{
    constexpr double kLimit = 4611686018427387904.0;  // 2^62
    if (std::isnan(value))
        return 0;
    if (value >= kLimit)
        return std::int64_t(1) << 62;
    if (value <= -kLimit)
        return -(std::int64_t(1) << 62);
    return static_cast<std::int64_t>(value);
}
