// The device back-end's statistics and status getters, the EEPROM write path and the MAC
// set-up routines.
#include "wlan/device/DeviceSystem.h"

#include "wlan/engine/ULMAX.h"
#include "zvbdevice/ZvbDriverWire.h"

#include <cstring>

namespace {

using zvbdriver::LoadLe32;
using zvbdriver::StoreLe32;

constexpr int kDriverCommandCode = int(zvbdriver::kDriverCommand);

}  // namespace

namespace {

// One driver command whose reply words go to the outputs in order; a null output refuses the
// call before anything is sent. The payload buffer is cleared first.
int ReplyWords(DeviceSystem& device, ULMAX* engine, const char* name, int command, std::initializer_list<int*> outputs)
{
    for (int* out : outputs) {
        if (!out) {
            engine->PrintMessage(3, "%s input=NULL error!!!!!, return\n", name);
            return 0;
        }
    }
    std::uint8_t reply[16] = {};
    unsigned length = unsigned(4 * outputs.size());
    const int result = device.SendCMDToDriver(kDriverCommandCode, command, reply, &length);
    int i = 0;
    for (int* out : outputs)
        *out = int(LoadLe32(reply + 4 * i++));
    return result;
}

}  // namespace

int DeviceSystem::GetDriverRxCount(unsigned* out)
{
    return ReplyWords(*this, pEngine, "DeviceSystem::GetDriverRxCount", 26, {reinterpret_cast<int*>(out)});
}

int DeviceSystem::GetRCPI(int* rcpi0, int* rcpi1)
{
    return ReplyWords(*this, pEngine, "DeviceSystem::GetRCPI", 28, {rcpi0, rcpi1});
}

int DeviceSystem::GetFreqOffsetFromRX(int* out)
{
    return ReplyWords(*this, pEngine, "DeviceSystem::GetFreqOffsetFromRX", 29, {out});
}

int DeviceSystem::GetPhyMdrdy(int* cck, int* ofdm)
{
    return ReplyWords(*this, pEngine, "DeviceSystem::GetPhyMdrdy", 34, {ofdm, cck});
}

int DeviceSystem::GetFCSErr(int* cck, int* ofdm)
{
    return ReplyWords(*this, pEngine, "DeviceSystem::GetFCSErr", 35, {ofdm, cck});
}

int DeviceSystem::GetPD(int* cck, int* ofdm)
{
    return ReplyWords(*this, pEngine, "DeviceSystem::GetPD", 36, {ofdm, cck});
}

int DeviceSystem::GetCCK_SIG_SFD(int* sig, int* sfd)
{
    return ReplyWords(*this, pEngine, "DeviceSystem::GetCCK_SIG_SFD", 37, {sig, sfd});
}

int DeviceSystem::GetOFDMErr(int* sig, int* tag)
{
    return ReplyWords(*this, pEngine, "DeviceSystem::GetOFDMErr", 38, {sig, tag});
}

int DeviceSystem::GetRSSI0(int* wb0, int* ib0, int* wb1, int* ib1)
{
    return ReplyWords(*this, pEngine, "DeviceSystem::GetRSSI0", 39, {wb0, ib0, wb1, ib1});
}

int DeviceSystem::GetRSSIFromRX(int* rssi0, int* rssi1)
{
    return ReplyWords(*this, pEngine, "DeviceSystem::GetRSSIFromRX", 45, {rssi0, rssi1});
}

int DeviceSystem::GetRxSNR(int* snr0, int* snr1)
{
    return ReplyWords(*this, pEngine, "DeviceSystem::GetRxSNR", 27, {snr0, snr1});
}

int DeviceSystem::GetTxTransmittedCount(unsigned* out)
{
    const int type = GetDeviceType();
    if (type != 0 && type != 1 && type != 3 && type != 4)
        return 0;
    return ReplyWords(*this, pEngine, "DeviceSystem::GetTxTransmittedCount", 32, {reinterpret_cast<int*>(out)});
}

int DeviceSystem::GetSecurityResult(int* out)
{
    return ReplyWords(*this, pEngine, "DeviceSystem::GetSecurityResult", 43, {out});
}

