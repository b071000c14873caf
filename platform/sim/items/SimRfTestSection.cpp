#include "sim/items/SimRfTestSection.h"

#include "QuilCore.h"

#include <chrono>
#include <cmath>
#include <thread>

bool CSimRfTestSection::ReadDouble(const CSimProfile& profile, const char* key, double* value, QString* problem,
                                   double limit) const
{
    const QString text = Text(profile, key);
    if (text.isEmpty())
        return true;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > limit) {
        *problem = m_section + QLatin1Char('/') + QLatin1String(key);
        return false;
    }
    *value = v;
    return true;
}

bool CSimRfTestSection::ReadInt(const CSimProfile& profile, const char* key, long long low, long long high,
                                long long* value, QString* problem, bool* present) const
{
    const QString text = Text(profile, key);
    if (text.isEmpty())
        return true;
    bool ok = false;
    const long long v = text.toLongLong(&ok, 0);
    if (!ok || v < low || v > high) {
        *problem = m_section + QLatin1Char('/') + QLatin1String(key);
        return false;
    }
    *value = v;
    if (present != nullptr)
        *present = true;
    return true;
}

bool CSimRfTestSection::ReadInt(const CSimProfile& profile, const char* key, long long low, long long high,
                                int* value, QString* problem, bool* present) const
{
    long long v = *value;
    if (!ReadInt(profile, key, low, high, &v, problem, present))
        return false;
    *value = int(v);
    return true;
}

QString CSimRfTestSection::Text(const CSimProfile& profile, const char* key) const
{
    return profile.Value(m_section, QLatin1String(key)).trimmed();
}

QString SimRequestDetail(const QByteArray& request)
{
    return QStringLiteral(";req=") + QString::fromLatin1(request.toHex());
}

int SimKeepReceived(int code, SSimCallScope& s, const QString& command, std::initializer_list<SSimReceivedField> fields)
{
    if (code != QUIL_CORE_OK)
        return code;
    CSimState& state = s.target.State();
    bool kept = true;
    const bool saved = state.Update([&] {
        for (const SSimReceivedField& field : fields) {
            const QString key = command + QLatin1Char('.') + QLatin1String(field.name);
            kept = state.SetValue(QStringLiteral("Received"), key, QString::number(field.value)) && kept;
            kept = state.SetValue(QStringLiteral("ReceivedWords"), key,
                                  QString::number(field.lowest) + QLatin1Char('~') + QString::number(field.highest)) &&
                   kept;
        }
    });
    return saved && kept ? int(QUIL_CORE_OK) : int(QUIL_CORE_FILE_ERROR);
}

void CSimRfTestSection::Latency() const
{
    int ms = 0;
    {
        CSimTarget& target = CSimTarget::Instance();
        auto lock = target.Lock();
        QString problem;
        if (!ReadInt(target.Profile(), "LatencyMs", 0, 60000, &ms, &problem))
            ms = 0;
    }
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
