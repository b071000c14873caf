#include "sim/capability/CSimV7GainFlags.h"

#include <QStringList>

#include "sim/capability/CSimCapabilityReader.h"

namespace {

// "G.g" (parts 2) or "G.g.j" (parts 3) entries into their indexes; false for a malformed one.
bool ParseModes(CSimCapabilityReader& reader, const char* key, int parts, const QStringList& def,
                QVector<QVector<int>>* out)
{
    const QStringList entries = reader.List(key, def);
    for (const QString& entry : entries) {
        const QStringList fields = entry.split(QLatin1Char('.'));
        QVector<int> indexes;
        bool ok = fields.size() == parts;
        for (int i = 0; ok && i < parts; ++i) {
            quint64 value = 0;
            const quint64 max = i == 0 ? CSimV7GainFlags::kGains - 1 : CSimV7GainFlags::kSubs - 1;
            ok = CSimCapabilityReader::ParseUInt(fields[i], max, &value);
            indexes.append(static_cast<int>(value));
        }
        if (!ok) {
            reader.Fail(key, QStringLiteral("expects '%1' entries (G 0-6, sub-indexes 0-2), not '%2'")
                                 .arg(parts == 2 ? QStringLiteral("G.g") : QStringLiteral("G.g.j"))
                                 .arg(entry));
            return false;
        }
        out->append(indexes);
    }
    return true;
}

}  // namespace

CSimV7GainFlags::SFlags CSimV7GainFlags::Read(CSimCapabilityReader& reader)
{
    struct SKeys {
        const char* gain;
        const char* gbg;
        QStringList gainDefault;
        QStringList gbgDefault;
    };
    const SKeys keys[kPowerModes] = {
        {"V7HpmGainModes", "V7HpmGbgModes", {"0.0", "1.0", "2.0"}, {"0.0.0", "0.0.1"}},
        {"V7LpmGainModes", "V7LpmGbgModes", {"0.0", "1.0"}, {}},
    };
    SFlags flags;
    for (int pm = 0; pm < kPowerModes; ++pm) {
        QVector<QVector<int>> gains;
        QVector<QVector<int>> gbgs;
        if (!ParseModes(reader, keys[pm].gain, 2, keys[pm].gainDefault, &gains) ||
            !ParseModes(reader, keys[pm].gbg, 3, keys[pm].gbgDefault, &gbgs))
            return SFlags();
        for (const QVector<int>& m : gains)
            flags.gain[pm][m[0]][m[1]] = true;
        for (const QVector<int>& m : gbgs)
            flags.gbg[pm][m[0]][m[1]][m[2]] = true;
    }
    return flags;
}

void CSimV7GainFlags::Fill(const SFlags& flags, std::uint8_t (*powerModes)[610])
{
    for (int pm = 0; pm < kPowerModes; ++pm) {
        for (int g = 0; g < kGains; ++g) {
            for (int s = 0; s < kSubs; ++s) {
                powerModes[pm][3 * g + s] = flags.gain[pm][g][s] ? 1 : 0;
                for (int j = 0; j < kSubs; ++j)
                    powerModes[pm][kGainFlagBytes + 9 * g + 3 * s + j] = flags.gbg[pm][g][s][j] ? 1 : 0;
            }
        }
    }
}
