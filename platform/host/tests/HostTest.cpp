// The plug-in host stand-in: the folder scan, the host calls and state of an opened plug-in,
// the scripted runs and their failures, and the smoke run in a real X server.
#include "CHostScript.h"
#include "CHostStallProbe.h"
#include "CHostTarget.h"
#include "CHostUserSteps.h"
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "CPluginCatalog.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/CQuilTest.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QMap>
#include <QPluginLoader>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

const QString kPluginDir = QString::fromUtf8(quiltest::PluginDir());
// Kept in the build folder for a person to look at.
const QString kScreenshotDir = QDir::cleanPath(QString::fromUtf8(quiltest::BinDir()) + "/../screenshots");

QStringList OpenArgs(const QString& name)
{
    return {QString::fromUtf8("--plugin-dir"), kPluginDir, QString::fromUtf8("--open"), name};
}

// Opens `name` in QuilHost under its own X server, waits for its init and photographs its
// window; the picture is kept as screenshots/QuilHost-<stem>.png beside the build for a person
// to look at. `steps` run after that (CHostUserSteps); their pictures ("shot <stem>.png")
// are kept the same way and returned in *stepShots. `prepare` fills the run's folder first.
// Fails the test and answers a null image when the run fails.
QImage OpenAndPhotograph(const QString& name, const QString& stem, const QMap<QString, QString>& env = {},
                         const QStringList& steps = {}, const std::function<void(CProgramRun&)>& prepare = {},
                         QMap<QString, QImage>* stepShots = nullptr)
{
    const CXvfb& xvfb = CXvfb::Shared();
    EXPECT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    if (!xvfb.Error().isEmpty())
        return QImage();
    CProgramRun run(QString::fromUtf8("QuilHost"));
    hostrun::UseDisplay(run, xvfb);
    for (auto it = env.begin(); it != env.end(); ++it)
        run.SetEnv(it.key(), it.value());
    if (prepare)
        prepare(run);
    const QString shot = run.Path(stem + QString::fromUtf8(".png"));

    // With steps the first picture is their first: --screenshot would show the state they end in.
    QStringList args = OpenArgs(name) << QString::fromUtf8("--wait-init");
    if (steps.isEmpty())
        args << QString::fromUtf8("--screenshot") << shot;
    else
        args << QString::fromUtf8("--step") << QString::fromUtf8("shot ") + shot;
    QStringList stepStems;
    for (QString step : steps) {
        const QRegularExpressionMatch picture = QRegularExpression(QString::fromUtf8("^(shot(?:-busy)?) (.*)\\.png$")).match(step);
        if (picture.hasMatch()) {
            stepStems << picture.captured(2);
            step = picture.captured(1) + QLatin1Char(' ') + run.Path(picture.captured(2) + QString::fromUtf8(".png"));
        }
        args << QString::fromUtf8("--step") << step;
    }
    const int code = run.Run(args << QString::fromUtf8("--quit"));
    EXPECT_EQ(code, 0) << run.Output().toStdString() << run.ErrorOutput().toStdString();
    EXPECT_TRUE(run.Output().contains(QString::fromUtf8("Found \"%1\" (type RF, version 0.1)").arg(name)));
    const QRegularExpressionMatch size =
        QRegularExpression(QString::fromUtf8("Screenshot .* (\\d+)x(\\d+)")).match(run.Output());
    EXPECT_TRUE(size.hasMatch()) << run.Output().toStdString();
    if (code != 0 || !size.hasMatch())
        return QImage();

    QDir().mkpath(kScreenshotDir);
    const auto keep = [&](const QString& pictureStem) {
        const QString kept = kScreenshotDir + QString::fromUtf8("/QuilHost-") + pictureStem + QString::fromUtf8(".png");
        QFile::remove(kept);
        EXPECT_TRUE(QFile::copy(run.Path(pictureStem + QString::fromUtf8(".png")), kept));
        return QImage(kept);
    };
    const QImage image = keep(stem);
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), size.captured(1).toInt());
    EXPECT_EQ(image.height(), size.captured(2).toInt());
    for (const QString& pictureStem : stepStems) {
        const QImage picture = keep(pictureStem);
        EXPECT_FALSE(picture.isNull()) << pictureStem.toStdString();
        if (stepShots)
            stepShots->insert(pictureStem, picture);
    }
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

