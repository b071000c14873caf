// A band change ends with the page a Read of that band shows: the same values of every box and
// cell (`list-values`), the same limits of every place a person can edit (`list-cells`), the same
// marks of values kept beyond their limits, the same row labels and the same cells on and off
// (`list-rows`). For every page with a band selector that the window lists on a handset
// (`list-page-selectors`: a selector whose member is named "band..." with more than one entry, on a
// page whose Read is on), in one window, both orders:
// - the page is listed as it opened, then before any Read moved to each band and listed: it shows
//   the values it opened with, every box and cell, the entry of every list included, under that
//   band's lists and limits; so each listing must have the selectors, row labels and limits of the
//   one after a Read of that band (the values, and the cells on and off that follow them, are not
//   read), at every place a person edits the value it showed as opened (where the band's limits,
//   range list or entries take it), and it must mark nothing (a place awaiting a mend of its own,
//   on kAwaitingMoves, is told as a note);
// - then the page is read, moved to each band and listed, read and listed again, and moved back
//   to its first band in the same way. Each listing after a move must be the one after the Read
//   that follows it.
//
// In CI it runs a spread of handsets that holds every page class with a band list: the pages that
// once showed otherwise (the LTE V2 and V3 path-loss pages, whose Frequency row stayed marked after
// a move though it showed values within the new band's range; the pages that showed the item's
// unread zeros, marked, or blank DC2DC levels after a move before any Read), each page moved to its
// second band and back. With QUIL_ROUNDTRIP_FULL=1 every example handset of each RF plug-in's
// family (the handsets whose name begins with the plug-in's first word), every band of each page in
// turn and back, in both orders.
//
// Beside it, what a move before a Read shows after what the page did before it: an Import fills
// the item as a Read does, a Read the handset refused fills nothing, and a band the page handed
// to the item shows what it handed.
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <ostream>
#include <vector>

namespace {

// The handsets in CI: those whose pages once showed a move unlike a Read, and beside them those
// that bring every other page class with a band list the handsets of the families show
// (`HostBandChangeSpreadTest` holds that with QUIL_ROUNDTRIP_FULL=1).
const char* const kBandChangeInCi[] = {
    "lte-ca-v2",    "lte-dpd-v2",       "lte-v7",           "nr-v7",      "wcdma-tpc-l1",  "c2k",
    "bench-tuner",  "wcdma-interface3", "c2k-chip3",        "lte-band",   "lte-ca",        "lte-dpd-v3",
    "tdscdma-8level", "gsm-l1-v2",      "tdscdma-max-power", "wcdma-dpd-v3", "wcdma-l1-first"};
// Handsets named for no plug-in, with the plug-ins that serve them.
const std::pair<const char*, const char*> kBandChangeOwnHandsets[] = {{"bench-tuner", "LTE Radio Bench"},
                                                                      {"bench-tuner", "GSM Radio Bench"}};

struct SBandHandset {
    QString profile;
    QString plugin;
};

void PrintTo(const SBandHandset& h, std::ostream* os)
{
    *os << h.profile.toStdString() << " (" << h.plugin.toStdString() << ")";
}

bool IsBandChangeFull()
{
    return qEnvironmentVariableIntValue("QUIL_ROUNDTRIP_FULL") != 0;
}

std::vector<SBandHandset> BandHandsets()
{
    std::vector<SBandHandset> handsets;
    QSet<QString> ci;
    for (const char* name : kBandChangeInCi)
        ci.insert(QLatin1String(name));
    const QStringList profiles = hostrun::ExampleProfileNames();
    const QStringList benches = hostrun::RadioBenches();
    for (const QString& bench : benches) {
        const QString family = bench.section(QLatin1Char(' '), 0, 0).toLower();
        for (const QString& profile : profiles)
            if (profile.startsWith(family) && (IsBandChangeFull() || ci.contains(profile)))
                handsets.push_back({profile, bench});
    }
    for (const auto& [profile, plugin] : kBandChangeOwnHandsets)
        if (IsBandChangeFull() || ci.contains(QLatin1String(profile)))
            handsets.push_back({QLatin1String(profile), QLatin1String(plugin)});
    return handsets;
}

// A page with a band selector: its Read button, the selector and its entries.
struct SBandPage {
    QString page;
    QString read;
    QString selector;
    QStringList bands;
};

// The pages of a `list-page-selectors` output whose Read is on and that have a band selector.
QList<SBandPage> BandPages(const QString& output)
{
    QMap<QString, QString> reads;
    QList<SBandPage> pages;
    QString current;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList words = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() >= 2 && words.at(0) == QLatin1String("Page")) {
            for (const QString& word : words.mid(2))
                if (word.startsWith(QLatin1String("Read=")) && !word.endsWith(QLatin1String(":off")))
                    reads.insert(words.at(1), word.section(QLatin1Char('='), 1));
            continue;
        }
        if (words.size() == 2 && words.at(0) == QLatin1String("Selectors")) {
            current = words.at(1);
            continue;
        }
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() < 5 || parts.at(0) != QLatin1String("Selector") || !reads.contains(current))
            continue;
        const QString member = parts.at(1).section(QLatin1Char('_'), -1);
        const bool isDuplicate = !pages.isEmpty() && pages.last().page == current;
        if (!member.startsWith(QLatin1String("band"), Qt::CaseInsensitive) || isDuplicate)
            continue;
        pages.append({current, reads.value(current), parts.at(1), parts.mid(3)});
    }
    return pages;
}

