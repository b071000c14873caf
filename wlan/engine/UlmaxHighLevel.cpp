// The high-level TX, RX and tone tests: every parameter at once, applied through the single
// settings on the register-level families and through the DBDC operations on the others.
#include "wlan/engine/ULMAX.h"

#include "wlan/engine/ZvbChipFamilies.h"

#include <cstring>

namespace {

void UlmaxTraceMac(ULMAX& engine, const char* name, const char* what, const unsigned char* mac)
{
    static const unsigned char kZero[6] = {};
    const unsigned char* m = mac ? mac : kZero;
    engine.PrintMessage(3, "==> %s %s %02X%02X%02X%02X%02X%02X\n", name, what, m[0], m[1], m[2], m[3], m[4], m[5]);
}

}  // namespace

int ULMAX::ZVBCHLAPI_ContinuousTX(int Band, int Control, int AntIndex, int Modulation, int BW, int PriCH, int Central,
                                  int Rate, int FdMode, int WFSelect, int, int, int)
{
    static const char* const kName = "ULMAX::ZVBCHLAPI_ContinuousTX";
    PrintMessage(3, "==> %s Band %d Control %d Ant %d Mod %d BW %d PriCH %d Central %d Rate %d FdMode %d WF %d\n", kName,
                 Band, Control, AntIndex, Modulation, BW, PriCH, Central, Rate, FdMode, WFSelect);
    const int result = IsChip(EZvbChipGroup::RegisterLevel)
                           ? this->PLOX_StartContinusTx(Modulation, BW, PriCH, Rate, unsigned(WFSelect))
                           : this->PLOX_DBDCContinuousTX(Band, 1, AntIndex, Modulation, BW, PriCH, Central, Rate, 0, 0, 0);
    PrintMessage(3, "<== %s ret %d \n", kName, result);
    return result;
}

int ULMAX::ZVBCHLAPI_StartRxV2(int Band, int CenterChannel0, int CenterChannel1, int SystemBW, int PerpacketBW,
                               int PrimarySelect, int Reason, int ChannelBand, int NewFreq, int RxPath,
                               unsigned char* pMAC, unsigned char* Source, int* StaID, int* Preamble, int* LTFGI,
                               int* lUsrID)
{
    static const char* const kName = "ULMAX::ZVBCHLAPI_StartRxV2";
    const int preamble = Preamble ? *Preamble : -1;
    const int ltfgi = LTFGI ? *LTFGI : -1;
    const int users = lUsrID ? *lUsrID : -1;
    const int station = StaID ? *StaID : 0;
    if (preamble == -1 || ltfgi == -1)
        PrintMessage(3, "==> %s Band %d CH0 %d CH1 %d SysBW %d PerPktBW %d Pri %d Reason %d ChBand %d NewFreq %d RxPath %d StaID %d\n",
                     kName, Band, CenterChannel0, CenterChannel1, SystemBW, PerpacketBW, PrimarySelect, Reason,
                     ChannelBand, NewFreq, RxPath, station);
    else
        PrintMessage(3, "==> %s Band %d CH0 %d CH1 %d SysBW %d PerPktBW %d Pri %d Reason %d ChBand %d NewFreq %d RxPath %d StaID %d Preamble %d LTFGI %d UsrID %d\n",
                     kName, Band, CenterChannel0, CenterChannel1, SystemBW, PerpacketBW, PrimarySelect, Reason,
                     ChannelBand, NewFreq, RxPath, station, preamble, ltfgi, users);
    UlmaxTraceMac(*this, kName, "pMAC", pMAC);
    UlmaxTraceMac(*this, kName, "Source", Source);
    const unsigned char path = static_cast<unsigned char>(RxPath & 0xFF);
    int result;
    if (IsChip(EZvbChipGroup::RegisterLevel)) {
        this->PLOX_SetRxPathv2(path, Band);
        this->PLOX_SetTxPathv2(path, Band);
        this->PLOX_SetChannel(static_cast<unsigned char>(CenterChannel0));
        this->PLOX_SetSystemBW(static_cast<unsigned char>(SystemBW));
        this->PLOX_SetPerPktBW(static_cast<unsigned char>(PerpacketBW));
        result = this->PLOX_ResetTxRxCounter();
        if (result)
            result = this->PLOX_StartRx();
    } else {
        this->PLOX_SetRxPathv2(path, Band);
        result = this->PLOX_SetTxPathv2(path, Band);
        if (result)
            result = this->PLOX_DBDCSetChannel(Band, unsigned(CenterChannel0), unsigned(CenterChannel1), SystemBW,
                                               PerpacketBW, PrimarySelect, 0, ChannelBand, NewFreq);
        if (result)
            result = this->PLOX_DBDCSetChannelFreq(Band, CenterChannel0, CenterChannel1, Band, 0, 0);
        if (result)
            result = this->PLOX_ResetTxRxCounter();
        if (result)
            result = this->PLOX_DBDCStartRXExtV2(Band, unsigned(RxPath), Source, station, preamble, ltfgi, users);
    }
    PrintMessage(3, "<== %s ret %d \n", kName, result);
    return result;
}

