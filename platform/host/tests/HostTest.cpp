// The plug-in host stand-in: the folder scan, the host calls and state of an opened plug-in,
// the scripted runs and their failures, and the smoke run in a real X server.
#include "CHostTarget.h"
#include "CXvfb.h"
#include "CPluginCatalog.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/CQuilTest.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QMap>
#include <QPluginLoader>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

namespace {

const QString kPluginDir = QString::fromUtf8(quiltest::PluginDir());
// Kept in the build folder for a person to look at.
const QString kScreenshotDir = QDir::cleanPath(QString::fromUtf8(quiltest::BinDir()) + "/../screenshots");

QStringList OpenArgs(const QString& name)
{
    return {QStringLiteral("--plugin-dir"), kPluginDir, QStringLiteral("--open"), name};
}

// Opens `name` in QuilHost under its own X server, waits for its init and photographs its
// window; the picture is kept as screenshots/QuilHost-<stem>.png beside the build for a person
// to look at. Fails the test and answers a null image when the run fails.
QImage OpenAndPhotograph(const QString& name, const QString& stem, const QMap<QString, QString>& env = {})
{
    CXvfb xvfb;
    EXPECT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    if (!xvfb.Error().isEmpty())
        return QImage();
    CProgramRun run(QStringLiteral("QuilHost"));
    run.SetEnv(QStringLiteral("DISPLAY"), xvfb.Display());
    run.SetEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (auto it = env.begin(); it != env.end(); ++it)
        run.SetEnv(it.key(), it.value());
    const QString shot = run.Path(stem + QStringLiteral(".png"));

    const int code = run.Run(OpenArgs(name) + QStringList{QStringLiteral("--wait-init"), QStringLiteral("--screenshot"),
                                                          shot, QStringLiteral("--quit")});
    EXPECT_EQ(code, 0) << run.Output().toStdString() << run.ErrorOutput().toStdString();
    EXPECT_TRUE(run.Output().contains(QStringLiteral("Found \"%1\" (type RF, version 0.1)").arg(name)));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Screenshot .* (\\d+)x(\\d+)")).match(run.Output());
    EXPECT_TRUE(size.hasMatch()) << run.Output().toStdString();
    if (code != 0 || !size.hasMatch())
        return QImage();

    const QImage image(shot);
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), size.captured(1).toInt());
    EXPECT_EQ(image.height(), size.captured(2).toInt());
    QDir().mkpath(kScreenshotDir);
    const QString kept = kScreenshotDir + QStringLiteral("/QuilHost-") + stem + QStringLiteral(".png");
    QFile::remove(kept);
    EXPECT_TRUE(QFile::copy(shot, kept));
    return image;
}

int ColourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

TEST(QuilHostRunTest, UnderXvfbOpensTheTestPluginAndPhotographsItsWindow)
{
    const QImage image = OpenAndPhotograph(QStringLiteral("Test Radio Bench"), QStringLiteral("TestRadioBench"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(900, 600));
    // A window with pages, not an empty frame: many colours (text, frames, fields).
    EXPECT_GT(ColourCount(image), 20);
}

TEST(QuilHostRunTest, UnderXvfbOpensTheCalibrationRunnerReadyWithTheVisaRuntime)
{
    const QImage image = OpenAndPhotograph(QStringLiteral("Radio Cal Runner"), QStringLiteral("RadioCalRunner-Ready"),
                                           {{QStringLiteral("QUIL_VISA_LIBRARY"), QString::fromUtf8(quiltest::VisaDir()) + "/libvisa.so"}});
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(942, 919));
    EXPECT_GT(ColourCount(image), 5);
}

struct SScriptCase {
    const char* name;
    QStringList args;
    const char* envKey;
    const char* envValue;
    int code;
    const char* text;  // in stderr
};

class QuilHostScriptTest : public ::testing::TestWithParam<SScriptCase> {};

