// The dual-band operations: per-band channel set-up, frame content, packet and continuous
// transmission, tones and reception, mostly as sub-operations of command 0x1600.
#include "wlan/engine/ULMAX.h"

#include "wlan/ctp/CtpGlobalAdapter.h"
#include "zvbdevice/ZvbWire.h"

#include <cstring>
#include <vector>

using namespace zvbroute;

namespace {

void UlmaxPutBe32(std::vector<std::uint8_t>& out, std::size_t offset, std::int64_t value)
{
    zvbwire::StoreBe32(out.data() + offset, static_cast<std::uint32_t>(value));
}

}  // namespace

int ULMAX::PLOX_DBDCSetChannel(int Band, unsigned int CenterChannel0, unsigned int CenterChannel1, int SystemBW,
                               int PerpacketBW, int PrimarySelect, int Reason, int ChannelBand, int a9)
{
    static const char* const kName = "ULMAX::PLOX_DBDCSetChannel";
    PrintMessage(3, "==> %s Band %d CH0 %u CH1 %u SysBW %d PerPktBW %d Pri %d Reason %d ChBand %d\n", kName, Band,
                 CenterChannel0, CenterChannel1, SystemBW, PerpacketBW, PrimarySelect, Reason, ChannelBand);
    if (CenterChannel0 > 14) {
        ChannelBand = 1;
        PrintMessage(3, "==> %s  ChannelBand force change to %d\n", kName, ChannelBand);
    }
    if (CenterChannel1 < 6) {
        CenterChannel1 = 6;
        PrintMessage(3, "==> %s  CenterChannel1 force change to %u\n", kName, CenterChannel1);
    }
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    SZvbTestSettings& t = Test();
    SZvbTestSettings::SSentChannel& last = t.m_LastDbdcChannel;
    if (!m_bPathChanged && last.valid && last.channel0 == CenterChannel0 && last.channel1 == CenterChannel1 &&
        last.systemBW == SystemBW && last.perPktBW == PerpacketBW && last.primary == PrimarySelect &&
        last.channelBand == ChannelBand && last.reason == Reason &&
        std::memcmp(last.destination, m_CmdDestMac, 6) == 0) {
        PrintMessage(3, "==> %s  Parameters are all the same, don't set to driver again, return \n", kName);
        return 1;
    }
    this->PLOX_SetRxPathv2(t.m_RxPath, Band);
    this->PLOX_SetTxPathv2(t.m_TxPath, Band);
    m_bPathChanged = 0;
    last = {true, CenterChannel0, CenterChannel1, SystemBW, PerpacketBW, PrimarySelect, ChannelBand, Reason, {}};
    std::memcpy(last.destination, m_CmdDestMac, 6);
    t.m_CurrentChannel = static_cast<std::uint8_t>(CenterChannel0);
    t.m_CurrentChannel1 = static_cast<std::uint8_t>(CenterChannel1);
    t.CurrentSystemBW = static_cast<std::uint8_t>(SystemBW);
    t.CurrentPerPktBW = static_cast<std::uint8_t>(PerpacketBW);
    t.m_PrimaryBW = static_cast<std::uint8_t>(PrimarySelect);
    t.m_ChannelBand = ChannelBand;
    t.m_Reason = static_cast<std::uint8_t>(Reason);
    if (a9 != 0) {
        t.m_NewFreq = a9;
        PrintMessage(3, "<== %s NewFreq %d \n", kName, a9);
    }
    int result;
    if (IsChip(EZvbChipGroup::RegisterLevel)) {
        this->PLOX_SetChannel(static_cast<unsigned char>(CenterChannel0));
        this->PLOX_SetSystemBW(static_cast<unsigned char>(SystemBW));
        this->PLOX_SetPerPktBW(static_cast<unsigned char>(PerpacketBW));
        this->PLOX_SetPrimaryBW(static_cast<unsigned char>(PrimarySelect));
        result = this->PLOX_SetReason(static_cast<unsigned char>(Reason));
    } else if (m_iDeviceType == 5) {
        result = GA_STPDBDCSetChannel(Band, int(CenterChannel0), int(CenterChannel1), SystemBW, PerpacketBW,
                                      PrimarySelect, Reason, ChannelBand, a9);
    } else {
        result = SendWords(0x1600, {1, 8, Band, CenterChannel0, CenterChannel1, SystemBW, PerpacketBW, PrimarySelect,
                                    Reason, ChannelBand, a9});
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_DBDCSetChannelFreq(int Band, int CenterChannel0Freq, int CenterChannel1Freq, int ChannelBand, int, int)
{
    static const char* const kName = "ULMAX::PLOX_DBDCSetChannelFreq";
    PrintMessage(3, "==> %s Band %d %d %d %d\n", kName, Band, CenterChannel0Freq, CenterChannel1Freq, ChannelBand);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    Test().m_CenterChannel0Freq = CenterChannel0Freq;
    Test().m_CenterChannel1Freq = CenterChannel1Freq;
    PrintMessage(3, "<== %s ret 1\n", kName);
    return 1;
}

int ULMAX::PLOX_SetDBDCListenChan(int Band, unsigned int CenterChannel0, int ChannelBand, int SystemBW, int TxRxPath,
                                  int Status, int, int)
{
    static const char* const kName = "ULMAX::PLOX_SetDBDCListenChan";
    PrintMessage(3, "==> %s Band %d CH %u\n", kName, Band, CenterChannel0);
    if (CenterChannel0 > 14) {
        ChannelBand = 1;
        PrintMessage(3, "==> %s  ChannelBand force change to %d\n", kName, ChannelBand);
    }
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const int result = SendWords(0x1600, {39, Band, CenterChannel0, ChannelBand, SystemBW, TxRxPath, Status});
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_DBDCSetTXContent(int Band, unsigned int FC, unsigned int Dur, unsigned int SeqID,
                                 int RepeatRandomNormal, int TxLength, int PayloadLngth, unsigned char* a8,
                                 unsigned char* a9, unsigned char* a10, const void* a11, int pReserved0, int, int)
{
    static const char* const kName = "ULMAX::PLOX_DBDCSetTXContent";
    static const unsigned char kZero[6] = {};
    const unsigned char* source = a8 ? a8 : kZero;
    const unsigned char* dest = a9 ? a9 : kZero;
    const unsigned char* bssid = a10 ? a10 : kZero;
    PrintMessage(3, "==> %s Band %d FC %u Dur %u Seq %u Len %d PayloadLen %d\n", kName, Band, FC, Dur, SeqID,
                 TxLength, PayloadLngth);
    auto traceMac = [&](const char* what, const unsigned char* m) {
        PrintMessage(3, "==> %s %s %02X%02X%02X%02X%02X%02X\n", kName, what, m[0], m[1], m[2], m[3], m[4], m[5]);
    };
    traceMac("SourceAddr", source);
    traceMac("DestAddr", dest);
    traceMac("BSSID", bssid);
    if (m_BBFATEInit)
        SeqID = 0;
    // The content command is built in a 16384-byte buffer: 54 bytes of header and addresses.
    if (PayloadLngth < 0 || PayloadLngth > 16384 - 54 || (PayloadLngth > 0 && !a11)) {
        PrintMessage(3, "%s PayloadLngth %d refused\n", kName, PayloadLngth);
        return 0;
    }
    const auto* payload = static_cast<const std::uint8_t*>(a11);
    if (m_iDeviceType == 5)
        return GA_STPDBDCSetTXContent(Band, int(FC), int(Dur), int(SeqID), RepeatRandomNormal, TxLength, PayloadLngth,
                                      source, dest, bssid, payload);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const int total = SendWords(0x1600, {38, Band, pReserved0});
    PrintMessage(3, "%s APSOCCMD_EXT_TOTALTIME ret %d \n", kName, total);
    std::vector<std::uint8_t> content(54 + std::size_t(PayloadLngth), 0);
    const std::int64_t words[] = {2, 12, Band, FC, Dur, SeqID, RepeatRandomNormal, TxLength, PayloadLngth};
    for (std::size_t i = 0; i < 9; ++i)
        UlmaxPutBe32(content, 4 * i, words[i]);
    std::memcpy(content.data() + 36, dest, 6);
    std::memcpy(content.data() + 42, source, 6);
    std::memcpy(content.data() + 48, bssid, 6);
    if (PayloadLngth > 0)
        std::memcpy(content.data() + 54, payload, std::size_t(PayloadLngth));
    const int result = SendControlCommand(0x1600, content.data(), int(content.size()), nullptr, nullptr);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_DBDCStartTX(int Band, int PcaketCount, int Preamble, int Rate, int Power, int STBC, int LDPC, int a8,
                            int a9, int a10, unsigned int a11, int a12, int a13, int a14, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_DBDCStartTX";
    PrintMessage(3, "==> %s Band %d Count %d Preamble %d Rate %d Power %d STBC %d LDPC %d\n", kName, Band, PcaketCount,
                 Preamble, Rate, Power, STBC, LDPC);
    PrintMessage(3, "==> %s iBF %d eBF %d WlanID %d AIFS %u ShortGI %d TXPath %d Nss %d\n", kName, a8, a9, a10, a11,
                 a12, a13, a14);
    const int nonLegacy = m_Device.m_iNonLegacyPower;
    const int low = nonLegacy ? -128 : -64, high = nonLegacy ? 127 : 63;
    if (Power < low || Power > high) {
        Power = 0;
        PrintMessage(3, "%s TxPower %d\n", kName, Power);
    }
    SZvbTestSettings& t = Test();
    t.m_TxPower = static_cast<std::int8_t>(Power);
    this->PLOX_SetTxPowerExtV2(Power, Band, 0, t.m_ChannelBand, 0, 0, 0, nonLegacy, 0, 0, 0);
    if (IsChip(EZvbChipGroup::RegisterLevel)) {
        this->PLOX_SetPreamble(static_cast<unsigned char>(Preamble));
        return this->PLOX_SetRate(static_cast<unsigned char>(Rate));
    }
    if (IsChip(EZvbChipGroup::Wemp) && m_iDeviceType != 2) {
        this->PLOX_SetPreamble(static_cast<unsigned char>(Preamble));
        this->PLOX_SetRate(static_cast<unsigned char>(Rate));
        return this->PLOX_StartTx(unsigned(PcaketCount), 1058);
    }
    if (a11 < 4 && m_BBFATEInit)
        a11 = 50;
    ExternalRegisterSetting();
    t.m_TxPath = static_cast<std::uint8_t>(a13);
    t.m_WlanID = static_cast<std::uint8_t>(a10);
    if (m_BBFATEInit && a9 != 0) {
        a10 = 1;
        PrintMessage(3, "==> %s workaround for BF ATE set WlanIdx %d", kName, 1);
    }
    int result;
    if (m_iDeviceType == 5) {
        result = GA_STPDBDCStartTX(Band, std::uint32_t(PcaketCount), Preamble, Rate, std::uint32_t(Power), STBC, LDPC,
                                   a8, a9, a10, int(a11), a12, a13, a14);
    } else {
        if (Route(kOpenCheck) == EZvbRoute::Closed)
            return 0;
        result = SendWords(0x1600, {3, 15, Band, PcaketCount, Preamble, Rate, Power, STBC, LDPC, a8, a9, a10, a11, a12,
                                    a13, a14});
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_DBDCStopTX(int Band, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_DBDCStopTX";
    PrintMessage(3, "==> %s Band %d\n", kName, Band);
    int result;
    switch (Route(kSerial | kOpenCheck)) {
    case EZvbRoute::Serial:
        result = GA_STPDBDCStopTx(Band, 0, 0, 0);
        break;
    case EZvbRoute::Closed:
        return 0;
    default:
        result = SendWords(0x1600, {5, 1, Band});
        break;
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_DBDCTXTone(int DBDCIdx, int Band, int Control, int AntIndex, int ToneType, int ToneFreq, int a7,
                           int a8, int a9, int a10, int, int)
{
    static const char* const kName = "ULMAX::PLOX_DBDCTXTone";
    PrintMessage(3, "==> %s Band %d Control %d\n", kName, Band, Control);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const int result = SendWords(0x1310, {DBDCIdx, Control, AntIndex, ToneType, ToneFreq, a7, a8, Band, a9, a10});
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_GetDBDCTXTonePower(int AntennaIdx, int* a2)
{
    static const char* const kName = "ULMAX::PLOX_GetDBDCTXTonePower";
    PrintMessage(3, "==> %s %d\n", kName, AntennaIdx);
    int value = 0;
    const int result = m_EtherQA.QA_GetDBDCTXTonePower(AntennaIdx, &value);
    if (a2)
        *a2 = value;
    PrintMessage(3, "<== %s ret %d Value %d\n", kName, result, value);
    return result;
}

int ULMAX::PLOX_DBDCStartRX(int Band, unsigned char* a2)
{
    static const char* const kName = "ULMAX::PLOX_DBDCStartRX";
    if (a2)
        PrintMessage(3, "==> %s Band %d MAC %02X%02X%02X%02X%02X%02X\n", kName, Band, a2[0], a2[1], a2[2], a2[3],
                     a2[4], a2[5]);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    this->PLOX_ExternalRegisterSetting();
    const int result = m_iDeviceType == 2 ? CheckChannelBWAndSend() : 1;
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::DBDCStartRx(bool v2, int Band, unsigned RxPath, unsigned char* pMAC, int StaID, int Preamble, int LTFGI,
                       int UserMask)
{
    static const char* const kName = v2 ? "ULMAX::PLOX_DBDCStartRXExtV2" : "ULMAX::PLOX_DBDCStartRXExt";
    if (v2) {
        m_NumOfRxUsr = __builtin_popcount(unsigned(UserMask) & 0xFFFFu);
        PrintMessage(3, "==> %s m_NumOfRxUsr %d \n", kName, m_NumOfRxUsr);
    }
    const bool shortForm = Preamble == -1 || LTFGI == -1;
    PrintMessage(3, "==> %s Band %d RxPath %u StaID %d%s\n", kName, Band, RxPath, StaID, shortForm ? " (short)" : "");
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (IsChip(EZvbChipGroup::Wemp) && m_iDeviceType != 2)
        return this->PLOX_StartRx();
    ExternalRegisterSetting();
    static const unsigned char kZero[6] = {};
    const unsigned char* mac = pMAC ? pMAC : kZero;
    if (m_BBFATEInit)
        mac = g_bIsGolden ? m_BFerMac : m_BFeeMac[0];
    PrintMessage(3, "==> %s  Set MAC %02X%02X%02X%02X%02X%02X\r\n", kName, mac[0], mac[1], mac[2], mac[3], mac[4],
                 mac[5]);
    int result;
    if (m_iDeviceType == 5) {
        result = GA_STPDBDCStartRXExt(Band, int(RxPath), pMAC ? pMAC : kZero, 0, 0, 0);
    } else {
        std::vector<std::uint8_t> payload(46, 0);
        UlmaxPutBe32(payload, 0, 4);
        UlmaxPutBe32(payload, 4, shortForm ? 3 : 5);
        UlmaxPutBe32(payload, 8, Band);
        std::memcpy(payload.data() + 12, mac, 6);
        UlmaxPutBe32(payload, 18, RxPath);
        UlmaxPutBe32(payload, 22, StaID);
        std::size_t next = 26;
        if (!shortForm) {
            UlmaxPutBe32(payload, 26, Preamble);
            UlmaxPutBe32(payload, 30, LTFGI);
            next = 34;
        }
        if (v2) {
            UlmaxPutBe32(payload, next, UserMask);
            next += 4;
        }
        std::memcpy(payload.data() + next, m_MuGroupAddress, 6);
        result = SendControlCommand(0x1600, payload.data(), int(payload.size()), nullptr, nullptr);
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_DBDCStartRXExt(int Band, unsigned int RxPath, unsigned char* pMAC, int StaID, int Preamble, int LTFGI)
{
    return DBDCStartRx(false, Band, RxPath, pMAC, StaID, Preamble, LTFGI, 0);
}

int ULMAX::PLOX_DBDCStartRXExtV2(int Band, unsigned int RxPath, unsigned char* pMAC, int StaID, int Preamble,
                                 int LTFGI, int UserMask)
{
    return DBDCStartRx(true, Band, RxPath, pMAC, StaID, Preamble, LTFGI, UserMask);
}

int ULMAX::PLOX_DBDCStopRX(int Band)
{
    static const char* const kName = "ULMAX::PLOX_DBDCStopRX";
    PrintMessage(3, "==> %s Band %d\n", kName, Band);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    int result;
    if (IsChip(EZvbChipGroup::RegisterLevelOrWemp))
        result = this->PLOX_StopRx();
    else if (m_iDeviceType == 5)
        result = GA_STPDBDCStopRx(Band);
    else if (m_iDeviceType == 6 || m_iDeviceType == 7)
        result = SendWords(0x1600, {6, 1, Band});
    else
        result = m_EtherQA.DBDCStopRX(Band);
    if (IsChip(EZvbChipGroup::Korv) || m_Device.m_iCreateRxInfoFile != 0) {
        if (!WriteRxInfoFile())
            result = 0;
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_DBDCContinuousTX(int Band, int Control, int AntIndex, int Modulation, int BW, int PriCH, int a7,
                                 int Rate, int FdMode, int, int)
{
    static const char* const kName = "ULMAX::PLOX_DBDCContinuousTX";
    PrintMessage(3, "==> %s Band %d Control %d Ant %d Mod %d BW %d PriCH %d Central %d Rate %d FdMode %d\n", kName,
                 Band, Control, AntIndex, Modulation, BW, PriCH, a7, Rate, FdMode);
    SZvbTestSettings& t = Test();
    if (m_iDeviceType == 5)
        return GA_STPDBDCContinuousTX(Band, Control, AntIndex, Modulation, BW, t.CurrentPerPktBW,
                                      std::uint32_t(std::int32_t(t.m_TxPower)), PriCH, a7, Rate, FdMode);
    if (m_iDeviceType != 7) {
        if (Route(kOpenCheck) == EZvbRoute::Closed)
            return 0;
        const bool wemp = Control != 0 && IsChip(EZvbChipGroup::Wemp);
        const int mode = m_Device.CalTestMode;
        if (wemp) {
            this->PLOX_CalibrationTestMode(0);
            Wait(200);
        }
        Wait(200);
        if (Control != 0)
            this->PLOX_SetTxPowerExt(t.m_TxPower, Band, t.m_CurrentChannel, t.m_ChannelBand, 0);
        this->PLOX_DBDCSetChannel(Band, t.m_CurrentChannel, t.m_CurrentChannel1, BW, t.CurrentPerPktBW, t.m_PrimaryBW,
                                  0, t.m_ChannelBand, t.m_NewFreq);
        if (Control != 0) {
            if (IsChip(EZvbChipGroup::Jarv))
                this->PLOX_SetTxPathv2(static_cast<unsigned char>(AntIndex), Band);
            else
                this->PLOX_SetTxPath(static_cast<unsigned char>(AntIndex));
            if (IsChip(EZvbChipGroup::RegisterLevel))
                this->PLOX_StartTx(8, 1024);
            else
                this->PLOX_DBDCStartTX(Band, 100, Modulation, Rate, t.m_TxPower, t.m_STBC, t.m_bLDPC, 0, 0, 0,
                                       unsigned(t.m_TxIPG), t.m_ShortGI, AntIndex, 1, 0, 0, 0);
            Wait(4000);
            this->PLOX_DBDCStopTX(Band, 0, 0, 0);
            if (wemp) {
                this->PLOX_CalibrationTestMode(mode);
                PrintMessage(3, "==> %s  mode = %d\n", kName, mode);
            }
        }
    }
    const int result = SendWords(0x1311, {Band, Control, AntIndex, Modulation, BW, PriCH, Rate, a7, FdMode});
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}
