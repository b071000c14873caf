// The LTE Radio Bench of every generation opens its window, raises each of its pages and takes a
// band change on its calibration-data pages without holding the GUI thread longer than 50 ms
// (`--stall-limit 50`, each page raise and each change measured on its own after a
// `stall-from-here`). A band change refills the lists that follow the band (routes, route types,
// bandwidth regions), and each exchanges the page's data with the handset.
//
// What is judged is the GUI thread's work in its longest stall (the processor time it spent
// between two ticks of the host's probe), not the wall-clock gap: a loaded machine lengthens the
// gap while other programs hold the cores, but not the work, so the figure means the same on a
// busy test machine as on a quiet one. The wall-clock limit itself is judged only on a machine
// that is not overloaded.
//
// The limit is the optimised build's. The test build runs the same steps under AddressSanitizer
// without optimisation, where the same work costs several times as much (instrumented code, the
// sanitizer's allocator filling and quarantining memory): there the test checks that every page
// of every generation opens, raises and is measured, and prints the figures, but does not hold
// them to the limit.
#include "testsupport/HostPluginRun.h"
#include "HostMachineLoad.h"
#include "HostStallRun.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kLteStallLimitMs = 50;

struct SStallGeneration {
    const char* name;
    const char* profile;  // the generation's example handset
};

void PrintTo(const SStallGeneration& g, std::ostream* os)
{
    *os << g.name;
}

// The class names of the pages the LTE Radio Bench shows for the handset, in tab order.
QStringList LtePagesOf(const char* profile)
{
    CProgramRun core(QString::fromUtf8("quil-lte-core"));
    if (core.Run({QString::fromUtf8("--profile"), hostrun::ExampleProfile(profile), QString::fromUtf8("pages")}) != 0)
        return {};
    return core.Output().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A person's selector changes on the calibration-data pages every generation has: the page (by its
// name toward the core), the selector and the entry picked.
struct SSelectorChange {
    const char* page;
    const char* selector;
    const char* entry;
};

const SSelectorChange kSelectorChanges[] = {
    {"Rx Pathloss", "calDataIf_config_group1_memberProperty_band", "3"},
    {"Rx Pathloss", "calDataIf_config_group1_memberProperty_band", "1"},
    {"TPC Profile", "calDataIf_config_group1_memberProperty_band", "3"},
    {"TPC Profile", "calDataIf_config_group1_memberProperty_band", "1"},
};

class HostLteStallTest : public ::testing::TestWithParam<SStallGeneration> {};

TEST_P(HostLteStallTest, OpenPageRaisesAndBandChangesStayUnder50Ms)
{
    const SStallGeneration& g = GetParam();
    const QStringList pages = LtePagesOf(g.profile);
    ASSERT_GE(pages.size(), 8) << g.profile;
    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QString::fromUtf8("--open"),       QString::fromUtf8("LTE Radio Bench"),
                        QString::fromUtf8("--profile"),    hostrun::ExampleProfile(g.profile),
                        QString::fromUtf8("--wait-init"),  QString::fromUtf8("--stall-limit"),
                        QString::number(kLteStallLimitMs)};
    // The first page is the one shown when the window opens.
    QStringList measured = {QString::fromUtf8("window open")};
    for (const QString& page : pages.mid(1)) {
        args << QString::fromUtf8("--step") << QString::fromUtf8("stall-from-here") << QString::fromUtf8("--step")
             << QString::fromUtf8("page ") + page;
        measured << QString::fromUtf8("raise ") + page;
    }
    for (const SSelectorChange& change : kSelectorChanges) {
        const QString set = QString::fromUtf8("set %1 %2").arg(QLatin1String(change.selector), QLatin1String(change.entry));
        args << QString::fromUtf8("--step") << QString::fromUtf8("stall-from-here") << QString::fromUtf8("--step")
             << QString::fromUtf8("page ") + QLatin1String(change.page) << QString::fromUtf8("--step")
             << QString::fromUtf8("stall-from-here") << QString::fromUtf8("--step") << set;
        measured << QString::fromUtf8("raise ") + QLatin1String(change.page) << QLatin1String(change.page) + QLatin1Char(' ') + set;
    }
    args << QString::fromUtf8("--quit");
    // One work figure for the opening, one for each page raised and one for each change, in the
    // order of the steps; each the least of up to three runs when a first run is over the limit.
    const hoststall::SLeastFigures least = hoststall::LeastOfRuns(
        int(measured.size()), kLteStallLimitMs,
        [&](QString* output) {
            CProgramRun host(QString::fromUtf8("QuilHost"));
            host.SetEnv(QString::fromUtf8("QT_QPA_PLATFORM"), QString::fromUtf8("offscreen"));
            const int code = host.Run(args);
            *output = host.Output() + host.ErrorOutput();
            return code;
        });
    const QList<int>& work = least.work;
    ASSERT_EQ(work.size(), measured.size()) << least.output.toStdString();
    EXPECT_TRUE(least.aRunPassed) << least.output.toStdString();
    for (int i = 0; i < work.size(); ++i) {
        const QString& what = measured.at(i);
        std::printf("%s %s: %d ms of GUI work\n", g.name, qPrintable(what), work.at(i));
        if (hostload::kJudgesTheStallLimit)
            EXPECT_LE(work.at(i), kLteStallLimitMs) << g.name << " " << what.toStdString();
    }
}

std::vector<HostLteStallTest::ParamType> GenerationsOfHostLteStallTest()
{
    return {
        SStallGeneration{"V0", "lte-band"}, SStallGeneration{"V1", "lte-ca"},
        SStallGeneration{"V2", "lte-ca-v2"}, SStallGeneration{"V3", "lte-ca-v3"},
        SStallGeneration{"V5", "lte-ca-v5"}, SStallGeneration{"V7", "lte-v7"}
    };
}

INSTANTIATE_TEST_SUITE_P(Generations, HostLteStallTest,
                         ::testing::ValuesIn(GenerationsOfHostLteStallTest()),
                         [](const ::testing::TestParamInfo<SStallGeneration>& info) { return std::string(info.param.name); });

}  // namespace
