// TX and RX start and stop, and the register script that runs before every start.
#include "wlan/engine/ULMAX.h"

#include "wlan/ctp/CtpGlobalAdapter.h"
#include "zvbdevice/ZvbWire.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace zvbroute;

namespace {

// Two characters of a record as a decimal number.
std::uint16_t UlmaxTwoDigits(const std::uint8_t* p)
{
    const char text[3] = {char(p[0]), char(p[1]), 0};
    return static_cast<std::uint16_t>(std::strtoul(text, nullptr, 10));
}

constexpr std::size_t kTxFramesSize = 170;

}  // namespace

int ULMAX::ExternalRegisterSetting()
{
    return RunRegisterScript(m_Device.ScriptFileName);
}

int ULMAX::PLOX_ExternalRegisterSetting()
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    ExternalRegisterSetting();
    return 1;
}

// The stored channel, bandwidths and primary channel to the access point: only what changed in
// ATE mode (the channel also after a bandwidth change), all three otherwise.
int ULMAX::CheckChannelBWAndSend()
{
    DeviceSystem& d = m_Device;
    const SZvbTestSettings& t = Test();
    const bool all = d.m_iATE == 0;
    const bool primary = all || d.LastPrimaryBW != t.m_PrimaryBW;
    const bool system = all || d.LastSystemBW != t.CurrentSystemBW;
    const bool channel = all || primary || system || d.LastChannel != t.m_CurrentChannel;
    if (primary)
        m_EtherQA.QA_SetPrimaryBW(t.m_PrimaryBW);
    if (system)
        m_EtherQA.QA_SetSystemBW(t.CurrentSystemBW);
    if (channel)
        m_EtherQA.QA_SetChannel(t.m_CurrentChannel);
    d.LastPrimaryBW = t.m_PrimaryBW;
    d.LastSystemBW = t.CurrentSystemBW;
    d.LastChannel = t.m_CurrentChannel;
    return 1;
}

