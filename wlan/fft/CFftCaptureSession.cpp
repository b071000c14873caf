#include "wlan/fft/CFftCaptureSession.h"

#include "wlan/engine/ULMAX.h"
#include "wlan/fft/CFftAdcFile.h"
#include "wlan/fft/CFftCapture.h"
#include "wlan/platform/CZvbIniReader.h"
#include "wlan/platform/CZvbOutputFile.h"
#include "wlan/platform/CZvbPaths.h"

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// The capture file settings; a device whose settings were not read yet has the defaults.
std::string captureFile(const DeviceSystem& device)
{
    return device.m_striCapFile.empty() ? "C:iCapFile.adc" : device.m_striCapFile;
}

std::string captureDoneFile(const DeviceSystem& device)
{
    return device.m_striCapFileDone.empty() ? "C:iCapFile_done.txt" : device.m_striCapFileDone;
}

} // namespace

std::string CFftCaptureSession::CaptureDoneFile() const
{
    return CFftAdcFile::ResolvePath(captureDoneFile(m_pEngine->Device()), CZvbPaths::OutputDir());
}

CFftCaptureSession::CFftCaptureSession(ULMAX* engine, CFftCapture& model) : m_pEngine(engine), m_model(model) {}

CFftCaptureSession::~CFftCaptureSession()
{
    // The thread works on this session's settings: it ends before they go.
    m_model.StopCaptureThread();
}

void CFftCaptureSession::Trace(const char* format, ...)
{
    char line[512];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    m_pEngine->PrintMessage(3, "%s", line);
}

int CFftCaptureSession::SystemBwCode() const
{
    return m_pEngine->Device().CurrentSystemBW;
}

int CFftCaptureSession::ChannelCentreMHz() const
{
    const int channel = m_pEngine->Device().CurrentChannel;
    if (channel == 14)
        return 2484;
    return channel < 14 ? 2407 + 5 * channel : 5000 + 5 * channel;
}

int CFftCaptureSession::SetFFTSettings(int action, const int* value, int, const void* bssid, int)
{
    static const char* const kName = "CFftGraph::SetFFTSettings";
    Trace("==> %s Action %d\t\n", kName, action);
    const bool takesValue = action != 0 && action != 9 && action != 14;
    const int v = (value && takesValue) ? *value : 0;
    const auto store = [&](int& member, const char* label, int zeroBy) {
        Trace("==> %s %s %d\n", kName, label, v);
        member = (v == 0 && zeroBy != 0) ? zeroBy : v;
    };
    if (!value && takesValue && action >= 1 && action <= 17) {
        Trace("==> %s Action %d without a value\n", kName, action);
        return 1;
    }
    switch (action) {
    case 0: break;
    case 1: store(m_iEvt, "m_iEvt", 0); break;
    case 2: store(m_iNode, "m_iNode", 6); break;
    case 3: store(m_iOnce, "m_iOnce", 1); break;
    case 4: store(m_iWFSelect, "m_iWFSelect", 0); break;
    case 5:
        Trace("==> %s m_iCaptureStopLen %d\n", kName, v);
        m_iCaptureStopLen = v == 0 ? 480 : static_cast<int>(m_model.ConvertCaptureTimeToLength(v, SystemBwCode()));
        break;
    case 6:
        Trace("==> %s m_iCaptureStopCycle %d\n", kName, v);
        m_iCaptureStopCycle = v == 0 ? 480 : static_cast<int>(m_model.ConvertCaptureStopTimeToClock(v, SystemBwCode()));
        break;
    case 7: store(m_model.m_iFWBW, "m_iFWBW", 0); break;
    case 8: store(m_iTriggerBand, "m_iTriggerBand", 0); break;
    case 9:
        if (bssid)
            std::memcpy(m_BSSID, bssid, 6);
        Trace("==> %s BSSID %02X%02X%02X%02X%02X%02X\n", kName, m_BSSID[0], m_BSSID[1], m_BSSID[2], m_BSSID[3],
              m_BSSID[4], m_BSSID[5]);
        break;
    case 10: store(m_iMacTriggerEvt, "m_iMacTriggerEvt", 0x2000); break;
    case 11: store(m_model.m_iTypeSelect, "m_iTypeSelect", 0); break;
    case 12: store(m_iFFTSaveIQ, "m_iFFTSaveIQ", 0); break;
    case 13:
        store(m_iFFTSize, "m_iFFTSize", 0);
        m_model.m_iFFTSize = static_cast<std::size_t>(m_iFFTSize > 0 ? m_iFFTSize : 0);
        break;
    case 14:
        Trace("==> %s GetFFTBWScaleIniSettings\n", kName);
        m_model.m_settings.GetFFTBWScaleIniSettings(CZvbIniReader::ReadSettingsFile(CZvbPaths::SettingsFile()), m_model.ChipId());
        break;
    case 15: store(m_iDomain, "m_iDomain", 0); break;
    case 16: store(m_iTriggerPhy, "m_iTriggerPhy", 0); break;
    case 17: store(m_iCaptureSource, "m_iCaptureSource", 0); break;
    default: Trace("==> %s unknow Action %d\n", kName, action); break;
    }
    return 1;
}

