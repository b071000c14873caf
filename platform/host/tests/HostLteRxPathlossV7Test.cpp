// The LTE Radio Bench's V7 RX path-loss page in the host under a real X server, tried as a new
// user would on the V7 example handset: read, edit a loss of a type-1 route and of a type-2
// route's frequency index, move away and back, write and export. A second run on the same
// handset reads both values back; a third on a fresh handset imports the file and shows them.
// The window is photographed after each run.
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

const QString kRxV7HostBand = QString::fromUtf8("set calDataIf_config_group1_memberProperty_band 3");
const QString kRxV7HostType1 = QString::fromUtf8("set calDataIf_config_group1_memberProperty_routeType Type1");
const QString kRxV7HostType2 = QString::fromUtf8("set calDataIf_config_group1_memberProperty_routeType Type2");
const QString kRxV7HostRoute = QString::fromUtf8("set calDataIf_config_group1_memberProperty_route ");
const QString kRxV7HostFreqIdx = QString::fromUtf8("set calDataIf_config_group1_memberProperty_freqIdx ");
const QString kRxV7HostMainCell = QString::fromUtf8("calDataIf_data_group2_memberProperty_lna0 1 2 ");
// Gain mode G0's first state: the one of G0 the handset supports in HPM, so the file holds it.
const QString kRxV7HostGbgCell = QString::fromUtf8("calDataIf_data_group7_memberProperty_gain0 0 0 ");

// Both edited values shown: route 1's main LNA row 1, and route 512's gain-by-gain cell of
// frequency index 5.
QStringList RxV7HostExpectBoth()
{
    return {kRxV7HostBand,
            kRxV7HostType1,
            kRxV7HostRoute + QString::fromUtf8("1"),
            QString::fromUtf8("expect-cell ") + kRxV7HostMainCell + QString::fromUtf8("-7.50"),
            kRxV7HostType2,
            kRxV7HostFreqIdx + QString::fromUtf8("5"),
            QString::fromUtf8("expect-cell ") + kRxV7HostGbgCell + QString::fromUtf8("2.25")};
}

int RxV7HostRun(const QString& state, const CXvfb& xvfb, const QStringList& steps, const QString& shot, QString* output)
{
    CProgramRun host(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(host, "lte-v7", xvfb, state);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    QFile::remove(shot);
    const int code = hostrun::RunPluginSteps(host, QString::fromUtf8("LTE Radio Bench"), steps, shot);
    *output = host.Output() + host.ErrorOutput();
    return code;
}

}  // namespace

TEST(HostLteRxPathlossV7Test, ThePageReadsEditsWritesAndMovesItsDataThroughAFile)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString handset = work.filePath(QString::fromUtf8("handset"));
    const QString fresh = work.filePath(QString::fromUtf8("fresh"));
    const QString exported = work.filePath(QString::fromUtf8("rxpathloss-v7.ini"));
    ASSERT_TRUE(QDir().mkpath(handset) && QDir().mkpath(fresh));
    const QString kept = hostrun::ScreenshotDir();
    const QString shots[] = {kept + QString::fromUtf8("/LteRadioBench-rxpathloss_v7.png"),
                             kept + QString::fromUtf8("/LteRadioBench-rxpathloss_v7-read.png"),
                             kept + QString::fromUtf8("/LteRadioBench-rxpathloss_v7-imported.png")};
    const QStringList start = {QString::fromUtf8("page Rx Pathloss"),
                               QString::fromUtf8("click m_btnUpload"),
                               QString::fromUtf8("expect-status Read data from target successfully.")};
    QString output;

    QStringList steps = start;
    steps << kRxV7HostBand << kRxV7HostType1 << kRxV7HostRoute + QString::fromUtf8("1")
          << QString::fromUtf8("edit ") + kRxV7HostMainCell + QString::fromUtf8("-7.5")
          << kRxV7HostRoute + QString::fromUtf8("2") << kRxV7HostRoute + QString::fromUtf8("1")
          << QString::fromUtf8("expect-cell ") + kRxV7HostMainCell + QString::fromUtf8("-7.50") << kRxV7HostType2
          << kRxV7HostFreqIdx + QString::fromUtf8("5") << QString::fromUtf8("edit ") + kRxV7HostGbgCell + QString::fromUtf8("2.25")
          << kRxV7HostFreqIdx + QString::fromUtf8("6") << kRxV7HostFreqIdx + QString::fromUtf8("5")
          << QString::fromUtf8("expect-cell ") + kRxV7HostGbgCell + QString::fromUtf8("2.25")
          << QString::fromUtf8("click m_btnDownload") << QString::fromUtf8("expect-status Write data to target successfully.")
          << QString::fromUtf8("file ") + exported << QString::fromUtf8("click m_btnSave")
          << QString::fromUtf8("expect-status Export data to file successfully.");
    ASSERT_EQ(RxV7HostRun(handset, xvfb, steps, shots[0], &output), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QString::fromUtf8("Steps done")));

    // The same handset, a new host: Read shows what was written.
    ASSERT_EQ(RxV7HostRun(handset, xvfb, start + RxV7HostExpectBoth(), shots[1], &output), 0) << output.toStdString();

    // A fresh handset takes the exported file.
    QStringList import = {QString::fromUtf8("page Rx Pathloss"),
                          QString::fromUtf8("file ") + exported, QString::fromUtf8("click m_btnLoad"),
                          QString::fromUtf8("expect-status Import data from file successfully.")};
    ASSERT_EQ(RxV7HostRun(fresh, xvfb, import + RxV7HostExpectBoth(), shots[2], &output), 0) << output.toStdString();
    for (const QString& shot : shots)
        EXPECT_GT(QImage(shot).width(), 300) << shot.toStdString();
}
