// Every number place a person can type into on a page with Read and Write (each box, and one row
// of each table column, as `list-cells` names them after the page's Read; whole and decimal, a
// form's box and a table's cell, limits and range lists) ends at values its record holds: typed at
// each end and written, the handset keeps the word its field holds for that end. The judge is the
// handset's own memory (`list-held`, the simulated target's state), never the page's reading of
// it: the place takes a value inside its ends (finer than most records keep) and is written alone,
// which shows the field it moved (the bytes of a record, or a value); that word and the one it held
// before, with the values the page showed for them, give the field's scale, and read so (a
// little-endian word of the width the edits moved, signed, unsigned or a float, a packed word's
// bits, an inverse word, a phase's sine and cosine) the words stored at the place's maximum and
// minimum must be those very ends. Beside it, what the place shows once each edit is written is
// what a new Read shows, a typed end shows and comes back as itself, unmarked.
//
// A handset takes a window that reads and lists its pages, then one for the edits: page by page, a
// Read and a Write nobody edited (so the records are held as written), each place's inner value
// with a Write of its own, then all the page's places at their maximum in one Write, and at their
// minimum in the next. The pages come from the window's own
// `list-pages` on the example handsets. In CI a spread of each family's handsets: those that
// together meet every page class and every box family their pages show (`BoxEditSpread`: the box
// family told by the decimals a place shows, what it takes and whether it is a box or a cell, from
// one window that lists every handset of the family as its pages open); a page owed for its class
// types one place of each of its box families (picked by the place's name), another page those
// of the families still owed. With QUIL_BOXEDIT_FULL=1 (and
// QUIL_TEST_TIME_LIMIT=0) every place of every example handset, the handsets of no one family
// (bench-tuner, the world-mode phones...) offered to every plug-in, and each handset of a family
// checks that the CI spread meets every page class and box family its pages show.
//
// A box keeping a value beyond its limits shows that value, tinted, with "Kept as read: X".
#include "testsupport/HeldWord.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/SpreadChoice.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <functional>
#include <optional>
#include <ostream>
#include <tuple>

namespace host_box_edit {

struct SBoxEditHandsetFamily {
    const char* prefix;  // the example handsets whose file name begins so
    const char* plugin;
};

const SBoxEditHandsetFamily kBoxEditHandsetFamilies[] = {
    {"lte-", "LTE Radio Bench"},   {"nr-", "NR Radio Bench"},     {"wcdma-", "WCDMA Radio Bench"},
    {"gsm-", "GSM Radio Bench"},   {"c2k", "C2K Radio Bench"},    {"tdscdma-", "TDSCDMA Radio Bench"},
    {"mmrf", "MM Radio Bench"},
};

struct SBoxEditHandset {
    QString profile;
    QString plugin;
    bool ofAFamily = true;  // false: a handset of no one family, which the plug-in may decline
};

void PrintTo(const SBoxEditHandset& h, std::ostream* os)
{
    *os << h.profile.toStdString() << " in " << h.plugin.toStdString();
}

bool IsBoxEditFull()
{
    return qEnvironmentVariableIntValue("QUIL_BOXEDIT_FULL") != 0;
}

// The host's exit code for a handset the plug-in does not serve.
constexpr int kBoxEditDeclined = 4;

const SBoxEditHandsetFamily* HandsetFamilyOf(const QString& profile)
{
    for (const SBoxEditHandsetFamily& family : kBoxEditHandsetFamilies) {
        if (profile.startsWith(QLatin1String(family.prefix)))
            return &family;
    }
    return nullptr;
}

// Every handset of every family (in CI those its family's spread leaves out skip), and with the
// full switch the handsets of no one family offered to every plug-in.
std::vector<SBoxEditHandset> BoxEditHandsets()
{
    std::vector<SBoxEditHandset> handsets;
    const QStringList profiles = hostrun::ExampleProfileNames();
    for (const SBoxEditHandsetFamily& family : kBoxEditHandsetFamilies) {
        for (const QString& profile : profiles) {
            const SBoxEditHandsetFamily* own = HandsetFamilyOf(profile);
            if (own == nullptr && IsBoxEditFull())
                handsets.push_back({profile, QLatin1String(family.plugin), false});
            else if (own == &family)
                handsets.push_back({profile, QLatin1String(family.plugin), true});
        }
    }
    return handsets;
}

// A `Cell` line of `list-cells`: the page, the step that edits there and what the place shows,
// then what it takes: its limits ("range MIN MAX", as texts) and the range list of its tool tip.
struct SBoxEditPlace {
    QString page;
    QString step;
    QString shown;
    double minimum = -1e300;
    double maximum = 1e300;
    QString minimumText;
    QString maximumText;
    bool hasLimits = false;
    QString rangeList;  // "ranges LIST": what the place replaces a value beyond it by
    QString takes;      // what the place takes, as listed after what it shows
    int base = 10;      // the digits it shows and takes ("base 16" after its limits, or a range
                        // list in hexadecimal digits)
};

SBoxEditPlace BoxEditPlaceOf(const QStringList& parts)
{
    SBoxEditPlace place{parts.at(1), parts.at(2), parts.at(3).trimmed()};
    if (parts.size() >= 7 && parts.at(4) == QLatin1String("range")) {
        place.minimumText = parts.at(5).trimmed();
        place.maximumText = parts.at(6).trimmed();
        place.minimum = place.minimumText.toDouble();
        place.maximum = place.maximumText.toDouble();
        place.hasLimits = true;
    }
    const int ranges = int(parts.indexOf(QString::fromUtf8("ranges")));
    if (ranges >= 4 && ranges + 1 < parts.size())
        place.rangeList = parts.at(ranges + 1).trimmed();
    const int base = int(parts.indexOf(QString::fromUtf8("base")));
    if (base >= 4 && base + 1 < parts.size())
        place.base = parts.at(base + 1).toInt();
    else if (place.rangeList.contains(QRegularExpression(QString::fromUtf8("[A-Fa-f]"))))
        place.base = 16;
    place.takes = parts.mid(4).join(QLatin1Char(' ')).trimmed();
    return place;
}

QString BoxEditKey(const SBoxEditPlace& place)
{
    return place.page + QLatin1Char('\t') + place.step;
}

// Every `Cell` line of a host run by page and step, in the order the run listed them.
QMap<QString, QList<SBoxEditPlace>> BoxEditListings(const QString& output)
{
    QMap<QString, QList<SBoxEditPlace>> places;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() < 4 || parts.at(0) != QLatin1String("Cell"))
            continue;
        const SBoxEditPlace place = BoxEditPlaceOf(parts);
        places[BoxEditKey(place)].append(place);
    }
    return places;
}

// The last listing of each place.
QMap<QString, SBoxEditPlace> BoxEditPlaces(const QString& output)
{
    QMap<QString, SBoxEditPlace> places;
    const QMap<QString, QList<SBoxEditPlace>> listings = BoxEditListings(output);
    for (auto it = listings.begin(); it != listings.end(); ++it)
        places.insert(it.key(), it.value().last());
    return places;
}

// The decimals of a number's text (0 for a whole number).
int TextDecimals(const QString& text)
{
    // (a hexadecimal text has no point)
    const int point = int(text.indexOf(QLatin1Char('.')));
    return point < 0 ? 0 : int(text.size()) - point - 1;
}

bool IsNumberText(const QString& text, int base = 10)
{
    static const QRegularExpression number(QString::fromUtf8("^-?[0-9]+(\\.[0-9]+)?$"));
    static const QRegularExpression hexadecimal(QString::fromUtf8("^[0-9A-Fa-f]+$"));
    return (base == 16 ? hexadecimal : number).match(text).hasMatch();
}

// The number a text of the place means, in the digits it takes.
double BoxEditNumber(const SBoxEditPlace& place, const QString& text)
{
    return place.base == 10 ? text.toDouble() : double(text.toLongLong(nullptr, place.base));
}

// A whole number as the place writes it.
QString BoxEditText(const SBoxEditPlace& place, double value, int decimals)
{
    if (place.base == 10)
        return QString::number(value, 'f', decimals);
    return QString::number(qlonglong(std::llround(value)), place.base).toUpper();
}

// One entry of a range list: "low~high" or one value, as texts.
struct SBoxEditRange {
    QString low;
    QString high;
};

QList<SBoxEditRange> BoxEditRanges(const QString& rangeList)
{
    QList<SBoxEditRange> ranges;
    for (const QString& entry : rangeList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = entry.split(QLatin1Char('~'));
        ranges.append({ends.first().trimmed(), ends.last().trimmed()});
    }
    return ranges;
}

// The ends a number place takes, as texts: the lowest and the highest value of its range list
// where it lists one (the place replaces any other value), else its limits. False for a place
// that shows no number, or has no two ends.
bool BoxEditEnds(const SBoxEditPlace& place, QString* low, QString* high)
{
    if (place.base != 10 && place.base != 16)
        return false;
    if (!IsNumberText(place.shown, place.base))
        return false;
    if (!place.rangeList.isEmpty()) {
        const QList<SBoxEditRange> ranges = BoxEditRanges(place.rangeList);
        if (ranges.isEmpty())
            return false;
        *low = ranges.first().low;
        *high = ranges.first().high;
        for (const SBoxEditRange& range : ranges) {
            if (BoxEditNumber(place, range.low) < BoxEditNumber(place, *low))
                *low = range.low;
            if (BoxEditNumber(place, range.high) > BoxEditNumber(place, *high))
                *high = range.high;
        }
    } else if (place.hasLimits) {
        // The limits are listed in decimal; the place takes its own digits.
        *low = BoxEditText(place, place.minimum, TextDecimals(place.minimumText));
        *high = BoxEditText(place, place.maximum, TextDecimals(place.maximumText));
        if (place.base == 10) {
            *low = place.minimumText;
            *high = place.maximumText;
        }
    } else {
        return false;
    }
    return IsNumberText(*low, place.base) && IsNumberText(*high, place.base) &&
           BoxEditNumber(place, *low) < BoxEditNumber(place, *high);
}