int DeviceSystem::GetThermalSensorValue(int* out)
{
    return ReplyWords(*this, pEngine, "DeviceSystem::GetThermalSensorValue", 72, {out});
}

int DeviceSystem::GetACIHit(int* out)
{
    return ReplyWords(*this, pEngine, "DeviceSystem::GetACIHit", 79, {out});
}

int DeviceSystem::GetFAGCRssiR0(int* inBand, int* wideBand)
{
    return ReplyWords(*this, pEngine, "DeviceSystem::GetFAGCRssiR0", 80, {inBand, wideBand});
}

int DeviceSystem::GetCollectRSSIAvg(int* count, void* values)
{
    static const char* const kName = "DeviceSystem::GetCollectRSSIAvg";
    if (!count || !values) {
        pEngine->PrintMessage(3, "%s input=NULL error!!!!!, return\n", kName);
        return 0;
    }
    std::uint8_t reply[256] = {};
    unsigned length = sizeof reply;
    const int result = SendCMDToDriver(kDriverCommandCode, 68, reply, &length);
    const unsigned n = std::min<unsigned>(length, sizeof reply);
    if (*count < int(n)) {
        pEngine->PrintMessage(3, "%s ipNum size %d, need %d error!!", kName, *count, int(n));
        *count = -1;
        return 0;
    }
    if (n > 4)
        std::memcpy(values, reply + 4, n - 4);
    *count = int(LoadLe32(reply));
    return result;
}

int DeviceSystem::GetRXMdrdy(unsigned* out)
{
    if (out)
        *out = m_RX_MdrdyCunCnt;
    return 1;
}

int DeviceSystem::GetRXOK_PER(int* rxOk, float* per)
{
    std::uint8_t word[4] = {};
    unsigned length = sizeof word;
    SendCMDToDriver(kDriverCommandCode, 33, word, &length);
    unsigned fcs = LoadLe32(word);
    if (IsFamily("Nauv"))
        fcs >>= 16;
    m_RX_FCSErrCnt += fcs;
    std::memset(word, 0, sizeof word);
    length = sizeof word;
    SendCMDToDriver(kDriverCommandCode, 20, word, &length);
    m_RX_MdrdyCunCnt += LoadLe32(word);
    // More FCS errors than frames seen would give a negative count: none are good then.
    const unsigned ok = m_RX_MdrdyCunCnt > m_RX_FCSErrCnt ? m_RX_MdrdyCunCnt - m_RX_FCSErrCnt : 0;
    if (rxOk)
        *rxOk = int(ok);
    if (per)
        *per = m_RX_FCSErrCnt && m_RX_MdrdyCunCnt ? float(m_RX_FCSErrCnt) / float(m_RX_MdrdyCunCnt) : 0.0f;
    pEngine->PrintMessage(3, "%s FCS total %u, MDRDY total %u\n", "DeviceSystem::GetRXOK_PER", m_RX_FCSErrCnt,
                          m_RX_MdrdyCunCnt);
    return 1;
}

int DeviceSystem::GetRxU2MData(int* out)
{
    if (GetDeviceType() == 2)
        return 1;
    float per = 0;
    return GetRXOK_PER(out, &per);
}

int DeviceSystem::GetHwCounter(unsigned* fcs, int* zero, float* zeroF, int* ofdmPD)
{
    if (fcs)
        *fcs = m_RX_FCSErrCnt;
    if (zero)
        *zero = 0;
    if (zeroF)
        *zeroF = 0.0f;
    int scratch = 0;
    return GetPD(&scratch, ofdmPD);
}

int DeviceSystem::RxControl(int action, int value, std::uint8_t* buffer, int size)
{
    return PcieRxControl(action, value, buffer, size);
}

int DeviceSystem::GetStatistics(std::uint8_t* buffer, int size)
{
    return RxControl(2, 0, buffer, size);
}

