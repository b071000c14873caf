// The model checker as a library function and as the command-line tool.
#include "FrameworkFixtures.h"
#include "framework/check/DataModelLint.h"
#include "framework/check/DisplayRuleTable.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/ThreadClock.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Only joins the path and checks nothing, so a test can name a file that does not exist, or pass a
// bare stem such as CmdPage and append the extension itself.
QString DataPath(const char* name)
{
    return QString(quiltest::TestDataDir()) + "/" + QLatin1String(name);
}

// A command model with one type-1 group whose members are given as JSON text.
QJsonObject CommandModel(const QByteArray& members, int groupType = 1)
{
    // The member text goes between the braces of memberProperty as it stands, so it is a
    // comma-separated run of "name":{...} pairs without outer braces. The five closing braces end
    // memberProperty, group1, request, cmdIf and the root. No memberList is written, so a test
    // that needs one builds its own group.
    return Parse(R"({"cmdIf":{"request":{"group1":{"groupType":)" + QByteArray::number(groupType)
                 + R"(,"memberProperty":{)" + members + "}}}}}");
}

// A case-sensitive substring match that is content with one hit, for tests whose model may give
// further problems besides the one looked for. An empty list gives false.
bool HasProblem(const QStringList& problems, const QString& fragment)
{
    for (const QString& problem : problems) {
        if (problem.contains(fragment))
            return true;
    }
    return false;
}

struct SRunResult {
    // Stays -1 when the tool did not start or did not finish in time. No test expects that value,
    // so such a run fails the exit code check and cannot pass for a clean one.
    int exitCode = -1;
    QStringList lines;
};

// Runs the tool to its end and keeps its exit code and standard output. Standard error is not
// kept, so a test of error messages has to drive its own QProcess.
SRunResult RunLint(const QStringList& args)
{
    QProcess process;
    process.start(QString(quiltest::BinDir()) + "/quil-model-lint", args);
    SRunResult result;
    // False covers both a failed start and a run longer than 30 seconds. The default result then
    // goes back with no lines, and the QProcess destructor ends a child that is still running.
    if (!process.waitForFinished(30000))
        return result;
    result.exitCode = process.exitCode();
    // Skipping empty parts drops the piece after the last newline, so the number of lines equals
    // the number of problems printed.
    result.lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return result;
}

}  // namespace

TEST(DataModelLintTest, TheFixtureModelsAndFormsAreClean)
{
    for (const char* page : {"CmdPage", "CalDataPage"}) {
        SCOPED_TRACE(page);
        const QString model = DataPath(page) + QString::fromUtf8(".json");
        // Each model is checked alone first and then with its form, so a failure shows whether the
        // model or the form brought the problem in.
        EXPECT_EQ(LintDataModelFiles(model, QString()), QStringList());
        EXPECT_EQ(LintDataModelFiles(model, DataPath(page) + QString::fromUtf8(".ui")), QStringList());
    }
}

