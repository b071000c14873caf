// The window's work of every page's Read, first and later: each radio bench on each example
// handset of examples/profiles/ it serves, every page it builds with a Read (from its core's page
// table), read twice in a row (read-pages, twice) in QuilHost with --read-work. What is measured is
// the GUI thread's work from the Read's answer until the page is shown and the window idle (the
// fill, every layout and paint that follows it), each timer's turn apart (the page's package of
// the fill, a turn of the event loop of its own), counted in instructions under valgrind's
// callgrind, so that a machine's load does not change the figure. Beside it, a bare window's
// frame counted the same way: a window of 1280 x 720 whose queued call changes a label and
// repaints the window.
//
// A count is brought to milliseconds of this machine by the instructions a millisecond of the
// bare frame's own work takes here (its count over its processor time, the least of many frames
// run without valgrind); a plain arithmetic loop's rate is printed beside it. Every Read's work
// until shown, and each of its timer's turns, holds within one frame (16 ms); the program exits 0
// when all do, 1 otherwise or when a window could not be measured, 2 on a bad command line.
//
//   bench_read_frame [--jobs N] [--plugin NAME]... [--profile NAME]... [--every] [--native]
//                    [--instructions-per-ms MILLIONS]
//
// --instructions-per-ms takes the conversion a quiet moment of the machine measured (the bench
// README's) in place of this run's own, whose least bare frame a busy machine lengthens.
// --native measures the same without valgrind, in processor time (a figure the machine's load
// changes: a quick look, and the smoke run of the tests).
#include "CHostApplication.h"
#include "CHostReadWork.h"
#include "CHostStallProbe.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <valgrind/callgrind.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <numeric>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr double kFrameMs = 16.0;
// The bare window's frames counted under callgrind and timed without it.
constexpr int kCountedBareFrames = 15;
constexpr int kTimedBareFrames = 400;
constexpr long kPlainLoopTurns = 20000000;
constexpr int kHostTimeoutMs = 900000;

struct SOptions {
    int jobs = 4;
    QStringList plugins;   // empty: every radio bench
    QStringList profiles;  // empty: every example handset
    bool every = false;    // every Read's line, not only the worst and each page class's longest
    bool native = false;
    double perMs = 0;      // > 0: instructions a millisecond given, in place of the bare frame's here
};

// One Read's work until shown and its longest timer's turn: instructions, or (native)
// microseconds of processor time.
struct SRead {
    QString plugin;
    QString profile;
    QString page;
    bool isFirst = true;
    double shown = 0;
    double turn = 0;
};

// A window to measure: a plug-in on a handset, with its pages that have a Read.
struct SWindow {
    QString plugin;
    QString profile;
    QStringList readPages;
};

QString Host()
{
    return QString::fromUtf8(quiltest::BinDir()) + QStringLiteral("/QuilHost");
}

// The world of a child: offscreen, the instrument runtime's stand-in, folders of its own, the
// handset's state in memory, no faults.
QProcessEnvironment ChildEnvironment(const QString& folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* key : {"QUIL_SIM_PROFILE", "QUIL_SIM_STATE", "QUIL_SIM_FAULTS", "QT_LOGGING_RULES"})
        env.remove(QString::fromLatin1(key));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUIL_VISA_LIBRARY"), QString::fromUtf8(quiltest::VisaDir()) + QStringLiteral("/libvisa.so"));
    env.insert(QStringLiteral("QUIL_CONFIG_DIR"), folder + QStringLiteral("/config"));
    env.insert(QStringLiteral("QUIL_LOG_ROOT"), folder + QStringLiteral("/logs"));
    return env;
}

QStringList Callgrind(const QString& folder)
{
    return {QStringLiteral("--tool=callgrind"), QStringLiteral("--instr-atstart=no"), QStringLiteral("--collect-atstart=no"),
            QStringLiteral("--callgrind-out-file=") + folder + QStringLiteral("/cg.%p")};
}

