// The engine's capture operations against the simulated device behind the host callback: the
// 0x1580 start, status and data exchanges, the capture switch, the image-rejection set-up and
// capture, and the engine's own capture thread.
#include "wlan/engine/ULMAX.h"
#include "wlan/fft/CFftCapture.h"
#include "wlan/fft/CFftCaptureSession.h"

#include "CZvbSimDevice.h"
#include "CZvbSimDriver.h"
#include "ZvbSimCallback.h"
#include "zvbdevice/ZvbWire.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

class UlmaxCaptureOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_trace = m_dir.filePath("trace.txt").toStdString();
        ::setenv("ZVB_OUTPUT_DIR", m_dir.path().toLocal8Bit().constData(), 1);
        ::setenv("ZVB_TRACE_FILE", m_trace.c_str(), 1);
        Settings("");
        Profile("");
    }
    void TearDown() override
    {
        std::string error;
        Device().SetFaults("", error);
        Device().LoadProfileText("", error);
        ::unsetenv("ZVB_OUTPUT_DIR");
        ::unsetenv("ZVB_TRACE_FILE");
        ::unsetenv("ZVBDLL_INI");
    }
    void Settings(const std::string& extra)
    {
        const std::string ini = m_dir.filePath("zvb.ini").toStdString();
        std::ofstream(ini) << "[Settings]\nDebugMode=3\n" << extra;
        ::setenv("ZVBDLL_INI", ini.c_str(), 1);
    }
    static CZvbSimDevice& Device() { return CZvbSimDevice::Shared(); }
    void Profile(const std::string& capture)
    {
        std::string error;
        ASSERT_TRUE(Device().LoadProfileText("[Device]\nChipID=0x7961\n[Capture]\n" + capture, error)) << error;
    }
    std::unique_ptr<ULMAX> Open()
    {
        auto engine = std::make_unique<ULMAX>();
        engine->SetWait([](int) {});
        engine->PLOX_SetDeviceType(6);
        EXPECT_EQ(engine->PLOX_OpenAdapter(), 1);
        engine->PLOX_RegisterCallBack(&ZvbSimCallback, 0);
        engine->PLOX_GetChipID();
        Device().ClearJournal();
        return engine;
    }
    // The payloads (hex) of one command since the journal was cleared.
    static std::vector<std::string> Sent(std::uint16_t cmdId)
    {
        std::vector<std::string> out;
        for (const auto& e : Device().Journal())
            if (e.cmdId == cmdId)
                out.push_back(e.payloadHex);
        return out;
    }
    std::string Trace() const
    {
        std::ifstream in(m_trace);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Waits (at most 20 s) until the engine's capture thread has ended.
    static bool WaitIdle(ULMAX& engine)
    {
        return engine.FftCapture().WaitCaptureThreadEnded(std::chrono::seconds(20));
    }

    QTemporaryDir m_dir;
    std::string m_trace;
};

TEST_F(UlmaxCaptureOperationsTest, TheSpectrumPayloadCarriesEveryFieldInItsPlace)
{
    auto engine = Open();
    const unsigned char bssid[6] = {0x00, 0x0C, 0x43, 0x26, 0x60, 0xA1};
    int out[6] = {};
    engine->PLOX_SetWiFiSpectrumV2(1, 1, 1, 0x20, 6, 480, 960, 2, &out[0], &out[1], reinterpret_cast<float*>(&out[2]),
                                   &out[3], &out[4], &out[5], 0x2000, bssid, 1, 3, 5, 99);
    engine->PLOX_SetWiFiSpectrum(1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                 nullptr, 7);
    const std::vector<std::string> expected = {
        "00000001" "00000001" "00000001" "00000020" "00000006" "000001E0" "000003C0" "00000002" "00002000"
        "000C432660A1" "00000001" "00000003" "00000005",
        // The older form sends TriggerPhy and CapSource 0; no BSSID sends six zero bytes.
        "00000001" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000"
        "000000000000" "00000007" "00000000" "00000000",
    };
    EXPECT_EQ(Sent(0x1580), expected);
}

