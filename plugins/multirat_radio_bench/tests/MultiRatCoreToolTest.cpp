// The console tool over the multi-RAT core: its page list, a page model, the report query with the
// handset's journal, the operations (TAS states, the kept report, the MIPI register written and
// read back by another run on the same target state) and its exit codes.
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "framework/binding/JsonModelPath.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

namespace {

QString MmrfToolProfile(const char* name)
{
    return quiltest::SourceDir() + QStringLiteral("/examples/profiles/") + QLatin1String(name) + QStringLiteral(".ini");
}

// The page's model as the tool answers it, with request values: a request file with list traits.
QString RequestFile(CProgramRun& run, const char* page, const char* group, const QJsonObject& values,
                    const char* file = nullptr)
{
    CProgramRun model(QStringLiteral("quil-mmrf-core"));
    EXPECT_EQ(model.Run({QStringLiteral("--profile"), MmrfToolProfile("mmrf"), QStringLiteral("model"),
                         QLatin1String(page)}),
              0);
    QJsonObject request = QJsonDocument::fromJson(model.Output().section(QLatin1Char('\n'), 0, 0).toUtf8()).object();
    QJsonObject g = GetJsonValueByPathConst(request, QLatin1String(group)).toObject();
    g.insert(QStringLiteral("memberValue"), values);
    ModifyJsonValueByPath(request, QLatin1String(group), g);
    return run.WriteFile(QLatin1String(file ? file : page) + QStringLiteral(".json"),
                         QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)));
}

TEST(MultiRatCoreToolTest, PagesQueriesOperationsAndExitCodes)
{
    CProgramRun pages(QStringLiteral("quil-mmrf-core"));
    ASSERT_EQ(pages.Run({QStringLiteral("--profile"), MmrfToolProfile("mmrf"), QStringLiteral("pages")}), 0);
    EXPECT_EQ(pages.Output(), QStringLiteral("CMultiRatTadcDockWidget\nCMultiRatTasDockWidgetV7\nCMultiRatMipiDockWidget\n"
                                             "CMultiRatCmrDockWidget\n"));

    CProgramRun run(QStringLiteral("quil-mmrf-core"));
    const QString cmr = RequestFile(run, "Cmr", "cmdIf.request.group1",
                                    {{"ratType", "GSM"}, {"tasStatus", "DefaultState"}});
    ASSERT_EQ(run.Run({QStringLiteral("--profile"), MmrfToolProfile("mmrf"), QStringLiteral("--journal"),
                       QStringLiteral("test"), QStringLiteral("Cmr"), cmr}),
              0)
        << run.ErrorOutput().toStdString();
    EXPECT_TRUE(run.Output().startsWith(QStringLiteral("code 0\nmessage \nmodel "))) << run.Output().toStdString();
    EXPECT_TRUE(run.Output().contains(QStringLiteral("\"GSM900\"")));
    EXPECT_TRUE(run.Output().contains(QStringLiteral("QuilCore_MMRF_QueryCarKitMappingV7 0 md=0;req=010100")))
        << run.Output().toStdString();

    const QString tas = RequestFile(run, "Tas", "cmdIf.request.group1", {{"ratType", "TDSCDMA"}, {"forceTas", "Default"}});
    const QString state = run.Path(QStringLiteral("state"));
    QDir().mkpath(state);
    const QString mipi = RequestFile(run, "Mipi", "calDataIf.data.group1",
                                     {{"mipiPort", "MIPI 1"}, {"rwType", "MIPI_RW"}, {"mipiUsid", "15"}, {"mipiAddr", "28"},
                                      {"mipiData", "90"}, {"mipiData2", "0"}});
    const QString wide = RequestFile(run, "Mipi", "calDataIf.data.group1", {{"mipiUsid", "256"}}, "MipiWide");
    struct SCase {
        QStringList args;
        int exit;
        const char* output;  // a text the output holds
    };
    const SCase cases[] = {
        {{QStringLiteral("op"), QStringLiteral("tas-info"), tas}, 0, "1900-1920MHz(a)"},
        {{QStringLiteral("op"), QStringLiteral("cmr-rat"), cmr}, 0, "code 0"},
        {{QStringLiteral("op"), QStringLiteral("mipi-write"), mipi}, 0, "QuilCore_MMRF_MipiWrite 0"},
        {{QStringLiteral("op"), QStringLiteral("mipi-read"), mipi}, 0, "\"defaultValue\":\"90\""},
        {{QStringLiteral("op"), QStringLiteral("mipi-write"), wide}, 1, "USID 0x100"},
        {{QStringLiteral("test"), QStringLiteral("Bogus"), cmr}, 1, "code 2"},
        {{QStringLiteral("op"), QStringLiteral("nothing"), cmr}, 2, ""},
    };
    for (const SCase& c : cases) {
        CProgramRun step(QStringLiteral("quil-mmrf-core"));
        step.SetEnv(QStringLiteral("QUIL_SIM_STATE"), state);
        QStringList args = {QStringLiteral("--profile"), MmrfToolProfile("mmrf"), QStringLiteral("--journal")};
        args << c.args;
        EXPECT_EQ(step.Run(args), c.exit) << c.args.join(' ').toStdString() << step.ErrorOutput().toStdString();
        EXPECT_TRUE(step.Output().contains(QLatin1String(c.output)))
            << c.args.join(' ').toStdString() << "\n" << step.Output().toStdString();
    }
}

}  // namespace