// The instructions of the pieces a run's dumps name ("desc: Trigger: Client Request: NAME"), by
// name: a name may end several dumps.
QMap<QString, QList<double>> DumpedPieces(const QString& folder)
{
    QMap<QString, QList<double>> pieces;
    const QString trigger = QStringLiteral("desc: Trigger: Client Request: ");
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("cg.*.*")}, QDir::Files)) {
        QFile dump(file.filePath());
        if (!dump.open(QIODevice::ReadOnly))
            continue;
        QString name;
        double total = -1;
        while (!dump.atEnd() && (name.isEmpty() || total < 0)) {
            const QString line = QString::fromUtf8(dump.readLine()).trimmed();
            if (line.startsWith(trigger))
                name = line.mid(trigger.size());
            else if (line.startsWith(QLatin1String("totals:")) || line.startsWith(QLatin1String("summary:")))
                total = line.section(QLatin1Char(' '), 1, 1).toDouble();
        }
        if (!name.isEmpty() && total >= 0)
            pieces[name].append(total);
    }
    return pieces;
}

double Sum(const QList<double>& values)
{
    return std::accumulate(values.begin(), values.end(), 0.0);
}

double Largest(const QList<double>& values)
{
    return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
}

// A child run of up to `jobs` at once; each ends in `done` with its exit code and output.
class CRuns {
public:
    using Done = std::function<void(int code, const QString& output)>;
    explicit CRuns(int jobs) : m_jobs(std::max(1, jobs)) {}
    void Add(const QString& program, const QStringList& args, const QProcessEnvironment& env, Done done)
    {
        m_queue.push_back({program, args, env, std::move(done)});
    }
    void RunAll()
    {
        QEventLoop loop;
        const auto startMore = [&] {
            while (m_running < m_jobs && !m_queue.empty()) {
                SRun run = m_queue.front();
                m_queue.erase(m_queue.begin());
                auto* process = new QProcess;
                process->setProcessEnvironment(run.env);
                process->setProcessChannelMode(QProcess::MergedChannels);
                ++m_running;
                QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop,
                                 [this, process, run, &loop](int code, QProcess::ExitStatus status) {
                                     run.done(status == QProcess::NormalExit ? code : -1,
                                              QString::fromUtf8(process->readAll()));
                                     process->deleteLater();
                                     --m_running;
                                     if (m_running == 0 && m_queue.empty())
                                         loop.quit();
                                     else
                                         QTimer::singleShot(0, &loop, [] {});
                                 });
                QObject::connect(process, &QProcess::errorOccurred, &loop, [process](QProcess::ProcessError error) {
                    if (error == QProcess::FailedToStart)
                        std::fprintf(stderr, "cannot start %s\n", qPrintable(process->program()));
                });
                process->start(run.program, run.args);
            }
        };
        QTimer more;
        QObject::connect(&more, &QTimer::timeout, &loop, startMore);
        more.start(50);
        startMore();
        if (m_running > 0)
            loop.exec();
    }

private:
    struct SRun {
        QString program;
        QStringList args;
        QProcessEnvironment env;
        Done done;
    };
    int m_jobs;
    int m_running = 0;
    std::vector<SRun> m_queue;
};