TEST_F(UlmaxCaptureOperationsTest, StatusPollsAnswerBusyFailedOrTheAddresses)
{
    Profile("Samples=1000\nBusyPolls=1\n");
    auto engine = Open();
    std::uint32_t addr[6] = {};
    const auto poll = [&] {
        return engine->PLOX_SetWiFiSpectrumV2(2, 0, 0, 0, 0, 0, 0, 0, reinterpret_cast<int*>(&addr[0]),
                                              reinterpret_cast<int*>(&addr[1]), reinterpret_cast<float*>(&addr[2]),
                                              reinterpret_cast<int*>(&addr[3]), reinterpret_cast<int*>(&addr[4]),
                                              reinterpret_cast<int*>(&addr[5]), 0, nullptr, 0, 0, 0, 0);
    };
    EXPECT_EQ(poll(), 2) << "no capture started";
    EXPECT_EQ(engine->PLOX_SetWiFiSpectrumV2(1, 1, 0, 0, 6, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, 0, nullptr, 0, 0, 0, 0),
              1);
    EXPECT_EQ(poll(), 1);
    EXPECT_EQ(addr[0], 0u) << "a busy poll leaves the addresses alone";
    EXPECT_EQ(poll(), 0);
    const std::uint32_t expected[6] = {0x100000, 0x100000, 0x100000, 0x100000 + 3000, 0x100000 + 1000, 0};
    EXPECT_EQ(std::memcmp(addr, expected, sizeof addr), 0);
    EXPECT_NE(Trace().find("StartAddr1 0x00100000,StartAddr2 0x00100000,StartAddr3 0x00100000, EndAddr 0x00100BB8"),
              std::string::npos);
    // A failed exchange counts as status 1.
    std::string error;
    ASSERT_TRUE(Device().SetFaults("0x1580=noreply", error));
    EXPECT_EQ(poll(), 1);
}

// A callback that answers each 0x1580 data request with a claimed count and as many entries as
// fit the reply buffer.
std::uint32_t g_claimedCount = 0;
std::size_t g_sentEntries = 0;
int ScriptedSpectrumCallback(int cmdId, const void*, int, unsigned char* reply, int)
{
    zvbwire::StoreBe16(reply + 0, 0x8008);
    zvbwire::StoreBe16(reply + 2, static_cast<std::uint16_t>(cmdId));
    const std::size_t data = 16 + 4 * g_sentEntries;
    zvbwire::StoreBe16(reply + 4, static_cast<std::uint16_t>(data + 2));
    zvbwire::StoreBe16(reply + 8, 0);
    unsigned char* d = reply + 10;
    std::memset(d, 0, data);
    zvbwire::StoreBe32(d + 12, g_claimedCount);
    for (std::size_t k = 0; k < g_sentEntries; ++k)
        zvbwire::StoreBe32(d + 16 + 4 * k, 0x1000u + std::uint32_t(k));
    return int(10 + data);
}

TEST_F(UlmaxCaptureOperationsTest, DataRepliesAreCheckedBeforeAnythingIsCopied)
{
    struct SCase
    {
        std::uint32_t claimed;
        std::size_t sent;
        int result;
        std::size_t copied;
    } cases[] = {
        {10, 10, 1, 10},   // as many as came
        {0, 0, 1, 0},      // the end of a pass
        {240, 10, 0, 0},   // claims more than the reply brought
        {1999, 200, 0, 0}, // below the limit, but not in the reply
        {2000, 200, 0, 0}, // the limit itself: nothing, 0
        {0xFFFFFFFF, 4, 0, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.claimed);
        ULMAX engine;
        engine.PLOX_RegisterCallBack(&ScriptedSpectrumCallback, 0);
        g_claimedCount = c.claimed;
        g_sentEntries = c.sent;
        std::vector<int> dest(2000, -1);
        unsigned count = 0;
        EXPECT_EQ(engine.PLOX_GetWiFiSpectrumData(0, 0, &count, dest.data(), 0, 0, 0), c.result);
        EXPECT_EQ(count, c.claimed) << "the count is stored in every case";
        for (std::size_t k = 0; k < dest.size(); ++k)
            ASSERT_EQ(dest[k], k < c.copied ? int(0x1000 + k) : -1) << k;
    }
    // A caller's room smaller than the chunk gets nothing rather than an overrun.
    ULMAX engine;
    engine.PLOX_RegisterCallBack(&ScriptedSpectrumCallback, 0);
    g_claimedCount = 10;
    g_sentEntries = 10;
    std::uint32_t small[4] = {};
    unsigned count = 0;
    EXPECT_EQ(engine.GetWiFiSpectrumChunk(0, 0, &count, small, sizeof small), 0);
    EXPECT_EQ(small[0], 0u);
}

TEST_F(UlmaxCaptureOperationsTest, TheCaptureSwitchEntersTestModeThreeAndRestoresTheReceiveMac)
{
    auto engine = Open();
    const auto count = [this](const std::string& what) {
        const std::string trace = Trace();
        std::size_t n = 0;
        for (std::size_t at = trace.find(what); at != std::string::npos; at = trace.find(what, at + 1))
            ++n;
        return n;
    };
    // Never enabled: 0 behaves as enabling.
    EXPECT_EQ(engine->PLOX_EnableFFTCapture(0), 1);
    EXPECT_EQ(count("==> EtherQA::EtherQAFunction::QA_CalibrationTestMode"), 1u);
    EXPECT_EQ(engine->Device().CalTestMode, 3);
    EXPECT_EQ(count("SetRMacOff isOff 1"), 1u);
    EXPECT_EQ(engine->PLOX_EnableFFTCapture(1), 1);
    EXPECT_EQ(count("==> EtherQA::EtherQAFunction::QA_CalibrationTestMode"), 1u) << "already in test mode 3";
    EXPECT_EQ(count("SetRMacOff isOff 1"), 2u);
    EXPECT_EQ(engine->PLOX_EnableFFTCapture(0), 1);
    EXPECT_EQ(count("set back to normal mode, restore RMAC CR"), 1u);
    EXPECT_EQ(count("SetRMacOff isOff 0"), 1u);
    EXPECT_EQ(engine->m_FFTCaptureFlag, 0);
}

