// The LTE Radio Bench's RX path-loss page of the first CA generation in the host under a real X
// server, on the example CA handset, tried as a new user would: read, edit a loss of an NCCA
// route under one SCC LNA mode and of a CA route, move away and back, write, export. A second run
// on the same handset reads both values back; a third on a fresh handset imports the file and
// shows the same tables. The window is photographed after each run.
#include "testsupport/HostPluginRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

const QString kV1HostNcca = QString::fromUtf8("calDataIf_data_group3_memberProperty_pccLnaMode0 1 2 ");
const QString kV1HostCa0 = QString::fromUtf8("calDataIf_data_group2_memberProperty_lnaMode0 1 2 ");

QString V1HostSelector(const char* member, const char* value)
{
    return QString::fromUtf8("set calDataIf_config_group1_memberProperty_%1 %2")
        .arg(QLatin1String(member), QLatin1String(value));
}

// The two selections of the run, each followed by the value its cell shows; the last one stays
// on screen for the photograph.
QStringList V1HostShowsBoth(bool nccaLast)
{
    const QStringList ncca = {V1HostSelector("band", "7"), V1HostSelector("caCategory", "NCCA:3C-7A"),
                              V1HostSelector("sccLnaMode", "2"),
                              QString::fromUtf8("expect-cell ") + kV1HostNcca + QString::fromUtf8("-2.50")};
    const QStringList ca0 = {V1HostSelector("band", "3"), V1HostSelector("caCategory", "CA0:3A-7A"),
                             QString::fromUtf8("expect-cell ") + kV1HostCa0 + QString::fromUtf8("4.25")};
    return nccaLast ? ca0 + ncca : ncca + ca0;
}

TEST(HostLteRxPathLossV1Test, CaPageEditsWritesReadsBackAndImportsIntoAFreshHandset)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString kept = hostrun::ScreenshotDir();
    const QStringList shots = {kept + QString::fromUtf8("/LteRadioBench-rxpathloss_v1.png"),
                               kept + QString::fromUtf8("/LteRadioBench-rxpathloss_v1-readback.png"),
                               kept + QString::fromUtf8("/LteRadioBench-rxpathloss_v1-imported.png")};
    for (const QString& shot : shots)
        QFile::remove(shot);

    CProgramRun host(QString::fromUtf8("QuilHost"));
    const QString state = host.Folders().StateDir();
    hostrun::PrepareHost(host, "lte-ca", xvfb, state);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString exported = host.Path(QString::fromUtf8("rxpathloss-ca.ini"));
    QStringList steps = {
        QString::fromUtf8("page Rx Pathloss"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        V1HostSelector("band", "7"),
        V1HostSelector("caCategory", "NCCA:3C-7A"),
        V1HostSelector("sccLnaMode", "2"),
        QString::fromUtf8("edit ") + kV1HostNcca + QString::fromUtf8("-2.5"),
        V1HostSelector("sccLnaMode", "3"),
        V1HostSelector("sccLnaMode", "2"),
        QString::fromUtf8("expect-cell ") + kV1HostNcca + QString::fromUtf8("-2.50"),
        V1HostSelector("band", "3"),
        V1HostSelector("caCategory", "CA0:3A-7A"),
        QString::fromUtf8("edit ") + kV1HostCa0 + QString::fromUtf8("4.25"),
        V1HostSelector("band", "7"),
        V1HostSelector("band", "3"),
        V1HostSelector("caCategory", "CA0:3A-7A"),
        QString::fromUtf8("expect-cell ") + kV1HostCa0 + QString::fromUtf8("4.25"),
        QString::fromUtf8("click m_btnDownload"),
        QString::fromUtf8("expect-status Write data to target successfully."),
        QString::fromUtf8("file ") + exported,
        QString::fromUtf8("click m_btnSave"),
        QString::fromUtf8("expect-status Export data to file successfully."),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("LTE Radio Bench"), steps, shots[0]), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Steps done")));

    // The same handset in a second run: Read shows what was written.
    CProgramRun second(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(second, "lte-ca", xvfb, state);
    hostrun::DropTheTrace(second);
    QStringList again = {QString::fromUtf8("page Rx Pathloss"),
                         QString::fromUtf8("click m_btnUpload"),
                         QString::fromUtf8("expect-status Read data from target successfully.")};
    again << V1HostShowsBoth(true);
    ASSERT_EQ(hostrun::RunPluginSteps(second, QString::fromUtf8("LTE Radio Bench"), again, shots[1]), 0)
        << second.Output().toStdString() << second.ErrorOutput().toStdString();

    // A fresh handset imports the file and shows the same tables.
    CProgramRun fresh(QString::fromUtf8("QuilHost"));
    QTemporaryDir freshState;
    ASSERT_TRUE(freshState.isValid());
    hostrun::PrepareHost(fresh, "lte-ca", xvfb, freshState.path());
    hostrun::DropTheTrace(fresh);
    QStringList imported = {QString::fromUtf8("page Rx Pathloss"),
                            QString::fromUtf8("file ") + exported, QString::fromUtf8("click m_btnLoad"),
                            QString::fromUtf8("expect-status Import data from file successfully.")};
    imported << V1HostShowsBoth(false);
    ASSERT_EQ(hostrun::RunPluginSteps(fresh, QString::fromUtf8("LTE Radio Bench"), imported, shots[2]), 0)
        << fresh.Output().toStdString() << fresh.ErrorOutput().toStdString();
    for (const QString& shot : shots)
        EXPECT_GT(QImage(shot).width(), 300) << shot.toStdString();
}

}  // namespace
