// The RF console tools as a user meets them with a mistyped command line or a request file that
// is not a page model: no argument list crashes a tool, and a request that cannot be a page
// model is refused (exit 2, the file and what is wrong named) before the handset hears anything.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include "testsupport/CProgramRun.h"
#include "testsupport/FreshToolRun.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/ToolFaultSweep.h"

namespace {

struct STool {
    const char* program;
    QStringList commands;  // every command it answers
    QStringList sending;   // a command whose request file drives the handset (its FILE last)
};

const STool* Tools()
{
    static const STool tools[] = {
        {"quil-wcdma-core",
         {"pages", "version", "model", "test", "stop", "op"},
         {"test", "DPCH TX"}},
        {"quil-gsm-core", {"pages", "model", "test", "stop", "op"}, {"test", "Continuous TX"}},
        {"quil-c2k-core", {"pages", "version", "model", "test", "stop", "op"}, {"op", "debug-7"}},
        {"quil-nr-core", {"pages", "version", "model", "test", "stop", "nr-stop", "op"}, {"test", "PUSCH TX Normal Mode"}},
        {"quil-tdscdma-core", {"pages", "model", "test", "stop", "op"}, {"op", "reg-write"}},
        {"quil-mmrf-core", {"pages", "model", "test", "op"}, {"op", "mipi-write"}},
        {"quil-lte-core", {"pages", "version", "model", "test", "stop", "mm-stop", "op"}, {"test", "AFC Control"}},
        {nullptr, {}, {}},
    };
    return tools;
}

// A run that crashed, failed a Qt assertion or tripped a sanitizer.
bool Broke(const CProgramRun& run, int exit)
{
    return exit < 0 || exit > 3 || run.ErrorOutput().contains(QLatin1String("Sanitizer")) ||
           run.ErrorOutput().contains(QLatin1String("runtime error")) || run.ErrorOutput().contains(QLatin1String("ASSERT"));
}

TEST(CoreToolCommandTest, NoArgumentListCrashesATool)
{
    for (const STool* tool = Tools(); tool->program != nullptr; ++tool) {
        CProgramRun files(QLatin1String(tool->program));
        const QString request = files.WriteFile(QString::fromUtf8("request.json"), QString::fromUtf8("{\"cmdIf\":{}}"));
        for (const QString& command : tool->commands) {
            // The operation's name where the command takes one, else a page's or a stray word.
            const QString first = command == QLatin1String("op") ? tool->sending.value(0) == QLatin1String("op")
                                                                         ? tool->sending.value(1)
                                                                         : QString::fromUtf8("pd")
                                                                   : QString::fromUtf8("AFC Control");
            const QList<QStringList> argumentLists = {
                {},
                {first},
                {first, request},
                {first, request, request, QString::fromUtf8("extra")},
            };
            for (const QStringList& arguments : argumentLists) {
                CProgramRun run(QLatin1String(tool->program));
                const QStringList args = QStringList{command} + arguments;
                const int exit = run.Run(args);
                EXPECT_FALSE(Broke(run, exit)) << tool->program << " " << args.join(QLatin1Char(' ')).toStdString()
                                               << " exit " << exit << "\n"
                                               << run.ErrorOutput().toStdString();
            }
        }
    }
}

TEST(CoreToolCommandTest, ARequestThatIsNoPageModelIsRefusedBeforeTheHandsetHearsOfIt)
{
    struct SCase {
        const char* what;
        QByteArray bytes;      // the file's content; ignored where `path` names the file
        const char* path;      // a file that is not written here, or nullptr
        const char* reason;    // what stderr says is wrong
    };
    const QByteArray utf16("\xff\xfe{\0\"\0c\0m\0d\0I\0f\0\"\0:\0{\0}\0}\0", 26);
    const SCase cases[] = {
        {"not JSON", "band=1\n", nullptr, "not JSON"},
        {"empty", "", nullptr, "empty"},
        {"blank", " \n\t\n", nullptr, "empty"},
        {"UTF-16", utf16, nullptr, "not JSON"},
        {"cut", "{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"band\":\"1\",", nullptr, "not JSON"},
        {"a bare list", "[]", nullptr, "not a JSON object"},
        {"a bare number", "7", nullptr, "not"},
        {"an object of another shape", "{\"band\":\"1\"}", nullptr, "no page model"},
        {"an empty object", "{}", nullptr, "no page model"},
        {"a part that is no object", "{\"cmdIf\":[1,2]}", nullptr, "\"cmdIf\" is not an object"},
        // The JSON reader takes raw control characters inside a text; JSON does not.
        {"a raw NUL inside a text", QByteArray("{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"band\":\"1\0\"}}}}}", 62),
         nullptr, "unescaped control character at line 1, column 56"},
        {"a raw line break inside a text", "{\"cmdIf\":{\"x\":\"a\nb\"}}", nullptr, "unescaped control character at line 1, column 17"},
        // A fault is named where an editor shows it, a line and a column in characters.
        {"a comma left out on the third line", "{\n  \"cmdIf\": {\n  \"x\": \"\xc3\xa9\" \"y\": \"1\"}\n}\n", nullptr,
         "not JSON (unterminated object at line 3, column 12)"},
        // A fault at the file's first byte is on its first line, whatever lines follow.
        {"a comment before the object", "// a note\n{\"cmdIf\":{\"request\":{}}}\n", nullptr,
         "not JSON (illegal value at line 1, column 1)"},
        {"a member value that is no text", "{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"band\":null}}}}}", nullptr,
         "the value null of cmdIf.request.group1.memberValue.band is not a text"},
        // A misspelt or misplaced part would drop its values without a word.
        {"a misspelt memberValue", "{\"cmdIf\":{\"request\":{\"group1\":{\"MemberValue\":{\"count\":\"5\"}}}}}", nullptr,
         "cmdIf.request.group1.MemberValue is no part of a page model (there: groupName, groupType, memberList, memberProperty, memberValue"},
        {"memberValues", "{\"cmdIf\":{\"request\":{\"group1\":{\"memberValues\":{\"count\":\"5\"}}}}}", nullptr,
         "cmdIf.request.group1.memberValues is no part of a page model"},
        {"a memberValue one level up", "{\"cmdIf\":{\"request\":{\"memberValue\":{\"count\":\"5\"}}}}", nullptr,
         "cmdIf.request.memberValue is no group: \"memberValue\" belongs in a group (cmdIf.request.<group>.memberValue)"},
        {"a value beside the group's parts", "{\"cmdIf\":{\"request\":{\"group1\":{\"count\":\"5\"}}}}", nullptr,
         "cmdIf.request.group1.count is no part of a page model"},
        {"a misspelt part", "{\"cmdIf\":{\"requests\":{\"group1\":{\"memberValue\":{\"count\":\"5\"}}}}}", nullptr,
         "cmdIf.requests is no part of a page model (there: request, response)"},
        {"a part in another case", "{\"cmdIf\":{},\"CalDataIf\":{\"data\":{}}}", nullptr,
         "CalDataIf is no part of a page model (there: cmdIf, calDataIf)"},
        {"a FIFO", {}, "fifo", "not a regular file"},
        {"a device", {}, "/dev/zero", "not a regular file"},
        {"a folder", {}, ".", "not a regular file"},
        {"too large", {}, "large.json", "larger than a page model"},
    };
    for (const STool* tool = Tools(); tool->program != nullptr; ++tool) {
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::string(tool->program) + ": " + c.what);
            CProgramRun run(QLatin1String(tool->program));
            QString path;
            if (c.path == nullptr) {
                path = run.Path(QString::fromUtf8("request.json"));
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                ASSERT_EQ(file.write(c.bytes), c.bytes.size());
            } else if (qstrcmp(c.path, "fifo") == 0) {
                path = run.Path(QString::fromUtf8("request.fifo"));
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            } else if (qstrcmp(c.path, "large.json") == 0) {
                // A page model's text, then blanks up to 5 MiB: valid JSON, but no page model's size.
                path = run.Path(QString::fromUtf8("large.json"));
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("{\"cmdIf\":{}}");
                ASSERT_TRUE(file.resize(5 * 1024 * 1024));
            } else if (qstrcmp(c.path, ".") == 0) {
                path = run.Path(QString());
            } else {
                path = QLatin1String(c.path);
            }
            const QString journal = run.Path(QString::fromUtf8("calls.log"));
            run.SetEnv(QString::fromUtf8("QUIL_SIM_JOURNAL"), journal);
            const QStringList args = QStringList{QString::fromUtf8("--journal")} + tool->sending + QStringList{path};
            EXPECT_EQ(run.Run(args), 2) << run.ErrorOutput().toStdString();
            EXPECT_TRUE(run.ErrorOutput().contains(path)) << run.ErrorOutput().toStdString();
            EXPECT_TRUE(run.ErrorOutput().contains(QLatin1String(c.reason))) << run.ErrorOutput().toStdString();
            EXPECT_TRUE(run.Output().isEmpty()) << run.Output().toStdString();
            EXPECT_TRUE(!QFileInfo::exists(journal) || QFileInfo(journal).size() == 0);
        }
    }
}