bool IsBoxEditNumberPlace(const SBoxEditPlace& place)
{
    QString low;
    QString high;
    return BoxEditEnds(place, &low, &high);
}

// Whether the place takes `value` as it stands: within its limits and allowed by its range list.
bool BoxEditTakes(const SBoxEditPlace& place, double value)
{
    if (place.hasLimits && (value < place.minimum || value > place.maximum))
        return false;
    if (place.rangeList.isEmpty())
        return true;
    const QList<SBoxEditRange> ranges = BoxEditRanges(place.rangeList);
    return std::any_of(ranges.begin(), ranges.end(), [&place, value](const SBoxEditRange& range) {
        return value >= BoxEditNumber(place, range.low) && value <= BoxEditNumber(place, range.high);
    });
}

// The decimals the place is judged at: those it shows, raised to its ends'.
int BoxEditDecimals(const SBoxEditPlace& place)
{
    QString low;
    QString high;
    BoxEditEnds(place, &low, &high);
    return std::max({TextDecimals(place.shown), TextDecimals(low), TextDecimals(high)});
}

// The value typed inside the ends: for a box a quarter of the way from the end it is farther from
// (the middle, else what it shows a whole unit towards 0 or away from it, where it would not take
// that), for a cell what it shows a whole unit towards 0 first, which keeps a table whose columns
// follow their values (the frequencies of a block) as it was read; at the decimals the place
// shows, a decimal one three units of its last digit finer, which most records keep coarser.
// Empty when there is none.
QString BoxInnerEdit(const SBoxEditPlace& place)
{
    QString lowText;
    QString highText;
    if (!BoxEditEnds(place, &lowText, &highText))
        return QString();
    const int decimals = TextDecimals(place.shown);
    const double step = std::pow(10.0, -decimals);
    const double low = BoxEditNumber(place, lowText);
    const double high = BoxEditNumber(place, highText);
    const double held = BoxEditNumber(place, place.shown);
    const double quarter = (high - low) / 4;
    const double whole[] = {held > 0 ? held - 1 : held + 1, held >= 0 ? held + 1 : held - 1};
    const double far[] = {std::round(held >= (low + high) / 2 ? low + quarter : high - quarter),
                          std::round((low + high) / 2)};
    const double ends[] = {low + step, high - step, low, high};
    // A box moves far, which tells its field's scale well; a cell a unit, as its table's other
    // cells may follow it.
    const bool isBox = place.step.startsWith(QLatin1String("set "));
    QList<double> tries(std::begin(isBox ? far : whole), std::end(isBox ? far : whole));
    tries.append(QList<double>(std::begin(isBox ? whole : far), std::end(isBox ? whole : far)));
    tries.append(QList<double>(std::begin(ends), std::end(ends)));
    for (const double wanted : tries) {
        // The finer digits beyond the units.
        double value = decimals == 0 ? std::round(wanted) : wanted + (wanted < 0 ? -3 : 3) * step;
        if (!BoxEditTakes(place, value) || !(value >= low && value <= high))
            value = std::round(wanted / step) * step;
        const QString text = BoxEditText(place, value, decimals);
        const double typed = BoxEditNumber(place, text);
        if (BoxEditTakes(place, typed) && typed >= low && typed <= high && typed != held)
            return text;
    }
    return QString();
}

// The pages of a `list-pages` listing with Read and Write, each with its two buttons.
QList<QStringList> BoxEditPages(const QString& output)
{
    QList<QStringList> pages;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList parts = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() < 2 || parts.at(0) != QLatin1String("Page"))
            continue;
        QString read;
        QString write;
        for (const QString& part : parts.mid(2)) {
            if (part.startsWith(QLatin1String("Read=")) && !part.endsWith(QLatin1String(":off")))
                read = part.section(QLatin1Char('='), 1);
            if (part.startsWith(QLatin1String("Write=")) && !part.endsWith(QLatin1String(":off")))
                write = part.section(QLatin1Char('='), 1);
        }
        if (!read.isEmpty() && !write.isEmpty())
            pages << QStringList{parts.at(1), read, write};
    }
    return pages;
}

// The box family of a number place: a form's box or a table's cell, then for a decimal place the
// decimals it shows and what it takes (its limits, the range list beyond them, whether it keeps
// only the values its record holds), for a whole one the narrowest word that holds its ends and
// whether a range list (of how many entries) or its limits give them: "box, 5 decimals, range
// 0.10004 1.89996" is a Q14 weighting, "cell, 5 decimals, ranges -1024~1023.96875 record-values" a
// table's 1/32 dB word, "box, whole u16, limits" a DAC word, "cell, whole u32, a range list of 2"
// a frequency of a band's column (whichever band). Empty for a place that shows no number. Not
// what it shows beyond its decimals: a page as opened shows defaults.
QString BoxEditFamily(const SBoxEditPlace& place)
{
    QString low;
    QString high;
    if (!BoxEditEnds(place, &low, &high))
        return QString();
    const QString kind = place.step.startsWith(QLatin1String("set ")) ? QString::fromUtf8("box") : QString::fromUtf8("cell");
    if (TextDecimals(place.shown) > 0)
        return QString::fromUtf8("%1, %2 decimals, %3").arg(kind).arg(TextDecimals(place.shown)).arg(place.takes);
    const double lowest = BoxEditNumber(place, low);
    const double highest = BoxEditNumber(place, high);
    QString word = QString::fromUtf8("wider than 32 bits");
    for (const int bits : {8, 16, 32}) {
        const double span = std::ldexp(1.0, bits);
        if (lowest >= 0 && highest < span) {
            word = QString::fromUtf8("u%1").arg(bits);
            break;
        }
        if (lowest >= -span / 2 && highest < span / 2) {
            word = QString::fromUtf8("s%1").arg(bits);
            break;
        }
    }
    const int entries = int(BoxEditRanges(place.rangeList).size());
    return QString::fromUtf8("%1, whole %2%3, %4%5")
        .arg(kind, word, place.base == 10 ? QString() : QString::fromUtf8(" in base %1").arg(place.base),
             place.rangeList.isEmpty() ? QString::fromUtf8("limits") : QString::fromUtf8("a range list of %1").arg(entries),
             place.takes.contains(QLatin1String("record-values")) ? QString::fromUtf8(", record-values") : QString());
}

// The part of a page class ("page CApc") and of a box family ("family box, 3 decimals, range
// 0.000 10.000").
QString BoxEditPagePart(const QString& page)
{
    return QString::fromUtf8("page ") + page;
}

QString BoxEditFamilyPart(const QString& family)
{
    return QString::fromUtf8("family ") + family;
}

// The parts a handset's pages (with Read and Write, as BoxEditPages gives them) show: each page
// class with a number place, and each box family of their places.
QSet<QString> BoxEditParts(const QMap<QString, SBoxEditPlace>& places, const QList<QStringList>& pages)
{
    QSet<QString> parts;
    QSet<QString> names;
    for (const QStringList& page : pages)
        names << page.at(0);
    for (const SBoxEditPlace& place : places) {
        const QString family = BoxEditFamily(place);
        if (!family.isEmpty() && names.contains(place.page))
            parts << BoxEditPagePart(place.page) << BoxEditFamilyPart(family);
    }
    return parts;
}

// The same of a listing that names its pages too.
QSet<QString> BoxEditParts(const QString& output)
{
    return BoxEditParts(BoxEditPlaces(output), BoxEditPages(output));
}

// The CI spread of a plug-in's family: its handsets that together meet every part any of them
// shows (`quiltest::ChooseSpread` over their page classes and box families), and the parts they
// meet.
struct SBoxEditSpread {
    quiltest::SSpread spread;
    QMap<QString, QSet<QString>> parts;  // a handset -> its parts
    QMap<QString, QString> listings;     // a handset -> its listing, its pages' lines first
    QSet<QString> met;                   // the parts of the chosen handsets
    QString failure;                     // why the handsets' listing failed (then every one runs)
};

// The spread of handsets each with its listing (`list-page-cells` as the page opened: its
// boxes take the trait's rule before any Read).
SBoxEditSpread BoxEditSpreadOf(const QList<QPair<QString, QString>>& listings, const QSet<QString>& always)
{
    SBoxEditSpread out;
    QList<QPair<QString, QSet<QString>>> handsets;
    for (const auto& listing : listings) {
        const QSet<QString> parts = BoxEditParts(listing.second);
        out.parts.insert(listing.first, parts);
        out.listings.insert(listing.first, listing.second);
        handsets.append({listing.first, parts});
    }
    out.spread = quiltest::ChooseSpread(handsets, always);
    for (const QString& chosen : out.spread.chosen)
        out.met += out.parts.value(chosen);
    return out;
}

// One window of the plug-in that lists each handset in turn, its pages and their places as they
// opened (`list-page-cells`, then for each further handset `handset`, `reset` and
// `list-page-cells`): the run's exit code, each handset's lines in `listings` (those after the
// connect to it) and all the run printed in `output`.
int ListEachHandset(const QString& plugin, const QStringList& profiles, QStringList* listings, QString* output)
{
    QStringList steps = {QString::fromUtf8("list-page-cells")};
    for (const QString& profile : profiles.mid(1))
        steps << QString::fromUtf8("handset ") + hostrun::ExampleProfile(profile) << QString::fromUtf8("reset")
              << QString::fromUtf8("list-page-cells");
    CTestFolders folders;
    const int code = hostrun::RunHandsetSteps(profiles.value(0), plugin, folders.StateDir(), steps, output);
    *listings = output->split(QString::fromUtf8("\nTarget connected with "));
    return listings->size() == profiles.size() ? code : (code != 0 ? code : -1);
}