TEST_F(UlmaxCaptureOperationsTest, ImageRejectionSetUpsSendTheirWordsInOrder)
{
    auto engine = Open();
    engine->PLOX_IRRSetADC(1, 5180000, 2, 1, 0, 3, 1, 7, 8, 9);
    engine->PLOX_IRRSetRxGain(11, 12, 13, 14, 15, 16, 17);
    engine->PLOX_IRRSetTTG(21, 5180000, -5000, 0, 1, 26, 27);
    engine->PLOX_IRRSetTurnOnTTG(1, 0, 2, 33, 34);
    const std::vector<std::string> expected = {
        "00000020" "00000001" "004F0A60" "00000002" "00000001" "00000000" "00000003" "00000001" "00000007" "00000008"
        "00000009",
        // RFDGC travels after Band and WF.
        "00000021" "0000000B" "0000000C" "0000000E" "0000000F" "0000000D" "00000010" "00000011",
        "00000022" "00000015" "004F0A60" "FFFFEC78" "00000000" "00000001" "0000001A" "0000001B",
        "00000023" "00000001" "00000000" "00000002" "00000000" "00000000",
    };
    EXPECT_EQ(Sent(0x1600), expected);
}

TEST_F(UlmaxCaptureOperationsTest, AnImageRejectionCaptureMeasuresTheSimulatedImage)
{
    Profile("ToneKHz=5000\nImageDb=-25\nNoiseDb=-60\nAmplitude=1000\nSamples=16384\nBusyPolls=3\n");
    auto engine = Open();
    EXPECT_EQ(engine->PLOX_IRRCaptureData(6, 0, 0, 1, 0, 0, 0, 0), 1);
    EXPECT_NE(Trace().find("PLOX_IRRCaptureData  WAIT"), std::string::npos);
    EXPECT_NE(Trace().find("PLOX_IRRCaptureData  OK"), std::string::npos);
    EXPECT_EQ(engine->FftCapture().m_iCaptureLen, 16384u);
    EXPECT_NEAR(engine->PLOX_IRRSingleToneCal(5000, 0, 0, 0, 0), -25.0, 0.5);
    // Each fetched sample leaves its trace line.
    EXPECT_NE(Trace().find("CFftGraph::GetCaptureData_Halm I  pDataTemp[16383]"), std::string::npos);
    EXPECT_NE(Trace().find("CFftGraph::GetCaptureData_Halm Q  pDataTemp[0]"), std::string::npos);
}

TEST_F(UlmaxCaptureOperationsTest, AnImageRejectionCaptureThatNeverEndsGivesUpAfterTheTimeOut)
{
    Settings("CaptureTimeoutMs=1500\n");
    Profile("BusyPolls=1000000\n");
    auto engine = Open();
    EXPECT_EQ(engine->PLOX_IRRCaptureData(6, 0, 0, 1, 0, 0, 0, 0), 1);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("no capture end within 1500 ms"), std::string::npos);
    EXPECT_NE(trace.find("PLOX_IRRCaptureData  fail"), std::string::npos);
    // 1000 ms first, then 100 ms a poll: the first poll plus five more.
    EXPECT_EQ(Sent(0x1580).size(), 1u + 1u + 5u);
}

