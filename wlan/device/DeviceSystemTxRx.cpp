// The device back-end's driver-level TX and RX: the test frame and its descriptor, TX and RX
// toggles, channel switch, TX power, tones, RX path and the RX MAC.
#include "wlan/device/DeviceSystem.h"

#include "wlan/engine/ULMAX.h"
#include "zvbdevice/ZvbDriverWire.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using zvbdriver::LoadLe32;
using zvbdriver::StoreLe32;

constexpr unsigned kMaxFilledPayload = 4000;
constexpr unsigned kTxdSize = 32;
constexpr unsigned kRingSlots = 8;

void SetBits(std::uint32_t& word, int first, int count, std::uint32_t value)
{
    const std::uint32_t mask = (count >= 32 ? 0xFFFFFFFFu : ((1u << count) - 1u)) << first;
    word = (word & ~mask) | ((value << first) & mask);
}

}  // namespace

bool DeviceSystem::IsPcieNauv() const
{
    return GetDeviceType() == 0 && IsFamily("Nauv");
}

int DeviceSystem::AsicSetMacTxRx(int which, int enable)
{
    const unsigned mask = which == 1 ? 0x100u : which == 2 ? 0x200u : which == 3 ? 0x300u : 0u;
    unsigned value = 0;
    HwMemoryReadDwordAuto(0x21480, &value, 4);
    if (enable & 0xFF) {
        HwMemoryWriteDwordAuto(0x21480, value & ~mask, 4);
        HwMemoryReadDwordAuto(0x21500, &value, 4);
        HwMemoryWriteDwordAuto(0x21500, 0xFFFFFFFFu, 4);
        HwMemoryReadDwordAuto(0x21470, &value, 4);
        HwMemoryWriteDwordAuto(0x21470, (value & ~0x1FFu) | 0x191u, 4);
    } else {
        HwMemoryWriteDwordAuto(0x21480, value | mask, 4);
    }
    return 1;
}

void DeviceSystem::EnablePHYCounter()
{
    unsigned value = 0;
    HwMemoryReadDwordAuto(0x14108, &value, 4);
    HwMemoryWriteDwordAuto(0x14108, value | 0x80u, 4);
}

void DeviceSystem::ResetWFPHYCounter()
{
    unsigned value = 0;
    HwMemoryReadDwordAuto(0x14108, &value, 4);
    HwMemoryWriteDwordAuto(0x14108, value | 0x40u, 4);
    HwMemoryWriteDwordAuto(0x14108, value & ~0x40u, 4);
    HwMemoryWriteDwordAuto(0x14108, (value & ~0x40u) | 0x80u, 4);
}

// ---- the descriptor rings and the TX buffer ---------------------------------------------------

void DeviceSystem::KickRingTXAction(int action, int frameType, int repeat, int maxLength, int minLength, int ringType)
{
    std::uint8_t record[24];
    StoreLe32(record, std::uint32_t(action));
    StoreLe32(record + 4, std::uint32_t(frameType));
    StoreLe32(record + 8, std::uint32_t(repeat));
    StoreLe32(record + 12, std::uint32_t(maxLength));
    StoreLe32(record + 16, std::uint32_t(minLength));
    StoreLe32(record + 20, std::uint32_t(ringType + 1));
    std::vector<std::uint8_t> out;
    Control(zvbdriver::kRingKick, record, sizeof record, 0, out);
}

void DeviceSystem::LoadDescriptor(int ringType, int ringIndex, const std::uint8_t* descriptor, int length)
{
    if (length < 0 || length > 112) {
        pEngine->PrintMessage(3, "Error %s: descriptor length %d. Should be within %d ~ %d\n",
                              "DeviceSystem::LoadDescriptor", length, 0, 112);
        return;
    }
    std::uint8_t input[132] = {};
    StoreLe32(input, std::uint32_t(ringIndex));
    StoreLe32(input + 4, std::uint32_t(length));
    StoreLe32(input + 8, std::uint32_t(ringType));
    std::memcpy(input + 12, descriptor, std::size_t(length));
    std::vector<std::uint8_t> out;
    Control(zvbdriver::kRingDescriptor, input, sizeof input, 0, out);
}

void DeviceSystem::LoadTxBuffer(int ringType, int ringIndex, const std::uint8_t* bytes, int length, int flag)
{
    // The driver's slot holds 8192 bytes.
    if (length < 0 || length > 8192) {
        pEngine->PrintMessage(3, "Error %s: frame length %d. Should be within %d ~ %d\n", "DeviceSystem::LoadTxBuffer",
                              length, 0, 8192);
        return;
    }
    std::vector<std::uint8_t> input(8212, 0);
    StoreLe32(input.data(), std::uint32_t(flag));
    StoreLe32(input.data() + 8, std::uint32_t(ringIndex));
    StoreLe32(input.data() + 12, std::uint32_t(length));
    StoreLe32(input.data() + 16, std::uint32_t(ringType));
    std::memcpy(input.data() + 20, bytes, std::size_t(length));
    std::vector<std::uint8_t> out;
    Control(zvbdriver::kRingBuffer, input.data(), std::uint32_t(input.size()), 0, out);
}