// The screenshot's path holds a link planted there to another file: the picture replaces the
// link, and the file it pointed at keeps its bytes.
TEST(QuilHostRunTest, UnderXvfbOpensTheTestPluginAndPhotographsItsWindow)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString victim = elsewhere.filePath(QString::fromUtf8("notes.txt"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    bool planted = false;
    const auto plant = [&](CProgramRun& run) {
        planted = QFile::link(victim, run.Path(QString::fromUtf8("TestRadioBench.png")));
    };
    const QImage image =
        OpenAndPhotograph(QString::fromUtf8("Test Radio Bench"), QString::fromUtf8("TestRadioBench"), {}, {}, plant);
    ASSERT_TRUE(planted);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(900, 600));
    // A window with pages, not an empty frame: many colours (text, frames, fields).
    EXPECT_GT(ColourCount(image), 20);
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not a picture"));
}

// The runner with the VISA runtime, its files and items as a person left them: Ready, then a
// scripted Start of a run of three iterations whose items take their time, photographed while it
// runs and when it is done.
TEST(QuilHostRunTest, UnderXvfbTheCalibrationRunnerIsReadyRunsAndIsDone)
{
    const auto prepare = [](CProgramRun& run) {
        run.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"),
                   run.WriteFile(QString::fromUtf8("profile.ini"), QString::fromUtf8("[Calibration]\nItemTime = 150\n")));
        const QString cfg = run.WriteFile(QString::fromUtf8("cal/flow.cfg"), QString::fromUtf8("[tweaks]\niterative_calibration = 3\n"));
        const QString ini = run.WriteFile(QString::fromUtf8("cal/flow.ini"), QString::fromUtf8("[General]\n"));
        QDir().mkpath(run.Path(QString::fromUtf8("results")));
        // Only the LTE items of the built-in defaults: the rest of the trees is unchecked.
        QString items = QString::fromUtf8("[RadioCalRunnerSettings]\n");
        for (const char* item : {"GSM/Path Loss", "GSM/TX PCL", "GSM/W Coefficient", "X-tal item/AFC", "WCDMA/Path Loss",
                                 "WCDMA/TPC", "TDSCDMA/Path Loss", "TDSCDMA/TPC", "NR/Path Loss", "NR/TPC", "C2K/TPC",
                                 "C2K/Main Path Loss", "C2K/Diversity Path Loss && Check"})
            items += QString::fromUtf8("CalItem/%1/Check=0\n").arg(QString::fromLatin1(item));
        for (const char* item : {"GSM/BER", "GSM/GMSK TX", "GSM/EPSK TX", "WCDMA/BER", "WCDMA/TX", "WCDMA/TX on/off test",
                                 "C2K/TX", "C2K/FER", "LTE/RX"})
            items += QString::fromUtf8("TestItem/%1/Check=0\n").arg(QString::fromLatin1(item));
        run.WriteFile(QString::fromUtf8("configs/User_Latest_Settings.txt"),
                      QString::fromUtf8("[RadioCalRunnerFileSettings]\nCFG file...=%1\nINI file...=%2\n"
                                     "Cal. Result file path...=%3\nResult file name=SN0001\n"
                                     "Increase barcode when success=1\n")
                              .arg(cfg, ini, run.Path(QString::fromUtf8("results"))) +
                          items);
    };
    QMap<QString, QImage> shots;
    const QImage ready = OpenAndPhotograph(
        QString::fromUtf8("Radio Cal Runner"), QString::fromUtf8("RadioCalRunner-Ready"),
        {{QString::fromUtf8("QUIL_VISA_LIBRARY"), QString::fromUtf8(quiltest::VisaDir()) + "/libvisa.so"}},
        {QString::fromUtf8("press btnStart"), QString::fromUtf8("wait-busy"), QString::fromUtf8("expect lblSuccess 1"),
         QString::fromUtf8("expect lblStatus ["), QString::fromUtf8("shot-busy RadioCalRunner-Running.png"), QString::fromUtf8("wait-idle"),
         QString::fromUtf8("expect lblStatus Calibration done"), QString::fromUtf8("shot RadioCalRunner-Done.png")},
        prepare, &shots);
    ASSERT_FALSE(ready.isNull());
    EXPECT_EQ(ready.size(), QSize(942, 919));
    EXPECT_GT(ColourCount(ready), 5);
    ASSERT_EQ(shots.size(), 2);
    EXPECT_EQ(shots.value("RadioCalRunner-Running").size(), QSize(942, 919));
    // Three states, three pictures: the status line, counters and buttons differ.
    EXPECT_NE(shots.value("RadioCalRunner-Running"), ready);
    EXPECT_NE(shots.value("RadioCalRunner-Done"), shots.value("RadioCalRunner-Running"));
}