TEST_F(UlmaxCaptureOperationsTest, TheEngineCaptureRunsOneThreadReadsEveryPathAndSaves)
{
    Settings("FFTTOTWIFI=2\n");
    Profile("Samples=600\nBusyPolls=2\nToneKHz=1250\n");
    auto engine = Open();
    int once = 1, iq = 1;
    engine->PLOX_SetFFTSettings(14, nullptr, 0, nullptr, 0);
    engine->PLOX_SetFFTSettings(3, &once, 0, nullptr, 0);
    engine->PLOX_SetFFTSettings(12, &iq, 0, nullptr, 0);
    EXPECT_EQ(engine->PLOX_StartFFTCapture(1), 1);
    ASSERT_TRUE(WaitIdle(*engine));
    CFftCapture& model = engine->FftCapture();
    EXPECT_EQ(model.m_iFftGraphState, 0);
    EXPECT_EQ(model.m_iCaptureLen, 600u);
    for (std::size_t path : {0u, 1u}) {
        const auto recorded = Device().CaptureSamples(path);
        for (std::size_t n = 0; n < recorded.size(); ++n) {
            ASSERT_EQ(model.m_SampleI[n][path], recorded[n].i) << path << " " << n;
            ASSERT_EQ(model.m_SampleQ[n][path], recorded[n].q) << path << " " << n;
        }
    }
    const std::string trace = Trace();
    EXPECT_NE(trace.find("CFftGraph::CaptureThreadHalmType WAIT"), std::string::npos);
    EXPECT_NE(trace.find("CFftGraph::CaptureThreadHalmType OK"), std::string::npos);
    EXPECT_NE(trace.find("CFftGraph::CaptureThreadHalmType <--"), std::string::npos);
    // The thread's last exchange is the stop call.
    EXPECT_EQ(Sent(0x1580).back().substr(0, 16), "0000000100000000");

    EXPECT_EQ(engine->PLOX_StartFFTCapture(0), 1);
    const std::filesystem::path dir = m_dir.path().toStdString();
    EXPECT_TRUE(std::filesystem::exists(dir / "iCapFile0.adc"));
    EXPECT_TRUE(std::filesystem::exists(dir / "iCapFile1.adc"));
    EXPECT_FALSE(std::filesystem::exists(dir / "iCapFile.adc"));
    EXPECT_TRUE(std::filesystem::exists(dir / "iCapFile_done.txt"));
    std::ifstream first(dir / "iCapFile0.adc");
    std::string line;
    std::getline(first, line);
    EXPECT_EQ(line, "%(I0,Q0)");
    std::getline(first, line);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%+04d\t%+04d\t", model.m_SampleI[0][0], model.m_SampleQ[0][0]);
    EXPECT_EQ(line, expected);
}

TEST_F(UlmaxCaptureOperationsTest, ASecondCaptureWaitsItsTurnAndAStopJoinsTheThread)
{
    Settings("CaptureTimeoutMs=60000\n");
    Profile("BusyPolls=1000000\n");
    auto engine = Open();
    CFftCaptureSession& session = engine->CaptureSession();
    ASSERT_TRUE(session.StartCaptureThread());
    EXPECT_TRUE(engine->FftCapture().CaptureThreadRunning());
    EXPECT_FALSE(session.StartCaptureThread()) << "one capture thread at a time";
    EXPECT_NE(Trace().find("a capture thread runs already"), std::string::npos);
    engine->StopCapture();
    EXPECT_FALSE(engine->FftCapture().CaptureThreadRunning()) << "the stop returns once the thread has ended";
    EXPECT_NE(Trace().find("CFftGraph::CaptureThreadHalmType <--"), std::string::npos);
    // A capture still running when the adapter closes ends first.
    ASSERT_TRUE(session.StartCaptureThread());
    engine->PLOX_CloseAdapter();
    EXPECT_FALSE(engine->FftCapture().CaptureThreadRunning());
    // And one running when the engine goes (the thread would use its transport).
    ASSERT_TRUE(engine->CaptureSession().StartCaptureThread());
    engine.reset();
}

TEST_F(UlmaxCaptureOperationsTest, ACaptureThatNeverEndsFailsAfterTheTimeOut)
{
    Settings("CaptureTimeoutMs=50\n");
    Profile("BusyPolls=1000000\n");
    auto engine = Open();
    int once = 0;
    engine->PLOX_SetFFTSettings(3, &once, 0, nullptr, 0);
    ASSERT_TRUE(engine->CaptureSession().StartCaptureThread());
    ASSERT_TRUE(WaitIdle(*engine));
    const std::string trace = Trace();
    EXPECT_NE(trace.find("CaptureThreadHalmType no capture end within 50 ms"), std::string::npos);
    EXPECT_NE(trace.find("CaptureThreadHalmType fail"), std::string::npos);
    EXPECT_EQ(engine->FftCapture().m_iFftGraphState, 0);
}

TEST_F(UlmaxCaptureOperationsTest, AFailedStartEndsTheCaptureWithTheStopCall)
{
    auto engine = Open();
    std::string error;
    ASSERT_TRUE(Device().SetFaults("0x1580=status:3", error));
    ASSERT_TRUE(engine->CaptureSession().StartCaptureThread());
    ASSERT_TRUE(WaitIdle(*engine));
    EXPECT_NE(Trace().find("CaptureThreadHalmType Start Capture return Fail"), std::string::npos);
    const auto sent = Sent(0x1580);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].substr(0, 16), "0000000100000000");
    EXPECT_EQ(engine->m_FFTRun, 0);
}

