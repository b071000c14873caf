#pragma once
// Every field of a calibration page, given a value of its own and read back by name: the page
// model (calDataIf) as its core answers it says which members the page shows, their kinds,
// ranges and table widths, so a test of a page's builders covers every field the page has
// without a hand-kept list, and a field stored for another, or not at all, fails it.
#include <functional>
#include <string>
#include <vector>

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

#include "testsupport/DistinctValues.h"

namespace quiltest {

struct SCalPageField {
    QString group;  // "group3"
    QString member;
    int column = -1;  // a table's column; -1: a single value
    QString kind;     // "range", "unsignedRange", "pointRange", "list"
    double min = 0;
    double max = 0;
    int decimals = 5;     // a pointRange's, as its box shows and sends it (a single box's trait.decimals)
    int base = 10;        // an unsignedRange cell's displayBase: 16 sends hex text
    QStringList offered;  // a list's entries
    // "group3.paH[2]", "group1.hysteresisEnd0": the name a value is seeded by and reported as.
    QString Name() const;
};

// The data fields of the page model that the page shows and sends: every member of
// calDataIf.data with a value kind (no label) whose defaultSupport is not 0, a table's member
// (group type 3, or a group with a dimentionCount) once per column. A number whose limits follow
// another member (valuePair) takes those the group's value of that member selects. A list
// without entries of its own (filled from a publisher) is left out, and so are the fields
// `skip` names, as CalPageDifferences reads it (the tables a route type does not show).
QVector<SCalPageField> CalPageFields(const QJsonObject& model, const QStringList& skip = QStringList());

// A field's step: 1 for whole kinds; a pointRange's DefaultStep unless the caller says otherwise
// (a field the item keeps whole, one kept in coarser units).
using StepOf = std::function<double(const SCalPageField& field)>;
// 1/8, or the finest of 1/4, 1/2 and 1 that a box of fewer decimals shows exactly.
double DefaultStep(const SCalPageField& field);
// The same step for every decimal field: 1/2 is exact in tenths and in 1/32 units alike, where
// a record keeps some fields in each; 1/32 where a table holds more cells than its range has
// halves.
StepOf FixedStep(double step);

// The model with each field's memberValue set: a number of its whole name within its range and
// step (`values` keeps them apart), as text the way the page's box sends it (a pointRange with
// its decimals), a list's entry chosen by its whole name, the members of one list different ones
// while it has entries left. Returns what each field was given, by name.
QMap<QString, QString> SeedCalPage(QJsonObject* model, const QVector<SCalPageField>& fields, CDistinctValues* values,
                                   const StepOf& step = StepOf());

// What a model answered by the core shows for each field (trait.defaultValue), by name.
QMap<QString, QString> CalPageShown(const QJsonObject& model, const QVector<SCalPageField>& fields);

// "group3.paH[2] gave 5, shows 7" for each field given whose shown value differs (numbers as
// numbers, lists as texts); fields in `skip` are not compared: "group6.*" a whole group,
// "group3.paH" every cell of a member, "group3.paH[2]" or "group1.pRf0" one field.
QStringList CalPageDifferences(const QMap<QString, QString>& given, const QMap<QString, QString>& shown,
                               const QStringList& skip = QStringList());

// The fields of `crowded` (CDistinctValues::Crowded()) that belong to none of `members`: a
// member of a range narrower than its fields (a VM bit, the PCLs of a band) repeats values, no
// other field may. A member names its table's cells and, ending in a digit's place, the numbered
// members of its name ("vm0": vm00, vm01, ...).
QStringList CrowdedBeyond(const QStringList& crowded, const QStringList& members);

// The selection of the page (the memberValue of each calDataIf.config group): each member's
// default as the page starts on it, the members named in `chosen` as given; a list whose
// entries follow another member (the PCLs of a band) one of those the chosen value offers.
void SelectOnCalPage(QJsonObject* model, const QMap<QString, QString>& chosen);

// One page of values through its core: every field seeded, the page's set, then the page's get
// for the same selection; what went in and what came back. `Distinct` seeds as SeedCalPage;
// `Maximum` and `Minimum` put every field at that end of its range (the last step within it)
// and a list at its last or first entry: a field narrower than its page's range shows.
enum class ECalPageValues { Distinct, Maximum, Minimum };
struct SCalRoundTrip {
    QVector<SCalPageField> fields;
    QMap<QString, QString> given;
    QMap<QString, QString> shown;
    QStringList crowded;  // CDistinctValues::Crowded()
};
SCalRoundTrip CalPageRoundTrip(QJsonObject model, ECalPageValues values,
                               const std::function<void(const std::string&)>& set,
                               const std::function<std::string(const std::string&)>& get,
                               const StepOf& step = StepOf());
// The same with `Distinct` values.
SCalRoundTrip CalPageRoundTrip(QJsonObject model, const std::function<void(const std::string&)>& set,
                               const std::function<std::string(const std::string&)>& get,
                               const StepOf& step = StepOf());

// A RAT's page tests from a table of cases, each with its `page`, `why` (what the case is
// about), `notKept` (fields its item does not keep: the page's default comes back) and `crowded`
// (its narrow members, as CrowdedBeyond reads them); `roundTrip(case, values)` takes the case's
// page on its handset through its item. Every field given comes back under its own name, and
// with distinct values no field repeats another's but the narrow ones.
template <typename TCase, typename TRoundTrip>
void ExpectCalPageCasesBack(const std::vector<TCase>& cases, ECalPageValues values, const TRoundTrip& roundTrip)
{
    const char* const of[] = {"", ", maxima", ", minima"};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + ": " + c.why + of[int(values)]);
        const SCalRoundTrip trip = roundTrip(c, values);
        EXPECT_EQ(CalPageDifferences(trip.given, trip.shown, c.notKept), QStringList());
        if (values != ECalPageValues::Distinct)
            continue;
        EXPECT_GT(trip.fields.size(), 1);
        EXPECT_EQ(CrowdedBeyond(trip.crowded, c.crowded), QStringList());
    }
}

// The pages of a core's table (`pages`, their models by `dataModel`) with calibration data that
// no case takes: a page added to the table without a case shows.
template <typename TCase, typename TDataModel>
QStringList CalPagesWithoutCase(const std::vector<TCase>& cases, const QStringList& pages, const TDataModel& dataModel)
{
    QStringList covered;
    for (const TCase& c : cases)
        covered << QLatin1String(c.page);
    QStringList without;
    for (const QString& page : pages) {
        const QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(dataModel(page))).object();
        if (!model.value(QString::fromUtf8("calDataIf")).toObject().value(QString::fromUtf8("data")).toObject().isEmpty() &&
            !covered.contains(page))
            without << page;
    }
    return without;
}

}  // namespace quiltest
