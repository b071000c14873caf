// The engine's spectrum capture operations: command 0x1580 (start, status, data), the FFT
// capture switch, the capture settings and start of the engine's own session, and the
// image-rejection set-up and capture.
#include "wlan/engine/ULMAX.h"

#include "wlan/ctp/CtpGlobalAdapter.h"
#include "wlan/engine/ZvbChipFamilies.h"
#include "wlan/fft/CFftCapture.h"
#include "wlan/fft/CFftCaptureSession.h"
#include "wlan/platform/CZvbPaths.h"
#include "zvbdevice/ZvbWire.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Entries one 0x1580 data reply may claim; a claim of this or more is refused whole.
constexpr unsigned kSpectrumEntryLimit = 2000;
constexpr int kSpectrumWorkBytes = 131072;

} // namespace

CFftCaptureSession& ULMAX::CaptureSession()
{
    if (!m_pCaptureSession)
        m_pCaptureSession = std::make_unique<CFftCaptureSession>(this, FftCapture());
    return *m_pCaptureSession;
}

void ULMAX::StopCapture()
{
    if (m_pFftCapture)
        m_pFftCapture->StopCaptureThread();
}

int ULMAX::PLOX_SetWiFiSpectrum(int Control, int Trigger, int RingCapEn, int TriggrtEvt, int CaptureNode,
                                int CaptureStopLen, int CaptureStopCycle, int BW, int* a9, int* a10, float* a11,
                                int* a12, int* a13, int* a14, int MacTriggerEvt, const void* a16, int TriggerBand)
{
    const int result = PLOX_SetWiFiSpectrumV2(Control, Trigger, RingCapEn, TriggrtEvt, CaptureNode, CaptureStopLen,
                                              CaptureStopCycle, BW, a9, a10, a11, a12, a13, a14, MacTriggerEvt, a16,
                                              TriggerBand, 0, 0, 0);
    PrintMessage(3, "<== %s ret %d\n", "ULMAX::PLOX_SetWiFiSpectrum", result);
    return result;
}

int ULMAX::PLOX_SetWiFiSpectrumV2(int Control, int Trigger, int RingCapEn, int TriggrtEvt, int CaptureNode,
                                  int CaptureStopLen, int CaptureStopCycle, int BW, int* a9, int* a10, float* a11,
                                  int* a12, int* a13, int* a14, int MacTriggerEvt, const void* a16, int TriggerBand,
                                  int TriggerPhy, int CapSource, int)
{
    static const char* const kName = "ULMAX::PLOX_SetWiFiSpectrumV2";
    PrintMessage(3,
                 "==> %s Control %d Trigger %d RingCapEn %d TriggrtEvt %d CaptureNode %d CaptureStopLen %d "
                 "CaptureStopCycle %d BW %d MacTriggerEvt %d TriggerBand %d TriggerPhy %d CapSource %d\n",
                 kName, Control, Trigger, RingCapEn, TriggrtEvt, CaptureNode, CaptureStopLen, CaptureStopCycle, BW,
                 MacTriggerEvt, TriggerBand, TriggerPhy, CapSource);
    void* results[6] = {a9, a10, a11, a12, a13, a14};
    if (m_iDeviceType == 5) {
        CmdFail = 0;
        const int r = GA_STPSetWiFiSpectrum(Control, Trigger, RingCapEn, TriggrtEvt, CaptureNode, CaptureStopLen,
                                            CaptureStopCycle, BW, a9, a10, a11, a12, a13, a14, MacTriggerEvt,
                                            static_cast<int>(a16 != nullptr), TriggerBand);
        PrintMessage(3, "==> %s Control = %d ret %d\n", kName, Control, r);
        return r != 0 ? 1 : 0;
    }
    std::uint8_t payload[54] = {};
    const int words[9] = {Control, Trigger, RingCapEn, TriggrtEvt, CaptureNode, CaptureStopLen, CaptureStopCycle, BW,
                          MacTriggerEvt};
    for (int k = 0; k < 9; ++k)
        zvbwire::StoreBe32(payload + 4 * k, static_cast<std::uint32_t>(words[k]));
    if (a16)
        std::memcpy(payload + 36, a16, 6);
    zvbwire::StoreBe32(payload + 42, static_cast<std::uint32_t>(TriggerBand));
    zvbwire::StoreBe32(payload + 46, static_cast<std::uint32_t>(TriggerPhy));
    zvbwire::StoreBe32(payload + 50, static_cast<std::uint32_t>(CapSource));
    std::uint8_t reply[24] = {};
    int replyLength = sizeof reply;
    const int sent = SendControlCommand(0x1580, payload, sizeof payload, reply, &replyLength);
    PrintMessage(3, "==> %s Control = %d ret %d\n", kName, Control, sent);
    if (Control != 2)
        return sent;
    const int status = CmdFail ? 1 : m_EtherQA.GetRespStatus();
    if (status == 2 || status == 1)
        return status;
    std::uint32_t addr[6] = {};
    std::memcpy(addr, reply, sizeof addr);
    for (int k = 0; k < 6; ++k)
        if (results[k])
            std::memcpy(results[k], &addr[k], 4);
    PrintMessage(3,
                 "==> %s ret %d, StartAddr1 0x%08X,StartAddr2 0x%08X,StartAddr3 0x%08X, EndAddr 0x%08X, StopAddr0x%08X, "
                 "Wrap %d\n",
                 kName, 0, addr[0], addr[1], addr[2], addr[3], addr[4], static_cast<int>(addr[5]));
    return 0;
}