int CFftCaptureSession::StartFFTCapture(int bStart)
{
    static const char* const kName = "CFftGraph::StartFFTCapture";
    Trace("==> %s bStart %d\t\n", kName, bStart);
    m_bNoNeedGraph = 1;
    m_iCaptureDelay = 200;
    Trace("==> %s m_iFftGraphState %d\t\n", kName, bStart);
    if (bStart) {
        m_model.SyncBandwidthFromDevice(SystemBwCode());
        m_model.m_bDumpLost = false;
        CZvbOutputFile::Remove(CaptureDoneFile());
        m_iDeviceType = m_pEngine->PLOX_GetSelectDeviceType();
        StartCaptureThread();
        Trace("<== %s bStart %d\t\n", kName, bStart);
        return 1;
    }
    // A stop whose capture or dumps did not reach their files answers failure.
    const bool saved = SaveAdcData();
    const bool dumped = !m_model.m_bDumpLost.exchange(false);
    Trace("<== %s bStart %d\t\n", kName, bStart);
    return saved && dumped ? 1 : 0;
}

bool CFftCaptureSession::StartCaptureThread()
{
    m_iCaptureTimeoutMs = m_pEngine->GetIniInt("Settings", "CaptureTimeoutMs", 30000, "ini");
    m_model.SetChipId(m_pEngine->ChipIdForFamily());
    if (m_model.IsFamily("Korv") || m_model.IsFamily("Surn")) {
        const bool surn = m_model.IsFamily("Surn");
        return m_model.StartCaptureThread([this, surn] { CaptureThreadKorvType(surn); });
    }
    return m_model.StartCaptureThread([this] { CaptureThreadHalmType(); });
}

