// Beamforming ATE set-ups: the plain ones through the general TX/RX settings with two fixed
// addresses, the Korv ones through the link records; and the receive check against the golden
// device.
#include "wlan/engine/ULMAX.h"

#include "wlan/boundary/ZvbTypes.h"

#include <cstring>

namespace {

// Bandwidth code of the set-ups: 0, 1, 2 as given, anything else 3.
unsigned BwCode(unsigned bw)
{
    return bw <= 2 ? bw : 3;
}

// PHY mode 3 goes to the station beamforming record as 2.
unsigned RecordPhyMode(unsigned phyMode)
{
    return phyMode == 3 ? 2 : phyMode;
}

const unsigned char kMacFormee[6] = {0x22, 0x11, 0x11, 0x11, 0x11, 0x11};  // "221111111111"
const unsigned char kMacFormer[6] = {0x22, 0x22, 0x22, 0x22, 0x22, 0x22};  // "222222222222"

}  // namespace

int ULMAX::PlainBfAteSettings(const unsigned char* device, const unsigned char* dest, unsigned Channel,
                              unsigned PHYMode, unsigned MCS, unsigned BW)
{
    unsigned char own[6], peer[6];
    std::memcpy(own, device, 6);
    std::memcpy(peer, dest, 6);
    PLOX_SetDeviceMacAddr(own);
    PLOX_SetDestMacAddr(peer);
    PLOX_SetSystemBW(static_cast<unsigned char>(BW));
    PLOX_SetPerPktBW(static_cast<unsigned char>(BW));
    PLOX_SetPreamble(static_cast<unsigned char>(PHYMode));
    PLOX_SetRate(static_cast<unsigned char>(MCS));
    return PLOX_SetChannel(static_cast<unsigned char>(Channel));
}

int ULMAX::PLOX_eBFATEInitBeamFormee(unsigned short Channel, unsigned short PHYMode, unsigned short MCS,
                                     unsigned short BW, unsigned short nT, unsigned short nR, unsigned short TxCount)
{
    PrintMessage(3, "==> %s  Channel %d, PHYMode %d, MCS %d, BW %d, nT %d, nR %d, TxCount %d\n",
                 "ULMAX::PLOX_eBFATEInitBeamFormee", Channel, PHYMode, MCS, BW, nT, nR, TxCount);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    PlainBfAteSettings(kMacFormee, kMacFormer, Channel, PHYMode, MCS, BW);
    if (nT == 2)
        PLOX_SetRxPath(0);
    m_Device.SetChannelByBW();
    PLOX_ByPassMACCheckEnable(0);
    PLOX_StartTx(1, 1024);
    return m_Device.SetTXBFProfileAccess(1);
}

int ULMAX::PLOX_eBFATEInitBeamFormer(unsigned short Channel, unsigned short PHYMode, unsigned short MCS,
                                     unsigned short BW, unsigned short nT, unsigned short nR, unsigned short TxCount)
{
    PrintMessage(3, "==> %s  Channel %d, PHYMode %d, MCS %d, BW %d, nT %d, nR %d, TxCount %d\n",
                 "ULMAX::PLOX_eBFATEInitBeamFormer", Channel, PHYMode, MCS, BW, nT, nR, TxCount);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    PlainBfAteSettings(kMacFormer, kMacFormee, Channel, PHYMode, MCS, BW);
    if (nT == 2)
        PLOX_SetTxPath(0);
    unsigned zero = 0;
    PLOX_FWPacketCMD_AccessReg(0x60204804, &zero, 1);
    m_Device.SetChannelByBW();
    PLOX_ByPassMACCheckEnable(0);
    PLOX_StartTx(1, 1024);
    PLOX_SetTXeBFProc(1);
    PLOX_EnableETXBF(1);
    return PLOX_StartRx();
}

int ULMAX::PLOX_iBFATEInitBeamFormee(unsigned short Channel, unsigned short PHYMode, unsigned short MCS,
                                     unsigned short BW, unsigned short nT, unsigned short nR, unsigned short TxCount)
{
    PrintMessage(3, "==> %s  Channel %d, PHYMode %d, MCS %d, BW %d, nT %d, nR %d, TxCount %d\n",
                 "ULMAX::PLOX_iBFATEInitBeamFormee", Channel, PHYMode, MCS, BW, nT, nR, TxCount);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    int result = PlainBfAteSettings(kMacFormee, kMacFormer, Channel, PHYMode, MCS, BW);
    if (nR == 2) {
        PLOX_SetTxPath(0);
        result = PLOX_SetRxPath(0);
    }
    return result;
}

