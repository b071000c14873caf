// The LTE Radio Bench's TPC profile pages (V0, V1, V2, V3, V5) and the V7 APT page in the host
// under a real X server, tried as a new user would: read, edit a PA gain cell, write; a second
// run on the same handset reads the edit back. On V0 the TX second path runs. The window is
// photographed on the way.
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

struct STpcCase {
    const char* name;  // test and screenshot name
    const char* profile;
    const char* table;
    bool secondPath;
};

const STpcCase kTpcCases[] = {
    {"tpc_v0", "lte-band", "calDataIf_data_group9_memberProperty_paHighPaGain", true},
    {"tpc_v1", "lte-ca", "calDataIf_data_group9_memberProperty_paHighPaGain", false},
    {"tpc_v2", "lte-ca-v2", "calDataIf_data_group10_memberProperty_paHighPaGain", false},
    {"tpc_v3", "lte-ca-v3", "calDataIf_data_group8_memberProperty_paHighPaGain", false},
    {"tpc_v5", "lte-ca-v5", "calDataIf_data_group8_memberProperty_paHighPaGain", false},
    {"apt_v7", "lte-v7", "calDataIf_data_group7_memberProperty_paHighPaGain", false},
};

class HostLteTpcTest : public ::testing::TestWithParam<STpcCase> {};

TEST_P(HostLteTpcTest, APaGainEditIsWrittenAndReadBackInASecondRun)
{
    const STpcCase& c = GetParam();
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    const QString kept = hostrun::ScreenshotDir();
    const QString shot = kept + QString::fromUtf8("/LteRadioBench-%1.png").arg(QLatin1String(c.name));
    const QString readBack = kept + QString::fromUtf8("/LteRadioBench-%1-read-back.png").arg(QLatin1String(c.name));
    QFile::remove(shot);
    QFile::remove(readBack);

    CProgramRun host(QString::fromUtf8("QuilHost"));
    const QString state = host.Folders().StateDir();
    hostrun::PrepareHost(host, c.profile, xvfb, state);
    hostrun::DropTheTrace(host);
    const QString cell = QLatin1String(c.table) + QString::fromUtf8(" 0 2 ");
    QStringList steps = {
        QString::fromUtf8("page TPC Profile"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("edit ") + cell + QString::fromUtf8("-2.5"),
        QString::fromUtf8("expect-cell ") + cell + QString::fromUtf8("-2.50000"),
        QString::fromUtf8("click m_btnDownload"),
        QString::fromUtf8("expect-status Write data to target successfully."),
    };
    if (c.secondPath)
        steps << QString::fromUtf8("click m_btnSecondPath") << QString::fromUtf8("expect-status set tx second path done");
    ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("LTE Radio Bench"), steps, shot), 0)
        << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Steps done")));
    EXPECT_GT(QImage(shot).width(), 300);

    CProgramRun second(QString::fromUtf8("QuilHost"));
    hostrun::PrepareHost(second, c.profile, xvfb, state);
    hostrun::DropTheTrace(second);
    const QStringList again = {
        QString::fromUtf8("page TPC Profile"),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("expect-cell ") + cell + QString::fromUtf8("-2.50000"),
    };
    ASSERT_EQ(hostrun::RunPluginSteps(second, QString::fromUtf8("LTE Radio Bench"), again, readBack), 0)
        << second.Output().toStdString() << second.ErrorOutput().toStdString();
    EXPECT_GT(QImage(readBack).width(), 300);
}

INSTANTIATE_TEST_SUITE_P(Pages, HostLteTpcTest, ::testing::ValuesIn(kTpcCases),
                         [](const ::testing::TestParamInfo<STpcCase>& info) { return std::string(info.param.name); });

}  // namespace