// The spread of the plug-in's family, from one window that lists every handset of the family
// in turn (`ListEachHandset`): a window per handset and a Read of each page would cost about as
// much as the handsets it leaves out. Once per test program.
const SBoxEditSpread& BoxEditSpread(const QString& plugin)
{
    static QMap<QString, SBoxEditSpread> kept;
    const auto found = kept.constFind(plugin);
    if (found != kept.constEnd())
        return *found;
    QStringList profiles;
    for (const QString& profile : hostrun::ExampleProfileNames()) {
        const SBoxEditHandsetFamily* family = HandsetFamilyOf(profile);
        if (family != nullptr && plugin == QLatin1String(family->plugin))
            profiles << profile;
    }
    QList<QPair<QString, QString>> listings;
    QSet<QString> always;
    QString failure;
    if (!profiles.isEmpty()) {
        QStringList parts;
        QString output;
        const int code = ListEachHandset(plugin, profiles, &parts, &output);
        for (int i = 0; i < profiles.size(); ++i)
            listings.append({profiles.at(i), parts.value(i)});
        if (code != 0) {
            failure = QString::fromUtf8("the listing of every handset ended with %1:\n%2")
                          .arg(code)
                          .arg(output.right(2000));
            for (const QString& profile : profiles)
                always << profile;
        }
    }
    SBoxEditSpread spread = BoxEditSpreadOf(listings, always);
    spread.failure = failure;
    std::printf("The spread of %s: %s\n", qPrintable(plugin), qPrintable(spread.spread.chosen.join(QString::fromUtf8(", "))));
    return *kept.insert(plugin, spread);
}

// The places typed on a page: with the full switch every one; in CI one of each box family, the
// one whose name (its step) hashes lowest, so every kind of every page class is typed and which
// box of a kind is left to the names.
QList<SBoxEditPlace> BoxEditChosenPlaces(const QList<SBoxEditPlace>& places, bool every)
{
    if (every)
        return places;
    const auto hash = [](const QString& text) {
        // FNV-1a over the UTF-8 bytes: the same pick on every run and machine.
        std::uint32_t h = 2166136261u;
        for (const char c : text.toUtf8()) {
            h ^= std::uint8_t(c);
            h *= 16777619u;
        }
        return h;
    };
    QMap<QString, SBoxEditPlace> byFamily;
    for (const SBoxEditPlace& place : places) {
        const QString family = BoxEditFamily(place);
        const auto found = byFamily.constFind(family);
        if (found == byFamily.constEnd() || hash(place.step) < hash(found->step))
            byFamily.insert(family, place);
    }
    QList<SBoxEditPlace> chosen;
    for (const SBoxEditPlace& place : places)
        if (byFamily.value(BoxEditFamily(place)).step == place.step)
            chosen << place;
    return chosen;
}

// What a window's run printed, by the moment a `list-held LABEL` step closed: the handset's
// records and values then, and the places and marks the steps after it listed (until the next
// one).
struct SBoxEditMoments {
    QMap<QString, QMap<QString, QByteArray>> records;  // label -> record -> its bytes
    QMap<QString, QMap<QString, QString>> values;      // label -> "section/key" -> text
    QMap<QString, QMap<QString, SBoxEditPlace>> cells;  // label -> page \t step -> the place listed
    QMap<QString, QMap<QString, QStringList>> marks;    // label -> page -> the fields it marks
    QStringList labels;                                 // in the run's order
};

SBoxEditMoments BoxEditMomentsOf(const QString& output)
{
    SBoxEditMoments moments;
    QMap<QString, QByteArray> records;
    QMap<QString, QString> values;
    QString label;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.at(0) == QLatin1String("Held") && parts.size() == 6) {
            QByteArray& record = records[parts.at(2)];
            record.resize(parts.at(3).toInt());
            const QByteArray bytes = QByteArray::fromHex(parts.at(5).trimmed().toLatin1());
            const int at = parts.at(4).toInt();
            if (at >= 0 && at + bytes.size() <= record.size())
                std::memcpy(record.data() + at, bytes.constData(), std::size_t(bytes.size()));
        } else if (parts.at(0) == QLatin1String("HeldValue") && parts.size() >= 4) {
            values.insert(parts.at(2), parts.mid(3).join(QLatin1Char('\t')).trimmed());
        } else if (parts.at(0) == QLatin1String("Held") && parts.size() == 2) {
            label = parts.at(1).trimmed();
            moments.records.insert(label, records);
            moments.values.insert(label, values);
            moments.labels << label;
        } else if (parts.at(0) == QLatin1String("Cell") && parts.size() >= 4) {
            const SBoxEditPlace place = BoxEditPlaceOf(parts);
            moments.cells[label].insert(BoxEditKey(place), place);
        } else if (parts.at(0) == QLatin1String("Marks") && parts.size() >= 3) {
            const QString fields = parts.at(2).trimmed();
            moments.marks[label].insert(parts.at(1), fields.isEmpty() ? QStringList() : fields.split(QString::fromUtf8(", ")));
        }
    }
    return moments;
}

// A field an edit moved: a run of a record's bytes (first to last), or a value.
struct SBoxEditField {
    QString record;  // or the value's key
    bool isValue = false;
    int first = 0;
    int last = 0;
};

// What differs between two moments of the handset: each run of a record's changed bytes (a record
// new or of another size whole) and each changed value.
QList<SBoxEditField> BoxEditFieldsMoved(const SBoxEditMoments& moments, const QString& from, const QString& to)
{
    QList<SBoxEditField> fields;
    const QMap<QString, QByteArray> before = moments.records.value(from);
    const QMap<QString, QByteArray> after = moments.records.value(to);
    for (auto it = after.begin(); it != after.end(); ++it) {
        const QByteArray was = before.value(it.key());
        const QByteArray& is = it.value();
        if (was == is)
            continue;
        // A record that grew (a table's further block) or shrank: the bytes both hold, then
        // what it holds beyond them.
        const int common = int(std::min(was.size(), is.size()));
        for (int at = 0; at < common; ++at) {
            if (was.at(at) == is.at(at))
                continue;
            int end = at;
            while (end + 1 < common && was.at(end + 1) != is.at(end + 1))
                ++end;
            fields.append({it.key(), false, at, end});
            at = end;
        }
        if (is.size() > common)
            fields.append({it.key(), false, common, int(is.size()) - 1});
    }
    const QMap<QString, QString> valuesBefore = moments.values.value(from);
    const QMap<QString, QString> valuesAfter = moments.values.value(to);
    for (auto it = valuesAfter.begin(); it != valuesAfter.end(); ++it)
        if (valuesBefore.value(it.key()) != it.value())
            fields.append({it.key(), true, 0, 0});
    return fields;
}

// A point of a field's line: what the place showed (or was typed) and the label of the moment
// the handset held its word.
struct SBoxEditPoint {
    double value;
    QString moment;
};

// The word a field holds at a moment as the reading gives it (a value: its number); nothing where
// the moment does not hold the field whole.
std::optional<double> BoxEditWord(const SBoxEditMoments& moments, const SBoxEditField& field,
                                  const quiltest::SWordReading& reading, const QString& moment)
{
    if (field.isValue) {
        bool ok = false;
        const double number = moments.values.value(moment).value(field.record).toDouble(&ok);
        return ok ? std::optional<double>(number) : std::nullopt;
    }
    const QByteArray bytes = moments.records.value(moment).value(field.record);
    if (reading.offset + reading.width > bytes.size())
        return std::nullopt;
    return quiltest::WordAt(bytes, reading);
}

// The scale nearest `estimate` among those a record's fields keep numbers at (1, 2, 5 times a
// power of ten, or a power of two, either sign), where it lies within `relative` of it.
std::optional<double> BoxEditRoundScale(double estimate, double relative)
{
    std::optional<double> best;
    const auto consider = [&](double scale) {
        const double signedScale = estimate < 0 ? -scale : scale;
        if (std::abs(signedScale - estimate) <= std::abs(signedScale) * relative &&
            (!best || std::abs(signedScale - estimate) < std::abs(*best - estimate)))
            best = signedScale;
    };
    for (int k = -9; k <= 12; ++k)
        for (const double m : {1.0, 2.0, 5.0})
            consider(m * std::pow(10.0, k));
    for (int k = -24; k <= 40; ++k)
        consider(std::ldexp(1.0, k));
    return best;
}

