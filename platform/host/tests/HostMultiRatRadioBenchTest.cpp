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

// Scripts the bench window through the host program, one process for each run, and judges it by
// exit code, printed lines and pictures. Most tests build a list of text steps and hand it to
// RunMultiRat, which prepares a host, plays the steps and then checks the pictures they named.
// Picture paths have to be made before the run, because making one also deletes the old file. Runs
// share nothing but the state folder, so a value passes from one run to another only when both are
// given the same folder.
const QString kPlugin = QString::fromUtf8("MM Radio Bench");

// Gives the path for one profile and page, and deletes what an earlier test run left there. A
// picture found afterwards was therefore taken by this run; without the removal a stale file would
// hide a shot that was never made. A file that does not exist yet is no error, as the result of
// the removal is not looked at.
QString MultiRatShot(const char* profile, const char* page)
{
    const QString shot = hostrun::ScreenshotDir() + QString::fromUtf8("/MultiRatRadioBench-") + QLatin1String(profile) +
                         QLatin1Char('-') + QLatin1String(page) + QString::fromUtf8(".png");
    QFile::remove(shot);
    return shot;
}

// A missing or unreadable file loads as a null image of width 0, so both checks fail and name the
// path. The width bound asks for more than 300 pixels: it tells a real window from a stub, but
// says nothing about what the page shows.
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
    CProgramRun host(QString::fromUtf8("QuilHost"));
    // An empty state gives the run a folder of its own; a caller that wants a later run to see
    // what this one wrote passes the same path to both.
    const QString folder = state.isEmpty() ? host.Path(QString::fromUtf8("state")) : state;
    QDir().mkpath(folder);
    hostrun::PrepareHost(host, profile, xvfb, folder);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    // A fatal failure here leaves only this helper: the pictures are not looked at, but the
    // calling test goes on with its next statement.
    ASSERT_EQ(hostrun::RunPluginSteps(host, kPlugin, steps, QString()), 0)
        << profile << host.ErrorOutput().toStdString() << host.Output().toStdString();
    for (const QString& shot : shots)
        ExpectMultiRatPicture(shot);
}

// The path is the rest of the step after the first space, and is the same string the caller lists
// among the shots to check.
QString ShotStep(const QString& shot)
{
    return QString::fromUtf8("shot ") + shot;
}

// Each photograph waits for an expectation, so the TADC picture is taken after the fetch has
// reported its end and the TAS picture once the table has two rows. The TAS page gets its rows
// here without a click on m_start.
TEST(HostMultiRatRadioBenchTest, TheDefaultHandsetGetsTheTadcAndTasV7Pages)
{
    const QString tadc = MultiRatShot("default", "tadc");
    const QString tas = MultiRatShot("default", "tasv7");
    RunMultiRat("default", QString(),
                {QString::fromUtf8("page CMultiRatTadcDockWidget"), QString::fromUtf8("click m_btnFetch"),
                 QString::fromUtf8("expect-status Tadc test finished."), ShotStep(tadc),
                 QString::fromUtf8("page CMultiRatTasDockWidgetV7"), QString::fromUtf8("expect-rows cmdIf_response_group1_memberProperty_band 2"),
                 ShotStep(tas)},
                {tadc, tas});
}

TEST(HostMultiRatRadioBenchTest, AC2kHandsetIsDeclinedWithItsReason)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    const QString folder = host.Path(QString::fromUtf8("state"));
    QDir().mkpath(folder);
    hostrun::PrepareHost(host, "c2k", xvfb, folder);
    // This test does not go through RunMultiRat, which demands exit code 0; here the run has to
    // end with 4, and there are no pictures to check.
    hostrun::DropTheTrace(host);
    // The target offers none of the window's pages: the plug-in declines it as the others do.
    EXPECT_EQ(hostrun::RunPluginSteps(host, kPlugin, {}, QString()), 4) << host.Output().toStdString();
    // The reason is accepted on either stream. On the standard output it has to follow the words
    // about the connected target; on the error output the reason alone is enough.
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("does not support the connected target: Not Support due to "
                                                         "without any multi-RAT RF page info from SW.")) ||
                host.ErrorOutput().contains(QString::fromUtf8("Not Support due to without any multi-RAT RF page info "
                                                              "from SW.")))
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
}