int ULMAX::GetWiFiSpectrumChunk(int WiFiSelect, int IorQ, unsigned* count, void* dest, std::size_t capacityBytes)
{
    static const char* const kName = "ULMAX::PLOX_GetWiFiSpectrumData";
    std::vector<std::uint8_t> work(kSpectrumWorkBytes);
    unsigned entries = 0;
    int result = 0;
    if (m_iDeviceType == 5) {
        std::uint32_t n = 0;
        result = GA_GetWiFiSpectrumData(WiFiSelect, IorQ, &n, reinterpret_cast<std::uint32_t*>(work.data()), 0, 0, 0);
        entries = n;
        PrintMessage(3, "==> %s  IQNumberCount = %d \n", kName, static_cast<int>(entries));
        // Eight bytes an entry on this road; a count beyond the work buffer or the caller's room
        // copies nothing.
        const std::size_t bytes = std::size_t(entries) * 8;
        if (bytes > work.size() || bytes > capacityBytes) {
            PrintMessage(3, "==> %s  IQNumberCount %u beyond the buffer, nothing copied\n", kName, entries);
            result = 0;
        } else if (dest && bytes) {
            std::memcpy(dest, work.data(), bytes);
        }
    } else {
        int length = 32768;
        result = SendWords(0x1580, {3, WiFiSelect, IorQ}, work.data(), &length);
        if (length >= 16)
            std::memcpy(&entries, work.data() + 12, 4);
        const std::size_t bytes = std::size_t(entries) * 4;
        if (entries >= kSpectrumEntryLimit) {
            result = 0;
        } else if (length < 16 || bytes > std::size_t(length) - 16 || bytes > capacityBytes) {
            // The count is checked against what came and what the caller holds before copying.
            PrintMessage(3, "==> %s  IQNumberCount %u does not fit the reply of %d bytes, nothing copied\n", kName,
                         entries, length);
            result = 0;
        } else if (dest && bytes) {
            std::memcpy(dest, work.data() + 16, bytes);
        }
    }
    if (count)
        *count = entries;
    PrintMessage(3, "<== %s ret %d IQNumberCount %d\n", kName, result, static_cast<int>(entries));
    return result;
}

int ULMAX::PLOX_GetWiFiSpectrumData(int WiFiSelect, int IorQ, unsigned int* a3, int* a4, int, int, int)
{
    // A host's destination holds what one reply can bring: below 2000 four-byte entries, or the
    // serial adapter's work buffer of eight-byte entries.
    const std::size_t room = m_iDeviceType == 5 ? kSpectrumWorkBytes : (kSpectrumEntryLimit - 1) * 4;
    return GetWiFiSpectrumChunk(WiFiSelect, IorQ, a3, a4, room);
}