// Positions as the export hands them: DBDCIdx, Band, Control (the WF index), ToneType,
// ToneFreq, DC I, DC Q, 1 dB power, 0.25 dB power, current channel, three reserved.
int ULMAX::ZVBCHLAPI_StartTXTone(int DBDCIdx, int Band, int Control, int ToneType, int ToneFreq, int DCIOffset,
                                 int DCQOffset, int Power1dB, int Power025dB, unsigned int CurrentChannel, int, int,
                                 int)
{
    static const char* const kName = "ULMAX::ZVBCHLAPI_StartTXTone";
    PrintMessage(3, "==> %s DBDCIdx %d Band %d Control %d Type %d Freq %d DC %d %d Power %d %d Channel %u\n", kName,
                 DBDCIdx, Band, Control, ToneType, ToneFreq, DCIOffset, DCQOffset, Power1dB, Power025dB,
                 CurrentChannel);
    int result;
    const bool nauvKimb = ZvbChipFamilyIn(ChipIdForFamily(), {"Nauv", "Kimb"});
    const bool lisk = ZvbChipFamilyIn(ChipIdForFamily(), {"Lisk"});
    if (nauvKimb) {
        struct STone
        {
            int control, type, freq, tone;
        };
        static const STone kTones[] = {{0, 0, 1, 0}, {0, 1, 1, 1}, {1, 0, 1, 2}, {1, 1, 1, 3},
                                       {0, 0, 2, 4}, {1, 0, 2, 5}, {0, 0, 0, 6}, {1, 0, 0, 7}};
        int tone = -1;
        for (const STone& t : kTones)
            if (t.control == Control && t.type == ToneType && t.freq == ToneFreq)
                tone = t.tone;
        if (tone < 0) {
            PrintMessage(1, "No this type tone\n");
            result = 1;
        } else {
            result = this->PLOX_StartContiTxTone(tone);
            if (result)
                result = this->PLOX_SetTXTonePower(Power1dB, Power025dB);
        }
    } else if (lisk) {
        if (Control == 255) {
            PrintMessage(1, "WF_ALL no support\n");
            result = 0;
        } else {
            result = this->PLOX_SetTXTonePower(Power1dB, Power025dB);
            if (result)
                result = this->PLOX_StartContiTxToneExt(static_cast<unsigned char>(Control),
                                                        static_cast<unsigned char>(ToneType),
                                                        static_cast<unsigned char>(ToneFreq), DCIOffset, DCQOffset);
        }
    } else {
        const int frequency = CurrentChannel <= 14 ? 2407000 : 5000000;
        result = this->PLOX_DBDCTXTone(DBDCIdx, frequency, 1, Control, ToneType, ToneFreq, DCIOffset, DCQOffset,
                                       Power1dB, Power025dB, 0, 0);
    }
    PrintMessage(3, "<== %s ret %d \n", kName, result);
    return result;
}

