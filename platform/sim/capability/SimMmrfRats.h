#pragma once
// The RAT numbers of the multi-RAT TAS and car-kit mapping commands: the bit of a RAT in their
// RAT masks. 0 GSM, 1 TDSCDMA, 2 C2K, 3 WCDMA, 4 LTE_TDD, 5 LTE_FDD, 6 NR ("LTE" names both LTE
// bits where a list of RATs is read).
#include <QString>
#include <QStringList>

namespace simmmrf {

inline const QStringList& RatNames()
{
    static const QStringList names = {QStringLiteral("GSM"),     QStringLiteral("TDSCDMA"), QStringLiteral("C2K"),
                                      QStringLiteral("WCDMA"),   QStringLiteral("LTE_TDD"), QStringLiteral("LTE_FDD"),
                                      QStringLiteral("NR")};
    return names;
}

constexpr int kRatCount = 7;

// The number of one RAT name (case-insensitive); -1 for any other text.
inline int RatIndex(const QString& name)
{
    const QString upper = name.trimmed().toUpper();
    return RatNames().indexOf(upper);
}

// The mask bits of a name of a list: one RAT's bit, both LTE bits for "LTE"; 0 for an unknown name.
inline unsigned RatListBits(const QString& name)
{
    if (name.trimmed().compare(QLatin1String("LTE"), Qt::CaseInsensitive) == 0)
        return 0x30u;
    const int index = RatIndex(name);
    return index < 0 ? 0u : 1u << index;
}

}  // namespace simmmrf
