// Closing an RF window while a page's test runs, as a person does, under a real X server: for
// every page whose test runs until it is stopped and every measurement page (whose measurement
// runs to its end, the RSSI pages not stopping on a tab change), of every RF plug-in the host
// lists, on the
// first example handset that offers the page, the host raises the page, presses its Start and
// closes the window at a moment of the test: at once (before the handset has answered the start),
// or once the test runs (its Stop on). The journal of the simulated target then ends with that
// test's stop, followed only by the UBIN leave and the host's disconnect, in that order, and
// nothing comes after the disconnect. A measurement is closed in the turn of its Start (before its
// answer, however fast the handset): its journal holds one stop more than that of a run closed
// once the measurement answered, before the UBIN leave. The pages and their Start and Stop buttons are the ones the
// window lists (`list-pages`), the handsets those of examples/profiles/.
//
// The runs end after their last step without --quit, as the host promises.
//
// By default a plug-in's pages are looked for on the handsets of its own family, those whose
// name begins with the plug-in's first word ("LTE Radio Bench": lte-*; "MM Radio Bench": mm*; a
// bench no handset is named for, as the GP and test benches, is not looked at), and a spread of
// the pages is closed: a plug-in's page is taken, in the order its handsets list them (its tests
// that run until stopped before its measurements), only while it meets a page class (the page's
// name without its form, "CLteRssiDockWidget"), a record form (the name's V suffix, or none) or a
// kind (Test, Measure) of the plug-in not met yet, so every page class, every record form and
// both kinds of every plug-in are met. Each page of the spread is closed at once (a measurement
// also once it answered), and the first page with a Stop of each plug-in once it runs too. Every
// handset of examples/profiles/ for every plug-in, every page and both moments of every page are
// one command away:
//   QUIL_CLOSEFLOW_FULL=1 QUIL_TEST_TIME_LIMIT=0 build/test/bin/quil_host_tests --gtest_filter='*/HostCloseFlowTest.*'
#include "testsupport/CloseFlowCalls.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <iterator>
#include <memory>
#include <vector>

namespace {

// Runs beside each other: the host runs are mostly waiting for the X server and the handset.
constexpr int kCloseFlowRunsAtOnce = 2;

struct SCloseFlowRun {
    QStringList args;
    QString profile;  // examples/profiles/<profile>.ini
    QString journal;  // set: the run keeps a journal of the target's calls there
    int code = -1;
    QString output;
    QString errors;
    QByteArray calls;
};

// Runs every host run, kCloseFlowRunsAtOnce at a time, each with a target state of its own.
void RunCloseFlowHosts(std::vector<SCloseFlowRun>& runs, const CXvfb& xvfb)
{
    for (std::size_t first = 0; first < runs.size(); first += kCloseFlowRunsAtOnce) {
        std::vector<std::unique_ptr<CProgramRun>> hosts;
        for (std::size_t i = first; i < runs.size() && i < first + kCloseFlowRunsAtOnce; ++i) {
            auto host = std::make_unique<CProgramRun>(QString::fromUtf8("QuilHost"));
            const QString state = host->Path(QString::fromUtf8("state"));
            QDir().mkpath(state);
            hostrun::PrepareHost(*host, runs[i].profile.toUtf8().constData(), xvfb, state);
            hostrun::DropTheTrace(*host);
            if (!runs[i].journal.isNull()) {
                runs[i].journal = host->Path(QString::fromUtf8("calls.log"));
                host->SetEnv(QString::fromUtf8("QUIL_SIM_JOURNAL"), runs[i].journal);
            }
            host->Start(QStringList{QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir())} +
                        runs[i].args);
            hosts.push_back(std::move(host));
        }
        for (std::size_t k = 0; k < hosts.size(); ++k) {
            SCloseFlowRun& run = runs[first + k];
            run.code = hosts[k]->Finish();
            run.output = hosts[k]->Output();
            run.errors = hosts[k]->ErrorOutput();
            if (!run.journal.isNull()) {
                QFile calls(run.journal);
                if (calls.open(QIODevice::ReadOnly))
                    run.calls = calls.readAll();
            }
        }
    }
}