// A JSON fault's column is that of the character it names, whichever token the reader stopped at
// (the reading is one for every tool: one tool shows it).
TEST(CoreToolCommandTest, AJsonFaultIsNamedAtItsOwnCharacter)
{
    struct SCase {
        const char* bytes;
        const char* reason;
    };
    const SCase cases[] = {
        {"{\"cmdIf\":{\"x\" 1}}", "(missing name separator at line 1, column 15)"},
        {"{\"cmdIf\":{},}", "(object is missing after a comma at line 1, column 13)"},
        {"{\"cmdIf\":nul}", "(illegal value at line 1, column 10)"},
        {"{\"cmdIf\":[1 2]}", "(missing value separator at line 1, column 13)"},
        // A fault the reader names at the character itself stays there.
        {"{\"cmdIf\":{}}x", "(garbage at the end of the document at line 1, column 13)"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        CProgramRun run(QLatin1String(Tools()->program));
        const QString path = run.WriteFile(QString::fromUtf8("request.json"), QString::fromUtf8(c.bytes));
        EXPECT_EQ(run.Run(QStringList{QString::fromUtf8("--journal")} + Tools()->sending + QStringList{path}), 2);
        EXPECT_TRUE(run.ErrorOutput().contains(QLatin1String(c.reason))) << run.ErrorOutput().toStdString();
    }
}

// The device calls of a run's --journal lines ("<function> <result> <detail>", a function's name
// one word that holds an underscore), by function name; the other lines in `rest`.
QStringList CalledFunctions(const QString& output, QStringList* rest = nullptr)
{
    static const QRegularExpression call(QString::fromUtf8("^([A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]+) -?\\d+( .*)?$"));
    QStringList functions;
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = call.match(line);
        if (m.hasMatch())
            functions << m.captured(1);
        else if (rest != nullptr)
            *rest << line;
    }
    return functions;
}

