#pragma once
// One description per kind of value a page model's trait may name ("dataType"): what text it
// takes, whether its trait carries limits, which limits or entries its publishers select, the
// range list ("rangeCheck") its box applies, what its box shows on a fresh page and how a table
// cell of it is read. The binder gives each kind its widget, the model checker checks models
// against the kinds, and the console tools fill and check a request with the same rules, so a
// request a tool sends is the one the page's Start would send.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace value_kinds {

struct SValueKind {
    const char* dataType;
    bool hasLimits;   // the trait's value (or a value pair's entry) holds "min" and "max"
    bool isNumber;    // its box holds a number
    bool isDecimal;   // a number with decimals
    bool hasEntries;  // its box offers entries to choose from
};

// Every kind, one row each.
const SValueKind* Kinds(int* count);
// The kind named `dataType`; null for a name no kind has. An index table builds any other kind
// whose name holds "range" or "Range" as a whole-number cell (TableKind).
const SValueKind* Find(const QString& dataType);
const SValueKind* TableKind(const QString& dataType);

// The midpoint a whole-number box falls back to, computed without overflow.
int IntMidpoint(int a, int b);

// The decimals of the shortest text that reads back as `value` (at most 15).
int CarriedDecimals(double value);
// A decimal box's ends: the record's extreme values as its trait gives them (`minimum`,
// `maximum`), shown at decimals that carry them: the box's own `decimals` raised to those of the
// ends' shortest texts. A record that ends at 1023.96875 gives a box of two decimals five, so its
// largest word is one it shows and sends; one that ends at 127.996094 shows that, not the 128.0 a
// spin box would round it to, which the record would hold as -128. A model gives the record's own
// extremes (a Q14 weighting 0.10004, not a 0.1 the record holds as 0.09998). Unknown decimals
// (below 0): the ends as given.
struct SBoxEnds {
    double minimum;
    double maximum;
    int decimals;
};
SBoxEnds BoxEnds(double minimum, double maximum, int decimals);
// The record field a number is kept in, as the limits that bound it declare it (their "field"):
// a whole word ("word": "int8", "uint8", "int16", "uint16", "int32" or "uint32") that keeps the
// number times "per" (1 without it; 32 for a word of 1/32 dB), or with "inverse" the quotient
// inverse / word (an AFC slope's word w keeps 4096 / w), whose word 0 keeps no quotient ("zero":
// "max" where the limits' maximum stands for it, as a box shows that word). A field with "turn"
// keeps the number once a turn (an angle kept as its sine and cosine: 180 degrees is -180), from
// the limits' minimum up; it needs no word. A field of "levels" alone (a range list, "2~19") keeps
// only those levels: a power level kept as the power it names gives back the levels its table
// lists, the others as one of them. A word of a scale may keep the number less an "offset" (an
// index counted from 1 kept from 0: "offset": 1), and with "round": "nearest" take a number as its
// nearest word (a Q14 weighting), whose ends a box then shows at its own decimals where those tell
// every word apart.
struct SRecordField {
    std::int64_t lowest = 0;   // the word's extremes
    std::int64_t highest = 0;
    double per = 1;
    double inverse = 0;        // above 0: the field keeps inverse / word
    bool isZeroMaximum = false;
    double turn = 0;           // above 0: the value a turn above another is that one
    QString levels;            // not empty: the only values the field keeps, as a range list
    double offset = 0;         // the field keeps (number - offset) * per
    bool isNearest = false;    // a number goes to its nearest word, else toward 0
};
// The field the limits declare; nothing without one (or with one of no known word, which the
// model check names).
std::optional<SRecordField> RecordField(const QJsonObject& limits);
// Why a declared field is no field RecordField takes; empty for one it takes or none.
QString RecordFieldFault(const QJsonObject& limits);
// The limits as a box of `decimals` decimals (below 0: unknown) takes them: "min" and "max" held
// to the lowest and highest value their declared field keeps between them, a word that would wrap
// or change sign never an end (a 1/32 dB word of 16 bits ends at 1023.96875, not 1024; an inverse
// slope word of 32 bits at -4096 and 4096, whatever wider limits the trait names). A quotient is
// no finite decimal: it ends at its extreme word's value as the box shows it; a turn ends a unit of
// the box's last digit short of a turn above its minimum (-180 to 179 degrees); a list of levels
// at its lowest and highest level within them. A whole-number box (`decimals` 0) of a scaled word
// ends at the whole values within (a 1/32 dB word of 16 bits at -1024 and 1023). Every box, table
// column and check of a number takes its limits through this, with BoxEnds for the decimals;
// limits without a field (or without both ends) come back as they are. An unsigned cell's ends,
// texts of whole numbers, come back as such texts.
QJsonObject HeldLimits(const QJsonObject& limits, int decimals);
// The decimals a box of the trait shows, its own being `decimals`: raised to carry the ends of
// every limits the trait gives (its value and each of its value pairs), so a choice of its
// publishers never shows an end coarser than the record.
int TraitDecimals(const QJsonObject& trait, int decimals);
// Whether a box of `decimals` decimals shows `value` beyond its ends: judged as it shows it, so a
// word that shows as its end (a Q14 0.1000366 as 0.10004) lies within them.
bool IsBeyondEnds(double value, double minimum, double maximum, int decimals);
// The same for limits as a trait gives them ("min" and "max"; other keys kept); limits without
// both stay as they are.
QJsonObject ShownLimits(const QJsonObject& limits, int decimals);

