/*
 * Drives the capture window with made-up samples: the tests set its members or its numbered
 * controls, have the plot rebuilt, and read back the record meant for the plot. The window shares
 * its settings with the engine it is built on, so a window has to go before its engine is replaced
 * or destroyed. The series of a spectrum lie one after another in a single array of x,y points,
 * each in a slot of n, so items[n + i] is point i of the second series. The remaining tests cover
 * the lists, the settings file, showing and closing, and the layout on the screen.
 */
#include "wlan/engine/ULMAX.h"
#include "wlan/fft/gui/CFftGraph.h"

#include "testsupport/OtherUser.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// No adapter is opened here; the engine is just constructed, and the samples in the plots are
// those a test puts into the model.
class CFftGraphTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_trace = m_dir.filePath("trace.txt").toStdString();
        ::setenv("ZVB_OUTPUT_DIR", m_dir.path().toLocal8Bit().constData(), 1);
        ::setenv("ZVB_TRACE_FILE", m_trace.c_str(), 1);
        const std::string ini = m_dir.filePath("zvb.ini").toStdString();
        std::ofstream(ini) << "[Settings]\nDebugMode=3\nFFTTOTWIFI=2\n";
        ::setenv("ZVBDLL_INI", ini.c_str(), 1);
        // Built last, when the variables already name this test's settings and trace files.
        m_engine = std::make_unique<ULMAX>();
    }
    void TearDown() override
    {
        // The engine ends while the variables still point into the test's directory, so whatever
        // it writes last stays there.
        m_engine.reset();
        ::unsetenv("ZVB_OUTPUT_DIR");
        ::unsetenv("ZVB_TRACE_FILE");
        ::unsetenv("ZVBDLL_INI");
    }
    // Reads the whole file anew on each call, so a test sees what was traced up to that moment. A
    // trace file that does not exist gives an empty text.
    std::string Trace() const
    {
        std::ifstream in(m_trace);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A 5 MHz tone on path 0 with its image 25 dB down, sampled at 40 MHz.
    static void PutTone(CFftCapture& model)
    {
        // -25 dB as an amplitude ratio is about 0.056.
        const double image = std::pow(10.0, -25.0 / 20.0);
        for (std::size_t i = 0; i < 8192; ++i) {
            // 5 MHz at 40 MHz is an eighth of a turn per sample, so the tone repeats after 8
            // samples.
            const double ph = 6.283185307179586 * 5.0 / 40.0 * static_cast<double>(i);
            model.m_SampleI[i][0] = static_cast<std::int16_t>(std::lround(200 * (1 + image) * std::cos(ph)));
            model.m_SampleQ[i][0] = static_cast<std::int16_t>(std::lround(200 * (1 - image) * std::sin(ph)));
        }
        model.m_dFFTGraphScale = 40.0;
    }

    QTemporaryDir m_dir;
    std::string m_trace;
    std::unique_ptr<ULMAX> m_engine;
};

