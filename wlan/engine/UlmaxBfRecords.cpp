// The firmware records of a beamforming link: BSS and device information, station records,
// the manual association and the sounding start. A nonzero flag fills one field, flag 0 sends.
#include "wlan/engine/ULMAX.h"

#include "wlan/engine/ZvbBfWorkArea.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool CopyMac(std::uint8_t* out, const unsigned char* mac)
{
    if (!mac)
        return false;
    std::memcpy(out, mac, 6);
    return true;
}

}  // namespace

int ULMAX::PLOX_BSSInfoUpdate(unsigned int functionFlag, unsigned int InData0, unsigned char* pMAC)
{
    static const char* const kName = "ULMAX::PLOX_BSSInfoUpdate";
    PrintMessage(3, "==> %s  functionFlag %u, InData0 %u\n", kName, functionFlag, InData0);
    SZvbBssInfoRecord& r = BfWork().bssInfo;
    switch (functionFlag) {
    case 0: return SendControlCommand(0x1531, &r, sizeof r, nullptr, nullptr);
    case 1: r.flag1Value.Set(InData0); break;
    case 3: r.flag3Value.Set(InData0); break;
    case 2:
        if (!CopyMac(r.bssid, pMAC))
            return 0;
        PrintMessage(3, "==> %s  BSSID %02X%02X%02X%02X%02X%02X\n", kName, r.bssid[0], r.bssid[1], r.bssid[2],
                     r.bssid[3], r.bssid[4], r.bssid[5]);
        break;
    default: PrintMessage(3, "==> %s  unknow functionFlag %u\n", kName, functionFlag); break;
    }
    return 1;
}

int ULMAX::PLOX_DevInfoUpdate(unsigned int functionFlag, unsigned int InData0, unsigned char* pMAC)
{
    static const char* const kName = "ULMAX::PLOX_DevInfoUpdate";
    PrintMessage(3, "==> %s  functionFlag %u, InData0 %u\n", kName, functionFlag, InData0);
    SZvbDevInfoRecord& r = BfWork().devInfo;
    switch (functionFlag) {
    case 0: return SendControlCommand(0x1532, &r, sizeof r, nullptr, nullptr);
    case 1:
        r.bssIndex.Set(InData0);
        PrintMessage(3, "==> User Set BssIdx 0x%04X\n", InData0);
        break;
    case 2:
        if (!CopyMac(r.mac, pMAC))
            return 0;
        PrintMessage(3, "==> %s DevMac %02X:%02X:%02X:%02X:%02X:%02X\n", kName, r.mac[0], r.mac[1], r.mac[2], r.mac[3],
                     r.mac[4], r.mac[5]);
        break;
    case 3:
        r.band.Set(InData0);
        PrintMessage(3, "==> User Set Band 0x%04X\n", InData0);
        break;
    default: PrintMessage(3, "==> %s unknow functionFlag %u\n", kName, functionFlag); break;
    }
    return 1;
}

int ULMAX::PLOX_StaRecCmmUpdate(unsigned int functionFlag, int InData0, unsigned char* a3)
{
    static const char* const kName = "ULMAX::PLOX_StaRecCmmUpdate";
    PrintMessage(3, "==> %s  functionFlag %u, InData0 %d\n", kName, functionFlag, InData0);
    SZvbStaRecCommon& r = BfWork().staRecCommon;
    switch (functionFlag) {
    case 0: return SendControlCommand(0x1552, &r, sizeof r, nullptr, nullptr);
    case 1: r.flag1Value.Set(std::uint32_t(InData0)); break;
    case 2: r.flag2Value.Set(std::uint32_t(InData0)); break;
    case 3: r.flag3Value.Set(std::uint32_t(InData0)); break;
    case 4:
        if (!CopyMac(r.mac, a3))
            return 0;
        PrintMessage(3, "==> %s  Mac %02x%02x%02x%02x%02x%02x\n", kName, r.mac[0], r.mac[1], r.mac[2], r.mac[3],
                     r.mac[4], r.mac[5]);
        break;
    default: break;
    }
    return 1;
}

int ULMAX::PLOX_StaRecBfUpdate(unsigned int functionFlag, int InData0, int InData1, int, int)
{
    static const char* const kName = "ULMAX::PLOX_StaRecBfUpdate";
    PrintMessage(3, "==> %s  functionFlag %u, InData0 %d, InData1 %d\n", kName, functionFlag, InData0, InData1);
    SZvbStaRecBf& r = BfWork().staRecBf;
    if (functionFlag == 0)
        return SendControlCommand(0x1553, &r, sizeof r, nullptr, nullptr);
    if (functionFlag <= 12) {
        r.words[functionFlag - 1].Set(std::uint32_t(InData0));
    } else if (functionFlag == 13 || functionFlag == 14) {
        r.words[functionFlag].Set(std::uint32_t(InData0));
    } else if (functionFlag <= 18) {
        const unsigned first = 15 + 2 * (functionFlag - 15);
        r.words[first].Set(std::uint32_t(InData0));
        r.words[first + 1].Set(std::uint32_t(InData1));
    } else if (functionFlag == 19) {
        r.words[12].Set(std::uint32_t(InData0));
    }
    return 1;
}

