// The firmware records of a beamforming link: BSS and device information, station records,
// the manual association and the sounding start. A nonzero flag fills one field, flag 0 sends.
#include "wlan/engine/ULMAX.h"

#include "wlan/engine/ZvbBfWorkArea.h"

#include <cstring>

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
    if (functionFlag == 0 || (functionFlag == 7 && w.bfAteInit)) {
        if (functionFlag == 7) {
            r.wlanId[3].Set(std::uint32_t(InData0));
            PrintMessage(3, "==> %s  %s %d\n", kName, kFields[7], InData0);
        }
        const int sends = w.bfAteInit ? 3 : 1;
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
