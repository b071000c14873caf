// The console tool over the WCDMA core: its page list, a test with the handset's journal, the
// operations, its exit codes, and the journal file the simulated handset keeps on request.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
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
        // Band 8, gain mode 2 on the main path: 48 dB RF gain, the band's power as the downlink's.
        {{QStringLiteral("op"), QStringLiteral("rx-gain")}, 0,
         "QuilCore_WCDMA_RxGainCalcV7 0 md=0;ord=8176;req=0801000200;band=8;dl=-60;status=1"},
        {{QStringLiteral("test"), QStringLiteral("AFC Control"), QStringLiteral("/no/such/file")}, 2, ""},
    };
    for (const SCase& c : cases) {
        CProgramRun op(QStringLiteral("quil-wcdma-core"));
        if (c.args.value(1) == QLatin1String("rx-gain")) {
            // The RSSI page's own model with the gain calculation's inputs.
            CProgramRun model(QStringLiteral("quil-wcdma-core"));
            ASSERT_EQ(model.Run({QStringLiteral("--profile"), ToolProfile("wcdma-rf"), QStringLiteral("model"),
                                 QStringLiteral("RSSI")}),
                      0);
            QJsonObject page = QJsonDocument::fromJson(model.Output().section(QLatin1Char('\n'), 0, 0).toUtf8()).object();
            QJsonObject cmdIf = page.value(QStringLiteral("cmdIf")).toObject();
            QJsonObject req = cmdIf.value(QStringLiteral("request")).toObject();
            QJsonObject g2 = req.value(QStringLiteral("group2")).toObject();
            g2.insert(QStringLiteral("memberValue"),
                      QJsonObject{{QStringLiteral("band"), QStringLiteral("8")}, {QStringLiteral("antenna"), QStringLiteral("Main")},
                                  {QStringLiteral("lpm"), QStringLiteral("HPM")}, {QStringLiteral("gainModeM"), QStringLiteral("G2")}});
            req.insert(QStringLiteral("group2"), g2);
            cmdIf.insert(QStringLiteral("request"), req);
            page.insert(QStringLiteral("cmdIf"), cmdIf);
            const QString file = op.WriteFile(QStringLiteral("rssi.json"), QString::fromUtf8(QJsonDocument(page).toJson()));
            const int exit = op.Run({QStringLiteral("--profile"), ToolProfile("wcdma-rf"), QStringLiteral("--journal"),
                                     QStringLiteral("op"), QStringLiteral("rx-gain"), file});
            EXPECT_EQ(exit, c.exit) << op.ErrorOutput().toStdString();
            EXPECT_TRUE(op.Output().contains(QLatin1String(c.output))) << op.Output().toStdString();
            EXPECT_TRUE(op.Output().contains(QStringLiteral("\"defaultValue\":\"Success\""))) << op.Output().toStdString();
            continue;
        }
        const int exit =
            op.Run(QStringList{QStringLiteral("--profile"), ToolProfile("wcdma-rf"), QStringLiteral("--journal")} + c.args);
        EXPECT_EQ(exit, c.exit) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(op.Output().contains(QLatin1String(c.output))) << op.Output().toStdString();
    }
}

// A refused run names its reason: the device's text of a failed command (which the items set
// and the tests used to drop), or what was wrong with the request.
TEST(WcdmaCoreToolTest, AFailedRunNamesItsReason)
{
    struct SCase {
        const char* faults;
        QStringList args;  // a "<model PAGE>" argument is that page's own model as the request file
        const char* message;  // the start of the message line's text
    };
    const SCase cases[] = {
        {"QuilCore_WCDMA_StartPrachTx=5", {"test", "PRACH TX", "<model PRACH TX>"}, "QUIL_RESULT = "},
        {"QuilCore_WCDMA_StartContRx=5,QuilCore_WCDMA_StartContRxLpm=5,QuilCore_WCDMA_StartContRxDual=5",
         {"test", "Continuous RX", "<model Continuous RX>"}, "QUIL_RESULT = "},
        {"QuilCore_WCDMA_GetPdValue=5", {"op", "pd", "<model DPCH TX>"}, "QUIL_RESULT = "},
        // A fresh connection transmits nothing: the target refuses the step.
        {"", {"op", "power-down", "<model DPCH TX>"}, "QUIL_RESULT = "},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        CProgramRun run(QStringLiteral("quil-wcdma-core"));
        QStringList args{QStringLiteral("--profile"), ToolProfile("wcdma-rf")};
        for (const QString& arg : c.args) {
            if (!arg.startsWith(QStringLiteral("<model "))) {
                args << arg;
                continue;
            }
            CProgramRun model(QStringLiteral("quil-wcdma-core"));
            ASSERT_EQ(model.Run({QStringLiteral("--profile"), ToolProfile("wcdma-rf"), QStringLiteral("model"),
                                 arg.mid(7, arg.size() - 8)}),
                      0);
            args << run.WriteFile(QStringLiteral("request.json"), model.Output().section(QLatin1Char('\n'), 0, 0));
        }
        if (*c.faults != '\0')
            run.SetEnv(QStringLiteral("QUIL_SIM_FAULTS"), QLatin1String(c.faults));
        EXPECT_EQ(run.Run(args), 1) << run.Output().toStdString() << run.ErrorOutput().toStdString();
        const QString message = run.Output().section(QLatin1Char('\n'), 1, 1);
        EXPECT_TRUE(message.startsWith(QStringLiteral("message ") + QLatin1String(c.message))) << run.Output().toStdString();
    }
}

}  // namespace