int DeviceSystem::PcieRxControl(int first, int second, std::uint8_t* out, int outSize)
{
    std::uint8_t input[20] = {};
    StoreLe32(input, std::uint32_t(first));
    StoreLe32(input + 4, std::uint32_t(second));
    std::vector<std::uint8_t> reply;
    const unsigned capacity = out && outSize > 0 ? unsigned(outSize) : 0;
    if (!Control(zvbdriver::kRxControl, input, sizeof input, capacity, reply)) {
        AskContinue("DeviceIoControl write failed!");
        return 0;
    }
    if (capacity && !reply.empty())
        std::memcpy(out, reply.data(), std::min<std::size_t>(reply.size(), capacity));
    return 1;
}

// ---- the test frame -------------------------------------------------------------------------

void DeviceSystem::TrInitTXWI(std::uint8_t* txd, unsigned packetSize)
{
    std::uint32_t w[8] = {};
    SetBits(w[0], 0, 16, packetSize + kTxdSize);
    SetBits(w[0], 27, 4, unsigned(m_CurrentTxQueue) & 0xF);
    SetBits(w[0], 31, 1, m_LoopbackMode ? 1 : 0);
    SetBits(w[1], 8, 5, 12);
    SetBits(w[1], 13, 2, 2);
    SetBits(w[1], 15, 1, 1);
    SetBits(w[1], 23, 1, SecurityFlag ? 1 : 0);
    w[2] |= (1u << 10) | (1u << 29) | (1u << 31);
    unsigned tmr = 0;
    HwMemoryReadDwordAuto(0x218E0, &tmr, 4);
    if ((tmr & 0x80000000u) && !(w[1] & (1u << 19)))
        w[2] |= 1u << 30;
    SetBits(w[3], 11, 5, 0x1F);
    w[5] |= (1u << 8) | (1u << 12);
    static const int kPacketBw[] = {4, 5, 6, 0, 0, 7, 7};
    if (CurrentPerPktBW < 7)
        SetBits(w[6], 8, 3, unsigned(kPacketBw[CurrentPerPktBW]));
    SetBits(w[6], 11, 1, m_TxPath == 1 || m_TxPath == 2 ? 0 : 1);
    SetBits(w[6], 12, 3, m_TxPath == 2 ? 2 : 0);
    SetBits(w[6], 16, 1, m_CurrentETXBFEnable ? 1 : 0);
    SetBits(w[6], 17, 1, m_CurrentITXBFEnable ? 1 : 0);
    std::uint8_t rate = 0;
    CalTXDRate(m_Preamble, m_Rate, &rate);
    SetBits(w[6], 18, 6, rate);
    SetBits(w[6], 24, 3, m_Preamble);
    SetBits(w[6], 29, 1, m_STBC ? 1 : 0);
    SetBits(w[6], 30, 1, m_bLDPC ? 1 : 0);
    SetBits(w[6], 31, 1, m_ShortGI ? 1 : 0);
    for (int i = 0; i < 8; ++i)
        StoreLe32(txd + 4 * i, w[i]);
    if (m_ePA)
        SetePATxCr(m_TxPath);
}

int DeviceSystem::TrInitStartTx(unsigned* count, unsigned* length, const STxFrames& frames)
{
    static const char* const kName = "DeviceSystem::TrInitStartTx";
    *count = frames.PacketCount;
    const unsigned size = frames.PacketSize;
    *length = size;
    pEngine->PrintMessage(3, "%s PacketCount %u, PacketSize %u\n", kName, *count, size);
    for (const std::uint8_t* a : {frames.Addr1, frames.Addr2, frames.Addr3})
        pEngine->PrintMessage(3, "%s Addr %02X:%02X:%02X:%02X:%02X:%02X\n", kName, a[0], a[1], a[2], a[3], a[4], a[5]);
    std::vector<std::uint8_t> frame(kTxdSize + size + 24, 0);
    TrInitTXWI(frame.data(), size);
    // The descriptor's loopback bit comes from the request's control word.
    frame[3] = std::uint8_t((frame[3] & 0x7F) | ((frames.TxDescriptor[0] >> 24) & 0x80));
    *length += kTxdSize;
    std::uint8_t* h = frame.data() + kTxdSize;
    h[0] = frames.FrameControl[0];
    h[1] = std::uint8_t(frames.FrameControl[1] | (SecurityFlag ? 0x40 : 0));
    std::memcpy(h + 2, frames.Duration, 2);
    std::memcpy(h + 4, MacAddress[0], 6);
    unsigned at = 10;
    if (size >= at + 6) {
        std::memcpy(h + at, MacAddress[1], 6);
        at += 6;
    }
    if (size >= at + 6) {
        std::memcpy(h + at, MacAddress[2], 6);
        at += 6;
    }
    if (size >= at + 2)
        std::memcpy(h + at, frames.SequenceControl, 2);
    const unsigned payload = size > 24 ? size - 24 : 0;
    if (payload > kMaxFilledPayload) {
        pEngine->PrintMessage(3, "RemainLength> %d error don't fill pattern\n", int(kMaxFilledPayload));
    } else {
        std::uint8_t* p = h + 24;
        for (unsigned i = 0; i < payload; ++i) {
            if (frames.PayloadKind == 1) {
                p[i] = frames.Pattern[0];
            } else if (frames.PayloadKind == 2) {
                std::srand(unsigned(std::time(nullptr)) + i);
                p[i] = std::uint8_t(std::rand());
            } else {
                p[i] = frames.Pattern[i % sizeof frames.Pattern];
            }
        }
    }
    const unsigned frameLength = *length;
    const int ring = int(frames.RingNumber & 0xF);
    if (IsPcieNauv()) {
        const unsigned slots = *count == 0 ? kRingSlots : std::min(*count, kRingSlots);
        const std::uint32_t w1 = LoadLe32(frame.data() + 4);
        for (unsigned i = 0; i < slots; ++i) {
            unsigned pointer = 0;
            HwMemoryReadDwordAuto(0x4308 + 16 * unsigned(ring), &pointer, 4);
            const int slot = int((pointer + i) % kRingSlots);
            std::uint32_t d[4] = {};
            SetBits(d[1], 16, 14, frameLength + (((w1 >> 16) & 7) ? ((w1 >> 16) & 3) : 0));
            d[1] |= 1u << 30;
            SetBits(d[3], 0, 16, frameLength);
            d[3] |= (1u << 19) | (1u << 26);
            std::uint8_t descriptor[16];
            for (int k = 0; k < 4; ++k)
                StoreLe32(descriptor + 4 * k, d[k]);
            LoadDescriptor(ring, slot, descriptor, sizeof descriptor);
            LoadTxBuffer(ring, slot, frame.data(), int(frameLength), 0);
        }
    } else {
        std::fill(TxBuffer.begin(), TxBuffer.end(), 0);
        std::memcpy(TxBuffer.data() + 4, frame.data(), frameLength);
    }
    return 20;
}