TEST_F(UlmaxCaptureOperationsTest, TwelveBankChipsRunTheirOwnThreadWithTheirSpectrumOperation)
{
    const struct
    {
        const char* chip;
        const char* name;
        const char* startTail;  // TriggerPhy and CapSource of the start
    } cases[] = {{"0x7629", "CaptureThreadKorvType", "0000000300000005"},
                 {"0x7663", "CaptureThreadSurnType", "0000000000000000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip);
        std::string error;
        ASSERT_TRUE(Device().LoadProfileText(std::string("[Device]\nChipID=") + c.chip
                                                 + "\n[Capture]\nSamples=100\nBusyPolls=2\n",
                                             error));
        auto engine = Open();
        int once = 1, phy = 3, source = 5;
        engine->PLOX_SetFFTSettings(3, &once, 0, nullptr, 0);
        engine->PLOX_SetFFTSettings(16, &phy, 0, nullptr, 0);
        engine->PLOX_SetFFTSettings(17, &source, 0, nullptr, 0);
        EXPECT_EQ(engine->PLOX_StartFFTCapture(1), 1);
        ASSERT_TRUE(WaitIdle(*engine));
        const std::string trace = Trace();
        EXPECT_NE(trace.find(std::string("CFftGraph::") + c.name + " <--"), std::string::npos);
        EXPECT_NE(trace.find(",FFT read register begin\n"), std::string::npos) << "the twelve-bank reader ran";
        EXPECT_NE(trace.find("StopAddress 0x00000019"), std::string::npos) << "stop offset 100 bytes";
        EXPECT_EQ(engine->FftCapture().m_iCaptureLen, 32768u);
        const auto sent = Sent(0x1580);
        ASSERT_GE(sent.size(), 5u);  // start, two busy polls, the done poll, the stop
        EXPECT_EQ(sent.front().substr(0, 16), "0000000100000001");
        EXPECT_EQ(sent.front().substr(sent.front().size() - 16), c.startTail);
        EXPECT_EQ(sent.back().substr(0, 16), "0000000100000000");
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(m_dir.path().toStdString()) / "RawMemory"));
    }
}

TEST_F(UlmaxCaptureOperationsTest, ATwelveBankCaptureWhoseEndNeverComesFailsAfterTheTimeOut)
{
    Settings("CaptureTimeoutMs=50\n");
    std::string error;
    ASSERT_TRUE(Device().LoadProfileText("[Device]\nChipID=0x7629\n[Capture]\nBusyPolls=1000000\n", error));
    auto engine = Open();
    ASSERT_TRUE(engine->CaptureSession().StartCaptureThread());
    ASSERT_TRUE(WaitIdle(*engine));
    const std::string trace = Trace();
    EXPECT_NE(trace.find("CaptureThreadKorvType no capture end within 50 ms"), std::string::npos);
    EXPECT_EQ(trace.find(",FFT read register begin"), std::string::npos) << "nothing is read after a failure";
}

TEST_F(UlmaxCaptureOperationsTest, TheTestFileRunMeasuresTheSimulatedImage)
{
    Profile("ImageDb=-25\nNoiseDb=-60\nAmplitude=1000\nSamples=16384\nBusyPolls=1\n");
    auto engine = Open();
    const std::string csv = m_dir.filePath("irr.csv").toStdString();
    std::ofstream(csv) << "mode,IQCal_mode,WFx,Channel_Freq,BW,LNA,PGA/LPFG,RFDGC,TTG Power Index,SX,iCap_Node,"
                          "FI Tone Freq,Channel Num\n"
                          "TTG,FI,0,5180000,0,3,4,5,10,0,6,5000,36\n";
    std::vector<char> path(csv.begin(), csv.end());
    path.push_back('\0');
    EXPECT_EQ(engine->PLOX_IRRLoadTestFile(path.data(), 0, 0, 0, 0), 1);
    std::ifstream result(m_dir.filePath("irr_Result.csv").toStdString());
    std::string line;
    ASSERT_TRUE(std::getline(result, line));
    const double value = std::strtod(line.substr(line.rfind(", ") + 2).c_str(), nullptr);
    EXPECT_NEAR(value, -25.0, 0.5) << line;
}

TEST_F(UlmaxCaptureOperationsTest, ATestFileSweepMovesTheToneAndAveragesTheImagesInBand)
{
    Profile("ImageDb=-30\nNoiseDb=-70\nAmplitude=1000\nSamples=4096\nBusyPolls=0\n");
    auto engine = Open();
    const std::string csv = m_dir.filePath("sweep.csv").toStdString();
    std::ofstream(csv) << "mode,IQCal_mode,WFx,Channel_Freq,BW,iCap_Node,Channel Num\n"
                          "TTG,MT,0,5180000,0,6,36\n";
    std::vector<char> path(csv.begin(), csv.end());
    path.push_back('\0');
    EXPECT_EQ(engine->PLOX_IRRLoadTestFile(path.data(), 0, 0, 0, 0), 1);
    // 33 tones from -10 to 10 MHz, each set on the tone generator before its capture.
    std::vector<std::string> tones;
    for (const auto& payload : Sent(0x1600))
        if (payload.substr(0, 8) == "00000022")
            tones.push_back(payload.substr(24, 8));
    ASSERT_EQ(tones.size(), 33u);
    EXPECT_EQ(tones.front(), "FFFFD8F0");
    EXPECT_EQ(tones[16], "00000000");
    EXPECT_EQ(tones.back(), "00002710");
    std::ifstream result(m_dir.filePath("sweep_Result.csv").toStdString());
    std::string line;
    ASSERT_TRUE(std::getline(result, line));
    EXPECT_NEAR(std::strtod(line.substr(line.rfind(", ") + 2).c_str(), nullptr), -30.0, 0.5) << line;
}