unsigned DeviceSystem::GetChipVersion()
{
    if (m_ChipVersion == 0) {
        unsigned value = 0;
        if (HwMemoryReadDwordAuto(0x4000, &value, 4))
            m_ChipVersion = value & 0xFFFF;
    }
    return m_ChipVersion;
}

int DeviceSystem::GetQDLowHignBound(int* low, int* high)
{
    switch (MuQDBW) {
    case 0:
        *low = -32, *high = 31;
        return 1;
    case 1:
        *low = -64, *high = 63;
        return 1;
    case 2:
    case 5:
    case 6:
        *low = -128, *high = 127;
        return 0;
    default:
        *low = -128, *high = 127;
        pEngine->PrintMessage(3, "==> %s Device.CurrentSystemBW not define in MU QD, BW %d\n",
                              "DeviceSystem::GetQDLowHignBound", CurrentSystemBW);
        return 1;
    }
}

int DeviceSystem::GetTXPower(unsigned* power0, unsigned* power1)
{
    static const char* const kName = "DeviceSystem::GetTXPower";
    if (IsFamily("Nauv")) {
        pEngine->PrintMessage(3, "%s Nauv_IC=%x, return FALSE\n", kName, m_ChipId);
        return 0;
    }
    if (!IsFamily("Lisk") && !IsFamily("Wemp"))
        return 1;
    std::uint8_t payload[16] = {};
    StoreLe32(payload, 1);
    StoreLe32(payload + 4, CurrentChannel);
    std::uint8_t answer[1024];
    const int result = FWPacketCMD(28, 0, payload, sizeof payload, answer);
    if (result) {
        const unsigned answerLength = unsigned(answer[0] | (answer[1] << 8));
        if (answerLength >= 4 && answerLength <= sizeof answer) {
            const std::uint8_t* last = answer + answerLength - 4;
            if (power0)
                *power0 = last[1];
            if (power1)
                *power1 = last[2];
        }
    }
    return result;
}

void DeviceSystem::GeteFuseSettings(std::uint8_t* out)
{
    if (!out)
        return;
    if (!(IsFamily("Nauv") || IsFamily("Kimb") || m_ChipId == 0)) {
        if (IsFamily("Lisk")) {
            unsigned address = 0, value = 0;
            if (GetTXPower(&address, &value))
                TxPowerInfo[2] = std::uint8_t(value);
        } else if (CurrentChannel == 0) {
            return;
        } else {
            RefreshChipSettingsFromEngine();
        }
    }
    std::memcpy(out, TxPowerInfo, sizeof TxPowerInfo);
}

// The families that report their TX power, frequency offset and TSSI switch through the
// engine's commands: path 0 always, the second band when the band mode is dual.
void DeviceSystem::RefreshChipSettingsFromEngine()
{
    int power0 = 0, power1 = 0, start = 0;
    pEngine->PLOX_GetTxPower(CurrentChannel, 0, &power0, &power1, &start, 0);
    TxPowerInfo[2] = std::uint8_t(power0);
    int bandType = 0;
    const bool dualBand = pEngine->PLOX_GetBandMode(&bandType, 0) == 2;
    if (dualBand) {
        pEngine->PLOX_GetTxPower(CurrentChannel, 1, &power0, &power1, &start, 0);
        TxPowerInfo[9] = std::uint8_t(power0);
    }
    unsigned offset = 0;
    int path = 0;
    pEngine->PLOX_GetFreqOffset(&offset, &path, 0, 0);
    TxPowerInfo[4] = std::uint8_t(offset);
    TxPowerInfo[5] = std::uint8_t(offset >> 8);
    if (dualBand) {
        path = 1;
        pEngine->PLOX_GetFreqOffset(&offset, &path, 0, 0);
        TxPowerInfo[10] = std::uint8_t(offset);
    }
    int tssi = 0;
    pEngine->PLOX_GetCfgOnOff(0, m_iChannelBand, &tssi, 0, 0, 0);
    TxPowerInfo[6] = std::uint8_t(tssi);
}

// ---- the host-interface loop-back test ---------------------------------------------------------