// A QSpinBox holds a signed int: the box of a member whose limits (its value or a value pair's)
// declare a 32-bit unsigned word is a CWordSpinBox, and a CWordSpinBox is the box of such a member.
TEST(DataModelLintTest, TheBoxOfAnUnsignedWordIsAWordBox)
{
    // The upper limit 4294967295 is the largest uint32 and lies above 2147483647, the largest
    // signed 32-bit int. The member data declares its limits under value and paired under
    // valuePair, so both places are covered; count is a uint16, which fits a signed int.
    const QByteArray model = R"({"cmdIf":{"request":{"group1":{"groupType":1,"memberList":["data","paired","count"],
        "memberProperty":{
        "data":{"trait":{"dataType":"range","defaultValue":"0","value":{"min":0,"max":4294967295,"field":{"word":"uint32"}}}},
        "paired":{"trait":{"dataType":"range","defaultValue":"0","valuePair":{"A":{"min":0,"max":4294967295,"field":{"word":"uint32"}}}}},
        "count":{"trait":{"dataType":"range","defaultValue":"0","value":{"min":0,"max":65535,"field":{"word":"uint16"}}}}}}}}})";
    const QJsonObject object = QJsonDocument::fromJson(model).object();
    // Malformed text would parse to an empty object, and the cases that expect no problem would
    // then pass without testing anything.
    ASSERT_FALSE(object.isEmpty());
    // A widget is named after the model path of its member, with underscores in place of the dots.
    const QString prefix = QString::fromUtf8("cmdIf_request_group1_memberProperty_");
    struct SCase {
        const char* member;
        const char* className;
        bool isProblem;
    };
    // Each member is tried with both box classes and exactly one of the two is right. The rule is
    // thus tested in both directions: a plain box for an unsigned 32-bit word is a problem, and so
    // is a word box for the 16-bit count.
    const SCase cases[] = {
        {"data", "CWordSpinBox", false}, {"data", "QSpinBox", true},     {"paired", "CWordSpinBox", false},
        {"paired", "QSpinBox", true},    {"count", "QSpinBox", false},   {"count", "CWordSpinBox", true},
    };
    for (const SCase& c : cases) {
        const QString name = prefix + QLatin1String(c.member);
        // The form is given in memory as one widget name and its class, so no .ui file is needed
        // for each combination.
        const QStringList problems = LintDataModelWithForm(object, {name}, {{name, QLatin1String(c.className)}});
        // Counts only a problem that names both the widget and its class, so a problem about
        // something else in the model neither satisfies nor spoils a case. QSpinBox is not a
        // substring of CWordSpinBox, so the two classes cannot be confused here.
        const bool named = std::any_of(problems.begin(), problems.end(), [&](const QString& p) {
            return p.contains(name) && p.contains(QLatin1String(c.className));
        });
        EXPECT_EQ(named, c.isProblem) << c.member << " in a " << c.className << ": " << problems.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(DataModelLintTest, EachRuleFindsItsProblem)
{
    // The strings "0" to "255" make 256 entries, one more than the limit of 255. The comma goes
    // before every entry but the first, which keeps the text valid JSON.
    const QByteArray listOf256 = [] {
        QByteArray items;
        for (int i = 0; i < 256; ++i)
            items += (i ? "," : "") + QByteArray("\"") + QByteArray::number(i) + "\"";
        return items;
    }();
    // The same path 256 times: repeated entries count towards the length too. The case using it
    // also declares the member b, so the paths resolve and the length is what remains to report.
    const QByteArray publishTo256 = [] {
        QByteArray entries;
        for (int i = 0; i < 256; ++i)
            entries += QByteArray(i ? "," : "") + "\"request.group1.memberProperty.b\"";
        return entries;
    }();
    struct SCase {
        const char* what;
        QJsonObject model;
        const char* fragment;
    };
    // Entries in a relation list start below the interface (request.group1...), while the messages
    // print the whole path with cmdIf in front. In the value and status cycle, a publishes its
    // value to b, b its status to c and c its value to a. The cycle is found only if both kinds of
    // relation are followed as one graph, and the reported chain ends on the member it began with.
    const SCase cases[] = {
        {"no interface", Parse(R"({"modelName":"x"})"), "has no interface"},
        {"both interfaces", Parse(R"({"cmdIf":{},"calDataIf":{}})"), "has both interfaces"},
        {"group type", CommandModel(R"("a":{"trait":{"dataType":"list"}})", 4), "groupType must be 1, 2 or 3"},
        {"underscore in a member", CommandModel(R"("rx_gain":{"trait":{"dataType":"range"}})"),
         "key \"rx_gain\" in cmdIf.request.group1.memberProperty contains \"_\""},
        {"dot in a pair key", CommandModel(R"("a":{"trait":{"dataType":"list","valuePair":{"1.4":["x"]}}})"),
         "key \"1.4\" in cmdIf.request.group1.memberProperty.a.trait.valuePair contains \".\""},
        {"caption in a member name", CommandModel(R"("bandcaption":{"trait":{"dataType":"label"}})"),
         "contains \"caption\""},
        {"unknown kind", CommandModel(R"("a":{"trait":{"dataType":"slider"}})"), "unknown dataType \"slider\""},
        {"missing subscriber",
         CommandModel(R"("a":{"publishValueList":["request.group1.memberProperty.zz"],"trait":{"dataType":"list"}})"),
         "publishValueList entry \"request.group1.memberProperty.zz\" names no member"},
        {"missing publisher",
         CommandModel(R"("a":{"subscribeValue":"request.group1.memberProperty.zz","trait":{"dataType":"range"}})"),
         "subscribeValue entry \"request.group1.memberProperty.zz\" names no member"},
        {"missing key publisher",
         CommandModel(R"("a":{"subscribeEnableStatusList":["request.group2.memberProperty.a"],"trait":{}})"),
         "subscribeEnableStatusList entry"},
        {"value and status cycle",
         CommandModel(R"("a":{"publishValueList":["request.group1.memberProperty.b"],"trait":{"dataType":"list"}},
                         "b":{"publishEnableStatusList":["request.group1.memberProperty.c"],"trait":{"dataType":"list"}},
                         "c":{"publishValueList":["request.group1.memberProperty.a"],"trait":{"dataType":"list"}})"),
         "relation cycle: cmdIf.request.group1.memberProperty.a -> cmdIf.request.group1.memberProperty.b -> "
         "cmdIf.request.group1.memberProperty.c -> cmdIf.request.group1.memberProperty.a"},
        {"self cycle",
         CommandModel(R"("a":{"publishValueList":["request.group1.memberProperty.a"],"trait":{"dataType":"list"}})"),
         "relation cycle: cmdIf.request.group1.memberProperty.a -> cmdIf.request.group1.memberProperty.a"},
        {"long item list", CommandModel(R"("a":{"trait":{"dataType":"list","value":[)" + listOf256 + "]}}"),
         "item list of 256 entries (at most 255)"},
        {"long pair list", CommandModel(R"("a":{"trait":{"dataType":"list","valuePair":{"1":[)" + listOf256 + "]}}}"),
         "trait.valuePair.1: item list of 256 entries"},
        {"long publish list",
         CommandModel(R"("a":{"publishValueList":[)" + publishTo256
                      + R"(],"trait":{"dataType":"list"}},"b":{"trait":{}})"),
         "publishValueList of 256 entries (at most 255)"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList problems = LintDataModel(c.model);
        // The expected text has to be among the problems but need not be the only one. The full
        // list is printed on failure, so a changed wording is easy to spot.
        EXPECT_TRUE(HasProblem(problems, QLatin1String(c.fragment))) << problems.join(QLatin1Char('\n')).toStdString();
    }
}

// What the page framework cannot use, each found once.
TEST(DataModelLintTest, ModelsThePagesCannotUseGiveOneProblemEach)
{
    // A second, valid member, appended to cases whose text ends in a comma. It lets
    // request.group1.memberProperty.b.trait exist in the JSON, so those cases show that an entry
    // must end at a member and not merely at something present in the model.
    const QByteArray b = R"("b":{"trait":{"dataType":"label"}})";
    // Builds a group whose only member is band. The memberList text is inserted raw, so a case can
    // pass a string, a list of numbers or a proper list of names.
    const auto group = [](const QByteArray& memberList) {
        return Parse(R"({"cmdIf":{"request":{"group1":{"groupType":2,"memberList":)" + memberList +
                     R"(,"memberProperty":{"band":{"trait":{"dataType":"list"}}}}}}})");
    };
    struct SCase {
        const char* what;
        QJsonObject model;
        const char* fragment;
    };
    // Faults of one kind in one list are gathered into one message: [1, 2, null] gives a single
    // problem with the count 3 and the first index 0, not three problems. An emptyModel flag does
    // not hide that both interfaces are present. In the last case per and inverse stand together
    // in one field, which is refused, while per alone is accepted further down.
    const SCase cases[] = {
        {"publish to a group",
         CommandModel(R"("a":{"publishValueList":["request.group1"],"trait":{"dataType":"list"}},)" + b),
         "publishValueList entry \"request.group1\" names no member"},
        {"subscribe to memberProperty",
         CommandModel(R"("a":{"subscribeValue":"request.group1.memberProperty","trait":{"dataType":"list"}},)" + b),
         "subscribeValue entry \"request.group1.memberProperty\" names no member"},
        {"publish to a trait",
         CommandModel(R"("a":{"publishEnableStatusList":["request.group1.memberProperty.b.trait"],)"
                      R"("trait":{"dataType":"list"}},)" + b),
         "publishEnableStatusList entry \"request.group1.memberProperty.b.trait\" names no member"},
        {"both interfaces and an empty model", Parse(R"({"cmdIf":{},"calDataIf":{},"emptyModel":true})"),
         "the model has both interfaces"},
        {"an interface that is no object", Parse(R"({"cmdIf":[1,2]})"), "the interface cmdIf is not an object"},
        {"a member given as a string", CommandModel(R"("a":"band")"),
         "cmdIf.request.group1.memberProperty.a: a member must be an object"},
        {"a member list that is a name", group(R"("band")"), "cmdIf.request.group1.memberList: must be a list"},
        {"a member list of no names", group("[1, 2, null]"),
         "cmdIf.request.group1.memberList: 3 of its entries name no member of the group, the first is entry 0"},
        {"a member without trait", CommandModel(R"("a":{"subscribeValueList":[]})"),
         "cmdIf.request.group1.memberProperty.a: the member has no trait object"},
        {"a member whose trait is null", CommandModel(R"("a":{"trait":null})"),
         "cmdIf.request.group1.memberProperty.a: the member has no trait object"},
        {"a range upside down", CommandModel(R"("a":{"trait":{"dataType":"range","value":{"min":5,"max":-3}}})"),
         "cmdIf.request.group1.memberProperty.a: range minimum 5 exceeds its maximum -3"},
        {"a record field of no word the ends rule takes",
         CommandModel(R"("a":{"trait":{"dataType":"range","value":{"min":0,"max":9,"field":{"word":"int12"}}}})"),
         "cmdIf.request.group1.memberProperty.a.trait.value: declares a field of no word it takes"},
        {"a value pair's record field with a scale and a quotient",
         CommandModel(R"("a":{"trait":{"dataType":"pointRange","valuePair":{"1":{"min":0,"max":9,)"
                      R"("field":{"word":"int16","per":32,"inverse":4096}}}}})"),
         "cmdIf.request.group1.memberProperty.a.trait.valuePair.1: declares a field of no word it takes"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList problems = LintDataModel(c.model);
        // The count is part of what is tested: a second message for the same cause fails the case.
        // The assertion also has to come before first(), which must not be called on an empty
        // list.
        ASSERT_EQ(problems.size(), 1) << problems.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(problems.first().contains(QLatin1String(c.fragment))) << problems.first().toStdString();
    }
    // The same range the right way round, and member lists naming members, are fine.
    EXPECT_EQ(LintDataModel(CommandModel(R"("a":{"trait":{"dataType":"range","value":{"min":-3,"max":5}}})")),
              QStringList());
    // The accepted counterpart of the refused record fields above: a known word with a scale and
    // no quotient.
    EXPECT_EQ(LintDataModel(CommandModel(
                  R"("a":{"trait":{"dataType":"range","value":{"min":-3,"max":5,"field":{"word":"int16","per":32}}}})")),
              QStringList());
    EXPECT_EQ(LintDataModel(group(R"(["band"])")), QStringList());
}

TEST(DataModelLintTest, DuplicateKeysOfTheFileAreFound)
{
    // The folder and the file in it are removed when this object goes out of scope, also when an
    // assertion leaves the test early.
    QTemporaryDir folder;
    const QString path = folder.filePath("dup.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A parsed JSON object holds each key once, so the repeated a can only be seen in the file's
    // text, which is why this test goes through a file. The keys k and k2 share the value "v", and
    // equal values are no duplicates: exactly one problem is expected.
    file.write(R"({"cmdIf":{"request":{"group1":{"groupType":1,"memberProperty":{
        "a":{"trait":{"dataType":"list","value":["x","y"]}},
        "a":{"trait":{"dataType":"label","valuePair":{"k":"v","k2":"v"}}}}}}}})");
    // Closing writes out what QFile still buffers. Without it the checker, which opens the path
    // for itself, could read an incomplete file.
    file.close();
    const QStringList problems = LintDataModelFiles(path, QString());
    ASSERT_EQ(problems.size(), 1) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(problems.first().startsWith("duplicate key \"a\" at offset")) << problems.first().toStdString();
}