// The register-driven capture over the simulated driver, on a USB (direct registers) or PCIe
// (through the remap window) member.
// Every command since the journal was cleared: "CMID:payload".
std::vector<std::string> CaptureSentAll()
{
    std::vector<std::string> out;
    for (const auto& e : CZvbSimDevice::Shared().Journal()) {
        char id[8];
        std::snprintf(id, sizeof id, "%04X:", e.cmdId);
        out.push_back(id + e.payloadHex);
    }
    return out;
}

std::string CaptureReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(UlmaxCaptureOperationsTest, RadarAndReceiveSettingOperationsSendTheirWords)
{
    const struct
    {
        const char* what;
        const char* chip;
        std::function<int(ULMAX&)> call;
        int result;
        std::vector<std::string> sent;
    } cases[] = {
        {"a radar start with its indices", "0x7961", [](ULMAX& e) { return e.PLOX_RDDStartExt(1, 1); }, 1,
         {"152E:0000000100000001"}},
        {"indices above 1 become 0", "0x7961", [](ULMAX& e) { return e.PLOX_RDDStartExt(2, 2); }, 1,
         {"152E:0000000000000000"}},
        {"a Jarv chip has a third detector", "0x7927", [](ULMAX& e) { return e.PLOX_RDDStartExt(2, 2); }, 1,
         {"152E:0000000200000002"}},
        {"a radar stop", "0x7961", [](ULMAX& e) { return e.PLOX_RDDStopExt(1, 0); }, 1, {"152F:0000000100000000"}},
        {"a stop of a detector the chip lacks", "0x7961", [](ULMAX& e) { return e.PLOX_RDDStopExt(3, 1); }, 1,
         {"152F:0000000000000001"}},
        // (Its test mode and RX switch do not reach this device: the driver route's test shows them.)
        {"the test clamps 2 to 0 on every chip", "0x7927", [](ULMAX& e) { return e.PLOX_RDDTestExt(1, 2, 1); }, 1,
         {"152E:0000000000000001"}},
        {"a Lisk chip outside the access point starts the driver's radar test, without indices", "0x7615",
         [](ULMAX& e) { return e.PLOX_RDDStartExt(1, 1); }, 0, {}},
        {"the RX vector index", "0x7961", [](ULMAX& e) { return e.PLOX_SetRXVectorIdx(1, 2, 3, 9, 9, 9); }, 1,
         {"1209:000000010000000200000003"}},
        {"the RX packet-length filter", "0x7961", [](ULMAX& e) { return e.PLOX_RxFilterPktLen(0, 1, 1500, 9, 9, 9); }, 1,
         {"1312:00000000" "00000001" "000005DC"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        ASSERT_TRUE(Device().LoadProfileText(std::string("[Device]\nChipID=") + c.chip + "\n", error)) << error;
        auto engine = Open();
        EXPECT_EQ(c.call(*engine), c.result);
        EXPECT_EQ(CaptureSentAll(), c.sent);
    }
    // While the adapter is closed the radar operations send nothing; the receive settings still go.
    auto engine = Open();
    engine->EtherQA().SetOpenStatus(0);
    EXPECT_EQ(engine->PLOX_RDDStartExt(1, 1), 0);
    EXPECT_EQ(engine->PLOX_RDDStopExt(1, 1), 0);
    EXPECT_EQ(engine->PLOX_RDDTestExt(1, 1, 1), 0);
    EXPECT_EQ(engine->PLOX_CalDump(1), 0);
    EXPECT_EQ(engine->PLOX_SetRXVectorIdx(0, 1, 1, 0, 0, 0), 1);
    EXPECT_EQ(CaptureSentAll(), std::vector<std::string>({"1209:000000000000000100000001"}));
    // A device that refuses the words fails the operation.
    std::string error;
    ASSERT_TRUE(Device().SetFaults("0x152E=status:1", error)) << error;
    EXPECT_EQ(Open()->PLOX_RDDStartExt(0, 0), 0);
}

// The RX vector index and the packet-length filter of a band shape its RX vector dump: the
// selected groups show in the vectors, and only packets of at least the length are reported.
TEST_F(UlmaxCaptureOperationsTest, TheRxVectorIndexAndPacketFilterShapeTheRxVectorDump)
{
    const std::string dir = m_dir.path().toStdString();
    std::ofstream(dir + "/rxv.csv") << "name,word,low,high,signed,scale\npkt,0,8,15,0,0\ng1,1,16,23,0,0\ng2,2,16,23,0,0\n";
    Settings("RxVectorSetting=rxv.csv\nRxVectorResult=rxv-result.csv\n");
    std::string error;
    ASSERT_TRUE(Device().LoadProfileText("[Device]\nChipID=0x7961\n[Dump]\nRxvCounts=2,2\n", error)) << error;
    auto engine = Open();
    engine->Device().m_iUseCmdDump = 1;
    EXPECT_EQ(engine->PLOX_SetRXVectorIdx(0, 5, 6, 0, 0, 0), 1);
    EXPECT_EQ(engine->PLOX_RxFilterPktLen(0, 1, 250, 0, 0, 0), 1);
    EXPECT_EQ(engine->PLOX_SetLogOnOff(0, 1, 1, 0, 0, 0), 1);
    EXPECT_EQ(engine->PLOX_SetLogOnOff(0, 1, 2, 0, 0, 0), 1);
    // Packets 0 and 1 (100 and 200 bytes) stay below the filter.
    EXPECT_EQ(CaptureReadFile(dir + "/rxv-result.csv"), "Name,pkt,g1,g2,\n1,2.00,5.00,6.00,\n2,3.00,5.00,6.00,\n");
}

class UlmaxRegisterCaptureTest : public UlmaxCaptureOperationsTest
{
protected:
    void TearDown() override
    {
        m_engine.reset();
        if (m_driver)
            m_driver->Stop();
        ::unsetenv("ZVB_DRIVER_DIR");
        ::unsetenv("ZVB_FIRMWARE_DIR");
        UlmaxCaptureOperationsTest::TearDown();
    }
    ULMAX& OpenDriver(const std::string& chip, const std::string& capture, bool pcie)
    {
        m_engine.reset();
        if (m_driver)
            m_driver->Stop();
        std::string error;
        EXPECT_TRUE(m_device.LoadProfileText("[Device]\nChipID=" + chip + "\n[Capture]\n" + capture, error)) << error;
        m_driver = std::make_unique<CZvbSimDriver>(m_device);
        ::setenv("ZVB_DRIVER_DIR", m_dir.filePath("driver").toLocal8Bit().constData(), 1);
        // Firmware images the simulated driver takes for the register-driven chips.
        ::setenv("ZVB_FIRMWARE_DIR", m_dir.path().toLocal8Bit().constData(), 1);
        for (const char* name : {"Nauv", "Kimb", "Lisk", "Dosk", "Wemp"}) {
            for (const std::string& file : {std::string("FW_") + name + ".bin", std::string("FW_") + name + "_ROM.bin",
                                           std::string("WIFI_RAM_CODE_") + name + ".bin"})
                std::ofstream(m_dir.filePath(QString::fromStdString(file)).toStdString(), std::ios::binary)
                    << std::string(1500, '\x11');
        }
        EXPECT_TRUE(m_driver->Start(m_dir.filePath("driver").toStdString(), {{pcie ? "pcie" : "usb", 0}}, error))
            << error;
        m_engine = std::make_unique<ULMAX>();
        m_engine->Device().SetSleep([](int) {});
        m_engine->PLOX_SetDeviceType(pcie ? 0 : 1);
        EXPECT_EQ(m_engine->PLOX_OpenAdapter(), 1) << Trace().substr(3000, 4000);
        m_engine->PLOX_GetChipID();
        CFftCaptureSession& session = m_engine->CaptureSession();
        session.m_iDeviceType = m_engine->PLOX_GetSelectDeviceType();
        return *m_engine;
    }

    CZvbSimDevice m_device;
    std::unique_ptr<CZvbSimDriver> m_driver;
    std::unique_ptr<ULMAX> m_engine;
};

TEST_F(UlmaxRegisterCaptureTest, RegisterDrivenChipsArmRbistcr0PollAndReadTheirCaptureMemory)
{
    const struct
    {
        const char* chip;
        bool pcie;
        int wfSelect;
        const char* done;  // RBISTCR0 once the capture is complete
        std::uint32_t memory;
        std::size_t samples;
    } cases[] = {{"0x7601", true, 0, "0x581", 0xA5008000, 20480},
                 {"0x7603", false, 0, "0x581", 0xA5008000, 20480},
                 {"0x7601", false, 2, "0x20000581", 0xA5008000, 20480},
                 {"0x7615", false, 0, "0x581", 0xA8008000, 30720},
                 {"0x7628", false, 2, "0x20000581", 0xA8008000, 30720},
                 {"0x7622", false, 0, "0x5f1", 0xA8008000, 30720}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chip) + (c.pcie ? " PCIe" : " USB") + " WF " + std::to_string(c.wfSelect));
        ULMAX& engine = OpenDriver(c.chip, "ToneKHz=3000\nBusyPolls=2\n", c.pcie);
        CFftCaptureSession& session = engine.CaptureSession();
        CFftCapture& model = engine.FftCapture();
        session.m_iTrigger = 1;  // one pass
        model.m_iTypeSelect = 0;
        model.m_iWFFISelect = c.wfSelect;
        const std::size_t before = Trace().size();
        ASSERT_TRUE(session.StartRegisterCaptureThread());
        ASSERT_TRUE(WaitIdle(engine));
        const std::string trace = Trace().substr(before);
        // Two busy polls, not counted while waiting for the trigger.
        EXPECT_NE(trace.find(std::string("Step 9,Get RBISTCR0 = ") + c.done + ", PollingCount = 0 Polling Successs"),
                  std::string::npos);
        EXPECT_EQ(m_device.Register(0x810C0098), c.memory);
        EXPECT_EQ(m_device.Register(0x810C0090) & 3u, 1u) << "started, and complete";
        // The reader brings back what the device recorded (ADC node: 10-bit excess-512).
        const auto& iq = c.samples == 20480 ? model.m_IQNauv : model.m_IQLisk;
        const bool both = c.wfSelect == 2;
        for (std::size_t path = 0; path < (both ? 2u : 1u); ++path) {
            const auto recorded = m_device.CaptureSamples(path);
            ASSERT_GE(recorded.size(), c.samples);
            for (std::size_t k : {std::size_t(0), std::size_t(17), c.samples / 2 - 1}) {
                EXPECT_EQ(iq[path][k].re, recorded[k].i) << "path " << path << " sample " << k;
                EXPECT_EQ(iq[path][k].im, recorded[k].q) << "path " << path << " sample " << k;
            }
        }
    }
}