// The listings of a run: each begins with the page's `list-selectors` lines and holds its
// `list-cells` and `list-rows` lines.
QList<QStringList> Listings(const QString& output)
{
    QList<QStringList> listings;
    bool isInSelectors = false;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QString word = line.section(QLatin1Char('\t'), 0, 0);
        const bool isSelector = word == QLatin1String("Selector");
        if (isSelector && !isInSelectors)
            listings.append(QStringList());
        isInSelectors = isSelector;
        if (!listings.isEmpty() &&
            (isSelector || word == QLatin1String("Cell") || word == QLatin1String("Row") ||
             word == QLatin1String("Marks") || word == QLatin1String("Value")))
            listings.last() << line;
    }
    return listings;
}

// What one listing has that the other lacks, each line marked by the listing it is in.
QStringList ListingDifference(const QStringList& moved, const QStringList& read)
{
    QStringList lines;
    for (const QString& line : moved)
        if (!read.contains(line))
            lines << QString::fromUtf8("  after the move: ") + line;
    for (const QString& line : read)
        if (!moved.contains(line))
            lines << QString::fromUtf8("  after the Read: ") + line;
    return lines;
}

// What a listing shows that its values do not decide: the selectors, each row's label (which of
// its cells are on may follow values: the V7 frequency list offers as many blocks as it holds
// points) and the limits or entries of each place both listings have.
QStringList ListingShape(const QStringList& listing, const QStringList& other)
{
    QSet<QString> places;
    for (const QString& line : other)
        if (line.startsWith(QLatin1String("Cell\t")))
            places.insert(line.section(QLatin1Char('\t'), 2, 2));
    QStringList shape;
    for (const QString& line : listing) {
        QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.first() == QLatin1String("Value"))
            continue;
        if (parts.first() == QLatin1String("Cell") && parts.size() > 3 && places.contains(parts.at(2)))
            parts.removeAt(3);
        else if (parts.first() == QLatin1String("Row") && parts.size() > 5)
            parts.removeAt(5);
        else if (parts.first() != QLatin1String("Selector"))
            continue;
        shape << parts.join(QLatin1Char('\t'));
    }
    return shape;
}

// What a listing marks: the fields its page names as kept beyond their limits, and the rows with
// tinted cells.
QStringList ListingMarks(const QStringList& listing)
{
    QStringList marks;
    for (const QString& line : listing) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        const bool marksFields = parts.first() == QLatin1String("Marks") && parts.size() > 2 && !parts.at(2).isEmpty();
        const bool tintsCells = parts.first() == QLatin1String("Row") && parts.size() > 5 &&
                                (parts.at(5).contains(QLatin1Char('K')) || parts.at(5).contains(QLatin1Char('k')));
        if (marksFields || tintsCells)
            marks << QString::fromUtf8("  ") + line;
    }
    return marks;
}