struct SCloseFlowPage {
    QString plugin;
    QString profile;
    QString page;
    QString start;
    QString stop;
    bool measures = false;  // runs to its end (a Measure line): closed in the turn of its Start
};

// The suite family of a plug-in: that of the first handset its first word names, else none.
QString CloseFlowFamily(const QString& plugin, const QStringList& profiles)
{
    const QString word = plugin.section(QLatin1Char(' '), 0, 0).toLower();
    for (const QString& profile : profiles)
        if (profile.startsWith(word))
            return hostrun::HandsetFamily(profile);
    return QString();
}

// The windows of the plug-ins as they list themselves on a fresh handset (hostrun::FreshListing,
// asked once per test program): with QUIL_CLOSEFLOW_FULL every handset (most of them the plug-in
// does not serve), else the handsets of its family.
std::vector<SCloseFlowRun> CloseFlowLists(const QStringList& plugins, const QStringList& profiles, bool everyHandset)
{
    std::vector<SCloseFlowRun> lists;
    for (const QString& plugin : plugins) {
        const QString family = plugin.section(QLatin1Char(' '), 0, 0).toLower();
        QStringList own;
        for (const QString& profile : profiles)
            if (everyHandset || profile.startsWith(family))
                own << profile;
        hostrun::ListOnFreshHandsets(plugin, own);
        for (const QString& profile : own) {
            const hostrun::SFreshListing& listed = hostrun::FreshListing(plugin, profile);
            SCloseFlowRun run;
            run.profile = profile;
            run.args = QStringList() << QString::fromUtf8("--open") << plugin;
            run.code = listed.code;
            run.output = listed.output;
            run.errors = listed.errors;
            lists.push_back(run);
        }
    }
    return lists;
}

// What a page is, from its name as the window lists it ("CLteRssiDockWidgetV7"): its class
// ("CLteRssiDockWidget") and the record form it works with ("V7"; none for the first form).
QString CloseFlowPageClass(const QString& page)
{
    return page.section(QLatin1String("DockWidget"), 0, 0);
}

QString CloseFlowPageForm(const QString& page)
{
    return page.section(QLatin1String("DockWidget"), 1);
}

// Each page with a Start (on) of each plug-in of the share, on the first handset whose window
// lists it. By default the pages are a spread: a plug-in's page is taken, in the order its
// handsets list them, only while it meets a page class, a record form or a kind (Test, Measure)
// of that plug-in not met yet; with QUIL_CLOSEFLOW_FULL every page is.
std::vector<SCloseFlowPage> CloseFlowPages(const QString& family, QString* problems)
{
    QStringList plugins;
    const QStringList profiles = hostrun::ExampleProfileNames();
    const bool isRest = family.isEmpty();
    for (const QString& bench : hostrun::RadioBenches()) {
        const QString own = CloseFlowFamily(bench, profiles);
        if (isRest ? !hostrun::IsNamedHandsetFamily(own) : own == family)
            plugins << bench;
    }
    const bool isFull = qEnvironmentVariableIntValue("QUIL_CLOSEFLOW_FULL") != 0;
    const std::vector<SCloseFlowRun> lists = CloseFlowLists(plugins, profiles, isFull);
    std::vector<SCloseFlowPage> offered;
    QMap<QString, bool> seen;
    for (const SCloseFlowRun& run : lists) {
        const QString plugin = run.args.at(1);
        // 4: the plug-in does not serve this handset; a window that says it has no page for
        // the handset (a box at its start) has none to close during a test either.
        if (run.code == 4 || run.output.contains(QLatin1String("Without any RF page init flow.")))
            continue;
        if (run.code != 0) {
            *problems += QStringLiteral("%1 on %2: exit %3\n%4\n").arg(plugin, run.profile).arg(run.code).arg(run.errors);
            continue;
        }
        for (const QString& line : run.output.split(QLatin1Char('\n'))) {
            // A measurement runs to its end and has no Stop: it is closed at once after its Start.
            if (!line.startsWith(QLatin1String("Test ")) && !line.startsWith(QLatin1String("Measure ")))
                continue;
            const QStringList parts = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int p = 0; p < parts.size(); ++p) {
                const QString& part = parts.at(p);
                if (!part.startsWith(QLatin1String("Start=")) || part.endsWith(QLatin1String(":off")))
                    continue;
                const QString key = plugin + QLatin1Char('|') + parts.at(1) + QLatin1Char('|') + part;
                if (seen.contains(key))
                    continue;
                seen.insert(key, true);
                // Its Stop follows it on the line.
                const QString stop = parts.value(p + 1).startsWith(QLatin1String("Stop="))
                                         ? parts.value(p + 1).section(QLatin1Char('='), 1).section(QLatin1Char(':'), 0, 0)
                                         : QString();
                offered.push_back({plugin, run.profile, parts.at(1), part.section(QLatin1Char('='), 1), stop,
                                   line.startsWith(QLatin1String("Measure "))});
            }
        }
    }
    // The tests that run until stopped are taken first: a measurement takes two windows (closed
    // during it and once it answered), so a class or form a test meets needs no measurement.
    std::vector<SCloseFlowPage> pages;
    QMap<QString, bool> met;
    for (const bool measures : {false, true}) {
        for (const SCloseFlowPage& page : offered) {
            if (page.measures != measures)
                continue;
            const QStringList meets = {page.plugin + QString::fromUtf8("|class|") + CloseFlowPageClass(page.page),
                                       page.plugin + QString::fromUtf8("|form|") + CloseFlowPageForm(page.page),
                                       page.plugin + QString::fromUtf8("|kind|") + (measures ? QString::fromUtf8("Measure")
                                                                                               : QString::fromUtf8("Test"))};
            bool isNew = isFull;
            for (const QString& thing : meets)
                isNew = isNew || !met.contains(thing);
            if (!isNew)
                continue;
            for (const QString& thing : meets)
                met.insert(thing, true);
            pages.push_back(page);
        }
    }
    return pages;
}

