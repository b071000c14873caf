#pragma once
// What the simulated RF tests of every RAT share: the values of their profile section, read with
// their limits (a value outside them names "<Section>/<key>" as the profile's problem), and the
// state the target keeps while one connection to one profile lasts.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include <QByteArray>
#include <QString>

#include "sim/base/CSimProfile.h"
#include "sim/base/CSimTarget.h"
#include "sim/capability/SimRatCallFrame.h"

class CSimRfTestSection {
public:
    explicit CSimRfTestSection(QString section) : m_section(std::move(section)) {}

    // A missing or empty key leaves *value as it was. A finite number up to `limit` in magnitude.
    bool ReadDouble(const CSimProfile& profile, const char* key, double* value, QString* problem,
                    double limit = 1e308) const;
    // A whole number (decimal, 0x hex or 0 octal) from low to high; *present set when given.
    bool ReadInt(const CSimProfile& profile, const char* key, long long low, long long high, long long* value,
                 QString* problem, bool* present = nullptr) const;
    bool ReadInt(const CSimProfile& profile, const char* key, long long low, long long high, int* value,
                 QString* problem, bool* present = nullptr) const;
    // The text of a key, trimmed; empty when missing.
    QString Text(const CSimProfile& profile, const char* key) const;

    const QString& Name() const { return m_section; }

    // Waits the section's LatencyMs (0 to 60000) of the current profile, before a command takes
    // the target's lock; nothing when it is missing or cannot be read.
    void Latency() const;

private:
    QString m_section;
};

// A request record as the journal shows it: ";req=<lowercase hex>".
QString SimRequestDetail(const QByteArray& request);

// What a command carried, each field as the handset decodes it from the command's own layout (a
// whole number), kept in the state as "Received/<command>.<field>": what a person's test reads
// back of a command whose effect the handset keeps only while connected (a register written).
// The last such command of each name stands. Kept once the command did its work (`code`, its
// result, QUIL_CORE_OK); its result, or a file error where the state cannot be written. Beside
// each field, "ReceivedWords/<command>.<field>" keeps the words its type in the layout holds
// ("0~4294967295" for a 32-bit unsigned word), so that a test judges a box against the field it
// fills, not against the box's own ends.
struct SSimReceivedField {
    template <typename TField, typename = std::enable_if_t<std::is_integral_v<TField>>>
    SSimReceivedField(const char* fieldName, TField fieldValue)
        : name(fieldName),
          value(qint64(fieldValue)),
          lowest(qint64(std::numeric_limits<TField>::min())),
          highest(qint64(std::numeric_limits<TField>::max()))
    {
        static_assert(sizeof(TField) <= 4, "a field of a layout is a word of at most 32 bits");
    }
    const char* name;
    qint64 value;
    qint64 lowest;
    qint64 highest;
};
int SimKeepReceived(int code, SSimCallScope& s, const QString& command, std::initializer_list<SSimReceivedField> fields);

// The state a simulated test keeps for the connection and profile of the call: a new connection
// or another profile starts from a default-built State. One per State type and process.
template <typename State>
State& SimConnectionStateOf(SSimCallScope& s)
{
    struct SKept {
        QuilContext context = nullptr;
        std::uint64_t profileGeneration = 0;
        State state{};
    };
    static SKept kept;
    const QuilContext context = s.target.Session().context;
    if (kept.context != context || kept.profileGeneration != s.profile.Generation()) {
        kept.state = State{};
        kept.context = context;
        kept.profileGeneration = s.profile.Generation();
    }
    return kept.state;
}