int ULMAX::PLOX_iBFATEInitBeamFormer(unsigned short Channel, unsigned short PHYMode, unsigned short MCS,
                                     unsigned short BW, unsigned short nT, unsigned short nR, unsigned short TxCount)
{
    PrintMessage(3, "==> %s  Channel %d, PHYMode %d, MCS %d, BW %d, nT %d, nR %d, TxCount %d\n",
                 "ULMAX::PLOX_iBFATEInitBeamFormer", Channel, PHYMode, MCS, BW, nT, nR, TxCount);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    PlainBfAteSettings(kMacFormer, kMacFormee, Channel, PHYMode, MCS, BW);
    int result = PLOX_ByPassMACCheckEnable(0);
    if (nT == 2) {
        PLOX_SetTxPath(0);
        result = PLOX_SetRxPath(0);
    }
    return result;
}

// BSS and device information of a Korv set-up: BSS index 0, the BSSID, then the device's own
// address in band 0.
int ULMAX::KorvLinkInfo(unsigned char* bssid, unsigned char* device)
{
    PLOX_BSSInfoUpdate(1, 0, nullptr);
    PLOX_BSSInfoUpdate(2, 0, bssid);
    PLOX_BSSInfoUpdate(0, 0, nullptr);
    PLOX_DevInfoUpdate(1, 0, nullptr);
    PLOX_DevInfoUpdate(2, 0, device);
    PLOX_DevInfoUpdate(3, 0, nullptr);
    return PLOX_DevInfoUpdate(0, 0, nullptr);
}

int ULMAX::KorvStations()
{
    int result = 1;
    for (int s = 1; s <= 4; ++s) {
        PLOX_StaRecCmmUpdate(1, s, nullptr);
        PLOX_StaRecCmmUpdate(2, 0, nullptr);
        PLOX_StaRecCmmUpdate(3, s, nullptr);
        PLOX_StaRecCmmUpdate(4, 0, m_BFeeMac[s - 1]);
        result = PLOX_StaRecCmmUpdate(0, 0, nullptr);
    }
    return result;
}

int ULMAX::KorvAssociation(unsigned flag2, unsigned bwCode, unsigned phyMode, unsigned mcs, unsigned char* peer)
{
    PLOX_ManualAssociation(1, 0, nullptr, 0);
    PLOX_ManualAssociation(2, int(flag2), nullptr, 0);
    PLOX_ManualAssociation(3, 1, nullptr, 0);
    PLOX_ManualAssociation(4, 0, nullptr, 0);
    PLOX_ManualAssociation(5, int(bwCode), nullptr, 0);
    PLOX_ManualAssociation(6, 0, nullptr, 0);
    PLOX_ManualAssociation(7, int(phyMode), nullptr, 0);
    PLOX_ManualAssociation(8, int(mcs), nullptr, 0);
    PLOX_ManualAssociation(9, 0, peer, 0);
    PLOX_ManualAssociation(10, 0, nullptr, 0);
    PLOX_ManualAssociation(13, 1, nullptr, 0);
    return PLOX_ManualAssociation(0, 0, nullptr, 0);
}

// The station beamforming record of the Korv beamformers: words 1 to 5 and 8 differ between
// explicit and implicit, the rest is shared.
int ULMAX::KorvStaRecBf(const unsigned (&head)[8], unsigned phyMode, unsigned nT, unsigned nR, unsigned bwCode)
{
    for (unsigned f = 1; f <= 8; ++f)
        PLOX_StaRecBfUpdate(f, int(head[f - 1]), 0, 0, 0);
    PLOX_StaRecBfUpdate(9, int(RecordPhyMode(phyMode)), 0, 0, 0);
    PLOX_StaRecBfUpdate(10, int(nR) - 1, 0, 0, 0);
    PLOX_StaRecBfUpdate(11, int(nT) - 1, 0, 0, 0);
    PLOX_StaRecBfUpdate(12, int(bwCode), 0, 0, 0);
    for (unsigned f = 13; f <= 15; ++f)
        PLOX_StaRecBfUpdate(f, 0, 0, 0, 0);
    PLOX_StaRecBfUpdate(16, 1, 0, 0, 0);
    PLOX_StaRecBfUpdate(17, 2, 0, 0, 0);
    PLOX_StaRecBfUpdate(18, 3, 0, 0, 0);
    return PLOX_StaRecBfUpdate(0, 0, 0, 0, 0);
}

