// The console program interrupted as a user does, with Ctrl-C or SIGTERM while a device call of
// the example setting files hangs: the call ends, the flow stops (nothing more is written), the
// target is disconnected, one line says what was done and what was not, and the exit status is
// 128 plus the signal. The signal is sent once the journal shows the calls before the one that
// hangs.
#include <csignal>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

QString Example(const QString& relative)
{
    return QString::fromUtf8(quiltest::SourceDir()) + QStringLiteral("/examples/") + relative;
}

// The example's setting file in the run's folder, its tool log and outputs kept there too, with
// the files it reads beside it.
QString CopyExample(const CProgramRun& run, const QString& name, const QStringList& beside)
{
    QFile file(Example(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QRegularExpression("^ToolLogPath\\s*=.*$", QRegularExpression::MultilineOption), "ToolLogPath = logs");
    text.replace(QStringLiteral("../build/"), QString());
    for (const QString& relative : beside) {
        QFile source(Example(relative));
        EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << relative.toStdString();
        run.WriteFile(relative, QString::fromUtf8(source.readAll()));
    }
    return run.WriteFile(name, text);
}

// The journal's lines so far, "<function> <result> <detail>".
QStringList JournalLines(const CProgramRun& run)
{
    QFile file(run.Path(QStringLiteral("journal.log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int CountCalls(const QStringList& lines, const QString& function)
{
    int count = 0;
    for (const QString& line : lines)
        count += line.startsWith(function + QLatin1Char(' '));
    return count;
}

struct SCase {
    const char* name;
    const char* example;
    QStringList beside;     // files of the examples folder the setting file reads
    const char* profile;    // of examples/profiles; empty: the built-in handset
    const char* hanging;    // the call that hangs from its `from`-th call on
    int from;
    int signal;
    const char* line;       // the interrupted line (a pattern)
    const char* output;     // a file the rest of the run would have written; empty: none
};

class QuilCliInterrupt : public ::testing::TestWithParam<SCase> {};

TEST_P(QuilCliInterrupt, EndsTheCallStopsTheFlowDisconnectsAndSaysWhatWasDone)
{
    const SCase& c = GetParam();
    CProgramRun run;
    run.KeepStateInMemory();
    if (*c.profile != '\0')
        run.SetEnv("QUIL_SIM_PROFILE", Example(QStringLiteral("profiles/%1.ini").arg(QLatin1String(c.profile))));
    run.SetEnv("QUIL_SIM_FAULTS", QStringLiteral("%1=block@%2").arg(QLatin1String(c.hanging)).arg(c.from));
    run.SetEnv("QUIL_SIM_JOURNAL", run.Path(QStringLiteral("journal.log")));
    const QString setting = CopyExample(run, QLatin1String(c.example), c.beside);
    run.Start({"-i", setting});
    const QString hanging = QLatin1String(c.hanging);
    // The program's output is taken in meanwhile (a full pipe would stop it).
    ASSERT_TRUE(QuilWaitFor(
        [&] {
            run.WaitForOutput(QStringLiteral("\x01"), 20);
            return CountCalls(JournalLines(run), hanging) >= c.from - 1;
        },
        120000))
        << run.Output().toStdString();
    run.Signal(c.signal);
    const int exit = run.Finish();
    EXPECT_EQ(exit, 128 + c.signal) << run.Output().toStdString();

    const QString output = run.Output();
    const QRegularExpression line(QStringLiteral("^%1$").arg(QLatin1String(c.line)), QRegularExpression::MultilineOption);
    EXPECT_TRUE(line.match(output).hasMatch()) << output.toStdString();
    EXPECT_EQ(output.count(QStringLiteral("Interrupted by ")), 1);
    // The interrupted line comes before the disconnect, which succeeds.
    const int interrupted = output.indexOf(QStringLiteral("Interrupted by "));
    EXPECT_GT(output.indexOf(QStringLiteral("DisConnect target success"), interrupted), interrupted);

    // The hanging call was cancelled; after it the flow sent no call of its kind that went
    // through, and the target was disconnected.
    const QStringList calls = JournalLines(run);
    int cancelled = -1;
    for (int i = 0; i < calls.size() && cancelled < 0; ++i)
        if (calls[i].startsWith(hanging + QStringLiteral(" 6 ")))
            cancelled = i;
    ASSERT_GE(cancelled, 0) << calls.join('\n').toStdString();
    // (The cancel and the call it ends are journalled as each returns, in either order.)
    EXPECT_EQ(calls.filter(QRegularExpression(QStringLiteral("^QuilConn_CancelAllBlockingCall 0 released=1"))).size(), 1)
        << calls.mid(cancelled - 5, 10).join(QLatin1Char('\n')).toStdString();
    const QStringList after = calls.mid(cancelled + 1);
    EXPECT_TRUE(after.filter(QRegularExpression(QStringLiteral("^%1 0").arg(hanging))).isEmpty())
        << after.join('\n').toStdString();
    EXPECT_EQ(after.filter(QRegularExpression(QStringLiteral("^QuilConn_Disconnect 0"))).size(), 1)
        << after.join('\n').toStdString();
    if (*c.output != '\0')
        EXPECT_FALSE(QFileInfo::exists(run.Path(QLatin1String(c.output)))) << c.output;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, QuilCliInterrupt,
    ::testing::Values(
        // The back-up of modem 0 is done, its restore hangs at its 30th field: the IMEI records
        // are written, the barcode is cut off, the rest and the second modem's steps are not run.
        SCase{"RestoreInterrupted", "backup-restore.ini", {}, "world-mode", "QuilCore_NVRAM_WriteField", 30, SIGINT,
              "Interrupted by SIGINT: done: Modem1Action1; Modem1Action2 stopped in Write calibration file \\(written: "
              "General Item \\[IMEI\\]; cut off: General Item \\[Barcode\\]; not written: General Item \\[GPS Co-Clock\\]"
              ", .*\\); not run: Modem2Action1, Modem2Action2",
              "backup-md1.ini"},
        SCase{"RestoreTerminated", "backup-restore.ini", {}, "world-mode", "QuilCore_NVRAM_WriteField", 30, SIGTERM,
              "Interrupted by SIGTERM: done: Modem1Action1; Modem1Action2 stopped in Write calibration file \\(written: "
              "General Item \\[IMEI\\]; cut off: .*\\); not run: Modem2Action1, Modem2Action2",
              "backup-md1.ini"},
        // The imported records are written one by one: the tenth hangs; nothing is read or
        // exported after it.
        SCase{"NvramImportInterrupted", "nvram-roundtrip.ini", {"nvram/default.xml"}, "", "QuilCore_NVRAM_Write_r", 10,
              SIGINT, "Interrupted by SIGINT: Modem0Action1 stopped in Write NVRAM \\(9 NVRAM records written\\)",
              "nvram-roundtrip-export.xml"},
        // The calibration's second round hangs in the library; the third is not started.
        SCase{"CalibrationInterrupted", "calibration-run.ini",
              {"calibration/lte-flow.cfg", "calibration/radio-tester.ini", "calibration/lte-items.ini"}, "",
              "QUILCalibrationLibrary_Start", 2, SIGINT, "Interrupted by SIGINT: calibration stopped", ""}),
    [](const ::testing::TestParamInfo<SCase>& info) { return std::string(info.param.name); });

}  // namespace