// What a listing shows unlike the page as it opened (`opened`) at the places a person edits in
// both: each box `list-cells` names and each table cell `list-rows` has take typing, by its place,
// with the text of each. A value as opened that the listing's limits, range list or entries at
// that place do not take is held to them, as the new band's lists and limits have it.
QStringList ValuesUnlike(const QStringList& listing, const QStringList& opened)
{
    // What each place a person edits takes, by the place (its step without the verb); the places
    // of the typable cells.
    const auto editedPlaces = [](const QStringList& lines, QMap<QString, QStringList>* takes) {
        QSet<QString> places;
        for (const QString& line : lines) {
            const QStringList parts = line.split(QLatin1Char('\t'));
            if (parts.first() == QLatin1String("Cell") && parts.size() > 3) {
                places.insert(parts.at(2).section(QLatin1Char(' '), 1));
                takes->insert(parts.at(2).section(QLatin1Char(' '), 1), parts.mid(4));
            } else if (parts.first() == QLatin1String("Row") && parts.size() > 5) {
                for (int c = 0; c < parts.at(5).size(); ++c)
                    if (parts.at(5).at(c) == QLatin1Char('e') || parts.at(5).at(c) == QLatin1Char('K'))
                        places.insert(QStringLiteral("%1 %2 %3").arg(parts.at(2), parts.at(3)).arg(c));
            }
        }
        return places;
    };
    QMap<QString, QStringList> takes;
    QMap<QString, QStringList> takenThen;
    const QSet<QString> places = editedPlaces(listing, &takes) & editedPlaces(opened, &takenThen);
    const auto inRanges = [](const QString& ranges, double value) {
        for (const QString& entry : ranges.split(QLatin1Char(','))) {
            const QString low = entry.section(QLatin1Char('~'), 0, 0).trimmed();
            const QString high = entry.contains(QLatin1Char('~')) ? entry.section(QLatin1Char('~'), 1).trimmed() : low;
            if (value >= low.toDouble() && value <= high.toDouble())
                return true;
        }
        return false;
    };
    const auto isTaken = [&takes, &inRanges](const QString& place, const QString& text) {
        const QStringList what = takes.value(place);
        bool isNumber = false;
        const double value = text.toDouble(&isNumber);
        if (what.value(0) == QLatin1String("list"))
            return what.mid(1).contains(text);
        if (what.value(0) == QLatin1String("range") && what.size() > 2 &&
            !(isNumber && value >= what.at(1).toDouble() && value <= what.at(2).toDouble()))
            return false;
        const int ranges = what.indexOf(QLatin1String("ranges"));
        return ranges < 0 || ranges + 1 >= what.size() || (isNumber && inRanges(what.at(ranges + 1), value));
    };
    QMap<QString, QString> openedValues;
    for (const QString& line : opened) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.first() == QLatin1String("Value") && parts.size() > 3)
            openedValues.insert(parts.at(2), parts.at(3));
    }
    QStringList unlike;
    for (const QString& line : listing) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.first() != QLatin1String("Value") || parts.size() < 4 || !openedValues.contains(parts.at(2)) ||
            !places.contains(parts.at(2)))
            continue;
        const QString& was = openedValues.value(parts.at(2));
        if (was != parts.at(3) && isTaken(parts.at(2), was))
            unlike << QString::fromUtf8("  %1 shows \"%2\", against \"%3\"").arg(parts.at(2), parts.at(3), was);
    }
    return unlike;
}

// Places whose value after a move before any Read awaits a mend of its own: the findings there
// are told as notes, not failures. An entry is {"<page class>", "<place pattern>", "why"}.
struct SAwaitingMove {
    const char* page;
    const char* place;
    const char* fault;
};
// None awaits one now.
const std::vector<SAwaitingMove> kAwaitingMoves = {};

// `unlike` (ValuesUnlike's lines) without the places of `page` awaiting a mend; those go to
// *awaited, each with why.
QStringList WithoutAwaited(const QString& page, const QStringList& unlike, QStringList* awaited)
{
    QStringList kept;
    for (const QString& line : unlike) {
        const QString place = line.trimmed().section(QString::fromUtf8(" shows "), 0, 0);
        const SAwaitingMove* entry = nullptr;
        for (const SAwaitingMove& awaiting : kAwaitingMoves)
            if (page == QLatin1String(awaiting.page) &&
                QRegularExpression(QLatin1String(awaiting.place)).match(place.section(QLatin1Char(' '), 0, 0)).hasMatch())
                entry = &awaiting;
        if (entry == nullptr)
            kept << line;
        else
            *awaited << QString::fromUtf8("%1 %2 (%3)").arg(page, line.trimmed(), QLatin1String(entry->fault));
    }
    return kept;
}

// The selector lines a `list-page-selectors` output gives the page.
QStringList PageSelectorLines(const QString& output, const QString& page)
{
    QStringList lines;
    QString current;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Selectors ")))
            current = line.mid(10).trimmed();
        else if (line.startsWith(QLatin1String("Selector\t")) && current == page)
            lines << line;
    }
    return lines;
}

