#pragma once
// What the host tests of every RF plug-in share: an example handset's profile, the host started
// on it under the test's X server, and a run of a plug-in's steps ending in a screenshot.
#include "testsupport/CXvfb.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/ToolSendSweep.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

namespace hostrun {

inline QString ExampleProfile(const QString& profile)
{
    return QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/") + profile +
           QString::fromUtf8(".ini");
}

inline QString ExampleProfile(const char* profile)
{
    return ExampleProfile(QString::fromLatin1(profile));
}

// The names of every example handset of examples/profiles/, in name order.
inline QStringList ExampleProfileNames()
{
    QStringList names;
    const QDir folder(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles"));
    for (const QFileInfo& file : folder.entryInfoList({QString::fromUtf8("*.ini")}, QDir::Files, QDir::Name))
        names << file.completeBaseName();
    return names;
}

// The RF plug-ins of the host's list: the radio benches. The folder holds the same plug-ins for
// the test program's life: asked once (the suites that take their cases from it ask at its start).
inline QStringList RadioBenches()
{
    static const QStringList benches = [] {
        CProgramRun host(QString::fromUtf8("QuilHost"));
        host.Run({QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()), QString::fromUtf8("--list")});
        QStringList names;
        for (const QString& name : host.Output().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (name.trimmed().endsWith(QLatin1String(" Radio Bench")))
                names << name.trimmed();
        return names;
    }();
    return benches;
}

// The host shows its window on the test's X server, without the X platform's OpenGL
// integration: nothing of the suite draws with OpenGL, the pictures are the widgets' own painting
// either way (the same pixels), and each native window went through it (some 70 ms of processor
// time a run in the test build). `isAsAPersonHasIt`: with it, for the suites that judge the GUI
// work of a window under X, which is a person's only with it.
inline void UseDisplay(CProgramRun& host, const CXvfb& xvfb, bool isAsAPersonHasIt = false)
{
    host.SetEnv(QString::fromUtf8("DISPLAY"), xvfb.Display());
    host.SetEnv(QString::fromUtf8("QT_QPA_PLATFORM"), QString::fromUtf8("xcb"));
    // Empty: the platform's own choice.
    host.SetEnv(QString::fromUtf8("QT_XCB_GL_INTEGRATION"), isAsAPersonHasIt ? QString() : QString::fromUtf8("none"));
}

// The run leaves out the binding's trace (debug and info lines, hundreds of kilobytes a window,
// formatted and written by the host and read in by the test), for the suites that read only the
// host's own lines. Warnings and the sanitizers' reports still come.
inline void DropTheTrace(CProgramRun& host)
{
    host.SetEnv(QString::fromUtf8("QT_LOGGING_RULES"), QString::fromUtf8("*.debug=false;*.info=false"));
}

inline void PrepareHost(CProgramRun& host, const char* profile, const CXvfb& xvfb, const QString& state)
{
    host.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), ExampleProfile(profile));
    host.SetEnv(QString::fromUtf8("QUIL_SIM_STATE"), state);
    UseDisplay(host, xvfb);
}

// The folder the screenshots of the host tests are kept in, made when missing.
inline QString ScreenshotDir()
{
    const QString kept = QDir::cleanPath(QString::fromUtf8(quiltest::BinDir()) + QString::fromUtf8("/../screenshots"));
    QDir().mkpath(kept);
    return kept;
}

// A screenshot's path in that folder, <prefix>-<profile>-<page>.png, with the file of an earlier
// run removed, so that a run that takes none cannot pass on an old one.
inline QString PageShot(const char* prefix, const QString& profile, const char* page)
{
    const QString shot = ScreenshotDir() + QLatin1Char('/') + QLatin1String(prefix) + QLatin1Char('-') + profile +
                         QLatin1Char('-') + QLatin1String(page) + QString::fromUtf8(".png");
    QFile::remove(shot);
    return shot;
}