int DeviceSystem::HIFTestGetStatus(unsigned* o1, unsigned* o2, unsigned* o3, unsigned* o4, unsigned* o5, unsigned* o6)
{
    std::uint8_t reply[28] = {};
    unsigned length = sizeof reply;
    if (!SendCMDToDriver(kDriverCommandCode, 61, reply, &length)) {
        pEngine->PrintMessage(3, "%s SendCMDToDriver fail\n", "DeviceSystem::HIFTestGetStatus");
        return 2;
    }
    unsigned* outs[] = {o1, o2, o3, o4, o5, o6};
    for (int i = 0; i < 6; ++i)
        if (outs[i])
            *outs[i] = LoadLe32(reply + 4 * (i + 1));
    return int(LoadLe32(reply));
}

int DeviceSystem::HIFTestGetTxRxData(std::uint8_t* tx, int* txLength, std::uint8_t* rx, int* rxLength)
{
    static const char* const kName = "DeviceSystem::HIFTestGetTxRxData";
    int result = 1;
    struct SPart
    {
        std::uint8_t which;
        std::uint8_t* data;
        int* length;
    } parts[] = {{1, tx, txLength}, {0, rx, rxLength}};
    for (SPart& part : parts) {
        std::vector<std::uint8_t> buffer(8192, 0);
        buffer[0] = part.which;
        unsigned length = unsigned(buffer.size());
        if (!SendCMDToDriver(kDriverCommandCode, 63, buffer.data(), &length)) {
            pEngine->PrintMessage(3, "%s SendCMDToDriver fail\n", kName);
            result = 0;
            continue;
        }
        const int n = int(std::min<unsigned>(length, unsigned(buffer.size())));
        if (!part.data || !part.length) {
            result = 0;
            continue;
        }
        if (*part.length >= n) {
            std::memcpy(part.data, buffer.data(), std::size_t(n));
        } else {
            if (*part.length > 0)
                std::memcpy(part.data, buffer.data(), std::size_t(*part.length));
            pEngine->PrintMessage(3, "%s TX input buffer size is too small warning\n", kName);
            result = 0;
        }
        *part.length = n;
    }
    return result;
}

namespace {

int SendHifData(DeviceSystem& device, int command, const std::uint8_t* bytes, int n)
{
    if (n < 0 || (n > 0 && !bytes) || unsigned(n) + 4 > DeviceSystem::kDriverBufferSize - 4)
        return 0;
    std::vector<std::uint8_t> payload(4 + std::size_t(n), 0);
    StoreLe32(payload.data(), std::uint32_t(n));
    if (n)
        std::memcpy(payload.data() + 4, bytes, std::size_t(n));
    unsigned length = unsigned(payload.size());
    return device.SendCMDToDriver(kDriverCommandCode, command, payload.data(), &length);
}

}  // namespace

int DeviceSystem::HIFTestSetRxData(const std::uint8_t* bytes, int n)
{
    return SendHifData(*this, 62, bytes, n);
}

int DeviceSystem::HIFTestSetTxData(const std::uint8_t* bytes, int n)
{
    SendHifData(*this, 64, bytes, n);
    return 1;
}

// ---- EEPROM writes ------------------------------------------------------------------------------

void DeviceSystem::HwEeWrite(unsigned offset, const std::uint8_t* data, int length)
{
    static const char* const kName = "DeviceSystem::HwEeWrite";
    if (!DrvAvail) {
        if (!ATE_Mode && !SLT_Mode)
            pEngine->PrintMessage(1, "No Device!\n");
        return;
    }
    if (!data || length <= 0)
        return;
    if (g_EEPROMBufferMode) {
        if (offset >= sizeof EEPROMBuffer || unsigned(length) > sizeof EEPROMBuffer - offset) {
            pEngine->PrintMessage(3, "Error %s: offset 0x%X length %d. Should be within %d ~ %u\n", kName, offset,
                                  length, 0, unsigned(sizeof EEPROMBuffer));
            return;
        }
        std::memcpy(EEPROMBuffer + offset, data, std::size_t(length));
        return;
    }
    if (g_EFuseMode) {
        std::uint16_t words[8] = {};
        const int n = std::min(length, 16);
        std::memcpy(words, data, std::size_t(n));
        eFuseWriteRegisters(offset, unsigned(n), words);
        return;
    }
    std::uint8_t word[2] = {data[0], std::uint8_t(length > 1 ? data[1] : 0)};
    if (!FWPacketCMD_AccessEEPROM(offset, word, 1, 2) && !ATE_Mode && !SLT_Mode)
        pEngine->PrintMessage(1, "DeviceIoControl failed!  Error = %d\n", 0);
}

