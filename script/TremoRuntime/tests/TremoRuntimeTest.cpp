// The script runtime as an engineer starts it: its output and exit codes, sys.argv and the
// module search path a script sees, and program and script folders whose names hold quotes,
// backslashes and line ends.
#include "TremoRuntime/CTremoRuntime.h"
#include "testsupport/CQuilTest.h"
#include "testsupport/OtherUser.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "QuilOwnFile.h"

namespace {

const QString kBinDir = QString::fromUtf8(quiltest::BinDir());
const QByteArray kStartLines = "Initial python runtime......\nInitial python runtime done\n";

struct SRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

SRun RunRuntime(const QString& program, const QStringList& args, const QString& workDir,
               const QStringList& environment = {}, const QString& outputFile = {})
{
    QProcess process;
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QUIL_SIM_PROFILE", "QUIL_SIM_FAULTS", "QUIL_SIM_STATE"})
        env.remove(name);
    for (const QString& setting : environment)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    process.start(program, args);
    SRun run;
    if (!process.waitForStarted(60000))
        return run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A script that prints what it sees as one JSON line.
const QByteArray kShowScript =
    "import json, sys\n"
    "import TremoComm, TremoInstrument\n"
    "print(json.dumps({'argv': sys.argv, 'path': sys.path, 'comm': TremoComm.__file__,\n"
    "                  'instrument': TremoInstrument.__file__, 'name': __name__}))\n";

QJsonObject ShownState(const SRun& run)
{
    const QList<QByteArray> lines = run.out.split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith('{'))
            return QJsonDocument::fromJson(line).object();
    }
    return {};
}

QStringList Strings(const QJsonValue& value)
{
    QStringList out;
    for (const QJsonValue& entry : value.toArray())
        out << entry.toString();
    return out;
}

// The search path up to the standard library, as the runtime builds it.
QStringList ExpectedPath(const QString& programFolder, const QString& scriptFolder)
{
    return {programFolder,
            programFolder + "/Tremo.zip/Python37/Lib/site-packages",
            programFolder + "/Tremo.zip/Python37/Lib",
            programFolder + "/Tremo.zip/Python37/DLLs",
            programFolder + "/Tremo.zip/Python37/libs",
            scriptFolder,
            programFolder + "/PythonInitialLib"};
}

class TremoRuntime : public CQuilTest {
protected:
    QString Program() const { return kBinDir + "/TremoRuntime"; }
};

TEST_F(TremoRuntime, WithoutAScriptPrintsTheUsageLineAndFails)
{
    const SRun run = RunRuntime(Program(), {}, Folders().Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QByteArray("Usage: TremoRuntime.exe  Python_Script_File_Path Arguments"));
}

// A standard output that does not take what is printed (a full disk: /dev/full, which needs no
// privilege) fails the run and says so, whether it is the runtime's own lines or the script's.
TEST_F(TremoRuntime, AStandardOutputThatTakesNothingFailsTheRunAndSaysWhy)
{
    const struct {
        const char* what;
        QByteArray script;
        QByteArray told;
    } cases[] = {
        {"only the runtime's lines", "pass\n", "TremoRuntime: the standard output cannot be written: No space left on device\n"},
        {"the script's lines", "print('x' * 100000)\n", "OSError: [Errno 28] No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString("full-%1.py").arg(&c - cases);
        const QString script = Folders().WriteFile(name, c.script);
        const SRun run = RunRuntime(Program(), {script}, Folders().Path(), {}, "/dev/full");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.told)) << run.err.toStdString();
    }
    const SRun written = RunRuntime(Program(), {Folders().WriteFile("fine.py", "print('fine')\n")}, Folders().Path(), {},
                                    Folders().Path("out.txt"));
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_EQ(written.err, QByteArray());
}