// That the run took the screenshot: a picture wider than a bare frame.
inline void ExpectPicture(const QString& shot)
{
    const QImage picture(shot);
    EXPECT_FALSE(picture.isNull()) << shot.toStdString();
    EXPECT_GT(picture.width(), 300) << shot.toStdString();
}

// The time a scripted host run is given: the 180 s of any run for its start and close, and 5 s
// a step. A step that does not come back is the host's own to end (its --timeout, then exit code
// 7); a run of many steps that still makes progress is not stopped. The whole set's windows, every
// combination of a plug-in's pages in one run, took three minutes and more under a load of 60.
inline int ScriptedRunMs(const QStringList& steps)
{
    constexpr int kRunMs = 180000;
    constexpr int kStepMs = 5000;
    return kRunMs + int(steps.size()) * kStepMs;
}

// Opens the plug-in (by its name, "LTE Radio Bench"), runs the steps, photographs the window (when
// `shot` names a file; the steps may take their own shots) and quits.
inline int RunPluginSteps(CProgramRun& host, const QString& plugin, const QStringList& steps, const QString& shot)
{
    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QString::fromUtf8("--open"), plugin};
    for (const QString& step : steps)
        args << QString::fromUtf8("--step") << step;
    if (!shot.isEmpty())
        args << QString::fromUtf8("--screenshot") << shot;
    args << QString::fromUtf8("--quit");
    host.Start(args);
    return host.Finish(ScriptedRunMs(steps));
}

// One host run of the plug-in on the example handset `profile` with the handset's state in
// `state`, the binding's trace left out: the steps' exit code, and all the host printed in
// *output. `env` adds settings of the run's own.
inline int RunHandsetSteps(const QString& profile, const QString& plugin, const QString& state, const QStringList& steps,
                           QString* output, const QList<QPair<QString, QString>>& env = {})
{
    CProgramRun host(QString::fromUtf8("QuilHost"));
    PrepareHost(host, profile.toUtf8().constData(), CXvfb::Shared(), state);
    for (const auto& setting : env)
        host.SetEnv(setting.first, setting.second);
    DropTheTrace(host);
    const int code = RunPluginSteps(host, plugin, steps, QString());
    *output = host.Output() + host.ErrorOutput();
    return code;
}

// The suite family of an example handset: the first word of its name with a capital
// ("lte-ca-v5": "Lte"), "Others" for a word fewer than three handsets of examples/profiles/ begin
// with. The host suites that list the windows of a family's handsets are named
// "Handsets<family>/<test>", so that ctest runs them in one process (TOGETHER in
// platform/host/tests/CMakeLists.txt), where FreshListing asks each window once.
inline QString HandsetFamily(const QString& handset)
{
    static const QMap<QString, int> counts = [] {
        QMap<QString, int> words;
        for (const QString& each : ExampleProfileNames())
            ++words[each.section(QLatin1Char('-'), 0, 0)];
        return words;
    }();
    const QString word = handset.section(QLatin1Char('-'), 0, 0);
    return counts.value(word) < 3 ? QString::fromUtf8("Others") : word.left(1).toUpper() + word.mid(1);
}

// The suite families the host tests name suites after ("Handsets<family>/..."), each a ctest
// process of its own; a handset of another family goes with a test's `Rest` suite.
constexpr const char* kHandsetFamilies[] = {"C2k", "Gsm", "Lte", "Others", "Tdscdma", "Wcdma"};

inline bool IsNamedHandsetFamily(const QString& family)
{
    for (const char* named : kHandsetFamilies)
        if (family == QLatin1String(named))
            return true;
    return false;
}

// How a window opened on a fresh handset lists itself: the host's exit code (4: the plug-in does
// not serve the handset), what it printed (its errors after its own lines), its errors alone and
// how the run ended (CProgramRun::Ending).
struct SFreshListing {
    int code = -1;
    QString output;
    QString errors;
    QString ending;
};

// The host's exit code for a handset the plug-in does not serve.
constexpr int kRefusedCode = 4;

