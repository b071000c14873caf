#pragma once
// Reads one [Capability.<RAT>] section of the profile (platform/sim/README.md). The first
// unreadable value is kept as the problem; later reads still answer their defaults so a builder
// can finish without special cases.
#include <cstdint>

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include "sim/base/CSimProfile.h"
#include "sim/base/SimCapabilityKeys.h"

class CSimCapabilityReader {
public:
    CSimCapabilityReader(const CSimProfile& profile, const QString& rat);

    bool Ok() const { return m_problem.isEmpty(); }
    bool Report(QString* problem) const;

    bool Has(const char* key) const;

    void Fail(const char* key, const QString& why);

    // Decimal or 0x hexadecimal.
    quint64 UInt(const char* key, quint64 def, quint64 max);

    // A number, or "none" for a field the target leaves invalid (returned as -1).
    qint64 OptionalUInt(const char* key, qint64 def, quint64 max);

    bool Bool(const char* key, bool def);

    // Comma-separated; every occurrence of the key adds its entries; "none" alone is empty.
    QStringList List(const char* key, const QStringList& def) const;

    QVector<int> Numbers(const char* key, const QVector<int>& def, int min, int max);

    std::uint32_t Mask(const char* key, const QVector<int>& def, int min, int max, int bitOffset);

    // RAT names; "none" gives an empty mask.
    std::uint32_t Rats(const char* key, std::uint32_t def);

    // Names out of known (case-insensitive), returned in the spelling of known.
    QSet<QString> Names(const char* key, const QStringList& def, const QStringList& known);

    // Raw entries, one per occurrence of the key (the value may hold commas of its own).
    QStringList Lines(const char* key) const;

    // "<offset>: <hex byte> <hex byte> ..." entries, comma-separated, patched over the record
    // after the named keys: a way to set any byte the named keys do not cover.
    void ApplyBytes(const char* key, void* record, int size);

    static bool ParseUInt(const QString& text, quint64 max, quint64* value);

private:
    // Every key read is one of the section's key table (sim/base/SimCapabilityKeys.h), which the
    // profile's load holds the file against: a key outside it is a problem of the reader.
    void Take(const char* key) const;

    const CSimProfile& m_profile;
    QString m_section;
    const SSimCapabilitySection* m_keys;
    mutable QString m_problem;
};