// A script that cannot be run, or that ends with an error, fails the run with the interpreter's
// account of why; a script that ends cleanly, or calls sys.exit, decides the code itself.
TEST_F(TremoRuntime, AScriptThatCannotRunOrRaisesFailsWithItsTraceback)
{
    QDir().mkpath(Folders().Path("a-folder.py"));
    const QString raises = Folders().WriteFile("raises.py", "print('before')\nraise ValueError('broken script')\n");
    const QString clean = Folders().WriteFile("clean.py", "print('clean')\n");
    const QString exits = Folders().WriteFile("exits.py", "import sys\nsys.exit(7)\n");
    struct SCase {
        QString script;
        int exitCode;
        QByteArray outEnd;  // what standard output ends with
        QByteArray errHas;  // what standard error holds ("" for nothing at all)
    };
    const SCase cases[] = {
        {Folders().Path("missing.py"), 1, kStartLines,
         "FileNotFoundError: [Errno 2] No such file or directory: '" + Folders().Path("missing.py").toUtf8() + "'"},
        {Folders().Path("a-folder.py"), 1, kStartLines, "IsADirectoryError: [Errno 21] Is a directory"},
        {raises, 1, "before\n", "Traceback (most recent call last):"},
        {raises, 1, "before\n", "ValueError: broken script"},
        {clean, 0, "clean\n", ""},
        {exits, 7, " \n", ""},
    };
    for (const SCase& c : cases) {
        const SRun run = RunRuntime(Program(), {c.script}, Folders().Path());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script.toStdString();
        EXPECT_TRUE(run.out.endsWith(c.outEnd)) << c.script.toStdString() << ": " << run.out.toStdString();
        if (c.errHas.isEmpty())
            EXPECT_EQ(run.err, QByteArray()) << c.script.toStdString();
        else
            EXPECT_TRUE(run.err.contains(c.errHas)) << c.script.toStdString() << ": " << run.err.toStdString();
    }
}

