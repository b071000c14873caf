#pragma once
// The target's built-in unit tests, as the profile's [UnitTests] section describes them: which
// tests pass, which fail, and the texts each one reports while it runs.
#include <cstdint>

#include <QString>
#include <QStringList>

class CSimProfile;

class CSimUnitTest {
public:
    enum class EVerdict { Passed, Failed, Unknown };

    struct SOutcome {
        EVerdict verdict = EVerdict::Unknown;
        QStringList messages;  // in the order the test reports them
    };

    // Reads the section once; IsUsable() tells whether it could be read.
    explicit CSimUnitTest(const CSimProfile& profile);

    bool IsUsable() const { return m_error.isEmpty(); }
    QString Error() const { return m_error; }

    // What running test testId does on this target.
    SOutcome Run(std::uint32_t testId) const;

private:
    struct SRange {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
    };

    // "*" or a comma-separated list of numbers and "first-last" ranges.
    bool ParseSet(const QString& key, const QStringList& values, bool* all, QList<SRange>* ranges);
    static bool Contains(const QList<SRange>& ranges, std::uint32_t id);

    const CSimProfile& m_profile;
    QString m_error;
    bool m_passAll = true;
    QList<SRange> m_pass;
    bool m_failAll = false;
    QList<SRange> m_fail;
};
