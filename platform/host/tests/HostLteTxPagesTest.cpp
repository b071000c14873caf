// The LTE TX test pages in the host under a real X server, on the example handsets of V0, V2, V5
// and V7, as a new user would try them: raise each TX page, set its carriers where it has them,
// start it, photograph it running,
// read the power detector on the single-tone page, turn to the next page (which stops the
// transmission: its stop text shows, and the next start finds the handset free, as it takes one
// transmission at a time), and finally see an injected start failure's dialog.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <vector>

namespace {

struct STxPage {
    const char* dock;
    const char* started;
    const char* stopped;
    const char* pdReading;  // the PD label after a fetch while the tone runs; null: no fetch
    const char* setting = nullptr;  // "WIDGET VALUE" set before the start (the carriers); null: none
};

struct SHandset {
    const char* profile;
    std::vector<STxPage> pages;
    const char* failingCall;  // its second call fails: the last page's second start
    const char* failedTitle;
    const char* failedText;
};

class HostLteTxPagesTest : public ::testing::TestWithParam<SHandset> {};

TEST_P(HostLteTxPagesTest, EachTxPageStartsRunsReadsAndStopsWhenLeft)
{
    const SHandset& h = GetParam();
    const QString profile = QString::fromLatin1(h.profile);
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();

    CProgramRun host(QString::fromUtf8("QuilHost"));
    host.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), hostrun::ExampleProfile(profile));
    host.SetEnv(QString::fromUtf8("QUIL_SIM_FAULTS"), QLatin1String(h.failingCall) + QString::fromUtf8("=5@2"));
    hostrun::UseDisplay(host, xvfb);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString kept = hostrun::ScreenshotDir();
    const auto shot = [&](const QString& what) {
        return kept + QString::fromUtf8("/LteRadioBench-") + profile + QString::fromUtf8("-") + what + QString::fromUtf8(".png");
    };

    QStringList steps;
    QStringList shots;
    for (size_t i = 0; i < h.pages.size(); ++i) {
        const STxPage& p = h.pages[i];
        const QString dock = QLatin1String(p.dock);
        steps << QString::fromUtf8("page ") + dock;
        if (i > 0)
            steps << QString::fromUtf8("expect-status ") + QLatin1String(h.pages[i - 1].stopped);
        if (p.setting)
            steps << QString::fromUtf8("set ") + QLatin1String(p.setting);
        steps << QString::fromUtf8("click m_start") << QString::fromUtf8("expect-status ") + QLatin1String(p.started);
        shots << shot(dock + QString::fromUtf8("-running"));
        QFile::remove(shots.last());
        steps << QString::fromUtf8("shot ") + shots.last();
        if (p.pdReading)
            steps << QString::fromUtf8("click m_btnFetchPd")
                  << QString::fromUtf8("expect cmdIf_response_group1_memberProperty_pdValue ") + QLatin1String(p.pdReading);
    }
    const STxPage& last = h.pages.back();
    steps << QString::fromUtf8("page AFC Control") << QString::fromUtf8("expect-status ") + QLatin1String(last.stopped);
    // Back on the last page the second start fails: its status and its dialog.
    steps << QString::fromUtf8("page ") + QLatin1String(last.dock) << QString::fromUtf8("click m_start")
          << QString::fromUtf8("expect-box ") + QLatin1String(h.failedTitle)
          << QString::fromUtf8("expect-status ") + QLatin1String(h.failedText);
    const QString done = shot(QString::fromUtf8("tx-failed"));
    QFile::remove(done);

    QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                        QString::fromUtf8("--open"), QString::fromUtf8("LTE Radio Bench")};
    for (const QString& step : steps)
        args << QString::fromUtf8("--step") << step;
    args << QString::fromUtf8("--screenshot") << done << QString::fromUtf8("--quit");
    ASSERT_EQ(host.Run(args), 0) << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("Steps done")));
    for (const QString& s : shots)
        EXPECT_FALSE(QImage(s).isNull()) << s.toStdString();
    EXPECT_FALSE(QImage(done).isNull());

}

const SHandset kHandsets[] = {
    {"lte-band",
     {{"CLtePrachTxDockWidget", "PRACH TX start...", "PRACH TX stop.", nullptr},
      {"CLtePucchTxDockWidget", "PUCCH TX start...", "PUCCH TX stop.", nullptr},
      {"CLteSingleToneTxDockWidget", "Single Tone TX start...", "Single Tone TX stop.", nullptr},
      {"CLtePuschTxDockWidget", "PUSCH TX start...", "PUSCH TX stop.", nullptr,
       "cmdIf_request_group1_memberProperty_txPowerMode Mode 1"},
      {"CLteSrsTxDockWidget", "SRS TX start...", "SRS TX stop.", nullptr}},
     "QuilCore_LTE_StartSrsTx", "SRS TX start failed", "SRS TX start failed..."},
    {"lte-ca-v2",
     {{"CLtePrachTxDockWidgetV2", "PRACH TX start...", "PRACH TX stopped.", nullptr},
      {"CLtePucchTxDockWidgetV2", "PUCCH TX start...", "PUCCH TX stopped.", nullptr},
      {"CLteSingleToneTxDockWidgetV2", "Single Tone TX start...", "Single Tone TX stopped.", "23.00000"},
      {"CLtePuschTxDockWidgetV2", "PUSCH TX start...", "PUSCH TX stopped.", nullptr,
       "cmdIf_request_group1_memberProperty_txCCNum 2"},
      {"CLteSrsTxDockWidgetV2", "SRS TX start...", "SRS TX stopped.", nullptr}},
     "QuilCore_LTE_StartSrsTxV2", "SRS TX start failed", "SRS TX start failed."},
    {"lte-ca-v5",
     {{"CLtePrachTxDockWidgetV2", "PRACH TX start...", "PRACH TX stopped.", nullptr},
      {"CLtePucchTxDockWidgetV2", "PUCCH TX start...", "PUCCH TX stopped.", nullptr},
      {"CLteSingleToneTxDockWidgetV5", "Single Tone TX start...", "Single Tone TX stop.", "23.00000"},
      {"CLtePuschTxDockWidgetV5", "Pusch TX start...", "Pusch TX stop.", nullptr,
       "cmdIf_request_group1_memberProperty_txCCNum 3"},
      {"CLteSrsTxDockWidgetV5", "SRS TX start...", "SRS TX stop.", nullptr}},
     "QuilCore_LTE_StartSrsTxV5", "SRS TX start failed", "SRS TX start failed..."},
    {"lte-v7",
     {{"CLtePuschTxForceDockWidgetV7", "Pusch TX start...", "Pusch TX stop.", nullptr,
       "cmdIf_request_group2_memberProperty_enableCsr true"},
      {"CLtePuschTxDockWidgetV7", "Pusch TX start...", "Pusch TX stop.", nullptr,
       "cmdIf_request_group1_memberProperty_txCCNum 2"},
      {"CLteSingleToneTxDockWidgetV7", "Single Tone Tx start...", "Single Tone Tx stop.", "23"}},
     "QuilCore_MMRF_StartSingleToneTxV7", "Single Tone Tx start failed",
     "Single Tone Tx start failed..."},
};

INSTANTIATE_TEST_SUITE_P(Handsets, HostLteTxPagesTest, ::testing::ValuesIn(kHandsets),
                         [](const ::testing::TestParamInfo<SHandset>& info) {
                             std::string name = info.param.profile;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

}  // namespace