// A number held as a spin box of `kind` holds it: the number of `text` where `limits` ("min" and
// "max"; none: any) allow it, else their midpoint, a decimal one with `decimals` decimals and
// within its ends at the decimals that carry them (BoxEnds). What a box shows for its default on
// binding.
QString HeldNumber(const SValueKind& kind, const QString& text, const QJsonObject& limits, int decimals);
// The text a page is given for a number the handset holds, for a box or cell of `decimals`
// decimals: the number at those decimals where that text reads back as the very number
// ("-48.28125" at five), else the shortest text that does, which the box shows at its decimals
// and hands back whole while nobody edits it. Every answer builder writes held numbers so. A -0
// keeps its sign ("-0.00000"), which reads back as -0.
QString HeldDecimalText(double held, int decimals);
// The same for a number held in single precision (a slope computed as a float): the text reads
// back as the very float.
QString HeldSingleText(float held, int decimals);
// The entry a list box shows for `text` among `entries`: the text where it is one of them, else
// the first entry; nothing without entries. What a list shows for its default on binding.
QString OfferedText(const QStringList& entries, const QString& text);
// What a spin box of `kind` shows once its publishers chose `limits`: the pair's "value" where it
// names one (a whole-number box), held to the limits as the box holds it (the nearest limit),
// else the midpoint; on a page that keeps its values (`kept`, the
// value it shows) that value where the new limits allow it.
QString ChosenNumber(const SValueKind& kind, const QJsonObject& limits, int decimals, const QString* kept = nullptr);

// A range list ("low~high" entries and single values, comma separated): nothing when one of its
// entries allows the value; otherwise what the box replaces it by, the nearest value an entry
// allows (a value just past an end becomes that end). A list without entries allows nothing and
// offers nothing: the value stays.
std::optional<double> DoubleRangeListReplacement(const QString& rangeList, double value);
// A whole-number list replaces it by the first entry's midpoint or value. Single entries compare
// as texts, so they are written as the box writes numbers.
std::optional<int> IntRangeListReplacement(const QString& rangeList, const QString& text);