TEST_F(CFftGraphTest, SettingsActionsStoreTheirMembersAndReplaceZeros)
{
    CFftGraph dialog(m_engine.get());
    struct SCase
    {
        int action;
        int value;
        // A pointer to member lets one loop check fields of the same type by table.
        int CFftCaptureSession::*member;  // the settings the window shares with the engine
        int expected;
    };
    // Zeros are sent on purpose in several rows: action 2 turns 0 into 6 but keeps 0xB, actions 5
    // and 6 turn 0 into 480, and action 10 turns it into 0x2000.
    const SCase cases[] = {
        {1, 0x20, &CFftCaptureSession::m_iEvt, 0x20},          {2, 0, &CFftCaptureSession::m_iNode, 6},
        {2, 0xB, &CFftCaptureSession::m_iNode, 0xB},           {3, 0, &CFftCaptureSession::m_iOnce, 1},
        {4, 1, &CFftCaptureSession::m_iWFSelect, 1},           {5, 0, &CFftCaptureSession::m_iCaptureStopLen, 480},
        {6, 0, &CFftCaptureSession::m_iCaptureStopCycle, 480}, {8, 3, &CFftCaptureSession::m_iTriggerBand, 3},
        {10, 0, &CFftCaptureSession::m_iMacTriggerEvt, 0x2000}, {12, 1, &CFftCaptureSession::m_iFFTSaveIQ, 1},
        {13, 2048, &CFftCaptureSession::m_iFFTSize, 2048},     {15, 1, &CFftCaptureSession::m_iDomain, 1},
        {16, 1, &CFftCaptureSession::m_iTriggerPhy, 1},        {17, 6, &CFftCaptureSession::m_iCaptureSource, 6},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(dialog.SetFFTSettings(c.action, &c.value, 0, nullptr, 0), 1);
        EXPECT_EQ(dialog.m_session.*c.member, c.expected) << "action " << c.action << " value " << c.value;
    }
    EXPECT_EQ(dialog.Model().m_iFFTSize, 2048u) << "the model computes spectra of the set size";
    // The row with node 0 stored 6, yet the trace has 0: the value is written out as passed, not
    // as replaced.
    EXPECT_NE(Trace().find("m_iNode 0\n"), std::string::npos) << "the trace shows the value passed in";

    const unsigned char bssid[6] = {0x00, 0x0C, 0x43, 0x26, 0x60, 0xA1};
    // Action 9 takes its six bytes from the fourth argument and needs no value pointer.
    dialog.SetFFTSettings(9, nullptr, 0, bssid, 0);
    EXPECT_EQ(std::memcmp(dialog.m_BSSID, bssid, 6), 0);
    EXPECT_NE(Trace().find("BSSID 000C432660A1"), std::string::npos);

    // An unknown action also returns 1, so the trace is the only sign of it.
    EXPECT_EQ(dialog.SetFFTSettings(18, nullptr, 0, nullptr, 0), 1);
    EXPECT_NE(Trace().find("unknow Action 18"), std::string::npos);
    // A host that passes no value pointer changes nothing instead of crashing.
    EXPECT_EQ(dialog.SetFFTSettings(1, nullptr, 0, nullptr, 0), 1);
    // 0x20 is what the first row of the table stored; it has to survive the call without a value.
    EXPECT_EQ(dialog.m_iEvt, 0x20);
}

TEST_F(CFftGraphTest, NodeTextsGiveTheirKinds)
{
    // The kind is not the number before the colon: 0x6:ADC gives 0 and 0x9:Thermal gives 8. The
    // bare text ADC gives 1, so the prefix matters.
    const std::pair<const char*, int> cases[] = {{"0x6:ADC", 0},   {"0x7:DCOC", 1},  {"0xB:Spectrum", 1},
                                                  {"0x3:DLPF", 3},  {"0x5:PKLIM", 5}, {"0x9:Thermal", 8},
                                                  {"ADC", 1}};
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(CFftGraph::NodeType(text), kind) << text;
}

TEST_F(CFftGraphTest, InitialisationFillsTheListsAndAnEmptyListIsClamped)
{
    CFftGraph dialog(m_engine.get());
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_iFFTSize, 1024);
    auto* wf = qobject_cast<QComboBox*>(dialog.Control(1002));
    ASSERT_NE(wf, nullptr);
    EXPECT_EQ(wf->count(), 2) << "FFTTOTWIFI=2";
    EXPECT_EQ(qobject_cast<QComboBox*>(dialog.Control(1017))->count(), 38);
    // The entry selected at the start and the number stored for it have to agree: 200us and 200.
    EXPECT_EQ(qobject_cast<QComboBox*>(dialog.Control(1018))->currentText(), "200us");
    EXPECT_EQ(dialog.m_iTimeEnd, 200);
    EXPECT_EQ(dialog.m_iCaptureDelay, 200);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dialog.Control(1027))->isChecked()) << "one round per start";

    QComboBox empty;
    EXPECT_EQ(empty.currentIndex(), -1);
    // An empty list reports -1, which would be no valid index into a table; it becomes 0, as does
    // a missing list.
    EXPECT_EQ(CFftGraph::ClampedIndex(&empty), 0);
    EXPECT_EQ(CFftGraph::ClampedIndex(nullptr), 0);
    // Emptying the list after initialisation makes the handler run with no entry to read.
    wf->clear();
    // Selecting from an emptied list reads index 0 and shows the first path.
    emit wf->activated(-1);
    EXPECT_EQ(dialog.m_iWFSelect, 0);
}