int ULMAX::PLOX_eBFATEInitBeamFormee_Korv(unsigned short a1, unsigned short a2, unsigned short a3, unsigned short a4,
                                          unsigned short a5, unsigned short a6, unsigned short a7, unsigned short a8,
                                          int TxPower, int Nc, int Nr, int PerPacketBW)
{
    static const char* const kName = "ULMAX::PLOX_eBFATEInitBeamFormee_Korv";
    PrintMessage(3, "==> %s  Band %d, Channel %d, PHYMode %d, MCS %d, BW %d, nT %d, nR %d, TxCount %d\n", kName, a1,
                 a2, a3, a4, a5, a6, a7, a8);
    PrintMessage(3, "==> %s  TxPower %d, Nc %d, Nr %d, PerPacketBW %d\n", kName, TxPower, Nc, Nr, PerPacketBW);
    KorvLinkInfo(m_BFerMac, m_BFeeMac[0]);
    const int result = KorvAssociation(1, BwCode(a5), a3, a4, m_BFerMac);
    m_BBFATEInit = 1;
    return result;
}

int ULMAX::PLOX_eBFATEInitBeamFormer_Korv(unsigned short a1, unsigned short a2, unsigned short a3, unsigned short a4,
                                          unsigned short a5, unsigned short a6, unsigned short a7, unsigned short a8,
                                          int TxPower, int Nc, int Nr, int PerPacketBW)
{
    static const char* const kName = "ULMAX::PLOX_eBFATEInitBeamFormer_Korv";
    PrintMessage(3, "==> %s, Device.m_BBFATEInit %d\n", kName, m_BBFATEInit);
    PrintMessage(3, "==> %s  Band %d, Channel %d, PHYMode %d, MCS %d, BW %d, nT %d, nR %d, TxCount %d\n", kName, a1,
                 a2, a3, a4, a5, a6, a7, a8);
    PrintMessage(3, "==> %s  TxPower %d, Nc %d, Nr %d, PerPacketBW %d\n", kName, TxPower, Nc, Nr, PerPacketBW);
    const unsigned band = a1, phyMode = a3, mcs = a4, nT = a6, nR = a7;
    m_ieBFATEnR = int(nR);
    m_BBFATEInit = 1;
    KorvLinkInfo(m_BFerMac, m_BFerMac);
    KorvStations();
    const bool ht = phyMode == 2 || phyMode == 3;
    const unsigned word7 = !ht ? 0 : nT == 2 ? 8 : nT == 3 ? 16 : nT == 4 ? 24 : 0;
    KorvStaRecBf({1, 0, 0, 0, 1, ht ? 0u : 11u, word7, 11}, phyMode, nT, nR, BwCode(a5));
    KorvAssociation(0, BwCode(a5), phyMode, mcs, m_BFeeMac[0]);
    PLOX_DBDCStartRX(int(band), m_BFerMac);
    PLOX_DBDCStopRX(int(band));
    return PLOX_TxBfTxApply(1, 0, 1, 0, 0, 0);
}

int ULMAX::KorvIbfContent(unsigned band, unsigned char* source, unsigned char* dest)
{
    unsigned char payload = 0x0A;
    return PLOX_DBDCSetTXContent(int(band), 0x88, 0, 0, 1, 1024, 1, source, dest, m_BFerMac, &payload, 0, 0, 0);
}

int ULMAX::PLOX_iBFATEInitBeamFormee_Korv(unsigned short a1, unsigned short a2, unsigned short a3, unsigned short a4,
                                          unsigned short a5, unsigned short a6, unsigned short a7, unsigned short a8,
                                          int TxPower, int Nc, int Nr, int PerPacketBW)
{
    static const char* const kName = "ULMAX::PLOX_iBFATEInitBeamFormee_Korv";
    PrintMessage(3, "==> %s  Band %d, Channel %d, PHYMode %d, MCS %d, BW %d, nT %d, nR %d, TxCount %d\n", kName, a1,
                 a2, a3, a4, a5, a6, a7, a8);
    PrintMessage(3, "==> %s  TxPower %d, Nc %d, Nr %d, PerPacketBW %d\n", kName, TxPower, Nc, Nr, PerPacketBW);
    KorvLinkInfo(m_BFerMac, m_BFeeMac[0]);
    return KorvIbfContent(a1, m_BFeeMac[0], m_BFerMac);
}