// Whether the ends' words, read as `reading`, are the ends: the line through the two held points
// (`held`: the value shown before any edit, `inner`: the inner value's read-back, each `slack` off
// at most as shown) gives each end's word back as that end within half a unit of its last digit
// (`tolerance`). The scale is the one a record keeps its numbers at where the points name it, and
// the word for 0 then a whole one where they pin it. A field that keeps the number as a quotient
// k / word (an AFC slope's inverse word) reads so where both points give the same k.
bool BoxEditEndsRead(const SBoxEditMoments& moments, const SBoxEditField& field, const quiltest::SWordReading& reading,
                     const SBoxEditPoint& held, const SBoxEditPoint& inner, const SBoxEditPoint (&ends)[2],
                     double slack, double tolerance, QString* read)
{
    const std::optional<double> wordHeld = BoxEditWord(moments, field, reading, held.moment);
    const std::optional<double> wordInner = BoxEditWord(moments, field, reading, inner.moment);
    if (!wordHeld || !wordInner || *wordHeld == *wordInner || !std::isfinite(*wordHeld) || !std::isfinite(*wordInner) ||
        inner.value == held.value)
        return false;
    double scale = (*wordInner - *wordHeld) / (inner.value - held.value);
    double zero = *wordHeld - scale * held.value;
    // How far the points' shown values may move the line.
    double spread = slack == 0 ? 0 : slack * (1 + 2 * std::max(std::abs(ends[0].value - held.value),
                                                               std::abs(ends[1].value - held.value)) /
                                                       std::abs(inner.value - held.value));
    if (const std::optional<double> round =
            BoxEditRoundScale(scale, 2 * slack / std::abs(inner.value - held.value) + 1e-12)) {
        scale = *round;
        zero = *wordHeld - scale * held.value;
        if (std::abs(scale) * slack <= 0.5 + 1e-9) {
            zero = std::round(zero);
            spread = 0;
        } else {
            spread = slack;
        }
    }
    // Each end's word read by `value`, within `slackAt` of it beside the tolerance.
    const auto endsRead = [&](const std::function<double(double, double)>& value,
                              const std::function<double(double)>& slackAt, QStringList* texts) {
        bool isRead = true;
        int judged = 0;
        for (const SBoxEditPoint& end : ends) {
            const std::optional<double> word = BoxEditWord(moments, field, reading, end.moment);
            // A record that no longer holds the field at an end (a V7 record's block dropped once
            // its frequencies are 0, no points) leaves that end to the other.
            if (!word) {
                *texts << QString::fromUtf8("none");
                continue;
            }
            ++judged;
            if (!std::isfinite(*word)) {
                isRead = false;
                continue;
            }
            const double number = value(*word, end.value);
            *texts << QString::number(number, 'g', 12);
            if (!(std::abs(number - end.value) <=
                  tolerance + slackAt(end.value) + 1e-9 * std::max(1.0, std::abs(end.value))))
                isRead = false;
        }
        return isRead && judged > 0;
    };
    // A float keeps the number times its scale, never beside an offset: a float read over a whole
    // word's bytes (a 16-bit code word amid the bytes of a double) moves by a scale so small that
    // any ends would read back, but its line misses 0 by far.
    if (reading.isFloat && !(std::abs(zero) <= std::abs(scale) * (tolerance + spread) + 1e-300))
        return false;
    QStringList texts;
    if (endsRead([&](double word, double) { return (word - zero) / scale; }, [spread](double) { return spread; }, &texts)) {
        *read = texts.join(QString::fromUtf8(" and "));
        return true;
    }
    *read = texts.join(QString::fromUtf8(" and "));
    // The quotient: k = value * word at both points, the one a record keeps where they name it.
    // An inner value past every quotient keeps the word 0, no quotient: then the held point
    // alone, where it names a k a record keeps.
    if (*wordHeld == 0 || held.value == 0 || reading.isFloat)
        return false;
    const bool isInnerQuotient = *wordInner != 0 && inner.value != 0;
    const double relative = slack / std::abs(held.value) + (isInnerQuotient ? slack / std::abs(inner.value) : 0) + 1e-12;
    const double atHeld = held.value * *wordHeld;
    const double atInner = isInnerQuotient ? inner.value * *wordInner : atHeld;
    if (!(std::abs(atHeld - atInner) <= std::max(std::abs(atHeld), std::abs(atInner)) * relative))
        return false;
    const std::optional<double> round = BoxEditRoundScale(atInner, relative);
    if (!isInnerQuotient && !round)
        return false;
    const double quotient = round ? *round : atInner;
    QStringList inverse;
    // The word 0 keeps no quotient: it stands for an end beyond every one (the TD-SCDMA slope
    // box's maximum), which the end's read-back judges.
    return endsRead(
        [quotient](double word, double end) {
            return word != 0 ? quotient / word : std::abs(end) >= std::abs(quotient) ? end : std::nan("");
        },
        [&](double end) { return round ? 0.0 : std::abs(end) * relative; }, &inverse);
}

// The angle in degrees a word of 4 bytes at `offset` keeps as a cosine and a sine, each a signed
// field of `bits` bits, the cosine at bit 0 and the sine at bit 16 (`swapped`: the other way);
// nothing where the record does not hold the word, or both are 0.
std::optional<double> BoxEditPhaseAt(const QByteArray& bytes, int offset, int bits, bool swapped)
{
    if (offset + 4 > bytes.size())
        return std::nullopt;
    std::uint32_t word = 0;
    for (int b = 0; b < 4; ++b)
        word |= std::uint32_t(std::uint8_t(bytes.at(offset + b))) << (8 * b);
    const auto part = [bits](std::uint32_t value) {
        value &= (std::uint32_t(1) << bits) - 1;
        return (value >> (bits - 1)) != 0 ? int(value) - (1 << bits) : int(value);
    };
    const int low = part(word);
    const int high = part(word >> 16);
    const int cosine = swapped ? high : low;
    const int sine = swapped ? low : high;
    if (cosine == 0 && sine == 0)
        return std::nullopt;
    return std::atan2(double(sine), double(cosine)) * 180.0 / M_PI;
}

// Whether the ends' words, read as a phase pair (BoxEditPhaseAt) through the two held points at a
// scale of degrees a record keeps, are the ends a turn apart at most: the record keeps an angle
// once a turn, and what the box shows of one a turn off is the view's to judge.
bool BoxEditPhaseEndsRead(const SBoxEditMoments& moments, const SBoxEditField& field, int offset, int bits, bool swapped,
                          const SBoxEditPoint& held, const SBoxEditPoint& inner, const SBoxEditPoint (&ends)[2],
                          double slack, double tolerance)
{
    const auto angle = [&](const QString& moment) {
        return BoxEditPhaseAt(moments.records.value(moment).value(field.record), offset, bits, swapped);
    };
    const std::optional<double> atHeld = angle(held.moment);
    const std::optional<double> atInner = angle(inner.moment);
    if (!atHeld || !atInner || inner.value == held.value)
        return false;
    const double turned = std::remainder(*atInner - *atHeld, 360.0);
    // A pair of whole sines and cosines keeps an angle to a fraction of a degree.
    const double kept = 0.25;
    const std::optional<double> scale =
        BoxEditRoundScale(turned / (inner.value - held.value), (2 * slack + 2 * kept) / std::abs(inner.value - held.value));
    // An angle's ends lie within a turn; a place whose ends span more (a code word of 17 bits) is
    // no angle, and its ends would read back only a turn apart.
    if (!scale || std::abs(ends[1].value - ends[0].value) * std::abs(*scale) > 360.0 + kept)
        return false;
    const double zero = *atHeld - *scale * held.value;
    int judged = 0;
    for (const SBoxEditPoint& end : ends) {
        const std::optional<double> atEnd = angle(end.moment);
        if (!atEnd)
            continue;
        ++judged;
        const double value = (*atEnd - zero) / *scale;
        if (!(std::abs(std::remainder(value - end.value, 360.0 / std::abs(*scale))) <= tolerance + slack + kept))
            return false;
    }
    return judged > 0;
}

// The words a field holds at the moments, in hexadecimal (a value: its text).
QString BoxEditWordsText(const SBoxEditMoments& moments, const SBoxEditField& field, const QStringList& labels)
{
    QStringList words;
    for (const QString& label : labels) {
        if (field.isValue) {
            words << moments.values.value(label).value(field.record);
            continue;
        }
        const QByteArray bytes = moments.records.value(label).value(field.record);
        words << QString::fromLatin1(bytes.mid(field.first, field.last - field.first + 1).toHex());
    }
    return words.join(QString::fromUtf8(", "));
}

// Why the words the handset stores at a place's ends are not the ends: empty when one field the
// place's own Write moved (between the moments `before` and `wrote`), read as some word over it,
// a field of bits of a packed word or a phase's cosine and sine, gives both back
// (BoxEditEndsRead, BoxEditPhaseEndsRead).
QString BoxEditStoredEndsFault(const SBoxEditMoments& moments, const QString& before, const QString& wrote,
                               const SBoxEditPoint& held, const SBoxEditPoint& inner, const SBoxEditPoint (&ends)[2],
                               double slack, double tolerance)
{
    const QList<SBoxEditField> moved = BoxEditFieldsMoved(moments, before, wrote);
    if (moved.isEmpty())
        return QString::fromUtf8("its inner value's Write changed nothing the handset holds");
    QString why;
    for (const SBoxEditField& field : moved) {
        const QStringList labels = {held.moment, inner.moment, ends[0].moment, ends[1].moment};
        std::vector<quiltest::SWordReading> readings;
        if (field.isValue)
            readings.push_back({});
        else if (field.last - field.first < 8) {
            // Whole words first, then a packed word's fields of bits.
            readings = quiltest::ReadingsOver(field.first, field.last,
                                              int(moments.records.value(inner.moment).value(field.record).size()));
            const std::vector<quiltest::SWordReading> packed =
                quiltest::BitFieldsOver(moments.records.value(before).value(field.record),
                                        moments.records.value(wrote).value(field.record), field.first, field.last);
            readings.insert(readings.end(), packed.begin(), packed.end());
        }
        QString signedRead;
        for (const quiltest::SWordReading& reading : readings) {
            QString read;
            if (BoxEditEndsRead(moments, field, reading, held, inner, ends, slack, tolerance, &read))
                return QString();
            if (signedRead.isEmpty() && !read.isEmpty())
                signedRead = read;
        }
        // A phase kept as its cosine and sine, two signed fields of a word of 4 bytes.
        if (!field.isValue && field.last - field.first < 4) {
            const int size = int(moments.records.value(inner.moment).value(field.record).size());
            for (int offset = std::max(0, field.last - 3); offset <= field.first && offset + 4 <= size; ++offset)
                for (int bits = 8; bits <= 16; ++bits)
                    for (const bool swapped : {false, true})
                        if (BoxEditPhaseEndsRead(moments, field, offset, bits, swapped, held, inner, ends, slack, tolerance))
                            return QString();
        }
        if (why.isEmpty())
            why = QString::fromUtf8("%1 %2 holds %3 (held, inner, minimum, maximum), which no word of its bytes reads "
                                    "back as the ends%4")
                      .arg(field.isValue ? QString::fromUtf8("value") : QString::fromUtf8("record"),
                           field.isValue ? field.record
                                         : QString::fromUtf8("%1 bytes %2-%3").arg(field.record).arg(field.first).arg(field.last),
                           BoxEditWordsText(moments, field, labels),
                           signedRead.isEmpty() ? QString() : QString::fromUtf8(" (the first reads ") + signedRead + ")");
    }
    return why;
}