// ---- MAC set-up ---------------------------------------------------------------------------------

int DeviceSystem::AsicSetBW(int bw)
{
    unsigned value = 0;
    HwMemoryReadDwordAuto(0x212EC, &value, 4);
    value &= ~0xCu;
    if (bw == 1)
        value |= 0x4;
    else if (bw == 2)
        value |= 0x8;
    HwMemoryWriteDwordAuto(0x212EC, value, 4);
    return 1;
}

int DeviceSystem::AsicSetBssid(const unsigned char* m)
{
    pEngine->PrintMessage(3, "%s --> Set BSSID=%02x:%02x:%02x:%02x:%02x:%02x\n", "DeviceSystem::AsicSetBssid", m[0], m[1],
                          m[2], m[3], m[4], m[5]);
    HwMemoryWriteDwordAuto(0x21804, unsigned(m[0]) | (unsigned(m[1]) << 8) | (unsigned(m[2]) << 16) | (unsigned(m[3]) << 24), 4);
    HwMemoryWriteDwordAuto(0x21808, unsigned(m[4]) | (unsigned(m[5]) << 8) | 0x10000u, 4);
    return 1;
}

int DeviceSystem::AsicSetDevMac(const unsigned char* m)
{
    std::memcpy(MacAddress[1], m, 6);
    HwMemoryWriteDwordAuto(0x21824, unsigned(m[0]) | (unsigned(m[1]) << 8) | (unsigned(m[2]) << 16) | (unsigned(m[3]) << 24), 4);
    HwMemoryWriteDwordAuto(0x21828, unsigned(m[4]) | (unsigned(m[5]) << 8) | 0x10000u, 4);
    return 1;
}

int DeviceSystem::AsicSetRxStream(int n)
{
    unsigned value = 0;
    HwMemoryReadDwordAuto(0x21880, &value, 4);
    value &= ~(7u << 22);
    if (n == 1)
        value |= 1u << 22;
    else if (n == 2)
        value |= 3u << 22;
    else if (n == 3)
        value |= 7u << 22;
    HwMemoryWriteDwordAuto(0x21880, value, 4);
    return 1;
}

int DeviceSystem::AsicSetTxStream(int)
{
    unsigned value = 0;
    HwMemoryReadDwordAuto(0x21600, &value, 4);
    HwMemoryWriteDwordAuto(0x21600, (value & ~(3u << 16)) | (1u << 16), 4);
    return 1;
}

int DeviceSystem::AsicSetRxFlag()
{
    EnablePHYCounter();
    return 1;
}

int DeviceSystem::CheckChannelBWAndSend()
{
    if (m_iATE) {
        bool bandwidthSent = false;
        if (CurrentPrimaryBW != LastPrimaryBW) {
            pQA->QA_SetPrimaryBW(CurrentPrimaryBW);
            bandwidthSent = true;
        }
        if (CurrentSystemBW != LastSystemBW) {
            pQA->QA_SetSystemBW(CurrentSystemBW);
            bandwidthSent = true;
        }
        if (bandwidthSent || CurrentChannel != LastChannel)
            pQA->QA_SetChannel(CurrentChannel);
    } else {
        pQA->QA_SetPrimaryBW(CurrentPrimaryBW);
        pQA->QA_SetSystemBW(CurrentSystemBW);
        pQA->QA_SetChannel(CurrentChannel);
    }
    LastPrimaryBW = CurrentPrimaryBW;
    LastSystemBW = CurrentSystemBW;
    LastChannel = CurrentChannel;
    return 1;
}