// The window reads the settings file as every reader of it does: a pipe in its place (another
// user's where the tests may act as one) is refused at once, never waited on, said once, and
// the window shows the defaults; no file at all gives the defaults without a word.
TEST_F(CFftGraphTest, TheWindowsSettingsReadersRefuseAPipeAndTakeNoFileSilently)
{
    const std::string pipe = m_dir.filePath("pipe.ini").toStdString();
    // Opening a pipe for reading normally blocks until a writer comes, which is the wait this test
    // looks for.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    // An empty answer means that the tests can act as another user; otherwise the pipe stays the
    // test's own and the rest runs the same.
    if (quiltest::OtherUserUnavailable().empty())
        ASSERT_TRUE(quiltest::GiveToOtherUser(pipe));
    const struct
    {
        const char* what;
        std::string settings;
        std::string told;  // empty: nothing
    } cases[] = {
        {"a pipe", pipe, "libZVBDLL: the settings file " + pipe + " is refused: it is not a regular file; its settings are not read\n"},
        {"no file at all", m_dir.filePath("missing.ini").toStdString(), ""},
    };
    {
        // Shows first that the regular file gives two paths, so that the single path below can
        // only come from the defaults.
        CFftGraph dialog(m_engine.get());
        dialog.OnInitDialog();
        ASSERT_EQ(qobject_cast<QComboBox*>(dialog.Control(1002))->count(), 2) << "FFTTOTWIFI=2 of the settings file";
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::setenv("ZVBDLL_INI", c.settings.c_str(), 1);
        // Capturing starts before the engine is built, so its messages count too. The whole output
        // is compared, and a refusal told twice would fail.
        testing::internal::CaptureStderr();
        m_engine = std::make_unique<ULMAX>();
        // A reader that waited on the pipe would hold the window's thread: a writer that comes and
        // goes gives it its end of file, so the test ends to tell.
        std::atomic<bool> ended {false};
        std::atomic<bool> hung {false};
        // Stays idle for up to 20 seconds while the window is built and destroyed, and frees a
        // blocked reader only after that. The flag it sets turns a hang into a failed check.
        std::thread release([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!ended && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            while (!ended) {
                hung = true;
                // Without a reader this open fails at once instead of blocking, because of
                // O_NONBLOCK. With one waiting it succeeds, and closing it again gives that reader
                // its end of file. It is repeated because a further reader may block after the
                // first.
                const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        int paths = -1;
        {
            CFftGraph dialog(m_engine.get());
            dialog.OnInitDialog();
            paths = qobject_cast<QComboBox*>(dialog.Control(1002))->count();
        }
        // Set only after the window is destroyed, so a wait during its destruction is noticed too.
        ended = true;
        release.join();
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(hung) << "a reader waited on the pipe";
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(paths, 1) << "the default of FFTTOTWIFI";
    }
}

TEST_F(CFftGraphTest, PlotBuilderSetsAxesSlotsAndTimeSeries)
{
    CFftGraph dialog(m_engine.get());
    PutTone(dialog.Model());
    dialog.OnInitDialog();
    // Set once more after OnInitDialog, so the expected range does not depend on what
    // initialisation does to the scale.
    dialog.Model().m_dFFTGraphScale = 40.0;

    // Frequency domain: x spans the sample rate, the WF0 slot holds the tone's spectrum.
    dialog.m_iGoldenUnit = 1;
    dialog.RefreshGraph();
    // The same record is refilled by each refresh, so p stays good for the whole test, while the
    // points are fetched again from its data.
    const FunctionParams* p = dialog.Params();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->xMin, -20.0);
    EXPECT_EQ(p->xMax, 20.0);
    EXPECT_EQ(p->yMax, 80.0);
    EXPECT_STREQ(p->xLegend, "Frequency (MHz)");
    EXPECT_EQ(p->count, 1024u);
    // m is the number of series: five slots of 1024 points, with path 0 in the first and the
    // golden curve in the second.
    EXPECT_EQ(p->m, 5.0);
    const auto* items = reinterpret_cast<const SFftPoint*>(p->data);
    std::size_t peak = 0;
    for (std::size_t i = 0; i < 1024; ++i)
        if (items[i].y > items[peak].y)
            peak = i;
    // 1024 bins over 40 MHz lie about 0.039 MHz apart, so the tolerance lets the peak be one bin
    // off.
    EXPECT_NEAR(items[peak].x, 5.0, 0.05);
    // The golden slot: n = 1024 interpolates the 512-bin table between neighbours.
    EXPECT_DOUBLE_EQ(items[1024 + 2].y, g_goldenNoisePower[1]);
    // Two points fall on each table bin: point 2 is bin 1 itself, and point 3 lies halfway between
    // bins 1 and 2.
    EXPECT_DOUBLE_EQ(items[1024 + 3].y, g_goldenNoisePower[1] + (g_goldenNoisePower[2] - g_goldenNoisePower[1]) / 2);
    EXPECT_EQ(items[1024 + 512].x, 0.0);

    // Time domain: I and Q series, symmetric y range of the largest magnitude.
    const int timeDomain = 0;
    dialog.SetFFTSettings(15, &timeDomain, 0, nullptr, 0);
    dialog.m_iGoldenUnitIOutput = 1;
    dialog.m_iGoldenUnitQOutput = 1;
    dialog.RefreshGraph();
    EXPECT_STREQ(p->xLegend, "Time (micro second)");
    EXPECT_EQ(p->m, 2.0);
    EXPECT_EQ(p->yMax, -p->yMin);
    // The largest sample is the 211 of I, so a range that holds the whole tone cannot end below
    // 200.
    EXPECT_GE(p->yMax, 200.0);
    // A system bandwidth without a graph scale (10 MHz) puts every sample at x = 0.
    m_engine->Device().CurrentSystemBW = 3;
    dialog.RefreshGraph();
    const auto* series = reinterpret_cast<const SFftPoint*>(p->data);
    // Only the x values collapse; y still carries the sample.
    EXPECT_EQ(series[100].x, 0.0);
    EXPECT_EQ(series[100].y, dialog.Model().m_SampleI[100][0]);
    m_engine->Device().CurrentSystemBW = 0;

    dialog.m_iGoldenUnitIOutput = 0;
    dialog.m_iGoldenUnitQOutput = 0;
    dialog.RefreshGraph();
    EXPECT_EQ(p->data, nullptr) << "neither I nor Q draws nothing";
    EXPECT_EQ(p->m, 0.0);

    // The engine path plots nothing.
    dialog.StartFFTCapture(0);
    EXPECT_EQ(dialog.m_bNoNeedGraph, 1);
    // With the plot switched off the build still returns 1, so the result does not tell whether
    // anything was drawn.
    EXPECT_EQ(dialog.UpdateFrequenyTimeDomain_N(1024), 1);
}

TEST_F(CFftGraphTest, FrequencyRangeFollowsChipNodeAndBandwidth)
{
    CFftGraph dialog(m_engine.get());
    dialog.OnInitDialog();
    dialog.m_iDomain = 1;
    struct SCase
    {
        unsigned chip;
        int type;
        int bw;
        double xMax;  // 99: the range stays as it was
    };
    // For chips 0x7629 and 0x7636 the rows pair type and bandwidth with a fixed half range, or
    // with 99 where the pair has none. Chip 0x1234 takes half of the graph scale instead: 25 gives
    // 12.5.
    const SCase cases[] = {
        {0x7629, 0, 20, 40},  {0x7629, 0, 80, 80},  {0x7629, 0, 160, 99}, {0x7629, 1, 40, 40},
        {0x7636, 0, 160, 80}, {0x7636, 1, 160, 160}, {0x7636, 0, 5, 99},  {0x1234, 1, 20, 12.5},
    };
    for (const SCase& c : cases) {
        dialog.Model().SetChipId(c.chip);
        dialog.Model().m_iTypeSelect = c.type;
        dialog.Model().m_iCurrentBW = c.bw;
        dialog.Model().m_dFFTGraphScale = 25.0;
        dialog.CreateDefaultGraph();
        // The marks go in after the default graph and before the refresh, so a value of 99
        // afterwards proves that the refresh left the range alone.
        const_cast<FunctionParams*>(dialog.Params())->xMax = 99;
        const_cast<FunctionParams*>(dialog.Params())->xMin = -99;
        dialog.RefreshGraph();
        EXPECT_EQ(dialog.Params()->xMax, c.xMax) << std::hex << c.chip << " type " << c.type << " bw " << std::dec << c.bw;
        EXPECT_EQ(dialog.Params()->xMin, -c.xMax);
        EXPECT_EQ(dialog.Params()->yMin, -20.0);
    }
}

TEST_F(CFftGraphTest, GoldenSeriesFollowsTheSpectrumSize)
{
    CFftGraph dialog(m_engine.get());
    dialog.OnInitDialog();
    dialog.m_iGoldenUnit = 1;
    dialog.m_iDomain = 1;
    dialog.Model().m_dFFTGraphScale = 40.0;
    const double* T = g_goldenNoisePower;
    struct SCase
    {
        int n;
        int item;
        double y;
    };
    // The table has 512 bins. With 256 points, point 7 reads bin 14; with 4096 there are 8 points
    // to a bin, so point 8 * 300 + 5 lies five eighths of the way from bin 300 to bin 301.
    const SCase cases[] = {
        {256, 7, T[14]},  // decimated: every second bin
        {512, 282, T[282]},
        {1024, 3, T[1] + (T[2] - T[1]) / 2},
        {4096, 8 * 300 + 5, T[300] + (T[301] - T[300]) / 8 * 5},
    };
    for (const SCase& c : cases) {
        dialog.m_iFFTSize = c.n;
        // A larger request is cut to the dialog's size.
        ASSERT_EQ(dialog.UpdateFrequenyTimeDomain_N(8192), 1);
        const auto* items = reinterpret_cast<const SFftPoint*>(dialog.Params()->data);
        EXPECT_DOUBLE_EQ(items[c.n + c.item].y, c.y) << "n " << c.n;
        // The middle point of each size is zero frequency, and the first one lies at minus half of
        // the 40 MHz scale.
        EXPECT_EQ(items[c.n + c.n / 2].x, 0.0) << "n " << c.n;
        EXPECT_DOUBLE_EQ(items[c.n].x, -20.0) << "n " << c.n;
    }
    // The golden table keeps its measured points.
    EXPECT_EQ(T[4], *std::min_element(T, T + 512));
    EXPECT_EQ(T[282], *std::max_element(T, T + 512));
    EXPECT_DOUBLE_EQ(T[256], 33.88015);

    // The 512-point build puts every series in a slot of 512 over the current bandwidth.
    dialog.Model().m_iCurrentBW = 20;
    dialog.UpdateFrequenyTimeDomain();
    const auto* items = reinterpret_cast<const SFftPoint*>(dialog.Params()->data);
    EXPECT_DOUBLE_EQ(items[512 + 0].x, -20.0);
    EXPECT_EQ(items[512 + 256].x, 0.0);
    // This build spans the full bandwidth on either side of zero in steps of 20 / 256: point 0 is
    // at -20, point 256 at 0 and point 511 at about 19.92.
    EXPECT_DOUBLE_EQ(items[512 + 511].x, 255.0 * 20 / 256);
    EXPECT_DOUBLE_EQ(items[512 + 100].y, T[100]);
}

TEST_F(CFftGraphTest, ClosingHidesTheWindowAndLeavesTheModelIdle)
{
    CFftGraph dialog(m_engine.get());
    dialog.OnInitDialog();
    dialog.show();
    // Set to 1 by hand, so that the 0 found after closing must come from the close itself.
    dialog.m_iFftGraphState = 1;
    qobject_cast<QAbstractButton*>(dialog.Control(1005))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_iFftGraphState, 0);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(dialog.Control(1000))->text(), "Start &Capture");
    EXPECT_EQ(dialog.Model().m_SampleI.size(), CFftCapture::kMaxSamples) << "the buffers stay";
}