class HostBoxEditTest : public ::testing::TestWithParam<SBoxEditHandset> {
protected:
    void SetUp() override
    {
        const CXvfb& xvfb = CXvfb::Shared();
        ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    }

    int RunHost(const QString& state, const QStringList& steps, QString* output) const
    {
        return hostrun::RunHandsetSteps(GetParam().profile, GetParam().plugin, state, steps, output);
    }
};

// A place's moments on its page: the labels of the `list-held` steps around its edits.
struct SBoxEditPlaceRun {
    SBoxEditPlace place;  // as the page's Read showed it
    QString inner;        // the text typed inside its ends
    QString ends[2];      // its minimum and maximum as texts
    QString before;       // the moment before its inner value's Write
    QString wrote;        // the moment after it
};

TEST_P(HostBoxEditTest, EveryEndTypedIsStoredAsTheWordItsFieldHoldsForIt)
{
    const SBoxEditSpread& spread = BoxEditSpread(GetParam().plugin);
    EXPECT_TRUE(spread.failure.isEmpty()) << spread.failure.toStdString();
    if (!IsBoxEditFull() && !spread.spread.chosen.contains(GetParam().profile))
        GTEST_SKIP() << "its page classes and box families are met by "
                     << spread.spread.coveredBy.value(GetParam().profile).join(QString::fromUtf8(", ")).toStdString();
    CTestFolders folders;
    const QString state = folders.StateDir();
    // The pages of the spread's listing of the handset, where it has one.
    QString output = spread.failure.isEmpty() ? spread.listings.value(GetParam().profile) : QString();
    if (output.isEmpty()) {
        const int listed = RunHost(state, {QString::fromUtf8("list-pages")}, &output);
        if (!GetParam().ofAFamily && listed == kBoxEditDeclined)
            GTEST_SKIP() << GetParam().plugin.toStdString() << " does not serve " << GetParam().profile.toStdString();
        ASSERT_EQ(listed, 0) << output.toStdString();
    }
    QList<QStringList> pages = BoxEditPages(output);
    // In CI the parts the spread took this handset for: the page classes and box families no
    // handset chosen before it meets, on the pages that show them as they open (every part, where
    // the listing failed).
    const bool isOwedOnly = !IsBoxEditFull() && spread.failure.isEmpty();
    QSet<QString> owed;
    if (isOwedOnly) {
        QSet<QString> metBefore;
        for (const QString& chosen : spread.spread.chosen) {
            if (chosen == GetParam().profile)
                break;
            metBefore += spread.parts.value(chosen);
        }
        owed = spread.parts.value(GetParam().profile) - metBefore;
        const QMap<QString, SBoxEditPlace> opened = BoxEditPlaces(output);
        pages.erase(std::remove_if(pages.begin(), pages.end(),
                                   [&](const QStringList& page) {
                                       return !owed.contains(BoxEditPagePart(page.at(0))) &&
                                              std::none_of(opened.begin(), opened.end(), [&](const SBoxEditPlace& place) {
                                                  return place.page == page.at(0) &&
                                                         owed.contains(BoxEditFamilyPart(BoxEditFamily(place)));
                                              });
                                   }),
                    pages.end());
    }
    if (pages.isEmpty())
        GTEST_SKIP() << "no page with Read and Write on " << GetParam().profile.toStdString();

    // Each page read and listed first, in the window the places are typed in (its first turn):
    // what the Read shows.
    QStringList listing;
    for (const QStringList& page : pages)
        listing << QString::fromUtf8("page ") + page.at(0) << QString::fromUtf8("click ") + page.at(1)
                << QString::fromUtf8("list-cells");
    hostrun::CTurnWindow window(GetParam().plugin, GetParam().profile, state, listing);
    ASSERT_TRUE(window.Wait(&output, hostrun::ScriptedRunMs(listing))) << window.Failure().toStdString();
    const QMap<QString, SBoxEditPlace> read = BoxEditPlaces(output);
    // With the full switch: every page class and box family a handset of the family shows after
    // its Reads is one the CI spread of the plug-in's family meets (a handset of no one family,
    // which CI never offers to the plug-in, may show its own: a world-mode phone's TD-SCDMA
    // slope kept in the multi-RAT record).
    if (IsBoxEditFull() && GetParam().ofAFamily) {
        QStringList unmet;
        for (const QString& part : BoxEditParts(read, pages))
            if (!spread.met.contains(part))
                unmet << part;
        unmet.sort();
        EXPECT_TRUE(unmet.isEmpty()) << "page classes and box families no handset of the CI spread ("
                                     << spread.spread.chosen.join(QString::fromUtf8(", ")).toStdString() << ") meets:\n"
                                     << unmet.join(QLatin1Char('\n')).toStdString();
    }

    // One window: page by page, a Read and a Write nobody edited, each place's inner value with a
    // Write of its own, then every place at its maximum in one Write and at its minimum in the
    // next, each Write followed by what the handset holds then and each Read by what the page
    // shows.
    QStringList steps;
    QList<SBoxEditPlaceRun> runs;
    for (const QStringList& page : pages) {
        QList<SBoxEditPlace> places;
        for (const SBoxEditPlace& place : read)
            if (place.page == page.at(0) && IsBoxEditNumberPlace(place))
                places << place;
        // The boxes, then the tables' cells column by column across the tables (the listing's keys
        // sort as texts, column 10 before 9): typed from the last back, an end that takes away a
        // block of columns (a frequency of 0) finds every later column of every table typed.
        std::stable_sort(places.begin(), places.end(), [](const SBoxEditPlace& a, const SBoxEditPlace& b) {
            const QStringList x = a.step.split(QLatin1Char(' '));
            const QStringList y = b.step.split(QLatin1Char(' '));
            const auto order = [](const QStringList& parts) {
                return parts.size() < 4 ? std::make_tuple(-1, -1, parts.value(1))
                                        : std::make_tuple(parts.at(3).toInt(), parts.at(2).toInt(), parts.at(1));
            };
            return order(x) < order(y);
        });
        places = BoxEditChosenPlaces(places, IsBoxEditFull());
        // In CI a page owed for its class takes a place of each of its families; another one the
        // places of the families still owed, each on the first page that shows it.
        if (isOwedOnly) {
            const bool isPageOwed = owed.contains(BoxEditPagePart(page.at(0)));
            places.erase(std::remove_if(places.begin(), places.end(),
                                        [&](const SBoxEditPlace& place) {
                                            return !isPageOwed &&
                                                   !owed.contains(BoxEditFamilyPart(BoxEditFamily(place)));
                                        }),
                         places.end());
            for (const SBoxEditPlace& place : places)
                owed.remove(BoxEditFamilyPart(BoxEditFamily(place)));
        }
        if (places.isEmpty())
            continue;
        const QString name = page.at(0);
        const QString readStep = QString::fromUtf8("click ") + page.at(1);
        const QString writeStep = QString::fromUtf8("click ") + page.at(2);
        const auto held = [&name](const QString& what) { return QString::fromUtf8("list-held ") + name + '|' + what; };
        steps << QString::fromUtf8("page ") + name << readStep << writeStep << held(QString::fromUtf8("base"))
              << QString::fromUtf8("list-cells");
        QString before = name + QString::fromUtf8("|base");
        QList<SBoxEditPlaceRun> pageRuns;
        for (int i = 0; i < places.size(); ++i) {
            SBoxEditPlaceRun run{places.at(i), BoxInnerEdit(places.at(i))};
            if (run.inner.isEmpty() || !BoxEditEnds(run.place, &run.ends[0], &run.ends[1]))
                continue;
            run.before = before;
            run.wrote = name + QString::fromUtf8("|inner|") + QString::number(i);
            steps << run.place.step + QLatin1Char(' ') + run.inner << writeStep << QString::fromUtf8("list-held ") + run.wrote;
            before = run.wrote;
            pageRuns << run;
        }
        // What the page shows once its edits are written, then what a new Read shows. The
        // maximum goes first and the minimum follows it without a Read between: a table whose
        // columns follow their values (a block of frequencies) keeps them all while they are
        // filled, a Read of one filled with a single frequency would take them away, and an end
        // typed from the last column back takes away only those typed already.
        for (const char* turn : {"inner", "maximum", "minimum"}) {
            const QString what = QString::fromUtf8(turn);
            if (what != QLatin1String("inner")) {
                for (auto run = pageRuns.crbegin(); run != pageRuns.crend(); ++run)
                    steps << run->place.step + QLatin1Char(' ') + run->ends[what == QLatin1String("minimum") ? 0 : 1];
                steps << held(what + QString::fromUtf8("-typed")) << QString::fromUtf8("list-cells") << writeStep
                      << held(what);
            } else {
                steps << held(what + QString::fromUtf8("-typed")) << QString::fromUtf8("list-cells");
            }
            if (what != QLatin1String("maximum"))
                steps << readStep << held(what + QString::fromUtf8("-read")) << QString::fromUtf8("list-cells")
                      << QString::fromUtf8("list-rows");
        }
        runs << pageRuns;
    }
    if (runs.isEmpty()) {
        EXPECT_EQ(window.Close(), 0) << window.Failure().toStdString();
        GTEST_SKIP() << "no number place on the pages of " << GetParam().profile.toStdString();
    }
    // The places typed, written and read, turn after turn of the window above.
    window.Give(steps);
    ASSERT_TRUE(window.Wait(&output, hostrun::ScriptedRunMs(steps))) << window.Failure().toStdString();
    ASSERT_EQ(window.Close(), 0) << window.Failure().toStdString();
    const SBoxEditMoments moments = BoxEditMomentsOf(output);

    QStringList wrong;
    int checked = 0;
    for (const SBoxEditPlaceRun& run : runs) {
        ++checked;
        const QString key = BoxEditKey(run.place);
        const QString name = run.place.page;
        const int decimals = BoxEditDecimals(run.place);
        // Half a unit of the last digit: what showing may round a value by.
        const double tolerance = 0.5 * std::pow(10.0, -decimals);
        const QString shown = moments.cells.value(name + QString::fromUtf8("|base")).value(key).shown;
        const auto where = [&](const QString& text, const char* what) {
            return QString::fromUtf8("%1: typed %2 (%3)").arg(key, text, QString::fromUtf8(what));
        };
        // What the place shows after each turn's Write, and what a new Read shows; a typed end
        // shows and comes back as itself, and nothing the page reads is marked beyond its limits.
        // The maximum, which no Read follows, is judged by what it shows and what it stores.
        const QString widget = run.place.step.section(QLatin1Char(' '), 1, 1);
        const struct {
            const char* turn;
            const char* what;
            QString typed;
        } turns[] = {{"inner", "a value inside its ends", run.inner},
                     {"minimum", "its minimum", run.ends[0]},
                     {"maximum", "its maximum", run.ends[1]}};
        bool isListed = true;
        for (const auto& turn : turns) {
            const QString label = name + QLatin1Char('|') + QLatin1String(turn.turn);
            const bool isRead = QLatin1String(turn.turn) != QLatin1String("maximum");
            const auto typedCells = moments.cells.value(label + QString::fromUtf8("-typed"));
            const auto readCells = moments.cells.value(label + QString::fromUtf8(isRead ? "-read" : "-typed"));
            if (!typedCells.contains(key) || !readCells.contains(key)) {
                // A table whose columns follow their values takes away those after a frequency
                // typed at its end (0, no point): what it then stores of them is the judge.
                if (QLatin1String(turn.turn) != QLatin1String("inner"))
                    continue;
                wrong << where(turn.typed, turn.what) + QString::fromUtf8(": the page no longer lists the place");
                isListed = false;
                break;
            }
            const QString after = typedCells.value(key).shown;
            const QString back = readCells.value(key).shown;
            const QStringList pageMarks = moments.marks.value(label + QString::fromUtf8("-read")).value(name);
            if (after != back)
                wrong << where(turn.typed, turn.what) + QString::fromUtf8(", shown %1 after its Write, read back %2").arg(after, back);
            else if (std::any_of(pageMarks.begin(), pageMarks.end(), [&widget](const QString& mark) {
                         // A table names its count of marked cells after it.
                         return mark == widget || mark.startsWith(widget + QString::fromUtf8(" ("));
                     }))
                wrong << where(turn.typed, turn.what) + QString::fromUtf8(", read back %1 marked as beyond its limits").arg(back);
            else if (QLatin1String(turn.turn) != QLatin1String("inner") &&
                     !(std::abs(BoxEditNumber(run.place, back) - BoxEditNumber(run.place, turn.typed)) <=
                       tolerance + 1e-9 * std::abs(BoxEditNumber(run.place, turn.typed))))
                wrong << where(turn.typed, turn.what) +
                             QString::fromUtf8(isRead ? ", read back %1" : ", shown %1 after its Write").arg(back);
        }
        if (!isListed)
            continue;
        // The words the handset stores at the ends, read by the field the inner value moved.
        const QString innerBack = moments.cells.value(name + QString::fromUtf8("|inner-read")).value(key).shown;
        const SBoxEditPoint held{BoxEditNumber(run.place, shown), name + QString::fromUtf8("|base")};
        const SBoxEditPoint inner{BoxEditNumber(run.place, innerBack), name + QString::fromUtf8("|inner-read")};
        const SBoxEditPoint ends[2] = {{BoxEditNumber(run.place, run.ends[0]), name + QString::fromUtf8("|minimum")},
                                       {BoxEditNumber(run.place, run.ends[1]), name + QString::fromUtf8("|maximum")}};
        const QString fault = BoxEditStoredEndsFault(moments, run.before, run.wrote, held, inner, ends, tolerance, tolerance);
        if (!fault.isEmpty())
            wrong << QString::fromUtf8("%1: showed %2, inner value %3 read back %4, ends %5 and %6: %7")
                         .arg(key, shown, run.inner, innerBack, run.ends[0], run.ends[1], fault);
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " faults over " << checked << " places:\n"
                                 << wrong.join(QLatin1Char('\n')).toStdString();
}

// Which handsets the CI spread takes, from what each window lists of its pages as they opened:
// the parts are the page classes and the box families of their places (the box or cell, the
// decimals it shows with what it takes), only places showing a number count, and only on pages
// with Read and Write.
TEST(HostBoxEditSpread, TakesAHandsetForEveryPageClassAndBoxFamilyItsPagesList)
{
    const QString apc =
        QString::fromUtf8("Page CApc Read=m_btnUpload Write=m_btnDownload Import=m_btnLoad Export=m_btnSave\n");
    const QString weight = QString::fromUtf8("Cell|CApc|set volTemp00|1.00000|range|0.10004|1.89996\n");
    const QString threshold = QString::fromUtf8("Cell|CApc|set lowVolThreshold|1.000|range|0.000|10.000\n");
    const QString gain =
        QString::fromUtf8("Cell|CApc|edit gainTable 0 1|-3.50000|ranges|-1024~1023.96875|record-values\n");
    const QString whole = QString::fromUtf8("Cell|CApc|set dac|128|range|0|255\n");
    const QString entries = QString::fromUtf8("Cell|CApc|set mode|High|list|High|Low\n");
    const QString tpc = QString::fromUtf8("Page CTpc Read=m_btnUpload Write=m_btnDownload\n");
    const QString tpcThreshold = QString::fromUtf8("Cell|CTpc|set lowVolThreshold|1.000|range|0.000|10.000\n");
    // A listing written with "|" between the fields.
    const auto with = [](QString text) { return text.replace(QLatin1Char('|'), QLatin1Char('\t')); };
    struct SCase {
        const char* what;
        QList<QPair<QString, QString>> handsets;
        const char* always;
        QStringList chosen;
        QStringList met;
    };
    const auto part = [](const char* text) { return QString::fromUtf8(text); };
    const QString apcPart = part("page CApc");
    const QString weightPart = part("family box, 5 decimals, range 0.10004 1.89996");
    const QString thresholdPart = part("family box, 3 decimals, range 0.000 10.000");
    const QString gainPart = part("family cell, 5 decimals, ranges -1024~1023.96875 record-values");
    const QString wholePart = part("family box, whole u8, limits");
    const SCase cases[] = {
        {"the handset with the weighting beside one with the thresholds only",
         {{"gsm-a", with(apc + threshold)},
          {"gsm-b", with(apc + threshold + weight)},
          {"gsm-c", with(apc + threshold)}},
         "", {"gsm-b"}, {apcPart, thresholdPart, weightPart}},
        {"a table column's family counts as a box's does; two handsets each with a family of its own",
         {{"lte-a", with(apc + gain)}, {"lte-b", with(apc + threshold)}, {"lte-c", with(apc + gain + threshold)}},
         "", {"lte-c"}, {apcPart, gainPart, thresholdPart}},
        {"the same decimals at other limits is another family",
         {{"a", with(apc + threshold)},
          {"b", with(apc + QString(threshold).replace(QString::fromUtf8("10.000"), QString::fromUtf8("40.000")))}},
         "", {"a", "b"}, {apcPart, thresholdPart, part("family box, 3 decimals, range 0.000 40.000")}},
        {"a whole number is a family of its own; a list, and a page without Read or Write, show none",
         {{"a", with(apc + whole + entries)},
          {"b", with(QString::fromUtf8("Page CApc Read=m_btnUpload:off Write=m_btnDownload\n") + weight)},
          {"c", with(QString::fromUtf8("Page CApc Import=m_btnLoad Export=m_btnSave\n") + weight)}},
         "", {"a"}, {apcPart, wholePart}},
        {"a whole number's family is the word its ends need, not the ends: one band's frequencies stand for another's",
         {{"a", with(apc + QString::fromUtf8("Cell|CApc|edit freq 0 0|21400|ranges|21100~21700|record-values\n"))},
          {"b", with(apc + QString::fromUtf8("Cell|CApc|edit freq 0 0|19500|ranges|19200~19800|record-values\n"))}},
         "", {"a"}, {apcPart, part("family cell, whole u16, a range list of 1, record-values")}},
        {"another page class is a part of its own, whatever families it shows",
         {{"a", with(apc + threshold)}, {"b", with(apc + threshold + tpc + tpcThreshold)}},
         "", {"b"}, {apcPart, part("page CTpc"), thresholdPart}},
        {"a handset whose listing failed runs, and what it meets counts",
         {{"a", with(apc + threshold)}, {"b", with(apc + threshold + weight)}}, "a", {"a", "b"},
         {apcPart, thresholdPart, weightPart}},
    };
    for (const SCase& c : cases) {
        QSet<QString> always;
        if (*c.always != '\0')
            always << QString::fromUtf8(c.always);
        const SBoxEditSpread spread = BoxEditSpreadOf(c.handsets, always);
        EXPECT_EQ(spread.spread.chosen, c.chosen) << c.what;
        QStringList met = spread.met.values();
        met.sort();
        QStringList expected = c.met;
        expected.sort();
        EXPECT_EQ(met, expected) << c.what;
        // Every part a handset shows is met.
        for (const auto& handset : c.handsets)
            for (const QString& shown : BoxEditParts(handset.second))
                EXPECT_TRUE(spread.met.contains(shown)) << c.what << ": " << shown.toStdString();
    }
}

// A handset's listing in the spread's window, after another handset and a reset, is the one a
// window of its own gives, and `list-page-cells` lists what `page` and `list-cells` list on each
// page with an exchange.
TEST(HostBoxEditSpread, AHandsetListedAfterAnotherListsAsInAWindowOfItsOwn)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString plugin = QString::fromUtf8("GSM Radio Bench");
    const auto lines = [](const QString& output, const char* kind) {
        QStringList kept;
        for (const QString& line : output.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String(kind)))
                kept << line;
        return kept;
    };
    QStringList after;
    QStringList own;
    QString output;
    const QStringList both = {QString::fromUtf8("gsm-l1-v2"), QString::fromUtf8("gsm-rf")};
    ASSERT_EQ(ListEachHandset(plugin, both, &after, &output), 0) << output.toStdString();
    ASSERT_EQ(ListEachHandset(plugin, {QString::fromUtf8("gsm-rf")}, &own, &output), 0) << output.toStdString();
    // The two handsets differ (gsm-rf's EPSK page has more places), so the second listing is its own.
    EXPECT_NE(lines(after.at(0), "Cell"), lines(after.at(1), "Cell"));
    EXPECT_EQ(lines(after.at(1), "Page "), lines(own.at(0), "Page "));
    EXPECT_EQ(lines(after.at(1), "Cell"), lines(own.at(0), "Cell"));
    QStringList steps;
    for (const QString& line : lines(own.at(0), "Page "))
        if (line.contains(QLatin1Char('=')))
            steps << QString::fromUtf8("page ") + line.section(QLatin1Char(' '), 1, 1)
                  << QString::fromUtf8("list-cells");
    CTestFolders folders;
    ASSERT_EQ(hostrun::RunHandsetSteps(QString::fromUtf8("gsm-rf"), plugin, folders.StateDir(), steps, &output), 0)
        << output.toStdString();
    EXPECT_EQ(lines(output, "Cell"), lines(own.at(0), "Cell"));
    EXPECT_FALSE(BoxEditParts(own.at(0)).isEmpty());
}

