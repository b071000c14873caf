#pragma once
// What a calibration-data page's Import holds a file to beside its item's own rule (CFileEcho):
// every number box and table cell of every selection the page offers takes what the file gives
// it, judged as the page's boxes judge what they are given (value_kinds: the trait's limits as
// the page's selection picks them, at the decimals that carry them). The controller fills a page
// model per selection from the item (its Get relay) and asks here which places lie beyond their
// ends, and for the page model that puts them at their ends (through its Set relay, which shows
// the key each stands for in the item's Export).
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

namespace import_judge {

// The selections the judge fills (the page model with the selectors of its "config" part set),
// the page's own first, each once: every combination of the entries its lists offer (a list's
// entries as its publishers' choice picks them) where they make at most `budget`. A page whose
// lists make more takes every choice of the lists that pick its record (the first list, and those
// that publish to or follow another), however many, then up to `budget` more: each entry of each
// list with the others as the page shows them, then each entry of the other lists under each
// choice of the record.
QVector<QJsonObject> Selections(const QJsonObject& page, int budget);
// How many combinations of the entries its lists offer `page` makes, counted up to `limit` (a
// larger count reads as `limit` + 1): where it is at most `budget`, Selections takes each.
int CombinationCount(const QJsonObject& page, int limit);

// A number box, or a cell of a table's row, of a page model's data that shows a value beyond its
// ends.
struct SBeyondPlace {
    QString group;   // "calDataIf.data.group3"
    QString member;
    int cell = -1;   // the table cell, -1 for a single box
    QString caption;
    QString text;    // as the model gives it
    double value = 0;
    // The ends as the place shows them, at `decimals` (0 for a whole number).
    double minimum = 0;
    double maximum = 0;
    int decimals = 0;
};
// The places of `answer` (a page model a Get relay filled) beyond their ends.
QVector<SBeyondPlace> BeyondPlaces(const QJsonObject& answer);
// Every number box and table cell of `answer`, within its ends or not.
QVector<SBeyondPlace> NumberPlaces(const QJsonObject& answer);

// The page model as the page sends what `answer` shows it (each data member's value what the
// answer gives it), with `places` at their nearest ends.
QJsonObject AsSent(const QJsonObject& answer, const QVector<SBeyondPlace>& places = {});

// Why the place's text is refused, after the key it stands for ("[SECTION] KEY item N: 1025 is
// outside -1024~1023.96875, the ends of its table column "PA High Mode (dB)"").
QString Reason(const SBeyondPlace& place, const QString& key);

}  // namespace import_judge