// The lab tuning with the VISA runtime, on a handset whose LTE ET and DPD are of the third
// generation, its files and items as a person left them: Ready (the tree of the supported
// items), a scripted Start photographed while it runs and when it is done, then a second run
// stopped during an item.
TEST(QuilHostRunTest, UnderXvfbTheBenchTunerIsReadyRunsIsDoneAndStops)
{
    const auto prepare = [](CProgramRun& run) {
        run.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"),
                   run.WriteFile(QString::fromUtf8("profile.ini"),
                                 QString::fromUtf8("[Capability.LTE]\nEtVersion = 3\nDpdVersion = 3\n"
                                                "[Calibration]\nItemTime = 150\n")));
        const QString cfg = run.WriteFile(QString::fromUtf8("tune/flow.cfg"), QString::fromUtf8("[tweaks]\n"));
        const QString ini = run.WriteFile(QString::fromUtf8("tune/flow.ini"), QString::fromUtf8("[General]\n"));
        QDir().mkpath(run.Path(QString::fromUtf8("results")));
        run.WriteFile(QString::fromUtf8("configs/User_Latest_Settings.txt"),
                      QString::fromUtf8("[BenchTunerFileSettings]\nCFG file...=%1\nINI file...=%2\n"
                                     "Cal. Result file path...=%3\nResult file name=SN0001\n"
                                     "[BenchTunerSettings]\nTuningItem/ET/LTE GC Search/Check=1\n"
                                     "TuningItem/ET/LTE Path Delay Search/Check=1\n"
                                     "TuningItem/DPD/LTE Path Delay Search/Check=1\n")
                          .arg(cfg, ini, run.Path(QString::fromUtf8("results"))));
    };
    const QMap<QString, QString> visa{{QString::fromUtf8("QUIL_VISA_LIBRARY"), QString::fromUtf8(quiltest::VisaDir()) + "/libvisa.so"}};
    QMap<QString, QImage> shots;
    const QImage ready = OpenAndPhotograph(
        QString::fromUtf8("Bench Tuner"), QString::fromUtf8("BenchTuner-Ready"), visa,
        {QString::fromUtf8("press btnStart"), QString::fromUtf8("wait-busy"), QString::fromUtf8("expect lblStatus [2/3]"),
         QString::fromUtf8("shot-busy BenchTuner-Running.png"), QString::fromUtf8("wait-idle"),
         QString::fromUtf8("expect lblStatus Tuning flow done"), QString::fromUtf8("shot BenchTuner-Done.png"),
         QString::fromUtf8("press btnStart"), QString::fromUtf8("expect lblStatus [1/3]"), QString::fromUtf8("click btnStop"),
         QString::fromUtf8("expect lblStatus General: Calibration is terminated by user"),
         QString::fromUtf8("shot BenchTuner-Stopped.png")},
        prepare, &shots);
    ASSERT_FALSE(ready.isNull());
    // Drawn 750 x 820, and as wide as its file panel asks (the INI field's hint whole).
    EXPECT_EQ(ready.height(), 820);
    EXPECT_GE(ready.width(), 750);
    EXPECT_LE(ready.width(), 1280);
    EXPECT_GT(ColourCount(ready), 5);
    ASSERT_EQ(shots.size(), 3);
    EXPECT_NE(shots.value("BenchTuner-Running"), ready);
    EXPECT_NE(shots.value("BenchTuner-Done"), shots.value("BenchTuner-Running"));
    EXPECT_NE(shots.value("BenchTuner-Stopped"), shots.value("BenchTuner-Done"));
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

// The ParamUpdater takes the modem database the target hands over into the host's log folder:
// when that folder cannot be made, the refusal names the folder and why, not the database.
TEST(QuilHostRunTest, ALogFolderThatCannotBeMadeIsNamedAsTheCause)
{
    CProgramRun run(QString::fromUtf8("QuilHost"));
    // The host's run logs are kept beside its configuration folder; a file is in their way.
    const QString blocker = run.WriteFile(QString::fromUtf8("QuilLogs"), QString::fromUtf8("not a folder\n"));
    EXPECT_EQ(run.Run(OpenArgs(QString::fromUtf8("ParamUpdater Tool")) << QString::fromUtf8("--quit")), 4)
        << run.ErrorOutput().toStdString();
    const QString expected = QString::fromUtf8("ParamUpdater Tool needs the modem database: The target cannot hand its "
                                               "modem database over: the log folder %1/host-")
                                 .arg(blocker);
    EXPECT_TRUE(run.ErrorOutput().contains(expected)) << run.ErrorOutput().toStdString();
    EXPECT_TRUE(run.ErrorOutput().contains(QString::fromUtf8("cannot be made (%1 is not a folder)").arg(blocker)))
        << run.ErrorOutput().toStdString();
}