// The steps of a listing.
QStringList ListingSteps()
{
    return {QString::fromUtf8("list-selectors"), QString::fromUtf8("list-cells"), QString::fromUtf8("list-rows"),
            QString::fromUtf8("list-values")};
}

std::vector<SBandHandset> BandHandsetsOf(const QString& family);

// A page's moves, in the order the listings come: the page as opened, before any Read one
// listing a move, then two a move (after the move, after the Read there).
struct SBandPageMoves {
    QString page;
    QStringList away;
};

// The moves of a handset's pages and the steps that make and list them.
struct SBandMoves {
    QList<SBandPageMoves> moved;
    QStringList steps;
};

SBandMoves BandMovesOf(const QList<SBandPage>& pages)
{
    SBandMoves moves;
    for (const SBandPage& page : pages) {
        if (page.bands.size() < 2)
            continue;
        QStringList away = IsBandChangeFull() ? page.bands.mid(1) : page.bands.mid(1, 1);
        away << page.bands.first();
        moves.steps << QString::fromUtf8("page ") + page.page << ListingSteps();
        for (const QString& band : away)
            moves.steps << QString::fromUtf8("set %1 %2").arg(page.selector, band) << ListingSteps();
        moves.steps << QString::fromUtf8("click ") + page.read;
        for (const QString& band : away)
            moves.steps << QString::fromUtf8("set %1 %2").arg(page.selector, band) << ListingSteps()
                        << QString::fromUtf8("click ") + page.read << ListingSteps();
        moves.moved.append({page.page, away});
    }
    return moves;
}

// How a handset's moves went: the host's exit code and what it printed of the handset.
struct SBandRun {
    int code = -1;
    QString output;
};

// The runs of this test program, "plug-in|profile" -> its moves' run.
QMap<QString, SBandRun>& KeptBandRuns()
{
    static QMap<QString, SBandRun> kept;
    return kept;
}

// The moves of the plug-in's handsets of the suite, this one first, from as few windows as they
// allow: a window runs one handset's moves, then swaps to the next handset as a person does
// (`handset`, `reset`, the window's listing of it judged alike by HostCloseFlowTest) and runs
// its moves, and so on. A handset's moves are taken from a window only when they all went well
// and so did the swap to the next one (for the last one: the run ended well); the first handset
// whose moves did not come so opens the next window, so that its failure is the one of a window
// opened on it alone. A swap moves no band of the handset before it: the moves only Read.
const SBandRun& BandRunOf(const SBandHandset& handset)
{
    QMap<QString, SBandRun>& kept = KeptBandRuns();
    const auto keyOf = [&handset](const QString& profile) { return handset.plugin + QLatin1Char('|') + profile; };
    if (const auto found = kept.constFind(keyOf(handset.profile)); found != kept.constEnd())
        return *found;
    QStringList suite{handset.profile};
    for (const SBandHandset& each : BandHandsetsOf(hostrun::HandsetFamily(handset.profile)))
        if (each.plugin == handset.plugin && !suite.contains(each.profile) && !kept.contains(keyOf(each.profile)))
            suite << each.profile;
    QList<QPair<QString, QStringList>> left;  // the handsets with moves, each with its steps
    for (const QString& profile : suite) {
        const hostrun::SFreshListing& listed = hostrun::FreshListing(handset.plugin, profile);
        const SBandMoves moves = listed.code == 0 ? BandMovesOf(BandPages(listed.output)) : SBandMoves();
        if (!moves.steps.isEmpty())
            left.append({profile, moves.steps});
    }
    bool isAlone = false;  // the next window runs its first handset only
    while (!left.isEmpty()) {
        const QList<QPair<QString, QStringList>> window = isAlone ? left.mid(0, 1) : left;
        QStringList steps = window.first().second;
        for (int i = 1; i < window.size(); ++i)
            steps << QString::fromUtf8("handset ") + hostrun::ExampleProfile(window.at(i).first)
                  << QString::fromUtf8("reset") << window.at(i).second;
        CProgramRun host(QString::fromUtf8("QuilHost"));
        const QString state = host.Path(QString::fromUtf8("state"));
        QDir().mkpath(state);
        hostrun::PrepareHost(host, window.first().first.toUtf8().constData(), CXvfb::Shared(), state);
        hostrun::DropTheTrace(host);
        const int code = hostrun::RunPluginSteps(host, handset.plugin, steps, QString());
        QStringList handsets{QString()};
        for (const QString& line : host.Output().split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("Target connected with ")))
                handsets << QString();
            handsets.last() += line + QLatin1Char('\n');
        }
        const int swaps = std::min(int(handsets.size()), int(window.size())) - 1;
        const int whole = code == 0 ? swaps + 1 : swaps;
        if (whole == 0 && window.size() > 1) {
            // It may have failed on the swap to the second: the first runs again alone.
            isAlone = true;
            continue;
        }
        isAlone = false;
        if (whole == 0 || window.size() == 1) {
            kept.insert(keyOf(window.first().first), {code, host.Output() + host.ErrorOutput()});
            left.removeFirst();
            continue;
        }
        for (int i = 0; i < whole; ++i)
            kept.insert(keyOf(window.at(i).first), {0, handsets.at(i)});
        left = left.mid(whole);
    }
    static const SBandRun none;
    const auto found = kept.constFind(keyOf(handset.profile));
    return found != kept.constEnd() ? *found : none;
}