// In CI a page types one place of each box family, the same on every run; a number place's ends
// are its range list's where it lists one, and the value typed inside them is one it takes.
TEST(HostBoxEditSpread, APageTypesOnePlaceOfEachFamilyInsideAndAtItsEnds)
{
    const auto place = [](const char* line) {
        return BoxEditPlaceOf(QString::fromUtf8(line).split(QLatin1Char('|')));
    };
    const QList<SBoxEditPlace> places = {
        place("Cell|CTpc|set hysteresisStart0|-29.62500|range|-1024.00000|1023.96875|record-values"),
        place("Cell|CTpc|set hysteresisEnd0|-14.18750|range|-1024.00000|1023.96875|record-values"),
        place("Cell|CTpc|set vBiasDac0|22212|range|0|65535|record-values"),
        place("Cell|CTpc|edit paHighPd 0 0|47.00000|ranges|-1024~1023.96875|record-values"),
        place("Cell|CTpc|edit paHighPd 0 1|23.59375|ranges|-1024~1023.96875|record-values"),
        place("Cell|CTpc|set weight|-1.00000|range|-512.00000|3.87500|ranges|-3.875~3.875,-512"),
        place("Cell|CTpc|edit cw1 0 2|2576|ranges|0~FFFF"),
    };
    const QList<SBoxEditPlace> chosen = BoxEditChosenPlaces(places, false);
    QSet<QString> families;
    for (const SBoxEditPlace& one : chosen)
        families << BoxEditFamily(one);
    EXPECT_EQ(chosen.size(), 5);
    EXPECT_EQ(families.size(), 5);
    EXPECT_EQ(BoxEditChosenPlaces(places, true).size(), places.size());
    QStringList steps;
    for (const SBoxEditPlace& one : chosen)
        steps << one.step;
    QStringList again;
    for (const SBoxEditPlace& one : BoxEditChosenPlaces(places, false))
        again << one.step;
    EXPECT_EQ(steps, again);

    QString low;
    QString high;
    ASSERT_TRUE(BoxEditEnds(places.at(5), &low, &high));
    EXPECT_EQ(low, QString::fromUtf8("-512"));
    EXPECT_EQ(high, QString::fromUtf8("3.875"));
    ASSERT_TRUE(BoxEditEnds(places.at(3), &low, &high));
    EXPECT_EQ(low + QLatin1Char(' ') + high, QString::fromUtf8("-1024 1023.96875"));
    // A cell of hexadecimal digits takes its ends and inner value in them.
    ASSERT_TRUE(BoxEditEnds(places.at(6), &low, &high));
    EXPECT_EQ(low + QLatin1Char(' ') + high, QString::fromUtf8("0 FFFF"));
    EXPECT_EQ(BoxEditNumber(places.at(6), places.at(6).shown), 0x2576);
    for (const SBoxEditPlace& one : places) {
        const QString inner = BoxInnerEdit(one);
        ASSERT_FALSE(inner.isEmpty()) << one.step.toStdString();
        EXPECT_TRUE(IsNumberText(inner, one.base)) << inner.toStdString();
        EXPECT_TRUE(BoxEditTakes(one, BoxEditNumber(one, inner))) << one.step.toStdString() << " " << inner.toStdString();
        EXPECT_NE(BoxEditNumber(one, inner), BoxEditNumber(one, one.shown)) << one.step.toStdString();
        EXPECT_EQ(TextDecimals(inner), TextDecimals(one.shown)) << inner.toStdString();
    }
    // Between the range list's entries the place takes nothing.
    EXPECT_FALSE(BoxEditTakes(places.at(5), -100));
    EXPECT_TRUE(BoxEditTakes(places.at(5), -512));
}