// Keys are compared as written between their quotes: an escaped quote or backslash belongs to
// the string, braces and quotes inside a value open nothing, and each object has keys of its own.
TEST(DataModelLintTest, DuplicateKeysAreFoundAsWrittenWhateverTheStringsHold)
{
    // The texts are raw strings, so each backslash reaches the scanner as written. In the third
    // case the keys are a\" and a, which differ, so nothing is reported. In the fifth, a occurs
    // four times but in four different objects. The last two texts break off inside a string, one
    // of them right after a backslash, and the scanner has to stop at the end of the text without
    // a report.
    const struct {
        const char* text;
        int duplicates;
    } cases[] = {
        {R"({"a\"b":1,"a\"b":2})", 1},
        {R"({"a\\":1,"a\\":2})", 1},
        {R"({"a\"":1,"a":2})", 0},
        {R"({"a":"x\"}{,\"a","b":1})", 0},
        {R"({"a":1,"b":{"a":2},"c":[{"a":3},{"a":4}]})", 0},
        {R"({"a":1,"b":{"c":2},"a":3})", 1},
        {R"({"a":"\)", 0},
        {R"({"a)", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DuplicateJsonKeys(QByteArray(c.text)).size(), c.duplicates) << c.text;
}

// Long lists cost in proportion to their length: four times the entries take about four times
// as long, not sixteen.
TEST(DataModelLintTest, LongPublishListsAreCheckedInLinearTime)
{
    // Lints one member that publishes to memberCount others and returns the time in nanoseconds.
    // Text building and parsing happen before the clock is read, so only LintDataModel is
    // measured. Every published path names an existing member, which leaves the length of the list
    // as the one problem.
    const auto lintTime = [](int memberCount, QStringList* problems) {
        QByteArray members;
        QByteArray list;
        for (int i = 0; i < memberCount; ++i) {
            const QByteArray name = "m" + QByteArray::number(i);
            // Each piece starts with its own comma because it is appended after the member a.
            members += R"(,")" + name + R"(":{"trait":{}})";
            list += (i ? "," : "") + QByteArray("\"request.group1.memberProperty.") + name + "\"";
        }
        const QJsonObject model =
            CommandModel(R"("a":{"publishValueList":[)" + list + R"(],"trait":{"dataType":"list"}})" + members);
        const double start = ThreadSeconds();
        *problems = LintDataModel(model);
        return qint64((ThreadSeconds() - start) * 1e9);
    };
    QStringList problems;
    lintTime(500, &problems);  // warms up
    // The thread's own processor time, so programs beside it do not count; what a busy machine
    // still adds (caches shared with others) can only lengthen a run: the quickest of three small
    // runs sets the bound, and a large run over it is tried up to twice more.
    qint64 small = lintTime(2500, &problems);
    for (int run = 0; run < 2; ++run)
        small = std::min(small, lintTime(2500, &problems));
    // Four times the entries of the small run. The bound of eight times lies midway between linear
    // growth (4) and quadratic growth (16): if the small run takes 5 ms, the large one must stay
    // under 40 ms, where linear work needs about 20 and quadratic about 80.
    qint64 large = lintTime(10000, &problems);
    // Tries again only while the bound is missed, so a good first run costs no more time.
    for (int run = 0; run < 2 && large >= small * 8; ++run)
        large = std::min(large, lintTime(10000, &problems));
    EXPECT_LT(large, small * 8) << "2500: " << small / 1000000 << " ms, 10000: " << large / 1000000 << " ms";
    // The list holds the result of the last run, which was a large one, since each run overwrites
    // it. Hence the 10000 in the message.
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().contains("publishValueList of 10000 entries (at most 255)"));
}

