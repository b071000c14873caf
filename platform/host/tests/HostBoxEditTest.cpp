// A box shows what the handset holds, or after an edit what it will store. Every number place
// with decimals a person can type into on a page with Read and Write (each box, and one row of
// each table column, as `list-cells` names them after the page's Read) takes a value finer than
// most records keep: the shown value a whole unit towards 0, three units of its last digit off.
// What the place shows once the edit is committed must be what a new Read in a window of its own
// shows after the Write. The pages come from the window's own `list-pages` on the example
// handsets: in CI the handsets of the pages that once showed the typed value (the LTE V3 path
// loss, the WCDMA and GSM AFC slopes), each page's first and last such place; every place on
// every example handset of each family with QUIL_BOXEDIT_FULL=1 (and QUIL_TEST_TIME_LIMIT=0).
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

// The handsets in CI: those whose pages once showed the typed value.
const char* const kBoxEditAlsoInCi[] = {"lte-ca-v3", "wcdma-rf", "gsm-rf"};

struct SBoxEditHandset {
    QString profile;
    QString plugin;
};

void PrintTo(const SBoxEditHandset& h, std::ostream* os)
{
    *os << h.profile.toStdString();
}

bool IsBoxEditFull()
{
    return qEnvironmentVariableIntValue("QUIL_BOXEDIT_FULL") != 0;
}

std::vector<SBoxEditHandset> BoxEditHandsets()
{
    std::vector<SBoxEditHandset> handsets;
    const QStringList profiles = QDir(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles"))
                                     .entryList({QString::fromUtf8("*.ini")}, QDir::Files, QDir::Name);
    for (const SBoxEditFamily& family : kBoxEditFamilies) {
        for (QString profile : profiles) {
            profile.chop(4);
            if (!profile.startsWith(QLatin1String(family.prefix)))
                continue;
            bool isAlso = false;
            for (const char* also : kBoxEditAlsoInCi)
                isAlso = isAlso || profile == QLatin1String(also);
            if (isAlso || IsBoxEditFull())
                handsets.push_back({profile, QLatin1String(family.plugin)});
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
};

QMap<QString, SBoxEditPlace> BoxEditPlaces(const QString& output)
{
    QMap<QString, SBoxEditPlace> places;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() < 4 || parts.at(0) != QLatin1String("Cell"))
            continue;
        SBoxEditPlace place{parts.at(1), parts.at(2), parts.at(3).trimmed()};
        if (parts.size() >= 7 && parts.at(4) == QLatin1String("range")) {
            place.minimum = parts.at(5).toDouble();
            place.maximum = parts.at(6).toDouble();
        }
        places.insert(place.page + QLatin1Char('\t') + place.step, place);
    }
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

TEST_P(HostBoxEditTest, AnEditFinerThanItsRecordShowsWhatTheWriteStores)
{
    CTestFolders folders;
    const QString state = folders.StateDir();
    QString output;
    ASSERT_EQ(RunHost(state, {QString::fromUtf8("list-pages")}, &output), 0) << output.toStdString();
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

    // A page raised, read and its cells listed.
    const auto readAndList = [](const QStringList& page) {
        return QStringList{QString::fromUtf8("page ") + page.at(0), QString::fromUtf8("click ") + page.at(1),
                           QString::fromUtf8("list-cells")};
    };
    QStringList listing;
    for (const QStringList& page : pages)
        listing << readAndList(page);
    ASSERT_EQ(RunHost(state, listing, &output), 0) << output.toStdString();
    const QMap<QString, SBoxEditPlace> before = BoxEditPlaces(output);

    // Each page read, every number place with decimals edited, listed and written.
    QStringList edits;
    QStringList readBackListing;  // the edited pages only: the others were not written
    QMap<QString, QString> typed;
    for (const QStringList& page : pages) {
        QStringList pageEdits;
        for (const SBoxEditPlace& place : before) {
            const QString text = place.page == page.at(0) ? BoxFineEdit(place) : QString();
            if (text.isEmpty())
                continue;
            pageEdits << place.step + QLatin1Char(' ') + text;
        }
        if (pageEdits.isEmpty())
            continue;
        if (!IsBoxEditFull() && pageEdits.size() > 2)
            pageEdits = QStringList{pageEdits.first(), pageEdits.last()};
        for (const QString& edit : pageEdits) {
            const QString step = edit.section(QLatin1Char(' '), 0, -2);
            typed.insert(page.at(0) + QLatin1Char('\t') + step, edit.section(QLatin1Char(' '), -1));
        }
        edits << QString::fromUtf8("page ") + page.at(0) << QString::fromUtf8("click ") + page.at(1) << pageEdits
              << QString::fromUtf8("list-cells") << QString::fromUtf8("click ") + page.at(2);
        readBackListing << readAndList(page);
    }
    if (typed.isEmpty())
        GTEST_SKIP() << "no number place with decimals on " << GetParam().profile.toStdString();
    ASSERT_EQ(RunHost(state, edits, &output), 0) << output.toStdString();
    const QMap<QString, SBoxEditPlace> edited = BoxEditPlaces(output);
    ASSERT_EQ(RunHost(state, readBackListing, &output), 0) << output.toStdString();
    const QMap<QString, SBoxEditPlace> readBack = BoxEditPlaces(output);

    QStringList wrong;
    for (auto it = typed.begin(); it != typed.end(); ++it) {
        const QString shown = edited.value(it.key()).shown;
        const QString held = readBack.value(it.key()).shown;
        if (shown != held)
            wrong << QString::fromUtf8("%1: typed %2, shown %3 after the edit, read back %4")
                         .arg(it.key(), it.value(), shown, held);
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " of " << typed.size() << " places:\n"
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
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

}  // namespace