QStringList HostArgs(const QString& plugin, const QString& profile, const QStringList& steps)
{
    QStringList args = {QStringLiteral("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QStringLiteral("--open"),       plugin,
                        QStringLiteral("--profile"),    hostrun::ExampleProfile(profile),
                        QStringLiteral("--timeout"),    QString::number(kHostTimeoutMs),
                        QStringLiteral("--wait-init")};
    for (const QString& step : steps)
        args << QStringLiteral("--step") << step;
    return args << QStringLiteral("--quit");
}

// The windows to measure: every plug-in on every handset it serves that builds a page with a
// Read, as list-pages tells (a handset the plug-in declines is left out).
std::vector<SWindow> ListWindows(const SOptions& options, const QString& scratch, QStringList* failures)
{
    std::vector<SWindow> windows;
    CRuns runs(options.jobs);
    const QStringList plugins = options.plugins.isEmpty() ? hostrun::RadioBenches() : options.plugins;
    const QStringList profiles = options.profiles.isEmpty() ? hostrun::ExampleProfileNames() : options.profiles;
    int index = 0;
    for (const QString& plugin : plugins) {
        for (const QString& profile : profiles) {
            const QString folder = scratch + QStringLiteral("/list-%1").arg(index++);
            QDir().mkpath(folder);
            runs.Add(Host(), HostArgs(plugin, profile, {QStringLiteral("list-pages")}), ChildEnvironment(folder),
                     [&windows, failures, plugin, profile](int code, const QString& output) {
                         // 4: the plug-in does not serve the handset.
                         if (code == 4)
                             return;
                         if (code != 0) {
                             failures->append(QStringLiteral("%1 on %2 did not list its pages (exit %3): %4")
                                                  .arg(plugin, profile)
                                                  .arg(code)
                                                  .arg(output.right(400)));
                             return;
                         }
                         SWindow window{plugin, profile, {}};
                         for (const QString& line : output.split(QLatin1Char('\n'))) {
                             const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                             if (words.size() > 2 && words.first() == QLatin1String("Page") &&
                                 std::any_of(words.begin() + 2, words.end(),
                                             [](const QString& w) { return w.startsWith(QLatin1String("Read=")); }))
                                 window.readPages << words.at(1);
                         }
                         if (!window.readPages.isEmpty())
                             windows.push_back(window);
                     });
        }
    }
    runs.RunAll();
    std::sort(windows.begin(), windows.end(), [](const SWindow& a, const SWindow& b) {
        return a.plugin != b.plugin ? a.plugin < b.plugin : a.profile < b.profile;
    });
    return windows;
}

// Every Read of the windows, each window read twice.
std::vector<SRead> MeasureReads(const std::vector<SWindow>& windows, const SOptions& options, const QString& scratch,
                                QStringList* failures, QStringList* passedOver)
{
    std::vector<SRead> reads;
    CRuns runs(options.jobs);
    int index = 0;
    static const QRegularExpression counted(QStringLiteral("^Read work (\\S+): callgrind dumps \"([^\"]+)\""));
    static const QRegularExpression timed(
        QStringLiteral("^Read work (\\S+): ([0-9.]+) ms until shown, ([0-9.]+) ms the longest timer's turn"));
    for (const SWindow& window : windows) {
        const QString folder = scratch + QStringLiteral("/read-%1").arg(index++);
        QDir().mkpath(folder);
        QStringList args = HostArgs(window.plugin, window.profile, {QStringLiteral("read-pages"), QStringLiteral("read-pages")});
        args.insert(args.size() - 1, QStringLiteral("--read-work"));
        QString program = Host();
        if (!options.native) {
            args = Callgrind(folder) + QStringList{Host()} + args;
            program = QStringLiteral("valgrind");
        }
        runs.Add(program, args, ChildEnvironment(folder), [&reads, failures, passedOver, window, folder, &options](int code, const QString& output) {
            const QMap<QString, QList<double>> pieces = options.native ? QMap<QString, QList<double>>() : DumpedPieces(folder);
            QSet<QString> seen;
            int found = 0;
            for (const QString& line : output.split(QLatin1Char('\n'))) {
                const QRegularExpressionMatch match = (options.native ? timed : counted).match(line);
                if (!match.hasMatch())
                    continue;
                SRead read{window.plugin, window.profile, match.captured(1), !seen.contains(match.captured(1))};
                seen.insert(read.page);
                const QString label = match.captured(2);
                if (options.native) {
                    read.shown = match.captured(2).toDouble() * 1000.0;
                    read.turn = match.captured(3).toDouble() * 1000.0;
                } else if (pieces.contains(label + QStringLiteral(" shown"))) {
                    read.shown = Sum(pieces.value(label + QStringLiteral(" shown")));
                    read.turn = Largest(pieces.value(label + QStringLiteral(" turn")));
                } else {
                    failures->append(QStringLiteral("%1 on %2: no dump of %3").arg(window.plugin, window.profile, read.page));
                    continue;
                }
                reads.push_back(read);
                ++found;
            }
            // Every Read read-pages clicked ("Read NAME"; it passes over a Read its page keeps
            // disabled, which no person can click either: those are told).
            static const QRegularExpression clicked(QStringLiteral("^Read \\S+$"), QRegularExpression::MultilineOption);
            const int clicks = int(output.count(clicked));
            if (code != 0 || found != clicks || found == 0)
                failures->append(QStringLiteral("%1 on %2: %3 of %4 Reads measured (exit %5): %6")
                                     .arg(window.plugin, window.profile)
                                     .arg(found)
                                     .arg(clicks)
                                     .arg(code)
                                     .arg(output.right(600)));
            for (const QString& page : window.readPages)
                if (!seen.contains(page))
                    passedOver->append(QStringLiteral("%1 on %2").arg(page, window.profile));
        });
    }
    runs.RunAll();
    return reads;
}

// The bare window's frames, run in this program (--bare-frame N): a window of 1280 x 720 showing a
// label, whose queued call (as an answer comes) sets the label's text and repaints the window,
// measured as a Read's answer is. Prints a line per frame.
int RunBareFrames(int frames)
{
    QMainWindow window;
    auto* label = new QLabel(QStringLiteral("0"));
    window.setCentralWidget(label);
    window.resize(1280, 720);
    window.show();
    bool isBusy = false;
    CHostReadWork work([&isBusy] { return isBusy; });
    for (int frame = 0; frame <= frames; ++frame) {
        QCoreApplication::processEvents();
        isBusy = true;
        work.Arm(QStringLiteral("bare"));
        QMetaObject::invokeMethod(
            label,
            [&, frame] {
                label->setText(QString::number(frame));
                window.update();
                isBusy = false;
            },
            Qt::QueuedConnection);
        const SHostReadWork figures = work.Settle(kHostTimeoutMs);
        // The first frame lays the window out and loads what painting needs: not counted.
        if (frame == 0)
            continue;
        if (!figures.isAnswered)
            return 1;
        if (CHostReadWork::CountsInstructions())
            std::printf("Bare frame: callgrind dumps \"%s\"\n", qPrintable(figures.label));
        else
            std::printf("Bare frame: %lld us\n", static_cast<long long>(figures.shownUs));
    }
    return 0;
}

// A plain loop of additions and multiplications (--plain-loop: counted under callgrind).
__attribute__((noinline)) long PlainLoop(long turns)
{
    long sum = 0;
    for (long i = 0; i < turns; ++i) {
        sum += i * 7 + (sum >> 3);
        asm volatile("" : "+r"(sum));
    }
    return sum;
}

int RunPlainLoop()
{
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
    const long sum = PlainLoop(kPlainLoopTurns);
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT("plain loop");
    CALLGRIND_STOP_INSTRUMENTATION;
    return sum == 42 ? 1 : 0;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The bare frame: its instructions (the median of the counted frames, under callgrind) and its
// processor time (the least of the timed frames, without valgrind), and the plain loop's rate.
struct SBare {
    double instructions = 0;
    double us = 0;
    double loopInstructionsPerMs = 0;
    bool ok = false;
};

SBare MeasureBare(const QString& self, const SOptions& options, const QString& scratch, QStringList* failures)
{
    SBare bare;
    CRuns runs(options.jobs);
    const QString countedFolder = scratch + QStringLiteral("/bare-counted");
    const QString timedFolder = scratch + QStringLiteral("/bare-timed");
    const QString loopFolder = scratch + QStringLiteral("/plain-loop");
    for (const QString& folder : {countedFolder, timedFolder, loopFolder})
        QDir().mkpath(folder);
    std::vector<double> counted;
    std::vector<double> timed;
    if (!options.native) {
        runs.Add(QStringLiteral("valgrind"),
                 Callgrind(countedFolder) + QStringList{self, QStringLiteral("--bare-frame"), QString::number(kCountedBareFrames)},
                 ChildEnvironment(countedFolder), [&](int code, const QString& output) {
                     if (code != 0)
                         failures->append(QStringLiteral("the bare frames under callgrind: exit %1: %2").arg(code).arg(output.right(400)));
                     const QMap<QString, QList<double>> pieces = DumpedPieces(countedFolder);
                     static const QRegularExpression line(QStringLiteral("Bare frame: callgrind dumps \"([^\"]+)\""));
                     auto match = line.globalMatch(output);
                     while (match.hasNext())
                         counted.push_back(Sum(pieces.value(match.next().captured(1) + QStringLiteral(" shown"))));
                 });
        runs.Add(QStringLiteral("valgrind"), Callgrind(loopFolder) + QStringList{self, QStringLiteral("--plain-loop")},
                 ChildEnvironment(loopFolder), [&](int, const QString&) {
                     const double instructions = Sum(DumpedPieces(loopFolder).value(QStringLiteral("plain loop")));
                     // The loop's time without valgrind, the least of a few runs.
                     qint64 leastUs = 0;
                     for (int run = 0; run < 9; ++run) {
                         const qint64 start = CHostStallProbe::ThreadWorkUs();
                         PlainLoop(kPlainLoopTurns);
                         const qint64 us = CHostStallProbe::ThreadWorkUs() - start;
                         leastUs = run == 0 ? us : std::min(leastUs, us);
                     }
                     if (leastUs > 0)
                         bare.loopInstructionsPerMs = instructions / (double(leastUs) / 1e3);
                 });
    }
    runs.Add(self, {QStringLiteral("--bare-frame"), QString::number(kTimedBareFrames)}, ChildEnvironment(timedFolder),
             [&](int code, const QString& output) {
                 if (code != 0)
                     failures->append(QStringLiteral("the bare frames: exit %1: %2").arg(code).arg(output.right(400)));
                 static const QRegularExpression line(QStringLiteral("Bare frame: (\\d+) us"));
                 auto match = line.globalMatch(output);
                 while (match.hasNext())
                     timed.push_back(match.next().captured(1).toDouble());
             });
    runs.RunAll();
    bare.instructions = Median(counted);
    bare.us = timed.empty() ? 0 : *std::min_element(timed.begin(), timed.end());
    bare.ok = bare.us > 0 && (options.native || (bare.instructions > 0 && int(counted.size()) == kCountedBareFrames));
    if (!bare.ok)
        failures->append(QStringLiteral("the bare window's frame was not measured"));
    return bare;
}

QString Millions(double instructions)
{
    return QString::number(instructions / 1e6, 'f', 2) + QStringLiteral(" M");
}

bool ParseOptions(const QStringList& args, SOptions* options)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--jobs") && hasValue)
            options->jobs = args.at(++i).toInt();
        else if (arg == QLatin1String("--plugin") && hasValue)
            options->plugins << args.at(++i);
        else if (arg == QLatin1String("--profile") && hasValue)
            options->profiles << args.at(++i);
        else if (arg == QLatin1String("--every"))
            options->every = true;
        else if (arg == QLatin1String("--native"))
            options->native = true;
        else if (arg == QLatin1String("--instructions-per-ms") && hasValue)
            options->perMs = args.at(++i).toDouble() * 1e6;  // given in millions
        else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::printf("bench_read_frame [--jobs N] [--plugin NAME]... [--profile NAME]... [--every] [--native]\n"
                        "                 [--instructions-per-ms MILLIONS]\n"
                        "The window's work of every page's Read of the radio benches on the example handsets, in\n"
                        "instructions under valgrind's callgrind beside a bare window's frame (see bench/README.md).\n");
            std::exit(0);
        } else {
            std::fprintf(stderr, "bench_read_frame: unknown option %s\n", qPrintable(arg));
            return false;
        }
    }
    return options->jobs > 0 && options->perMs >= 0;
}

