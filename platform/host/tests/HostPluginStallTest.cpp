// Every plug-in the host opens keeps the GUI thread's work under 40 ms (`--stall-limit 40`) on
// its example handset: the opening of its window, the raise of each of its calibration-data
// pages and every change of their selectors (band, route, route type...), each measured on its
// own after a `stall-from-here`. A selector is changed to another of its entries and back, so
// the lists that follow it hold what they held when the page was listed. The longest changes are
// the LTE and NR V7 APT band changes: two exchanges with the handset each, each a model text made,
// sent, answered and shown, 16-23 ms (LTE) and 24-33 ms (NR) on one core, up to 39 on a busy
// machine. A page's first Read is held to one frame (16 ms): the NR and LTE windows on their
// example handsets and on those where a first Read took longest.
//
// As in the other stall tests, what is judged is the GUI thread's work in its longest stall, in
// an optimised build only, and the wall-clock limit only on a machine that is not overloaded. In
// the test build (AddressSanitizer, no optimisation) it checks that every page and selector was
// reached and measured, and prints the figures.
#include "HostMachineLoad.h"
#include "HostStallRun.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPluginStallLimitMs = 40;

struct SPluginWindow {
    const char* test;
    const char* plugin;
    const char* profile;  // the example handset; null: the simulated target's own
};

void PrintTo(const SPluginWindow& w, std::ostream* os)
{
    *os << w.test;
}

struct SSelector {
    QString name;
    QString current;
    QString other;
};

class HostPluginStallTest : public ::testing::TestWithParam<SPluginWindow> {
protected:
    // A host run of the plug-in with the steps; its exit code, its output in `output`.
    int RunHost(const QStringList& steps, const QStringList& extra, QString* output)
    {
        const SPluginWindow& w = GetParam();
        CProgramRun host(QString::fromUtf8("QuilHost"));
        host.SetEnv(QString::fromUtf8("QT_QPA_PLATFORM"), QString::fromUtf8("offscreen"));
        // The instrument runtime the calibration windows require (the build's stand-in).
        host.SetEnv(QString::fromUtf8("QUIL_VISA_LIBRARY"), QString::fromUtf8(quiltest::VisaDir()) + "/libvisa.so");
        QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                            QString::fromUtf8("--open"), QString::fromLatin1(w.plugin), QString::fromUtf8("--wait-init")};
        if (w.profile != nullptr)
            args << QString::fromUtf8("--profile") << hostrun::ExampleProfile(w.profile);
        for (const QString& step : steps)
            args << QString::fromUtf8("--step") << step;
        const int code = host.Run(args << extra << QString::fromUtf8("--quit"));
        *output = host.Output() + host.ErrorOutput();
        return code;
    }

    // The calibration-data pages of the window (those with exchanges), by object name, and each
    // page's selectors, listed in one run that raises the pages in turn, as the measured run does
    // (a window opened per page listed the same).
    void ListPagesAndSelectors(QStringList* pages, QList<QList<SSelector>>* selectors)
    {
        QString output;
        ASSERT_EQ(RunHost({QString::fromUtf8("list-page-selectors")}, {}, &output), 0) << output.toStdString();
        QList<SSelector>* own = nullptr;
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() > 2 && words.first() == QLatin1String("Page")) {
                *pages << words.at(1);
                selectors->append(QList<SSelector>());
                continue;
            }
            if (words.size() == 2 && words.first() == QLatin1String("Selectors")) {
                const int p = int(pages->indexOf(words.at(1)));
                ASSERT_GE(p, 0) << output.toStdString();
                own = &(*selectors)[p];
                continue;
            }
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() < 3 || fields.first() != QLatin1String("Selector"))
                continue;
            ASSERT_NE(own, nullptr) << output.toStdString();
            SSelector selector{fields.at(1), fields.at(2), QString()};
            for (const QString& entry : fields.mid(3))
                if (entry != selector.current && selector.other.isEmpty())
                    selector.other = entry;
            if (!selector.other.isEmpty())
                own->append(selector);
        }
        // Every page was raised and looked at.
        ASSERT_EQ(int(output.count(QString::fromUtf8("\nSelectors "))), int(pages->size())) << output.toStdString();
    }

};