void DeviceSystem::OnBtnTrStartTx(const STxFrames& request)
{
    static const char* const kName = "DeviceSystem::OnBtnTrStartTx";
    STxFrames frames = request;
    pEngine->PrintMessage(3, "%s iRingNumber = %u\n", kName, frames.RingNumber);
    frames.TxDescriptor[0] = (frames.TxDescriptor[0] & 0x7FFFFFFFu) | (m_LoopbackMode ? 0x80000000u : 0u);
    std::fill(TxBuffer.begin(), TxBuffer.end(), 0xAA);
    auto jumpWorkaround = [&](unsigned set) {
        pEngine->PrintMessage(3, "%s m_iTXJumpWorkaround = %d, set jump workaround \n", kName, m_iTXJumpWorkaround);
        for (int wf = 0; wf < 2; ++wf) {
            unsigned value = 0;
            HwReadRF(wf, 0x44, &value);
            HwWriteRF(wf, 0x44, (value & 0xFFFFFFu) | set);
        }
    };
    if (m_bTxRunning) {
        m_bTxRunning = 0;
        if (IsPcieNauv())
            KickRingTXAction(0, 20, 0, 0, 0, 0);
        else
            KickTXAction(0, 20, 0, 0, TxBuffer.data(), 0);
        Sleep(200);
        if (m_iTXJumpWorkaround)
            jumpWorkaround(0x4000000u);
        return;
    }
    if (m_iTXJumpWorkaround)
        jumpWorkaround(0x84000000u);
    if (!m_LoopbackMode)
        SetChannelByBW();
    AsicSetMacTxRx(1, 1);
    m_bTxRunning = 1;
    unsigned count = 0, length = 0;
    const int frameType = TrInitStartTx(&count, &length, frames);
    pEngine->PrintMessage(3, "%s frametype = %d\n", kName, frameType);
    const int ringMask = 1 << (frames.RingNumber & 0xF);
    if (IsPcieNauv())
        KickRingTXAction(1, frameType, int(count), int(length), 0, ringMask);
    else
        KickTXAction(1, frameType, int(count), ringMask, TxBuffer.data(), int(length) + 4);
    Sleep(200);
}

// ---- RX ---------------------------------------------------------------------------------------

void DeviceSystem::OnBtnTrStartRx(int setChannel)
{
    std::vector<std::uint8_t> out;
    if (IsPcieNauv()) {
        RxOn = RxOn ? 0 : 1;
        m_bRxRunning = RxOn;
        if (RxOn && setChannel)
            SetChannelByBW();
        AsicSetMacTxRx(2, RxOn);
        PcieRxControl(RxOn ? 1 : 0, 0, nullptr, 0);
        return;
    }
    if (RxOn) {
        AsicSetMacTxRx(2, 0);
        RxOn = 0;
        m_bRxRunning = 0;
        Control(zvbdriver::kStopRx0, nullptr, 0, 0, out);
        return;
    }
    RxOn = 1;
    m_bRxRunning = 1;
    EnablePHYCounter();
    if (setChannel)
        SetChannelByBW();
    AsicSetMacTxRx(2, 1);
    const std::uint8_t zero[2] = {};
    Control(zvbdriver::kStartRx, zero, sizeof zero, 0, out);
}

void DeviceSystem::OnBtnTrResetCounter()
{
    ResetWFPHYCounter();
    m_RX_FCSErrCnt = m_RX_MdrdyCunCnt = 0;
    if (IsPcieNauv()) {
        std::uint8_t reply[512];
        PcieRxControl(3, 0, reply, sizeof reply);
        return;
    }
    std::vector<std::uint8_t> out;
    Control(zvbdriver::kResetCounters, nullptr, 0, 0, out);
}