// What a member's box takes its entries or limits from, as the page picks it: the trait's `value`,
// or the `valuePair` entry its publishers' values select (one publisher's text, or several joined
// by ","). `values` gives a publisher's value by its memberProperty path relative to the
// interface ("request.group1.memberProperty.band").
struct SSelection {
    QJsonValue content;  // undefined when the model holds no entry for the key
    QString publishers;  // empty for the trait's own `value`
    QString key;
    bool subscribed = false;
};
using PublisherValue = QString (*)(const QJsonObject& model, const QString& iface, const QString& path);
// The entry of a trait's pairs ("valuePair", "enableStatusPair") that the publishers' key
// selects; undefined where the model holds none (a key holding "." names none, as the page reads
// it as a path). A subscriber then keeps what it offers: what it took on binding, or from the
// choice before.
QJsonValue PairEntry(const QJsonObject& pairs, const QString& key);
SSelection Selected(const QJsonObject& model, const QString& iface, const QJsonObject& property,
                    PublisherValue value);
// Whether a choice in the publisher's box sets the subscriber's box anew: the publisher (a
// memberProperty path relative to the interface) names the subscriber in its
// "publishValueList". A subscriber it does not name keeps what it shows.
bool PublishesValueTo(const QJsonObject& model, const QString& iface, const QString& publisher, const QString& subscriber);
// What a box offers (its entries or limits) with its publishers at the request's values: the
// entry their values select, else, where the model holds none for them, what it offered on a fresh
// page (FreshContent), as the page's box keeps it.
QJsonValue OfferedContent(const QJsonObject& model, const QString& iface, const QJsonObject& property);
// The limits or entries a box takes on binding, which the page's binder asks for too: the trait's
// `value`, or the value pair its publishers' defaults select (of a list of publishers, those with
// a box, `hasBox` given their memberProperty path below the interface), and where the pairs hold
// no entry for those, the one of what the publishers show then (a list publisher its default
// where it offers it, else its first entry).
QJsonValue BoundContent(const QJsonObject& model, const QString& iface, const QJsonObject& property,
                        const std::function<bool(const QString& path)>& hasBox);
// The same on a fresh page where every publisher of the model has a box.
QJsonValue FreshContent(const QJsonObject& model, const QString& iface, const QJsonObject& property);
// A publisher's value as a request gives it: the memberValue beside its memberProperty.
QString RequestValue(const QJsonObject& model, const QString& iface, const QString& path);
// A publisher's value as its box shows it on a fresh page (see FreshText).
QString FreshValue(const QJsonObject& model, const QString& iface, const QString& path);

// The text a single box of `property` shows on a fresh page, as a request carries it: its
// default held as the box holds it (a number inside the selected limits, else their midpoint; an
// offered entry, else the first, and nothing without entries; a check box ticked only for
// "true"; a label its text).
QString FreshText(const QJsonObject& model, const QString& iface, const QJsonObject& property);
// The text the box shows after its publishers chose another entry than on a fresh page (the
// midpoint of the new limits or the pair's value, the first of the new entries, the pair's
// text).
QString ChosenText(const QJsonObject& model, const QString& iface, const QJsonObject& property);
// The cells of an index-table row on a fresh page (`limits` the selected limits or entries, the
// trait's defaults held by them, a cell past them taking the last), `columns` of them (below 1:
// one per default, at least one).
QJsonArray FreshRow(const QJsonObject& trait, const QJsonValue& limits, int columns = 0);

// What is wrong with a text given for a value of the kind, as "is not ..." or "is ..."; empty
// when its box takes the text as it stands. `content` is the selected limits or entries (see
// Selected; for a list cell the trait's own entries); with `checkLimits` a number lies within
// its limits and its range list allows it, a label is the text its publishers chose (a value
// pair's) or, without one, a number where its fresh text (`freshText`) is one. A list whose model holds no entries takes any text.
QString TextFault(const SValueKind& kind, const QString& text, const QJsonValue& content, bool checkLimits,
                  const QString& freshText = QString());

// The decimals a single box of `property` shows without its form (the trait's, else two), and
// those a table cell of the selected `limits` shows (theirs, else five), each before BoxEnds
// raises them to carry the ends.
int BoxDecimals(const QJsonObject& property);
int CellDecimals(const QJsonObject& limits);

}  // namespace value_kinds