void CFftCaptureSession::CaptureThreadHalmType()
{
    static const char* const kName = "CFftGraph::CaptureThreadHalmType";
    ULMAX& e = *m_pEngine;
    m_bUserStop = 0;
    unsigned addr[6] = {16, 16, 16, 0, 0, 0};  // StartAddr1..3, EndAddr, StopAddr, Wrap
    const auto stopCall = [&] {
        e.PLOX_SetWiFiSpectrumV2(1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                 nullptr, 0, 0, 0, 0);
    };
    const auto endActions = [&] {
        stopCall();
        if (m_bNoNeedGraph == 0) {
            m_bUserStop = 0;
            if (m_onCaptureEnded)
                m_onCaptureEnded();
        }
        e.m_FFTRun = 0;
        m_model.m_iFftGraphState = 0;
    };
    int* out[6];
    for (int k = 0; k < 6; ++k)
        out[k] = reinterpret_cast<int*>(&addr[k]);

    while (m_model.m_iFftGraphState == 1 && addr[0] != 0) {
        Trace("%s while loop begin\n", kName);
        Trace("%s  _this->m_iCaptureStopLen = %d, _this->m_iCaptureStopCycle = %d\n", kName, m_iCaptureStopLen,
              m_iCaptureStopCycle);
        const int ringCapEn = m_iEvt != 0 ? 1 : 0;
        e.m_FFTRun = 1;
        const int started = e.PLOX_SetWiFiSpectrumV2(1, 1, ringCapEn, m_iEvt, m_iNode, m_iCaptureStopLen,
                                                     m_iCaptureStopCycle, m_model.m_iFWBW, out[0], out[1],
                                                     reinterpret_cast<float*>(out[2]), out[3], out[4], out[5],
                                                     m_iMacTriggerEvt, m_BSSID, m_iTriggerBand, m_iTriggerPhy,
                                                     m_iCaptureSource, 0);
        if (started == 0) {
            Trace("%s Start Capture return Fail\n", kName);
            endActions();
            return;
        }
        // Polls go back to back (the engine's exchange paces them) until done, failed or too long.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_iCaptureTimeoutMs);
        for (;;) {
            if (m_model.m_iFftGraphState == 0) {
                m_bUserStop = 1;
                break;
            }
            const int status = e.PLOX_SetWiFiSpectrumV2(2, 0, 0, m_iEvt, m_iNode, m_iCaptureStopLen,
                                                        m_iCaptureStopCycle, m_model.m_iFWBW, out[0], out[1],
                                                        reinterpret_cast<float*>(out[2]), out[3], out[4], out[5], 0,
                                                        nullptr, 0, 0, 0, 0);
            if (status == 1 && std::chrono::steady_clock::now() < deadline) {
                Trace("%s WAIT\n", kName);
                continue;
            }
            if (status == 0) {
                Trace("%s OK\n", kName);
            } else {
                if (status == 1)
                    Trace("%s no capture end within %d ms\n", kName, m_iCaptureTimeoutMs);
                Trace("%s fail\n", kName);
                m_model.m_iFftGraphState = 0;
            }
            break;
        }
        if (m_bUserStop)
            break;
        m_model.GetCaptureData_Halm(
            [&e](int wf, int iq, std::uint32_t* dest, std::size_t capacityWords) {
                unsigned count = 0;
                return e.GetWiFiSpectrumChunk(wf, iq, &count, dest, capacityWords * 4) ? static_cast<int>(count) : 0;
            },
            m_iDeviceType);
        if (m_onCaptureRead)
            m_onCaptureRead();
        if (m_iOnce)
            break;
        // The pause ends early when the capture is stopped.
        for (int waited = 0; waited < m_iCaptureDelay && m_model.m_iFftGraphState == 1; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Trace("%s while loop end\n", kName);
    }
    endActions();
    Trace("%s <--\n", kName);
}

bool CFftCaptureSession::SaveAdcData()
{
    static const char* const kName = "CFftGraph::OnBnClickedButSaveAdcData";
    const DeviceSystem& device = m_pEngine->Device();
    Trace("==> %s m_bNoNeedGraph %d\t\n", kName, m_bNoNeedGraph);
    Trace("==> %s m_striCapFile %s\t\n", kName, captureFile(device).c_str());
    // The capture ends (its thread joined) before its buffers are read.
    m_model.StopCaptureThread();
    Trace("==> %s Device.m_striCapFile %s\n", kName, captureFile(device).c_str());
    CFftAdcFile::SRequest request;
    request.file = CFftAdcFile::ResolvePath(captureFile(device), CZvbPaths::OutputDir());
    request.doneFile = CaptureDoneFile();
    request.saveIQ = m_iFFTSaveIQ != 0;
    request.centreMHz = ChannelCentreMHz();
    Trace("==> %s szFile %s\n", kName, request.file.c_str());
    if (CFftAdcFile::Save(m_model, request))
        return true;
    Trace("==> %s %s cannot be written\n", kName, request.file.c_str());
    return false;
}

void CFftCaptureSession::CaptureThreadKorvType(bool surn)
{
    const char* const kName = surn ? "CFftGraph::CaptureThreadSurnType" : "CFftGraph::CaptureThreadKorvType";
    ULMAX& e = *m_pEngine;
    unsigned addr[6] = {16, 16, 16, 0, 0, 0};  // StartAddr1..3, EndAddr, StopAddr, Wrap
    int* out[6];
    for (int k = 0; k < 6; ++k)
        out[k] = reinterpret_cast<int*>(&addr[k]);
    float* out2 = reinterpret_cast<float*>(out[2]);
    const auto spectrum = [&](int control, int trigger, int ringCapEn, bool withMac) {
        if (surn)
            return e.PLOX_SetWiFiSpectrum(control, trigger, ringCapEn, m_iEvt, m_iNode, m_iCaptureStopLen,
                                          m_iCaptureStopCycle, m_model.m_iFWBW, out[0], out[1], out2, out[3], out[4],
                                          out[5], withMac ? m_iMacTriggerEvt : 0, withMac ? m_BSSID : nullptr,
                                          withMac ? m_iTriggerBand : 0);
        return e.PLOX_SetWiFiSpectrumV2(control, trigger, ringCapEn, m_iEvt, m_iNode, m_iCaptureStopLen,
                                        m_iCaptureStopCycle, m_model.m_iFWBW, out[0], out[1], out2, out[3], out[4],
                                        out[5], withMac ? m_iMacTriggerEvt : 0, withMac ? m_BSSID : nullptr,
                                        withMac ? m_iTriggerBand : 0, withMac ? m_iTriggerPhy : 0,
                                        withMac ? m_iCaptureSource : 0, 0);
    };
    if (!surn)
        Trace("%s while loop begin m_iFftGraphState = %d\n", kName, m_model.m_iFftGraphState.load());
    while (m_model.m_iFftGraphState == 1 && addr[0] != 0) {
        Trace("%s while loop begin\n", kName);
        Trace("%s  _this->m_iCaptureStopLen = %d, _this->m_iCaptureStopCycle = %d\n", kName, m_iCaptureStopLen,
              m_iCaptureStopCycle);
        // The start's result is not looked at: the polls tell.
        spectrum(1, 1, m_iEvt != 0 ? 1 : 0, true);
        // Polls until the end address passes the start; the capture time-out ends a device that
        // never gets there.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_iCaptureTimeoutMs);
        for (;;) {
            spectrum(2, 0, 0, false);
            if (!surn)
                Trace("==> %s  _this->m_iFftGraphState = %d \n", kName, m_model.m_iFftGraphState.load());
            if (m_model.m_iFftGraphState == 0)
                break;
            if (std::chrono::steady_clock::now() >= deadline) {
                Trace("%s no capture end within %d ms\n", kName, m_iCaptureTimeoutMs);
                Trace("%s fail\n", kName);
                m_model.m_iFftGraphState = 0;
                break;
            }
            if (addr[3] <= addr[0])
                continue;
            addr[3] = 0x160000;
            if (m_model.m_iFftGraphState == 0 || addr[0] != 0xFFFFFFFFu)
                break;
        }
        if (m_model.m_iFftGraphState == 0)
            break;
        m_model.GetCaptureData_Korv(
            [&e](std::uint32_t address, std::uint32_t* dest, int bytes) {
                return e.PLOX_MacRegBulkRead(address, dest, bytes);
            },
            addr[0], addr[5], m_iDeviceType, addr[4] - addr[0], (addr[3] - addr[0]) / 3, CZvbPaths::OutputDir());
        if (m_bNoNeedGraph == 0 && m_onCaptureRead)
            m_onCaptureRead();
        if (m_iOnce)
            break;
        for (int waited = 0; waited < m_iCaptureDelay && m_model.m_iFftGraphState == 1; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Trace("%s while loop end\n", kName);
    }
    if (surn)
        e.PLOX_SetWiFiSpectrum(1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr,
                               0);
    else
        e.PLOX_SetWiFiSpectrumV2(1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                 nullptr, 0, 0, 0, 0);
    if (m_bNoNeedGraph == 0 && m_onCaptureEnded)
        m_onCaptureEnded();
    m_model.m_iFftGraphState = 0;
    Trace("%s <--\n", kName);
}

namespace {

// The register-driven capture's registers and memories.
constexpr std::uint32_t kRbistcr0 = 0x810C0090, kCaptureStart = 0x810C0098, kCaptureEnd = 0x810C009C;
constexpr std::uint32_t kNauvMemory = 0xA5008000, kNauvMemoryEnd = 0xA501C000;
constexpr std::uint32_t kLiskMemory = 0xA8008000, kLiskMemoryEnd = 0xA8026000;
constexpr int kPollMs = 200;

} // namespace

bool CFftCaptureSession::StartRegisterCaptureThread()
{
    using F = CFftCapture::ERegisterFamily;
    ULMAX& e = *m_pEngine;
    m_iCaptureTimeoutMs = e.GetIniInt("Settings", "CaptureTimeoutMs", 30000, "ini");
    m_model.SetChipId(e.ChipIdForFamily());
    // One capture at a time: a running one is not disturbed by a second set-up.
    if (m_model.CaptureThreadRunning())
        return m_model.StartCaptureThread([] {});
    F family;
    if (m_model.IsFamily("Nauv") || m_model.IsFamily("Kimb")) {
        PrepareCaptureNauv();
        family = F::Nauv;
    } else if (m_model.IsFamily("Lisk") || m_model.IsFamily("Dosk")) {
        const unsigned low = m_i160M ? 0x63224070 : 0x632240A0;
        e.PLOX_MacRegWriteAuto(0x81021100, low);
        e.PLOX_MacRegWriteAuto(0x8000010C, 0x840040);
        e.PLOX_MacRegWriteAuto(0x81021100, low + 4);
        PrepareCaptureLisk();
        family = F::Lisk;
    } else if (m_model.IsFamily("Wemp")) {
        m_iWFSelect = 0;
        PrepareCaptureWemp();
        family = F::Wemp;
    } else {
        return false;
    }
    return m_model.StartCaptureThread([this, family] { CaptureThreadRegisterType(family); });
}

int CFftCaptureSession::PrepareCaptureNauv()
{
    ULMAX& e = *m_pEngine;
    unsigned v = 0;
    e.PLOX_MacRegReadAuto(0x210C, &v);
    e.PLOX_MacRegWriteAuto(0x210C, v | 0xC0);
    e.PLOX_StartRx();
    if (m_model.m_iTypeSelect == 1) {
        if (m_iTrigger == 0) {
            e.PLOX_MacRegWriteAuto(0x14140, 3);
            e.PLOX_MacRegWriteAuto(0x14A00, m_model.m_iWFFISelect == 0 ? 0x0409011A : 0x0409011B);
        }
        e.PLOX_MacRegWriteAuto(0x10000, 0x202002);
        e.PLOX_MacRegWriteAuto(0x10004, 0x202002);
        if (m_iTrigger == 0)
            e.PLOX_MacRegWriteAuto(0x14A04, 2);
    }
    if (e.PLOX_GetSelectDeviceType() == 2) {
        if (m_model.IsFamily("Nauv")) {
            Trace("Nauv\n");
            e.PLOX_MacRegReadAuto(0x1010, &v);
            m_iFFTOverUSB = (v & 0x2000000) ? 1 : 0;
            Trace(m_iFFTOverUSB ? "Set FFT USB\n" : "Set FFT PCIE\n");
        } else {
            Trace(m_model.IsFamily("Kimb") ? "Kimb\n" : "AP UNKNOW\n");
            m_iFFTOverUSB = 1;
            Trace("Set FFT USB\n");
        }
    }
    return 1;
}

int CFftCaptureSession::PrepareCaptureLisk()
{
    ULMAX& e = *m_pEngine;
    e.PLOX_StartRx();
    e.PLOX_MacRegWriteAuto(0x8102008C, 0x3FF);
    e.PLOX_MacRegWriteAuto(0x8102009C, 0x3FF);
    if (m_model.m_iTypeSelect == 1) {
        if (m_iTrigger == 0) {
            e.PLOX_MacRegWriteAuto(0x14140, 3);
            e.PLOX_MacRegWriteAuto(0x14A00, m_model.m_iWFFISelect == 0 ? 0x0409011A : 0x0409011B);
        }
        e.PLOX_MacRegWriteAuto(0x10000, 0x204000);
        e.PLOX_MacRegWriteAuto(0x10004, 0x204000);
        if (m_iTrigger == 0)
            e.PLOX_MacRegWriteAuto(0x14A04, 0);
    }
    if (m_iDeviceType == 2) {
        unsigned v = 0;
        if (m_model.IsFamily("Lisk")) {
            e.PLOX_MacRegReadAuto(0x1010, &v);
            m_iFFTOverUSB = (v & 0x2000000) ? 1 : 0;
            Trace(m_iFFTOverUSB ? "Set FFT USB\n" : "Set FFT PCIE\n");
        } else {
            m_iFFTOverUSB = 1;
            Trace("AP UNKNOW\n");
            Trace("Set FFT USB\n");
        }
    }
    return 1;
}

int CFftCaptureSession::PrepareCaptureWemp()
{
    ULMAX& e = *m_pEngine;
    const auto modify = [&e](std::uint32_t address, std::uint32_t clear, std::uint32_t set) {
        unsigned v = 0;
        e.PLOX_MacRegReadAuto(address, &v);
        e.PLOX_MacRegWriteAuto(address, (v & ~clear) | set);
    };
    modify(0x81021110, 0, 0x30000000);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    modify(0x8000010C, 0xC0, 0x40);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    modify(0x8102133C, 0, 0x80000000);
    modify(0x81021100, 0x7, 0);
    modify(0x81021100, 0x3F0, 0xA0);
    modify(0x81021100, 0xC000, 0x4000);
    modify(0x81021100, 0x7, 4);
    return 1;
}

// One register-driven capture thread's family and what its path selection makes of it.
struct CFftCaptureSession::SRegisterRun
{
    CFftCapture::ERegisterFamily family;
    const char* name;        // the traces' name of the family's loop
    std::uint32_t memory;    // the capture memory
    std::uint32_t memoryEnd;
    bool wemp;
    bool pcie;    // a PCIe window in front of the capture registers
    bool direct;  // USB or the AP's own bus: the capture registers as they are
    int type;     // the path selection (m_iTypeSelect)
    int pollLimit;
};

namespace {

// The register-driven families, one row each.
struct SFftRegisterFamily
{
    CFftCapture::ERegisterFamily family;
    const char* name;
    std::uint32_t memory, memoryEnd;
};

constexpr SFftRegisterFamily kFftRegisterFamilies[] = {
    {CFftCapture::ERegisterFamily::Nauv, "CFftGraph::CaptureThreadNauvType", kNauvMemory, kNauvMemoryEnd},
    {CFftCapture::ERegisterFamily::Lisk, "CFftGraph::CaptureThreadLiskType", kLiskMemory, kLiskMemoryEnd},
    {CFftCapture::ERegisterFamily::Wemp, "CFftGraph::CaptureThreadWempType", kLiskMemory, kLiskMemoryEnd},
};

constexpr const char* kFftSeparator = "====================================================\n";

}  // namespace

// Waits while the capture runs, in steps of 10 ms so that a stop ends the wait.
void CFftCaptureSession::CapturePause(int ms)
{
    for (int waited = 0; waited < ms && m_model.m_iFftGraphState == 1; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Step 4: the capture memory's ready bit; false when the polls ran out or the capture stopped.
bool CFftCaptureSession::WaitCaptureReady(const SRegisterRun& run, int& polls)
{
    ULMAX& e = *m_pEngine;
    Trace("%s", kFftSeparator);
    Trace("=======Step 4 polling 0xA0000000 bit2===============\n");
    unsigned ready = 0;
    for (;;) {
        if (run.wemp)
            e.PLOX_MacRegRead(0xA0000000, &ready);
        else
            e.PLOX_MacRegReadAuto(0x8000, &ready);
        if (ready & 4)
            break;
        if (++polls > run.pollLimit || m_model.m_iFftGraphState == 0) {
            Trace("Step 4,Get 0xA0000000 = %d, PollingCount = %d, break\n", ready, polls);
            Trace("%s", kFftSeparator);
            m_model.m_iFftGraphState = 0;
            return false;
        }
        CapturePause(kPollMs);
    }
    Trace("Step 4,Get 0xA0000000 = %d, PollingCount = %d Polling Successs\n", ready, polls);
    Trace("%s", kFftSeparator);
    return true;
}

// The capture control value by path selection; false (none) for a selection outside 0..2.
bool CFftCaptureSession::CaptureControl(const SRegisterRun& run, unsigned& control)
{
    const unsigned base = run.type == 0 ? 0x581 : (0x5F1 | (m_iTrigger ? 0x2000 : 0));
    if (run.wemp) {
        control = m_bPhyTriggerSetup ? 0x5F1 : (run.type != 0 ? 0x581 : 0x481);
        if (m_iEvt != 0)
            control += 0x2000;
    } else if (m_model.m_iWFFISelect == 0) {
        control = base;
    } else if (m_model.m_iWFFISelect == 1) {
        control = base | 0xC000;
    } else if (m_model.m_iWFFISelect == 2) {
        if (run.family == CFftCapture::ERegisterFamily::Lisk && run.type == 0 && m_i160M) {
            m_pEngine->PLOX_MacRegWrite(0x810C00B8, 0x10000);
            control = 0x481;
        } else {
            control = base | 0x20000000;
        }
    } else {
        return false;
    }
    return true;
}

// Writes the control value on the device's path; false when the device type has none.
// offset: the PCIe window's distance from the register addresses (0 without a control value).
bool CFftCaptureSession::ProgramCaptureControl(const SRegisterRun& run, bool haveControl, unsigned control,
                                               std::uint32_t& offset)
{
    ULMAX& e = *m_pEngine;
    if (run.pcie) {
        Trace("PCIE FFT\n");
        if (haveControl) {
            unsigned b = 0;
            e.PLOX_MacRegWrite(0x2504, 0x810C0000);
            e.PLOX_MacRegRead(0x2504, &b);
            offset = 0x810C0000u - b;
            e.PLOX_MacRegWrite(offset + 0x80090, control);
        }
        return true;
    }
    if (run.wemp || run.direct) {
        Trace("USB or APSOC FFT\n");
        if (run.wemp)
            e.PLOX_MacRegWrite(0x60204A00, 0);
        if (haveControl)
            e.PLOX_MacRegWrite(kRbistcr0, control);
        if (run.wemp && m_iEvt != 0)
            e.PLOX_MacRegWrite(0x810C00A4, static_cast<unsigned>(m_iCaptureStopCycle));
        return true;
    }
    if (run.family == CFftCapture::ERegisterFamily::Lisk)
        Trace("Device type error\n");
    return false;
}

// The Wemp family's PHY trigger source: the event, the two trigger registers and the node.
void CFftCaptureSession::ProgramPhyTrigger(unsigned cr)
{
    ULMAX& e = *m_pEngine;
    unsigned v = 0;
    if (m_iEvt == 0) {
        e.PLOX_MacRegRead(0x60200600, &v);
        e.PLOX_MacRegWrite(0x60200600, v & 0xFF9FFFFF);
        e.PLOX_MacRegWrite(0x60204A04, 0);
    } else if (m_iEvt == -1) {
        e.PLOX_MacRegWrite(0x60200304, cr | 3);
    } else {
        e.PLOX_MacRegWrite(0x60204A04, static_cast<unsigned>(m_iEvt));
    }
    unsigned last = 0;
    for (std::uint32_t reg : {0x60200000u, 0x60200004u}) {
        e.PLOX_MacRegRead(reg, &v);
        e.PLOX_MacRegWrite(reg, v | 0x2000);
        last = v | 0x2000 | 0x200000;
        e.PLOX_MacRegWrite(reg, last);
    }
    unsigned node = last;
    if (m_iNode == 6)
        node = 0x84090103;
    else if (m_iNode == 8 || m_iNode == 9)
        node = 0xC409010A;
    else if (m_iNode == 16)
        node = 0xC4011107;
    else if (m_iNode == 7)
        node = 0x04090106;
    e.PLOX_MacRegWrite(0x60204A00, node);
}

// The capture addresses, the start bit and step 9, the wait for the chip to clear it; false
// when the capture failed or was stopped.
bool CFftCaptureSession::RunCapture(const SRegisterRun& run, std::uint32_t offset, int& polls)
{
    ULMAX& e = *m_pEngine;
    const std::uint32_t control0 = run.pcie ? offset + 0x80090 : kRbistcr0;
    e.PLOX_MacRegWrite(run.pcie ? offset + 0x80098 : kCaptureStart, run.memory);
    e.PLOX_MacRegWrite(run.pcie ? offset + 0x8009C : kCaptureEnd, run.memoryEnd);
    unsigned cr = 0;
    e.PLOX_MacRegRead(control0, &cr);
    e.PLOX_MacRegWrite(control0, cr | 2);
    if (run.wemp && m_bPhyTriggerSetup)
        ProgramPhyTrigger(cr);

    Trace("%s", kFftSeparator);
    Trace("=======Step 9 polling RBISTCR0 bit1===============\n");
    // A triggered capture's polls are not counted, but the time-out still ends them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_iCaptureTimeoutMs);
    unsigned status = 0;
    for (;;) {
        e.PLOX_MacRegRead(control0, &status);
        if ((status & 2) == 0)
            break;
        const bool counted = m_iTrigger == 0 && ++polls > run.pollLimit;
        if (counted || std::chrono::steady_clock::now() >= deadline || m_model.m_iFftGraphState == 0) {
            Trace(run.pcie ? "Step 9,Get RBISTCR0 = 0x%x, PollingCount = %d, break\n"
                           : "USB Step 9,Get RBISTCR0 = 0x%x, PollingCount = %d, break\n",
                  status, polls);
            Trace("%s", kFftSeparator);
            return false;
        }
        CapturePause(kPollMs);
    }
    const bool nauv = run.family == CFftCapture::ERegisterFamily::Nauv;
    if (nauv)
        Trace(",Get RBISTCR0 = 0x%x, PollingCount = %d Polling Successs\n", status, polls);
    if (m_model.m_iFftGraphState == 0) {
        if (nauv)
            Trace("%s User stop FftGraphState %d\n", run.name, 0);
        return false;
    }
    Trace("Step 9,Get RBISTCR0 = 0x%x, PollingCount = %d Polling Successs\n", status, polls);
    Trace("%s", kFftSeparator);
    return true;
}

// Reads the capture memory into the model (from the trigger head in trigger mode) and tells
// the window.
void CFftCaptureSession::ReadRegisterCapture(const SRegisterRun& run)
{
    ULMAX& e = *m_pEngine;
    e.PLOX_MacRegWriteAuto(run.wemp ? 0xA0000160 : 0x8160, 0);
    CFftCapture::SRegisterRead mode;
    mode.trigger = m_iTrigger;
    mode.evt = m_iEvt;
    mode.node = m_iNode;
    mode.i160M = m_i160M;
    mode.phyTrigger = m_bPhyTriggerSetup != 0;
    std::uint32_t readBase = m_iDeviceType == 0 ? 0x88000u : run.memory;
    if (run.wemp) {
        unsigned head = 0;
        e.PLOX_MacRegRead(0x810C00B4, &head);
        mode.head = head;
        Trace("TriggerModeHeadAddr(Stop Addr) = 0x%08X\n", head);
        readBase = run.memory;
    } else {
        if (m_iDeviceType == 0 && m_iTrigger) {
            unsigned r = 0, head = 0;
            e.PLOX_MacRegWrite(0x2500, 0x810C00B4);
            e.PLOX_MacRegRead(0x2500, &r);
            e.PLOX_MacRegRead(0x810C00B4 - r + 0x40000, &head);
            mode.head = head;
        }
        if (m_iDeviceType == 0) {
            e.PLOX_MacRegWrite(0x2504, kNauvMemory);
            Trace("TriggerModeHeadAddr = 0x%08X\n", mode.head);
        } else if (m_iDeviceType < 1 || m_iDeviceType > 4) {
            readBase = 0;
        }
    }
    m_model.GetCaptureData_Register(
        run.family, [&e](std::uint32_t address, std::uint32_t* dest, int bytes) {
            return e.PLOX_MacRegBulkRead(address, dest, bytes);
        },
        readBase, run.memory, m_iDeviceType, mode, CZvbPaths::OutputDir());
    if (m_bNoNeedGraph == 0 && m_onCaptureRead)
        m_onCaptureRead();
}

// One pass: enable, step 4, control value, start and step 9, read. False ends the loop.
bool CFftCaptureSession::RegisterCapturePass(const SRegisterRun& run)
{
    ULMAX& e = *m_pEngine;
    const bool nauv = run.family == CFftCapture::ERegisterFamily::Nauv;
    if (nauv)
        Trace("%s while loop begin\n", run.name);
    e.PLOX_ExternalRegisterSetting();
    e.PLOX_MacRegWriteAuto(run.wemp ? 0xA0000160 : 0x8160, 0x80);
    e.PLOX_MacRegWriteAuto(run.wemp ? 0xA0000000 : 0x8000, 0x8000);
    int polls = 0;
    if (!WaitCaptureReady(run, polls))
        return false;
    unsigned control = 0;
    const bool haveControl = CaptureControl(run, control);
    std::uint32_t offset = 0;
    if (ProgramCaptureControl(run, haveControl, control, offset) && !RunCapture(run, offset, polls))
        return false;
    ReadRegisterCapture(run);
    if (m_iTrigger || (run.wemp && m_iOnce))
        return false;
    CapturePause(m_iCaptureDelay);
    Trace("FFT Sleep %d ms\n", m_iCaptureDelay);
    if (nauv)
        Trace("%s while loop end\n", run.name);
    return true;
}

void CFftCaptureSession::CaptureThreadRegisterType(CFftCapture::ERegisterFamily family)
{
    using F = CFftCapture::ERegisterFamily;
    const SFftRegisterFamily& row = *std::find_if(std::begin(kFftRegisterFamilies), std::end(kFftRegisterFamilies),
                                                  [family](const SFftRegisterFamily& r) { return r.family == family; });
    SRegisterRun run {family, row.name, row.memory, row.memoryEnd, family == F::Wemp, false, false,
                      m_model.m_iTypeSelect,
                      // The spin loops count polls of 200 ms; one pass's polls stay within CaptureTimeoutMs.
                      std::max(1, m_iCaptureTimeoutMs / kPollMs)};
    run.direct = m_iDeviceType == 1 || m_iDeviceType == 3 || m_iDeviceType == 4 ||
                 (m_iDeviceType == 2 && m_iFFTOverUSB == 1);
    run.pcie = !run.wemp && family == F::Nauv && (m_iDeviceType == 0 || (m_iDeviceType == 2 && m_iFFTOverUSB == 0));

    while (m_model.m_iFftGraphState == 1 && RegisterCapturePass(run)) {
    }
    ULMAX& e = *m_pEngine;
    if (m_bNoNeedGraph == 0 && m_onCaptureEnded)
        m_onCaptureEnded();
    e.PLOX_MacRegWriteAuto(0x8160, 0);
    m_model.m_iFftGraphState = 0;
    e.PLOX_EnableFFTCapture(0);
    if (run.wemp) {
        e.PLOX_StopRx();
        return;
    }
    e.PLOX_FWPacketCMD_ClockSwitchDisable(0);
    if (family == F::Lisk)
        e.PLOX_StopRx();
    else
        Trace("%s <--\n", run.name);
}