void DeviceSystem::SetTxQueue(int ring)
{
    m_CurrentTxQueue = ring;
    const int type = GetDeviceType();
    if (type == 3)
        return;
    unsigned value = 0;
    HwMemoryReadDwordAuto(0x4594, &value, 4);
    if (type == 0) {
        if (ring >= 0 && ring <= 13)
            value = (value & ~0xFu) | unsigned(ring);
    } else if (type == 1 || type == 4) {
        static const unsigned kUsb[] = {8, 0, 1, 2, 3, 4};
        value = (value & ~0xFu) | (ring >= 0 && ring <= 5 ? kUsb[ring] : 0u);
    }
    HwMemoryWriteDwordAuto(0x4594, value, 4);
}

void DeviceSystem::SetTXRXLoopback()
{
    const int type = GetDeviceType();
    unsigned value = 0;
    if (m_LoopbackMode) {
        if (type == 1 || type == 3 || type == 4)
            OnBtnTrStartRx(0);
        OnBtnTrResetCounter();
        HwMemoryReadDwordAuto(0x4594, &value, 4);
        HwMemoryWriteDwordAuto(0x4594, value | 0x20u, 4);
        SetTxQueue(m_CurrentTxQueue);
    } else {
        HwMemoryReadDwordAuto(0x4594, &value, 4);
        HwMemoryWriteDwordAuto(0x4594, value & ~0x20u, 4);
    }
    if ((m_LoopbackMode != 0) != (RxOn != 0))
        OnBtnTrStartRx(0);
}

void DeviceSystem::SetSystemBWRegister()
{
    if (!IsFamily("Nauv") && !IsFamily("Lisk"))
        return;
    static const int kCode[] = {0, 1, 2, -1, -1, 3};
    if (CurrentSystemBW > 5 || kCode[CurrentSystemBW] < 0)
        return;
    unsigned value = 0;
    HwMemoryReadDwordAuto(0x212EC, &value, 4);
    HwMemoryWriteDwordAuto(0x212EC, (value & ~0xCu) | (unsigned(kCode[CurrentSystemBW]) << 2), 4);
}

// ---- channel --------------------------------------------------------------------------------

int DeviceSystem::CalCtrlChannel(int central, int position, int* primary)
{
    static const char* const kName = "DeviceSystem::CalCtrlChannel";
    int result = 1;
    switch (CurrentSystemBW) {
    case 1:
        if (position == 0)
            *primary = central < 3 ? 1 : central - 2;
        else if (position == 1)
            *primary = central + 2;
        break;
    case 2:
        *primary = central + 4 * position - 6;
        break;
    case 5:
        *primary = central + 4 * position - 14;
        break;
    default:
        pEngine->PrintMessage(3, "%s !!!! no support CurrentSystemBW\n", kName);
        result = 0;
    }
    pEngine->PrintMessage(3, "%s central %d, position %d, primary %d\n", kName, central, position, *primary);
    return result;
}

int DeviceSystem::CalTXDRate(int preamble, int rate, std::uint8_t* txdRate)
{
    static const char* const kName = "DeviceSystem::CalTXDRate";
    pEngine->PrintMessage(3, "%s Preamble %d, Rate %d\n", kName, preamble, rate);
    preamble &= 0xFF;
    if (preamble == 0) {
        static const int kCck[] = {0, 1, 2, 3, -1, -1, -1, -1, -1, 5, 6, 7};
        if (rate >= 0 && rate < 12 && kCck[rate] >= 0)
            *txdRate = std::uint8_t(kCck[rate]);
    } else if (preamble == 1) {
        static const std::uint8_t kOfdm[] = {11, 15, 10, 14, 9, 13, 8, 12};
        if (rate >= 0 && rate < 8)
            *txdRate = kOfdm[rate];
    } else if (preamble <= 4) {
        *txdRate = std::uint8_t(rate);
    } else {
        pEngine->PrintMessage(3, "%s return FALSE\n", kName);
        return 0;
    }
    pEngine->PrintMessage(3, "%s TXDRate %d\n", kName, *txdRate);
    return 1;
}

int DeviceSystem::SetChannelByBW()
{
    std::uint8_t request[36] = {};
    std::memset(request + 8, 0xFF, 21);
    int control = CurrentChannel;
    std::uint8_t code = 0;
    switch (CurrentSystemBW) {
    case 0: code = 0; break;
    case 1: code = 1; CalCtrlChannel(CurrentChannel, CurrentPrimaryBW, &control); break;
    case 2: code = 2; CalCtrlChannel(CurrentChannel, CurrentPrimaryBW, &control); break;
    case 5: code = 3; CalCtrlChannel(CurrentChannel, CurrentPrimaryBW, &control); break;
    case 3: code = 4; break;
    case 4: code = 5; break;
    default: break;
    }
    request[0] = std::uint8_t(control);
    request[1] = CurrentChannel;
    request[2] = code;
    request[5] = std::uint8_t(m_Reason);
    if (IsFamily("Nauv") || IsFamily("Lisk"))
        return SetChannelSwitch(request);
    return 1;
}