// The pictures of a run go into folders that are not there yet: each is made.
TEST(QuilHostRunTest, APictureInAFolderThatIsNotThereIsWrittenIntoTheFolderMade)
{
    CProgramRun run(QString::fromUtf8("QuilHost"));
    const QString step = run.Path(QString::fromUtf8("steps/first/open.png"));
    const QString end = run.Path(QString::fromUtf8("new/sub/end.png"));
    const int code = run.Run(OpenArgs(QString::fromUtf8("Test Radio Bench"))
                             << QString::fromUtf8("--step") << QString::fromUtf8("shot ") + step
                             << QString::fromUtf8("--screenshot") << end << QString::fromUtf8("--quit"));
    EXPECT_EQ(code, 0) << run.ErrorOutput().toStdString();
    EXPECT_FALSE(QImage(step).isNull()) << step.toStdString();
    EXPECT_FALSE(QImage(end).isNull()) << end.toStdString();
}

TEST_P(QuilHostScriptTest, FailsWithItsCodeAndSaysWhy)
{
    const SScriptCase& c = GetParam();
    CProgramRun run(QString::fromUtf8("QuilHost"));
    run.WriteFile(QString::fromUtf8("c2k.ini"), QString::fromUtf8("[Target]\nModems = 1\n[Modem0]\nServiceType = 3\n"));
    if (*c.envKey)
        run.SetEnv(QString::fromLatin1(c.envKey), QString::fromLatin1(c.envValue));
    QStringList args = c.args;
    args.replaceInStrings(QString::fromUtf8("<dir>"), run.Path(QString()));
    const int code = run.Run(args);
    EXPECT_EQ(code, c.code) << run.ErrorOutput().toStdString();
    const QString text = QString::fromLatin1(c.text).replace(QString::fromUtf8("<dir>"), run.Path(QString()));
    EXPECT_TRUE(run.ErrorOutput().contains(text)) << run.ErrorOutput().toStdString();
}

