// The console tool over the LTE core: what it prints for a test and for the page list.
#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

QString ProfilePath(const char* name)
{
    return quiltest::SourceDir() + QStringLiteral("/examples/profiles/") + QLatin1String(name) + QStringLiteral(".ini");
}

TEST(LteCoreToolTest, RunsATestAndPrintsItsOutcomeAndTheTargetsJournal)
{
    CProgramRun run(QStringLiteral("quil-lte-core"));
    const QString request = run.WriteFile(
        QStringLiteral("afc.json"),
        QStringLiteral("{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"band\":\"1\",\"ulFrequency\":\"19500\","
                       "\"afcSelect\":\"AFC1\",\"afcdac1\":\"100\",\"txPowerValue\":\"23.5\"}}}}}"));
    ASSERT_EQ(run.Run({QStringLiteral("--profile"), ProfilePath("lte-ca-v5"), QStringLiteral("--journal"),
                       QStringLiteral("test"), QStringLiteral("AFC Control"), request}),
              0)
        << run.ErrorOutput().toStdString();
    EXPECT_TRUE(run.Output().startsWith(QStringLiteral("code 0\nmessage \nmodel \n"))) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains(QStringLiteral("QuilCore_LTE_AfcControlTest 0 md=0;req=ff012c4c000064000000" "8017")))
        << run.Output().toStdString();

    CProgramRun pages(QStringLiteral("quil-lte-core"));
    ASSERT_EQ(pages.Run({QStringLiteral("--profile"), ProfilePath("lte-v7"), QStringLiteral("pages")}), 0);
    EXPECT_TRUE(pages.Output().startsWith(QStringLiteral("CLteAfcDockWidget\nCLteRssiDockWidgetV7\n")));
    EXPECT_EQ(pages.Output().count(QLatin1Char('\n')), 10);

    // Each operation of the page controller runs from the command line.
    struct SOp {
        const char* name;
        const char* profile;
        const char* journal;  // the device call it makes, or "" for none
    };
    const SOp ops[] = {
        {"second-path", "lte-ca-v5", "QuilCore_LTE_SetFilterMode 0"},
        {"reset-counter", "lte-ca-v2", "QuilCore_LTE_ResetMixRxCounter 0"},
        {"fetch-report", "lte-ca-v3", "QuilCore_LTE_FetchMixRxReportV3 0"},
        {"fetch-forced-report", "lte-v7", "QuilCore_LTE_FetchMixRxReportV5 0"},
        {"rssi-search", "lte-ca-v5", "QuilCore_LTE_GetRxGainInfoV5 0"},
        {"clean-report", "lte-band", ""},
    };
    for (const SOp& op : ops) {
        CProgramRun run(QStringLiteral("quil-lte-core"));
        ASSERT_EQ(run.Run({QStringLiteral("--profile"), ProfilePath(op.profile), QStringLiteral("--journal"),
                           QStringLiteral("op"), QLatin1String(op.name), request}),
                  0)
            << op.name << run.ErrorOutput().toStdString() << run.Output().toStdString();
        EXPECT_TRUE(run.Output().startsWith(QStringLiteral("code 0\nmessage \nmodel "))) << op.name;
        if (*op.journal != '\0')
            EXPECT_TRUE(run.Output().contains(QLatin1String(op.journal))) << op.name << run.Output().toStdString();
        else
            EXPECT_EQ(run.Output().count(QStringLiteral("QuilCore_")), 0) << op.name << run.Output().toStdString();
    }

    CProgramRun wrong(QStringLiteral("quil-lte-core"));
    EXPECT_EQ(wrong.Run({QStringLiteral("op"), QStringLiteral("nothing"), request}), 2);
}

}  // namespace

TEST(LteCoreToolTest, PrintsTheAfcPageFittedToEachV7Handset)
{
    struct SCase {
        const char* profile;
        const char* bands;
        const char* range;
    };
    const SCase cases[] = {
        {"lte-v7", R"("value":["1","3","7","41"])", R"("7":{"max":2570000,"min":2500000})"},
        {"lte-v7-tdd", R"("value":["1","28","40"])", R"("28":{"max":748000,"min":703000})"},
    };
    for (const SCase& c : cases) {
        CProgramRun run(QStringLiteral("quil-lte-core"));
        ASSERT_EQ(run.Run({QStringLiteral("--profile"), ProfilePath(c.profile), QStringLiteral("model"),
                           QStringLiteral("AFC Control")}),
                  0)
            << c.profile << run.ErrorOutput().toStdString();
        EXPECT_TRUE(run.Output().contains(QLatin1String(c.bands))) << c.profile << run.Output().toStdString();
        EXPECT_TRUE(run.Output().contains(QLatin1String(c.range))) << c.profile;
        EXPECT_FALSE(run.Output().contains(QStringLiteral("modelIntegrity"))) << c.profile;
    }
}