int DeviceSystem::SetChannelSwitch(const std::uint8_t* request)
{
    static const char* const kName = "DeviceSystem::SetChannelInfo";
    if (m_bLastChannelSwitch && std::memcmp(request, m_LastChannelSwitch, sizeof m_LastChannelSwitch) == 0) {
        pEngine->PrintMessage(3, "set parameter is the same\n");
        pEngine->PrintMessage(3, "%s return TRUE, don't set again\n", kName);
        return 1;
    }
    SetTxPower0(m_TxPower0, m_TxPower1);
    SetRxPath(0);
    std::memcpy(m_LastChannelSwitch, request, sizeof m_LastChannelSwitch);
    m_bLastChannelSwitch = 1;
    std::uint8_t answer[1024];
    const int result = FWPacketCMD(0x08, 1, request, 36, answer);
    pEngine->PrintMessage(3, "%s bRet = %d, 0:fail, 1:success<--\n", kName, result);
    SetRxPath(std::uint8_t(m_RxPath));
    const int type = GetDeviceType();
    if ((type == 1 || type == 4) && m_iTXRound) {
        OnBtnTrStartRx(0);
        Sleep(2000);
        OnBtnTrStartRx(0);
        OnBtnTrResetCounter();
    }
    return result;
}

int DeviceSystem::SetChannelRequest(const std::uint8_t* request16)
{
    static const char* const kName = "DeviceSystem::SetChannelInfo";
    if (m_bLastChannelRequest && std::memcmp(request16, m_LastChannelRequest, sizeof m_LastChannelRequest) == 0) {
        pEngine->PrintMessage(3, "set parameter is the same\n");
        pEngine->PrintMessage(3, "%s return TRUE, don't set again\n", kName);
        return 1;
    }
    std::memcpy(m_LastChannelRequest, request16, sizeof m_LastChannelRequest);
    m_bLastChannelRequest = 1;
    std::vector<std::uint8_t> packet(32 + 16, 0);
    FWPacketCMDInit(packet.data(), 0x20, 0, 1);
    packet[0] = std::uint8_t(packet.size());
    packet[1] = 0;
    std::memcpy(packet.data() + 32, request16, 16);
    packet[33] = m_chPacketCMDSeq;
    std::uint8_t descriptor[16] = {};
    StoreLe32(descriptor + 4, (std::uint32_t(packet.size()) << 16) | (1u << 30));
    SendFWCMDPacket(1, descriptor, packet.data());
    std::uint8_t answer[1024] = {};
    const int result = PacketCMDCheckIsSuccess(answer, sizeof answer);
    pEngine->PrintMessage(3, "%s bRet = %d, 0:fail, 1:success<--\n", kName, result);
    return result;
}

// ---- power, path and tones ------------------------------------------------------------------

int DeviceSystem::SetTxPower0(std::uint8_t power0, std::uint8_t power1)
{
    static const char* const kName = "DeviceSystem::SetTxPower0";
    m_TxPower0 = power0;
    m_TxPower1 = power1;
    if (IsFamily("Lisk") || IsFamily("Wemp"))
        return SetTxPower0_Lisk(power0);
    std::uint8_t payload[44] = {};
    payload[0] = CurrentChannel ? CurrentChannel : 1;
    payload[1] = EEPROMBuffer[0x37];
    payload[2] = EEPROMBuffer[0x36];
    payload[3] = power0;
    payload[4] = power1;
    std::memcpy(payload + 5, EEPROMBuffer + 0xA0, 14);
    payload[19] = EEPROMBuffer[0x50];
    const unsigned kBytes[] = {0x59, 0x5A, 0x5B, 0x5F, 0x60, 0x61};
    for (int i = 0; i < 6; ++i)
        payload[20 + i] = EEPROMBuffer[kBytes[i]];
    std::memcpy(payload + 26, EEPROMBuffer + 0xC6, 17);
    std::uint8_t answer[1024];
    const int result = FWPacketCMD(0x11, 1, payload, sizeof payload, answer);
    pEngine->PrintMessage(3, " %s bRet = %d <--\n", kName, result);
    return result;
}

int DeviceSystem::SetTxPower0_Lisk(std::uint8_t power0)
{
    static const char* const kName = "DeviceSystem::SetTxPower0_Lisk";
    unsigned address = 0, value = 0;
    const int got = GetTXPower(&address, &value);
    if (!got) {
        pEngine->PrintMessage(3, " %s bRet = %d ,GetTXPower return FALSE\n", kName, got);
        return 0;
    }
    std::uint8_t payload[228] = {};
    payload[0] = CurrentChannel ? CurrentChannel : 1;
    std::memcpy(payload + 4, EEPROMBuffer + 0x20, 224);
    // The reported address must lie inside the copied part of the image.
    if (address >= 0x20 && address <= 0xFF)
        payload[4 + address - 0x20] = power0;
    else
        pEngine->PrintMessage(3, "Error %s: EEPROM address 0x%X. Should be within 0x20 ~ 0xFF\n", kName, address);
    std::uint8_t answer[1024];
    const int result = FWPacketCMD(0x11, 1, payload, sizeof payload, answer);
    pEngine->PrintMessage(3, " %s bRet = %d <--\n", kName, result);
    return result;
}

namespace {

// The EEPROM bytes of a channel's TX power: base and delta of path 0 (path 1 adds pathOffset).
struct SChannelPowerGroup
{
    int last;         // the group's last channel
    unsigned base;    // path 0
    int split1, split2;
    unsigned delta;   // path 0, for channels up to split1; +1 up to split2; +2 above
    unsigned pathOffset;
};
const SChannelPowerGroup kChannelPowerGroups[] = {
    {14, 88, 5, 10, 89, 6},      {48, 105, 42, 999, 106, 30},  {64, 110, 56, 999, 111, 30},
    {114, 115, 104, 999, 116, 30}, {144, 120, 128, 999, 121, 30}, {255, 125, 156, 999, 126, 30},
};

}  // namespace