std::vector<QuilHostScriptTest::ParamType> RunsOfQuilHostScriptTest()
{
    return {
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
        SScriptCase{"BenchTunerOnAC2kModem", OpenArgs("Bench Tuner") << "--profile" << "<dir>/c2k.ini" << "--quit",
                    "QUIL_VISA_LIBRARY", "/nonexistent/libvisa.so", 4,
                    "Bench Tuner does not support the connected target: Is is not supported in C2K modem."},
        SScriptCase{"BenchTunerWithoutVisa", OpenArgs("Bench Tuner") << "--quit", "QUIL_VISA_LIBRARY",
                    "/nonexistent/libvisa.so", 4, "Bench Tuner misses its driver: Please get NI hardware drivers from"},
        SScriptCase{"StepOnAMissingButton", OpenArgs("Test Radio Bench") << "--step" << "click btnNoSuch" << "--quit", "",
                    "", 7, "step \"click btnNoSuch\": the window has no widget named btnNoSuch"},
        SScriptCase{"UnknownStep", OpenArgs("Test Radio Bench") << "--step" << "dance" << "--quit", "", "", 1,
                    "unknown step \"dance\""},
        SScriptCase{"RowCountThatIsNoNumber",
                    OpenArgs("Test Radio Bench") << "--step" << "expect-rows tblResult three" << "--quit", "", "", 1,
                    "step \"expect-rows tblResult three\" needs a row count (a whole number)"},
        SScriptCase{"QuitWithoutOpen", QStringList{"--quit"}, "", "", 1, "need --open"},
        SScriptCase{"MaxStallWithoutOpen", QStringList{"--max-stall"}, "", "", 1, "need --open"},
        SScriptCase{"StallLimitWithoutOpen", QStringList{"--stall-limit", "50"}, "", "", 1, "need --open"},
        SScriptCase{"StallLimitThatIsNoNumber", OpenArgs("Test Radio Bench") << "--stall-limit" << "fifty" << "--quit",
                    "", "", 1, "--stall-limit takes a whole number of milliseconds, not \"fifty\""},
        // Every run stalls at least one tick of the probe: a limit of 0 ms fails it.
        SScriptCase{"StallOverTheLimit", OpenArgs("Test Radio Bench") << "--wait-init" << "--stall-limit" << "0" << "--quit",
                    "", "", 9, "more than the limit of 0 ms"},
        // The profile given as one argument counts as the two-argument form.
        SScriptCase{"ProfileWithEqualsSign", OpenArgs("Test Radio Bench") << "--profile=<dir>/c2k.ini" << "--quit", "",
                    "", 4, "Test Radio Bench does not support the connected target: It is C2K modem now."},
        SScriptCase{"ExpectWithoutText", OpenArgs("Test Radio Bench") << "--step" << "expect lblStatus" << "--quit", "",
                    "", 1, "needs a widget and a text"},
        // Refused with the other usage faults, before the target is connected and the plug-in opened.
        SScriptCase{"StallFromHereWithoutAStallFigure",
                    OpenArgs("Test Radio Bench") << "--step" << "stall-from-here" << "--quit", "", "", 1,
                    "step \"stall-from-here\" needs --max-stall or --stall-limit"},
        SScriptCase{"ProfileThatDoesNotExist", OpenArgs("Test Radio Bench") << "--profile" << "<dir>/none.ini" << "--quit",
                    "", "", 2, "none.ini cannot be used: it does not exist"},
        SScriptCase{"ProfileThatIsAFolder", OpenArgs("Test Radio Bench") << "--profile" << "<dir>" << "--quit", "", "", 2,
                    "cannot be used: it is a folder, not a file"},
        // A wrong name lists the names there are.
        SScriptCase{"NoSuchPluginListsThePlugins", OpenArgs("No Such Bench") << "--quit", "", "", 3,
                    "Second Test Radio Bench"},
        SScriptCase{"NoSuchPageListsThePages", OpenArgs("Test Radio Bench") << "--step" << "page No Such Page" << "--quit",
                    "", "", 7, "the window has no page named No Such Page (its pages: "},
        // Names are matched without regard to case: the plug-in is found, and refuses the C2K modem.
        SScriptCase{"PluginNameInAnotherCase", OpenArgs("test radio BENCH") << "--profile" << "<dir>/c2k.ini" << "--quit",
                    "", "", 4, "Test Radio Bench does not support the connected target"},
        // A picture that cannot be written names its file and why: here a file stands where its
        // folder would be made.
        SScriptCase{"ScreenshotWhereAFileStandsForItsFolder",
                    OpenArgs("Test Radio Bench") << "--screenshot" << "<dir>/c2k.ini/shots/end.png" << "--quit", "", "",
                    6, "cannot write the screenshot <dir>/c2k.ini/shots/end.png: the folder <dir>/c2k.ini/shots cannot "
                       "be made (Not a directory)"},
        SScriptCase{"ShotStepWhereAFileStandsForItsFolder",
                    OpenArgs("Test Radio Bench") << "--step" << "shot <dir>/c2k.ini/first.png" << "--quit", "", "", 7,
                    "cannot write the screenshot <dir>/c2k.ini/first.png: the folder <dir>/c2k.ini cannot be made "
                    "(Not a directory)"},
        SScriptCase{"PageNameInAnotherCase",
                    OpenArgs("Test Radio Bench") << "--step" << "page ctestrxpage" << "--step" << "click btnNoSuch" << "--quit",
                    "", "", 7, "step \"click btnNoSuch\": the window has no widget named btnNoSuch"}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Runs, QuilHostScriptTest,
    ::testing::ValuesIn(RunsOfQuilHostScriptTest()),
    [](const ::testing::TestParamInfo<SScriptCase>& info) { return std::string(info.param.name); });

// A plug-in that declines the handset the window opens on is passed over to the next handset the
// steps bring with `handset` and `reset`, the declined handset's own steps left out; a run that
// ends declining ends with exit code 4, its reason printed.
TEST(QuilHostRefusalTest, ADeclinedHandsetIsPassedOverToTheNextOneTheStepsBring)
{
    const QString served = QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/default.ini");
    const char* const reason = "Test Radio Bench does not support the connected target: It is C2K modem now.";
    struct SRefusalCase {
        const char* name;
        QStringList steps;  // "<c2k>": the C2K handset, "<served>": one the plug-in serves
        int code;
        int refusals;  // "Refused: " lines
        bool isOpened;
    };
    const SRefusalCase cases[] = {
        {"then served", {"click btnNoSuch", "handset <served>", "reset", "page ctestrxpage"}, 0, 1, true},
        {"declined twice, then served",
         {"handset <c2k>", "reset", "click btnNoSuch", "handset <served>", "reset", "page ctestrxpage"}, 0, 2, true},
        {"served, its steps run", {"handset <served>", "reset", "click btnNoSuch"}, 7, 1, true},
        {"declined to the end", {"handset <c2k>", "reset", "page ctestrxpage"}, 4, 1, false},
        {"no next handset", {"page ctestrxpage"}, 4, 0, false},
        {"a handset without a reset", {"handset <served>", "page ctestrxpage"}, 4, 0, false},
    };
    for (const SRefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        CProgramRun run(QString::fromUtf8("QuilHost"));
        const QString c2k =
            run.WriteFile(QString::fromUtf8("c2k.ini"), QString::fromUtf8("[Target]\nModems = 1\n[Modem0]\nServiceType = 3\n"));
        QStringList args = OpenArgs(QString::fromUtf8("Test Radio Bench")) << QString::fromUtf8("--profile") << c2k;
        for (QString step : c.steps)
            args << QString::fromUtf8("--step") << step.replace(QString::fromUtf8("<c2k>"), c2k).replace(QString::fromUtf8("<served>"), served);
        const int code = run.Run(args << QString::fromUtf8("--quit"));
        const QString all = run.Output() + run.ErrorOutput();
        EXPECT_EQ(code, c.code) << all.toStdString();
        EXPECT_EQ(int(run.Output().count(QString::fromUtf8("\nRefused: ") + QLatin1String(reason) + QLatin1Char('\n'))), c.refusals)
            << all.toStdString();
        EXPECT_EQ(run.Output().contains(QString::fromUtf8("Opened \"Test Radio Bench\"")), c.isOpened) << all.toStdString();
        if (c.code == 4)
            EXPECT_TRUE(run.ErrorOutput().contains(QString::fromUtf8("QuilHost: ") + QLatin1String(reason))) << all.toStdString();
        if (c.code == 7)
            EXPECT_TRUE(run.ErrorOutput().contains(QString::fromUtf8("step \"click btnNoSuch\""))) << all.toStdString();
    }
}

// The stall probe notes the longest time the GUI thread did not come back to its event loop.
TEST(HostStallProbeTest, TheLongestGapBetweenTicksIsTheLongestStall)
{
    CHostStallProbe probe;
    probe.Start();
    QElapsedTimer blocked;
    blocked.start();
    // The GUI thread is busy for 120 ms (a window building itself, a file read on this thread).
    while (blocked.elapsed() < 120) {
    }
    ASSERT_TRUE(QuilWaitFor([&] { return probe.LongestStallMs() >= 120; }, 1000));
    QElapsedTimer idle;
    idle.start();
    QuilWaitFor([&] { return idle.elapsed() >= 60; }, 1000);
    // Idle ticks leave the longest stall as it was.
    EXPECT_GE(probe.LongestStallMs(), 120);
}

// --max-stall prints the figure at the end of a scripted run, also when a step failed.
TEST(HostStallProbeTest, MaxStallPrintsTheLongestStallAtTheEnd)
{
    for (const bool fails : {false, true}) {
        CProgramRun run(QString::fromUtf8("QuilHost"));
        run.SetEnv(QString::fromUtf8("QT_QPA_PLATFORM"), QString::fromUtf8("offscreen"));
        QStringList args = OpenArgs(QString::fromUtf8("Test Radio Bench")) << QString::fromUtf8("--wait-init")
                                                                            << QString::fromUtf8("--max-stall");
        if (fails)
            args << QString::fromUtf8("--step") << QString::fromUtf8("click btnNoSuch");
        EXPECT_EQ(run.Run(args << QString::fromUtf8("--quit")), fails ? 7 : 0) << run.ErrorOutput().toStdString();
        const QRegularExpressionMatch stall =
            QRegularExpression(QString::fromUtf8("\\nLongest GUI stall: (\\d+) ms\\n$")).match(run.Output());
        ASSERT_TRUE(stall.hasMatch()) << run.Output().toStdString();
        EXPECT_GE(stall.captured(1).toInt(), CHostStallProbe::kTickMs - 1);
    }
}

// The host's pictures are its own work: a pause of the probe leaves them out of the figure, and
// the gap up to the pause still counts.
TEST(HostStallProbeTest, APauseLeavesTheHostsOwnWorkOut)
{
    CHostStallProbe probe;
    probe.Start();
    const auto busyFor = [](int ms) {
        QElapsedTimer blocked;
        blocked.start();
        while (blocked.elapsed() < ms) {
        }
    };
    const qint64 before = probe.LongestStallMs();
    busyFor(60);
    probe.Pause();
    busyFor(200);
    probe.Resume();
    // 60 ms before the pause count, the 200 ms in it do not.
    EXPECT_GE(probe.LongestStallMs(), 60);
    EXPECT_LT(probe.LongestStallMs(), 200 + before);
    EXPECT_LT(probe.MostWorkMs(), 200);
}

// Every part of a run is judged by --stall-limit, also the ones before a stall-from-here: the
// run fails exactly when one of the printed figures is over the limit. The first part, the
// window's opening, spans ticks of the probe (10 ms apart); the last, a stall-from-here at the
// end, none.
TEST(HostStallProbeTest, TheStallLimitJudgesEveryPartOfTheRun)
{
    constexpr int kLimitMs = CHostStallProbe::kTickMs / 2;
    CProgramRun run(QString::fromUtf8("QuilHost"));
    const QStringList args = OpenArgs(QString::fromUtf8("Test Radio Bench"))
                             << QString::fromUtf8("--stall-limit") << QString::number(kLimitMs) << QString::fromUtf8("--step")
                             << QString::fromUtf8("stall-from-here")
                             << QString::fromUtf8("--quit");
    const int code = run.Run(args);
    qint64 worst = 0;
    int parts = 0;
    QRegularExpressionMatchIterator figures =
        QRegularExpression(QString::fromUtf8("Longest GUI stall(?: until here)?: (\\d+) ms")).globalMatch(run.Output());
    while (figures.hasNext()) {
        worst = std::max<qint64>(worst, figures.next().captured(1).toLongLong());
        ++parts;
    }
    ASSERT_EQ(parts, 2) << run.Output().toStdString();
    EXPECT_EQ(code, worst > kLimitMs ? 9 : 0) << run.Output().toStdString() << run.ErrorOutput().toStdString();
}

// The help needs no display, names every step the parser takes and every exit code.
TEST(QuilHostHelpTest, TheHelpRunsWithoutADisplayAndNamesEveryStepAndExitCode)
{
    CProgramRun run(QString::fromUtf8("QuilHost"));
    // The X platform without a display: a GUI application aborts there.
    run.SetEnv(QString::fromUtf8("QT_QPA_PLATFORM"), QString::fromUtf8("xcb"));
    run.SetEnv(QString::fromUtf8("DISPLAY"), QString());
    ASSERT_EQ(run.Run({QString::fromUtf8("--help")}), 0) << run.ErrorOutput().toStdString();
    const QString help = run.Output();
    ASSERT_FALSE(CHostUserSteps::Kinds().isEmpty());
    for (const SHostStepKind& kind : CHostUserSteps::Kinds()) {
        const QString verb = QString::fromLatin1(kind.verb);
        // The parser takes the verb (allow-box at the head of the steps only) ...
        EXPECT_TRUE(CHostUserSteps::FirstUnknown({verb + QString::fromUtf8(" x")}).isEmpty()) << kind.verb;
        // ... and the help lists it at the head of a line.
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8("\\n  ") + QRegularExpression::escape(verb) + QString::fromUtf8("[ \\n]"))
                        .match(help)
                        .hasMatch())
            << kind.verb << "\n" << help.toStdString();
    }
    EXPECT_FALSE(CHostUserSteps::FirstUnknown({QString::fromUtf8("dance")}).isEmpty());
    for (const SHostExitCode& code : CHostScript::ExitCodes())
        EXPECT_TRUE(help.contains(QString::fromUtf8("\n  %1  %2").arg(code.code).arg(QLatin1String(code.what))))
            << code.code << "\n" << help.toStdString();
    EXPECT_EQ(CHostScript::ExitCodes().size(), 11);
}

