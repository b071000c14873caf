// The console tool over the NR core: its page list, the generation, a fitted model, a continuous
// RX test with the handset's journal, the stop, the power-detector read and its exit codes.
#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace nr_core_tool_test {

const QString kProfile = QStringLiteral("/examples/profiles/nr-v7.ini");

TEST(NrCoreToolTest, PagesModelsTestsAndExitCodes)
{
    const QString profile = quiltest::SourceDir() + kProfile;
    CProgramRun pages(QStringLiteral("quil-nr-core"));
    ASSERT_EQ(pages.Run({QStringLiteral("--profile"), profile, QStringLiteral("pages")}), 0)
        << pages.ErrorOutput().toStdString();
    EXPECT_TRUE(pages.Output().startsWith(QStringLiteral("CNrRssiDockWidgetV7\nCNrRxPathlossDockWidgetV7\n")))
        << pages.Output().toStdString();

    CProgramRun model(QStringLiteral("quil-nr-core"));
    ASSERT_EQ(model.Run({QStringLiteral("--profile"), profile, QStringLiteral("model"), QStringLiteral("Continuous RX")}), 0);
    EXPECT_TRUE(model.Output().contains(QStringLiteral(R"("value":["n1","n41","n78"])"))) << model.Output().toStdString();

    CProgramRun run(QStringLiteral("quil-nr-core"));
    const QString request = run.WriteFile(
        QStringLiteral("contrx.json"),
        QStringLiteral(R"({"cmdIf":{"request":{"group1":{"memberValue":{"band":"n78","rxRoute":"0","dlBw":"100M",)"
                       R"("dlFrequency":"3500000","calType":"Partial-On Path0","powerMode":"LPM"}}}}})"));
    ASSERT_EQ(run.Run({QStringLiteral("--profile"), profile, QStringLiteral("--journal"), QStringLiteral("test"),
                       QStringLiteral("Continuous RX"), request}),
              0)
        << run.Output().toStdString() << run.ErrorOutput().toStdString();
    EXPECT_TRUE(run.Output().startsWith(QStringLiteral("code 0\nmessage \nmodel "))) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains(QStringLiteral("QuilCore_MMRF_StartContRxV7 0 md=0;req=0100000001000000a0860100")))
        << run.Output().toStdString();

    struct SCase {
        QStringList args;
        int exit;
        const char* output;
    };
    const SCase cases[] = {
        {{QStringLiteral("stop")}, 0, "QuilCore_MMRF_TestStopV7 0 md=0;rat=1"},
        {{QStringLiteral("version")}, 0, "generation 1"},
        {{QStringLiteral("op"), QStringLiteral("pd"), request}, 1, "Get PD value from target failed"},
        {{QStringLiteral("test"), QStringLiteral("Bogus"), request}, 1, "code 2"},
        {{QStringLiteral("op"), QStringLiteral("reset-counter"), request}, 0, "QuilCore_NR_ResetRsrpCounter 0"},
        {{QStringLiteral("op"), QStringLiteral("rssi-search"), request}, 0, "QuilCore_MMRF_GetRxGainInfoV7 0 md=0;req=01000000"},
        {{QStringLiteral("op"), QStringLiteral("nothing"), request}, 2, ""},
    };
    for (const SCase& c : cases) {
        CProgramRun tool(QStringLiteral("quil-nr-core"));
        QStringList args{QStringLiteral("--profile"), profile, QStringLiteral("--journal")};
        EXPECT_EQ(tool.Run(args + c.args), c.exit) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(tool.Output().contains(QLatin1String(c.output)))
            << c.args.join(QLatin1Char(' ')).toStdString() << "\n" << tool.Output().toStdString();
    }
}

}  // namespace nr_core_tool_test
