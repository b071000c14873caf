#pragma once
// Reads the values of a test page's request the way the RF plug-ins' request builders (LTE's,
// the V7 ones LTE and NR share, WCDMA's and C2K's) do: each member's current value is a text, read
// as an integer, a decimal, "true" or the position of the text in the list the page offers for the
// member. A member that is missing, not a text or not parseable gives 0, 0.0, false or -1. Gains
// and powers scaled into record units never overflow the conversion: values beyond any record
// field saturate before their low bits are kept.
#include <cstdint>

#include <QJsonObject>
#include <QString>

class CRequestReader {
public:
    explicit CRequestReader(QJsonObject page);

    int Integer(const QString& path);
    double Decimal(const QString& path);
    bool Boolean(const QString& path);
    int Position(const QString& path) const;
    QString Text(const QString& path);
    // Entry index of the array at path (a table column of texts) as an integer; 0 when the
    // array lacks it.
    int ArrayInteger(const QString& path, int index);
    // The value at path (undefined when there is none).
    QJsonValue Value(const QString& path);
    // The object at path (empty when there is none).
    QJsonObject Object(const QString& path);

    // Integer times 32 (1/32 dB units), truncated toward zero.
    std::int64_t IntegerTimes32(const QString& path);
    // Decimal times scale, truncated toward zero; with singlePrecision the product is first
    // narrowed to float.
    std::int64_t DecimalTimes(const QString& path, double scale, bool singlePrecision = false);

    // Truncation toward zero of a double into a range wide enough for every record field;
    // NaN gives 0.
    static std::int64_t Truncate(double value);

private:
    QJsonObject m_page;
};