TEST(DataModelLintTest, ACalibrationModelResolvesRelationsInItsOwnInterface)
{
    // The relation paths start at config, below calDataIf, so they resolve only if the checker
    // looks in the interface the model has. The publish entry of band and the subscribe entry of
    // route describe the same direction, band to route, so the pair is no cycle.
    const QJsonObject model = Parse(R"({"calDataIf":{"config":{"group1":{"groupType":1,"memberProperty":{
        "band":{"publishValueList":["config.group1.memberProperty.route"],"trait":{"dataType":"list"}},
        "route":{"subscribeValue":"config.group1.memberProperty.band","trait":{"dataType":"list"}}}}}}})");
    EXPECT_EQ(LintDataModel(model), QStringList());
}

TEST(DataModelLintTest, FormWidgetsMustResolve)
{
    const QStringList problems = LintDataModelFiles(DataPath("LintBad.json"), DataPath("LintBad.ui"));
    EXPECT_TRUE(HasProblem(problems, QString::fromUtf8("form widget \"cmdIf_request_group1_memberProperty_bandwidth\" has "
                                                    "no model path cmdIf.request.group1.memberProperty.bandwidth")));
    // The quotes in the fragment make it match the whole widget name. Without them the reported
    // bandwidth widget would match as well, since its name begins the same way.
    EXPECT_FALSE(HasProblem(problems, QString::fromUtf8("\"cmdIf_request_group1_memberProperty_band\"")));
    EXPECT_FALSE(HasProblem(problems, QString::fromUtf8("route_caption")));
    // Head labels named past their member keep the form's text where the name finds nothing;
    // a value label, or another widget named so, must still resolve.
    struct SName {
        const char* widget;
        bool isProblem;
    };
    // An ending after the member's name is not enough to be excused: band_label gives no problem,
    // while band_copy does.
    const SName names[] = {{"cmdIf_request_group1_memberProperty_route_cpation", false},
                           {"cmdIf_request_group1_memberProperty_srxP0_caption", false},
                           {"cmdIf_request_group1_memberProperty_band_label", false},
                           {"cmdIf_request_group1_memberProperty_gainIdx", true},
                           {"cmdIf_request_group1_memberProperty_band_copy", true}};
    for (const SName& n : names)
        EXPECT_EQ(HasProblem(problems, QString::fromUtf8("\"%1\"").arg(QLatin1String(n.widget))), n.isProblem) << n.widget;
    // A form that cannot be read comes back as a problem in the list, so a wrong path does not
    // look like a form without faults.
    EXPECT_TRUE(HasProblem(LintDataModelFiles(DataPath("LintBad.json"), DataPath("absent.ui")),
                           QString::fromUtf8("cannot read the form")));
    // A .ui file is XML, so handing it over as the model exercises the parse error.
    EXPECT_TRUE(HasProblem(LintDataModelFiles(DataPath("LintBad.ui"), QString()), QString::fromUtf8("invalid JSON")));
}

