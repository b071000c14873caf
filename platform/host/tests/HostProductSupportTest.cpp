// The product-support writers in the host under a real X server: a scripted person types a
// value and writes it to the simulated target, and a later back-up by the console program on
// the same target holds it. The window is photographed after the write.
#include <vector>

#include "testsupport/CXvfb.h"
#include "common/TIniFile.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

struct SWriterRunCase {
    const char* name;          // of the test and of the kept screenshot
    const char* pluginName;    // as the description names it
    const char* profile;       // of the simulated target, the same for both programs
    QStringList steps;         // what the person does
    const char* section;       // where the back-up keeps the value
    const char* key;
    const char* value;
};

class HostProductSupportTest : public ::testing::TestWithParam<SWriterRunCase> {};

TEST_P(HostProductSupportTest, WhatThePersonWroteIsInTheNextBackup)
{
    const SWriterRunCase& c = GetParam();
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();

    CProgramRun host(QString::fromUtf8("QuilHost"));
    const QString profile = host.WriteFile(QString::fromUtf8("profile.ini"), QString::fromUtf8(c.profile));
    host.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), profile);
    hostrun::UseDisplay(host, xvfb);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString shot = host.Path(QString::fromUtf8("shot.png"));
    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QString::fromUtf8("--open"), QString::fromUtf8(c.pluginName)};
    for (const QString& step : c.steps)
        args << QString::fromUtf8("--step") << step;
    args << QString::fromUtf8("--screenshot") << shot << QString::fromUtf8("--quit");
    ASSERT_EQ(host.Run(args), 0) << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("(type Product Support, version 0.1)")));
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Steps done")));

    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 300);
    const QString kept = QDir::cleanPath(QString::fromUtf8(quiltest::BinDir()) + "/../screenshots");
    QDir().mkpath(kept);
    const QString keptShot = kept + QString::fromUtf8("/QuilHost-") + QString::fromUtf8(c.name) + QString::fromUtf8(".png");
    QFile::remove(keptShot);
    EXPECT_TRUE(QFile::copy(shot, keptShot));

    // The console program backs the same target up.
    CProgramRun console(hostrun::HandsetConsole());
    ASSERT_EQ(hostrun::ConsoleBackup(console, profile, host.Folders().StateDir()), 0) << console.Output().toStdString();
    TIniFile backup(console.Path(QString::fromUtf8("out/backup.ini")).toStdWString().c_str());
    EXPECT_EQ(backup.ReadString(c.section, c.key, "<none>"), c.value) << console.Output().toStdString();
}

const char kTwoSimHandset[] =
    "[Target]\nName = Two-SIM handset\nKind = SmartPhone\nModems = 1\n"
    "[Modem0]\nServiceType = 1\nRats =\n[GeneralItems]\nImeiRecords = 2\n";

const char kC2kHandset[] =
    "[Target]\nName = C2K phone\nKind = SmartPhone\nModems = 1\n"
    "[Modem0]\nServiceType = 3\nRats = C2K\n"
    "[Capability.C2K]\nStructVersion = 1\nRfId = 5\nBands = 0, 1, 10\n"
    "[GeneralItems]\nMeid = A0000012345678\nEsn = 80ABCDEF\n";

std::vector<HostProductSupportTest::ParamType> WritersOfHostProductSupportTest()
{
    return {
        SWriterRunCase{"ImeiWriter-Written", "IMEI Writer", kTwoSimHandset,
                       {"edit imeiTable 1 1 35209900176148", "click m_btnWrite",
                        "expect m_statusLabel Write IMEI to target successfully"},
                       "IMEI", "IMEI2", "352099001761481"},
        SWriterRunCase{"MeidWriter-Written", "Get Version", kC2kHandset,
                       {"click m_btnRead", "expect m_meid A0000012345678", "expect m_esn 80ABCDEF",
                        "type m_meid B1000049abcdef", "click m_btnWrite",
                        "expect m_statusLabel Write MEID to target successfully"},
                       "C2K MEID", "MEID", "B1000049abcdef"}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Writers, HostProductSupportTest,
    ::testing::ValuesIn(WritersOfHostProductSupportTest()),
    [](const ::testing::TestParamInfo<SWriterRunCase>& info) {
        return QString::fromUtf8(info.param.name).remove('-').toStdString();
    });

}  // namespace
