#include "sim/capability/CSimCapabilityReader.h"

#include <algorithm>

#include <QMap>

CSimCapabilityReader::CSimCapabilityReader(const CSimProfile& profile, const QString& rat)
    : m_profile(profile), m_section(QStringLiteral("Capability.") + rat), m_keys(FindSimCapabilitySection(rat))
{
}

void CSimCapabilityReader::Take(const char* key) const
{
    if (m_problem.isEmpty() && (m_keys == nullptr || !SimCapabilityKeyKnown(*m_keys, QLatin1String(key))))
        m_problem = QStringLiteral("[%1] %2 is read but is no key of the section's table").arg(m_section, QLatin1String(key));
}

bool CSimCapabilityReader::Has(const char* key) const
{
    Take(key);
    return !m_profile.Values(m_section, QLatin1String(key)).isEmpty();
}

bool CSimCapabilityReader::Report(QString* problem) const
{
    if (problem && !m_problem.isEmpty())
        *problem = m_problem;
    return m_problem.isEmpty();
}

void CSimCapabilityReader::Fail(const char* key, const QString& why)
{
    if (m_problem.isEmpty())
        m_problem = QStringLiteral("[%1] %2 %3").arg(m_section, QLatin1String(key), why);
}

quint64 CSimCapabilityReader::UInt(const char* key, quint64 def, quint64 max)
{
    if (!Has(key))
        return def;
    const QString text = m_profile.Value(m_section, QLatin1String(key));
    quint64 value = 0;
    if (!ParseUInt(text, max, &value)) {
        Fail(key, QStringLiteral("expects a whole number from 0 to %1, not '%2'").arg(max).arg(text));
        return def;
    }
    return value;
}

qint64 CSimCapabilityReader::OptionalUInt(const char* key, qint64 def, quint64 max)
{
    if (!Has(key))
        return def;
    const QString text = m_profile.Value(m_section, QLatin1String(key));
    if (text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return -1;
    quint64 value = 0;
    if (!ParseUInt(text, max, &value)) {
        Fail(key, QStringLiteral("expects 'none' or a whole number from 0 to %1, not '%2'").arg(max).arg(text));
        return def;
    }
    return static_cast<qint64>(value);
}

bool CSimCapabilityReader::Bool(const char* key, bool def)
{
    if (!Has(key))
        return def;
    const QString text = m_profile.Value(m_section, QLatin1String(key)).toLower();
    bool value = def;
    if (CSimProfile::ParseSwitch(text, &value))
        return value;
    Fail(key, QStringLiteral("expects true or false, not '%1'").arg(text));
    return def;
}

QStringList CSimCapabilityReader::List(const char* key, const QStringList& def) const
{
    if (!Has(key))
        return def;
    QStringList out;
    for (const QString& value : m_profile.Values(m_section, QLatin1String(key)))
        for (const QString& part : value.split(QLatin1Char(','))) {
            const QString entry = part.trimmed();
            if (!entry.isEmpty() && entry.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0)
                out << entry;
        }
    return out;
}

QVector<int> CSimCapabilityReader::Numbers(const char* key, const QVector<int>& def, int min, int max)
{
    if (!Has(key))
        return def;
    QVector<int> out;
    for (const QString& entry : List(key, {})) {
        quint64 value = 0;
        if (!ParseUInt(entry, static_cast<quint64>(max), &value) || static_cast<int>(value) < min) {
            Fail(key, QStringLiteral("expects numbers from %1 to %2, not '%3'").arg(min).arg(max).arg(entry));
            return def;
        }
        out << static_cast<int>(value);
    }
    return out;
}

std::uint32_t CSimCapabilityReader::Mask(const char* key, const QVector<int>& def, int min, int max, int bitOffset)
{
    std::uint32_t mask = 0;
    for (int n : Numbers(key, def, min, max))
        mask |= 1u << (n - bitOffset);
    return mask;
}

std::uint32_t CSimCapabilityReader::Rats(const char* key, std::uint32_t def)
{
    if (!Has(key))
        return def;
    static const QMap<QString, std::uint32_t> bits = {
        {QStringLiteral("GSM"), 0x01},  {QStringLiteral("TDSCDMA"), 0x02}, {QStringLiteral("C2K"), 0x04},
        {QStringLiteral("WCDMA"), 0x08}, {QStringLiteral("LTE"), 0x30},    {QStringLiteral("NR"), 0x40}};
    std::uint32_t mask = 0;
    for (const QString& name : List(key, {})) {
        const auto it = bits.constFind(name.toUpper());
        if (it == bits.cend()) {
            Fail(key, QStringLiteral("names an unknown RAT '%1' (GSM, WCDMA, TDSCDMA, C2K, LTE, NR)").arg(name));
            return def;
        }
        mask |= it.value();
    }
    return mask;
}

QSet<QString> CSimCapabilityReader::Names(const char* key, const QStringList& def, const QStringList& known)
{
    QSet<QString> out;
    for (const QString& name : List(key, def)) {
        const auto it = std::find_if(known.cbegin(), known.cend(), [&](const QString& k) {
            return k.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it == known.cend()) {
            Fail(key, QStringLiteral("names an unknown feature '%1' (%2)").arg(name, known.join(QStringLiteral(", "))));
            continue;
        }
        out.insert(*it);
    }
    return out;
}

QStringList CSimCapabilityReader::Lines(const char* key) const
{
    Take(key);
    QStringList out;
    for (const QString& value : m_profile.Values(m_section, QLatin1String(key)))
        if (!value.trimmed().isEmpty())
            out << value.trimmed();
    return out;
}

void CSimCapabilityReader::ApplyBytes(const char* key, void* record, int size)
{
    for (const QString& entry : List(key, {})) {
        const int colon = entry.indexOf(QLatin1Char(':'));
        quint64 offset = 0;
        if (colon < 0 || !ParseUInt(entry.left(colon).trimmed(), static_cast<quint64>(size - 1), &offset)) {
            Fail(key, QStringLiteral("expects '<offset>: <hex bytes>' inside the %1-byte record, not '%2'")
                          .arg(size)
                          .arg(entry));
            return;
        }
        const QStringList bytes = entry.mid(colon + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (bytes.isEmpty() || offset + static_cast<quint64>(bytes.size()) > static_cast<quint64>(size)) {
            Fail(key, QStringLiteral("'%1' does not fit the %2-byte record").arg(entry).arg(size));
            return;
        }
        auto* out = static_cast<std::uint8_t*>(record) + offset;
        for (const QString& byte : bytes) {
            bool ok = false;
            const uint value = byte.toUInt(&ok, 16);
            if (!ok || value > 0xFF || byte.size() > 2) {
                Fail(key, QStringLiteral("expects hexadecimal bytes, not '%1'").arg(byte));
                return;
            }
            *out++ = static_cast<std::uint8_t>(value);
        }
    }
}

bool CSimCapabilityReader::ParseUInt(const QString& text, quint64 max, quint64* value)
{
    bool ok = false;
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        *value = t.mid(2).toULongLong(&ok, 16);
    else
        *value = t.toULongLong(&ok, 10);
    return ok && *value <= max;
}
