// The LTE Radio Bench's RX path-loss pages in the host under a real X server, on a handset of
// each generation they serve, tried as a new user would: read, edit a loss cell, move to another
// selection and back, write, export; a second run on the same handset reads the written value and
// imports the file into a fresh page. The window is photographed on the way.
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

struct SRxPathlossCase {
    const char* name;       // test and screenshot name
    const char* profile;
    const char* table;
    const char* cellText;   // typed into row 1, column 2
    const char* shown;      // how the cell shows it
    const char* selector;   // moved away and back
    const char* away;
    const char* back;
};

const SRxPathlossCase kRxPathlossCases[] = {
    {"rxpathloss_v0", "lte-band", "calDataIf_data_group1_memberProperty_dlFrequency", "-2.5", "-2.50",
     "calDataIf_config_group1_memberProperty_temperatureIndex", "5", "3"},
    {"rxpathloss_v2", "lte-ca-v2", "calDataIf_data_group2_memberProperty_lna0", "3.25", "3.25",
     "calDataIf_config_group1_memberProperty_powerMode", "LPM", "HPM"},
    {"rxpathloss_v3", "lte-ca-v3", "calDataIf_data_group2_memberProperty_lna0", "-7.5", "-7.50",
     "calDataIf_config_group1_memberProperty_powerMode", "LPM", "HPM"},
    {"rxpathloss_v5", "lte-ca-v5", "calDataIf_data_group3_memberProperty_lna0", "1.75", "1.75",
     "calDataIf_config_group1_memberProperty_powerMode", "LPM", "HPM"},
};

class HostLteRxPathlossTest : public ::testing::TestWithParam<SRxPathlossCase> {};

TEST_P(HostLteRxPathlossTest, APageReadsEditsWritesAndMovesItsDataThroughAFile)
{
    const SRxPathlossCase& c = GetParam();
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString kept = hostrun::ScreenshotDir();
    const QString shot = kept + QString::fromUtf8("/LteRadioBench-%1.png").arg(QLatin1String(c.name));
    const QString fresh = kept + QString::fromUtf8("/LteRadioBench-%1-imported.png").arg(QLatin1String(c.name));
    QFile::remove(shot);
    QFile::remove(fresh);

    CProgramRun host(QString::fromUtf8("QuilHost"));
    const QString state = host.Folders().StateDir();
    hostrun::PrepareHost(host, c.profile, xvfb, state);
    hostrun::DropTheTrace(host);
    const QString exported = host.Path(QString::fromUtf8("rxpathloss.ini"));
    const QString table = QLatin1String(c.table);
    const QString cell = table + QString::fromUtf8(" 1 2 ");
    QStringList steps = {
        QString::fromUtf8("page Rx Pathloss"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("edit ") + cell + QLatin1String(c.cellText),
        QString::fromUtf8("expect-cell ") + cell + QLatin1String(c.shown),
        QString::fromUtf8("set ") + QLatin1String(c.selector) + QLatin1Char(' ') + QLatin1String(c.away),
        QString::fromUtf8("set ") + QLatin1String(c.selector) + QLatin1Char(' ') + QLatin1String(c.back),
        QString::fromUtf8("expect-cell ") + cell + QLatin1String(c.shown),
        QString::fromUtf8("click m_btnDownload"),
        QString::fromUtf8("expect-status Write data to target successfully."),
    };
    steps << QString::fromUtf8("file ") + exported << QString::fromUtf8("click m_btnSave")
              << QString::fromUtf8("expect-status Export data to file successfully.");
    ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("LTE Radio Bench"), steps, shot), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Steps done")));
    EXPECT_GT(QImage(shot).width(), 300);

    // A second run on the same handset: a fresh page shows what was written, and imports the file.
    CProgramRun second(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(second, c.profile, xvfb, state);
    hostrun::DropTheTrace(second);
    QStringList again = {
        QString::fromUtf8("page Rx Pathloss"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("expect-cell ") + cell + QLatin1String(c.shown),
    };
    again << QString::fromUtf8("edit ") + cell + QString::fromUtf8("0") << QString::fromUtf8("file ") + exported
              << QString::fromUtf8("click m_btnLoad") << QString::fromUtf8("expect-status Import data from file successfully.")
              << QString::fromUtf8("expect-cell ") + cell + QLatin1String(c.shown);
    ASSERT_EQ(hostrun::RunPluginSteps(second, QString::fromUtf8("LTE Radio Bench"), again, fresh), 0)
        << second.Output().toStdString() << second.ErrorOutput().toStdString();
    EXPECT_GT(QImage(fresh).width(), 300);
}

INSTANTIATE_TEST_SUITE_P(Pages, HostLteRxPathlossTest, ::testing::ValuesIn(kRxPathlossCases),
                         [](const ::testing::TestParamInfo<SRxPathlossCase>& info) { return std::string(info.param.name); });

}  // namespace