// A window the host cannot show, for want of a display it may use (none named, or one no X
// server serves or lets it in, as when two parallel `xvfb-run -a` took the same number), ends
// the run with its own exit code and the reason, not with the window system's abort.
TEST(QuilHostHelpTest, ARunWithoutADisplayToOpenSaysSo)
{
    int unserved = 900;
    while (QFileInfo::exists(QString::fromUtf8("/tmp/.X11-unix/X%1").arg(unserved)))
        ++unserved;
    const QString cases[] = {QString(), QString::fromUtf8(":%1").arg(unserved)};
    for (const QString& display : cases) {
        SCOPED_TRACE(display.toStdString());
        CProgramRun run(QString::fromUtf8("QuilHost"));
        run.SetEnv(QString::fromUtf8("QT_QPA_PLATFORM"), QString::fromUtf8("xcb"));
        run.SetEnv(QString::fromUtf8("DISPLAY"), display);
        EXPECT_EQ(run.Run(OpenArgs(QString::fromUtf8("Test Radio Bench")) << QString::fromUtf8("--quit")),
                  int(CHostScript::kNoDisplay))
            << run.Ending().toStdString() << "\n" << run.ErrorOutput().toStdString();
        EXPECT_TRUE(run.ErrorOutput().contains(QString::fromUtf8("QuilHost: the window system could not start")))
            << run.ErrorOutput().toStdString();
        EXPECT_TRUE(run.ErrorOutput().contains(QString::fromUtf8("QT_QPA_PLATFORM=offscreen"))) << run.ErrorOutput().toStdString();
    }
}

