// The capture window against the simulated device: Start Capture runs a capture, the plot shows
// it, and the window ends a running capture before it goes.
#include "wlan/engine/ULMAX.h"
#include "wlan/fft/gui/CFftGraph.h"

#include "CZvbSimDevice.h"
#include "ZvbSimCallback.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

namespace {

// Each test gets its own temporary directory, settings file, device profile and opened engine.
// SetUp puts them in place in that order and TearDown takes them away in reverse, because the
// simulated device is one shared object and the environment belongs to the whole process: what a
// test leaves there would reach the next one.
class CFftGraphCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ::setenv("ZVB_OUTPUT_DIR", m_dir.path().toLocal8Bit().constData(), 1);
        ::setenv("ZVB_TRACE_FILE", m_dir.filePath("trace.txt").toLocal8Bit().constData(), 1);
        const std::string ini = m_dir.filePath("zvb.ini").toStdString();
        // The unnamed stream closes at the end of this statement, so the settings are on disk
        // before the engine can read them.
        std::ofstream(ini) << "[Settings]\nDebugMode=3\nFFTTOTWIFI=2\nFFTADCBW20=40\nFFTIQCBW20=40\n";
        ::setenv("ZVBDLL_INI", ini.c_str(), 1);
        std::string error;
        // The first entry of each list belongs to path 0: the 5000 kHz tone and its image at -25
        // dB are what the spectrum test looks for, and 16384 is the length it expects.
        ASSERT_TRUE(CZvbSimDevice::Shared().LoadProfileText(
            "[Device]\nChipID=0x7961\n[Capture]\nToneKHz=5000,-8000\nImageDb=-25,-40\nSamples=16384\nBusyPolls=3\n",
            error))
            << error;
        OpenEngine();
    }
    // A fresh engine on the simulated device (an engine keeps the first chip ID it reads).
    void OpenEngine()
    {
        // The new engine is built before the old one is destroyed. A window keeps using the engine
        // it was built on, so none may be alive when this runs.
        m_engine = std::make_unique<ULMAX>();
        m_engine->PLOX_SetDeviceType(6);
        ASSERT_EQ(m_engine->PLOX_OpenAdapter(), 1);
        m_engine->PLOX_RegisterCallBack(&ZvbSimCallback, 0);
        // Reading the ID here ties the engine to the profile loaded at this moment; a test for
        // another chip loads its profile first and then calls OpenEngine again.
        m_engine->PLOX_GetChipID();
    }
    void TearDown() override
    {
        m_engine.reset();
        std::string error;
        CZvbSimDevice::Shared().LoadProfileText("", error);
        ::unsetenv("ZVB_OUTPUT_DIR");
        ::unsetenv("ZVB_TRACE_FILE");
        ::unsetenv("ZVBDLL_INI");
    }
    // Runs the window's events until done() holds, at most 20 s. What the capture thread does
    // reaches the window as events, so the loop sleeps until the next one comes (the timer
    // wakes the last wait).
    static bool RunUntil(const std::function<bool()>& done)
    {
        const QDeadlineTimer deadline(20000);
        QTimer wake;
        wake.setSingleShot(true);
        wake.start(20000);
        // done() is asked before the deadline, so a condition that already holds needs no event,
        // and one met by the very last event still counts.
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ULMAX> m_engine;
};

