// A box shows what the handset holds, or after an edit what it will store. Every number place with
// decimals a person can type into on a page with Read and Write (each box, and one row of each
// table column, as `list-cells` names them after the page's Read) takes a value finer than most
// records keep (the shown value a whole unit towards 0, three units of its last digit off; a place
// it does not fit goes without), then in turns its limits and one unit of its last digit inside
// them. What the place shows once each edit is committed must be what a new Read in a window of its
// own shows after the Write, and a value typed within the limits must come back within them,
// unmarked. The pages come from the window's own `list-pages` on the example handsets. In CI a
// spread of each family's handsets: those that together meet every box family the family's handsets
// show (`BoxEditSpread`: the rule a page's table declares for a number place with decimals as the
// window applies it, told by the decimals it shows and what it takes, from one window that lists
// every handset of the family as its pages open; chosen in turn as the round trip chooses its
// spread), every box of its own and each page's first and last table column, and the first column
// of each box family those do not show, taking both its limits. With QUIL_BOXEDIT_FULL=1 (and
// QUIL_TEST_TIME_LIMIT=0) every place of every example handset takes all four limit values, the
// handsets of no one family (bench-tuner, the world-mode phones...) offered to every plug-in, and
// each handset checks that the CI spread meets every box family its pages show.
//
// A box keeping a value beyond its limits shows that value, tinted, with "Kept as read: X".
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/SpreadChoice.h"

#include <gtest/gtest.h>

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
#include <ostream>

namespace {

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

// A `Cell` line of `list-cells`: the page, the step that edits there and what the place shows.
struct SBoxEditPlace {
    QString page;
    QString step;
    QString shown;
    double minimum = -1e300;
    double maximum = 1e300;
    bool hasLimits = false;
    QString takes;  // what the place takes, as listed after what it shows
};

// Every `Cell` line of a host run by page and step, in the order the run listed them.
QMap<QString, QList<SBoxEditPlace>> BoxEditListings(const QString& output)
{
    QMap<QString, QList<SBoxEditPlace>> places;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() < 4 || parts.at(0) != QLatin1String("Cell"))
            continue;
        SBoxEditPlace place{parts.at(1), parts.at(2), parts.at(3).trimmed()};
        if (parts.size() >= 7 && parts.at(4) == QLatin1String("range")) {
            place.minimum = parts.at(5).toDouble();
            place.maximum = parts.at(6).toDouble();
            place.hasLimits = true;
        }
        place.takes = parts.mid(4).join(QLatin1Char(' ')).trimmed();
        places[place.page + QLatin1Char('\t') + place.step].append(place);
    }
    return places;
}

// The fields each page marks as keeping a value beyond its limits, by page: the `Marks` lines of
// `list-rows` (the first of each page in the run).
QMap<QString, QStringList> BoxEditMarks(const QString& output)
{
    QMap<QString, QStringList> marks;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() < 3 || parts.at(0) != QLatin1String("Marks") || marks.contains(parts.at(1)))
            continue;
        marks.insert(parts.at(1), parts.at(2).trimmed().isEmpty() ? QStringList()
                                                                  : parts.at(2).trimmed().split(QString::fromUtf8(", ")));
    }
    return marks;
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

// The text typed into a number place with decimals: a whole unit towards 0 (away from it where
// the limits do not allow that), three units of the last digit off; empty for a place that
// shows no number with decimals.
QString BoxFineEdit(const SBoxEditPlace& place)
{
    static const QRegularExpression decimal(QString::fromUtf8("^(-?)([0-9]+)\\.([0-9]+)$"));
    const QRegularExpressionMatch m = decimal.match(place.shown);
    if (!m.hasMatch())
        return QString();
    const int decimals = int(m.captured(3).size());
    qlonglong scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const qlonglong units = (m.captured(1).isEmpty() ? 1 : -1) * (m.captured(2) + m.captured(3)).toLongLong();
    const auto text = [decimals, scale](qlonglong value) {
        const qlonglong magnitude = value < 0 ? -value : value;
        return (value < 0 ? QString::fromUtf8("-") : QString()) + QString::number(magnitude / scale) + QLatin1Char('.') +
               QString::number(magnitude % scale).rightJustified(decimals, QLatin1Char('0'));
    };
    const qlonglong towards = units > 0 ? units - scale + 3 : units < 0 ? units + scale - 3 : scale + 3;
    const qlonglong away = units >= 0 ? units + scale + 3 : units - scale - 3;
    for (const qlonglong value : {towards, away}) {
        const double shown = double(value) / double(scale);
        if (shown >= place.minimum && shown <= place.maximum)
            return text(value);
    }
    return QString();
}

