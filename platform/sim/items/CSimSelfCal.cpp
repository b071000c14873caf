#include "sim/items/CSimSelfCal.h"

#include <QStringList>

#include "sim/base/CSimTarget.h"
#include "sim/capability/CSimCapabilityReader.h"

namespace {

const char* const kSelfCalRatNames[] = {"GSM", "TDSCDMA", "C2K", "WCDMA", "LTE4", "LTE"};

// A RAT index or name (LTE is index 5).
bool ParseRat(const QString& text, int* rat)
{
    quint64 value = 0;
    if (CSimCapabilityReader::ParseUInt(text, 5, &value)) {
        *rat = static_cast<int>(value);
        return true;
    }
    for (int i = 0; i < 6; ++i) {
        if (text.compare(QLatin1String(kSelfCalRatNames[i]), Qt::CaseInsensitive) == 0) {
            *rat = i;
            return true;
        }
    }
    return false;
}

// "rat, [id,] name, size" entries of one key; the first generation's may add the size a read
// reports.
bool ReadLids(CSimCapabilityReader& reader, const char* key, bool withId, QVector<CSimSelfCal::SLid>* lids)
{
    for (const QString& line : reader.Lines(key)) {
        const QStringList parts = line.split(QLatin1Char(','));
        CSimSelfCal::SLid lid;
        quint64 id = 0;
        quint64 size = 0;
        quint64 readSize = 0;
        const int n = withId ? 4 : 3;
        const bool withReadSize = !withId && parts.size() == 4;
        const bool ok = (parts.size() == n || withReadSize) && ParseRat(parts[0].trimmed(), &lid.rat) &&
                        (!withId || CSimCapabilityReader::ParseUInt(parts[1].trimmed(), 255, &id)) &&
                        CSimCapabilityReader::ParseUInt(parts[n - 1].trimmed(), 65535, &size) &&
                        (!withReadSize || CSimCapabilityReader::ParseUInt(parts[3].trimmed(), 65535, &readSize));
        lid.readSize = withReadSize ? static_cast<int>(readSize) : -1;
        lid.id = static_cast<int>(id);
        lid.name = parts.value(n - 2).trimmed().toUtf8();
        lid.size = static_cast<int>(size);
        if (!ok || lid.name.isEmpty() || lid.name.size() > 63) {
            reader.Fail(key, withId ? QStringLiteral("expects 'rat, id, name, size', not '%1'").arg(line)
                                    : QStringLiteral("expects 'rat, name, size[, read size]', not '%1'").arg(line));
            return false;
        }
        lids->append(lid);
    }
    return true;
}

QVector<CSimSelfCal::SLid> DefaultLids(bool withId)
{
    QVector<CSimSelfCal::SLid> lids;
    for (int rat = 0; rat < 6; ++rat) {
        const QByteArray prefix = QByteArray(kSelfCalRatNames[rat]) + "_SELF_CAL_";
        lids.append({rat, 0x10, prefix + "TX_DC", withId ? 12 : 8});
        lids.append({rat, 0x11, prefix + "RX_IQ", withId ? 20 : 16});
    }
    return lids;
}

}  // namespace

bool CSimSelfCal::ReadSettings(const CSimProfile& profile, SSettings* settings, QString* problem)
{
    *settings = SSettings();
    CSimCapabilityReader reader(profile, QStringLiteral("MMRF"));
    // Left out: two LIDs per RAT; "none": no LID.
    const auto read = [&reader](const char* key, bool withId, QVector<SLid>* lids) {
        if (!reader.Has(key))
            *lids = DefaultLids(withId);
        else if (reader.Lines(key).value(0).compare(QLatin1String("none"), Qt::CaseInsensitive) != 0)
            ReadLids(reader, key, withId, lids);
    };
    read("SelfCalLid", false, &settings->v1);
    read("SelfCalLidV2", true, &settings->v2);
    settings->namesCount = static_cast<int>(reader.OptionalUInt("SelfCalNamesCount", -1, 65535));
    return reader.Report(problem);
}

bool CSimSelfCal::LidsOf(const QVector<SLid>& all, std::uint16_t ratMask, QVector<SLid>* lids)
{
    lids->clear();
    int rat = -1;
    for (int i = 0; i < 6; ++i)
        if (ratMask == (1u << i))
            rat = i;
    if (rat < 0)
        return false;
    for (const SLid& lid : all)
        if (lid.rat == rat)
            lids->append(lid);
    return true;
}

QString CSimSelfCal::V1Name(const SLid& lid)
{
    return QStringLiteral("v1_rat%1_").arg(lid.rat) + QString::fromUtf8(lid.name.toHex());
}

QString CSimSelfCal::V2Name(const SLid& lid)
{
    return QStringLiteral("v2_rat%1_%2").arg(lid.rat).arg(lid.id);
}

QByteArray CSimSelfCal::Load(CSimTarget& target, const QString& name, int size)
{
    QByteArray data;
    const QString path = QStringLiteral("selfcal/md%1/").arg(target.ActiveModem()) + name;
    if (target.State().ReadRecord(path, &data) && data.size() == size)
        return data;
    data = QByteArray(size, '\0');
    std::uint32_t state = 2166136261u;
    for (const char c : (target.Profile().Name() + QLatin1Char('/') + name).toUtf8()) {
        state ^= static_cast<std::uint8_t>(c);
        state *= 16777619u;
    }
    for (char& c : data) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    target.State().KeepServed(path, data);
    return data;
}

bool CSimSelfCal::Store(CSimTarget& target, const QString& name, const QByteArray& data)
{
    return target.State().WriteRecord(QStringLiteral("selfcal/md%1/").arg(target.ActiveModem()) + name, data);
}
