#include "wlan/fft/CFftCaptureSession.h"

#include "wlan/engine/ULMAX.h"
#include "wlan/fft/CFftAdcFile.h"
#include "wlan/fft/CFftCapture.h"
#include "wlan/platform/CZvbPaths.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::string readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
        m_model.m_settings.GetFFTBWScaleIniSettings(readWhole(CZvbPaths::SettingsFile()), m_model.ChipId());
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
        std::remove(CaptureDoneFile().c_str());
        m_iDeviceType = m_pEngine->PLOX_GetSelectDeviceType();
        StartCaptureThread();
    } else {
        SaveAdcData();
    }
    Trace("<== %s bStart %d\t\n", kName, bStart);
    return 1;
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

void CFftCaptureSession::SaveAdcData()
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
    if (!CFftAdcFile::Save(m_model, request))
        Trace("==> %s %s cannot be written\n", kName, request.file.c_str());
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
