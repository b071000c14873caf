// A band change ends with the page a Read of that band shows: the same values and limits of every
// place a person can edit (`list-cells`), the same marks of values kept beyond their limits, the
// same row labels and the same cells on and off (`list-rows`). For every page with a band selector
// that the window lists on a handset (`list-page-selectors`: a selector whose member is named
// "band..." with more than one entry, on a page whose Read is on), in one window: the page is read
// at its first band, moved to another band and listed, read and listed again; then moved back to
// its first band and listed, read and listed. Each listing after a move must be the one after the
// Read that follows it.
//
// In CI it runs the handsets of the pages that once showed otherwise: the LTE V2 and V3 path-loss
// pages, whose Frequency row stayed marked after a move though it showed values within the new
// band's range (lte-ca-v2, and the V3 page of the fifth generation on bench-tuner), each page
// moved to its second band and back. With QUIL_ROUNDTRIP_FULL=1 every example handset of each RF
// plug-in's family (the handsets whose name begins with the plug-in's first word), every band of
// each page in turn and back.
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <ostream>
#include <vector>

namespace {

// The handsets in CI: those whose pages once showed a move unlike a Read.
const char* const kBandChangeInCi[] = {"lte-ca-v2", "bench-tuner"};
// A handset named for no plug-in, with the plug-in that serves it.
const std::pair<const char*, const char*> kBandChangeOwnHandsets[] = {{"bench-tuner", "LTE Radio Bench"}};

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
    const QStringList benches = IsBandChangeFull() ? hostrun::RadioBenches() : QStringList{QString::fromUtf8("LTE Radio Bench")};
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
            (isSelector || word == QLatin1String("Cell") || word == QLatin1String("Row") || word == QLatin1String("Marks")))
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

// The steps of a listing.
QStringList ListingSteps()
{
    return {QString::fromUtf8("list-selectors"), QString::fromUtf8("list-cells"), QString::fromUtf8("list-rows")};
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
    CTestFolders folders;
    const QString state = folders.StateDir();
    QString output;
    ASSERT_EQ(hostrun::RunHandsetSteps(handset.profile, handset.plugin, state, {QString::fromUtf8("list-page-selectors")},
                                       &output),
              0)
        << output.toStdString();
    const QList<SBandPage> pages = BandPages(output);
    if (pages.isEmpty())
        GTEST_SKIP() << "no page with a band selector and a Read on " << handset.profile.toStdString();

    // The moves of each page, in the order the listings come: (page, band moved to).
    QList<QPair<QString, QString>> moves;
    QStringList steps;
    for (const SBandPage& page : pages) {
        if (page.bands.size() < 2)
            continue;
        QStringList away = IsBandChangeFull() ? page.bands.mid(1) : page.bands.mid(1, 1);
        away << page.bands.first();
        steps << QString::fromUtf8("page ") + page.page << QString::fromUtf8("click ") + page.read;
        for (const QString& band : away) {
            steps << QString::fromUtf8("set %1 %2").arg(page.selector, band) << ListingSteps()
                  << QString::fromUtf8("click ") + page.read << ListingSteps();
            moves.append({page.page, band});
        }
    }
    if (moves.isEmpty())
        GTEST_SKIP() << "no page with more than one band on " << handset.profile.toStdString();
    ASSERT_EQ(hostrun::RunHandsetSteps(handset.profile, handset.plugin, state, steps, &output), 0) << output.toStdString();
    const QList<QStringList> listings = Listings(output);
    ASSERT_EQ(listings.size(), 2 * moves.size()) << output.toStdString();

    QStringList unlike;
    for (int i = 0; i < moves.size(); ++i) {
        const QStringList difference = ListingDifference(listings.at(2 * i), listings.at(2 * i + 1));
        if (!difference.isEmpty())
            unlike << QString::fromUtf8("%1 moved to band %2:\n%3")
                          .arg(moves.at(i).first, moves.at(i).second, difference.join(QLatin1Char('\n')));
    }
    EXPECT_TRUE(unlike.isEmpty()) << unlike.size() << " of " << moves.size() << " moves:\n"
                                  << unlike.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Handsets, HostBandChangeTest, ::testing::ValuesIn(BandHandsets()),
                         [](const ::testing::TestParamInfo<SBandHandset>& info) {
                             QString name = info.param.profile + QLatin1Char('_') +
                                            info.param.plugin.section(QLatin1Char(' '), 0, 0);
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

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