// A window's `list-held` lines give what the handset holds at each label: a record given whole,
// then a run of its bytes changed, a value, one grown to another size; the places and marks the
// steps after a label list belong to it.
TEST(HostBoxEditSpread, AWindowsHeldLinesGiveWhatTheHandsetHoldsAtEachLabel)
{
    QString output;
    const auto line = [&output](const QStringList& fields) { output += fields.join(QLatin1Char('\t')) + '\n'; };
    line({"Held", "P|base", "lte/md0/tpc", "4", "0", "01020304"});
    line({"Held", "P|base"});
    line({"Cell", "P", "set gain", "1.50000", "range", "-1024.00000", "1023.96875"});
    line({"Marks", "P", ""});
    line({"Held", "P|inner|0", "lte/md0/tpc", "4", "2", "ff"});
    line({"Held", "P|inner|0"});
    line({"HeldValue", "P|minimum", "Capability.C2K/Slope", "7"});
    line({"Held", "P|minimum"});
    line({"Cell", "P", "set gain", "-1024.00000", "range", "-1024.00000", "1023.96875"});
    line({"Marks", "P", "gain"});
    line({"Held", "P|maximum", "lte/md0/tpc", "6", "0", "0102ff040506"});
    line({"Held", "P|maximum"});
    const SBoxEditMoments moments = BoxEditMomentsOf(output);
    const QString record = QString::fromUtf8("lte/md0/tpc");
    EXPECT_EQ(moments.labels, (QStringList{"P|base", "P|inner|0", "P|minimum", "P|maximum"}));
    EXPECT_EQ(moments.records.value("P|base").value(record).toHex(), QByteArray("01020304"));
    EXPECT_EQ(moments.records.value("P|inner|0").value(record).toHex(), QByteArray("0102ff04"));
    EXPECT_EQ(moments.records.value("P|minimum").value(record).toHex(), QByteArray("0102ff04"));
    EXPECT_EQ(moments.values.value("P|minimum").value("Capability.C2K/Slope"), QString::fromUtf8("7"));
    EXPECT_EQ(moments.records.value("P|maximum").value(record).toHex(), QByteArray("0102ff040506"));
    EXPECT_EQ(moments.cells.value("P|base").value(QString::fromUtf8("P\tset gain")).shown, QString::fromUtf8("1.50000"));
    EXPECT_EQ(moments.cells.value("P|minimum").value(QString::fromUtf8("P\tset gain")).shown, QString::fromUtf8("-1024.00000"));
    EXPECT_EQ(moments.marks.value("P|minimum").value("P"), QStringList{"gain"});
    EXPECT_EQ(moments.marks.value("P|base").value("P"), QStringList());
    // The place's own move: one run of the record; a record that grew, the bytes it holds beyond.
    const QList<SBoxEditField> moved = BoxEditFieldsMoved(moments, "P|base", "P|inner|0");
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved.first().first, 2);
    EXPECT_EQ(moved.first().last, 2);
    // (and the value that came meanwhile)
    const QList<SBoxEditField> grown = BoxEditFieldsMoved(moments, "P|inner|0", "P|maximum");
    ASSERT_EQ(grown.size(), 2);
    EXPECT_FALSE(grown.at(0).isValue);
    EXPECT_EQ(grown.at(0).first, 4);
    EXPECT_EQ(grown.at(0).last, 5);
    EXPECT_TRUE(grown.at(1).isValue);
    EXPECT_EQ(grown.at(1).record, QString::fromUtf8("Capability.C2K/Slope"));
}