int ULMAX::PLOX_iBFATEInitBeamFormer_Korv(unsigned short a1, unsigned short a2, unsigned short a3, unsigned short a4,
                                          unsigned short a5, unsigned short a6, unsigned short a7, unsigned short a8,
                                          int TxPower, int Nc, int Nr, int PerPacketBW)
{
    static const char* const kName = "ULMAX::PLOX_iBFATEInitBeamFormer_Korv";
    PrintMessage(3, "==> %s  Band %d, Channel %d, PHYMode %d, MCS %d, BW %d, nT %d, nR %d, TxCount %d\n", kName, a1,
                 a2, a3, a4, a5, a6, a7, a8);
    PrintMessage(3, "==> %s  TxPower %d, Nc %d, Nr %d, PerPacketBW %d\n", kName, TxPower, Nc, Nr, PerPacketBW);
    KorvLinkInfo(m_BFerMac, m_BFerMac);
    KorvStations();
    KorvIbfContent(a1, m_BFerMac, m_BFeeMac[0]);
    KorvStaRecBf({1, 0, 0, 0, 0, 0, 2, 0}, a3, a6, a7, BwCode(a5));
    KorvAssociation(0, BwCode(a5), a3, 7, m_BFeeMac[0]);
    return PLOX_TxBfTxApply(0, 1, 1, 0, 0, 0);
}

int ULMAX::PLOX_eBFATETestRX(unsigned short Channel, unsigned short PHYMode, unsigned short MCS, unsigned short BW,
                             unsigned short nT, unsigned short nR, unsigned short TxCount)
{
    static const char* const kName = "ULMAX::PLOX_eBFATETestRX";
    PrintMessage(3, "==> %s  Channel %d, PHYMode %d, MCS %d, BW %d, nT %d, nR %d, TxCount %d\n", kName, Channel,
                 PHYMode, MCS, BW, nT, nR, TxCount);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    PrintMessage(3, "==> %s TxCount change to 1 %d\n", kName, 1);
    TxCount = 1;
    PLOX_SetChannel(static_cast<unsigned char>(Channel));
    PLOX_SetSystemBW(static_cast<unsigned char>(BW));
    PLOX_SetRxPath(0);
    unsigned short soundingType;
    if (nT == 2) {
        soundingType = 2;
    } else if (nT == 3) {
        soundingType = 3;
    } else {
        PrintMessage(3, "%s TxAnt %d error\n", kName, nT);
        PrintMessage(3, "<== %s ret %d\n", kName, 0);
        return 0;
    }
    std::uint8_t profile[1024] = {};
    int length = sizeof profile;
    PLOX_TXBFProfileDataReadAll(1, 9, static_cast<unsigned char>(BW), profile, &length);
    PLOX_MacRegWriteAuto(0x14800, 0x8000084F);
    PLOX_StartRx();

    PLOX_Tarn_TXBFEnable(1);
    unsigned short power[3] = {};
    PLOX_Tarn_TXBFGoldenInit(Channel, &power[0], &power[1], &power[2]);
    m_Device.GetIniSetting();
    PLOX_Tarn_TXBFTriggerSounding(Channel, soundingType, PHYMode, MCS, BW, 0, 0, TxCount,
                                  static_cast<unsigned short>(m_Device.m_iBFTarnTXPower0),
                                  static_cast<unsigned short>(m_Device.m_iBFTarnTXPower1),
                                  static_cast<unsigned short>(m_Device.m_iBFTarnTXPower2));
    STarnTagRecord tag {};
    std::uint8_t raw[sizeof tag] = {};
    raw[2] = 1;
    HexStringToBytes(raw + 3, "FFFFFFFFFFFF", 6);
    raw[9] = static_cast<std::uint8_t>(nR - 1);
    raw[10] = static_cast<std::uint8_t>(nT - 1);
    raw[11] = static_cast<std::uint8_t>(BW);
    std::memcpy(&tag, raw, sizeof tag);
    PLOX_Tarn_BFWriteTagByStructure(0, 0, tag);
    PLOX_Tarn_BFWriteTagByStructure(0, 0, tag);

    int changed = 0;
    for (int check = 0; check < 12 && !changed; ++check) {
        if (check > 0)
            m_Device.Sleep(500);
        PLOX_IsPFMUChange(BW, &changed);
    }
    if (!changed) {
        PrintMessage(3, "%s profile does't change!!!\n", kName);
        PrintMessage(3, "%s profile does't change and return Fail!!!\n", kName);
        PLOX_StopRx();
        PrintMessage(3, "<== %s ret %d\n", kName, 0);
        return 0;
    }
    PLOX_StopRx();
    length = sizeof profile;
    PLOX_TXBFProfileDataReadAll(1, 9, static_cast<unsigned char>(BW), profile, &length);
    PLOX_BF_CreateTarnTXT(nullptr, nT, nR);
    PLOX_BF_loadTarnTXT(nullptr);
    int rxOk = 0;
    PLOX_GetRxOKData(&rxOk);
    PLOX_ResetTxRxCounter();
    std::uint8_t statistics[1132] = {};
    PLOX_GetRXStatisticsAll(statistics);
    PLOX_ResetTxRxCounter();
    const int result = PLOX_TXBFProfileTagValid(1, 0);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}