int ULMAX::PLOX_ManualAssociation(unsigned int functionFlag, int InData0, unsigned char* a3, int)
{
    static const char* const kName = "ULMAX::PLOX_ManualAssociation";
    SZvbBfWorkArea& w = BfWork();
    SZvbManualAssociation& r = w.association;
    const std::uint32_t v = std::uint32_t(InData0);
    switch (functionFlag) {
    case 0: return SendControlCommand(0x155A, &r, sizeof r, nullptr, nullptr);
    case 1: r.flag1Value.Set(v); break;
    case 2: r.flag2Value.Set(v); break;
    case 3: r.flag3Value.Set(v); break;
    case 4: r.flag4Value.Set(v); break;
    case 5: r.bandwidth.Set(v); break;
    case 6: r.flag6Value.Set(v); break;
    case 7: r.phyMode.Set(v); break;
    case 8: r.mcs.Set(v); break;
    case 10: r.flag10Value.Set(v); break;
    case 11: w.associationFlag11 = v; break;
    case 12: w.associationFlag12 = v; break;
    case 13: r.flag13Value.Set(v); break;
    case 9:
        if (!CopyMac(r.peerMac, a3))
            return 0;
        PrintMessage(3, "==> %s  functionFlag %u, input MAC %02X%02X%02X%02X%02X%02X \n", kName, functionFlag,
                     r.peerMac[0], r.peerMac[1], r.peerMac[2], r.peerMac[3], r.peerMac[4], r.peerMac[5]);
        break;
    default: PrintMessage(3, "==> %s  !! unknow functionFlag %u \n", kName, functionFlag); break;
    }
    return 1;
}

int ULMAX::PLOX_TXBFSoundingStart(unsigned int functionFlag, int InData0, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_TXBFSoundingStart";
    static const char* const kFields[9] = {"", "SndInterval", "Su_Mu", "MuNum", "WlanId0", "WlanId1", "WlanId2",
                                           "WlanId3", "Band"};
    SZvbBfWorkArea& w = BfWork();
    SZvbSoundingRecord& r = w.sounding;
    SZvbBe32* fields[9] = {nullptr, &r.interval, &r.suMu, &r.muNum, &r.wlanId[0], &r.wlanId[1], &r.wlanId[2],
                           &r.wlanId[3], &r.band};
    if (functionFlag == 0 || (functionFlag == 7 && m_BBFATEInit)) {
        if (functionFlag == 7) {
            r.wlanId[3].Set(std::uint32_t(InData0));
            PrintMessage(3, "==> %s  %s %d\n", kName, kFields[7], InData0);
        }
        const int sends = m_BBFATEInit ? 3 : 1;
        int result = 0;
        for (int i = 0; i < sends; ++i) {
            if (i > 0)
                m_Device.Sleep(1000);
            result = SendControlCommand(0x1556, &r, sizeof r, nullptr, nullptr);
        }
        return result;
    }
    if (functionFlag <= 8) {
        fields[functionFlag]->Set(std::uint32_t(InData0));
        PrintMessage(3, "==> %s  %s %d\n", kName, kFields[functionFlag], InData0);
    } else {
        PrintMessage(3, "==> %s  !! unknow functionFlag %u \n", kName, functionFlag);
    }
    return 1;
}

int ULMAX::PLOX_TXBFSoundingStop(int, int, int, int)
{
    PrintMessage(3, "==> %s\n", "ULMAX::PLOX_TXBFSoundingStop");
    return SendControlCommand(0x1557, nullptr, 0, nullptr, nullptr);
}

namespace {

// The implicit-beamforming commands: extension command 0x1600, first word the extension id.
int SendIbf(ULMAX& engine, std::initializer_list<std::uint32_t> words, void* reply, int* replyLength)
{
    std::vector<std::uint8_t> payload(words.size() * 4);
    std::size_t i = 0;
    for (std::uint32_t w : words)
        reinterpret_cast<SZvbBe32*>(payload.data() + 4 * i++)->Set(w);
    return engine.SendControlCommand(0x1600, payload.data(), int(payload.size()), reply, replyLength);
}

}  // namespace

int ULMAX::PLOX_iBFInit()
{
    PrintMessage(3, "==> %s\n", "ULMAX::PLOX_iBFInit");
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    return SendIbf(*this, {7}, nullptr, nullptr);
}

