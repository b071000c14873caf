// Each RF Radio Bench window, and the other windows drawn taller than a laptop's screen (the
// calibration runner, the lab tuning, the general-purpose bench), opened on a screen of
// 1366 x 768: the designers drew them taller (the GSM window 972 pixels, the calibration runner
// 919), so they open at most as large as the screen, with the status bar on screen and the
// pages, lists and trees scrolling inside.
#include "testsupport/CProgramRun.h"
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QStringList>

#include <string>
#include <vector>

namespace {

struct SLaptopWindow {
    const char* test;
    const char* plugin;
    const char* profile;
    const char* ready;  // the status bar's text once the window is ready; nullptr: it has none
};

void PrintTo(const SLaptopWindow& w, std::ostream* os)
{
    *os << w.test;
}

class HostRfWindowScreenTest : public ::testing::TestWithParam<SLaptopWindow> {};

TEST_P(HostRfWindowScreenTest, TheWindowFitsALaptopScreen)
{
    const SLaptopWindow& w = GetParam();
    const CXvfb& xvfb = CXvfb::SharedLaptopScreen();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    const QString state = host.Path(QString::fromUtf8("state"));
    QDir().mkpath(state);
    hostrun::PrepareHost(host, w.profile, xvfb, state);
    // The calibration windows look for the instrument I/O runtime at their start.
    host.SetEnv(QString::fromUtf8("QUIL_VISA_LIBRARY"), QString::fromUtf8(quiltest::VisaDir()) + "/libvisa.so");
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString shot = hostrun::ScreenshotDir() + QString::fromUtf8("/QuilHost-Laptop-") + QLatin1String(w.test) +
                         QString::fromUtf8(".png");
    QFile::remove(shot);
    QStringList args{QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()), QString::fromUtf8("--open"),
                     QString::fromLatin1(w.plugin), QString::fromUtf8("--wait-init")};
    if (w.ready != nullptr)
        args << QString::fromUtf8("--step") << QString::fromUtf8("expect-status ") + QLatin1String(w.ready);
    args << QString::fromUtf8("--screenshot") << shot << QString::fromUtf8("--quit");
    const int code = host.Run(args);
    ASSERT_EQ(code, 0) << host.Output().toStdString() << host.ErrorOutput().toStdString();
    // The picture is the whole window, status bar at its foot: it lies on the screen when the
    // window is no larger than the screen.
    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull()) << shot.toStdString();
    EXPECT_LE(picture.height(), 768) << w.test;
    EXPECT_LE(picture.width(), 1366) << w.test;
    EXPECT_GT(picture.height(), 600) << w.test;  // bounded, not shrunk
}

std::vector<HostRfWindowScreenTest::ParamType> WindowsOfHostRfWindowScreenTest()
{
    return {
        SLaptopWindow{"Gsm", "GSM Radio Bench", "gsm-rf", "Init done."},
        SLaptopWindow{"Wcdma", "WCDMA Radio Bench", "wcdma-rf", "Init done."},
        SLaptopWindow{"Nr", "NR Radio Bench", "nr-v7", "Init done."}, SLaptopWindow{"C2k", "C2K Radio Bench", "c2k", "Init done."},
        SLaptopWindow{"Tdscdma", "TDSCDMA Radio Bench", "tdscdma-rf", "Init done."},
        SLaptopWindow{"Lte", "LTE Radio Bench", "lte-v7", "Init done."},
        SLaptopWindow{"MultiRat", "MM Radio Bench", "mmrf", "Init done."},
        SLaptopWindow{"RadioCalRunner", "Radio Cal Runner", "default", "Init Done."},
        SLaptopWindow{"BenchTuner", "Bench Tuner", "bench-tuner", "Init Done."},
        SLaptopWindow{"GpRadioBench", "GP Radio Bench", "default", nullptr}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HostRfWindowScreenTest,
    ::testing::ValuesIn(WindowsOfHostRfWindowScreenTest()),
    [](const ::testing::TestParamInfo<SLaptopWindow>& info) { return std::string(info.param.test); });

}  // namespace