// The steps of a window's listing: `list-page-selectors` (what `list-pages` prints, then each
// page's selectors), the box of a window without pages ("Without any RF page init flow.") taken
// at its start ("Box at start: ...").
inline QStringList FreshListingSteps()
{
    return {QString::fromUtf8("allow-box Without any RF page init flow."), QString::fromUtf8("list-page-selectors")};
}

// The listings of the test program, plug-in|profile -> listing: a fresh handset lists the same
// each time, so each is asked once per test program, by whichever test asks first.
inline QMap<QString, SFreshListing>& KeptListings()
{
    static QMap<QString, SFreshListing> kept;
    return kept;
}

inline QString ListingKey(const QString& plugin, const QString& profile)
{
    return plugin + QLatin1Char('|') + profile;
}

// A window of the plug-in opened on a fresh handset of the first profile, its trace left out,
// that lists it (`FreshListingSteps`) and then swaps to each next one as a person does (`handset`,
// `reset`) and lists it: what it printed of each handset, told apart by the line of the swap to
// the next one (the first holding the window's opening, the last its end), and how the run went.
struct SListingRun {
    SFreshListing run;    // the whole run
    QStringList handsets;  // the lines of each handset the window got to
};

inline SListingRun ListingRun(const QString& plugin, const QStringList& profiles)
{
    CProgramRun host(QString::fromUtf8("QuilHost"));
    const QString state = host.Path(QString::fromUtf8("state"));
    QDir().mkpath(state);
    PrepareHost(host, profiles.first().toUtf8().constData(), CXvfb::Shared(), state);
    DropTheTrace(host);
    QStringList steps = FreshListingSteps();
    for (int i = 1; i < profiles.size(); ++i)
        steps << QString::fromUtf8("handset ") + ExampleProfile(profiles.at(i)) << QString::fromUtf8("reset")
              << QString::fromUtf8("list-page-selectors");
    SListingRun listing;
    listing.run.code = RunPluginSteps(host, plugin, steps, QString());
    listing.run.output = host.Output() + host.ErrorOutput();
    listing.run.errors = host.ErrorOutput();
    listing.run.ending = host.Ending();
    listing.handsets = QStringList{QString()};
    for (const QString& line : host.Output().split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Target connected with ")))
            listing.handsets << QString();
        listing.handsets.last() += line + QLatin1Char('\n');
    }
    return listing;
}

// The handsets a window swapped to listed, in the windows' order: plug-in, then the handsets of
// one window, the first the one it opened on.
inline QList<QPair<QString, QStringList>>& SwappingWindows()
{
    static QList<QPair<QString, QStringList>> windows;
    return windows;
}

// The lines a listing gives of the window: its pages, their tests and measurements, and each
// page's selectors.
inline QStringList ListingLines(const QString& output)
{
    QStringList lines;
    for (const QString& line : output.split(QLatin1Char('\n')))
        for (const char* kind : {"Page ", "Test ", "Measure ", "Selectors ", "Selector\t", "Box at start: "})
            if (line.startsWith(QLatin1String(kind)))
                lines << line;
    return lines;
}

