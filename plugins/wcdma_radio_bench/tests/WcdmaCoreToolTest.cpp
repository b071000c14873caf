// The console tool over the WCDMA core: its page list, a test with the handset's journal, the
// operations, its exit codes, and the journal file the simulated handset keeps on request.
#include <QFile>
#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

QString ToolProfile(const char* name)
{
    return quiltest::SourceDir() + QStringLiteral("/examples/profiles/") + QLatin1String(name) + QStringLiteral(".ini");
}

TEST(WcdmaCoreToolTest, PagesTestsOperationsAndExitCodes)
{
    CProgramRun pages(QStringLiteral("quil-wcdma-core"));
    ASSERT_EQ(pages.Run({QStringLiteral("--profile"), ToolProfile("wcdma-rf"), QStringLiteral("pages")}), 0)
        << pages.ErrorOutput().toStdString();
    EXPECT_TRUE(pages.Output().startsWith(
        QStringLiteral("CWcdmaAfcDockWidget\nCWcdmaAfcSweepDockWidget\nCWcdmaTadcDockWidget\n")))
        << pages.Output().toStdString();

    CProgramRun run(QStringLiteral("quil-wcdma-core"));
    const QString request = run.WriteFile(
        QStringLiteral("afc.json"),
        QStringLiteral("{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"dlFreq\":\"10700\",\"afcSelect\":\"AFC1\","
                       "\"afcdac1\":\"4000\",\"hwAgc\":\"ON\",\"gain\":\"40\"}}},\"response\":{\"group1\":{\"memberValue\":"
                       "{\"capId\":\"12\"}}}}}"));
    const QString journal = run.Path(QStringLiteral("calls.log"));
    run.SetEnv(QStringLiteral("QUIL_SIM_JOURNAL"), journal);
    // The request carries no page model members: the answer is the empty model, the code 0.
    ASSERT_EQ(run.Run({QStringLiteral("--profile"), ToolProfile("wcdma-rf"), QStringLiteral("--journal"),
                       QStringLiteral("test"), QStringLiteral("AFC Control"), request}),
              0)
        << run.ErrorOutput().toStdString();
    EXPECT_TRUE(run.Output().startsWith(QStringLiteral("code 0\nmessage \nmodel "))) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains(QStringLiteral("QuilCore_WCDMA_SetCapId 0 md=0;ord=8080;cap=12")));
    EXPECT_TRUE(run.Output().contains(
        QStringLiteral("QuilCore_WCDMA_AfcControl 0 md=0;ord=8021;req=cc29a00f0100a00000000000;status=1;error=250")))
        << run.Output().toStdString();
    QFile file(journal);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("QuilCore_WCDMA_AfcControl 0 md=0;ord=8021;req=cc29a00f"));

    struct SCase {
        QStringList args;
        int exit;
        const char* output;  // a line the output holds
    };
    const SCase cases[] = {
        {{QStringLiteral("op"), QStringLiteral("ubin-enter"), request}, 0, "QuilCore_WCDMA_SetUbinMode 0"},
        {{QStringLiteral("op"), QStringLiteral("evaluate"), request}, 1, "code 204"},
        {{QStringLiteral("test"), QStringLiteral("Bogus"), request}, 1, "code 2"},
        {{QStringLiteral("stop")}, 0, "QuilCore_WCDMA_TestStop 0"},
        {{QStringLiteral("version")}, 0, "V7"},
        {{QStringLiteral("op"), QStringLiteral("pd"), request}, 0, "QuilCore_WCDMA_GetPdValue 0"},
        // A fresh connection transmits nothing: the target refuses the step.
        {{QStringLiteral("op"), QStringLiteral("power-down"), request}, 1, "QuilCore_WCDMA_TxPowerStep 2"},
        {{QStringLiteral("op"), QStringLiteral("rx-gain-x"), request}, 2, ""},
        {{QStringLiteral("test"), QStringLiteral("AFC Control"), QStringLiteral("/no/such/file")}, 2, ""},
    };
    for (const SCase& c : cases) {
        CProgramRun op(QStringLiteral("quil-wcdma-core"));
        const int exit =
            op.Run(QStringList{QStringLiteral("--profile"), ToolProfile("wcdma-rf"), QStringLiteral("--journal")} + c.args);
        EXPECT_EQ(exit, c.exit) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(op.Output().contains(QLatin1String(c.output))) << op.Output().toStdString();
    }
}

}  // namespace