int ULMAX::ZVBCHLAPI_StartTx(int Band, int CenterChannel0, int CenterChannel1, int SystemBW, int PerpacketBW,
                             int PrimarySelect, int Reason, int ChannelBand, int NewFreq, int a10, int a11, int a12,
                             int a13, int a14, int a15, int a16, int a17, unsigned char* a18, unsigned char* a19,
                             unsigned char* a20, void* a21, int a22, int a23, int a24, int a25, int a26, int a27,
                             int a28, int a29, int a30, int a31, int a32, int a33, int a34, int a35, int* a36, int* a37,
                             int* a38)
{
    static const char* const kName = "ULMAX::ZVBCHLAPI_StartTx";
    // Names of the positions: channel set-up, frame content, addresses, TX parameters.
    const int channelHz = a10, channel2Hz = a11, fc = a12, duration = a13, sequence = a14, repeat = a15,
              txLength = a16, payloadLength = a17, packetCount = a22, preamble = a23, rate = a24, power = a25,
              stbc = a26, ldpc = a27, ibf = a28, ebf = a29, wlan = a30, aifs = a31, shortGi = a32, txPath = a33,
              nss = a34;
    const unsigned short packetSize = static_cast<unsigned short>(a35);
    const int reserved0 = a36 ? *a36 : 0;
    PrintMessage(3, "==> %s Band %d CH0 %d CH1 %d SysBW %d PerPktBW %d Pri %d Reason %d ChBand %d NewFreq %d\n", kName,
                 Band, CenterChannel0, CenterChannel1, SystemBW, PerpacketBW, PrimarySelect, Reason, ChannelBand,
                 NewFreq);
    PrintMessage(3, "==> %s Hz %d %d FC %d Dur %d Seq %d Repeat %d TxLen %d PayloadLen %d\n", kName, channelHz,
                 channel2Hz, fc, duration, sequence, repeat, txLength, payloadLength);
    UlmaxTraceMac(*this, kName, "SourceAddr", a18);
    UlmaxTraceMac(*this, kName, "DestAddr", a19);
    UlmaxTraceMac(*this, kName, "BSSID", a20);
    PrintMessage(3, "==> %s Count %d Preamble %d Rate %d Power %d STBC %d LDPC %d iBF %d eBF %d Wlan %d AIFS %d GI %d "
                    "Path %d Nss %d Size %u Reserved %d %d %d\n",
                 kName, packetCount, preamble, rate, power, stbc, ldpc, ibf, ebf, wlan, aifs, shortGi, txPath, nss,
                 packetSize, reserved0, a37 ? *a37 : 0, a38 ? *a38 : 0);
    int result;
    const unsigned char path = static_cast<unsigned char>(txPath & 0xFF);
    auto content = [&] {
        return this->PLOX_DBDCSetTXContent(Band, unsigned(fc), unsigned(duration), unsigned(sequence), repeat, txLength,
                                           payloadLength, a18, a19, a20, a21, reserved0, 0, 0);
    };
    auto start = [&] {
        return this->PLOX_DBDCStartTX(Band, packetCount, preamble, rate, power, stbc, ldpc, ibf, ebf, wlan,
                                      unsigned(aifs), shortGi, txPath, nss, 0, 0, 0);
    };
    auto channel = [&] {
        int r = this->PLOX_DBDCSetChannel(Band, unsigned(CenterChannel0), unsigned(CenterChannel1), SystemBW,
                                          PerpacketBW, PrimarySelect, 0, ChannelBand, NewFreq);
        if (r)
            r = this->PLOX_DBDCSetChannelFreq(Band, channelHz, channel2Hz, Band, 0, 0);
        return r;
    };
    if (IsChip(EZvbChipGroup::RegisterLevel)) {
        result = this->PLOX_StartTx(unsigned(packetCount), packetSize);
    } else if (IsChip(EZvbChipGroup::Wemp)) {
        this->PLOX_SetTxPathv2(path, Band);
        result = this->PLOX_SetRxPathv2(path, Band);
        if (result)
            result = channel();
        if (result)
            result = this->PLOX_SetTxPacketTime(aifs, aifs);
        if (result && m_iDeviceType == 2) {
            result = content();
            if (result)
                result = start();
        } else if (result) {
            result = this->PLOX_StartTx(unsigned(packetCount), packetSize);
        }
    } else {
        this->PLOX_SetTxPathv2(path, Band);
        this->PLOX_SetRxPathv2(path, Band);
        result = this->PLOX_SetRate(static_cast<unsigned char>(rate));
        if (result)
            result = channel();
        if (result)
            result = content();
        if (result)
            result = start();
    }
    PrintMessage(3, "<== %s ret %d \n", kName, result);
    return result;
}

int ULMAX::ZVBCHLAPI_StopRx(int Band)
{
    const int result = IsChip(EZvbChipGroup::RegisterLevel) ? this->PLOX_StopRx() : this->PLOX_DBDCStopRX(Band);
    PrintMessage(3, "<== %s ret %d \n", "ULMAX::ZVBCHLAPI_StopRx", result);
    return result;
}

int ULMAX::ZVBCHLAPI_StopTXTone(int Band)
{
    const int result = IsChip(EZvbChipGroup::RegisterLevel)
                           ? this->PLOX_StopContiTxTone()
                           : this->PLOX_DBDCTXTone(Band, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    PrintMessage(3, "<== %s ret %d \n", "ULMAX::ZVBCHLAPI_StopTXTone", result);
    return result;
}

int ULMAX::ZVBCHLAPI_StopTx(int Band, int, int, int)
{
    const int result = IsChip(EZvbChipGroup::RegisterLevel) ? this->PLOX_StopTx() : this->PLOX_DBDCStopTX(Band, 0, 0, 0);
    PrintMessage(3, "<== %s ret %d \n", "ULMAX::ZVBCHLAPI_StopTx", result);
    return result;
}
