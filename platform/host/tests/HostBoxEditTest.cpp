// A box shows what the handset holds, or after an edit what it will store. Every number place
// with decimals a person can type into on a page with Read and Write (each box, and one row of
// each table column, as `list-cells` names them after the page's Read) takes a value finer than
// most records keep (the shown value a whole unit towards 0, three units of its last digit off),
// then in turns its limits and one unit of its last digit inside them. What the place shows once
// each edit is committed must be what a new Read in a window of its own shows after the Write,
// and a value typed within the limits must come back within them, unmarked. The pages come from the
// window's own `list-pages` on the example handsets: in CI at least one handset of every family
// (its first example handset, and the handsets of the pages that once showed the typed value or
// ended beyond their record: the LTE V3 path loss, the WCDMA and GSM AFC slopes, the GSM battery
// weightings of gsm-l1-v2), every box of its own and each page's first and last table column
// taking both its limits; with QUIL_BOXEDIT_FULL=1 (and
// QUIL_TEST_TIME_LIMIT=0) every place of every example handset takes all four limit values, the
// handsets of no one family (bench-tuner, the world-mode phones...) offered to every plug-in.
//
// A box keeping a value beyond its limits shows that value, tinted, with "Kept as read: X".
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>

namespace {

struct SBoxEditFamily {
    const char* prefix;  // the example handsets whose file name begins so
    const char* plugin;
};

const SBoxEditFamily kBoxEditFamilies[] = {
    {"lte-", "LTE Radio Bench"},   {"nr-", "NR Radio Bench"},     {"wcdma-", "WCDMA Radio Bench"},
    {"gsm-", "GSM Radio Bench"},   {"c2k", "C2K Radio Bench"},    {"tdscdma-", "TDSCDMA Radio Bench"},
    {"mmrf", "MM Radio Bench"},
};

// The handsets in CI beside each family's first: those whose pages once showed the typed value,
// or whose boxes once ended at a value their record does not hold.
const char* const kBoxEditAlsoInCi[] = {"lte-ca-v3", "wcdma-rf", "gsm-rf", "gsm-l1-v2"};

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

std::vector<SBoxEditHandset> BoxEditHandsets()
{
    std::vector<SBoxEditHandset> handsets;
    QStringList profiles = QDir(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles"))
                               .entryList({QString::fromUtf8("*.ini")}, QDir::Files, QDir::Name);
    for (QString& profile : profiles)
        profile.chop(4);
    const auto familyOf = [](const QString& profile) -> const SBoxEditFamily* {
        for (const SBoxEditFamily& family : kBoxEditFamilies) {
            if (profile.startsWith(QLatin1String(family.prefix)))
                return &family;
        }
        return nullptr;
    };
    for (const SBoxEditFamily& family : kBoxEditFamilies) {
        bool isFirst = true;
        for (const QString& profile : profiles) {
            const SBoxEditFamily* own = familyOf(profile);
            if (own == nullptr) {
                if (IsBoxEditFull())
                    handsets.push_back({profile, QLatin1String(family.plugin), false});
                continue;
            }
            if (own != &family)
                continue;
            bool isAlso = isFirst;
            isFirst = false;
            for (const char* also : kBoxEditAlsoInCi)
                isAlso = isAlso || profile == QLatin1String(also);
            if (isAlso || IsBoxEditFull())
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
    CTestFolders folders;
    const QString state = folders.StateDir();
    QString output;
    const int listed = RunHost(state, {QString::fromUtf8("list-pages")}, &output);
    if (!GetParam().ofAFamily && listed == kBoxEditDeclined)
        GTEST_SKIP() << GetParam().plugin.toStdString() << " does not serve " << GetParam().profile.toStdString();
    ASSERT_EQ(listed, 0) << output.toStdString();
    // The pages with Read and Write, each with its two buttons.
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
            if (place.page == page.at(0) && !BoxFineEdit(place).isEmpty())
                places << place;
        }
        // In CI every box of its own, and of the tables' columns the page's first and last.
        if (!IsBoxEditFull()) {
            QList<SBoxEditPlace> boxes;
            QList<SBoxEditPlace> cells;
            for (const SBoxEditPlace& place : places)
                (place.step.startsWith(QLatin1String("set ")) ? boxes : cells) << place;
            if (cells.size() > 2)
                cells = QList<SBoxEditPlace>{cells.first(), cells.last()};
            places = boxes + cells;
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