// The runtime's own options stand before the script; from the script on, every word is the
// script's, and a word that looks like an option is never run as a script.
TEST_F(TremoRuntime, OptionsBeforeTheScriptAreTheRuntimesOwn)
{
    const QString script = Folders().WriteFile("args.py", "import sys\nprint('args', sys.argv[1:])\n");
    const QString dashed = Folders().WriteFile("-dashed.py", "print('dashed ran')\n");
    for (const QString& help : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const SRun run = RunRuntime(Program(), {help}, Folders().Path());
        EXPECT_EQ(run.exitCode, 0) << help.toStdString();
        EXPECT_TRUE(run.out.startsWith("Usage: TremoRuntime.exe  Python_Script_File_Path Arguments\n"))
            << run.out.toStdString();
        EXPECT_EQ(run.err, QByteArray());
    }
    for (const QString& option : {QStringLiteral("--version"), QStringLiteral("-x"), QStringLiteral("-dashed.py")}) {
        const SRun run = RunRuntime(Program(), {option}, Folders().Path());
        EXPECT_EQ(run.exitCode, 2) << option.toStdString();
        EXPECT_EQ(run.out, QByteArray()) << option.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        // Told in the one wording of every program: the option without its dashes.
        QString name = option;
        while (name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        EXPECT_EQ(run.err, "TremoRuntime: Unknown option '" + name.toUtf8() + "'.\n");
    }
    const SRun passed = RunRuntime(Program(), {script, "--help", "-h"}, Folders().Path());
    EXPECT_EQ(passed.exitCode, 0);
    EXPECT_TRUE(passed.out.endsWith("args ['--help', '-h']\n")) << passed.out.toStdString();
    const SRun ended = RunRuntime(Program(), {"--", "-dashed.py"}, Folders().Path());
    EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
    EXPECT_TRUE(ended.out.endsWith("dashed ran\n")) << ended.out.toStdString();
    Q_UNUSED(dashed);
}

TEST_F(TremoRuntime, AScriptSeesItsArgumentsAndTheSearchPathInOrder)
{
    const QString script = Folders().WriteFile("scripts/show.py", kShowScript);
    const SRun run = RunRuntime(Program(), {script, "one", "two words", ""}, Folders().Path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(kStartLines + "Start python script : " + script.toUtf8() + " \n"))
        << run.out.toStdString();
    EXPECT_EQ(run.err, QByteArray());

    const QJsonObject shown = ShownState(run);
    EXPECT_EQ(Strings(shown["argv"]), QStringList({script, "one", "two words", ""}));
    EXPECT_EQ(shown["name"].toString(), "__main__");
    const QStringList path = Strings(shown["path"]);
    const QStringList expected = ExpectedPath(kBinDir, Folders().Path("scripts"));
    ASSERT_GT(path.size(), expected.size());
    EXPECT_EQ(path.mid(0, expected.size()), expected);
    // Then the system's standard library.
    EXPECT_TRUE(path.mid(expected.size()).filter("/python3.11").size() > 0) << path.join(' ').toStdString();
    // Both modules come from the program folder.
    EXPECT_TRUE(shown["comm"].toString().startsWith(kBinDir + "/TremoComm.")) << shown["comm"].toString().toStdString();
    EXPECT_TRUE(shown["instrument"].toString().startsWith(kBinDir + "/TremoInstrument."))
        << shown["instrument"].toString().toStdString();
}

// Folder names are data, never source text: a program folder whose name closes a string literal
// and adds a statement still names its folder, and the statement never runs; a script folder
// with quotes, a backslash and a line end is the script's folder.
// The runtime and its modules in a folder of their own, the simulated target in ../lib from it.
void CopyRuntime(const QString& programFolder)
{
    ASSERT_TRUE(QDir().mkpath(programFolder));
    for (const QString& file : QDir(kBinDir).entryList({"TremoRuntime", "TremoComm.*.so", "TremoInstrument.*.so",
                                                        "zipextimporter.py"}, QDir::Files)) {
        ASSERT_TRUE(QFile::copy(kBinDir + "/" + file, programFolder + "/" + file)) << file.toStdString();
    }
    const QString libraryFolder = QFileInfo(programFolder).path() + "/lib";
    ASSERT_TRUE(QDir().mkpath(libraryFolder));
    ASSERT_TRUE(QFile::copy(kBinDir + "/../lib/libquilsim.so", libraryFolder + "/libquilsim.so"));
}

// A run leaves nothing beside the program, in a folder its user may write too (a build tree,
// an install run by its owner): the modules' byte code goes to the user's cache folder.
TEST_F(TremoRuntime, TheByteCodeGoesToTheUsersCacheNotBesideTheProgram)
{
    const QString programFolder = Folders().Path("own/bin");
    CopyRuntime(programFolder);
    const QString script = Folders().WriteFile("scripts/hello.py", "print('hello')\n");
    const QString cache = Folders().Path("cache");
    const SRun run = RunRuntime(programFolder + "/TremoRuntime", {script}, Folders().Path(), {"XDG_CACHE_HOME=" + cache, "PYTHONDONTWRITEBYTECODE="});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(programFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              QDir(kBinDir).entryList({"TremoRuntime", "TremoComm.*.so", "TremoInstrument.*.so", "zipextimporter.py"},
                                      QDir::Files, QDir::Name));
    EXPECT_TRUE(QFileInfo(cache + "/quil/pycache").isDir());
}

TEST_F(TremoRuntime, FolderNamesWithQuotesAndLineEndsAreTakenAsTheyAre)
{
    const QString programFolder = Folders().Path(QString::fromUtf8("p\"); print(\"INJECTED\"); x=(\"/bin"));
    CopyRuntime(programFolder);
    const QString scriptFolder = Folders().Path(QString::fromUtf8("scripts \"x\"\n\\y"));
    const QString script = Folders().WriteFile(scriptFolder + "/show.py", kShowScript);

    // The sanitizer build's external symbolizer is handed module paths in quotes, one request a
    // line: a program folder with a quote in its name would stall its leak report at exit.
    const SRun run = RunRuntime(programFolder + "/TremoRuntime", {script}, Folders().Path(), {"ASAN_OPTIONS=symbolize=0"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The name's statement would print this line.
    EXPECT_FALSE(run.out.split('\n').contains("INJECTED")) << run.out.toStdString();
    EXPECT_EQ(run.err, QByteArray());
    const QJsonObject shown = ShownState(run);
    const QStringList expected = ExpectedPath(programFolder, scriptFolder);
    EXPECT_EQ(Strings(shown["path"]).mid(0, expected.size()), expected);
    EXPECT_TRUE(shown["instrument"].toString().startsWith(programFolder + "/TremoInstrument."));
}

// The example of the README, against the simulated instrument: a passing SEM at 23 dBm and the
// ACP powers, and a connect that fails ends the script with sys.exit(1).
TEST_F(TremoRuntime, TheEtTuningExampleMeasuresTheSimulatedInstrument)
{
    const QString example = QString::fromUtf8(quiltest::SourceDir()) + "/examples/script/et_tuning.py";
    const struct {
        QStringList args;
        QStringList environment;
        int exitCode;
        QList<QByteArray> lines;
    } cases[] = {
        {{}, {}, 0, {"SEM pass flag: 1\nSEM peak power lower (dBm): -37.00, -32.00, -27.00, -29.00\n",
                     "ACP carrier power: 23.00 dBm\nACP E-UTRA lower/upper: -38.20 / -38.60 dBc\n"}},
        {{}, {"QUIL_SIM_FAULTS=QUILInstrumentLibrary_Connect=5"}, 1, {"connect failed: 5\n"}},
    };
    for (const auto& c : cases) {
        const SRun run = RunRuntime(Program(), QStringList{example} + c.args, Folders().Path(), c.environment);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        for (const QByteArray& line : c.lines)
            EXPECT_TRUE(run.out.contains(line)) << run.out.toStdString();
        EXPECT_EQ(run.err, QByteArray());
    }
}

}  // namespace

namespace {

// Plants byte code that prints "INJECTED" for module under prefix, where a run with that
// pycache prefix looks for it: its header names the source's size and time, so it is taken.
bool PlantByteCode(const QString& prefix, const QString& module)
{
    const QString python =
        "import importlib.util, os, py_compile, sys\n"
        "prefix, source = sys.argv[1], sys.argv[2]\n"
        "benign = open(source).read()\n"
        "injected = 'print(\"INJECTED\")'.ljust(len(benign) - 1) + '\\n'\n"
        "stat = os.stat(source)\n"
        "open(source, 'w').write(injected)\n"
        "os.utime(source, (stat.st_atime, stat.st_mtime))\n"
        "sys.pycache_prefix = prefix\n"
        "py_compile.compile(source, cfile=importlib.util.cache_from_source(source), doraise=True)\n"
        "open(source, 'w').write(benign)\n"
        "os.utime(source, (stat.st_atime, stat.st_mtime))\n";
    return QProcess::execute("python3", {"-c", python, prefix, module}) == 0;
}

void GiveTreeToOtherUser(const QString& top)
{
    QProcess::execute("chown", {"-R", "-h", QString::number(quiltest::kOtherUid) + ":" + QString::number(quiltest::kOtherGid), top});
}

}  // namespace

// Byte code in the cache folder is run: a cache another user owns (a run as root that kept that
// user's HOME), one others may write into, or one whose place holds a link is refused on stderr,
// and no byte code is kept or read there.
TEST_F(TremoRuntime, AByteCodeCacheNotTheUsersOwnIsNeitherReadNorWritten)
{
    const QString script = Folders().WriteFile("scripts/main.py", "import helper\n");
    Folders().WriteFile("scripts/helper.py", "print('the helper of the user who runs it')\n");
    const struct {
        const char* what;
        bool other;             // the home and its cache are another user's
        mode_t mode;            // of pycache (0: as made)
        bool link;              // pycache's place holds another user's link to a folder of the user's own
        bool otherGroup;        // pycache's group holds another user
        const char* refused;    // the folder below the home that is refused
        const char* why;
        bool otherHome = false;  // the home alone is another user's, its cache the user's own
    } cases[] = {
        {"another user's home", true, 0, false, false, "", "it belongs to another user (uid 65534)"},
        {"the user's own cache in another user's home", false, 0, false, false, "",
         "it belongs to another user (uid 65534)", true},
        {"others may write into it", false, 0777, false, false, "/.cache/quil/pycache", "others may write into it"},
        {"a group of others may write into it", false, 0770, false, true, "/.cache/quil/pycache",
         "other users of its group (gid 65534) may write into it"},
        {"another user's link in its place", false, 0, true, false, "/.cache/quil/pycache",
         "it is a link another user (uid 65534) owns"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if ((c.other || c.link || c.otherGroup || c.otherHome) && !quiltest::OtherUserUnavailable().empty()) {
            std::printf("skipped \"%s\": %s\n", c.what, quiltest::OtherUserUnavailable().c_str());
            continue;
        }
        const QString home = Folders().Path(QString("home-%1").arg(&c - cases));
        const QString pycache = home + "/.cache/quil/pycache";
        const QString planted = c.link ? home + "/elsewhere" : pycache;
        ASSERT_TRUE(QDir().mkpath(planted));
        ASSERT_TRUE(QDir().mkpath(home + "/.cache/quil"));
        if (c.link) {
            ASSERT_TRUE(QFile::link(planted, pycache));
            ASSERT_TRUE(quiltest::GiveToOtherUser(pycache.toStdString()));
        }
        ASSERT_TRUE(PlantByteCode(planted, Folders().Path("scripts/helper.py")));
        if (c.mode != 0)
            ASSERT_EQ(::chmod(QFile::encodeName(planted).constData(), c.mode), 0);
        if (c.otherGroup)
            ASSERT_EQ(::chown(QFile::encodeName(planted).constData(), uid_t(-1), quiltest::kOtherGid), 0);
        if (c.other)
            GiveTreeToOtherUser(home);
        if (c.otherHome)
            ASSERT_TRUE(quiltest::GiveToOtherUser(home.toStdString()));
        const SRun run = RunRuntime(Program(), {script}, Folders().Path(), {"HOME=" + home, "XDG_CACHE_HOME="});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.endsWith("\nthe helper of the user who runs it\n")) << run.out.toStdString();
        EXPECT_FALSE(run.out.contains("INJECTED")) << "the planted byte code ran";
        const bool above = c.other || c.otherHome;
        const QString folder = above ? home : home + c.refused;
        EXPECT_EQ(run.err.toStdString(), ("TremoRuntime: no byte code is kept: the " +
                                          QByteArray(above ? "folder " : "cache folder ") + QFile::encodeName(folder) +
                                          " is refused: " + c.why + "\n")
                                             .toStdString());
    }
}

// XDG_CACHE_HOME below a sticky shared folder, where another user put a link among its folders
// (to a folder of the user's own that holds their byte code, which they may re-point at any
// moment): the cache is refused at that link, and nothing planted runs.
TEST_F(TremoRuntime, AByteCodeCacheReachedThroughAnotherUsersLinkIsRefusedAtThatLink)
{
    if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    const QString script = Folders().WriteFile("scripts/main.py", "import helper\n");
    Folders().WriteFile("scripts/helper.py", "print('the helper of the user who runs it')\n");
    const QString shared = Folders().Path("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString target = Folders().Path("target");
    ASSERT_TRUE(QDir().mkpath(target + "/cache/quil/pycache"));
    ASSERT_TRUE(PlantByteCode(target + "/cache/quil/pycache", Folders().Path("scripts/helper.py")));
    ASSERT_TRUE(QFile::link(target, shared + "/x"));
    ASSERT_TRUE(quiltest::GiveToOtherUser((shared + "/x").toStdString()));
    const SRun run = RunRuntime(Program(), {script}, Folders().Path(), {"XDG_CACHE_HOME=" + shared + "/x/cache"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.endsWith("\nthe helper of the user who runs it\n")) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("INJECTED")) << "the planted byte code ran";
    EXPECT_EQ(run.err.toStdString(), ("TremoRuntime: no byte code is kept: the folder " + QFile::encodeName(shared) +
                                      "/x is refused: it is a link another user (uid 65534) owns\n")
                                         .toStdString());
}

namespace {

// The byte code files below folder.
QStringList ByteCodeBelow(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, {"*.pyc"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

}  // namespace

// A cache of the user's own is taken where nobody else can move it: below a sticky shared folder
// (as /tmp) and, for a user other than root, below a folder of root's.
TEST_F(TremoRuntime, AByteCodeCacheOfTheUsersOwnBelowAStickyOrARootFolderIsTaken)
{
    const QString script = Folders().WriteFile("scripts/main.py", "import helper\n");
    Folders().WriteFile("scripts/helper.py", "print('helped')\n");
    const QString shared = Folders().Path("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const SRun run = RunRuntime(Program(), {script}, Folders().Path(),
                                {"XDG_CACHE_HOME=" + shared + "/cache", "PYTHONDONTWRITEBYTECODE="});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err.toStdString(), "");
    EXPECT_FALSE(ByteCodeBelow(shared + "/cache/quil/pycache").isEmpty());

    // The other user runs the program of this build, with the modules beside it.
    if (const std::string why = quiltest::OtherUserCannotReach(
            {Program().toStdString(), (kBinDir + "/zipextimporter.py").toStdString()});
        !why.empty())
        GTEST_SKIP() << why;
    // The other user runs it: a folder the user may read, whose cache's holder is root's.
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + "/tremo-cache-XXXXXX");
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const QString top = QFile::decodeName(pattern);
    ASSERT_EQ(::chmod(pattern.constData(), 0755), 0);
    ASSERT_TRUE(QDir().mkpath(top + "/holder/cache"));
    ASSERT_TRUE(QFile::copy(script, top + "/main.py"));
    ASSERT_TRUE(QFile::copy(Folders().Path("scripts/helper.py"), top + "/helper.py"));
    ASSERT_TRUE(quiltest::GiveToOtherUser((top + "/holder/cache").toStdString()));
    const SRun other =
        RunRuntime("setpriv",
                   {"--reuid=" + QString::number(quiltest::kOtherUid),
                    "--regid=" + QString::number(quiltest::kOtherGid), "--clear-groups", Program(), top + "/main.py"},
                   top, {"XDG_CACHE_HOME=" + top + "/holder/cache", "HOME=" + top, "PYTHONDONTWRITEBYTECODE="});
    EXPECT_EQ(other.exitCode, 0) << other.err.toStdString();
    EXPECT_EQ(other.err.toStdString(), "");
    EXPECT_FALSE(ByteCodeBelow(top + "/holder/cache/quil/pycache").isEmpty());
    QDir(top).removeRecursively();
}

// XDG_CACHE_HOME below a sticky shared folder whose name x another user takes and gives back,
// round after round, as a link to a folder of their planted byte code, as a link to a folder of
// the user's own (to re-point later) and as a folder of theirs: each time the runtime picks its
// byte-code folder it is refused at x, said on stderr, or the folder the interpreter then
// reaches by the path it is handed is the one the user made at x, which only the user (or
// root) may change, however the rounds fall. The other user's side is a
// loop in a process of the test's own; the runtime's side runs in this one.
TEST_F(TremoRuntime, AByteCodeCacheAnotherUserRepointsRoundAfterRoundIsNeverTheirs)
{
    if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    const quiltest::COtherUserRace race("XDG_CACHE_HOME", "cache", {{"cache", "cache/quil", "cache/quil/pycache"}, {}});
    ASSERT_EQ(race.Why(), "");
    const std::string& x = race.X();
    const std::string toldAtTheLink =
        "TremoRuntime: no byte code is kept: the folder " + x + " is refused: it is a link another user (uid 65534) owns";
    const std::string toldAtTheirFolder =
        "TremoRuntime: no byte code is kept: the folder " + x + " is refused: it belongs to another user (uid 65534)";
    int rounds = 0, atTheLink = 0, atTheirFolder = 0, taken = 0;
    std::vector<std::string> wrong;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((rounds < 500 || race.Rounds() < 500 || atTheLink == 0 || atTheirFolder == 0) && wrong.size() < 3 &&
           std::chrono::steady_clock::now() < deadline) {
        ++rounds;
        int held = -1;
        testing::internal::CaptureStderr();
        const std::string handed = CTremoRuntime::BytecodeFolder(&held);
        const std::string told = testing::internal::GetCapturedStderr();
        if (handed.empty()) {
            if (told == toldAtTheLink + "\n")
                ++atTheLink;
            else if (told == toldAtTheirFolder + "\n")
                ++atTheirFolder;
            else if (told.find("(uid 65534)") == std::string::npos)
                wrong.push_back("refused for another reason: " + told);
            continue;
        }
        ++taken;
        // As the interpreter reaches it, a moment later.
        const int reached = ::open(handed.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat info {};
        std::string above;
        if (reached < 0 || ::fstat(reached, &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0 ||
            !quilfiles::FoldersAboveRefusal(reached, &above).empty() ||
            quilfiles::PathOfDescriptor(reached) != x + "/cache/quil/pycache" || !told.empty())
            wrong.push_back("handed " + handed + ", which reaches " +
                            (reached < 0 ? std::string("nothing") : quilfiles::PathOfDescriptor(reached)) + " " + above);
        if (reached >= 0)
            ::close(reached);
        if (held >= 0)
            ::close(held);
        race.TakeDownX();
    }
    EXPECT_EQ(wrong, std::vector<std::string>()) << "of " << rounds << " rounds";
    EXPECT_GT(atTheLink, 0) << "the other user's link was never met in " << rounds << " rounds";
    EXPECT_GT(atTheirFolder, 0) << "the other user's folder was never met in " << rounds << " rounds";
    EXPECT_GE(race.Rounds(), 500);
    std::printf("%d rounds against %ld of the other user's: %d refused at the link, %d at their folder, %d took the "
                "user's own\n",
                rounds, race.Rounds(), atTheLink, atTheirFolder, taken);
}