class HostBandChangeTest : public ::testing::TestWithParam<SBandHandset> {
protected:
    void SetUp() override
    {
        const CXvfb& xvfb = CXvfb::Shared();
        ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    }
};

TEST_P(HostBandChangeTest, ABandChangeEndsWithThePageAReadOfThatBandShows)
{
    const SBandHandset& handset = GetParam();
    // The plug-in's handsets of the suite are listed at once.
    QStringList suite;
    for (const SBandHandset& each : BandHandsetsOf(hostrun::HandsetFamily(handset.profile)))
        if (each.plugin == handset.plugin)
            suite << each.profile;
    suite.prepend(handset.profile);
    hostrun::ListOnFreshHandsets(handset.plugin, suite);
    const hostrun::SFreshListing& listed = hostrun::FreshListing(handset.plugin, handset.profile);
    ASSERT_EQ(listed.code, 0) << listed.output.toStdString();
    const QList<SBandPage> pages = BandPages(listed.output);
    if (pages.isEmpty())
        GTEST_SKIP() << "no page with a band selector and a Read on " << handset.profile.toStdString();
    const QList<SBandPageMoves> moved = BandMovesOf(pages).moved;
    if (moved.isEmpty())
        GTEST_SKIP() << "no page with more than one band on " << handset.profile.toStdString();
    const SBandRun& run = BandRunOf(handset);
    const QString& output = run.output;
    ASSERT_EQ(run.code, 0) << output.toStdString();
    const QList<QStringList> listings = Listings(output);
    int expected = 0;
    for (const SBandPageMoves& page : moved)
        expected += 1 + 3 * page.away.size();
    ASSERT_EQ(listings.size(), expected) << output.toStdString();

    QStringList unlike;
    QStringList awaited;
    int moves = 0;
    int at = 0;
    for (const SBandPageMoves& page : moved) {
        const int count = page.away.size();
        const QStringList& opened = listings.at(at++);
        // The page as this window opened it offers the selectors its listing gave (a window
        // swapped to the handset may have listed it).
        QStringList offered;
        for (const QString& line : opened)
            if (line.startsWith(QLatin1String("Selector\t")))
                offered << line;
        const QStringList inListing = PageSelectorLines(listed.output, page.page);
        if (offered != inListing)
            unlike << QString::fromUtf8("%1 opened offers other selectors than its listing:\n  here: %2\n  listed: %3")
                          .arg(page.page, offered.join(QString::fromUtf8("\n  here: ")),
                               inListing.join(QString::fromUtf8("\n  listed: ")));
        for (int i = 0; i < count; ++i, ++moves) {
            const QString& band = page.away.at(i);
            const QStringList& unread = listings.at(at + i);
            const QStringList& afterMove = listings.at(at + count + 2 * i);
            const QStringList& afterRead = listings.at(at + count + 2 * i + 1);
            const QStringList values = WithoutAwaited(page.page, ValuesUnlike(unread, opened), &awaited);
            if (!values.isEmpty())
                unlike << QString::fromUtf8("%1 moved to band %2 before any Read shows unlike the page as opened (\"against\"):\n%3")
                              .arg(page.page, band, values.join(QLatin1Char('\n')));
            const QStringList marks = ListingMarks(unread);
            if (!marks.isEmpty())
                unlike << QString::fromUtf8("%1 moved to band %2 before any Read marks what it did not read:\n%3")
                              .arg(page.page, band, marks.join(QLatin1Char('\n')));
            const QStringList shape =
                ListingDifference(ListingShape(unread, afterRead), ListingShape(afterRead, unread));
            if (!shape.isEmpty())
                unlike << QString::fromUtf8(
                              "%1 moved to band %2 before any Read (\"after the move\"), unlike a Read "
                              "there but for its values:\n%3")
                              .arg(page.page, band, shape.join(QLatin1Char('\n')));
            const QStringList difference = ListingDifference(afterMove, afterRead);
            if (!difference.isEmpty())
                unlike << QString::fromUtf8("%1 moved to band %2 after a Read:\n%3")
                              .arg(page.page, band, difference.join(QLatin1Char('\n')));
        }
        at += 3 * count;
    }
    if (!awaited.isEmpty())
        std::cout << "Awaiting a mend of their own:\n" << awaited.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_TRUE(unlike.isEmpty()) << unlike.size() << " findings on " << moves << " moves in each order:\n"
                                  << unlike.join(QLatin1Char('\n')).toStdString();
}