TEST(HostMultiRatRadioBenchTest, EveryPageOnAV7HandsetAndTheMipiRegisterReadBackByAFreshRun)
{
    // This program is never started. It only supplies a state path that belongs to neither of the
    // two runs below, so that both can be given the same one.
    CProgramRun scratch(QString::fromUtf8("QuilHost"));
    const QString state = scratch.Path(QString::fromUtf8("mmrf-state"));
    const QString tadc = MultiRatShot("mmrf", "tadc");
    const QString tas = MultiRatShot("mmrf", "tasv7-forced");
    const QString mipi = MultiRatShot("mmrf", "mipi-written");
    const QString cmr = MultiRatShot("mmrf", "cmr-gsm");
    const QString cmrNr = MultiRatShot("mmrf", "cmr-nr");
    // The common start of the MIPI field names. A step is put together from the verb, this prefix,
    // and the field with its value, as in "set " + m + "mipiData 5a".
    const QString m = QString::fromUtf8("calDataIf_data_group1_memberProperty_");
    // The order of the steps matters: the port, USID, address and data are set before the write is
    // clicked, and each status is awaited before the next page is opened. The last two pictures
    // come from one query: the RAT is switched to NR after it has finished, with no second click
    // on m_query.
    RunMultiRat("mmrf", state,
                {QString::fromUtf8("page CMultiRatTadcDockWidget"), QString::fromUtf8("click m_btnFetch"),
                 QString::fromUtf8("expect-status Tadc test finished."), QString::fromUtf8("click m_btnUploadFromFlash"),
                 QString::fromUtf8("expect-status Read data from target successfully."), ShotStep(tadc),
                 QString::fromUtf8("page CMultiRatTasDockWidgetV7"),
                 QString::fromUtf8("set cmdIf_request_group1_memberProperty_txTasStatus TAS-1"),
                 QString::fromUtf8("click m_start"), QString::fromUtf8("expect-status Tas test finished."),
                 QString::fromUtf8("set cmdIf_request_group1_memberProperty_ratType LTE_FDD"), ShotStep(tas),
                 QString::fromUtf8("page CMultiRatMipiDockWidget"), QString::fromUtf8("set ") + m + QString::fromUtf8("mipiPort MIPI 1"),
                 QString::fromUtf8("set ") + m + QString::fromUtf8("mipiUsid 15"), QString::fromUtf8("set ") + m + QString::fromUtf8("mipiAddr 28"),
                 QString::fromUtf8("set ") + m + QString::fromUtf8("mipiData 5a"), QString::fromUtf8("click m_btnWriteMipi"),
                 QString::fromUtf8("expect-status Write MIPI data successfully"), ShotStep(mipi),
                 QString::fromUtf8("page CMultiRatCmrDockWidget"), QString::fromUtf8("click m_query"),
                 QString::fromUtf8("expect-status Cmr test finished."),
                 QString::fromUtf8("expect-rows cmdIf_response_group1_memberProperty_band 3"), ShotStep(cmr),
                 QString::fromUtf8("set cmdIf_request_group1_memberProperty_ratType NR"), ShotStep(cmrNr)},
                {tadc, tas, mipi, cmr, cmrNr});

    const QString readBack = MultiRatShot("mmrf", "mipi-read-back");
    // The second process selects the same port, USID and address but never sets the data box. The
    // 5a it expects after the read can thus only come from what the first run left in the shared
    // state.
    RunMultiRat("mmrf", state,
                {QString::fromUtf8("page CMultiRatMipiDockWidget"), QString::fromUtf8("set ") + m + QString::fromUtf8("mipiPort MIPI 1"),
                 QString::fromUtf8("set ") + m + QString::fromUtf8("mipiUsid 15"), QString::fromUtf8("set ") + m + QString::fromUtf8("mipiAddr 28"),
                 QString::fromUtf8("click m_btnReadMipi"), QString::fromUtf8("expect-status Read MIPI data successfully"),
                 QString::fromUtf8("expect ") + m + QString::fromUtf8("mipiData 5a"), ShotStep(readBack)},
                {readBack});
}