// A journal line "FUNCTION RESULT DETAIL".
struct SCloseFlowCall {
    QString function;
    QString detail;
};

QList<SCloseFlowCall> CloseFlowCalls(const QByteArray& journal)
{
    QList<SCloseFlowCall> calls;
    for (const QString& line : QString::fromUtf8(journal).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        calls.append({line.section(QLatin1Char(' '), 0, 0), line.section(QLatin1Char(' '), 2)});
    return calls;
}

class HostCloseFlowTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HostCloseFlowTest, ClosingTheWindowStopsEveryRunningTestBeforeTheDisconnect)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    QString problems;
    const std::vector<SCloseFlowPage> pages = CloseFlowPages(QLatin1String(GetParam()), &problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
    // The rest holds the plug-ins whose first word names no handset (the GP bench: in CI it has
    // none to look at) or a family without a suite of its own.
    if (pages.empty() && *GetParam() == '\0')
        GTEST_SKIP() << "no page with a Start on the handsets of the plug-ins without a family suite";
    ASSERT_FALSE(pages.empty()) << "the plug-ins of the family " << GetParam() << " hold no page with a Start";
    const bool everyMoment = qEnvironmentVariableIntValue("QUIL_CLOSEFLOW_FULL") != 0;
    struct SClose {
        const SCloseFlowPage* page;
        bool running;  // closed once the test runs (its Stop on), else at once after the press
        // A measurement page's run that closes once the measurement answered: the stops its
        // measurement and the window's way out make without a stop of the close.
        bool answered = false;
    };
    std::vector<SClose> moments;
    QMap<QString, bool> runningPlugins;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        moments.push_back({&pages[i], false});
        if (pages[i].measures)
            moments.push_back({&pages[i], false, true});
        // Once it runs: every page with a Stop with QUIL_CLOSEFLOW_FULL, else the first of each
        // plug-in.
        if (!pages[i].stop.isEmpty() && (everyMoment || !runningPlugins.contains(pages[i].plugin))) {
            runningPlugins.insert(pages[i].plugin, true);
            moments.push_back({&pages[i], true});
        }
    }
    std::vector<SCloseFlowRun> closes;
    for (const SClose& moment : moments) {
        const SCloseFlowPage& page = *moment.page;
        SCloseFlowRun run;
        run.profile = page.profile;
        run.journal = QString::fromUtf8("");
        run.args = QStringList() << QString::fromUtf8("--open") << page.plugin << QString::fromUtf8("--step")
                                 << QString::fromUtf8("page ") + page.page << QString::fromUtf8("--step");
        if (moment.answered) {
            run.args << QString::fromUtf8("click ") + page.start << QString::fromUtf8("--step")
                     << QString::fromUtf8("close");
        } else if (page.measures) {
            // A measurement is over in a moment: the window closes before its answer is taken.
            run.args << QString::fromUtf8("press-close ") + page.start;
        } else {
            run.args << QString::fromUtf8("press ") + page.start;
            if (moment.running)
                run.args << QString::fromUtf8("--step") << QString::fromUtf8("wait-on ") + page.stop;
            run.args << QString::fromUtf8("--step") << QString::fromUtf8("close");
        }
        closes.push_back(run);
    }
    RunCloseFlowHosts(closes, xvfb);
    const auto stopCount = [](const QList<SCloseFlowCall>& calls) {
        int stops = 0;
        for (const SCloseFlowCall& call : calls)
            stops += closeflow::IsStopCall(call.function, call.detail) ? 1 : 0;
        return stops;
    };
    QStringList pagesSeen;
    int running = 0;
    for (std::size_t i = 0; i < moments.size(); ++i) {
        const SCloseFlowPage& page = *moments[i].page;
        const SCloseFlowRun& run = closes[i];
        const std::string name = (page.plugin + QLatin1Char(' ') + page.page + QLatin1Char(' ') + page.start +
                                  QString::fromUtf8(moments[i].running    ? " running"
                                                    : moments[i].answered ? " answered"
                                                                          : " at once") +
                                  QString::fromUtf8(" on ") + page.profile)
                                     .toStdString();
        SCOPED_TRACE(name);
        if (moments[i].running)
            ++running;
        else if (!moments[i].answered)
            pagesSeen << page.plugin + QLatin1Char(' ') + page.page;
        ASSERT_EQ(run.code, 0) << run.output.toStdString() << run.errors.toStdString();
        const QList<SCloseFlowCall> calls = CloseFlowCalls(run.calls);
        ASSERT_FALSE(calls.isEmpty());
        EXPECT_EQ(calls.last().function, QString::fromUtf8("QuilConn_Disconnect")) << run.calls.constData();
        int last = calls.size() - 1;
        while (last >= 0 && closeflow::IsClosingCall(calls.at(last).function))
            --last;
        ASSERT_GE(last, 0) << run.calls.constData();
        if (moments[i].answered)
            continue;
        if (page.measures) {
            // The close stopped the measurement under way: one stop more than the run closed once
            // it answered (the next moment), wherever the handset took it among the measurement's
            // calls.
            ASSERT_LT(i + 1, moments.size());
            const int answeredStops = stopCount(CloseFlowCalls(closes[i + 1].calls));
            EXPECT_EQ(stopCount(calls), answeredStops + 1)
                << "closed during the measurement:\n"
                << run.calls.constData() << "\nclosed once it answered:\n"
                << closes[i + 1].calls.constData();
            for (int c = 0; c < calls.size(); ++c)
                if (closeflow::IsStopCall(calls.at(c).function, calls.at(c).detail))
                    last = c;
        } else {
            EXPECT_TRUE(closeflow::IsStopCall(calls.at(last).function, calls.at(last).detail))
                << calls.at(last).function.toStdString() << " " << run.calls.constData();
        }
        // The stop came before the window's UBIN leave, which comes before the disconnect.
        int lastUbin = -1;
        for (int c = 0; c < calls.size(); ++c)
            if (closeflow::IsUbinCall(calls.at(c).function))
                lastUbin = c;
        if (lastUbin >= 0)
            EXPECT_GT(lastUbin, last) << "the UBIN leave came before the stop:\n" << run.calls.constData();
    }
    std::printf("%d pages closed while their test ran (%d of them also once it ran): %s\n", int(pages.size()),
                running, qPrintable(pagesSeen.join(QString::fromUtf8(", "))));
}

