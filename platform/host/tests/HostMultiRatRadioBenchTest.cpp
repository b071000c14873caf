// The MM Radio Bench in the host under a real X server, as a new user would try it: on the default
// handset (TADC and TAS V7 pages), on a C2K handset (supported, no page), on a handset with every
// page (fetch and read the TADC table, force a TAS state, write a MIPI register and query the
// car-kit mapping of GSM) and on one of the older interfaces; a second run on the same target
// state reads the MIPI register back. Each page is photographed into build/test/screenshots.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

const QString kPlugin = QStringLiteral("MM Radio Bench");

QString MultiRatShot(const char* profile, const char* page)
{
    const QString shot = hostrun::ScreenshotDir() + QStringLiteral("/MultiRatRadioBench-") + QLatin1String(profile) +
                         QLatin1Char('-') + QLatin1String(page) + QStringLiteral(".png");
    QFile::remove(shot);
    return shot;
}

void ExpectMultiRatPicture(const QString& shot)
{
    const QImage picture(shot);
    EXPECT_FALSE(picture.isNull()) << shot.toStdString();
    EXPECT_GT(picture.width(), 300) << shot.toStdString();
}

// One host run of the steps on the profile (and target state); the shots the steps named.
void RunMultiRat(const char* profile, const QString& state, const QStringList& steps, const QStringList& shots)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QStringLiteral("QuilHost"));
    const QString folder = state.isEmpty() ? host.Path(QStringLiteral("state")) : state;
    QDir().mkpath(folder);
    hostrun::PrepareHost(host, profile, xvfb, folder);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    ASSERT_EQ(hostrun::RunPluginSteps(host, kPlugin, steps, QString()), 0)
        << profile << host.ErrorOutput().toStdString() << host.Output().toStdString();
    for (const QString& shot : shots)
        ExpectMultiRatPicture(shot);
}

QString ShotStep(const QString& shot)
{
    return QStringLiteral("shot ") + shot;
}

TEST(HostMultiRatRadioBenchTest, TheDefaultHandsetGetsTheTadcAndTasV7Pages)
{
    const QString tadc = MultiRatShot("default", "tadc");
    const QString tas = MultiRatShot("default", "tasv7");
    RunMultiRat("default", QString(),
                {QStringLiteral("page CMultiRatTadcDockWidget"), QStringLiteral("click m_btnFetch"),
                 QStringLiteral("expect-status Tadc test finished."), ShotStep(tadc),
                 QStringLiteral("page CMultiRatTasDockWidgetV7"), QStringLiteral("expect-rows cmdIf_response_group1_memberProperty_band 2"),
                 ShotStep(tas)},
                {tadc, tas});
}

TEST(HostMultiRatRadioBenchTest, AC2kHandsetIsSupportedWithoutPages)
{
    const QString shot = MultiRatShot("c2k", "window");
    // The window opens and says that the target offers none of its pages.
    RunMultiRat("c2k", QString(), {QStringLiteral("expect-box Without any RF page init flow."), ShotStep(shot)}, {shot});
}

TEST(HostMultiRatRadioBenchTest, EveryPageOnAV7HandsetAndTheMipiRegisterReadBackByAFreshRun)
{
    CProgramRun scratch(QStringLiteral("QuilHost"));
    const QString state = scratch.Path(QStringLiteral("mmrf-state"));
    const QString tadc = MultiRatShot("mmrf", "tadc");
    const QString tas = MultiRatShot("mmrf", "tasv7-forced");
    const QString mipi = MultiRatShot("mmrf", "mipi-written");
    const QString cmr = MultiRatShot("mmrf", "cmr-gsm");
    const QString cmrNr = MultiRatShot("mmrf", "cmr-nr");
    const QString m = QStringLiteral("calDataIf_data_group1_memberProperty_");
    RunMultiRat("mmrf", state,
                {QStringLiteral("page CMultiRatTadcDockWidget"), QStringLiteral("click m_btnFetch"),
                 QStringLiteral("expect-status Tadc test finished."), QStringLiteral("click m_btnUploadFromFlash"),
                 QStringLiteral("expect-status Read data from target successfully."), ShotStep(tadc),
                 QStringLiteral("page CMultiRatTasDockWidgetV7"),
                 QStringLiteral("set cmdIf_request_group1_memberProperty_txTasStatus TAS-1"),
                 QStringLiteral("click m_start"), QStringLiteral("expect-status Tas test finished."),
                 QStringLiteral("set cmdIf_request_group1_memberProperty_ratType LTE_FDD"), ShotStep(tas),
                 QStringLiteral("page CMultiRatMipiDockWidget"), QStringLiteral("set ") + m + QStringLiteral("mipiPort MIPI 1"),
                 QStringLiteral("set ") + m + QStringLiteral("mipiUsid 15"), QStringLiteral("set ") + m + QStringLiteral("mipiAddr 28"),
                 QStringLiteral("set ") + m + QStringLiteral("mipiData 90"), QStringLiteral("click m_btnWriteMipi"),
                 QStringLiteral("expect-status Write MIPI data successfully"), ShotStep(mipi),
                 QStringLiteral("page CMultiRatCmrDockWidget"), QStringLiteral("click m_query"),
                 QStringLiteral("expect-status Cmr test finished."),
                 QStringLiteral("expect-rows cmdIf_response_group1_memberProperty_band 3"), ShotStep(cmr),
                 QStringLiteral("set cmdIf_request_group1_memberProperty_ratType NR"), ShotStep(cmrNr)},
                {tadc, tas, mipi, cmr, cmrNr});

    const QString readBack = MultiRatShot("mmrf", "mipi-read-back");
    RunMultiRat("mmrf", state,
                {QStringLiteral("page CMultiRatMipiDockWidget"), QStringLiteral("set ") + m + QStringLiteral("mipiPort MIPI 1"),
                 QStringLiteral("set ") + m + QStringLiteral("mipiUsid 15"), QStringLiteral("set ") + m + QStringLiteral("mipiAddr 28"),
                 QStringLiteral("click m_btnReadMipi"), QStringLiteral("expect-status Read MIPI data successfully"),
                 QStringLiteral("expect ") + m + QStringLiteral("mipiData 5a"), ShotStep(readBack)},
                {readBack});
}

TEST(HostMultiRatRadioBenchTest, TheOlderInterfacesTasAndReportPages)
{
    const QString tas = MultiRatShot("mmrf-older", "tas");
    const QString cmr = MultiRatShot("mmrf-older", "cmr-wcdma");
    RunMultiRat("mmrf-older", QString(),
                {QStringLiteral("page CMultiRatTasDockWidget"),
                 QStringLiteral("expect cmdIf_request_group1_memberProperty_tasVersion UTAS"),
                 QStringLiteral("set cmdIf_request_group1_memberProperty_tasStatus TAS-2"), QStringLiteral("click m_start"),
                 QStringLiteral("expect-status Tas test finished."), ShotStep(tas),
                 QStringLiteral("page CMultiRatCmrDockWidget"),
                 QStringLiteral("set cmdIf_request_group1_memberProperty_ratType WCDMA"), QStringLiteral("click m_query"),
                 QStringLiteral("expect-status Cmr test finished."), ShotStep(cmr)},
                {tas, cmr});
}

}  // namespace