// The MIPI data words are 32-bit unsigned words: a person's `set` of one past 7FFFFFFF reaches the
// handset as that word, one past FFFFFFFF or below 0 is made the end, and `set`, `would-set` and
// `list-values` say what the box made of each, in its digits.
TEST(HostMultiRatRadioBenchTest, TheMipiDataBoxesTakeEveryWordAndSayWhatTheyMadeOfOthers)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun scratch(QString::fromUtf8("QuilHost"));
    const QString m = QString::fromUtf8("calDataIf_data_group1_memberProperty_");
    QString output;
    // The two verbs differ in effect: `set` changes the box, `would-set` only reports. mipiData2
    // is set to 8000abcd and then tried with -1 and fffffffe, yet 8000abcd is what has to be
    // written and listed at the end.
    ASSERT_EQ(hostrun::RunHandsetSteps(QString::fromUtf8("mmrf"), kPlugin, scratch.Path(QString::fromUtf8("state")),
                                       {QString::fromUtf8("page CMultiRatMipiDockWidget"),
                                        QString::fromUtf8("set ") + m + QString::fromUtf8("mipiData 100000000"),
                                        QString::fromUtf8("set ") + m + QString::fromUtf8("mipiData2 8000abcd"),
                                        QString::fromUtf8("would-set ") + m + QString::fromUtf8("mipiData2 -1"),
                                        QString::fromUtf8("would-set ") + m + QString::fromUtf8("mipiData2 fffffffe"),
                                        QString::fromUtf8("click m_btnWriteMipi"), QString::fromUtf8("expect-status Write MIPI data successfully"),
                                        QString::fromUtf8("list-held written"), QString::fromUtf8("list-values")},
                                       &output),
              0)
        << output.toStdString();
    // The page's lines show the words in hexadecimal and the Received lines in decimal: ffffffff
    // is 4294967295, and 8000abcd is 2147483648 + 43981 = 2147527629, which a signed 32-bit word
    // could not hold. The tab after each name keeps mipiData from matching a line of mipiData2.
    // The order of the lines is not checked, and each missing one is reported by itself.
    for (const QString& line : {QString::fromUtf8("Set\t") + m + QString::fromUtf8("mipiData\t100000000\tthe page made it ffffffff"),
                                QString::fromUtf8("Would-set\t") + m + QString::fromUtf8("mipiData2\t-1\tthe page would make it 0"),
                                QString::fromUtf8("Would-set\t") + m + QString::fromUtf8("mipiData2\tfffffffe\ttaken"),
                                QString::fromUtf8("Value\tCMultiRatMipiDockWidget\t") + m + QString::fromUtf8("mipiData\tffffffff"),
                                QString::fromUtf8("Value\tCMultiRatMipiDockWidget\t") + m + QString::fromUtf8("mipiData2\t8000abcd"),
                                QString::fromUtf8("Received/MmrfMipiWrite.data\t4294967295"),
                                QString::fromUtf8("Received/MmrfMipiWrite.data2\t2147527629")})
        EXPECT_TRUE(output.contains(line)) << line.toStdString() << "\n" << output.toStdString();
}

// This profile is driven through the TAS page without the V7 suffix, whose field is tasStatus
// where the V7 page has txTasStatus. The version has to read UTAS before anything is set. Unlike
// the run on every page, the RAT is chosen before the query, so the WCDMA picture shows a query
// made for it.
TEST(HostMultiRatRadioBenchTest, TheOlderInterfacesTasAndReportPages)
{
    const QString tas = MultiRatShot("mmrf-older", "tas");
    const QString cmr = MultiRatShot("mmrf-older", "cmr-wcdma");
    RunMultiRat("mmrf-older", QString(),
                {QString::fromUtf8("page CMultiRatTasDockWidget"),
                 QString::fromUtf8("expect cmdIf_request_group1_memberProperty_tasVersion UTAS"),
                 QString::fromUtf8("set cmdIf_request_group1_memberProperty_tasStatus TAS-2"), QString::fromUtf8("click m_start"),
                 QString::fromUtf8("expect-status Tas test finished."), ShotStep(tas),
                 QString::fromUtf8("page CMultiRatCmrDockWidget"),
                 QString::fromUtf8("set cmdIf_request_group1_memberProperty_ratType WCDMA"), QString::fromUtf8("click m_query"),
                 QString::fromUtf8("expect-status Cmr test finished."), ShotStep(cmr)},
                {tas, cmr});
}

}  // namespace