// The caption of the start button is the signal here: the click changes it at once, and it goes
// back when the window handles the end of the capture.
TEST_F(CFftGraphCaptureTest, StartCaptureReadsTheDeviceAndPlotsBothDomains)
{
    CFftGraph dialog(m_engine.get());
    dialog.OnInitDialog();
    dialog.resize(dialog.FullSize());
    dialog.show();
    auto* start = qobject_cast<QPushButton*>(dialog.Control(1000));
    auto* save = dialog.Control(1001);
    start->click();
    EXPECT_EQ(start->text(), "Stop &Capture");
    ASSERT_TRUE(RunUntil([&] { return start->text() == "Start &Capture"; })) << "the one-pass capture ends";
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(dialog.Model().CaptureThreadRunning());

    const CFftCapture& model = dialog.Model();
    EXPECT_EQ(model.m_iCaptureLen, 16384u);
    const auto recorded = CZvbSimDevice::Shared().CaptureSamples(1);
    // The second index is the path. Comparing path 1 at sample 100 and at the last one, 16383,
    // would show swapped paths as well as a shortened copy.
    EXPECT_EQ(model.m_SampleI[100][1], recorded[100].i);
    EXPECT_EQ(model.m_SampleQ[16383][1], recorded[16383].q);

    // The spectrum of path 0 peaks at the tone (5 MHz) and shows the image 25 dB down at -5 MHz.
    dialog.RefreshGraph();
    // The record holds plain doubles in x,y pairs, read here as points; the first n of them are
    // the series of path 0.
    const auto* items = reinterpret_cast<const SFftPoint*>(dialog.Params()->data);
    ASSERT_NE(items, nullptr);
    const std::size_t n = std::size_t(dialog.m_iFFTSize);
    std::size_t peak = 0;
    for (std::size_t d = 0; d < n; ++d)
        if (items[d].y > items[peak].y)
            peak = d;
    EXPECT_NEAR(items[peak].x, 5.0, 0.1);
    // The image: the highest point around -5 MHz (the plot places each bin one step off).
    double imageY = -1e9;
    // Takes the highest point between -5.2 and -4.8 MHz. If no point lies there, imageY stays at
    // -1e9 and the comparison below fails.
    for (std::size_t d = 0; d < n; ++d)
        if (std::abs(items[d].x + 5.0) < 0.2)
            imageY = std::max(imageY, items[d].y);
    EXPECT_NEAR(items[peak].y - imageY, 25.0, 1.5);

    const QString dir = QDir::cleanPath(QString::fromUtf8(quiltest::BinDir()) + "/../screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog.grab().save(dir + "/WlanCaptureSimFrequency.png"));
    auto* domain = qobject_cast<QComboBox*>(dialog.Control(1013));
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it itself.
    domain->setCurrentIndex(1);
    emit domain->activated(1);
    // List position and stored value run opposite ways: entry 1 is the time domain, which is
    // stored as 0.
    EXPECT_EQ(dialog.m_iDomain, 0);
    EXPECT_TRUE(dialog.grab().save(dir + "/WlanCaptureSimTime.png"));
}

TEST_F(CFftGraphCaptureTest, ClosingOrDeletingTheWindowEndsARunningCapture)
{
    std::string error;
    // The huge number of busy polls keeps the capture from finishing by itself, so the thread is
    // surely still running when the window is closed or deleted.
    ASSERT_TRUE(CZvbSimDevice::Shared().LoadProfileText("[Device]\nChipID=0x7961\n[Capture]\nBusyPolls=1000000\n",
                                                        error));
    {
        CFftGraph dialog(m_engine.get());
        dialog.OnInitDialog();
        dialog.show();
        qobject_cast<QPushButton*>(dialog.Control(1000))->click();
        EXPECT_TRUE(dialog.Model().CaptureThreadRunning());
        qobject_cast<QAbstractButton*>(dialog.Control(1005))->click();
        EXPECT_FALSE(dialog.Model().CaptureThreadRunning()) << "closing joins the thread";
        // The closed window is only hidden and can start again. This second capture is left
        // running, so that the destructor at the end of the block has to end it.
        qobject_cast<QPushButton*>(dialog.Control(1000))->click();
        EXPECT_TRUE(dialog.Model().CaptureThreadRunning());
    }
    // The window is gone, so the state is read from the engine, which owns the capture the window
    // worked on.
    EXPECT_FALSE(m_engine->FftCapture().CaptureThreadRunning()) << "the window's end joins the thread";
    QApplication::processEvents();
}

TEST_F(CFftGraphCaptureTest, AKorvCaptureTakesTheTriggerBandMacEventAndBssidFromTheWindow)
{
    std::string error;
    ASSERT_TRUE(CZvbSimDevice::Shared().LoadProfileText("[Device]\nChipID=0x7629\n[Capture]\nSamples=100\n", error));
    OpenEngine();
    // Clearing after the engine has opened leaves just the commands of the window and its capture
    // in the journal.
    CZvbSimDevice::Shared().ClearJournal();
    CFftGraph dialog(m_engine.get());
    dialog.OnInitDialog();
    auto* mac = qobject_cast<QComboBox*>(dialog.Control(1029));
    // findText gives -1 for a missing entry, which would leave nothing selected; the check below
    // catches that.
    mac->setCurrentIndex(mac->findText("0x20:SourceAddr"));
    ASSERT_GE(mac->currentIndex(), 0);
    qobject_cast<QLineEdit*>(dialog.Control(1030))->setText("000C432660A1");
    auto* start = qobject_cast<QPushButton*>(dialog.Control(1000));
    start->click();
    ASSERT_TRUE(RunUntil([&] { return start->text() == "Start &Capture"; }));
    // The profile offers 100 samples, yet the length is 32768: it follows from the reader chosen
    // for this chip, not from the data.
    EXPECT_EQ(dialog.Model().m_iCaptureLen, 32768u) << "the twelve-bank reader ran";
    const std::uint8_t bssid[6] = {0x00, 0x0C, 0x43, 0x26, 0x60, 0xA1};
    EXPECT_EQ(std::memcmp(dialog.m_BSSID, bssid, 6), 0);
    std::string firstStart;
    for (const auto& e : CZvbSimDevice::Shared().Journal())
        if (e.cmdId == 0x1580 && firstStart.empty())
            firstStart = e.payloadHex;
    // The payload is hex text with two digits to a byte. Position 64 is byte 32, where the event
    // stands in four bytes, highest first; the six bytes of the BSSID follow at byte 36, position
    // 72.
    EXPECT_EQ(firstStart.substr(64, 8), "00000020") << "MacTriggerEvt";
    EXPECT_EQ(firstStart.substr(72, 12), "000C432660A1");
}

TEST_F(CFftGraphCaptureTest, SaveAdcDataWritesTheFileTheUserPicksAndTheDoneFile)
{
    CFftGraph dialog(m_engine.get());
    dialog.OnInitDialog();
    dialog.show();
    auto* start = qobject_cast<QPushButton*>(dialog.Control(1000));
    start->click();
    ASSERT_TRUE(RunUntil([&] { return start->text() == "Start &Capture"; }));

    const QString chosen = m_dir.filePath("picked.adc");
    // Must be called before the click: the file dialog runs its own event loop inside the click,
    // and the zero timer fires there. The name is captured by value because the timer runs after
    // pick has returned.
    const auto pick = [](const QString& name) {
        QTimer::singleShot(0, [name] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr) << "the save asks for a file";
            EXPECT_EQ(chooser->windowTitle(), "Open Script File");
            if (name.isEmpty()) {
                chooser->reject();
            } else {
                chooser->selectFile(name);
                // accept is protected in QFileDialog, so it is called by name through the meta
                // object.
                QMetaObject::invokeMethod(chooser, "accept");
            }
        });
    };
    // Cancel writes nothing.
    pick(QString());
    qobject_cast<QAbstractButton*>(dialog.Control(1001))->click();
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("iCapFile_done.txt")));

    pick(chosen);
    qobject_cast<QAbstractButton*>(dialog.Control(1001))->click();
    // One picked name gives one file per path, with the path number before the suffix: picked.adc
    // becomes picked0.adc and picked1.adc.
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath("picked0.adc")));
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath("picked1.adc")));
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath("iCapFile_done.txt")));
    std::ifstream in(m_dir.filePath("picked0.adc").toStdString());
    std::string header, first;
    std::getline(in, header);
    std::getline(in, first);
    EXPECT_EQ(header, "%(I0,Q0)");
    char expected[32];
    // The format writes the sign and pads with zeros to four characters: 5 becomes +005 and -12
    // becomes -012.
    std::snprintf(expected, sizeof expected, "%+04d\t%+04d\t", dialog.Model().m_SampleI[0][0],
                  dialog.Model().m_SampleQ[0][0]);
    EXPECT_EQ(first, expected);
}

