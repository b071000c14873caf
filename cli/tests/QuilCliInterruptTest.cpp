// The console program interrupted as a user does, with Ctrl-C or SIGTERM while a device call of
// the example setting files hangs: the call ends, the flow stops (nothing more is written), the
// target is disconnected, one line says what was done and what was not, and the exit status is
// 128 plus the signal. The signal is sent once the journal shows the calls before the one that
// hangs.
#include <csignal>
#include <algorithm>
#include <map>
#include <vector>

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
    // The signal comes once the call hangs (the target notes it in its journal file); the
    // program's output is taken in meanwhile (a full pipe would stop it).
    ASSERT_TRUE(QuilWaitFor(
        [&] {
            run.WaitForOutput(QStringLiteral("\x01"), 20);
            return JournalLines(run).contains(QStringLiteral("# %1 hangs").arg(hanging));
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
              SIGINT, "Interrupted by SIGINT: Modem0Action1 stopped in Write NVRAM \\(9 of [0-9]+ NVRAM records written\\)",
              "nvram-roundtrip-export.xml"},
        // The calibration's second round hangs in the library; the third is not started.
        SCase{"CalibrationInterrupted", "calibration-run.ini",
              {"calibration/lte-flow.cfg", "calibration/radio-tester.ini", "calibration/lte-items.ini"}, "",
              "QUILCalibrationLibrary_Start", 2, SIGINT, "Interrupted by SIGINT: calibration stopped", ""}),
    [](const ::testing::TestParamInfo<SCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A signal at a moment taken from the journal of a clean run of the example: just before or
// just after the n-th call of one function (the simulated target raises it there, so no timed
// wait decides the moment). Afterwards every output file is the one that was there before or
// the clean run's whole new one, the interrupted line says which, and the journal shows nothing
// started after the signal: the run's calls after it are the clean run's next calls (those of
// the item or record under way, when a signal leaves it to end) and then the disconnect.
struct SOutput {
    const char* file;     // in the run's folder
    const char* step;     // the step that writes it
    const char* action;   // its action
};

struct SMomentCase {
    const char* name;
    const char* example;
    QStringList beside;
    const char* profile;
    std::vector<SOutput> outputs;
    // The first call of the run's closing (the calibration flow's log restore, the disconnect).
    const char* closing;
    // Calls that end what began before the signal (an integrity record's close).
    QStringList closers;
    // A call the journalled ones run inside of; empty: none.
    const char* enclosing;
    // The calls that each write or read one record: a stop ends the flow at the next record.
    // Empty where an item is many calls (the rest of the item under way then runs).
    QStringList recordCalls;
};

struct SJournalCall {
    QString function;
    QString result;
    QString call;  // "<function> <result>"
};

std::vector<SJournalCall> ReadCalls(const CProgramRun& run)
{
    // "<function> <result> <detail>"; a calibration item's name holds blanks.
    static const QRegularExpression kLine(QStringLiteral("^(.+?) (-?\\d+)(?: |$)"));
    std::vector<SJournalCall> calls;
    for (const QString& line : JournalLines(run)) {
        const QRegularExpressionMatch m = kLine.match(line);
        // A signal's cancel is journalled as it returns, before or after the call it came at.
        if (!m.hasMatch() || m.captured(1).endsWith(QLatin1String("CancelAllBlockingCall")))
            continue;
        // The details name each run's own folders: a call is its function and result.
        calls.push_back({m.captured(1), m.captured(2), m.captured(1) + QLatin1Char(' ') + m.captured(2)});
    }
    return calls;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Where the run's closing calls begin: the last call of `first` (with the same calls right
// before it), the flow's work all done before it.
int ClosingStart(const std::vector<SJournalCall>& calls, const QString& first)
{
    int last = -1;
    for (int i = 0; i < static_cast<int>(calls.size()); ++i)
        if (calls[static_cast<std::size_t>(i)].function == first)
            last = i;
    while (last > 0 && calls[static_cast<std::size_t>(last - 1)].function == first)
        --last;
    return last;
}

// The call each step of the examples begins with: its modem database from the target.
constexpr char kStepCall[] = "QuilConn_GetTargetNvDatabaseFile";

// The actions of a step in the order they run.
const QStringList kActions = {"Load DB",          "Write IMEI",        "Write MEID",      "Write calibration file",
                              "Upload and save calibration data", "Init NVRAM", "Import NVRAM file",
                              "Write NVRAM",      "Read NVRAM",        "Export NVRAM file", "Unit test",
                              "Dump ram disk"};

// Whether the interrupted line says that `action` of `step` ran to its end.
bool SaysWritten(const QString& line, const QString& step, const QString& action)
{
    if (QRegularExpression(QStringLiteral("done: ([^;]*, )?%1(, |;|$)").arg(step)).match(line).hasMatch() ||
        line.contains(step + QStringLiteral(" stopped after its last action")))
        return true;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("%1 stopped (in|after|before) ([A-Za-z ]+?)( \\(|;|$)").arg(step)).match(line);
    if (!m.hasMatch())
        return false;
    const int at = kActions.indexOf(m.captured(2));
    const int mine = kActions.indexOf(action);
    return at > mine || (at == mine && m.captured(1) == QLatin1String("after"));
}

struct SMoment {
    int index;  // in the clean journal
    bool after;
    int signal;
    bool atExit = false;  // armed by the call, raised once the program's main has returned
};

class QuilCliStopMoment : public ::testing::TestWithParam<SMomentCase> {};

// A run of the case's example on a handset kept in memory, its calls journalled; with
// `withEarlierFiles` each output already holds an earlier file. The setting file's path.
QString PrepareMoment(CProgramRun& run, const SMomentCase& c, bool withEarlierFiles)
{
    run.KeepStateInMemory();
    if (*c.profile != '\0')
        run.SetEnv("QUIL_SIM_PROFILE", Example(QStringLiteral("profiles/%1.ini").arg(QLatin1String(c.profile))));
    run.SetEnv("QUIL_SIM_JOURNAL", run.Path(QStringLiteral("journal.log")));
    for (const SOutput& output : withEarlierFiles ? c.outputs : decltype(c.outputs){})
        run.WriteFile(QLatin1String(output.file), QStringLiteral("; the earlier file\n"));
    return CopyExample(run, QLatin1String(c.example), c.beside);
}

// What a clean run of the case's example (its outputs holding earlier files before it) leaves: its
// calls and each output's whole new file. Both tests of a case start from it, so it is made once
// per case in the test program; the earlier files are no device calls and are replaced whole.
struct SCleanRun {
    int exit = -1;
    QString output;
    std::vector<SJournalCall> calls;
    std::map<QString, QByteArray> whole;
};

const SCleanRun& CleanRun(const SMomentCase& c)
{
    static std::map<std::string, SCleanRun> made;
    const auto found = made.find(c.name);
    if (found != made.end())
        return found->second;
    SCleanRun& clean = made[c.name];
    CProgramRun run;
    clean.exit = run.Run({"-i", PrepareMoment(run, c, true)});
    clean.output = run.Output();
    clean.calls = ReadCalls(run);
    for (const SOutput& output : c.outputs)
        clean.whole[QLatin1String(output.file)] = ReadBytes(run.Path(QLatin1String(output.file)));
    return clean;
}

TEST_P(QuilCliStopMoment, LeavesEachFileEarlierOrWholeAndStartsNothingAfterTheSignal)
{
    const SMomentCase& c = GetParam();
    auto prepare = [&](CProgramRun& run) { return PrepareMoment(run, c, true); };

    const SCleanRun& clean = CleanRun(c);
    ASSERT_EQ(clean.exit, 0) << clean.output.toStdString();
    const std::vector<SJournalCall>& calls = clean.calls;
    std::map<QString, QByteArray> whole = clean.whole;
    for (const SOutput& output : c.outputs)
        ASSERT_NE(whole[QLatin1String(output.file)], QByteArray("; the earlier file\n")) << output.file;

    // The moments: the calls between the connect and the disconnect, every one before and after
    // with QUIL_TEST_STOP_MOMENTS_FULL=1 (every n-th with =n), else a spread that meets every phase.
    int first = 0;
    while (first < static_cast<int>(calls.size()) && calls[static_cast<std::size_t>(first)].function != QLatin1String("QuilConn_Connect"))
        ++first;
    ++first;
    const int end = ClosingStart(calls, QLatin1String(c.closing));
    ASSERT_LT(first, end);
    // The NVRAM database's node calls are the library's own look-ups, no calls of the handset.
    std::vector<int> at;
    for (int i = first; i < end; ++i)
        if (!calls[static_cast<std::size_t>(i)].function.startsWith(QLatin1String("QuilCore_NvDb_")))
            at.push_back(i);
    ASSERT_FALSE(at.empty());
    std::vector<SMoment> moments;
    // QUIL_TEST_STOP_MOMENTS_FULL=n: every n-th call, before and after (1: every call).
    const int stride = qEnvironmentVariableIntValue("QUIL_TEST_STOP_MOMENTS_FULL");
    if (stride >= 1) {
        for (std::size_t j = 0; j < at.size(); j += static_cast<std::size_t>(stride)) {
            const int i = at[j];
            moments.push_back({i, false, (i % 2) != 0 ? SIGINT : SIGTERM});
            moments.push_back({i, true, (i % 2) == 0 ? SIGINT : SIGTERM});
        }
    } else {
        // The spread meets every phase: the middle of each step (from one modem-database load to
        // the next) or, where records are written and read one call each, of each run of record
        // calls (an NVRAM import, write, read), and the run's last work call (where the steps
        // are the phases).
        std::vector<std::size_t> starts{0};
        QString lastRecordCall;
        for (std::size_t j = 1; j < at.size(); ++j) {
            const QString& function = calls[static_cast<std::size_t>(at[j])].function;
            const bool step = c.recordCalls.isEmpty() && function == QLatin1String(kStepCall);
            const bool records = c.recordCalls.contains(function) && function != lastRecordCall;
            if (c.recordCalls.contains(function))
                lastRecordCall = function;
            if (step || records)
                starts.push_back(j);
        }
        starts.push_back(at.size());
        std::vector<std::size_t> picks;
        for (std::size_t p = c.recordCalls.isEmpty() ? 0 : 1; p + 1 < starts.size(); ++p)
            picks.push_back((starts[p] + starts[p + 1]) / 2);
        if (c.recordCalls.isEmpty())
            picks.push_back(at.size() - 1);
        std::sort(picks.begin(), picks.end());
        picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
        for (std::size_t k = 0; k < picks.size(); ++k)
            moments.push_back({at[picks[k]], (k % 2) == 1, (k % 3) == 2 ? SIGTERM : SIGINT});
    }

    for (const SMoment& m : moments) {
        const SJournalCall& at = calls[static_cast<std::size_t>(m.index)];
        int nth = 0;
        for (int i = 0; i <= m.index; ++i)
            nth += calls[static_cast<std::size_t>(i)].function == at.function;
        const QString where = QStringLiteral("%1 the call %2 of %3 (journal entry %4)")
                                  .arg(m.after ? QStringLiteral("after") : QStringLiteral("before"))
                                  .arg(nth)
                                  .arg(at.function)
                                  .arg(m.index + 1);
        SCOPED_TRACE(where.toStdString());
        CProgramRun run;
        const QString setting = prepare(run);
        run.SetEnv("QUIL_SIM_FAULTS", QStringLiteral("%1=%2:%3@%4")
                                          .arg(at.function, m.after ? QStringLiteral("raise-after") : QStringLiteral("raise"),
                                               m.signal == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGTERM"))
                                          .arg(nth));
        EXPECT_EQ(run.Run({"-i", setting}), 128 + m.signal) << run.Output().toStdString();
        const QString output = run.Output();
        ASSERT_EQ(output.count(QStringLiteral("Interrupted by ")), 1) << output.toStdString();
        const QString line =
            output.mid(output.indexOf(QStringLiteral("Interrupted by "))).section(QLatin1Char('\n'), 0, 0);

        // Each file is the earlier one or the whole new one, and the line says which.
        for (const SOutput& o : c.outputs) {
            const QByteArray bytes = ReadBytes(run.Path(QLatin1String(o.file)));
            const bool earlier = bytes == QByteArray("; the earlier file\n");
            EXPECT_TRUE(earlier || bytes == whole[QLatin1String(o.file)]) << o.file << "\n" << line.toStdString();
            const bool saidWritten = SaysWritten(line, QLatin1String(o.step), QLatin1String(o.action));
            EXPECT_EQ(saidWritten, !earlier) << o.file << "\n" << line.toStdString();
        }

        // Nothing started after the signal: the calls after it are the clean run's next ones,
        // then the disconnect's.
        std::vector<SJournalCall> after;
        {
            const std::vector<SJournalCall> got = ReadCalls(run);
            int n = 0;
            int stop = -1;
            for (int i = 0; i < static_cast<int>(got.size()) && stop < 0; ++i)
                if (got[static_cast<std::size_t>(i)].function == at.function && ++n == nth)
                    stop = i;
            ASSERT_GE(stop, 0);
            for (int i = 0; i < stop; ++i)
                ASSERT_EQ(got[static_cast<std::size_t>(i)].call, calls[static_cast<std::size_t>(i)].call);
            after.assign(got.begin() + stop + 1, got.end());
        }
        std::size_t same = 0;
        while (same < after.size() && m.index + 1 + static_cast<int>(same) < end &&
               after[same].call == calls[static_cast<std::size_t>(m.index) + 1 + same].call)
            ++same;
        // The database's own tear-down (its handles closed as the program ends) and the
        // cancels are no device calls of the flow.
        auto flowCall = [](const QString& function) {
            return !function.startsWith(QLatin1String("QuilCore_NvDb_")) &&
                   !function.endsWith(QLatin1String("CancelAllBlockingCall"));
        };
        QStringList rest;
        for (std::size_t i = same; i < after.size(); ++i)
            if (flowCall(after[i].function))
                rest << after[i].function;
        QStringList disconnect;
        for (std::size_t i = static_cast<std::size_t>(end); i < calls.size(); ++i)
            if (flowCall(calls[i].function))
                disconnect << calls[i].function;
        // What follows is the closing only: its calls (those a flow cut short leaves out
        // included) and what ends a record begun before the signal, and the disconnect last.
        // A call the signal came inside of (the round the calibration items run in) is journalled
        // as it returns, after them: once, first.
        if (*c.enclosing != '\0' && !rest.isEmpty() && rest.first() == QLatin1String(c.enclosing))
            rest.removeFirst();
        QStringList closers = disconnect + c.closers;
        for (const QString& function : rest)
            EXPECT_TRUE(closers.contains(function)) << function.toStdString() << " after the signal; went on with " << same
                                                     << " calls of the clean run: " << rest.join(QLatin1Char(' ')).toStdString();
        const int disconnectAt = disconnect.lastIndexOf(QStringLiteral("QuilConn_Disconnect"));
        EXPECT_EQ(rest.mid(rest.lastIndexOf(QStringLiteral("QuilConn_Disconnect"))), disconnect.mid(disconnectAt))
            << rest.join(QLatin1Char(' ')).toStdString();
        // A record is written or read by one call (with the look-ups before it): at most the
        // record under way ends after the signal, the one whose call it came at or before.
        if (!c.recordCalls.isEmpty()) {
            int records = c.recordCalls.contains(at.function) ? 1 : 0;
            for (std::size_t i = 0; i < same; ++i)
                records += c.recordCalls.contains(after[i].function) ? 1 : 0;
            EXPECT_LE(records, 1) << "went on with " << same << " calls of the clean run";
        }
    }
}

// A signal that lands once the work is over, during the disconnect or after it: the run still
// ends with the signal's code, one line says what was done and when the signal came, and every
// file the run wrote is whole (each output held an earlier file, as in the clean run both tests
// start from).
TEST_P(QuilCliStopMoment, ASignalInOrAfterTheDisconnectEndsWithItsCodeAndSaysSo)
{
    const SMomentCase& c = GetParam();
    auto prepare = [&](CProgramRun& run) { return PrepareMoment(run, c, true); };
    const SCleanRun& clean = CleanRun(c);
    ASSERT_EQ(clean.exit, 0) << clean.output.toStdString();
    const std::vector<SJournalCall>& calls = clean.calls;
    std::map<QString, QByteArray> whole = clean.whole;
    const int disconnect = ClosingStart(calls, QStringLiteral("QuilConn_Disconnect"));
    ASSERT_GT(disconnect, 0);
    // The calls from the disconnect on (the NVRAM database's node calls are the library's own
    // look-ups, no calls of the handset): just before the first (in the disconnect) and just
    // after the last (after it), and with QUIL_TEST_STOP_MOMENTS_FULL set before and after each.
    std::vector<int> closing;
    for (int i = disconnect; i < static_cast<int>(calls.size()); ++i)
        if (!calls[static_cast<std::size_t>(i)].function.startsWith(QLatin1String("QuilCore_NvDb_")))
            closing.push_back(i);
    ASSERT_FALSE(closing.empty());
    std::vector<SMoment> moments;
    if (qEnvironmentVariableIntValue("QUIL_TEST_STOP_MOMENTS_FULL") >= 1) {
        for (const int i : closing) {
            moments.push_back({i, false, moments.size() % 2 == 0 ? SIGINT : SIGTERM});
            moments.push_back({i, true, moments.size() % 2 == 0 ? SIGINT : SIGTERM});
        }
    } else {
        moments.push_back({closing.front(), false, SIGINT});
        moments.push_back({closing.back(), true, SIGTERM});
    }
    // The last moment there is: as the process ends, after everything the program looks at.
    moments.push_back({closing.back(), true, SIGINT, true});
    for (const SMoment& m : moments) {
        const int i = m.index;
        const SJournalCall& at = calls[static_cast<std::size_t>(i)];
        int nth = 0;
        for (int j = 0; j <= i; ++j)
            nth += calls[static_cast<std::size_t>(j)].function == at.function;
        {
            const bool after = m.after;
            const int signal = m.signal;
            const QString how = m.atExit ? QStringLiteral("raise-at-exit")
                                : after    ? QStringLiteral("raise-after")
                                           : QStringLiteral("raise");
            SCOPED_TRACE(QStringLiteral("%1 at the call %2 of %3").arg(how).arg(nth).arg(at.function).toStdString());
            CProgramRun run;
            const QString setting = prepare(run);
            run.SetEnv("QUIL_SIM_FAULTS", QStringLiteral("%1=%2:%3@%4")
                                              .arg(at.function, how,
                                                   signal == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGTERM"))
                                              .arg(nth));
            EXPECT_EQ(run.Run({"-i", setting}), 128 + signal) << run.Output().toStdString();
            const QString output = run.Output();
            const QString name = signal == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGTERM");
            EXPECT_EQ(output.count(QStringLiteral("Interrupted by ") + name + QStringLiteral(": ")), 1) << output.toStdString();
            const bool said =
                output.contains(QRegularExpression(QStringLiteral("Interrupted by [A-Z]+: .*came (in|after) the disconnect\n")));
            EXPECT_TRUE(said) << output.toStdString();
            for (const SOutput& o : c.outputs)
                EXPECT_EQ(ReadBytes(run.Path(QLatin1String(o.file))), whole[QLatin1String(o.file)]) << o.file;
        }
    }
}

// A signal in the middle of a back-up's upload (its step's middle call, taken from a clean run's
// journal) leaves items unread: the step goes on to no save. It says the back-up file was left as
// it was, and the file is the earlier one.
TEST(QuilCliStopInUpload, TheBackupGoesOnToNoSave)
{
    auto prepare = [&](CProgramRun& run) {
        run.KeepStateInMemory();
        run.SetEnv("QUIL_SIM_PROFILE", Example(QStringLiteral("profiles/world-mode.ini")));
        run.SetEnv("QUIL_SIM_JOURNAL", run.Path(QStringLiteral("journal.log")));
        run.WriteFile(QStringLiteral("backup-md0.ini"), QStringLiteral("; the earlier file\n"));
        return CopyExample(run, QStringLiteral("backup-restore.ini"), {});
    };
    CProgramRun clean;
    ASSERT_EQ(clean.Run({"-i", prepare(clean)}), 0) << clean.Output().toStdString();
    EXPECT_EQ(clean.Output().count(QStringLiteral("Start writing the data to file")), 2) << clean.Output().toStdString();
    // The first step's calls: from its database load to the next step's.
    const std::vector<SJournalCall> calls = ReadCalls(clean);
    std::vector<int> steps;
    for (int i = 0; i < static_cast<int>(calls.size()); ++i)
        if (calls[static_cast<std::size_t>(i)].function == QLatin1String(kStepCall))
            steps.push_back(i);
    ASSERT_GE(steps.size(), 2u);
    const int middle = (steps[0] + steps[1]) / 2;
    const SJournalCall& at = calls[static_cast<std::size_t>(middle)];
    int nth = 0;
    for (int i = 0; i <= middle; ++i)
        nth += calls[static_cast<std::size_t>(i)].function == at.function;
    SCOPED_TRACE(QStringLiteral("%1 call %2").arg(at.function).arg(nth).toStdString());

    CProgramRun run;
    const QString setting = prepare(run);
    run.SetEnv("QUIL_SIM_FAULTS", QStringLiteral("%1=raise:SIGINT@%2").arg(at.function).arg(nth));
    EXPECT_EQ(run.Run({"-i", setting}), 128 + SIGINT) << run.Output().toStdString();
    const QString output = run.Output();
    EXPECT_FALSE(output.contains(QStringLiteral("Start writing the data to file"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("was left as it was"))) << output.toStdString();
    EXPECT_EQ(ReadBytes(run.Path(QStringLiteral("backup-md0.ini"))), QByteArray("; the earlier file\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, QuilCliStopMoment,
    ::testing::Values(
        SMomentCase{"BackupRestore", "backup-restore.ini", {}, "world-mode",
                    {{"backup-md0.ini", "Modem1Action1", "Upload and save calibration data"},
                     {"backup-md1.ini", "Modem2Action1", "Upload and save calibration data"}},
                    "QuilConn_Disconnect",
                    {},
                    "",
                    {}},
        SMomentCase{"NvramImportWriteReadExport", "nvram-roundtrip.ini", {"nvram/default.xml"}, "",
                    {{"nvram-roundtrip-export.xml", "Modem0Action1", "Export NVRAM file"}},
                    "QuilConn_Disconnect",
                    {},
                    "",
                    {"QuilCore_NVRAM_Write_r", "QuilCore_NVRAM_Read_r"}},
        SMomentCase{"Calibration", "calibration-run.ini",
                    {"calibration/lte-flow.cfg", "calibration/radio-tester.ini", "calibration/lte-items.ini"}, "",
                    {},
                    "QuilConn_ControlMDLogger",
                    {"QuilCore_IsFunctionSupported", "QUIL_MISC_CalDataIntegrity_StopRec_Ex_r"},
                    "QUILCalibrationLibrary_Start",
                    {}}),
    [](const ::testing::TestParamInfo<SMomentCase>& info) { return std::string(info.param.name); });

}  // namespace