int RunBenchmark(const QString& self, const SOptions& options)
{
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "bench_read_frame: no scratch folder: %s\n", qPrintable(scratch.errorString()));
        return 1;
    }
    QStringList failures;
    QElapsedTimer clock;
    clock.start();
    const std::vector<SWindow> windows = ListWindows(options, scratch.path(), &failures);
    std::printf("windows with a Read: %d (listed in %.0f s)\n", int(windows.size()), clock.elapsed() / 1000.0);
    std::fflush(stdout);
    const SBare bare = MeasureBare(self, options, scratch.path(), &failures);
    QStringList passedOver;
    const std::vector<SRead> reads = MeasureReads(windows, options, scratch.path(), &failures, &passedOver);
    std::printf("measured in %.0f s\n", clock.elapsed() / 1000.0);

    // Natively the figures are microseconds already.
    const double measuredPerMs = bare.us > 0 ? bare.instructions / (bare.us / 1000.0) : 0;
    const double perMs = options.native ? 1000.0 : options.perMs > 0 ? options.perMs : measuredPerMs;
    const double frame = kFrameMs * perMs;
    if (options.native) {
        std::printf("bare window's frame: %.3f ms of processor time (the least of %d)\n", bare.us / 1000.0, kTimedBareFrames);
    } else {
        std::printf("bare window's frame: %s instructions (median of %d), %.3f ms of processor time without valgrind "
                    "(least of %d): %.2f M instructions a ms\n",
                    qPrintable(Millions(bare.instructions)), kCountedBareFrames, bare.us / 1000.0, kTimedBareFrames,
                    measuredPerMs / 1e6);
        std::printf("a frame of %.0f ms: %s instructions at %.2f M a ms%s\n", kFrameMs, qPrintable(Millions(frame)),
                    perMs / 1e6, options.perMs > 0 ? " (given)" : "");
        std::printf("a plain loop: %.2f M instructions a ms\n", bare.loopInstructionsPerMs / 1e6);
    }
    const auto text = [&](double value) {
        return options.native ? QString::number(value / 1000.0, 'f', 3) + QStringLiteral(" ms")
                              : QStringLiteral("%1 (%2 bare frames, %3 ms)")
                                    .arg(Millions(value))
                                    .arg(bare.instructions > 0 ? value / bare.instructions : 0, 0, 'f', 1)
                                    .arg(perMs > 0 ? value / perMs : 0, 0, 'f', 2);
    };
    const auto line = [&](const SRead& read) {
        return QStringLiteral("%1 on %2, %3 Read: until shown %4; the longest timer's turn %5")
            .arg(read.page, read.profile, read.isFirst ? QStringLiteral("first") : QStringLiteral("later"),
                 text(read.shown), text(read.turn));
    };
    if (options.every)
        for (const SRead& read : reads)
            std::printf("%s\n", qPrintable(line(read)));

    // Each page class's longest Read until shown, the worst Reads, and every one over a frame.
    QMap<QString, SRead> longest;
    QSet<QString> handsets;
    int over = 0;
    for (const SRead& read : reads) {
        if (!longest.contains(read.page) || read.shown > longest[read.page].shown)
            longest[read.page] = read;
        handsets.insert(read.profile);
        if (frame > 0 && (read.shown > frame || read.turn > frame)) {
            ++over;
            std::printf("OVER A FRAME: %s\n", qPrintable(line(read)));
        }
    }
    std::printf("\neach page class's longest Read until shown:\n");
    for (const SRead& read : longest)
        std::printf("  %s\n", qPrintable(line(read)));
    const auto printWorst = [&](const char* what, double SRead::*figure) {
        std::vector<SRead> worst = reads;
        std::sort(worst.begin(), worst.end(), [figure](const SRead& a, const SRead& b) { return a.*figure > b.*figure; });
        worst.resize(std::min<std::size_t>(worst.size(), 8));
        std::printf("\n%s:\n", what);
        for (const SRead& read : worst)
            std::printf("  %s\n", qPrintable(line(read)));
    };
    printWorst("the longest until shown", &SRead::shown);
    printWorst("the longest timer's turns", &SRead::turn);

    passedOver.sort();
    if (!passedOver.isEmpty())
        std::printf("\npages whose Read stays disabled on the handset (passed over): %s\n",
                    qPrintable(passedOver.join(QStringLiteral(", "))));
    for (const QString& failure : failures)
        std::printf("FAILED: %s\n", qPrintable(failure));
    std::printf("\n%d Reads of %d page classes on %d handsets (%d windows); over a frame of %.0f ms: %d%s\n",
                int(reads.size()), int(longest.size()), int(handsets.size()), int(windows.size()), kFrameMs, over,
                failures.isEmpty() && over == 0 && !reads.empty() ? ": PASS" : ": FAIL");
    return failures.isEmpty() && over == 0 && !reads.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--bare-frame") == 0) {
        CHostApplication app(argc, argv);
        return RunBareFrames(std::atoi(argv[2]));
    }
    if (argc == 2 && std::strcmp(argv[1], "--plain-loop") == 0)
        return RunPlainLoop();
    QCoreApplication app(argc, argv);
    SOptions options;
    if (!ParseOptions(QCoreApplication::arguments(), &options))
        return 2;
    return RunBenchmark(QCoreApplication::applicationFilePath(), options);
}