unsigned DeviceSystem::ReadChannelTxPower(int path)
{
    const int channel = CurrentChannel;
    const SChannelPowerGroup* g = &kChannelPowerGroups[0];
    for (const SChannelPowerGroup& group : kChannelPowerGroups) {
        g = &group;
        if (channel <= group.last)
            break;
    }
    const unsigned offset = path ? g->pathOffset : 0;
    const unsigned deltaAddress = g->delta + offset + (channel <= g->split1 ? 0 : channel <= g->split2 ? 1 : 2);
    std::uint8_t base[2] = {}, delta[2] = {};
    HwEeRead(g->base + offset, base, 2);
    HwEeRead(deltaAddress, delta, 2);
    int power = (delta[0] & 0x40) ? base[0] + (delta[0] & 0x3F) : base[0] - (delta[0] & 0x3F);
    if (power >= 64)
        power = 7;
    return unsigned(power) & 0x3Fu;
}

void DeviceSystem::ReadChannelTxPower0()
{
    m_TxPowerWord0 = (m_TxPowerWord0 & ~0x3Fu) | ReadChannelTxPower(0);
}

void DeviceSystem::ReadChannelTxPower1()
{
    m_TxPowerWord1 = (m_TxPowerWord1 & ~0x3F00u) | (ReadChannelTxPower(1) << 8);
}

void DeviceSystem::SetRxPath(std::uint8_t path)
{
    static const char* const kName = "DeviceSystem::SetRxPath";
    pEngine->PrintMessage(3, "%s() RxPath = %d\n", kName, path);
    unsigned value = 0, phy = 0;
    HwMemoryReadDwordAuto(0x21880, &value, 4);
    value = (value & ~0xC00000u) | 0x180000u;
    HwMemoryReadDwordAuto(0x106F8, &phy, 4);
    unsigned setting;
    switch (path) {
    case 0:
        pEngine->PrintMessage(3, "%s() All RX Path\n", kName);
        value |= 0xC00000u;
        setting = 0x4BA43;
        break;
    case 1:
        pEngine->PrintMessage(3, "%s() RX0 Path\n", kName);
        value |= 0x400000u;
        setting = 0x4BA43;
        break;
    case 2:
        pEngine->PrintMessage(3, "%s() RX1 Path\n", kName);
        value |= 0x800000u;
        setting = 0x5BA43;
        break;
    default:
        return;
    }
    HwMemoryWriteDwordAuto(0x21880, value, 4);
    if (phy != 0xBA43)
        HwMemoryWriteDwordAuto(0x106F8, setting, 4);
}

void DeviceSystem::StartTone(int type)
{
    static const char* const kName = "DeviceSystem::StartTone";
    struct STone
    {
        const char* trace;
        bool wf1;
        unsigned tone, dc, mode;
    };
    static const STone kTones[] = {
        {"%s WF0_TX_ONE_TONE_5M\n", false, 0xC100C, 0, 0x10122}, {"%s WF0_TX_TWO_TONE_5M\n", false, 0xC104C, 0, 0x10122},
        {"%s WF1_TX_ONE_TONE_5M\n", true, 0xC100C, 0, 0x10122},  {"%s WF1_TX_TWO_TONE_5M\n", true, 0xC104C, 0, 0x10122},
        {"%s WF0_TX_ONE_TONE_10M\n", false, 0xC101C, 0, 0x11122}, {"%s WF1_TX_ONE_TONE_10M\n", true, 0xC101C, 0, 0x11122},
        {"%s WF0_TX_ONE_TONE_DC\n", false, 0xC1048, 0x7000700, 0x10122},
        {"%s WF1_TX_ONE_TONE_DC\n", true, 0xC1048, 0x7000700, 0x10122},
    };
    if (type < 0 || type > 7)
        return;
    const STone& t = kTones[type];
    pEngine->PrintMessage(3, t.trace, kName);
    const unsigned block = t.wf1 ? 0x1000 : 0;
    HwMemoryWriteDwordAuto(0x10000, 0x21, 4);
    HwMemoryWriteDwordAuto(0x10004, 0x21, 4);
    HwMemoryWriteDwordAuto(0x10D00 + block, 0x274027, 4);
    HwMemoryWriteDwordAuto(0x10D04 + block, 0xC0000400u, 4);
    HwMemoryWriteDwordAuto(0x1420C + block, 0x80000008u, 4);
    HwMemoryWriteDwordAuto(0x14214 + block, 0x597, 4);
    HwMemoryWriteDwordAuto(0x14704, 0x10000000, 4);
    HwMemoryWriteDwordAuto(0x10D24 + block, 0x60000000, 4);
    HwMemoryWriteDwordAuto(0x10A08 + block, 0xF0000000u, 4);
    HwMemoryWriteDwordAuto(0x101A0, t.tone, 4);
    HwMemoryWriteDwordAuto(0x101A4, t.dc, 4);
    HwMemoryWriteDwordAuto(0x1020C, t.mode, 4);
    HwMemoryWriteDwordAuto(0x10A0C + block, 0xC0, 4);
}