std::string BandHandsetName(const ::testing::TestParamInfo<SBandHandset>& info)
{
    QString name = info.param.profile + QLatin1Char('_') + info.param.plugin.section(QLatin1Char(' '), 0, 0);
    return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
}

// The handsets of a suite family (hostrun::HandsetFamily), in a suite named after it: ctest runs
// it in the process of the family's round trips, which list the same windows
// (hostrun::FreshListing). `Rest`: the handsets of a family hostrun::kHandsetFamilies does not name.
std::vector<SBandHandset> BandHandsetsOf(const QString& family)
{
    std::vector<SBandHandset> handsets;
    for (const SBandHandset& handset : BandHandsets()) {
        const QString own = hostrun::HandsetFamily(handset.profile);
        if (family.isEmpty() ? !hostrun::IsNamedHandsetFamily(own) : own == family)
            handsets.push_back(handset);
    }
    return handsets;
}

INSTANTIATE_TEST_SUITE_P(HandsetsC2k, HostBandChangeTest, ::testing::ValuesIn(BandHandsetsOf(QString::fromUtf8("C2k"))),
                         BandHandsetName);
INSTANTIATE_TEST_SUITE_P(HandsetsGsm, HostBandChangeTest, ::testing::ValuesIn(BandHandsetsOf(QString::fromUtf8("Gsm"))),
                         BandHandsetName);
INSTANTIATE_TEST_SUITE_P(HandsetsLte, HostBandChangeTest, ::testing::ValuesIn(BandHandsetsOf(QString::fromUtf8("Lte"))),
                         BandHandsetName);
INSTANTIATE_TEST_SUITE_P(HandsetsOthers, HostBandChangeTest,
                         ::testing::ValuesIn(BandHandsetsOf(QString::fromUtf8("Others"))), BandHandsetName);
INSTANTIATE_TEST_SUITE_P(HandsetsTdscdma, HostBandChangeTest,
                         ::testing::ValuesIn(BandHandsetsOf(QString::fromUtf8("Tdscdma"))), BandHandsetName);
INSTANTIATE_TEST_SUITE_P(HandsetsWcdma, HostBandChangeTest,
                         ::testing::ValuesIn(BandHandsetsOf(QString::fromUtf8("Wcdma"))), BandHandsetName);
INSTANTIATE_TEST_SUITE_P(Rest, HostBandChangeTest, ::testing::ValuesIn(BandHandsetsOf(QString())), BandHandsetName);
static_assert(std::size(hostrun::kHandsetFamilies) == 6, "a suite per family");

// The CI handsets meet every page class with a band list that the handsets of the whole set show
// (QUIL_ROUNDTRIP_FULL=1; else skipped).
TEST(HostBandChangeSpreadTest, TheCiHandsetsMeetEveryPageClassWithABandList)
{
    if (!IsBandChangeFull())
        GTEST_SKIP() << "the whole set's listings are made with QUIL_ROUNDTRIP_FULL=1";
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    QSet<QString> ci;
    for (const char* name : kBandChangeInCi)
        ci.insert(QLatin1String(name));
    QMap<QString, QString> unmet;  // page class -> a handset of the whole set that shows it
    QSet<QString> met;
    for (const SBandHandset& handset : BandHandsets()) {
        const hostrun::SFreshListing& listed = hostrun::FreshListing(handset.plugin, handset.profile);
        ASSERT_EQ(listed.code, 0) << listed.output.toStdString();
        for (const SBandPage& page : BandPages(listed.output)) {
            if (page.bands.size() < 2)
                continue;
            if (ci.contains(handset.profile))
                met.insert(page.page);
            else if (!unmet.contains(page.page))
                unmet.insert(page.page, handset.profile);
        }
    }
    QStringList missing;
    for (auto it = unmet.cbegin(); it != unmet.cend(); ++it)
        if (!met.contains(it.key()))
            missing << it.key() + QString::fromUtf8(" (on ") + it.value() + QLatin1Char(')');
    EXPECT_TRUE(missing.isEmpty()) << "page classes no CI handset shows:\n" << missing.join(QLatin1Char('\n')).toStdString();
}

