#include "sim/calibration/CSimInstrument.h"

#include <QStringList>

#include "sim/base/CSimProfile.h"

namespace {

const char kTestersSection[] = "Testers";
const char* const kTesterRatNames[CSimInstrument::kRatCount] = {"GSM", "WCDMA", "TDSCDMA", "LTE", "C2K", "NR"};

QString TestersKeyError(const QString& key, const QString& problem)
{
    return QStringLiteral("[%1] %2 %3").arg(QString::fromLatin1(kTestersSection), key, problem);
}

void SupportAll(CSimInstrument::STester* tester)
{
    for (int rat = 0; rat < CSimInstrument::kRatCount; ++rat) {
        tester->cal[rat] = true;
        tester->test[rat] = true;
    }
}

// "GSM, LTE:cal, NR:test" or "none".
bool ParseRats(const QString& text, CSimInstrument::STester* tester, QString* problem)
{
    if (text.trimmed().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return true;
    for (const QString& rawEntry : text.split(QLatin1Char(','))) {
        const QString entry = rawEntry.trimmed();
        if (entry.isEmpty())
            continue;
        const int colon = entry.indexOf(QLatin1Char(':'));
        const QString ratName = (colon < 0 ? entry : entry.left(colon)).trimmed();
        const QString scope = colon < 0 ? QString() : entry.mid(colon + 1).trimmed().toLower();
        const int rat = CSimInstrument::RatIndex(ratName);
        if (rat < 0) {
            *problem = QStringLiteral("names an unknown RAT '%1' (GSM, WCDMA, TDSCDMA, LTE, C2K, NR)").arg(ratName);
            return false;
        }
        if (scope.isEmpty()) {
            tester->cal[rat] = true;
            tester->test[rat] = true;
        } else if (scope == QLatin1String("cal")) {
            tester->cal[rat] = true;
        } else if (scope == QLatin1String("test")) {
            tester->test[rat] = true;
        } else {
            *problem = QStringLiteral("expects ':cal' or ':test' after a RAT, not '%1'").arg(entry);
            return false;
        }
    }
    return true;
}

}  // namespace

int CSimInstrument::RatIndex(const QString& name)
{
    for (int rat = 0; rat < kRatCount; ++rat)
        if (name.compare(QLatin1String(kTesterRatNames[rat]), Qt::CaseInsensitive) == 0)
            return rat;
    return -1;
}

QString CSimInstrument::RatName(int index)
{
    return index >= 0 && index < kRatCount ? QString::fromLatin1(kTesterRatNames[index]) : QString();
}

QVector<CSimInstrument::STester> CSimInstrument::DefaultTesters()
{
    QVector<STester> testers(kTesterCount);
    testers[0].name = QStringLiteral("QSIM Radio Tester 1");
    testers[1].name = QStringLiteral("QSIM Radio Tester 2");
    testers[kTesterCount - 1].name = QStringLiteral("QSIM Custom Tester");
    SupportAll(&testers[0]);
    SupportAll(&testers[1]);
    SupportAll(&testers[kTesterCount - 1]);
    return testers;
}

bool CSimInstrument::ReadTesters(const CSimProfile& profile, QVector<STester>* testers, QString* error)
{
    bool hasSection = false;
    for (const QString& section : profile.Sections())
        hasSection = hasSection || section.compare(QLatin1String(kTestersSection), Qt::CaseInsensitive) == 0;
    if (!hasSection) {
        *testers = DefaultTesters();
        return true;
    }

    // With the section, only the testers it names exist.
    QVector<STester> out(kTesterCount);
    const QString section = QString::fromLatin1(kTestersSection);
    for (int index = 0; index < kTesterCount; ++index) {
        const QString nameKey = QStringLiteral("Tester%1").arg(index);
        const QString ratsKey = nameKey + QStringLiteral("Rats");
        const QString name = profile.Value(section, nameKey);
        const QStringList rats = profile.Values(section, ratsKey);
        if (name.isEmpty()) {
            if (!rats.isEmpty()) {
                if (error)
                    *error = TestersKeyError(ratsKey, QStringLiteral("needs %1 to name the tester").arg(nameKey));
                return false;
            }
            continue;
        }
        if (name.toUtf8().size() > kMaxNameBytes) {
            if (error)
                *error = TestersKeyError(nameKey, QStringLiteral("is longer than %1 bytes").arg(kMaxNameBytes));
            return false;
        }
        STester tester;
        tester.name = name;
        if (rats.isEmpty()) {
            SupportAll(&tester);
        } else {
            QString problem;
            if (!ParseRats(rats.last(), &tester, &problem)) {
                if (error)
                    *error = TestersKeyError(ratsKey, problem);
                return false;
            }
        }
        out[index] = tester;
    }
    *testers = out;
    return true;
}