// A `test` run checked against what `pages` sent the same handset (`asked`, its functions): a
// test answered done has sent more than the page list's queries; a refusal (2) has sent
// nothing more and says why; a failure says why. A test of a page the handset shows (`shown`)
// is run (it sends more than the queries) or refused. An empty text when the run is sound.
QString UnsoundTest(const CProgramRun& run, int exit, const QStringList& asked, bool shown = false)
{
    QStringList lines;
    QStringList sent;
    for (const QString& function : CalledFunctions(run.Output(), &lines)) {
        if (!asked.contains(function))
            sent << function;
    }
    if (exit == 2) {
        if (!sent.isEmpty())
            return QString::fromUtf8("refused, yet sent ") + sent.join(QLatin1Char(' '));
        return run.ErrorOutput().trimmed().isEmpty() ? QString::fromUtf8("refused without a reason") : QString();
    }
    if (shown && sent.isEmpty())
        return QString::fromUtf8("neither ran nor was refused");
    if (exit == 0 || lines.contains(QString::fromUtf8("code 0")))
        return sent.isEmpty() ? QString::fromUtf8("answered done, yet sent nothing but the page list's queries")
                              : QString();
    if (lines.contains(QString::fromUtf8("message ")))
        return QString::fromUtf8("failed without a reason");
    return QString();
}