// The host's README tells every step the parser takes: each verb is named there in code type
// (`list-cells`, or "edit TABLE ..." with its arguments), as the step table grows.
TEST(QuilHostHelpTest, TheReadmeTellsEveryStep)
{
    QFile file(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/platform/host/README.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString readme = QString::fromUtf8(file.readAll());
    ASSERT_FALSE(CHostUserSteps::Kinds().isEmpty());
    for (const SHostStepKind& kind : CHostUserSteps::Kinds()) {
        const QString verb = QRegularExpression::escape(QString::fromLatin1(kind.verb));
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8("`\"?") + verb + QString::fromUtf8("[` ]")).match(readme).hasMatch())
            << kind.verb << " is not told in " << file.fileName().toStdString();
    }
}

// In the sanitizer build the host runs without the leak check unless its environment asks for
// it (its tracer at times crashed at exit under load); the console program keeps the check.
TEST(QuilHostHelpTest, ASanitizerBuildsHostLeavesTheLeakCheckToItsEnvironment)
{
    if (!kQuilAddressSanitizerBuild)
        GTEST_SKIP() << "not a sanitizer build";
    struct SCase {
        const char* program;
        const char* options;
        const char* leakCheck;
    };
    for (const SCase& c : {SCase{"QuilHost", "help=1", "false"}, SCase{"QuilHost", "help=1:detect_leaks=1", "true"},
                           SCase{"QuilCLI", "help=1", "true"}}) {
        SCOPED_TRACE(std::string(c.program) + " ASAN_OPTIONS=" + c.options);
        CProgramRun run(QString::fromUtf8(c.program));
        run.SetEnv(QString::fromUtf8("QT_QPA_PLATFORM"), QString::fromUtf8("xcb"));
        run.SetEnv(QString::fromUtf8("DISPLAY"), QString());
        run.SetEnv(QString::fromUtf8("ASAN_OPTIONS"), QString::fromUtf8(c.options));
        ASSERT_EQ(run.Run({QString::fromUtf8("--help")}), 0) << run.ErrorOutput().toStdString();
        const QRegularExpressionMatch flag =
            QRegularExpression(QString::fromUtf8("\\tdetect_leaks\\n\\t\\t- [^\\n]*\\(Current Value: (\\w+)\\)"))
                .match(run.ErrorOutput());
        ASSERT_TRUE(flag.hasMatch()) << run.ErrorOutput().left(2000).toStdString();
        EXPECT_EQ(flag.captured(1), QString::fromUtf8(c.leakCheck));
    }
}