TEST_F(UlmaxRegisterCaptureTest, ACaptureThatNeverCompletesEndsAfterTheTimeOut)
{
    Settings("CaptureTimeoutMs=400\n");
    ULMAX& engine = OpenDriver("0x7601", "BusyPolls=1000000\n", false);
    CFftCaptureSession& session = engine.CaptureSession();
    ASSERT_TRUE(session.StartRegisterCaptureThread());
    EXPECT_FALSE(session.StartRegisterCaptureThread()) << "one capture thread at a time";
    ASSERT_TRUE(WaitIdle(engine));
    const std::string trace = Trace();
    EXPECT_NE(trace.find("USB Step 9,Get RBISTCR0 = 0x583, PollingCount = 3, break"), std::string::npos)
        << trace.substr(trace.size() > 4000 ? trace.size() - 4000 : 0);
    EXPECT_EQ(trace.find(",FFT read register begin"), std::string::npos) << "nothing is read after a time-out";
    EXPECT_EQ(engine.FftCapture().m_iFftGraphState.load(), 0);
    EXPECT_NE(trace.find("CFftGraph::CaptureThreadNauvType <--"), std::string::npos) << "the end actions ran";
}

TEST_F(UlmaxRegisterCaptureTest, AStoppedCaptureIsJoinedBeforeItsBuffersGo)
{
    ULMAX& engine = OpenDriver("0x7601", "BusyPolls=0\n", false);
    CFftCaptureSession& session = engine.CaptureSession();
    session.m_iCaptureDelay = 10;
    std::mutex mutex;
    std::condition_variable read;
    int reads = 0;
    session.m_onCaptureRead = [&] {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++reads;
        }
        read.notify_all();
    };
    ASSERT_TRUE(session.StartRegisterCaptureThread());
    {
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(read.wait_for(lock, std::chrono::seconds(20), [&] { return reads >= 2; }))
            << "without the trigger the passes repeat";
    }
    engine.FftCapture().StopCaptureThread();
    EXPECT_FALSE(engine.FftCapture().CaptureThreadRunning());
    session.m_onCaptureRead = nullptr;
}

}  // namespace