// A window swapped to a handset (hostrun::ListOnFreshHandsets) lists what a window opened on it
// lists: its pages, their tests and measurements and each page's selectors, line for line. Judged
// on the family's windows that swapped (those of this suite's close flows, made here when no test
// before made them): with QUIL_CLOSEFLOW_FULL on every handset they swapped to, else on the last
// handset of each plug-in's window of the most swaps (the one the most swaps came before) and the
// last one that window declined and went on from.
TEST_P(HostCloseFlowTest, AWindowSwappedToAHandsetListsItAsAWindowOfItsOwn)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    QString problems;
    CloseFlowPages(QLatin1String(GetParam()), &problems);
    const bool isFull = qEnvironmentVariableIntValue("QUIL_CLOSEFLOW_FULL") != 0;
    QMap<QString, QStringList> longest;  // plug-in -> the handsets of its window of the most swaps
    QList<QPair<QString, QString>> judged;  // plug-in, handset
    for (const auto& [plugin, handsets] : hostrun::SwappingWindows()) {
        const QString family = hostrun::HandsetFamily(handsets.first());
        if (QLatin1String(GetParam()) == QLatin1String("") ? hostrun::IsNamedHandsetFamily(family)
                                                            : family != QLatin1String(GetParam()))
            continue;
        if (handsets.size() > longest.value(plugin).size())
            longest.insert(plugin, handsets);
        for (int i = 1; isFull && i < handsets.size(); ++i)
            judged.append({plugin, handsets.at(i)});
    }
    for (auto it = longest.cbegin(); !isFull && it != longest.cend(); ++it) {
        judged.append({it.key(), it.value().last()});
        // The last handset the window declined and went on from, told by the window's own lines
        // rather than by how its run ended.
        for (int i = int(it.value().size()) - 2; i >= 0; --i)
            if (hostrun::FreshListing(it.key(), it.value().at(i)).output.contains(QLatin1String("\nRefused: "))) {
                judged.append({it.key(), it.value().at(i)});
                break;
            }
    }
    if (judged.isEmpty())
        GTEST_SKIP() << "no window of the family " << GetParam() << " swapped to another handset";
    for (const auto& [plugin, handset] : judged) {
        const hostrun::SFreshListing& swapped = hostrun::FreshListing(plugin, handset);
        const hostrun::SListingRun own = hostrun::ListingRun(plugin, {handset});
        EXPECT_EQ(swapped.code, own.run.code) << plugin.toStdString() << " on " << handset.toStdString() << ":\n"
                                             << own.run.output.toStdString();
        EXPECT_EQ(hostrun::ListingLines(swapped.output).join(QLatin1Char('\n')).toStdString(),
                  hostrun::ListingLines(own.run.output).join(QLatin1Char('\n')).toStdString())
            << plugin.toStdString() << " swapped to " << handset.toStdString() << " (left), opened on it (right)";
        std::printf("%s swapped to %s: %d lines of its listing judged\n", qPrintable(plugin), qPrintable(handset),
                    int(hostrun::ListingLines(swapped.output).size()));
    }
}

// A suite per suite family of the plug-ins' handsets (hostrun::kHandsetFamilies), and the rest,
// each a ctest test of its own shared with the family's round trips, which list the same windows
// (one suite holding every window took most of its time limit).
INSTANTIATE_TEST_SUITE_P(HandsetsC2k, HostCloseFlowTest, ::testing::Values("C2k"));
INSTANTIATE_TEST_SUITE_P(HandsetsGsm, HostCloseFlowTest, ::testing::Values("Gsm"));
INSTANTIATE_TEST_SUITE_P(HandsetsLte, HostCloseFlowTest, ::testing::Values("Lte"));
INSTANTIATE_TEST_SUITE_P(HandsetsOthers, HostCloseFlowTest, ::testing::Values("Others"));
INSTANTIATE_TEST_SUITE_P(HandsetsTdscdma, HostCloseFlowTest, ::testing::Values("Tdscdma"));
INSTANTIATE_TEST_SUITE_P(HandsetsWcdma, HostCloseFlowTest, ::testing::Values("Wcdma"));
INSTANTIATE_TEST_SUITE_P(Rest, HostCloseFlowTest, ::testing::Values(""));
static_assert(std::size(hostrun::kHandsetFamilies) == 6, "a suite per family");

}  // namespace