void DeviceSystem::BbpRegAccess(int, unsigned, unsigned*) {}

void DeviceSystem::StopTxCarrierBbp()
{
    // Carrier off in register 96, then the TX path back to normal in register 16.
    unsigned value = 0;
    BbpRegAccess(0, 96, &value);
    value &= ~0x80u;
    BbpRegAccess(1, 96, &value);
    value = 0;
    BbpRegAccess(0, 16, &value);
    value &= ~0x03u;
    BbpRegAccess(1, 16, &value);
}

int DeviceSystem::StartContiTxToneExt(int start, int antenna, int toneType, int toneFrequency, int dcI, int dcQ)
{
    std::uint8_t payload[20] = {};
    payload[0] = 1;
    StoreLe32(payload + 4, start ? 3 : 4);
    payload[8] = std::uint8_t(antenna);
    payload[9] = std::uint8_t(toneType);
    payload[10] = std::uint8_t(toneFrequency);
    StoreLe32(payload + 12, std::uint32_t(dcI));
    StoreLe32(payload + 16, std::uint32_t(dcQ));
    FWPacketCMD(0x04, 1, payload, sizeof payload, nullptr);
    return 1;
}

int DeviceSystem::StopContiTxTone()
{
    if (!IsFamily("Nauv"))
        return StartContiTxToneExt(0, 0, 0, 0, 0, 0);
    static const unsigned kWf0[][2] = {
        {0x10D00, 0x80274027u}, {0x10D04, 0xC0000800u}, {0x1420C, 8}, {0x14214, 0x580}, {0x14704, 0},
        {0x10D24, 0},           {0x10A08, 0},           {0x101A0, 0}, {0x101A4, 0},     {0x1020C, 0},
        {0x10A0C, 0},           {0x1090C, 0x20300604}, {0x10000, 0x45}, {0x10004, 0x45},
    };
    static const unsigned kWf1[][2] = {
        {0x11D00, 0x80274027u}, {0x11D04, 0xC0000800u}, {0x1520C, 8}, {0x15214, 0x580}, {0x14704, 0},
        {0x11D24, 0},           {0x11A08, 0},           {0x101A0, 0}, {0x101A4, 0},     {0x1020C, 0},
        {0x11A0C, 0},           {0x1090C, 0x20300604},
    };
    for (const auto& w : kWf0)
        HwMemoryWriteDwordAuto(w[0], w[1], 4);
    for (const auto& w : kWf1)
        HwMemoryWriteDwordAuto(w[0], w[1], 4);
    HwWriteRF(0, 0x70, 0);
    HwWriteRF(1, 0x70, 0);
    HwMemoryWriteDwordAuto(0x10D24, 0, 4);
    HwMemoryWriteDwordAuto(0x11D24, 0, 4);
    return 1;
}

int DeviceSystem::StartContinusTx(int start, int modulation, int primaryBW, int primaryChannel, int rate, int wfSelect)
{
    if (IsFamily("Nauv")) {
        std::uint8_t words[24];
        const int values[] = {modulation, primaryBW, primaryChannel, rate, wfSelect, m_TxPower0};
        for (int i = 0; i < 6; ++i)
            StoreLe32(words + 4 * i, std::uint32_t(values[i]));
        unsigned length = sizeof words;
        return SendCMDToDriver(int(zvbdriver::kDriverCommand), 16, words, &length);
    }
    if (CalTestMode != 1)
        AskContinue("You aren't in test mode, please go into Test mode first.\nDo you want to continue?\n");
    std::uint8_t payload[20] = {};
    payload[0] = 1;
    StoreLe32(payload + 4, start ? 5 : 6);
    int control = CurrentChannel;
    if (primaryBW == 1 || primaryBW == 2)
        CalCtrlChannel(CurrentChannel, primaryBW, &control);
    payload[8] = std::uint8_t(control);
    payload[9] = CurrentChannel;
    payload[10] = std::uint8_t(primaryBW);
    payload[11] = std::uint8_t(wfSelect);
    std::uint8_t txd = 0;
    CalTXDRate(modulation, rate, &txd);
    const unsigned code = unsigned(modulation) * 64 + txd;
    payload[12] = std::uint8_t(code);
    payload[13] = std::uint8_t(code >> 8);
    FWPacketCMD(0x04, 1, payload, sizeof payload, nullptr);
    return 1;
}

int DeviceSystem::StopContinusTx()
{
    if (IsFamily("Nauv"))
        return SendCMDToDriver(int(zvbdriver::kDriverCommand), 17, nullptr, nullptr);
    return StartContinusTx(0, 0, 0, 0, 0, 0);
}