TEST_P(HostPluginStallTest, OpenPageRaisesAndSelectorChangesStayUnder40MsOfGuiWork)
{
    const SPluginWindow& w = GetParam();
    QStringList pages;
    QList<QList<SSelector>> selectors;
    ListPagesAndSelectors(&pages, &selectors);
    if (HasFatalFailure())
        return;

    QStringList measured = {QString::fromUtf8("window open")};
    QStringList args = {QString::fromUtf8("--stall-limit"), QString::number(kPluginStallLimitMs)};
    int changes = 0;
    for (int p = 0; p < pages.size(); ++p) {
        args << hoststall::MeasuredStep(QString::fromUtf8("page ") + pages.at(p));
        measured << QString::fromUtf8("raise ") + pages.at(p);
        for (const SSelector& selector : selectors.at(p)) {
            for (const QString& entry : {selector.other, selector.current}) {
                args << hoststall::MeasuredStep(QString::fromUtf8("set %1 %2").arg(selector.name, entry));
                measured << pages.at(p) + QString::fromUtf8(" set ") + selector.name + QLatin1Char(' ') + entry;
                ++changes;
            }
        }
    }
    // A busy moment can lengthen a part's GUI work, never shorten it: a run whose parts are all
    // within the limit decides alone; otherwise up to two more runs, each part judged by its least
    // figure of the runs.
    const hoststall::SLeastFigures least = hoststall::LeastOfRuns(
        int(measured.size()), kPluginStallLimitMs, [&](QString* output) { return RunHost({}, args, output); });
    const QList<int>& work = least.work;
    ASSERT_EQ(work.size(), measured.size()) << least.output.toStdString();
    EXPECT_TRUE(least.aRunPassed) << least.output.toStdString();

    int worst[3] = {0, 0, 0};  // open, raise, change
    for (int i = 0; i < work.size(); ++i) {
        const QString& what = measured.at(i);
        std::printf("%s %s: %d ms of GUI work\n", w.test, qPrintable(what), work.at(i));
        const int kind = i == 0 ? 0 : what.startsWith(QLatin1String("raise ")) ? 1 : 2;
        worst[kind] = std::max(worst[kind], work.at(i));
        if (hostload::kJudgesTheStallLimit)
            EXPECT_LE(work.at(i), kPluginStallLimitMs) << w.test << " " << what.toStdString();
    }
    std::printf("%s worst: open %d ms, raise %d ms, selector change %d ms (%d pages, %d changes)\n", w.test,
                worst[0], worst[1], worst[2], int(pages.size()), changes);
}

// A page's first Read, the one that fills every cell the page opened empty, is window work of
// one frame at most (16 ms): every page with a Read of the windows on the handsets where it took
// longest, and on the example handsets, each raised (measured on its own) and then read, its Read
// measured on its own. Judged as above, each Read by its least figure of up to three runs; a
// figure over the limit on an overloaded machine skips the test with the machine's load. The
// longest are the RX path-loss V7 and V3 and the APT V7 pages, 10-15 ms (13-19 before their
// answer's model moved to the transfer's thread and their package behind the fill's paint): the
// Read click's repaint of the disabled page, and the fill with its paint when the answer comes
// before the next tick. Beside each, the host's own figure of the Read's window work (--read-work,
// from its answer until the page is shown and the window idle) is printed; bench_read_frame counts
// that in instructions.
constexpr int kFirstReadLimitMs = 16;

class HostFirstReadStallTest : public HostPluginStallTest {};