int ULMAX::PLOX_EnableFFTCapture(unsigned int Type)
{
    static const char* const kName = "ULMAX::PLOX_EnableFFTCapture";
    PrintMessage(3, "==> %s Type %u\n", kName, Type);
    if (Route(zvbroute::kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const unsigned chip = ChipIdForFamily();
    int result;
    if (m_iDeviceType == 2) {
        result = m_EtherQA.QA_EnableFFTCapture(static_cast<int>(Type));
        if (ZvbChipFamilyIn(chip, {"Wemp"}))
            result = PLOX_CalibrationTestMode(3);
    } else if (Type != 0 || m_FFTCaptureFlag == 0) {
        const bool nauvOrKimb = ZvbChipFamilyIn(chip, {"Nauv"}) || ZvbChipFamilyIn(chip, {"Kimb"});
        const int value = nauvOrKimb ? 80 : 120;
        if (m_Device.CalTestMode != 3) {
            m_Device.CalTestMode = 3;
            if (nauvOrKimb)
                m_Device.CalibrationTestMode(3, value);
            else
                m_EtherQA.QA_CalibrationTestMode(3, value);
        }
        result = m_Device.SetRMacOff(1);
    } else {
        PrintMessage(3, "%s set back to normal mode, restore RMAC CR\n", kName);
        result = m_Device.SetRMacOff(0);
    }
    m_FFTCaptureFlag = static_cast<int>(Type);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_SetFFTSettings(int Action, int* a2, int a3, const void* a4, int a5)
{
    return CaptureSession().SetFFTSettings(Action, a2, a3, a4, a5);
}

int ULMAX::PLOX_StartFFTCapture(int bStart)
{
    PrintMessage(3, "==> %s  bStart %d\t\n", "ULMAX::PLOX_StartFFTCapture", bStart);
    return CaptureSession().StartFFTCapture(bStart);
}

int ULMAX::PLOX_SetiCapFile(const char* pFilePathName)
{
    PrintMessage(3, "==> %s %s\n", "ULMAX::PLOX_SetiCapFile", pFilePathName ? pFilePathName : "");
    m_Device.m_striCapFile = pFilePathName ? pFilePathName : "";
    return 1;
}

// ---- image rejection -----------------------------------------------------------------------

int ULMAX::PLOX_IRRSetADC(int WFSelect, int CH_Freq, int BW, int SX, int Band, int RunType, int a7, int a8, int a9,
                          int a10)
{
    PrintMessage(3, "==> %s WFSelect %d CH_Freq %d BW %d SX %d Band %d RunType %d FType %d\n", "ULMAX::PLOX_IRRSetADC",
                 WFSelect, CH_Freq, BW, SX, Band, RunType, a7);
    if (Route(zvbroute::kOpenCheck) == EZvbRoute::Closed)
        return 0;
    return SendWords(0x1600, {0x20, WFSelect, CH_Freq, BW, SX, Band, RunType, a7, a8, a9, a10});
}

int ULMAX::PLOX_IRRSetRxGain(int PGAorLPFG, int LNA, int RFDGC, int Band, int WF, int a6, int a7)
{
    PrintMessage(3, "==> %s PGAorLPFG %d LNA %d RFDGC %d Band %d WF %d\n", "ULMAX::PLOX_IRRSetRxGain", PGAorLPFG, LNA,
                 RFDGC, Band, WF);
    if (Route(zvbroute::kOpenCheck) == EZvbRoute::Closed)
        return 0;
    return SendWords(0x1600, {0x21, PGAorLPFG, LNA, Band, WF, RFDGC, a6, a7});
}

int ULMAX::PLOX_IRRSetTTG(int TTGPower, int CH_Freq, int FIToneFreq, int Band, int SWAGC, int a6, int a7)
{
    PrintMessage(3, "==> %s TTGPower %d CH_Freq %d FIToneFreq %d Band %d SWAGC %d\n", "ULMAX::PLOX_IRRSetTTG", TTGPower,
                 CH_Freq, FIToneFreq, Band, SWAGC);
    if (Route(zvbroute::kOpenCheck) == EZvbRoute::Closed)
        return 0;
    return SendWords(0x1600, {0x22, TTGPower, CH_Freq, FIToneFreq, Band, SWAGC, a6, a7});
}

int ULMAX::PLOX_IRRSetTurnOnTTG(int TTGOnOff, int Band, int WF, int, int)
{
    PrintMessage(3, "==> %s TTGOnOff %d Band %d WF %d\n", "ULMAX::PLOX_IRRSetTurnOnTTG", TTGOnOff, Band, WF);
    if (Route(zvbroute::kOpenCheck) == EZvbRoute::Closed)
        return 0;
    return SendWords(0x1600, {0x23, TTGOnOff, Band, WF, 0, 0});
}

int ULMAX::PLOX_IRRCaptureData(int iCaptureNode, unsigned int a2, int SavePattern, int WFSelect, int CaptureRunTime,
                               int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_IRRCaptureData";
    PrintMessage(3, "==> %s iCaptureNode %d BW %u SavePattern %d WFSelect %d CaptureRunTime %d\n", kName, iCaptureNode,
                 a2, SavePattern, WFSelect, CaptureRunTime);
    m_Device.ShowFFTCaptureDialog(0);
    const bool korv = ZvbChipFamilyIn(ChipIdForFamily(), {"Korv"});
    int bw = 0;
    switch (a2) {
    case 0:
    case 1:
    case 2: bw = static_cast<int>(a2); break;
    case 5: bw = korv ? 3 : 4; break;
    case 6: bw = 3; break;
    default: bw = 0; break;
    }
    int addr[6] = {};
    const std::uint8_t bssid[6] = {};
    PLOX_SetWiFiSpectrum(1, 1, 0, 0, iCaptureNode, 0, 0, bw, &addr[0], &addr[1], reinterpret_cast<float*>(&addr[2]),
                         &addr[3], &addr[4], &addr[5], 0, bssid, 0);
    const auto poll = [&] {
        return PLOX_SetWiFiSpectrum(2, 1, 0, 0, 0, 0, 0, 0, &addr[0], &addr[1], reinterpret_cast<float*>(&addr[2]),
                                    &addr[3], &addr[4], &addr[5], 0, nullptr, 0);
    };
    // The polls end after the capture time-out (counted in the waits made), so a device that
    // stays busy cannot hold the caller for ever.
    const int timeoutMs = GetIniInt("Settings", "CaptureTimeoutMs", 30000, "ini");
    int result = poll();
    Wait(1000);
    int waited = 1000;
    while (result == 1) {
        if (waited >= timeoutMs) {
            PrintMessage(3, "==> %s  no capture end within %d ms\n", kName, timeoutMs);
            break;
        }
        PrintMessage(3, "==> %s  WAIT\n", kName);
        Wait(100);
        waited += 100;
        result = poll();
    }
    if (result == 0) {
        PrintMessage(3, "==> %s  OK\n", kName);
        PLOX_IRRCaptureFFTData(WFSelect, CaptureRunTime, 0, 0, 0);
    } else {
        PrintMessage(3, "==> %s  fail\n", kName);
    }
    return 1;
}

int ULMAX::PLOX_IRRCaptureFFTData(int WFSelect, int CaptureRunTime, int, int, int)
{
    PrintMessage(3, "==> %s WFSelect %d CaptureRunTime %d\n", "ULMAX::PLOX_IRRCaptureFFTData", WFSelect,
                 CaptureRunTime);
    CFftCapture& capture = FftCapture();
    capture.m_iWFSelectMask = WFSelect;
    const int result = capture.GetCaptureData_Halm(
        [this](int wf, int iq, std::uint32_t* dest, std::size_t capacityWords) {
            unsigned count = 0;
            // A refused chunk brought nothing, whatever count it claimed.
            return GetWiFiSpectrumChunk(wf, iq, &count, dest, capacityWords * 4) ? static_cast<int>(count) : 0;
        },
        m_iDeviceType);
    capture.CopyPathToIRRBuffer(CaptureRunTime);
    return result;
}