// The judge of a place's stored ends, on a handset's memory written by hand: a signed 16-bit word
// of 1/32 dB whose ends are its extreme words passes; an end of 1024 that wraps to the word of
// -1024, or one held to the field's largest word (1023.96875), or a Write that moved nothing, does
// not; a Q14 weighting shown at five decimals passes at its record's extremes, a packed word's ten
// bits of dc offset beside the fields around it at their own ends, and an AFC slope's inverse
// word at the quotients of its extreme words.
TEST(HostBoxEditSpread, TheStoredEndsAreReadByTheFieldTheInnerValueMoved)
{
    // The word at bytes 2-5 of an 8-byte record.
    const auto record = [](std::uint32_t word) {
        QByteArray bytes(8, '\0');
        for (int b = 0; b < 4; ++b)
            bytes[2 + b] = char((word >> (8 * b)) & 0xFF);
        return bytes;
    };
    // base, inner, minimum, maximum.
    const auto moments = [&record](const std::uint32_t (&words)[4]) {
        SBoxEditMoments m;
        const char* labels[] = {"P|base", "P|inner|0", "P|minimum", "P|maximum"};
        for (int i = 0; i < 4; ++i)
            m.records[QString::fromUtf8(labels[i])].insert(QString::fromUtf8("lte/md0/tpc"), record(words[i]));
        m.records[QString::fromUtf8("P|inner-read")] = m.records[QString::fromUtf8("P|inner|0")];
        return m;
    };
    const auto s16 = [](int word) { return std::uint32_t(std::uint16_t(word)); };
    // The level word: the lowest power in bits 0-7, the dc offset in 8-17, the low one in 18-27.
    const auto level = [](std::uint32_t lowest, std::uint32_t dc, std::uint32_t lowDc) {
        return lowest | (dc << 8) | (lowDc << 18);
    };
    // An angle as the handset keeps it on an RF chip with the phase pair: 512 times its sine in
    // bits 16-26, its cosine in bits 0-10.
    const auto phase = [](double degrees) {
        const auto part = [](double v) { return std::uint32_t(std::lround(v * 512.0)) & 0x7FFu; };
        return part(std::sin(degrees * M_PI / 180.0)) << 16 | part(std::cos(degrees * M_PI / 180.0));
    };
    struct SCase {
        const char* what;
        std::uint32_t words[4];
        double shown[2];  // held, inner read back
        double ends[2];
        double tolerance;
        bool isFault;
    };
    const SCase cases[] = {
        {"a signed 1/32 dB word at its extremes", {s16(-948), 16000, s16(-32768), 32767}, {-29.625, 500}, {-1024, 1023.96875},
         5e-6, false},
        {"an end of 1024 that wraps to -1024", {s16(-948), 16000, s16(-32768), s16(-32768)}, {-29.625, 500}, {-1024, 1024},
         5e-6, true},
        {"an end of 1024 held to the largest word", {s16(-948), 16000, s16(-32768), 32767}, {-29.625, 500}, {-1024, 1024},
         5e-6, true},
        {"an unsigned 1/32 dB word of 0 to 2047", {287, 32000, 0, 65504}, {8.96875, 1000}, {0, 2047}, 5e-6, false},
        {"a whole unsigned word of 0 to 65535", {22212, 49151, 0, 65535}, {22212, 49151}, {0, 65535}, 0.5, false},
        {"a whole word whose minimum wraps", {22212, 49151, 32768, 32767}, {22212, 49151}, {-32768, 32767}, 0.5, true},
        {"a Q14 weighting at five decimals", {16513, 26214, 1639, 31129}, {1.00787, 1.59998}, {0.10004, 1.89996}, 5e-6, false},
        {"an angle word of 256 to 180 degrees", {46, s16(-128), s16(-256), 256}, {32, -90}, {-180, 180}, 0.5, false},
        {"a packed word's dc offset", {level(12, 332, 100), level(12, 767, 100), level(0, 0, 0), level(255, 1023, 1023)},
         {332, 767}, {0, 1023}, 0.5, false},
        {"a packed dc offset whose maximum spills into the next field",
         {level(12, 332, 100), level(12, 767, 100), level(0, 0, 0), level(255, 1023, 1023) + (1u << 8)},
         {332, 767}, {0, 1024}, 0.5, true},
        {"an AFC slope's inverse word of 4096 / w at -4096 and 4096", {3120, 13093, std::uint32_t(-1), 1},
         {1.31282, 0.31284}, {-4096, 4096}, 5e-6, false},
        {"an AFC slope whose maximum is no quotient its words hold", {3120, 13093, std::uint32_t(-1), 1},
         {1.31282, 0.31284}, {-2147483648.0, 2147483647.0}, 5e-6, true},
        {"a TD-SCDMA slope word of 16 bits, whose word 0 stands for the box's maximum", {5000, 2252, 65535, 0},
         {0.8192, 1.818828}, {0.062501, 2147483647.0}, 5e-7, false},
        {"a phase kept as an 11-bit cosine and sine", {phase(37), phase(-90), phase(-180), phase(179)}, {37, -90},
         {-180, 179}, 0.5, false},
        {"a phase whose maximum is kept as another angle", {phase(37), phase(-90), phase(-180), phase(100)}, {37, -90},
         {-180, 179}, 0.5, true},
        {"a Write that moved nothing", {100, 100, 0, 200}, {100, 101}, {0, 200}, 0.5, true},
    };
    for (const SCase& c : cases) {
        const SBoxEditMoments m = moments(c.words);
        const SBoxEditPoint held{c.shown[0], QString::fromUtf8("P|base")};
        const SBoxEditPoint inner{c.shown[1], QString::fromUtf8("P|inner-read")};
        const SBoxEditPoint ends[2] = {{c.ends[0], QString::fromUtf8("P|minimum")}, {c.ends[1], QString::fromUtf8("P|maximum")}};
        const QString fault = BoxEditStoredEndsFault(m, QString::fromUtf8("P|base"), QString::fromUtf8("P|inner|0"), held, inner,
                                                     ends, c.tolerance, c.tolerance);
        EXPECT_EQ(!fault.isEmpty(), c.isFault) << c.what << ": " << fault.toStdString();
    }
    // A record that no longer holds the field at one end (its block dropped) is judged at the
    // other: its maximum's word, right or wrapped.
    for (const bool wraps : {false, true}) {
        SBoxEditMoments m = moments({s16(-948), 16000, s16(-32768), wraps ? s16(-32768) : 32767});
        m.records[QString::fromUtf8("P|minimum")][QString::fromUtf8("lte/md0/tpc")].resize(2);
        const SBoxEditPoint ends[2] = {{-1024, QString::fromUtf8("P|minimum")},
                                       {wraps ? 1024 : 1023.96875, QString::fromUtf8("P|maximum")}};
        const QString fault = BoxEditStoredEndsFault(m, QString::fromUtf8("P|base"), QString::fromUtf8("P|inner|0"),
                                                     {-29.625, QString::fromUtf8("P|base")},
                                                     {500, QString::fromUtf8("P|inner-read")}, ends, 5e-6, 5e-6);
        EXPECT_EQ(!fault.isEmpty(), wraps) << fault.toStdString();
    }
}

// Every box the page marks as keeping a value beyond its limits (the C2K handset's coupler losses
// after the FHC page's Read) shows that value, not the limit it would be held to; the window is
// photographed for a look at the tint.
TEST(HostBoxKeptTest, ABoxKeepingAValueBeyondItsLimitsShowsThatValue)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CTestFolders folders;
    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(host, "c2k", xvfb, folders.StateDir());
    hostrun::DropTheTrace(host);
    const QString shot = hostrun::PageShot("kept-box", QString::fromUtf8("c2k"), "CC2kFhcDockWidget");
    const QStringList steps = {QString::fromUtf8("page CC2kFhcDockWidget"), QString::fromUtf8("click m_btnUpload"),
                               QString::fromUtf8("list-cells"), QString::fromUtf8("shot ") + shot,
                               QString::fromUtf8("expect-unmarked")};
    // The run ends at the mark, which names the boxes.
    hostrun::RunPluginSteps(host, QString::fromUtf8("C2K Radio Bench"), steps, QString());
    const QString output = host.Output() + host.ErrorOutput();
    const QRegularExpression marked(QString::fromUtf8("keeps values outside its limits in ([^\n]*)"));
    const QRegularExpressionMatch m = marked.match(output);
    ASSERT_TRUE(m.hasMatch()) << "the handset's coupler losses beyond the limits are marked\n" << output.toStdString();
    const QMap<QString, SBoxEditPlace> places = BoxEditPlaces(output);
    int boxes = 0;
    for (const QString& name : m.captured(1).split(QString::fromUtf8(", "))) {
        const SBoxEditPlace place = places.value(QString::fromUtf8("CC2kFhcDockWidget\tset ") + name.trimmed());
        if (place.step.isEmpty())
            continue;
        ++boxes;
        const double shown = place.shown.toDouble();
        EXPECT_TRUE(shown < place.minimum || shown > place.maximum)
            << name.toStdString() << " shows " << place.shown.toStdString() << " within its limits "
            << place.minimum << " to " << place.maximum;
    }
    EXPECT_GT(boxes, 0) << output.toStdString();
    hostrun::ExpectPicture(shot);
}

INSTANTIATE_TEST_SUITE_P(Handsets, HostBoxEditTest, ::testing::ValuesIn(BoxEditHandsets()),
                         [](const ::testing::TestParamInfo<SBoxEditHandset>& info) {
                             QString name = info.param.profile;
                             if (!info.param.ofAFamily)
                                 name += QLatin1Char('_') + info.param.plugin.section(QLatin1Char(' '), 0, 0);
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

}  // namespace host_box_edit