int ULMAX::PLOX_StartTx(unsigned int PacketCount, unsigned short PacketSize)
{
    static const char* const kName = "ULMAX::PLOX_StartTx";
    PrintMessage(3, "==> %s PacketCount %u PacketSize %u\n", kName, PacketCount, PacketSize);
    const EZvbRoute route = Route(kQaCommand);
    if (route == EZvbRoute::Closed)
        return 0;
    SZvbTestSettings& t = Test();
    int result = 1;
    if (!IsChip(EZvbChipGroup::RegisterLevel)) {
        result = this->PLOX_DBDCSetChannel(0, t.m_CurrentChannel, t.m_CurrentChannel1, t.CurrentSystemBW,
                                           t.CurrentPerPktBW, t.m_PrimaryBW, 0, t.m_ChannelBand, t.m_NewFreq);
        if (IsChip(EZvbChipGroup::Wemp) && m_iDeviceType == 2) {
            result = this->PLOX_DBDCStartTX(0, int(PacketCount), t.m_Preamble, t.m_Rate, t.m_TxPowerWF[0], t.m_STBC,
                                            t.m_bLDPC, 0, 0, 0, unsigned(t.m_TxIPG), t.m_ShortGI, 1, 1, 0, 0, 0);
            PrintMessage(3, "<== %s ret %d\n", kName, result);
            return result;
        }
    }
    if (PacketSize % 4 != 0) {
        PacketSize = static_cast<unsigned short>(PacketSize & ~3u);
        PrintMessage(3, "transfer PacketSize to = %d\n", PacketSize);
    }
    if (route == EZvbRoute::Ap) {
        t.m_bTxRunning = 1;
        ExternalRegisterSetting();
        CheckChannelBWAndSend();
        result = m_EtherQA.QA_StartTx(PacketCount, PacketSize);
    } else {
        ExternalRegisterSetting();
        if (route == EZvbRoute::Unified) {
            result = m_EtherQA.QA_StartTx(PacketCount, PacketSize);
        } else {
            std::uint8_t frames[kTxFramesSize] = {};
            std::memcpy(frames, &PacketCount, 4);
            std::memcpy(frames + 4, &PacketSize, 2);
            frames[6] = '8';
            frames[7] = '0';
            if (t.m_bProtectedFrame)
                frames[7] |= 0x40;
            frames[28] = 0x40;
            frames[29] = 0xA1;
            const std::uint32_t kind = t.m_TxPatternRandom ? 2 : 1;
            std::memcpy(frames + 66, &kind, 4);
            if (kind == 1)
                frames[70] = 0xAA;
            t.m_bTxRunning = 0;
            DriverTxToggle(frames);
        }
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_StartTxExt(void* pTxSettings)
{
    static const char* const kName = "ULMAX::PLOX_StartTxExt";
    PrintMessage(3, "==> %s\n", kName);
    const EZvbRoute route = Route(kQaCommand);
    if (route == EZvbRoute::Closed || !pTxSettings)
        return 0;
    const auto* in = static_cast<const std::uint8_t*>(pTxSettings);
    SZvbTestSettings& t = Test();
    if (route == EZvbRoute::Driver) {
        ExternalRegisterSetting();
        t.m_bTxRunning = 0;
        std::memcpy(m_Device.MacAddress[0], in + 10, 6);
        std::memcpy(m_Device.MacAddress[1], in + 16, 6);
        std::memcpy(m_Device.MacAddress[2], in + 22, 6);
        DriverTxToggle(in);
    } else {
        // The TX-content record: zero word, descriptor, zero word, count, size, frame control,
        // duration, three addresses, sequence, two zero bytes.
        std::uint8_t record[72] = {};
        std::memcpy(record + 4, in + 30, 32);
        std::memcpy(record + 40, in, 4);
        std::memcpy(record + 44, in + 4, 2);
        std::uint16_t fc = UlmaxTwoDigits(in + 6);
        if (route == EZvbRoute::Ap && SecurityFlagOfQa())
            fc = static_cast<std::uint16_t>(fc + 0x40);
        const std::uint16_t duration = UlmaxTwoDigits(in + 8), sequence = UlmaxTwoDigits(in + 28);
        std::memcpy(record + 46, &fc, 2);
        std::memcpy(record + 48, &duration, 2);
        std::memcpy(record + 50, in + 10, 18);
        std::memcpy(record + 68, &sequence, 2);
        t.m_bTxRunning = 1;
        ExternalRegisterSetting();
        if (route == EZvbRoute::Ap)
            CheckChannelBWAndSend();
        m_EtherQA.QA_StartTxExt(record);
    }
    PrintMessage(3, "<== %s ret 1\n", kName);
    return 1;
}

int ULMAX::PLOX_StopTx()
{
    static const char* const kName = "ULMAX::PLOX_StopTx";
    PrintMessage(3, "==> %s\n", kName);
    const EZvbRoute route = Route(kQaCommand);
    if (route == EZvbRoute::Closed)
        return 0;
    int result = 1;
    if (!IsChip(EZvbChipGroup::RegisterLevel)) {
        result = this->PLOX_DBDCStopTX(0, 0, 0, 0);
    } else if (route == EZvbRoute::Driver) {
        Test().m_bTxRunning = 1;
        const std::uint8_t frames[kTxFramesSize] = {};
        DriverTxToggle(frames);
    } else {
        Test().m_bTxRunning = 0;
        result = m_EtherQA.QA_StopTx();
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_StartRx()
{
    static const char* const kName = "ULMAX::PLOX_StartRx";
    PrintMessage(3, "==> %s\n", kName);
    const EZvbRoute route = Route(kQaCommand);
    if (route == EZvbRoute::Closed)
        return 0;
    SZvbTestSettings& t = Test();
    int result = 1;
    if (route == EZvbRoute::Ap) {
        t.m_bRxRunning = 1;
        ExternalRegisterSetting();
        CheckChannelBWAndSend();
        result = m_EtherQA.QA_StartRx();
    } else {
        if (m_Device.m_iDisSmoothing) {
            unsigned value = 0;
            this->PLOX_MacRegReadAuto(0x14408, &value);
            this->PLOX_MacRegWriteAuto(0x14408, value | 0x80000000u);
        }
        if (route == EZvbRoute::Unified) {
            result = m_EtherQA.QA_StartRx();
        } else {
            ExternalRegisterSetting();
            t.m_bRxRunning = 0;
            DriverRxToggle(1);
        }
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_StopRx()
{
    static const char* const kName = "ULMAX::PLOX_StopRx";
    PrintMessage(3, "==> %s\n", kName);
    const EZvbRoute route = Route(kQaCommand);
    if (route == EZvbRoute::Closed)
        return 0;
    SZvbTestSettings& t = Test();
    int result = 1;
    if (route != EZvbRoute::Driver) {
        t.m_bRxRunning = 0;
        result = m_EtherQA.QA_StopRx();
    } else if (t.m_bRxRunning) {
        DriverRxToggle(0);
    } else {
        PrintMessage(3, "already stop, return\n\n");
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::RunSwitch(const char* name, int (EtherQAFunction::*qa)(), int SZvbTestSettings::*flag, int flagValue,
                     const std::function<int()>& driver)
{
    PrintMessage(3, "==> %s\n", name);
    const EZvbRoute route = Route(kQaCommand);
    if (route == EZvbRoute::Closed)
        return 0;
    int result = 1;
    if (route == EZvbRoute::Driver) {
        if (flag)
            Test().*flag = flagValue;
        result = driver();
    } else {
        if (flag)
            Test().*flag = flagValue;
        result = (m_EtherQA.*qa)();
    }
    PrintMessage(3, "<== %s ret %d\n", name, result);
    return result;
}

int ULMAX::PLOX_StartTxCarrier()
{
    return RunSwitch("ULMAX::PLOX_StartTxCarrier", &EtherQAFunction::QA_StartTxCarrier,
                     &SZvbTestSettings::m_bCarrierRunning, 1, [this] {
                         m_Device.StartTone(m_Device.m_TxPath == 2 ? 3 : 1);  // two 5 MHz tones on the path
                         return 1;
                     });
}

int ULMAX::PLOX_StopTxCarrier()
{
    return RunSwitch("ULMAX::PLOX_StopTxCarrier", &EtherQAFunction::QA_StopTxCarrier,
                     &SZvbTestSettings::m_bCarrierRunning, 0, [this] {
                         m_Device.StopTxCarrierBbp();
                         return 1;
                     });
}

int ULMAX::PLOX_StoptContiTx()
{
    return RunSwitch("ULMAX::PLOX_StoptContiTx", &EtherQAFunction::QA_StopContiTx, &SZvbTestSettings::m_bContiTxRunning,
                     0, [this] {
                         m_Device.StopContinusTx();
                         return 1;
                     });
}

int ULMAX::PLOX_StopContiTxTone()
{
    return RunSwitch("ULMAX::PLOX_StopContiTxTone", &EtherQAFunction::QA_StopContinuesTXTone, nullptr, 0,
                     [this] { return m_Device.StopContiTxTone(); });
}

int ULMAX::PLOX_StartContiTxTone(int iType)
{
    static const char* const kName = "ULMAX::PLOX_StartContiTxTone";
    PrintMessage(3, "==> %s %d\n", kName, iType);
    const EZvbRoute route = Route(kQaCommand);
    if (route == EZvbRoute::Closed)
        return 0;
    int result = 1;
    if (route == EZvbRoute::Ap) {
        const SZvbTestSettings& t = Test();
        m_EtherQA.QA_SetPrimaryBW(t.m_PrimaryBW);
        m_EtherQA.QA_SetSystemBW(t.CurrentSystemBW);
        m_EtherQA.QA_SetChannel(t.m_CurrentChannel);
    }
    if (route != EZvbRoute::Driver) {
        result = m_EtherQA.QA_ContinuesTXTone(iType);
    } else {
        m_Device.SetChannelByBW();
        m_Device.StartTone(iType);  // an unknown type does nothing
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_StartContiTxToneExt(unsigned char AntennaIdx, unsigned char ToneType, unsigned char ToneFreq,
                                    int iDCIOffset, int iDCOOffset)
{
    static const char* const kName = "ULMAX::PLOX_StartContiTxToneExt";
    PrintMessage(3, "==> %s %d %d %d %d %d\n", kName, AntennaIdx, ToneType, ToneFreq, iDCIOffset, iDCOOffset);
    const EZvbRoute route = Route(kApSetting);
    if (route == EZvbRoute::Closed)
        return 0;
    int result;
    if (route == EZvbRoute::Ap)
        result = SendWords(0x1600, {AntennaIdx, ToneType, ToneFreq, iDCIOffset, iDCOOffset});
    else
        result = m_Device.StartContiTxToneExt(1, AntennaIdx, ToneType, ToneFreq, iDCIOffset, iDCOOffset);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

// Two short bursts, then per chosen WF path: bit 31 of 0xD4 set and 0xD8 loaded from 0x410.
void ULMAX::NauvContinuousTxWarmUp(unsigned WFSelect)
{
    this->PLOX_StartTx(8, 1024);
    Wait(400);
    this->PLOX_StopTx();
    this->PLOX_StartTx(8, 1024);
    Wait(40);
    this->PLOX_StopTx();
    // 0: WF0, 1: WF1, 2: both. The chip has two paths, so larger selections stop after WF1
    // rather than running up to the selection.
    const unsigned last = std::min(WFSelect, 2u);
    unsigned wf = WFSelect < 2 ? WFSelect : 0;
    do {
        unsigned v = 0;
        this->PLOX_FWPacketCMD_AccessWF(0xD4, &v, 0, int(wf));
        v |= 0x80000000u;
        this->PLOX_FWPacketCMD_AccessWF(0xD4, &v, 1, int(wf));
        unsigned r = 0;
        this->PLOX_FWPacketCMD_AccessWF(0x410, &r, 0, int(wf));
        unsigned d8 = 0x8000u | ((r & 0xFFFFu) << 16) | ((r >> 4) & 0x7000u);
        this->PLOX_FWPacketCMD_AccessWF(0xD8, &d8, 1, int(wf));
    } while (++wf < last);
}

int ULMAX::PLOX_StartContinusTx(int Modulation, int BW, int pri_ch, int rate, unsigned int WFSelect)
{
    static const char* const kName = "ULMAX::PLOX_StartContinusTx";
    PrintMessage(3, "==> %s %d %d %d %d %u\n", kName, Modulation, BW, pri_ch, rate, WFSelect);
    const EZvbRoute route = Route(kQaCommand);
    if (route == EZvbRoute::Closed)
        return 0;
    int result;
    if (route == EZvbRoute::Ap) {
        const SZvbTestSettings& t = Test();
        m_EtherQA.QA_SetPrimaryBW(t.m_PrimaryBW);
        m_EtherQA.QA_SetSystemBW(t.CurrentSystemBW);
        m_EtherQA.QA_SetChannel(t.m_CurrentChannel);
    }
    if (route != EZvbRoute::Driver) {
        Test().m_bContiTxRunning = 1;
        result = m_EtherQA.QA_StartContinuesTXTest(Modulation, BW, pri_ch, rate, int(WFSelect));
    } else {
        m_Device.SetChannelByBW();
        if (IsChip(EZvbChipGroup::Nauv))
            NauvContinuousTxWarmUp(WFSelect);
        result = m_Device.StartContinusTx(1, Modulation, BW, pri_ch, rate, int(WFSelect));
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

bool ULMAX::SecurityFlagOfQa() const
{
    return m_Device.SecurityFlag != 0;
}
