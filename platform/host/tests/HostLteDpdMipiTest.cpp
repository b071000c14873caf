// The LTE Radio Bench's DPD and MIPI PA pages in the host under a real X server, on the DPD
// handsets of each version and the V5 handset with MIPI PA data, tried as a new user would:
// read, edit a cell, move to another selection and back, write, export, import into a fresh
// page of a second run; the console's back-up of the same handset then holds what was written.
// The window is photographed on the way.
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTextStream>

namespace {

struct SCase {
    const char* name;       // test and screenshot name
    const char* profile;
    const char* page;
    const char* table;
    const char* cellText;   // typed into row 0, column 2
    const char* shown;      // how the cell shows it
    const char* selector;   // moved away and back
    const char* away;
    const char* back;
    bool hasFiles;
    const char* pathType;   // the TX path or route path type the page opens on
    const char* otherPath;  // another one the first route offers (empty: none)
};

const SCase kDpdMipiCases[] = {
    {"dpd_v2", "lte-dpd-v2", "DPD PA Profile", "calDataIf_data_group9_memberProperty_paHighPaGain", "-2.5",
     "-2.50000", "calDataIf_config_group1_memberProperty_paGainTempIdx", "5", "4", true, "Normal", "Filter Mode"},
    {"dpd_v3", "lte-dpd-v3", "DPD PA Profile", "calDataIf_data_group9_memberProperty_paHighPaGain", "3.25",
     "3.25000", "calDataIf_config_group1_memberProperty_paGainTempIdx", "5", "4", true, "Normal", "CCA Mode"},
    {"dpd_v5", "lte-dpd-v5", "DPD PA Profile", "calDataIf_data_group5_memberProperty_paHighPaGain", "-7.5",
     "-7.50000", "calDataIf_config_group1_memberProperty_paGainTempIdx", "1", "4", true, "Normal", ""},
    {"mipi_v5", "lte-dpd-v5", "MIPI PA", "calDataIf_data_group1_memberProperty_cw1", "1a2b", "1A2B",
     "calDataIf_config_group1_memberProperty_freqSelect", "2", "1", false, "Normal Mode", "CCA PA Mode"},
};

// "[section] key" -> value of the DPD sections of an INI file.
QMap<QString, QString> DpdEntries(const QString& path)
{
    return hostrun::IniEntries(path, [](const QString& section) { return section.contains(QLatin1String(" DPD]")); });
}

class HostLteDpdMipiTest : public ::testing::TestWithParam<SCase> {};

TEST_P(HostLteDpdMipiTest, APageReadsEditsWritesAndMovesItsDataThroughAFile)
{
    const SCase& c = GetParam();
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
    const QString exported = host.Path(QString::fromUtf8("dpd.ini"));
    const QString table = QLatin1String(c.table);
    const QString cell = table + QString::fromUtf8(" 0 2 ");
    QStringList steps = {
        QString::fromUtf8("page ") + QLatin1String(c.page),
        QString::fromUtf8("expect calDataIf_config_group1_memberProperty_routePathType ") + QLatin1String(c.pathType),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
    };
    const QString pathSelector = QString::fromUtf8("set calDataIf_config_group1_memberProperty_routePathType ");
    if (*c.otherPath != '\0')
        steps << pathSelector + QLatin1String(c.otherPath) << pathSelector + QLatin1String(c.pathType);
    steps += QStringList{
        QString::fromUtf8("edit ") + cell + QLatin1String(c.cellText),
        QString::fromUtf8("expect-cell ") + cell + QLatin1String(c.shown),
        QString::fromUtf8("set ") + QLatin1String(c.selector) + QLatin1Char(' ') + QLatin1String(c.away),
        QString::fromUtf8("set ") + QLatin1String(c.selector) + QLatin1Char(' ') + QLatin1String(c.back),
        QString::fromUtf8("expect-cell ") + cell + QLatin1String(c.shown),
        QString::fromUtf8("click m_btnDownload"),
        QString::fromUtf8("expect-status Write data to target successfully."),
    };
    if (c.hasFiles)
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
        QString::fromUtf8("page ") + QLatin1String(c.page),
        QString::fromUtf8("click m_btnUpload"),
        QString::fromUtf8("expect-status Read data from target successfully."),
        QString::fromUtf8("expect-cell ") + cell + QLatin1String(c.shown),
    };
    if (c.hasFiles)
        again << QString::fromUtf8("edit ") + cell + QString::fromUtf8("0") << QString::fromUtf8("file ") + exported
              << QString::fromUtf8("click m_btnLoad") << QString::fromUtf8("expect-status Import data from file successfully.")
              << QString::fromUtf8("expect-cell ") + cell + QLatin1String(c.shown);
    ASSERT_EQ(hostrun::RunPluginSteps(second, QString::fromUtf8("LTE Radio Bench"), again, fresh), 0)
        << second.Output().toStdString() << second.ErrorOutput().toStdString();
    EXPECT_GT(QImage(fresh).width(), 300);
    if (!c.hasFiles)
        return;

    // The console backs the same handset up: its DPD sections are those the page exported.
    CProgramRun console(hostrun::HandsetConsole());
    ASSERT_EQ(hostrun::ConsoleBackup(console, hostrun::ExampleProfile(c.profile), state), 0) << console.Output().toStdString();
    const auto backup = DpdEntries(console.Path(QString::fromUtf8("out/backup.ini")));
    const auto fromPage = DpdEntries(exported);
    int compared = 0;
    for (auto it = fromPage.begin(); it != fromPage.end(); ++it, ++compared)
        EXPECT_EQ(backup.value(it.key(), QString::fromUtf8("<none>")), it.value()) << it.key().toStdString();
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, HostLteDpdMipiTest, ::testing::ValuesIn(kDpdMipiCases),
                         [](const ::testing::TestParamInfo<SCase>& info) { return std::string(info.param.name); });

}  // namespace