// `model` and `test` take every name `pages` prints, on each example profile of the tool's
// handsets (those whose name holds its radio's, and the default one): each `model` is answered
// (exit 0, the model and its message line); each `test`, with that model as its request, runs
// the page's test or is refused (see UnsoundTest). The lookup does not depend on the handset:
// each name is asked once. The names the tool knows beyond them (the page names, the pages of
// no example handset) are each asked for a `test` once, on the tool's first handset. A name the
// tool does not know keeps the "{}" model, ends with 2 before the handset hears of it and lists
// the names it knows.
TEST(CoreToolCommandTest, ModelAndTestTakeTheNamesPagesPrints)
{
    const QDir profiles(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles"));
    const QStringList files = profiles.entryList({QString::fromUtf8("*.ini")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    int answered = 0;
    for (const STool* tool = Tools(); tool->program != nullptr; ++tool) {
        const QString radio = QString::fromLatin1(tool->program).section(QLatin1Char('-'), 1, 1);
        QStringList asked;
        int modelled = 0;  // names answered with a model of their page, not "{}"
        QString firstProfile;
        QStringList firstQueries;
        CProgramRun scratch(QLatin1String(tool->program));
        const QString emptyRequest = scratch.WriteFile(QString::fromUtf8("empty.json"), QString::fromUtf8("{\"cmdIf\":{}}"));
        for (const QString& file : files) {
            if (!file.contains(radio) && file != QLatin1String("default.ini"))
                continue;
            const QString profile = profiles.filePath(file);
            SCOPED_TRACE(std::string(tool->program) + " " + file.toStdString());
            const quiltest::SFreshToolRun& pages = quiltest::FreshToolRun(
                QLatin1String(tool->program),
                {QString::fromUtf8("--profile"), profile, QString::fromUtf8("--journal"), QString::fromUtf8("pages")});
            if (pages.exit != 0)
                continue;  // a profile whose handset the tool cannot tell: the page list's own tests
            QStringList names;
            const QStringList queries = CalledFunctions(pages.output, &names);
            if (firstProfile.isEmpty()) {
                firstProfile = profile;
                firstQueries = queries;
            }
            for (const QString& name : names) {
                if (asked.contains(name))
                    continue;
                asked << name;
                CProgramRun model(QLatin1String(tool->program));
                const QString modelJournal = model.Path(QString::fromUtf8("calls.log"));
                model.SetEnv(QString::fromUtf8("QUIL_SIM_JOURNAL"), modelJournal);
                const int exit = model.Run({QString::fromUtf8("--profile"), profile, QString::fromUtf8("model"), name});
                EXPECT_EQ(exit, 0) << name.toStdString() << "\n" << model.ErrorOutput().toStdString();
                EXPECT_FALSE(model.ErrorOutput().contains(QLatin1String("no page is named"))) << name.toStdString();
                const QStringList lines = model.Output().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                ASSERT_EQ(lines.size(), 2) << name.toStdString() << "\n" << model.Output().toStdString();
                EXPECT_TRUE(lines.at(0).startsWith(QLatin1Char('{'))) << lines.at(0).toStdString();
                modelled += lines.at(0) != QLatin1String("{}") ? 1 : 0;
                EXPECT_TRUE(lines.at(1).startsWith(QLatin1String("message"))) << lines.at(1).toStdString();
                ++answered;
                // The model with its defaults as the request, as the page sends it untouched.
                const QString request = lines.at(0) != QLatin1String("{}")
                                            ? model.WriteFile(QString::fromUtf8("request.json"),
                                                              quiltest::DefaultRequestOf(lines.at(0)))
                                            : emptyRequest;
                CProgramRun test(QLatin1String(tool->program));
                const int tested = test.Run({QString::fromUtf8("--profile"), profile, QString::fromUtf8("--journal"),
                                             QString::fromUtf8("test"), name, request});
                // A test builds its request from the handset's model of its page: a refusal may
                // follow the queries of that model.
                QFile modelCalls(modelJournal);
                QStringList modelQueries = queries;
                if (modelCalls.open(QIODevice::ReadOnly))
                    for (const QString& line : QString::fromUtf8(modelCalls.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                        modelQueries << line.section(QLatin1Char(' '), 0, 0);
                EXPECT_EQ(UnsoundTest(test, tested, modelQueries, true), QString())
                    << "test " << name.toStdString() << ": exit " << tested << "\n"
                    << test.Output().left(3000).toStdString() << test.ErrorOutput().toStdString();
                EXPECT_FALSE(test.ErrorOutput().contains(QLatin1String("no page or test is named"))) << name.toStdString();
            }
        }
        // Most pages have a model: a class name read as no page's would answer "{}" for each.
        EXPECT_GT(modelled * 2, asked.size()) << tool->program << ": " << asked.join(QLatin1Char(' ')).toStdString();
        CProgramRun unknown(QLatin1String(tool->program));
        const QString journal = unknown.Path(QString::fromUtf8("calls.log"));
        unknown.SetEnv(QString::fromUtf8("QUIL_SIM_JOURNAL"), journal);
        EXPECT_EQ(unknown.Run({QString::fromUtf8("--journal"), QString::fromUtf8("model"), QString::fromUtf8("No Such Page")}), 2)
            << tool->program;
        EXPECT_EQ(unknown.Output(), QString::fromUtf8("{}\n")) << tool->program;
        EXPECT_TRUE(unknown.ErrorOutput().contains(QLatin1String("\"No Such Page\""))) << unknown.ErrorOutput().toStdString();
        EXPECT_TRUE(unknown.ErrorOutput().contains(QLatin1String("DockWidget"))) << unknown.ErrorOutput().toStdString();
        EXPECT_TRUE(!QFileInfo::exists(journal) || QFileInfo(journal).size() == 0) << tool->program;
        // Every other name the tool knows: its test runs on the first handset or is refused.
        ASSERT_FALSE(firstProfile.isEmpty()) << tool->program;
        const QString known = unknown.ErrorOutput().section(QString::fromUtf8("; the pages: "), 1).trimmed();
        for (const QString& name : known.split(QString::fromUtf8(", "), Qt::SkipEmptyParts)) {
            if (asked.contains(name))
                continue;
            CProgramRun test(QLatin1String(tool->program));
            const int tested = test.Run({QString::fromUtf8("--profile"), firstProfile, QString::fromUtf8("--journal"),
                                         QString::fromUtf8("test"), name, emptyRequest});
            EXPECT_EQ(UnsoundTest(test, tested, firstQueries), QString())
                << tool->program << " test " << name.toStdString() << ": exit " << tested << "\n"
                << test.Output().left(3000).toStdString() << test.ErrorOutput().toStdString();
        }
    }
    EXPECT_GT(answered, 0);
}

// What the page list's names and the refusals say, on the handsets where it matters: a `test` of a
// page the handset does not have, or of a page without a test of its own (a calibration page),
// is refused (exit 2, one line saying so on stderr) and sends nothing beyond the page list's
// queries; so is a `model` the handset has no page for. A page's class name runs its test; a
// failure whose command tells its code only names the call that failed.
TEST(CoreToolCommandTest, ATestThatWouldNotRunIsRefusedAndSaysWhy)
{
    struct SCase {
        const char* program;
        const char* profile;
        QStringList args;        // FILE stands for a request file
        int exit;
        const char* text;        // a text of stdout and stderr
        const char* faults = "";
        const char* request = "{\"cmdIf\":{}}";  // the request FILE
    };
    const char* const notHere = "is not on this handset: nothing was sent";
    const char* const band999 = "{\"cmdIf\":{\"request\":{\"group1\":{\"memberValue\":{\"band\":\"999\"}}}}}";
    const char* const noTest = "has no test to run: nothing was sent";
    const SCase cases[] = {
        {"quil-lte-core", "lte-v7", {"test", "PUCCH TX", "FILE"}, 2, notHere},
        {"quil-lte-core", "lte-v7", {"test", "PRACH TX", "FILE"}, 2, notHere},
        {"quil-lte-core", "lte-v7", {"test", "SRS TX", "FILE"}, 2, notHere},
        {"quil-lte-core", "lte-v7-tdd", {"test", "PUCCH TX", "FILE"}, 2, notHere},
        {"quil-lte-core", "lte-v7-tdd", {"test", "CLtePucchTxDockWidgetV2", "FILE"}, 2, notHere},
        {"quil-lte-core", "lte-v7", {"model", "PUCCH TX"}, 2, "{}\nmessage The page \"PUCCH TX\" is not on this handset."},
        // An operation of a page the handset lacks (or shows only in an older class without the
        // operation's button) is refused as that page's test is.
        {"quil-lte-core", "lte-band", {"test", "Forced RSRP RSRQ RX", "FILE"}, 2, notHere},
        {"quil-lte-core", "lte-band", {"op", "fetch-forced-report", "FILE"}, 2, notHere},
        {"quil-lte-core", "lte-band", {"op", "fetch-forced-report", "FILE"}, 2, notHere, "", band999},
        {"quil-lte-core", "lte-band", {"op", "rssi-search", "FILE"}, 2, notHere},
        {"quil-lte-core", "lte-band", {"op", "rssi-search", "FILE"}, 2, notHere, "", band999},
        {"quil-lte-core", "lte-band", {"op", "pd", "FILE"}, 2, notHere},
        {"quil-lte-core", "lte-ca-v5", {"test", "Rx Pathloss", "FILE"}, 2, noTest},
        {"quil-lte-core", "lte-v7", {"test", "CLteAptDockWidgetV7", "FILE"}, 2, noTest},
        {"quil-wcdma-core", "wcdma-rf", {"test", "DPCH RX", "FILE"}, 2, noTest},
        {"quil-wcdma-core", "wcdma-rf", {"test", "NSFT", "FILE"}, 2, noTest},
        {"quil-wcdma-core", "wcdma-rf", {"test", "CWcdmaTpcDockWidget", "FILE"}, 2, noTest},
        {"quil-c2k-core", "c2k", {"test", "Debug", "FILE"}, 2, noTest},
        {"quil-mmrf-core", "mmrf", {"test", "CMultiRatMipiDockWidget", "FILE"}, 2, noTest},
        {"quil-wcdma-core", "wcdma-rf", {"test", "No Such Page", "FILE"}, 2, "no page or test is named \"No Such Page\""},
        // The class name `pages` prints runs its page's test.
        {"quil-wcdma-core", "wcdma-rf", {"test", "CWcdmaDpchTxDockWidgetV7", "FILE"}, 0, "\nQuilCore_WCDMA_StartDpchTxV7 0 "},
        // (The empty request is a fresh page's Start, which the handset takes; a call that fails
        // is named.)
        {"quil-lte-core", "lte-ca-v2", {"test", "CLteSingleToneTxDockWidgetV2", "FILE"}, 0, "\nQuilCore_LTE_StartSingleToneTxV2 0 "},
        {"quil-lte-core", "lte-ca-v2", {"test", "Single Tone TX", "FILE"}, 1,
         "message QuilCore_LTE_StartSingleToneTxV2 failed: 5 (", "QuilCore_LTE_StartSingleToneTxV2=5@1"},
        {"quil-c2k-core", "c2k", {"op", "pd", "FILE"}, 1, "message QuilCore_C2K_GetPdValueV1 failed: 2 ("},
    };
    QMap<QString, QStringList> queries;  // per tool and profile: the functions `pages` calls
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.profile + " " + c.args.join(QLatin1Char(' ')).toStdString());
        const QString profile =
            QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/") + QLatin1String(c.profile) + QString::fromUtf8(".ini");
        const QString key = QLatin1String(c.program) + QLatin1Char(' ') + QLatin1String(c.profile);
        if (!queries.contains(key)) {
            // (The page list the test before asked for on the same handset.)
            const quiltest::SFreshToolRun& pages = quiltest::FreshToolRun(
                QLatin1String(c.program),
                {QString::fromUtf8("--profile"), profile, QString::fromUtf8("--journal"), QString::fromUtf8("pages")});
            ASSERT_EQ(pages.exit, 0);
            queries.insert(key, CalledFunctions(pages.output));
        }
        CProgramRun run(QLatin1String(c.program));
        const QString request = run.WriteFile(QString::fromUtf8("request.json"), QString::fromUtf8(c.request));
        QStringList args{QString::fromUtf8("--profile"), profile, QString::fromUtf8("--journal")};
        for (const QString& arg : c.args)
            args << (arg == QLatin1String("FILE") ? request : arg);
        if (*c.faults != '\0')
            run.SetEnv(QString::fromUtf8("QUIL_SIM_FAULTS"), QLatin1String(c.faults));
        const int exit = run.Run(args);
        EXPECT_EQ(exit, c.exit) << run.Output().toStdString() << run.ErrorOutput().toStdString();
        EXPECT_TRUE((run.Output() + run.ErrorOutput()).contains(QLatin1String(c.text)))
            << run.Output().toStdString() << run.ErrorOutput().toStdString();
        EXPECT_EQ(UnsoundTest(run, exit, queries.value(key)), QString()) << run.Output().toStdString();
        if (exit == 2) {
            EXPECT_EQ(run.ErrorOutput().count(QLatin1Char('\n')), 1) << run.ErrorOutput().toStdString();
            EXPECT_FALSE(run.Output().contains(QLatin1String("code "))) << run.Output().toStdString();
        }
    }
}

// A console tool needs no window system: it starts without Qt Widgets and Gui (and the GL, X11
// and font libraries beneath them), whose loading and initialisation would cost every start.
// The dynamic loader lists what a start would load and runs nothing of the tool.
TEST(CoreToolCommandTest, AToolLoadsNoWindowSystemLibrary)
{
    for (const STool* tool = Tools(); tool->program != nullptr; ++tool) {
        SCOPED_TRACE(tool->program);
        const QString libraries = CProgramRun(QLatin1String(tool->program)).LoadedLibraries();
        // The list is the loader's: the tool's own libraries are in it.
        EXPECT_TRUE(libraries.contains(QLatin1String("libQt5Core.so"))) << libraries.toStdString();
        for (const char* library : {"libQt5Widgets", "libQt5Gui", "libGL", "libX11", "libxcb", "libfreetype"})
            EXPECT_FALSE(libraries.contains(QLatin1String(library))) << library << "\n" << libraries.toStdString();
    }
}

// The sanitizer build links the simulated target into each tool: its shared library, with a
// relocation for nearly every one of its globals, would be loaded and relocated at every one of
// the hundreds of starts the tests make. The tool still answers from the handset (the pages are
// the target's).
TEST(CoreToolCommandTest, ASanitizerBuildsToolCarriesTheSimulatedTarget)
{
    if (!kQuilAddressSanitizerBuild)
        GTEST_SKIP() << "not a sanitizer build";
    for (const STool* tool = Tools(); tool->program != nullptr; ++tool) {
        SCOPED_TRACE(tool->program);
        const QString libraries = CProgramRun(QLatin1String(tool->program)).LoadedLibraries();
        EXPECT_TRUE(libraries.contains(QLatin1String("libQt5Core.so"))) << libraries.toStdString();
        EXPECT_FALSE(libraries.contains(QLatin1String("libquilsim"))) << libraries.toStdString();
        CProgramRun run(QLatin1String(tool->program));
        run.SetEnv(QString::fromUtf8("QUIL_SIM_FAULTS"), QString::fromUtf8("QuilConn_Connect=5"));
        EXPECT_EQ(run.Run({QString::fromUtf8("pages")}), 3) << run.Output().toStdString();
    }
}

}  // namespace