// What a move before a Read shows after what the page did before it, on the WCDMA TPC page of a
// handset of three bands (each band a record of its own, decomposed one after the other, and
// holding values unlike those the page opens with): the page opens at its first band, a move goes
// to its second.
struct SAfterWhat {
    QString profile = QString::fromUtf8("wcdma-l1-first");
    QString plugin = QString::fromUtf8("WCDMA Radio Bench");
    QString page = QString::fromUtf8("CWcdmaTpcDockWidget");
    QString selector = QString::fromUtf8("calDataIf_config_group1_memberProperty_band");
};

class HostBandChangeAfterTest : public HostBandChangeTest {
protected:
    // The page's bands, first the one it opens at.
    QStringList Bands()
    {
        const hostrun::SFreshListing& listed = hostrun::FreshListing(m_case.plugin, m_case.profile);
        EXPECT_EQ(listed.code, 0) << listed.output.toStdString();
        for (const SBandPage& page : BandPages(listed.output))
            if (page.page == m_case.page && page.selector == m_case.selector)
                return page.bands;
        return {};
    }
    // One listing a run's `list-selectors` step begins.
    QList<QStringList> Run(const QString& state, const QStringList& steps, const QList<QPair<QString, QString>>& env = {})
    {
        QString output;
        const int code = hostrun::RunHandsetSteps(m_case.profile, m_case.plugin, state,
                                                  QStringList{QString::fromUtf8("page ") + m_case.page} + steps, &output, env);
        EXPECT_EQ(code, 0) << output.toStdString();
        return Listings(output);
    }
    QString Move(const QString& band) const { return QString::fromUtf8("set %1 %2").arg(m_case.selector, band); }

    SAfterWhat m_case;
};

// An Import fills the item as a Read does: a move then shows the file's values of the new band,
// those a Read of the exported handset showed there, not the ones the page opened with.
TEST_F(HostBandChangeAfterTest, AnImportCountsAsARead)
{
    CTestFolders read;
    CTestFolders fresh;
    const QStringList bands = Bands();
    ASSERT_GE(bands.size(), 2);
    const QString file = read.Path(QString::fromUtf8("tpc.ini"));
    const QList<QStringList> exported =
        Run(read.StateDir(), QStringList{QString::fromUtf8("click m_btnUpload"), QString::fromUtf8("file ") + file,
                                         QString::fromUtf8("click m_btnSave"), Move(bands.at(1))} +
                                 ListingSteps());
    const QList<QStringList> imported =
        Run(fresh.StateDir(), ListingSteps() + QStringList{QString::fromUtf8("file ") + file,
                                                            QString::fromUtf8("click m_btnLoad"), Move(bands.at(1))} +
                                  ListingSteps());
    ASSERT_EQ(exported.size(), 1);
    ASSERT_EQ(imported.size(), 2);
    // The handset holds values unlike those the page opens with, so the case tells the two apart.
    ASSERT_FALSE(ValuesUnlike(exported.at(0), imported.at(0)).isEmpty());
    const QStringList unlike = ValuesUnlike(imported.at(1), exported.at(0));
    EXPECT_TRUE(unlike.isEmpty()) << "band " << bands.at(1).toStdString()
                                  << " after the Import, unlike the exported handset's:\n"
                                  << unlike.join(QLatin1Char('\n')).toStdString();
}

