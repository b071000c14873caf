// The console tool over the GSM core: its page list, a test with the handset's journal (the band
// selection first), the operations and its exit codes.
#include <QFile>
#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

QString GsmToolProfile(const char* name)
{
    return quiltest::SourceDir() + QStringLiteral("/examples/profiles/") + QLatin1String(name) + QStringLiteral(".ini");
}

TEST(GsmCoreToolTest, PagesTestsOperationsAndExitCodes)
{
    CProgramRun pages(QStringLiteral("quil-gsm-core"));
    ASSERT_EQ(pages.Run({QStringLiteral("--profile"), GsmToolProfile("gsm-rf-older"), QStringLiteral("pages")}), 0)
        << pages.ErrorOutput().toStdString();
    EXPECT_TRUE(pages.Output().startsWith(QStringLiteral(
        "CGsmAfcDockWidget\nCGsmAfcDacSweepDockWidget\nCGsmCrystalAfcDockWidget\nCGsmPmDockWidget\n")))
        << pages.Output().toStdString();
    EXPECT_FALSE(pages.Output().contains(QStringLiteral("CGsmMultiSlotTxDockWidget")));

    CProgramRun run(QStringLiteral("quil-gsm-core"));
    const QString values = QStringLiteral(
        "\"request\":{\"group1\":{\"memberValue\":{\"band\":\"PCS1900\",\"arfcn\":\"600\","
        "\"gain\":\"40\",\"afc\":\"4000\",\"testCount\":\"10\",\"contSineWave\":\"false\","
        "\"minAfc\":\"4000\",\"maxAfc\":\"4100\",\"stepAfc\":\"100\"}}}");
    // The AFC Control page's places for the two measurements.
    QString shown;
    for (const char* member : {"afcDac", "fbDetection", "freqError", "deviation"})
        for (const char* column : {"1", "2"})
            shown += QStringLiteral("%1\"%2%3\":{\"trait\":{\"defaultValue\":\"NA\"}}")
                         .arg(shown.isEmpty() ? QString() : QStringLiteral(","), QLatin1String(member), QLatin1String(column));
    const QString request = run.WriteFile(
        QStringLiteral("afc.json"), QStringLiteral("{\"cmdIf\":{") + values +
                                        QStringLiteral(",\"response\":{\"group2\":{\"memberProperty\":{") + shown +
                                        QStringLiteral("}}}}}"));
    // A request without them: the measurement has nowhere to go.
    const QString bare = run.WriteFile(QStringLiteral("bare.json"), QStringLiteral("{\"cmdIf\":{") + values +
                                                                         QStringLiteral("}}"));
    const QString journal = run.Path(QStringLiteral("calls.log"));
    run.SetEnv(QStringLiteral("QUIL_SIM_JOURNAL"), journal);
    ASSERT_EQ(run.Run({QStringLiteral("--profile"), GsmToolProfile("gsm-rf"), QStringLiteral("--journal"),
                       QStringLiteral("test"), QStringLiteral("AFC Control"), request}),
              0)
        << run.ErrorOutput().toStdString();
    const QString out = run.Output();
    EXPECT_TRUE(out.startsWith(QStringLiteral("code 0\nmessage \nmodel "))) << out.toStdString();
    // PCS1900 is told before the measurement; 4321 - 4000 = 321 steps of 2.5 Hz.
    const int selection = out.indexOf(QStringLiteral("QuilCore_GSM_SetBandSelection 0"));
    const int afc = out.indexOf(QStringLiteral("QuilCore_GSM_AfcTest 0"));
    EXPECT_GE(selection, 0) << out.toStdString();
    EXPECT_GT(afc, selection) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("band=PCS1900"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\\\"freqError1\\\"")) || out.contains(QStringLiteral("803")))
        << out.toStdString();
    QFile file(journal);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("QuilCore_GSM_AfcTest 0"));

    struct SCase {
        QStringList args;
        int exit;
        const char* output;  // a line the output holds
    };
    const SCase cases[] = {
        {{QStringLiteral("op"), QStringLiteral("sweep"), request}, 0, "message Finish all AFC DAC sweep testing."},
        {{QStringLiteral("op"), QStringLiteral("evaluate"), request}, 1, "code 204"},
        {{QStringLiteral("test"), QStringLiteral("Bogus"), request}, 1, "code 2"},
        {{QStringLiteral("test"), QStringLiteral("AFC Control"), bare}, 1, "message Update Failed: AFC DAC 2\n"},
        {{QStringLiteral("model"), QStringLiteral("Crystal AFC Control")}, 0, "Crystal Afc Control"},
        {{QStringLiteral("stop")}, 0, "code 0"},
        {{QStringLiteral("op"), QStringLiteral("bogus"), request}, 2, ""},
        {{QStringLiteral("test"), QStringLiteral("AFC Control"), run.Path(QStringLiteral("missing.json"))}, 2, ""},
    };
    for (const SCase& c : cases) {
        CProgramRun each(QStringLiteral("quil-gsm-core"));
        QStringList args{QStringLiteral("--profile"), GsmToolProfile("gsm-rf"), QStringLiteral("--journal")};
        args << c.args;
        EXPECT_EQ(each.Run(args), c.exit) << c.args.join(QLatin1Char(' ')).toStdString() << each.Output().toStdString()
                                          << each.ErrorOutput().toStdString();
        EXPECT_TRUE(each.Output().contains(QLatin1String(c.output)))
            << c.args.join(QLatin1Char(' ')).toStdString() << "\n" << each.Output().toStdString();
    }

    // A halt that fails is the stop's answer, with its reason; the stop is still sent.
    CProgramRun halted(QStringLiteral("quil-gsm-core"));
    halted.SetEnv(QStringLiteral("QUIL_SIM_FAULTS"), QStringLiteral("QuilCore_GSM_TestHalt=5"));
    EXPECT_EQ(halted.Run({QStringLiteral("--profile"), GsmToolProfile("gsm-rf"), QStringLiteral("--journal"),
                          QStringLiteral("stop")}),
              1)
        << halted.Output().toStdString();
    EXPECT_TRUE(halted.Output().contains(QStringLiteral("\nmessage Halt the test failed: QUIL_RESULT = ")))
        << halted.Output().toStdString();
    EXPECT_TRUE(halted.Output().contains(QStringLiteral("QuilCore_GSM_TestStop 0"))) << halted.Output().toStdString();
}

}  // namespace