int ULMAX::PLOX_iBFSetValue(int Action, unsigned int SubAction, int Value)
{
    static const char* const kName = "ULMAX::PLOX_iBFSetValue";
    PrintMessage(3, "==> %s  Action %d, SubAction %d, Value %d\n", kName, Action, int(SubAction), Value);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    SZvbBfWorkArea& w = BfWork();
    if (SubAction >= 1 && SubAction <= 7) {
        w.ibfValues[SubAction - 1] = std::uint32_t(Value);
        // The list holds seven values: more stores than that never read past it.
        w.ibfStores = std::min(w.ibfStores + 1, 7);
        return 1;
    }
    if (SubAction != 0)
        return 1;
    std::uint32_t words[9] = {8, std::uint32_t(Action)};
    switch (Action) {
    case 1: case 3: case 4: case 5: case 6: case 7: case 8: case 15:
        words[2] = std::uint32_t(Value);
        break;
    default:
        for (int i = 0; i < w.ibfStores; ++i)
            words[2 + i] = w.ibfValues[i];
        break;
    }
    w.ibfStores = 0;
    std::uint8_t payload[36];
    for (int i = 0; i < 9; ++i)
        reinterpret_cast<SZvbBe32*>(payload + 4 * i)->Set(words[i]);
    return SendControlCommand(0x1600, payload, sizeof payload, nullptr, nullptr);
}

int ULMAX::PLOX_iBFGetStatus(int* a1, int* a2, int* a3, float* a4, int* a5)
{
    static const char* const kName = "ULMAX::PLOX_iBFGetStatus";
    PrintMessage(3, "==> %s\n", kName);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    std::int32_t reply[5] = {};
    int length = sizeof reply;
    const int result = SendIbf(*this, {9}, reply, &length);
    int* outs[5] = {a1, a2, a3, nullptr, a5};
    for (int i = 0; i < 5; ++i)
        if (outs[i])
            *outs[i] = reply[i];
    // The fourth output is declared float: it receives the word's bytes, as it always has.
    if (a4)
        std::memcpy(a4, &reply[3], 4);
    PrintMessage(3, "==> %s  pOutData0 %d,pOutData1 %d,pOutData2 %d,pOutDataRes3 %d,pOutDataRes4 %d\n", kName,
                 reply[0], reply[1], reply[2], reply[3], reply[4]);
    return result;
}

int ULMAX::PLOX_iBFChanProfUpdate(int PfmuID, int SubCarIdx, int Update, int H11, int H11Ang, int H21, int H21Ang,
                                  int H31, int H31Ang, int H41, int H41Ang, int, int)
{
    PrintMessage(3, "==> %s  PfmuID %d, SubCarIdx %d\n", "ULMAX::PLOX_iBFChanProfUpdate", PfmuID, SubCarIdx);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    const auto u = [](int v) { return std::uint32_t(v); };
    return SendIbf(*this, {10, u(PfmuID), u(SubCarIdx), u(Update), u(H11), u(H11Ang), u(H21), u(H21Ang), u(H31),
                           u(H31Ang), u(H41), u(H41Ang)},
                   nullptr, nullptr);
}

int ULMAX::PLOX_iBFProfileRead(int PfmuID, int SubCarIdx, int* a3, int* a4, int* a5, float* a6, int* a7, int* a8)
{
    static const char* const kName = "ULMAX::PLOX_iBFProfileRead";
    PrintMessage(3, "==> %s  PfmuID %d, SubCarIdx %d\n", kName, PfmuID, SubCarIdx);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    std::int32_t reply[18] = {};
    int length = sizeof reply;
    const int result = SendIbf(*this, {11, std::uint32_t(PfmuID), std::uint32_t(SubCarIdx)}, reply, &length);
    // Reply words: Phi1, Psi1, Phi2, Psi2, Phi3, Psi3; outputs Phi1, Phi2, Phi3, Psi1, Psi2, Psi3.
    if (a3)
        *a3 = reply[0];
    if (a4)
        *a4 = reply[2];
    if (a5)
        *a5 = reply[4];
    if (a6)
        std::memcpy(a6, &reply[1], 4);
    if (a7)
        *a7 = reply[3];
    if (a8)
        *a8 = reply[5];
    PrintMessage(3, "==> %s  pPhi1 %d,pPhi2 %d,pPhi3 %d,pPsi1 %d,pPsi2 %d,pPsi3 %d\n", kName, reply[0], reply[2],
                 reply[4], reply[1], reply[3], reply[5]);
    return result;
}

int ULMAX::PLOX_iBFChanAllProfUpdate(const void* a1, int DataLength)
{
    PrintMessage(3, "==> %s  DataLength %d\n", "ULMAX::PLOX_iBFChanAllProfUpdate", DataLength);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    // No words, or more than a command carries, are refused before any buffer is made.
    if (DataLength < 0 || DataLength > 2048 || (DataLength > 0 && !a1))
        return 0;
    std::vector<std::uint8_t> payload(4 + 4 * std::size_t(DataLength));
    reinterpret_cast<SZvbBe32*>(payload.data())->Set(12);
    const auto* words = static_cast<const std::uint8_t*>(a1);
    for (int i = 0; i < DataLength; ++i) {
        std::uint32_t v;
        std::memcpy(&v, words + 4 * i, 4);
        reinterpret_cast<SZvbBe32*>(payload.data() + 4 + 4 * i)->Set(v);
    }
    return SendControlCommand(0x1600, payload.data(), int(payload.size()), nullptr, nullptr);
}