// A Read the handset refused (the last band's record would not decompose, the others had) fills
// nothing: a move shows the page as opened and marks nothing.
TEST_F(HostBandChangeAfterTest, ARefusedReadIsNoRead)
{
    CTestFolders folders;
    const QStringList bands = Bands();
    ASSERT_GE(bands.size(), 3);
    const QList<QPair<QString, QString>> faults = {
        {QString::fromUtf8("QUIL_SIM_FAULTS"), QString::fromUtf8("QuilCore_WCDMA_DecomposeTxDac=5@%1").arg(bands.size())}};
    const QList<QStringList> listings =
        Run(folders.StateDir(),
            ListingSteps() + QStringList{QString::fromUtf8("click m_btnUpload"),
                                         QString::fromUtf8("expect-box Read data from target failed"), Move(bands.at(1))} +
                ListingSteps(),
            faults);
    ASSERT_EQ(listings.size(), 2);
    const QStringList unlike = ValuesUnlike(listings.at(1), listings.at(0)) + ListingMarks(listings.at(1));
    EXPECT_TRUE(unlike.isEmpty()) << "band " << bands.at(1).toStdString() << " after the refused Read:\n"
                                  << unlike.join(QLatin1Char('\n')).toStdString();
}

// Coming back to a band the page handed the item shows what it handed: a person's edit of each
// box the page opens with (its largest value, unlike the one it opened with) before any Read.
TEST_F(HostBandChangeAfterTest, BackAtAHandedBandThePageShowsWhatItHanded)
{
    CTestFolders folders;
    const QStringList bands = Bands();
    ASSERT_GE(bands.size(), 2);
    const QList<QStringList> opened = Run(folders.StateDir(), ListingSteps());
    ASSERT_EQ(opened.size(), 1);
    QStringList edits;
    for (const QString& line : opened.at(0)) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() > 6 && parts.at(0) == QLatin1String("Cell") && parts.at(2).startsWith(QLatin1String("set ")) &&
            parts.at(4) == QLatin1String("range") && parts.at(3).toDouble() != parts.at(6).toDouble())
            edits << parts.at(2) + QLatin1Char(' ') + parts.at(6);
    }
    ASSERT_FALSE(edits.isEmpty()) << opened.at(0).join(QLatin1Char('\n')).toStdString();
    const QList<QStringList> listings =
        Run(folders.StateDir(), edits + ListingSteps() + QStringList{Move(bands.at(1)), Move(bands.at(0))} + ListingSteps());
    ASSERT_EQ(listings.size(), 2);
    const QStringList unlike = ValuesUnlike(listings.at(1), listings.at(0));
    EXPECT_TRUE(unlike.isEmpty()) << edits.size() << " boxes edited at band " << bands.at(0).toStdString()
                                  << ", moved away and back:\n"
                                  << unlike.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(ValuesUnlike(listings.at(0), opened.at(0)).isEmpty()) << "the edits changed nothing on the page";
}

// A fifth-generation handset's route names the gain stage of each LNA row of the RX path-loss
// tables: after a move to another band and back, and after a Read, each row the handset labels
// takes typing and a row it leaves unlabelled is off. The bench-tuner handset lists its routes
// without naming their gain tables, which a handset does with its first one.
TEST(HostBandChangeRowsTest, AfterAMoveAndBackTheLnaRowsTheRouteLabelsTakeTyping)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CTestFolders folders;
    const QString band = QString::fromUtf8("set calDataIf_config_group1_memberProperty_band ");
    const QStringList listing = ListingSteps();
    const QStringList steps = QStringList{QString::fromUtf8("page Rx Pathloss"), band + QString::fromUtf8("3"),
                                          band + QString::fromUtf8("1")} +
                              listing + QStringList{QString::fromUtf8("click m_btnUpload")} + listing;
    QString output;
    ASSERT_EQ(hostrun::RunHandsetSteps(QString::fromUtf8("bench-tuner"), QString::fromUtf8("LTE Radio Bench"),
                                       folders.StateDir(), steps, &output),
              0)
        << output.toStdString();
    const QList<QStringList> listings = Listings(output);
    ASSERT_EQ(listings.size(), 2) << output.toStdString();
    const char* const stages[] = {"after the move back", "after the Read"};
    for (int i = 0; i < 2; ++i) {
        int labelled = 0;
        for (const QString& line : listings.at(i)) {
            const QStringList parts = line.split(QLatin1Char('\t'));
            if (parts.size() < 6 || parts.at(0) != QLatin1String("Row") || !parts.at(2).contains(QLatin1String("_lna")))
                continue;
            const QString cells = parts.at(5);
            const bool isLabelled = !parts.at(4).isEmpty();
            labelled += isLabelled ? 1 : 0;
            EXPECT_EQ(cells, QString(cells.size(), QLatin1Char(isLabelled ? 'e' : '-'))) << stages[i] << ": " << line.toStdString();
        }
        // Both paths' tables: the route's first gain table labels six of the seven rows.
        EXPECT_EQ(labelled, 12) << stages[i] << ":\n" << listings.at(i).join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