// --list prints the names of the folder's plug-ins, one a line, without a display.
TEST(QuilHostHelpTest, TheListPrintsThePluginNamesOfTheFolder)
{
    CPluginCatalog catalog;
    catalog.Scan(kPluginDir);
    ASSERT_GT(catalog.Count(), 1);
    CProgramRun run(QString::fromUtf8("QuilHost"));
    run.SetEnv(QString::fromUtf8("QT_QPA_PLATFORM"), QString::fromUtf8("xcb"));
    run.SetEnv(QString::fromUtf8("DISPLAY"), QString());
    ASSERT_EQ(run.Run({QString::fromUtf8("--plugin-dir"), kPluginDir, QString::fromUtf8("--list")}), 0)
        << run.ErrorOutput().toStdString();
    EXPECT_EQ(run.Output().split(QLatin1Char('\n'), Qt::SkipEmptyParts), catalog.Names());
    EXPECT_TRUE(catalog.Names().contains(QString::fromUtf8("NR Radio Bench")));
}

class PluginCatalogTest : public CQuilTest {};

TEST_F(PluginCatalogTest, TheScanKeepsTheSuitesPluginsWithoutLoadingThem)
{
    const QString folder = TempPath(QString::fromUtf8("plugins"));
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::copy(kPluginDir + "/TestRadioBench.so", folder + "/TestRadioBench.so"));
    ASSERT_TRUE(QFile::copy(kPluginDir + "/SecondTestRadioBench.so", folder + "/SecondTestRadioBench.so"));
    // A Qt plug-in of another interface, and a library that is no plug-in.
    ASSERT_TRUE(QFile::copy(QLibraryInfo::location(QLibraryInfo::PluginsPath) + "/platforms/libqminimal.so",
                            folder + "/libqminimal.so"));
    WriteFile(QString::fromUtf8("plugins/libnothing.so"), "not a library");
    WriteFile(QString::fromUtf8("plugins/readme.txt"), "text");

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