TEST_F(CFftGraphTest, TheDeviceLayerShowsAFreshDialogEachTime)
{
    // Has to come before the device is asked to show the window, since the device layer reaches
    // the dialog through this registration.
    ZvbRegisterFftDialog();
    DeviceSystem& device = m_engine->Device();
    EXPECT_EQ(device.ShowFFTCaptureDialog(0), 1);
    auto* hidden = static_cast<CFftGraph*>(device.m_pFFTDlg);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible()) << "a hide request with no dialog makes a hidden one";
    EXPECT_EQ(m_engine->PLOX_ShowFFTCaptureDialog(1), 1);
    // The pointer is read again because the second request may have replaced the dialog; the first
    // pointer is not used after it.
    auto* shown = static_cast<CFftGraph*>(device.m_pFFTDlg);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    // With this flag at 0 the request is turned down: it returns 0 and leaves a line in the trace.
    device.m_iFFTShow = 0;
    EXPECT_EQ(m_engine->PLOX_ShowFFTCaptureDialog(1), 0);
    EXPECT_NE(Trace().find("This IC don't support FFT"), std::string::npos);
    device.ReleaseFftDialog();
    EXPECT_EQ(device.m_pFFTDlg, nullptr);
}

TEST_F(CFftGraphTest, TheWindowFitsTheScreenWithWholeTextsAndIsPhotographed)
{
    CFftGraph dialog(m_engine.get());
    PutTone(dialog.Model());
    dialog.OnInitDialog();
    dialog.Model().m_dFFTGraphScale = 40.0;
    qobject_cast<QAbstractButton*>(dialog.Control(1016))->click();
    EXPECT_EQ(dialog.m_iGoldenUnit, 1);
    dialog.show();
    // Lets the pending show and layout events run, so the sizes measured below are the final ones.
    QApplication::processEvents();

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(dialog.frameGeometry().height(), screen.height());
    EXPECT_LE(dialog.frameGeometry().width(), screen.width());
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // Widgets that are not visible may never have been laid out, so their width says nothing.
        if (!w->isVisible())
            continue;
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            text = g->title();
        if (text.isEmpty())
            continue;
        // A group box is measured by its title alone, since its size hint also counts what it
        // contains. Buttons and labels must reach their full hint, or their text would be cut.
        if (qobject_cast<QGroupBox*>(w))
            EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(text)) << text.toStdString();
        else
            EXPECT_GE(w->width(), w->sizeHint().width()) << text.toStdString();
    }

    const QString dir = QDir::cleanPath(QString::fromUtf8(quiltest::BinDir()) + "/../screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog.grab().save(dir + "/WlanCaptureDialog.png"));
    // As a desktop of common size shows it: every control at once, nothing scrolled.
    EXPECT_LE(dialog.FullSize().width(), 1280);
    EXPECT_LE(dialog.FullSize().height(), 800);
    dialog.resize(dialog.FullSize());
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(dir + "/WlanCaptureDialogDesktop.png"));

    // The time plot of the same capture, with both series.
    auto* domain = qobject_cast<QComboBox*>(dialog.Control(1013));
    domain->setCurrentIndex(1);
    emit domain->activated(1);
    qobject_cast<QAbstractButton*>(dialog.Control(1015))->click();
    auto* end = qobject_cast<QComboBox*>(dialog.Control(1018));
    end->setCurrentIndex(0);
    // setCurrentIndex alone does not send activated, so the handler that stores the end time, 20
    // for the first entry, has to be triggered here.
    emit end->activated(0);
    EXPECT_EQ(dialog.m_iDomain, 0);
    EXPECT_EQ(dialog.m_iTimeEnd, 20);
    EXPECT_TRUE(dialog.grab().save(dir + "/WlanCaptureDialogTime.png"));
}

} // namespace
