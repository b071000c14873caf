// The model checker as a library function and as the command-line tool.
#include "FrameworkFixtures.h"
#include "framework/DataModelLint.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QProcess>

namespace {

QString DataPath(const char* name)
{
    return QString(quiltest::TestDataDir()) + "/" + QLatin1String(name);
}

// A command model with one type-1 group whose members are given as JSON text.
QJsonObject CommandModel(const QByteArray& members, int groupType = 1)
{
    return Parse(R"({"cmdIf":{"request":{"group1":{"groupType":)" + QByteArray::number(groupType)
                 + R"(,"memberProperty":{)" + members + "}}}}}");
}

bool HasProblem(const QStringList& problems, const QString& fragment)
{
    for (const QString& problem : problems) {
        if (problem.contains(fragment))
            return true;
    }
    return false;
}

struct SRunResult {
    int exitCode = -1;
    QStringList lines;
};

SRunResult RunLint(const QStringList& args)
{
    QProcess process;
    process.start(QString(quiltest::BinDir()) + "/quil-model-lint", args);
    SRunResult result;
    if (!process.waitForFinished(30000))
        return result;
    result.exitCode = process.exitCode();
    result.lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return result;
}

}  // namespace

TEST(DataModelLintTest, TheFixtureModelsAndFormsAreClean)
{
    for (const char* page : {"CmdPage", "CalDataPage"}) {
        SCOPED_TRACE(page);
        const QString model = DataPath(page) + QStringLiteral(".json");
        EXPECT_EQ(LintDataModelFiles(model, QString()), QStringList());
        EXPECT_EQ(LintDataModelFiles(model, DataPath(page) + QStringLiteral(".ui")), QStringList());
    }
}

TEST(DataModelLintTest, EachRuleFindsItsProblem)
{
    const QByteArray listOf256 = [] {
        QByteArray items;
        for (int i = 0; i < 256; ++i)
            items += (i ? "," : "") + QByteArray("\"") + QByteArray::number(i) + "\"";
        return items;
    }();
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
        EXPECT_TRUE(HasProblem(problems, QLatin1String(c.fragment))) << problems.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(DataModelLintTest, ACalibrationModelResolvesRelationsInItsOwnInterface)
{
    const QJsonObject model = Parse(R"({"calDataIf":{"config":{"group1":{"groupType":1,"memberProperty":{
        "band":{"publishValueList":["config.group1.memberProperty.route"],"trait":{"dataType":"list"}},
        "route":{"subscribeValue":"config.group1.memberProperty.band","trait":{"dataType":"list"}}}}}}})");
    EXPECT_EQ(LintDataModel(model), QStringList());
}

TEST(DataModelLintTest, FormWidgetsMustResolve)
{
    const QStringList problems = LintDataModelFiles(DataPath("LintBad.json"), DataPath("LintBad.ui"));
    EXPECT_TRUE(HasProblem(problems, QStringLiteral("form widget \"cmdIf_request_group1_memberProperty_bandwidth\" has "
                                                    "no model path cmdIf.request.group1.memberProperty.bandwidth")));
    EXPECT_FALSE(HasProblem(problems, QStringLiteral("\"cmdIf_request_group1_memberProperty_band\"")));
    EXPECT_FALSE(HasProblem(problems, QStringLiteral("route_caption")));
    EXPECT_TRUE(HasProblem(LintDataModelFiles(DataPath("LintBad.json"), DataPath("absent.ui")),
                           QStringLiteral("cannot read the form")));
    EXPECT_TRUE(HasProblem(LintDataModelFiles(DataPath("LintBad.ui"), QString()), QStringLiteral("invalid JSON")));
}

TEST(DataModelLintTest, ToolExitCodesAndOneLinePerProblem)
{
    const SRunResult clean = RunLint({DataPath("CmdPage.json"), DataPath("CmdPage.ui")});
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_TRUE(clean.lines.isEmpty());
    EXPECT_EQ(RunLint({DataPath("CalDataPage.json")}).exitCode, 0);

    const SRunResult bad = RunLint({DataPath("LintBad.json"), DataPath("LintBad.ui")});
    EXPECT_EQ(bad.exitCode, 1);
    const QStringList expected = LintDataModelFiles(DataPath("LintBad.json"), DataPath("LintBad.ui"));
    ASSERT_EQ(bad.lines.size(), expected.size());
    // Problems: the missing subscriber, the pair key with '.', the '_' member, the unknown
    // kind, the band/route cycle and the unresolved widget.
    EXPECT_EQ(expected.size(), 6) << expected.join(QLatin1Char('\n')).toStdString();
    for (const QString& line : bad.lines)
        EXPECT_TRUE(line.startsWith(DataPath("LintBad.json") + QStringLiteral(": "))) << line.toStdString();

    EXPECT_EQ(RunLint({}).exitCode, 2);
    EXPECT_EQ(RunLint({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}).exitCode, 2);
    EXPECT_EQ(RunLint({DataPath("absent.json")}).exitCode, 1);
}
