// The console tool over the TD-SCDMA core: its page list, tests and operations with the
// handset's journal, its exit codes, and a register written by one run read back by the next on
// the same state folder.
#include <QDir>
#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

QString ToolProfile()
{
    return quiltest::SourceDir() + QStringLiteral("/examples/profiles/tdscdma-rf.ini");
}

struct SToolCase {
    QStringList args;
    int exit;
    const char* output;  // a line the output holds
};

TEST(TdscdmaCoreToolTest, PagesTestsOperationsAndExitCodes)
{
    CProgramRun pages(QStringLiteral("quil-tdscdma-core"));
    ASSERT_EQ(pages.Run({QStringLiteral("--profile"), ToolProfile(), QStringLiteral("pages")}), 0)
        << pages.ErrorOutput().toStdString();
    EXPECT_EQ(pages.Output(), QStringLiteral("CTdscdmaAfcDockWidget\nCTdscdmaTadcDockWidget\nCTdscdmaRssiDockWidget\n"
                                             "CTdscdmaPathlossDockWidget\nCTdscdmaContRxDockWidget\n"
                                             "CTdscdmaContTxDockWidget\nCTdscdmaDpchTxDockWidget\n"
                                             "CTdscdmaBBRegDockWidget\nCTdscdmaTpcDockWidgetV3\n"));

    CProgramRun files(QStringLiteral("quil-tdscdma-core"));
    const QString tx = files.WriteFile(QStringLiteral("tx.json"),
                                       QStringLiteral("{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"uarfcn\":\"9550\"}}}}}"));
    const SToolCase cases[] = {
        {{QStringLiteral("op"), QStringLiteral("ubin-enter"), tx}, 0, "JQD_CAL_tl1_reset_r 0 md=0;req=;resets=1;ubin=1"},
        {{QStringLiteral("test"), QStringLiteral("Continuous TX"), tx}, 0, "JQD_RFTEST_TXOn_r 0 md=0;req=4e2501000000;on=9550"},
        // A fresh run transmits nothing: switching off names no running UARFCN and is accepted.
        {{QStringLiteral("op"), QStringLiteral("stop-tx"), tx}, 0, "JQD_RFTEST_TXOn_r 0 md=0;req=4e2500000000;off=9550"},
        {{QStringLiteral("stop")}, 0, "JQD_CAL_stop_r 0"},
        {{QStringLiteral("test"), QStringLiteral("Tpc"), tx}, 1, "code 2"},
        {{QStringLiteral("test"), QStringLiteral("Bogus"), tx}, 1, "model {}"},
        {{QStringLiteral("op"), QStringLiteral("bogus"), tx}, 2, ""},
        {{QStringLiteral("test"), QStringLiteral("Continuous TX"), QStringLiteral("/no/such/file")}, 2, ""},
    };
    for (const SToolCase& c : cases) {
        CProgramRun op(QStringLiteral("quil-tdscdma-core"));
        const int exit = op.Run(QStringList{QStringLiteral("--profile"), ToolProfile(), QStringLiteral("--journal")} + c.args);
        EXPECT_EQ(exit, c.exit) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(op.Output().contains(QLatin1String(c.output))) << op.Output().toStdString();
    }
}

// A command the handset refused names what was refused: its commands answer no text of their own.
TEST(TdscdmaCoreToolTest, ARefusedCommandNamesWhatWasRefused)
{
    CProgramRun files(QStringLiteral("quil-tdscdma-core"));
    const QString tx = files.WriteFile(QStringLiteral("tx.json"),
                                       QStringLiteral("{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"uarfcn\":\"9550\"}}}}}"));
    const struct {
        const char* faults;
        QStringList args;
        const char* message;
    } cases[] = {
        {"JQD_RFTEST_TXOn_r=5", {QStringLiteral("test"), QStringLiteral("Continuous TX"), tx},
         "message Continuous TX: the handset refused the command (code 3)."},
        {"JQD_CAL_stop_r=5", {QStringLiteral("stop")}, "message Stop: the handset refused the command (code 3)."},
    };
    for (const auto& c : cases) {
        CProgramRun op(QStringLiteral("quil-tdscdma-core"));
        op.SetEnv(QStringLiteral("QUIL_SIM_FAULTS"), QLatin1String(c.faults));
        EXPECT_EQ(op.Run(QStringList{QStringLiteral("--profile"), ToolProfile()} + c.args), 1) << c.faults;
        EXPECT_TRUE(op.Output().split(QLatin1Char('\n')).contains(QLatin1String(c.message))) << op.Output().toStdString();
    }
}

TEST(TdscdmaCoreToolTest, RegisterWrittenIsReadBackByTheNextRun)
{
    CProgramRun write(QStringLiteral("quil-tdscdma-core"));
    const QString state = write.Path(QStringLiteral("state"));
    ASSERT_TRUE(QDir().mkpath(state));
    const QString request = write.WriteFile(
        QStringLiteral("reg.json"),
        QStringLiteral("{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"regAddr\":\"16\"}},"
                       "\"group2\":{\"memberValue\":{\"regAddr\":\"16\",\"regValue\":\"43981\"}}},"
                       "\"response\":{\"group1\":{\"memberProperty\":{\"regValue\":{\"trait\":{\"defaultValue\":\"N/A\"}}}}}}}"));
    const QString regValue = QStringLiteral("\"regValue\":{\"trait\":{\"defaultValue\":\"%1\"}}");
    auto run = [&](const char* op, int* exit) {
        CProgramRun r(QStringLiteral("quil-tdscdma-core"));
        r.SetEnv(QStringLiteral("QUIL_SIM_STATE"), state);
        *exit = r.Run({QStringLiteral("--profile"), ToolProfile(), QStringLiteral("op"), QLatin1String(op), request});
        return r.Output();
    };
    int exit = -1;
    // Before any write the profile's value (0x1234).
    EXPECT_TRUE(run("reg-read", &exit).contains(regValue.arg(4660)));
    EXPECT_EQ(exit, 0);
    EXPECT_TRUE(run("reg-write", &exit).startsWith(QStringLiteral("code 0\n")));
    EXPECT_EQ(exit, 0);
    const QString back = run("reg-read", &exit);
    EXPECT_TRUE(back.contains(regValue.arg(43981))) << back.toStdString();
}

}  // namespace
