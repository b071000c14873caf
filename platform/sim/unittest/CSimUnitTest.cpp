#include "sim/unittest/CSimUnitTest.h"

#include "sim/base/CSimProfile.h"

namespace {
const char kUnitTestsSection[] = "UnitTests";
}  // namespace

CSimUnitTest::CSimUnitTest(const CSimProfile& profile) : m_profile(profile)
{
    const QStringList pass = profile.Values(kUnitTestsSection, QStringLiteral("Pass"));
    if (!pass.isEmpty() && !ParseSet(QStringLiteral("Pass"), pass, &m_passAll, &m_pass))
        return;
    ParseSet(QStringLiteral("Fail"), profile.Values(kUnitTestsSection, QStringLiteral("Fail")), &m_failAll, &m_fail);
}

bool CSimUnitTest::ParseSet(const QString& key, const QStringList& values, bool* all, QList<SRange>* ranges)
{
    *all = false;
    ranges->clear();
    for (const QString& value : values) {
        for (const QString& rawPart : value.split(QLatin1Char(','))) {
            const QString part = rawPart.trimmed();
            if (part.isEmpty())
                continue;
            if (part == QLatin1String("*")) {
                *all = true;
                continue;
            }
            const int dash = part.indexOf(QLatin1Char('-'));
            bool okFirst = false;
            bool okLast = false;
            SRange range;
            if (dash < 0) {
                range.first = part.toUInt(&okFirst, 10);
                range.last = range.first;
                okLast = okFirst;
            } else {
                range.first = part.left(dash).trimmed().toUInt(&okFirst, 10);
                range.last = part.mid(dash + 1).trimmed().toUInt(&okLast, 10);
            }
            if (!okFirst || !okLast || range.last < range.first) {
                m_error = QStringLiteral("[UnitTests] %1: '%2' is not a unit-test number or range").arg(key, part);
                return false;
            }
            ranges->append(range);
        }
    }
    return true;
}

bool CSimUnitTest::Contains(const QList<SRange>& ranges, std::uint32_t id)
{
    for (const SRange& range : ranges)
        if (id >= range.first && id <= range.last)
            return true;
    return false;
}

CSimUnitTest::SOutcome CSimUnitTest::Run(std::uint32_t testId) const
{
    SOutcome outcome;
    const bool fails = m_failAll || Contains(m_fail, testId);
    const bool passes = m_passAll || Contains(m_pass, testId);
    if (fails)
        outcome.verdict = EVerdict::Failed;
    else if (passes)
        outcome.verdict = EVerdict::Passed;
    else
        outcome.verdict = EVerdict::Unknown;

    const QString number = QString::number(testId);
    if (outcome.verdict == EVerdict::Unknown) {
        // A number the target does not have reports only that; its own texts never run.
        outcome.messages << QStringLiteral("Test %1 not found").arg(number);
        return outcome;
    }
    outcome.messages = m_profile.Values(kUnitTestsSection, QStringLiteral("Message") + number);
    for (QString& message : outcome.messages)
        message = message.trimmed();
    if (outcome.messages.isEmpty())
        outcome.messages << QStringLiteral("Test %1 %2").arg(number, fails ? QStringLiteral("failed") : QStringLiteral("passed"));
    return outcome;
}