void DeviceSystem::ExternalRegisterSetting()
{
    pEngine->PrintMessage(3, "%s-->\n", "DeviceSystem::ExternalRegisterSetting");
    pEngine->RunRegisterScript(ScriptFileName);
}

void DeviceSystem::AsicUpdateRxWCIDTable(int wcid, const unsigned char* mac)
{
    static const char* const kName = "DeviceSystem::AsicUpdateRxWCIDTable";
    pEngine->PrintMessage(3, "%s() --->  WCID=%d \n", kName, wcid);
    if (m_WtblLayout.count[0] == 0) {
        pEngine->PrintMessage(1, "%s():PSE not init yet!\n", kName);
        return;
    }
    const int entry = wcid >= 0 && wcid < m_WtblLayout.count[0] ? wcid : 0;
    SWtblEntryInfo info {};
    if (!WTBLGetEntry234(std::uint16_t(entry), &info)) {
        pEngine->PrintMessage(1, "%s():Cannot found WTBL2/3/4 for WCID(%d)\n", kName, wcid);
        return;
    }
    unsigned w[5] = {};
    w[0] = 1u << 31;
    if (entry == 0)
        w[0] |= 0x0Eu << 16;
    else
        pEngine->PrintMessage(1, "%s():unicast no implement yet!\n", kName);
    w[0] |= unsigned(mac[4]) | (unsigned(mac[5]) << 8);
    w[1] = unsigned(mac[0]) | (unsigned(mac[1]) << 8) | (unsigned(mac[2]) << 16) | (unsigned(mac[3]) << 24);
    w[3] = (info.fid[1] & 0x7FFu) | ((info.pageIndex[1] & 0x1Fu) << 11) | ((info.fid[3] & 0x7FFu) << 16);
    w[4] = (info.fid[2] & 0x7FFu) | ((info.pageIndex[2] & 0x1Fu) << 11) | ((info.pageIndex[3] & 0x3Fu) << 16);
    for (unsigned i = 0; i < 5; ++i) {
        pEngine->PrintMessage(3, "%s(%d):Write WTBL 1 Addr:0x%x, Value:0x%x\n", kName, entry, info.address[0] + 4 * i, w[i]);
        HwMemoryWriteDwordAuto(info.address[0] + 4 * i, w[i], 4);
    }
}

void DeviceSystem::Patch()
{
    pEngine->PrintMessage(3, "%s -->\n", "DeviceSystem::Patch");
    HwMemoryWriteDwordAuto(0x2D004, 0x1FF, 4);
    pEngine->PrintMessage(3, "%s <--\n", "DeviceSystem::Patch");
}

void DeviceSystem::SetPcieRemap()
{
    if (GetDeviceType() != 0)
        return;
    HwMemoryWriteDwordAuto(0x40000, 0xA5000000u, 4);
    HwMemoryWriteDwordAuto(0x40000, 0x80080000u, 4);
}

int DeviceSystem::ReadChannelGroupByte()
{
    const unsigned address = CurrentChannel < m_ChannelGroupBoundary[0]   ? 68
                             : CurrentChannel < m_ChannelGroupBoundary[1] ? 72
                                                                          : 76;
    std::uint8_t word[2] = {};
    HwEeRead(address, word, 2);
    return word[1];
}

unsigned DeviceSystem::CompensateTxPowerByTemp(unsigned powerWord)
{
    if (CurrentSystemBW == 0)
        return powerWord;
    const std::uint8_t compensation =
        IsHighBandChannel() ? EEPROMBuffer[CurrentSystemBW == 2 ? 82 : 81] : EEPROMBuffer[80];
    if (!(compensation & 0x80) || compensation == 0xFF)
        return powerWord;
    const int step = std::min(compensation & 0x3F, 8);
    int power = int(powerWord & 0x3F);
    if (compensation & 0x40)
        power = power + step < 32 ? power + step : 31;
    else
        power = power - step >= -32 ? power - step : 32;
    return (powerWord & ~0x3Fu) | (unsigned(power) & 0x3Fu);
}