// The limit values a place takes in turn: each limit and one unit of the shown last digit inside it.
enum class EBoxLimit { Maximum, Minimum, BelowMaximum, AboveMinimum };
constexpr EBoxLimit kBoxLimits[] = {EBoxLimit::Maximum, EBoxLimit::Minimum, EBoxLimit::BelowMaximum, EBoxLimit::AboveMinimum};
constexpr int kBoxLimitCount = 4;

const char* BoxLimitName(EBoxLimit limit)
{
    switch (limit) {
    case EBoxLimit::Maximum:
        return "its maximum";
    case EBoxLimit::Minimum:
        return "its minimum";
    case EBoxLimit::BelowMaximum:
        return "a step below its maximum";
    case EBoxLimit::AboveMinimum:
        return "a step above its minimum";
    }
    return "";
}

// The text typed for `limit` into a number place with decimals and limits, at the decimals it
// shows; empty for a place without them.
QString BoxLimitEdit(const SBoxEditPlace& place, EBoxLimit limit)
{
    static const QRegularExpression decimal(QString::fromUtf8("^-?[0-9]+\\.([0-9]+)$"));
    const QRegularExpressionMatch m = decimal.match(place.shown);
    if (!m.hasMatch() || !place.hasLimits || !(place.minimum < place.maximum))
        return QString();
    const int decimals = int(m.captured(1).size());
    const double step = std::pow(10.0, -decimals);
    double value = place.maximum;
    if (limit == EBoxLimit::Minimum)
        value = place.minimum;
    else if (limit == EBoxLimit::BelowMaximum)
        value = place.maximum - step;
    else if (limit == EBoxLimit::AboveMinimum)
        value = place.minimum + step;
    return QString::number(value, 'f', decimals);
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

// The box family of a number place with decimals the sweep types into: the rule its page's table
// declares for it as the window applies it (the model's trait after the plug-in fitted it to the
// handset), told by the decimals it shows and what it takes (its limits, the range list beyond
// them, whether it keeps only the values its record holds): "5 decimals, range 0.10004 1.89996"
// is a Q14 weighting, "5 decimals, range -1024.00000 1023.96875" a 1/32 dB word. Empty for a
// place that shows no number with decimals. Not what it shows: a page as opened shows defaults.
QString BoxEditFamily(const SBoxEditPlace& place)
{
    static const QRegularExpression decimal(QString::fromUtf8("^-?[0-9]+\\.[0-9]+$"));
    if (!decimal.match(place.shown).hasMatch())
        return QString();
    return QString::fromUtf8("%1 decimals, %2")
        .arg(place.shown.section(QLatin1Char('.'), 1).size())
        .arg(place.takes.isEmpty() ? QString::fromUtf8("nothing more") : place.takes);
}

// The box families of the places on the pages (with Read and Write, as BoxEditPages gives them).
QSet<QString> BoxEditFamilies(const QMap<QString, SBoxEditPlace>& places, const QList<QStringList>& pages)
{
    QSet<QString> families;
    QSet<QString> names;
    for (const QStringList& page : pages)
        names << page.at(0);
    for (const SBoxEditPlace& place : places) {
        const QString family = BoxEditFamily(place);
        if (!family.isEmpty() && names.contains(place.page))
            families << family;
    }
    return families;
}

// The same of a listing that names its pages too.
QSet<QString> BoxEditFamilies(const QString& output)
{
    return BoxEditFamilies(BoxEditPlaces(output), BoxEditPages(output));
}

// The CI spread of a plug-in's family: its handsets that together meet every box family any of
// them shows (`quiltest::ChooseSpread` over their families), and the families they meet.
struct SBoxEditSpread {
    quiltest::SSpread spread;
    QMap<QString, QSet<QString>> families;  // a handset -> its box families
    QMap<QString, QString> listings;        // a handset -> its listing, its pages' lines first
    QSet<QString> met;                      // the families of the chosen handsets
    QString failure;                        // why the handsets' listing failed (then every one runs)
};

// The spread of handsets each with its listing (`list-page-cells` as the page opened: its
// boxes take the trait's rule before any Read).
SBoxEditSpread BoxEditSpreadOf(const QList<QPair<QString, QString>>& listings, const QSet<QString>& always)
{
    SBoxEditSpread out;
    QList<QPair<QString, QSet<QString>>> handsets;
    for (const auto& listing : listings) {
        const QSet<QString> families = BoxEditFamilies(listing.second);
        out.families.insert(listing.first, families);
        out.listings.insert(listing.first, listing.second);
        handsets.append({listing.first, families});
    }
    out.spread = quiltest::ChooseSpread(handsets, always);
    for (const QString& chosen : out.spread.chosen)
        out.met += out.families.value(chosen);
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

TEST_P(HostBoxEditTest, AnEditFinerThanItsRecordOrAtItsLimitsShowsWhatTheWriteStores)
{
    const SBoxEditSpread& spread = BoxEditSpread(GetParam().plugin);
    EXPECT_TRUE(spread.failure.isEmpty()) << spread.failure.toStdString();
    if (!IsBoxEditFull() && !spread.spread.chosen.contains(GetParam().profile))
        GTEST_SKIP() << "its box families are met by "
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
    const QList<QStringList> pages = BoxEditPages(output);
    if (pages.isEmpty())
        GTEST_SKIP() << "no page with Read and Write on " << GetParam().profile.toStdString();

    // A page raised, read, its cells listed and the fields it marks.
    const auto readAndList = [](const QStringList& page) {
        return QStringList{QString::fromUtf8("page ") + page.at(0), QString::fromUtf8("click ") + page.at(1),
                           QString::fromUtf8("list-cells"), QString::fromUtf8("list-rows")};
    };
    QStringList listing;
    for (const QStringList& page : pages)
        listing << readAndList(page);
    ASSERT_EQ(RunHost(state, listing, &output), 0) << output.toStdString();
    const QMap<QString, SBoxEditPlace> before = BoxEditPlaces(output);
    // With the full switch: every box family the handset shows after its Reads is one the CI
    // spread of the plug-in's family meets.
    if (IsBoxEditFull()) {
        QStringList unmet;
        for (const QString& family : BoxEditFamilies(before, pages))
            if (!spread.met.contains(family))
                unmet << family;
        unmet.sort();
        EXPECT_TRUE(unmet.isEmpty()) << "box families no handset of the CI spread ("
                                     << spread.spread.chosen.join(QString::fromUtf8(", ")).toStdString()
                                     << ") meets:\n"
                                     << unmet.join(QLatin1Char('\n')).toStdString();
    }

    // The turns: the fine edit, then the limit values (in CI its maximum and its minimum; with
    // the full switch all four, each place starting at its own). Each place takes one value a turn. Where two pages
    // show one record (the GSM and EPSK APC pages' battery thresholds), a member is typed on one
    // of them a turn, the pages taking turns to go first, as the later Write would store its
    // page's value over the other's.
    struct STurn {
        QMap<QString, QString> typed;  // page \t step -> the text typed
        QMap<QString, QString> what;   // what the text is
        QMap<QString, QStringList> edits;  // page -> its steps
    };
    const int limitTurns = IsBoxEditFull() ? kBoxLimitCount : 2;
    std::vector<STurn> turns(std::size_t(1 + limitTurns));
    QList<QList<SBoxEditPlace>> placesOf;
    for (const QStringList& page : pages) {
        QList<SBoxEditPlace> places;
        for (const SBoxEditPlace& place : before) {
            // A place a value finer than its record does not fit still takes its limits.
            if (place.page == page.at(0) &&
                (!BoxFineEdit(place).isEmpty() || !BoxLimitEdit(place, EBoxLimit::Maximum).isEmpty()))
                places << place;
        }
        // In CI every box of its own, and of the tables' columns the page's first and last and
        // the first of each box family none of those show (the spread took the handset for them).
        if (!IsBoxEditFull()) {
            QList<SBoxEditPlace> boxes;
            QList<SBoxEditPlace> cells;
            for (const SBoxEditPlace& place : places)
                (place.step.startsWith(QLatin1String("set ")) ? boxes : cells) << place;
            QList<SBoxEditPlace> taken = boxes;
            if (!cells.isEmpty())
                taken << cells.first();
            if (cells.size() > 1)
                taken << cells.last();
            QSet<QString> families;
            for (const SBoxEditPlace& place : taken)
                families << BoxEditFamily(place);
            for (const SBoxEditPlace& place : cells) {
                if (!families.contains(BoxEditFamily(place))) {
                    families << BoxEditFamily(place);
                    taken << place;
                }
            }
            places = taken;
        }
        placesOf << places;
    }
    const auto memberOf = [](const QString& step) {
        const int at = step.lastIndexOf(QLatin1String("memberProperty_"));
        return at < 0 ? step : step.mid(at + int(std::strlen("memberProperty_"))).section(QLatin1Char(' '), 0, 0);
    };
    for (std::size_t t = 0; t < turns.size(); ++t) {
        QMap<QString, int> typedOn;  // member -> the page typing it this turn
        for (int k = 0; k < pages.size(); ++k) {
            const int p = (k + int(t)) % int(pages.size());
            const QList<SBoxEditPlace>& places = placesOf.at(p);
            for (int i = 0; i < places.size(); ++i) {
                const SBoxEditPlace& place = places.at(i);
                const QString member = memberOf(place.step);
                if (typedOn.value(member, p) != p)
                    continue;
                const EBoxLimit limit = kBoxLimits[(t == 0 ? 0 : int(t) - 1 + (IsBoxEditFull() ? i : 0)) % kBoxLimitCount];
                const QString text = t == 0 ? BoxFineEdit(place) : BoxLimitEdit(place, limit);
                if (text.isEmpty())
                    continue;
                typedOn.insert(member, p);
                const QString key = place.page + QLatin1Char('\t') + place.step;
                turns[t].typed.insert(key, text);
                turns[t].what.insert(key, t == 0 ? QString::fromUtf8("a value finer than its record")
                                                 : QString::fromUtf8(BoxLimitName(limit)));
                turns[t].edits[place.page] << place.step + QLatin1Char(' ') + text;
            }
        }
    }
    QStringList editedPages;
    for (const STurn& turn : turns) {
        for (auto it = turn.edits.begin(); it != turn.edits.end(); ++it) {
            if (!editedPages.contains(it.key()))
                editedPages << it.key();
        }
    }
    if (editedPages.isEmpty())
        GTEST_SKIP() << "no number place with decimals on " << GetParam().profile.toStdString();

    // One window a turn: every edited page read and listed first (in a window of its own: the
    // read-back of the turn before, before any Write of this one), then each page of the turn
    // read again, its places edited and listed, and written; a last window reads back the last
    // turn.
    QStringList wrong;
    int checked = 0;
    QMap<QString, QString> shownAfterEdit;  // of the turn before
    const STurn* previous = nullptr;
    for (std::size_t t = 0; t <= turns.size(); ++t) {
        const STurn* turn = t < turns.size() ? &turns[t] : nullptr;
        QStringList steps;
        for (const QStringList& page : pages) {
            if (previous != nullptr && editedPages.contains(page.at(0)))
                steps << readAndList(page);
        }
        for (const QStringList& page : pages) {
            const QStringList edits = turn ? turn->edits.value(page.at(0)) : QStringList();
            if (edits.isEmpty())
                continue;
            steps << QString::fromUtf8("page ") + page.at(0) << QString::fromUtf8("click ") + page.at(1) << edits
                  << QString::fromUtf8("list-cells") << QString::fromUtf8("click ") + page.at(2);
        }
        ASSERT_EQ(RunHost(state, steps, &output), 0) << output.toStdString();
        const QMap<QString, QList<SBoxEditPlace>> listings = BoxEditListings(output);
        const QMap<QString, QStringList> marks = BoxEditMarks(output);
        if (previous != nullptr) {
            for (auto it = previous->typed.begin(); it != previous->typed.end(); ++it) {
                const QList<SBoxEditPlace> listed = listings.value(it.key());
                const QString shown = shownAfterEdit.value(it.key());
                const QString held = listed.isEmpty() ? QString() : listed.first().shown;
                const SBoxEditPlace& place = before[it.key()];
                const double value = held.toDouble();
                ++checked;
                // The widget the step edits: a box's name, a table's for a cell.
                const QString widget = place.step.section(QLatin1Char(' '), 1, 1);
                const QStringList pageMarks = marks.value(place.page);
                if (shown != held)
                    wrong << QString::fromUtf8("%1: typed %2 (%3), shown %4 after the edit, read back %5")
                                 .arg(it.key(), it.value(), previous->what.value(it.key()), shown, held);
                else if (std::any_of(pageMarks.begin(), pageMarks.end(), [&widget](const QString& mark) {
                             // A table names its count of marked cells after it.
                             return mark == widget || mark.startsWith(widget + QString::fromUtf8(" ("));
                         }))
                    wrong << QString::fromUtf8("%1: typed %2 (%3), read back %4 marked as beyond its limits")
                                 .arg(it.key(), it.value(), previous->what.value(it.key()), held);
                else if (place.hasLimits && (value < place.minimum || value > place.maximum))
                    wrong << QString::fromUtf8("%1: typed %2 (%3), read back %4 beyond the limits %5 to %6")
                                 .arg(it.key(), it.value(), previous->what.value(it.key()), held)
                                 .arg(place.minimum)
                                 .arg(place.maximum);
            }
        }
        shownAfterEdit.clear();
        if (turn != nullptr) {
            for (auto it = turn->typed.begin(); it != turn->typed.end(); ++it) {
                const QList<SBoxEditPlace> listed = listings.value(it.key());
                shownAfterEdit.insert(it.key(), listed.isEmpty() ? QString() : listed.last().shown);
            }
        }
        previous = turn;
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " of " << checked << " edits:\n"
                                 << wrong.join(QLatin1Char('\n')).toStdString();
}

// Which handsets the CI spread takes, from what each window lists of its pages as they opened:
// a place's box family is the decimals it shows with what it takes, only places showing a number
// with decimals count, and only on pages with Read and Write.
TEST(HostBoxEditSpread, TakesAHandsetForEveryBoxFamilyItsPagesList)
{
    const QString apc =
        QString::fromUtf8("Page CApc Read=m_btnUpload Write=m_btnDownload Import=m_btnLoad Export=m_btnSave\n");
    const QString weight = QString::fromUtf8("Cell|CApc|set volTemp00|1.00000|range|0.10004|1.89996\n");
    const QString threshold = QString::fromUtf8("Cell|CApc|set lowVolThreshold|1.000|range|0.000|10.000\n");
    const QString gain =
        QString::fromUtf8("Cell|CApc|edit gainTable 0 1|-3.50000|ranges|-1024~1023.96875|record-values\n");
    const QString whole = QString::fromUtf8("Cell|CApc|set dac|128|range|0|255\n");
    // A listing written with "|" between the fields.
    const auto with = [](QString text) { return text.replace(QLatin1Char('|'), QLatin1Char('\t')); };
    struct SCase {
        const char* what;
        QList<QPair<QString, QString>> handsets;
        const char* always;
        QStringList chosen;
        QStringList met;
    };
    const auto fam = [](const char* text) { return QString::fromUtf8(text); };
    const QString weightFamily = fam("5 decimals, range 0.10004 1.89996");
    const QString thresholdFamily = fam("3 decimals, range 0.000 10.000");
    const QString gainFamily = fam("5 decimals, ranges -1024~1023.96875 record-values");
    const SCase cases[] = {
        {"the handset with the weighting beside one with the thresholds only",
         {{"gsm-a", with(apc + threshold)},
          {"gsm-b", with(apc + threshold + weight)},
          {"gsm-c", with(apc + threshold)}},
         "", {"gsm-b"}, {thresholdFamily, weightFamily}},
        {"a table column's family counts as a box's does; two handsets each with a family of its own",
         {{"lte-a", with(apc + gain)}, {"lte-b", with(apc + threshold)}, {"lte-c", with(apc + gain + threshold)}},
         "", {"lte-c"}, {gainFamily, thresholdFamily}},
        {"the same decimals at other limits is another family",
         {{"a", with(apc + threshold)},
          {"b", with(apc + QString(threshold).replace(QString::fromUtf8("10.000"), QString::fromUtf8("40.000")))}},
         "", {"a", "b"}, {thresholdFamily, fam("3 decimals, range 0.000 40.000")}},
        {"a whole number, and a page without Read or Write, show no family",
         {{"a", with(apc + whole)},
          {"b", with(QString::fromUtf8("Page CApc Read=m_btnUpload:off Write=m_btnDownload\n") + weight)},
          {"c", with(QString::fromUtf8("Page CApc Import=m_btnLoad Export=m_btnSave\n") + weight)}},
         "", {}, {}},
        {"a handset whose listing failed runs, and what it meets counts",
         {{"a", with(apc + threshold)}, {"b", with(apc + threshold + weight)}}, "a", {"a", "b"},
         {thresholdFamily, weightFamily}},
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
        // Every family a handset shows is met.
        for (const auto& handset : c.handsets)
            for (const QString& family : BoxEditFamilies(handset.second))
                EXPECT_TRUE(spread.met.contains(family)) << c.what << ": " << family.toStdString();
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
    EXPECT_FALSE(BoxEditFamilies(own.at(0)).isEmpty());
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

}  // namespace
