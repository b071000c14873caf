#pragma once
// The spread of handsets a sweep runs in CI: chosen in turn by the parts each shows (page classes,
// record forms, box families...), so that together they meet every part any of them shows, the
// others left out with the chosen ones that meet theirs.
#include <algorithm>

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

namespace quiltest {

struct SSpread {
    QStringList chosen;                    // in the order they were chosen
    QMap<QString, QStringList> coveredBy;  // a handset left out -> the chosen ones that meet its parts
};

// The spread of handsets (each with its parts, in the folder's order): those in `always` first,
// then in turn the one that adds the most parts not met yet, the earliest of those that add as
// many, until every part is met.
inline SSpread ChooseSpread(const QList<QPair<QString, QSet<QString>>>& handsets, const QSet<QString>& always)
{
    SSpread spread;
    QSet<QString> met;
    QList<QPair<QString, QSet<QString>>> chosen;
    for (const auto& handset : handsets)
        if (always.contains(handset.first)) {
            spread.chosen << handset.first;
            chosen << handset;
            met += handset.second;
        }
    for (;;) {
        int best = -1;
        int bestAdds = 0;
        for (int i = 0; i < handsets.size(); ++i) {
            if (spread.chosen.contains(handsets.at(i).first))
                continue;
            const int adds = int((handsets.at(i).second - met).size());
            if (adds > bestAdds) {
                best = i;
                bestAdds = adds;
            }
        }
        if (best < 0)
            break;
        spread.chosen << handsets.at(best).first;
        chosen << handsets.at(best);
        met += handsets.at(best).second;
    }
    for (const auto& handset : handsets) {
        if (spread.chosen.contains(handset.first))
            continue;
        QStringList& by = spread.coveredBy[handset.first];
        for (const QString& part : handset.second) {
            const auto meets = std::find_if(chosen.begin(), chosen.end(), [&part](const auto& c) { return c.second.contains(part); });
            if (meets != chosen.end() && !by.contains(meets->first))
                by << meets->first;
        }
        std::sort(by.begin(), by.end(), [&spread](const QString& a, const QString& b) {
            return spread.chosen.indexOf(a) < spread.chosen.indexOf(b);
        });
    }
    return spread;
}

}  // namespace quiltest
