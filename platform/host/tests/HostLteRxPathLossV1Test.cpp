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

const QString kV1HostNcca = QStringLiteral("calDataIf_data_group3_memberProperty_pccLnaMode0 1 2 ");
const QString kV1HostCa0 = QStringLiteral("calDataIf_data_group2_memberProperty_lnaMode0 1 2 ");

QString V1HostSelector(const char* member, const char* value)
{
    return QStringLiteral("set calDataIf_config_group1_memberProperty_%1 %2")
        .arg(QLatin1String(member), QLatin1String(value));
}

// The two selections of the run, each followed by the value its cell shows; the last one stays
// on screen for the photograph.
QStringList V1HostShowsBoth(bool nccaLast)
{
    const QStringList ncca = {V1HostSelector("band", "7"), V1HostSelector("caCategory", "NCCA:3C-7A"),
                              V1HostSelector("sccLnaMode", "2"),
                              QStringLiteral("expect-cell ") + kV1HostNcca + QStringLiteral("-2.50")};
    const QStringList ca0 = {V1HostSelector("band", "3"), V1HostSelector("caCategory", "CA0:3A-7A"),
                             QStringLiteral("expect-cell ") + kV1HostCa0 + QStringLiteral("4.25")};
    return nccaLast ? ca0 + ncca : ncca + ca0;
}

TEST(HostLteRxPathLossV1Test, CaPageEditsWritesReadsBackAndImportsIntoAFreshHandset)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString kept = hostrun::ScreenshotDir();
    const QStringList shots = {kept + QStringLiteral("/LteRadioBench-rxpathloss_v1.png"),
                               kept + QStringLiteral("/LteRadioBench-rxpathloss_v1-readback.png"),
                               kept + QStringLiteral("/LteRadioBench-rxpathloss_v1-imported.png")};
    for (const QString& shot : shots)
        QFile::remove(shot);

    CProgramRun host(QStringLiteral("QuilHost"));
    const QString state = host.Folders().StateDir();
    hostrun::PrepareHost(host, "lte-ca", xvfb, state);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString exported = host.Path(QStringLiteral("rxpathloss-ca.ini"));
    QStringList steps = {
        QStringLiteral("page Rx Pathloss"),
        QStringLiteral("click m_btnUpload"),
        QStringLiteral("expect-status Read data from target successfully."),
        V1HostSelector("band", "7"),
        V1HostSelector("caCategory", "NCCA:3C-7A"),
        V1HostSelector("sccLnaMode", "2"),
        QStringLiteral("edit ") + kV1HostNcca + QStringLiteral("-2.5"),
        V1HostSelector("sccLnaMode", "3"),
        V1HostSelector("sccLnaMode", "2"),
        QStringLiteral("expect-cell ") + kV1HostNcca + QStringLiteral("-2.50"),
        V1HostSelector("band", "3"),
        V1HostSelector("caCategory", "CA0:3A-7A"),
        QStringLiteral("edit ") + kV1HostCa0 + QStringLiteral("4.25"),
        V1HostSelector("band", "7"),
        V1HostSelector("band", "3"),
        V1HostSelector("caCategory", "CA0:3A-7A"),
        QStringLiteral("expect-cell ") + kV1HostCa0 + QStringLiteral("4.25"),
        QStringLiteral("click m_btnDownload"),
        QStringLiteral("expect-status Write data to target successfully."),
        QStringLiteral("file ") + exported,
        QStringLiteral("click m_btnSave"),
        QStringLiteral("expect-status Export data to file successfully."),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(host, QStringLiteral("LTE Radio Bench"), steps, shots[0]), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QStringLiteral("Steps done")));

    // The same handset in a second run: Read shows what was written.
    CProgramRun second(QStringLiteral("QuilHost"));
    hostrun::PrepareHost(second, "lte-ca", xvfb, state);
    hostrun::DropTheTrace(second);
    QStringList again = {QStringLiteral("page Rx Pathloss"),
                         QStringLiteral("click m_btnUpload"),
                         QStringLiteral("expect-status Read data from target successfully.")};
    again << V1HostShowsBoth(true);
    ASSERT_EQ(hostrun::RunPluginSteps(second, QStringLiteral("LTE Radio Bench"), again, shots[1]), 0)
        << second.Output().toStdString() << second.ErrorOutput().toStdString();

    // A fresh handset imports the file and shows the same tables.
    CProgramRun fresh(QStringLiteral("QuilHost"));
    QTemporaryDir freshState;
    ASSERT_TRUE(freshState.isValid());
    hostrun::PrepareHost(fresh, "lte-ca", xvfb, freshState.path());
    hostrun::DropTheTrace(fresh);
    QStringList imported = {QStringLiteral("page Rx Pathloss"),
                            QStringLiteral("file ") + exported, QStringLiteral("click m_btnLoad"),
                            QStringLiteral("expect-status Import data from file successfully.")};
    imported << V1HostShowsBoth(false);
    ASSERT_EQ(hostrun::RunPluginSteps(fresh, QStringLiteral("LTE Radio Bench"), imported, shots[2]), 0)
        << fresh.Output().toStdString() << fresh.ErrorOutput().toStdString();
    for (const QString& shot : shots)
        EXPECT_GT(QImage(shot).width(), 300) << shot.toStdString();
}

}  // namespace