// The plug-in's listings of the handsets `profiles` (those not listed yet), from as few windows
// as they allow (`ListingRun`). A handset's listing is taken from a window only when its steps
// all went well and so did the swap to the next one (for the last one: the run ended well, or
// ended declining it); a handset the plug-in declines as the window opens on it is passed over to
// the next one (the host's refusal, `Refused: `); the first handset whose listing did not come
// so, a handset declined at a swap among them, opens the next window, so that its listing, its
// refusal or its failure is the one of a window opened on it alone (a window
// lists its first handset as a window of its own does: the steps after them have not begun when
// they end the run). The swapped listings are those windows of their own show
// (HostCloseFlowTest's `AWindowSwappedToAHandsetListsItAsAWindowOfItsOwn`).
inline void ListOnFreshHandsets(const QString& plugin, const QStringList& profiles)
{
    QMap<QString, SFreshListing>& kept = KeptListings();
    QStringList left;
    for (const QString& profile : profiles)
        if (!kept.contains(ListingKey(plugin, profile)) && !left.contains(profile))
            left << profile;
    bool isAlone = false;  // the next window lists its first handset only
    while (!left.isEmpty()) {
        const SListingRun listing = ListingRun(plugin, isAlone ? left.mid(0, 1) : left);
        const int code = listing.run.code;
        const int swaps = int(listing.handsets.size()) - 1;
        // The handsets whose listing the window gave whole: a handset the plug-in declined as the
        // window opened on it ("Refused: " and the reason, then the swap to the next one) too, and
        // the last one the run ended declining.
        const int whole = code == 0 || code == kRefusedCode ? swaps + 1 : swaps;
        if (whole == 0 && code != kRefusedCode && !isAlone && left.size() > 1) {
            // It may have failed on the swap to the second: the first is listed again alone.
            isAlone = true;
            continue;
        }
        isAlone = false;
        if (whole == 0 || swaps == 0) {
            // The run of the first handset to its end, or to its refusal: a window of its own.
            kept.insert(ListingKey(plugin, left.first()), listing.run);
            left.removeFirst();
            continue;
        }
        for (int i = 0; i < whole; ++i) {
            QString refusal;
            for (const QString& line : listing.handsets.at(i).split(QLatin1Char('\n')))
                if (line.startsWith(QLatin1String("Refused: ")))
                    refusal = QString::fromUtf8("QuilHost: ") + line.mid(9) + QLatin1Char('\n');
            if (i == swaps && code == kRefusedCode)
                refusal = listing.run.errors;
            kept.insert(ListingKey(plugin, left.at(i)),
                        refusal.isEmpty() ? SFreshListing{0, listing.handsets.at(i), QString(), QString::fromUtf8("exit 0")}
                                          : SFreshListing{kRefusedCode, listing.handsets.at(i) + refusal, refusal,
                                                          QString::fromUtf8("exit 4")});
        }
        if (whole > 1)
            SwappingWindows().append({plugin, left.mid(0, whole)});
        left = left.mid(whole);
    }
}

// The plug-in's window on a fresh handset of the example profile, its trace left out, with the
// steps of `FreshListingSteps` (`ListOnFreshHandsets`).
inline const SFreshListing& FreshListing(const QString& plugin, const QString& profile)
{
    ListOnFreshHandsets(plugin, {profile});
    return *KeptListings().constFind(ListingKey(plugin, profile));
}

// One window of a plug-in driven turn by turn: each turn's steps end in a steps-from step whose
// file the next turn writes once the test has read what the window printed.
// `first`: the steps before the first turn; `env`: settings of the run's own.
class CTurnWindow {
public:
    CTurnWindow(const QString& plugin, const QString& profile, const QString& state, const QStringList& first,
                const QList<QPair<QString, QString>>& env = {})
        : m_host(QString::fromUtf8("QuilHost"))
    {
        PrepareHost(m_host, profile.toUtf8().constData(), CXvfb::Shared(), state);
        for (const auto& setting : env)
            m_host.SetEnv(setting.first, setting.second);
        DropTheTrace(m_host);
        QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                            QString::fromUtf8("--open"), plugin};
        const QStringList steps = QStringList(first) << QString::fromUtf8("steps-from ") + TurnFile();
        for (const QString& step : steps)
            args << QString::fromUtf8("--step") << step;
        m_host.Start(args << QString::fromUtf8("--quit"));
    }

    // What the window printed since the last turn, once it waits for the next; false when it
    // ended instead (its output is then in Failure()), or did not get there in `msecs` (a turn of
    // many steps takes the time of a scripted run of them, ScriptedRunMs).
    bool Wait(QString* printed, int msecs = 120000)
    {
        const QString waiting = QString::fromUtf8("Waiting ") + TurnFile() + QLatin1Char('\n');
        // The wait's line comes after what the last turn printed.
        if (!m_host.WaitForOutput(waiting, msecs, m_printed))
            return false;
        const int at = int(m_host.Output().indexOf(waiting, m_printed));
        *printed = m_host.Output().mid(m_printed, at - m_printed);
        m_printed = at;
        return true;
    }
    // The next turn's steps, then a wait for the one after.
    void Give(const QStringList& steps)
    {
        const QString file = TurnFile();
        ++m_turn;
        Write(file, QStringList(steps) << QString::fromUtf8("steps-from ") + TurnFile());
    }
    // The last turn's steps; the window closes after them. The host's exit code.
    int Close(const QStringList& steps = {})
    {
        Write(TurnFile(), steps);
        return m_host.Finish(600000);
    }
    QString Failure() const { return m_host.Output().right(3000) + m_host.ErrorOutput().right(3000); }
    QString Path(const QString& name) const { return m_host.Path(name); }
    // All the window printed, its errors after its own lines.
    QString Output() const { return m_host.Output() + m_host.ErrorOutput(); }
    QString Ending() const { return m_host.Ending(); }