TEST_F(CFftGraphCaptureTest, RegisterDrivenChipsStartTheirThreadAfterTheCaptureSwitchAndStopOnASecondPress)
{
    for (const char* chip : {"0x7601", "0x7615", "0x7622"}) {
        SCOPED_TRACE(chip);
        std::string error;
        ASSERT_TRUE(CZvbSimDevice::Shared().LoadProfileText(std::string("[Device]\nChipID=") + chip + "\n", error));
        OpenEngine();
        // The window lives inside the loop body, so it is gone before the next round replaces the
        // engine it uses.
        CFftGraph dialog(m_engine.get());
        dialog.OnInitDialog();
        auto* start = qobject_cast<QPushButton*>(dialog.Control(1000));
        start->click();
        EXPECT_TRUE(dialog.Model().CaptureThreadRunning());
        EXPECT_EQ(start->text(), "Stop &Capture");
        EXPECT_FALSE(dialog.Control(1001)->isEnabled()) << "no saving while the capture runs";
        EXPECT_EQ(m_engine->m_FFTCaptureFlag, 1) << "the capture switch is on";
        start->click();
        // The thread ends by itself; what it left for the window is delivered after.
        EXPECT_TRUE(dialog.Model().WaitCaptureThreadEnded(std::chrono::seconds(20)));
        EXPECT_FALSE(dialog.Model().CaptureThreadRunning());
        // Waiting for the thread runs no events. The save button and the capture flag are
        // therefore checked after this call, which lets the window carry out its end actions.
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.Control(1001)->isEnabled());
        EXPECT_EQ(m_engine->m_FFTCaptureFlag, 0) << "the end actions switch the capture off";
    }
}

} // namespace