TEST_P(HostFirstReadStallTest, APagesFirstReadIsWithinOneFrameOfGuiWork)
{
    const SPluginWindow& w = GetParam();
    QString listing;
    ASSERT_EQ(RunHost({QString::fromUtf8("list-pages")}, {}, &listing), 0) << listing.toStdString();
    // Each Read's own window work (from its answer until the page is shown) is printed beside.
    QStringList args = {QString::fromUtf8("--max-stall"), QString::fromUtf8("--read-work")};
    QStringList measured = {QString::fromUtf8("window open")};
    QList<int> reads;  // the parts that are Reads
    for (const QString& line : listing.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 2 || words.first() != QLatin1String("Page"))
            continue;
        for (const QString& word : words.mid(2)) {
            if (!word.startsWith(QLatin1String("Read=")))
                continue;
            args << hoststall::MeasuredStep(QString::fromUtf8("page ") + words.at(1));
            measured << QString::fromUtf8("raise ") + words.at(1);
            args << hoststall::MeasuredStep(QString::fromUtf8("click ") + word.mid(5));
            reads << int(measured.size());
            measured << QString::fromUtf8("first Read ") + words.at(1);
        }
    }
    ASSERT_FALSE(reads.isEmpty()) << listing.toStdString();
    QList<int> least;
    QString output;
    for (int run = 0; run < 3; ++run) {
        const int code = RunHost({}, args, &output);
        ASSERT_EQ(code, 0) << output.toStdString();
        const QList<int> work = hoststall::GuiWorkFigures(output);
        ASSERT_EQ(work.size(), measured.size()) << output.toStdString();
        // Every Read's answer was seen and the window went idle after it.
        const QStringList readWork = output.split(QLatin1Char('\n')).filter(QRegularExpression(
            QString::fromUtf8("^Read work \\S+: [0-9.]+ ms until shown, [0-9.]+ ms the longest timer's turn$")));
        ASSERT_EQ(readWork.size(), reads.size()) << output.toStdString();
        if (run == 0)
            for (const QString& line : readWork)
                std::printf("%s %s\n", w.test, qPrintable(line));
        if (least.isEmpty())
            least = work;
        bool within = true;
        for (const int part : reads) {
            least[part] = std::min(least.at(part), work.at(part));
            within = within && least.at(part) <= kFirstReadLimitMs;
        }
        if (!hostload::kJudgesTheStallLimit || within)
            break;
    }
    int worst = 0;
    for (const int part : reads) {
        std::printf("%s %s: %d ms of GUI work\n", w.test, qPrintable(measured.at(part)), least.at(part));
        worst = std::max(worst, least.at(part));
    }
    std::printf("%s worst first Read: %d ms (%d pages)\n", w.test, worst, int(reads.size()));
    // A machine with more threads wanting to run than it has cores slows the GUI thread's own
    // work too (caches and cores shared): a figure over the limit there is not judged, as in the
    // other stall tests (scripts/test.sh runs a skipped serial test again, alone).
    std::string why;
    if (hostload::kJudgesTheStallLimit && worst > kFirstReadLimitMs && hostload::TheMachineWasOverloaded(&why) &&
        qEnvironmentVariableIsEmpty("QUIL_JUDGE_STALLS_UNDER_LOAD"))
        GTEST_SKIP() << "a first Read's GUI work cannot be judged on an overloaded machine: " << why;
    for (const int part : reads)
        if (hostload::kJudgesTheStallLimit)
            EXPECT_LE(least.at(part), kFirstReadLimitMs) << w.test << " " << measured.at(part).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Handsets, HostFirstReadStallTest,
    ::testing::Values(SPluginWindow{"NrOnLegacyWorldMode", "NR Radio Bench", "legacy-world-mode"},
                      SPluginWindow{"Nr", "NR Radio Bench", "nr-v7"},
                      SPluginWindow{"LteOnLteDpdV5", "LTE Radio Bench", "lte-dpd-v5"},
                      SPluginWindow{"LteOnNrV7", "LTE Radio Bench", "nr-v7"},
                      SPluginWindow{"Lte", "LTE Radio Bench", "lte-v7"}),
    [](const ::testing::TestParamInfo<SPluginWindow>& info) { return std::string(info.param.test); });

std::vector<HostPluginStallTest::ParamType> PluginsOfHostPluginStallTest()
{
    return {
        SPluginWindow{"Gsm", "GSM Radio Bench", "gsm-rf"},
        SPluginWindow{"Wcdma", "WCDMA Radio Bench", "wcdma-rf"},
        SPluginWindow{"Nr", "NR Radio Bench", "nr-v7"},
        SPluginWindow{"Lte", "LTE Radio Bench", "lte-v7"},
        SPluginWindow{"C2k", "C2K Radio Bench", "c2k"},
        SPluginWindow{"Tdscdma", "TDSCDMA Radio Bench", "tdscdma-rf"},
        SPluginWindow{"MultiRat", "MM Radio Bench", "mmrf"},
        SPluginWindow{"Gp", "GP Radio Bench", nullptr},
        SPluginWindow{"Nvram", "NVRAM Workbench", nullptr},
        SPluginWindow{"ParamUpdater", "ParamUpdater Tool", nullptr},
        SPluginWindow{"RadioCalRunner", "Radio Cal Runner", nullptr},
        SPluginWindow{"BenchTuner", "Bench Tuner", "bench-tuner"},
        SPluginWindow{"ImeiWriter", "IMEI Writer", nullptr},
        SPluginWindow{"MeidWriter", "Get Version", "c2k"}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Plugins, HostPluginStallTest,
    ::testing::ValuesIn(PluginsOfHostPluginStallTest()),
    [](const ::testing::TestParamInfo<SPluginWindow>& info) { return std::string(info.param.test); });

}  // namespace