private:
    QString TurnFile() const { return m_host.Path(QString::fromUtf8("turn-%1.steps").arg(m_turn)); }
    static void Write(const QString& path, const QStringList& steps)
    {
        // Whole or not at all: the window reads the file as soon as it is there.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write((steps.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            file.commit();
        }
    }

    CProgramRun m_host;
    int m_turn = 0;
    int m_printed = 0;
};

// "[section] key" -> value of an INI file's sections that `keep` takes, blanks around keys and
// values dropped.
inline QMap<QString, QString> IniEntries(const QString& path, const std::function<bool(const QString& section)>& keep)
{
    QMap<QString, QString> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QTextStream in(&file);
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line;
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && keep(section))
            entries.insert(section + QLatin1Char(' ') + line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return entries;
}

// A file's text, empty when it cannot be read.
inline QString FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The entries in which two back-ups differ, "[section] key: before -> after" ("(missing)" for an
// entry one of them lacks).
inline QStringList BackupChanges(const QString& before, const QString& after)
{
    const auto all = [](const QString&) { return true; };
    const QMap<QString, QString> a = IniEntries(before, all);
    const QMap<QString, QString> b = IniEntries(after, all);
    QStringList changes;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (b.value(it.key(), QString::fromUtf8("(missing)")) != it.value())
            changes << it.key() + QString::fromUtf8(": ") + it.value() + QString::fromUtf8(" -> ") +
                           b.value(it.key(), QString::fromUtf8("(missing)"));
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key()))
            changes << it.key() + QString::fromUtf8(": (missing) -> ") + it.value();
    return changes;
}

// The console program of the host tests' back-ups and restores, which set a handset up for a
// window or read back what it holds after one: the release build's where it was built from the
// sources as they are (it restores and backs up what ships, in a fraction of the sanitized
// program's time), else this build's. A check of the console's own run under the sanitizers
// starts this build's program by name.
inline const QString& HandsetConsole()
{
    static const QString program = quiltest::ReleaseProgramWhereCurrent(QString::fromUtf8("QuilCLI"));
    return program;
}

// The console backs the handset of the profile file and `state` up into out/backup.ini of its
// folder, after writing the calibration file `restore` to it when one is given, through the
// setting file's `action` section; the exit code.
inline int ConsoleBackup(CProgramRun& console, const QString& profilePath, const QString& state,
                         const QString& restore = QString(), const char* action = "Modem0Action1")
{
    console.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), profilePath);
    console.SetEnv(QString::fromUtf8("QUIL_SIM_STATE"), state);
    QDir(console.Path(QString())).mkpath(QString::fromUtf8("out"));
    const QString restoreLine =
        restore.isEmpty() ? QString() : QString::fromUtf8("CalibrationFilePath = ") + restore + QLatin1Char('\n');
    const QString setting = console.WriteFile(
        QString::fromUtf8("backup.txt"),
        QString::fromUtf8("[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
                          "[Log]\nToolLogPath = logs\n[") +
            QLatin1String(action) + QString::fromUtf8("]\nDB = Load from target\n") + restoreLine +
            QString::fromUtf8("OutputCalibrationDataFilePath = out/backup.ini\n"));
    return console.Run({QString::fromUtf8("-i"), setting});
}

}  // namespace hostrun