namespace {

TEST_F(UlmaxRegisterCaptureTest, TheFamilySetUpsLeaveTheirRegisterValues)
{
    const struct
    {
        const char* chip;
        int i160M;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> registers;  // chip address, value
    } cases[] = {
        // One device throughout: each set-up starts from what the one before left.
        {"0x7601", 0, {{0x210C, 0xC0}}},
        {"0x7622", 0, {{0x81021100, 0x40A4}, {0x81021110, 0x30000000}, {0x8102133C, 0x80000000}, {0x210C, 0x40}}},
        {"0x7615", 0, {{0x81021100, 0x632240A4}, {0x8102008C, 0x3FF}, {0x8102009C, 0x3FF}}},
        {"0x7628", 1, {{0x81021100, 0x63224074}, {0x210C, 0x840040}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip);
        ULMAX& engine = OpenDriver(c.chip, "BusyPolls=0\n", false);
        CFftCaptureSession& session = engine.CaptureSession();
        session.m_iTrigger = 1;
        session.m_iOnce = 1;
        session.m_i160M = c.i160M;
        ASSERT_TRUE(session.StartRegisterCaptureThread());
        ASSERT_TRUE(WaitIdle(engine));
        for (const auto& [address, value] : c.registers)
            EXPECT_EQ(m_device.Register(address), value) << std::hex << address;
    }
}

}  // namespace
