// The ctest tests written for a test program (cmake/QuilDiscoverSuites.cmake): short suites share
// a process, the long, serial and disabled ones keep their own, and ctest runs every suite once;
// a cost given per suite makes a test per suite, one given to a waiting program keeps the groups.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "testsupport/CChildProcess.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/QuilTestPaths.h"

namespace {

// What --gtest_list_tests prints, notes of typed and parameterised tests included.
const char kListing[] =
    "Running main() from the test main\n"
    "IniFirst.\n"
    "  Reads\n"
    "  Writes\n"
    "LongRun.\n"
    "  Waits\n"
    "Pages/Table.\n"
    "  Shows/0  # GetParam() = 0\n"
    "  Shows/1  # GetParam() = 1\n"
    "Typed/0.  # TypeParam = int\n"
    "  Holds\n"
    "DISABLED_Later.\n"
    "  Runs\n"
    "StallLimit.\n"
    "  Judges\n"
    "IniLast.\n"
    "  Reads\n"
    "Tail.\n"
    "  Ends\n";

// One ctest test as the script should write it. Suites that share a test have their names joined
// with + and their filters with a colon, which is how gtest separates patterns.
struct SEntry {
    QString name;
    QString filter;
    bool serial;
    bool disabled;
    int cost;  // 0: none
};

// What one run of the script is given, and the tests expected of it in the order ctest lists them.
// alone and serial are patterns, not names: ^Ini picks both IniFirst and IniLast. waitingCost
// comes last with a default so that a case without it can leave it out.
struct SDiscoveryCase {
    const char* name;
    int group;
    const char* alone;
    const char* serial;
    int cost;
    std::vector<SEntry> entries;
    int waitingCost = 0;  // the cost of each test of a program whose suites mostly wait
};

QStringList ToolEnvironment()
{
    // The rest of the environment has to stay, PATH above all: the fake test program calls dirname
    // and cat by name.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The inner ctest runs are their own: nothing of an outer run's settings reaches them.
    env.remove(QString::fromUtf8("CTEST_PARALLEL_LEVEL"));
    env.remove(QString::fromUtf8("CTEST_OUTPUT_ON_FAILURE"));
    return env.toStringList();
}

// The -1 stands until a program has ended by itself, so a check for exit code 0 also fails for one
// that did not start, hung or was ended by a signal.
struct SToolRun {
    int exitCode = -1;
    QByteArray output;
};

// Starts a program, waits up to two minutes and collects what it wrote. Problems are reported with
// ADD_FAILURE because gtest's ASSERT macros need a function returning void; the caller stops on
// the exit code instead.
SToolRun RunTool(const QString& program, const QStringList& args, const QString& folder)
{
    SToolRun run;
    CChildProcess child;
    if (!child.Start(program, args, ToolEnvironment(), folder)) {
        ADD_FAILURE() << program.toStdString() << ": " << child.ErrorString().toStdString();
        return run;
    }
    if (!child.WaitForFinished(120000)) {
        ADD_FAILURE() << program.toStdString() << " did not end";
        child.Kill();
        child.WaitForFinished(-1);
        return run;
    }
    // The error output is put after the standard output, not interleaved with it, so a failure
    // message shows both. The JSON of ctest is parsed from these same bytes.
    run.output = child.ReadAllStandardOutput() + child.ReadAllStandardError();
    run.exitCode = child.Crashed() ? -1 : child.ExitCode();
    return run;
}

// True only if the file opened and took every byte. The file is closed on return, so a program
// started next reads the whole text.
bool WriteBytes(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Each case goes through three stages in a folder of its own: the script turns the fake program's
// listing into a ctest file, ctest shows that file as JSON without running anything, and then
// ctest runs it while the fake program notes each filter it was given.
TEST(SuiteDiscovery, ShortSuitesShareATestAndEverySuiteRunsOnce)
{
    const QString cmake = QStandardPaths::findExecutable(QString::fromUtf8("cmake"));
    const QString ctest = QStandardPaths::findExecutable(QString::fromUtf8("ctest"));
    ASSERT_FALSE(cmake.isEmpty());
    ASSERT_FALSE(ctest.isEmpty());
    const QString shared3 = QString::fromUtf8("IniFirst+Pages/Table+Typed/0");
    // A shared test takes its place where its last suite came. With three to a test, IniFirst
    // opens a group, LongRun is written at once by itself, and Typed/0 fills the group, so LongRun
    // stands first; IniLast and Tail are what is left at the end. A cost per suite adds up, 4
    // suites of 2 making 8, while the waiting cost of 45 is the same for each test however many
    // suites it holds.
    const SDiscoveryCase cases[] = {
        {"a suite per test", 1, "", "StallLimit$", 0,
         {{"IniFirst", "IniFirst.*", false, false, 0},
          {"LongRun", "LongRun.*", false, false, 0},
          {"Pages/Table", "Pages/Table.*", false, false, 0},
          {"Typed/0", "Typed/0.*", false, false, 0},
          {"DISABLED_Later", "DISABLED_Later.*", false, true, 0},
          {"StallLimit", "StallLimit.*", true, false, 0},
          {"IniLast", "IniLast.*", false, false, 0},
          {"Tail", "Tail.*", false, false, 0}}},
        {"three to a test, the long, serial and disabled alone", 3, "^LongRun$", "StallLimit$", 0,
         {{"LongRun", "LongRun.*", false, false, 0},
          {shared3, "IniFirst.*:Pages/Table.*:Typed/0.*", false, false, 0},
          {"DISABLED_Later", "DISABLED_Later.*", false, true, 0},
          {"StallLimit", "StallLimit.*", true, false, 0},
          {"IniLast+Tail", "IniLast.*:Tail.*", false, false, 0}}},
        {"a cost per suite", 4, "^Ini", "", 2,
         {{"IniFirst", "IniFirst.*", false, false, 2},
          {"DISABLED_Later", "DISABLED_Later.*", false, true, 2},
          {"LongRun+Pages/Table+Typed/0+StallLimit", "LongRun.*:Pages/Table.*:Typed/0.*:StallLimit.*", false, false, 8},
          {"IniLast", "IniLast.*", false, false, 2},
          {"Tail", "Tail.*", false, false, 2}}},
        {"a waiting program: grouped as ever, each test at the one cost", 3, "^LongRun$", "StallLimit$", 0,
         {{"LongRun", "LongRun.*", false, false, 45},
          {shared3, "IniFirst.*:Pages/Table.*:Typed/0.*", false, false, 45},
          {"DISABLED_Later", "DISABLED_Later.*", false, true, 45},
          {"StallLimit", "StallLimit.*", true, false, 45},
          {"IniLast+Tail", "IniLast.*:Tail.*", false, false, 45}},
         45},
    };
    for (const SDiscoveryCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QDir dir(folder.path());
        // The program lists its tests, and otherwise notes the filter it ran with.
        const QString program = dir.filePath("fake_tests");
        ASSERT_TRUE(WriteBytes(dir.filePath("listing.txt"), kListing));
        // The folder is taken from the script's own path, so it does not depend on the working
        // directory. Filters are appended because each ctest test is a process of its own;
        // overwriting would keep just the last one.
        ASSERT_TRUE(WriteBytes(program, "#!/bin/sh\n"
                                       "here=$(dirname \"$0\")\n"
                                       "if [ \"$1\" = --gtest_list_tests ]; then cat \"$here/listing.txt\"; exit 0; fi\n"
                                       "echo \"$1\" >> \"$here/runs.txt\"\n"));
        ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString written = dir.filePath("fake_tests_suites.cmake");
        // No shell stands between, so the semicolon in ENVIRONMENT reaches CMake as its list
        // separator and gives two entries. The -D settings have to come before -P, or the script
        // would not see them.
        const SToolRun discovery =
            RunTool(cmake,
                {"-D", "PROGRAM=" + program, "-D", "WORKING_DIR=" + dir.path(), "-DENVIRONMENT=QUIL_A=1;QUIL_B=2",
                 "-D", "TIMEOUT=60", "-D", QString::fromUtf8("COST=%1").arg(c.cost), "-D",
                 QString::fromUtf8("WAITING_COST=%1").arg(c.waitingCost), "-DSERIAL=" + QString(c.serial),
                 "-D", QString::fromUtf8("GROUP=%1").arg(c.group), "-DALONE=" + QString(c.alone), "-D",
                 "CTEST_FILE=" + written, "-P", QString(quiltest::SourceDir()) + "/cmake/QuilDiscoverSuites.cmake"},
                dir.path());
        ASSERT_EQ(discovery.exitCode, 0) << discovery.output.toStdString();
        // ctest looks for a file of this name in its working directory, so one include line makes
        // the folder pass for a configured build tree.
        ASSERT_TRUE(WriteBytes(dir.filePath("CTestTestfile.cmake"), "include(\"" + written.toUtf8() + "\")\n"));

        const SToolRun shown = RunTool(ctest, {"--show-only=json-v1"}, dir.path());
        ASSERT_EQ(shown.exitCode, 0) << shown.output.toStdString();
        const QJsonArray tests = QJsonDocument::fromJson(shown.output).object().value("tests").toArray();
        // Must stop the test on a mismatch, since the loop uses the same index for both lists.
        // Output that is not valid JSON parses to an empty list and ends here too, with the text
        // printed.
        ASSERT_EQ(tests.size(), static_cast<int>(c.entries.size())) << shown.output.toStdString();
        for (int i = 0; i < tests.size(); ++i) {
            const SEntry& expected = c.entries[static_cast<size_t>(i)];
            const QJsonObject test = tests.at(i).toObject();
            SCOPED_TRACE(expected.name.toStdString());
            EXPECT_EQ(test.value("name").toString(), expected.name);
            const QJsonArray command = test.value("command").toArray();
            ASSERT_EQ(command.size(), 2);
            EXPECT_EQ(command.at(0).toString(), program);
            EXPECT_EQ(command.at(1).toString(), "--gtest_filter=" + expected.filter);
            // These defaults are what a property absent from the JSON counts as, so a test without
            // COST compares equal to an expected cost of 0.
            bool serial = false;
            bool disabled = false;
            int cost = 0;
            QString workingDir;
            QStringList environment;
            for (const QJsonValue& property : test.value("properties").toArray()) {
                const QJsonObject p = property.toObject();
                const QString key = p.value("name").toString();
                // Properties other than these five are passed over. JSON numbers come as doubles,
                // hence the cast for COST, and ENVIRONMENT is an array with one string per
                // variable.
                if (key == "RUN_SERIAL")
                    serial = p.value("value").toBool();
                else if (key == "DISABLED")
                    disabled = p.value("value").toBool();
                else if (key == "COST")
                    cost = static_cast<int>(p.value("value").toDouble());
                else if (key == "WORKING_DIRECTORY")
                    workingDir = p.value("value").toString();
                else if (key == "ENVIRONMENT")
                    for (const QJsonValue& entry : p.value("value").toArray())
                        environment << entry.toString();
            }
            EXPECT_EQ(serial, expected.serial);
            EXPECT_EQ(disabled, expected.disabled);
            EXPECT_EQ(cost, expected.cost);
            EXPECT_EQ(workingDir, dir.path());
            EXPECT_EQ(environment, QStringList({"QUIL_A=1", "QUIL_B=2"}));
        }

        // Every suite but the disabled one runs, each in exactly one test.
        const SToolRun run = RunTool(ctest, {"-j", "2"}, dir.path());
        // A disabled test is reported as not run but does not make ctest fail, so 0 is expected in
        // each case.
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        QFile runs(dir.filePath("runs.txt"));
        ASSERT_TRUE(runs.open(QIODevice::ReadOnly));
        QStringList ran;
        for (const QString& line : QString::fromUtf8(runs.readAll()).split('\n', Qt::SkipEmptyParts)) {
            ASSERT_TRUE(line.startsWith("--gtest_filter=")) << line.toStdString();
            // sizeof counts the literal's closing null, so 16 - 1 skips the 15 characters of the
            // option. A shared test's line ending in IniLast.*:Tail.* adds two entries.
            ran += line.mid(int(sizeof "--gtest_filter=") - 1).split(':');
        }
        // Two tests run at a time, so the order of the lines is not fixed. Sorting keeps
        // duplicates: a suite run twice makes the list too long, a forgotten one too short. The
        // same list holds for every case, as grouping changes only which process runs a suite.
        ran.sort();
        EXPECT_EQ(ran, QStringList({"IniFirst.*", "IniLast.*", "LongRun.*", "Pages/Table.*", "StallLimit.*", "Tail.*",
                                    "Typed/0.*"}));
    }
}

}  // namespace