// The display rules a form declares are checked against its widgets with the rules' own table.
TEST(DataModelLintTest, DisplayRulesMustNameWidgetsOfTheirKind)
{
    // Maps each widget name to its class, which is all the rules are checked against. The last two
    // names are full member paths, which the rules below refer to by their last part alone, such
    // as paMode0.
    const QHash<QString, QString> form = {
        {QString::fromUtf8("selector"), QString::fromUtf8("QComboBox")},
        {QString::fromUtf8("stack"), QString::fromUtf8("QStackedWidget")},
        {QString::fromUtf8("m_btnReset"), QString::fromUtf8("QPushButton")},
        {QString::fromUtf8("table"), QString::fromUtf8("QTableWidget")},
        {QString::fromUtf8("m_edtFile"), QString::fromUtf8("QLineEdit")},
        {QString::fromUtf8("calDataIf_data_group1_memberProperty_paMode0"), QString::fromUtf8("QComboBox")},
        {QString::fromUtf8("calDataIf_data_group2_memberProperty_pgaPaMode"), QString::fromUtf8("QLabel")},
    };
    // A rule is its name, a colon and its widgets separated by spaces; semicolons separate rules,
    // and a rule such as the captions one takes no widgets. The messages give the full widget name
    // even where the rule used the short one, as the pgaPaMode case shows.
    const struct {
        const char* rules;
        const char* problem;  // null: clean
    } cases[] = {
        {"stack follows selector: selector stack; button zeroes table: m_btnReset table; "
         "button clears fields: m_btnReset m_edtFile; label mirrors member: paMode0 pgaPaMode; "
         "captions keep form padding",
         nullptr},
        {"stack follows selector: selector stack2", "display rule \"stack follows selector\": the form has no widget stack2"},
        {"stack follows selector: stack stack",
         "display rule \"stack follows selector\": stack is a QStackedWidget, not a QComboBox"},
        {"button zeroes table: m_btnReset m_edtFile", "m_edtFile is a QLineEdit, not a QTableWidget"},
        {"button clears fields: m_btnReset table", "table is a QTableWidget, not a QLineEdit or QTreeWidget"},
        {"label mirrors member: pgaPaMode pgaPaMode",
         "calDataIf_data_group2_memberProperty_pgaPaMode is a QLabel, not a QComboBox or QSpinBox or QDoubleSpinBox"},
        {"label mirrors member: paMode1 pgaPaMode", "the form has no widget paMode1"},
        {"stack follows selector: selector", "display rule \"stack follows selector\" names 1 widgets"},
        {"button clears fields: m_btnReset", "display rule \"button clears fields\" names 1 widgets"},
        {"stack follows: selector stack", "unknown display rule \"stack follows\""},
    };
    for (const auto& c : cases) {
        const QStringList problems = LintDisplayRules(QLatin1String(c.rules), form);
        if (c.problem == nullptr) {
            EXPECT_EQ(problems, QStringList()) << c.rules;
            // A clean rule text has no first problem to look at, and the size assertion below
            // would fail on it.
            continue;
        }
        ASSERT_EQ(problems.size(), 1) << c.rules;
        EXPECT_TRUE(problems.first().contains(QLatin1String(c.problem))) << problems.first().toStdString();
    }

    // The tool reads them from the form's top widget: the second rule names a label as its selector.
    const SRunResult run = RunLint({DataPath("CmdPage.json"), DataPath("LintBadRules.ui")});
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.lines.size(), 1) << run.lines.join(QLatin1Char('\n')).toStdString();
    // Compares the end only, because the tool puts the path of the model in front of each problem.
    EXPECT_TRUE(run.lines.first().endsWith(
        QString::fromUtf8("display rule \"stack follows selector\": caption is a QLabel, not a QComboBox")));
}