int DeviceSystem::SetTXTonePower(int dec0, int dec1)
{
    static const char* const kName = "DeviceSystem::SetTXTonePower";
    pEngine->PrintMessage(3, "%s dec0 = %d, dec1 = %d", kName, dec0, dec1);
    if (dec0 < 0 || dec0 > 15 || dec1 < -32 || dec1 > 31) {
        pEngine->PrintMessage(3, "%s dec value invalid", kName);
        pEngine->PrintMessage(3, "%s dec0 0~F, dec1 -32~31", kName);
        return 0;
    }
    int result;
    if (IsFamily("Nauv")) {
        const unsigned rf = (unsigned(dec0) << 20) | 0x4000000u;
        pEngine->PrintMessage(3, "%s RF 1db SetValue = 0x%x", kName, rf);
        HwWriteRF(0, 0x70, rf);
        HwWriteRF(1, 0x70, rf);
        const unsigned dc = 0x40000000u | ((unsigned(dec1) & 0x3Fu) << 20);
        pEngine->PrintMessage(3, "%s DC 0.25db SetValue = 0x%x\n", kName, dc);
        HwMemoryWriteDwordAuto(0x10D24, dc, 4);
        HwMemoryWriteDwordAuto(0x11D24, dc, 4);
        result = 1;
    } else if (m_TxPath == 0) {
        pEngine->PrintMessage(3, "%s Don't support all TX now\n", kName);
        return 0;
    } else {
        SetTXTonePowerGain(7, dec0);
        result = SetTXTonePowerGain(8, dec1);
    }
    pEngine->PrintMessage(3, "%s  bRet = %d  <--", kName, result);
    return result;
}

int DeviceSystem::SetTXTonePowerGain(int item, int value)
{
    std::uint8_t payload[20] = {};
    payload[0] = 1;
    StoreLe32(payload + 4, std::uint32_t(item));
    int path;
    switch (m_TxPath) {
    case 1: path = 0; break;
    case 2: path = 1; break;
    case 4: path = 2; break;
    default:
        path = m_TxPath - 1;
        pEngine->PrintMessage(3, "%s  CurrentTxPath = %d !!! <--", "DeviceSystem::SetTXTonePowerGain", m_TxPath);
    }
    payload[8] = std::uint8_t(path);
    payload[9] = std::uint8_t(value);
    std::uint8_t answer[1024];
    return FWPacketCMD(0x04, 1, payload, sizeof payload, answer);
}

void DeviceSystem::SetFreqOffset(int offset)
{
    std::uint8_t word[4];
    StoreLe32(word, std::uint32_t(offset & 0xFF));
    unsigned length = sizeof word;
    SendCMDToDriver(int(zvbdriver::kDriverCommand), 23, word, &length);
}

int DeviceSystem::SetTxIPG(int gap)
{
    std::uint8_t word[4];
    StoreLe32(word, std::uint32_t(gap));
    unsigned length = sizeof word;
    return SendCMDToDriver(int(zvbdriver::kDriverCommand), 22, word, &length);
}

int DeviceSystem::SetDestMAC(const unsigned char* a)
{
    std::memcpy(MacAddress[0], a, 6);
    HwMemoryWriteDwordAuto(0x28024, unsigned(a[0]) | (unsigned(a[1]) << 8) | (unsigned(a[2]) << 16) | (unsigned(a[3]) << 24), 4);
    unsigned value = 0;
    HwMemoryReadDwordAuto(0x28020, &value, 4);
    HwMemoryWriteDwordAuto(0x28020, (value & 0xFFFF0000u) | unsigned(a[4]) | (unsigned(a[5]) << 8), 4);
    return 1;
}

int DeviceSystem::SetRMacOff(int off)
{
    pEngine->PrintMessage(3, "%s isOff %d-->", "DeviceSystem::SetRMacOff", off);
    if (off) {
        HwMemoryReadDwordAuto(0x21800, &m_RMacSave[0], 4);
        for (unsigned i = 0; i < 10; ++i)
            HwMemoryReadDwordAuto(0x21824 + 4 * i, &m_RMacSave[1 + i], 4);
        HwMemoryWriteDwordAuto(0x21800, 0x1FEFFB, 4);
        for (unsigned i = 0; i < 9; ++i)
            HwMemoryWriteDwordAuto(0x21824 + 4 * i, 0, 4);
        HwMemoryWriteDwordAuto(0x21848, 0, 4);
    } else {
        HwMemoryWriteDwordAuto(0x21800, m_RMacSave[0], 4);
        for (unsigned i = 0; i < 9; ++i)
            HwMemoryWriteDwordAuto(0x21824 + 4 * i, m_RMacSave[1 + i], 4);
        HwMemoryWriteDwordAuto(0x21848, m_RMacSave[10], 4);
    }
    return 1;
}

void DeviceSystem::SetePATxCr(int path)
{
    static const char* const kName = "DeviceSystem::SetePATxCr";
    pEngine->PrintMessage(3, "%s ==> TXPath = %d\n", kName, path);
    pEngine->PrintMessage(3, "%s g_iDeviceType = %d, ePA = %d \n", kName, GetDeviceType(), m_ePA);
    if (!m_ePA) {
        pEngine->PrintMessage(3, "%s not PCIE and ePA\n", kName);
        return;
    }
    HwMemoryWriteDwordAuto(0x2500, 0x81060008u, 4);
    unsigned base = 0;
    HwMemoryReadDwordAuto(0x2500, &base, 4);
    const unsigned address = 0x81060008u - base + 0x40000u;
    unsigned original = 0;
    HwMemoryReadDwordAuto(address, &original, 4);
    const unsigned value = path == 2 ? 0x4856790u : 0x4852390u;
    HwMemoryWriteDwordAuto(address, value, 4);
    pEngine->PrintMessage(3, "%s org value = 0x%08x , set 0x%08x\n", kName, original, value);
}