TEST_P(QuilHostScriptTest, FailsWithItsCodeAndSaysWhy)
{
    const SScriptCase& c = GetParam();
    CProgramRun run(QStringLiteral("QuilHost"));
    run.WriteFile(QStringLiteral("c2k.ini"), QStringLiteral("[Target]\nModems = 1\n[Modem0]\nServiceType = 3\n"));
    if (*c.envKey)
        run.SetEnv(QString::fromLatin1(c.envKey), QString::fromLatin1(c.envValue));
    QStringList args = c.args;
    args.replaceInStrings(QStringLiteral("<dir>"), run.Path(QString()));
    const int code = run.Run(args);
    EXPECT_EQ(code, c.code) << run.ErrorOutput().toStdString();
    EXPECT_TRUE(run.ErrorOutput().contains(QString::fromLatin1(c.text))) << run.ErrorOutput().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, QuilHostScriptTest,
    ::testing::Values(
        SScriptCase{"NoSuchPlugin", OpenArgs("No Such Bench") << "--quit", "", "", 3,
                    "no plug-in named \"No Such Bench\""},
        SScriptCase{"UnsupportedTarget", OpenArgs("Test Radio Bench") << "--profile" << "<dir>/c2k.ini" << "--quit", "",
                    "", 4, "Test Radio Bench does not support the connected target: It is C2K modem now."},
        SScriptCase{"PageFailureDuringInit", OpenArgs("Test Radio Bench") << "--wait-init" << "--quit",
                    "QUIL_TEST_BENCH_PAGES", "CTestRxPage,CNoSuchPage", 5, "CNoSuchPage: unknown type"},
        SScriptCase{"ConnectFails", OpenArgs("Test Radio Bench") << "--quit", "QUIL_SIM_FAULTS", "QuilConn_Connect=5",
                    2, "Connecting the target failed"},
        SScriptCase{"RunnerWithoutVisa", OpenArgs("Radio Cal Runner") << "--quit", "QUIL_VISA_LIBRARY",
                    "/nonexistent/libvisa.so", 4,
                    "Radio Cal Runner misses its driver: Please get NI hardware drivers from"},
        SScriptCase{"QuitWithoutOpen", QStringList{"--quit"}, "", "", 1, "need --open"}),
    [](const ::testing::TestParamInfo<SScriptCase>& info) { return std::string(info.param.name); });

class PluginCatalogTest : public CQuilTest {};

TEST_F(PluginCatalogTest, TheScanKeepsTheSuitesPluginsWithoutLoadingThem)
{
    const QString folder = TempPath(QStringLiteral("plugins"));
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::copy(kPluginDir + "/TestRadioBench.so", folder + "/TestRadioBench.so"));
    ASSERT_TRUE(QFile::copy(kPluginDir + "/SecondTestRadioBench.so", folder + "/SecondTestRadioBench.so"));
    // A Qt plug-in of another interface, and a library that is no plug-in.
    ASSERT_TRUE(QFile::copy(QLibraryInfo::location(QLibraryInfo::PluginsPath) + "/platforms/libqminimal.so",
                            folder + "/libqminimal.so"));
    WriteFile(QStringLiteral("plugins/libnothing.so"), "not a library");
    WriteFile(QStringLiteral("plugins/readme.txt"), "text");

    CPluginCatalog catalog;
    const QStringList skipped = catalog.Scan(folder);
    ASSERT_EQ(catalog.Count(), 2);
    const SHostPlugin& second = catalog.At(catalog.IndexOf("Second Test Radio Bench"));
    EXPECT_EQ(second.type, "Product Support");
    EXPECT_EQ(second.version, "0.2");
    const SHostPlugin& first = catalog.At(catalog.IndexOf("Test Radio Bench"));
    EXPECT_EQ(first.type, "RF");
    EXPECT_EQ(first.version, "0.1");
    EXPECT_FALSE(first.loader->isLoaded());
    EXPECT_EQ(first.plugin, nullptr);
    ASSERT_EQ(skipped.size(), 2) << skipped.join('\n').toStdString();
    EXPECT_TRUE(skipped.filter("libqminimal.so: interface").size() == 1) << skipped.join('\n').toStdString();
    EXPECT_TRUE(skipped.filter("libnothing.so: not a plug-in").size() == 1) << skipped.join('\n').toStdString();
}

TEST_F(PluginCatalogTest, AnOpenedPluginsStateFollowsItsSignals)
{
    CHostTarget target;
    QString error;
    ASSERT_EQ(target.Connect(&error), 0) << error.toStdString();
    CPluginCatalog catalog;
    catalog.Scan(kPluginDir);
    const int index = catalog.IndexOf("Test Radio Bench");
    ASSERT_GE(index, 0);

    ASSERT_TRUE(catalog.Open(index, &target, &error)) << error.toStdString();
    const SHostPlugin& entry = catalog.At(index);
    EXPECT_TRUE(entry.hasRequirement);
    EXPECT_TRUE(entry.requirement.isSupport);
    EXPECT_TRUE(QuilWaitFor([&] { return entry.isActivated; }));
    EXPECT_FALSE(entry.isBusy);

    catalog.SetEnabled(index, false);
    EXPECT_TRUE(entry.isDisabled);
    catalog.SetEnabled(index, true);
    catalog.Hide(index);
    EXPECT_TRUE(QuilWaitFor([&] { return !entry.isActivated; }));
    EXPECT_TRUE(catalog.LogPath(index).isEmpty());
}

}  // namespace