TEST(DataModelLintTest, ToolExitCodesAndOneLinePerProblem)
{
    const SRunResult clean = RunLint({DataPath("CmdPage.json"), DataPath("CmdPage.ui")});
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_TRUE(clean.lines.isEmpty());
    // The form argument is optional; a model alone is checked and gives the same exit code 0.
    EXPECT_EQ(RunLint({DataPath("CalDataPage.json")}).exitCode, 0);

    const SRunResult bad = RunLint({DataPath("LintBad.json"), DataPath("LintBad.ui")});
    EXPECT_EQ(bad.exitCode, 1);
    // The library's answer for the same two files sets how many lines the tool must print, which
    // ties the tool to the function it wraps. Texts are not compared one by one, only their number
    // and the path at their start.
    const QStringList expected = LintDataModelFiles(DataPath("LintBad.json"), DataPath("LintBad.ui"));
    ASSERT_EQ(bad.lines.size(), expected.size());
    // Problems: the missing subscriber, the pair key with '.', the '_' member, the unknown
    // kind, the band/route cycle and the three unresolved widgets (the head labels are none).
    EXPECT_EQ(expected.size(), 8) << expected.join(QLatin1Char('\n')).toStdString();
    for (const QString& line : bad.lines)
        EXPECT_TRUE(line.startsWith(DataPath("LintBad.json") + QString::fromUtf8(": "))) << line.toStdString();

    // One or two arguments are accepted; none or three is a usage error with its own exit code,
    // distinct from the 1 that means problems were found.
    EXPECT_EQ(RunLint({}).exitCode, 2);
    EXPECT_EQ(RunLint({QString::fromUtf8("a"), QString::fromUtf8("b"), QString::fromUtf8("c")}).exitCode, 2);
    // A model that cannot be read is a usage error: exit 2, one line on stderr, none on stdout.
    QProcess absent;
    // Started directly and not through RunLint, because the message to check is on standard error.
    absent.start(QString(quiltest::BinDir()) + "/quil-model-lint", {DataPath("absent.json")});
    ASSERT_TRUE(absent.waitForFinished(30000));
    EXPECT_EQ(absent.exitCode(), 2);
    EXPECT_TRUE(absent.readAllStandardOutput().isEmpty());
    const QStringList errors = QString::fromUtf8(absent.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    // Guards the call of first() below and fixes that the error takes one line.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first(), "quil-model-lint: cannot read the model " + DataPath("absent.json") + ": it does not exist");
}

// The checker reads files only: it starts without Qt Widgets and Gui (and the GL, X11 and font
// libraries beneath them), whose loading would cost each of the build's many checks. The
// dynamic loader lists what a start would load and runs nothing of the tool.
TEST(DataModelLintTest, TheToolLoadsNoWindowSystemLibrary)
{
    QProcess process;
    // Begins with the test's own environment and adds one variable. A process environment holding
    // only that variable would lose settings such as a library search path, and the loader could
    // then resolve the libraries differently.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With this variable set, the dynamic loader on Linux prints the libraries it resolves and
    // exits before main, the way ldd works.
    env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    // Has to come before start(), since the child takes its environment when it is launched.
    process.setProcessEnvironment(env);
    process.start(QString(quiltest::BinDir()) + "/quil-model-lint", {DataPath("CmdPage.json")});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0);
    const QString libraries = QString::fromLocal8Bit(process.readAllStandardOutput());
    // The list is the loader's: the tool's own libraries are in it.
    EXPECT_TRUE(libraries.contains(QLatin1String("libQt5Core.so"))) << libraries.toStdString();
    // The loader also lists the libraries that other libraries pull in, so an indirect dependency
    // fails the test too. The names are prefixes without a version: libxcb, for example, also
    // catches its companion libraries such as libxcb-shm.
    for (const char* library : {"libQt5Widgets", "libQt5Gui", "libGL", "libX11", "libxcb", "libfreetype"})
        EXPECT_FALSE(libraries.contains(QLatin1String(library))) << library << "\n" << libraries.toStdString();
}
