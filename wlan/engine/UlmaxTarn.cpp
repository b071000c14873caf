// The golden (Tarn) device: thin operations over the command object's Tarn commands, and the
// steering file that is written from the last profile read and loaded into the golden device.
// Their waits go through the back-end's sleep, which tests replace.
#include "wlan/engine/ULMAX.h"

#include "wlan/beamforming/CZvbTarnFile.h"
#include "wlan/beamforming/ZvbBfPaths.h"
#include "wlan/boundary/ZvbTypes.h"
#include "wlan/platform/CZvbIniReader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// A start subcarrier below zero goes out as its value plus 128.
int UnsignedCarrier(unsigned short start)
{
    const int s = static_cast<std::int16_t>(start);
    return s < 0 ? s + 128 : s;
}

constexpr int kGoldenTxWait = 5000;   // before the golden device's TX start
constexpr int kTagWriteWait = 1000;   // around each tag write of the validity switch

}  // namespace

int ULMAX::TarnCall(const char* name, const std::function<int()>& call)
{
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    const int result = call();
    PrintMessage(3, "<== %s ret %d\n", name, result);
    return result;
}

int ULMAX::PLOX_Tarn_SetChannel(int channel)
{
    PrintMessage(3, "==> %s  channel %d\n", "ULMAX::PLOX_Tarn_SetChannel", channel);
    return TarnCall("ULMAX::PLOX_Tarn_SetChannel", [&] { return m_EtherQA.QA_Tarn_UISetChannel(channel); });
}

int ULMAX::PLOX_Tarn_SetPreamble(int preamble)
{
    PrintMessage(3, "==> %s  preamble %d\n", "ULMAX::PLOX_Tarn_SetPreamble", preamble);
    return TarnCall("ULMAX::PLOX_Tarn_SetPreamble", [&] { return m_EtherQA.QA_Tarn_UISetPreamble(preamble); });
}

int ULMAX::PLOX_Tarn_SetRate(int Rate)
{
    PrintMessage(3, "==> %s  Rate %d\n", "ULMAX::PLOX_Tarn_SetRate", Rate);
    return TarnCall("ULMAX::PLOX_Tarn_SetRate", [&] { return m_EtherQA.QA_Tarn_UISetRate(Rate); });
}

int ULMAX::PLOX_Tarn_SetBW(int BW)
{
    PrintMessage(3, "==> %s  BW %d\n", "ULMAX::PLOX_Tarn_SetBW", BW);
    return TarnCall("ULMAX::PLOX_Tarn_SetBW", [&] { return m_EtherQA.QA_Tarn_UISetBW(BW); });
}

int ULMAX::PLOX_Tarn_StartRx()
{
    PrintMessage(3, "==> %s\n", "ULMAX::PLOX_Tarn_StartRx");
    return TarnCall("ULMAX::PLOX_Tarn_StartRx", [&] { return m_EtherQA.QA_Tarn_UIStartRX(); });
}

int ULMAX::PLOX_Tarn_StartTX(int iTXCount)
{
    PrintMessage(3, "==> %s  iTXCount %d\n", "ULMAX::PLOX_Tarn_StartTX", iTXCount);
    return TarnCall("ULMAX::PLOX_Tarn_StartTX", [&] {
        m_Device.Sleep(kGoldenTxWait);
        return m_EtherQA.QA_Tarn_UIStartTX(iTXCount);
    });
}

int ULMAX::PLOX_Tarn_StopTX()
{
    PrintMessage(3, "==> %s\n", "ULMAX::PLOX_Tarn_StopTX");
    return TarnCall("ULMAX::PLOX_Tarn_StopTX", [&] { return m_EtherQA.QA_Tarn_UIStopTX(); });
}

int ULMAX::PLOX_Tarn_GoldenStartTX(unsigned short channel, unsigned short phyMode, unsigned short MCS,
                                   unsigned short BW, unsigned short TXAnt, unsigned short TXleng,
                                   unsigned short TXCount, unsigned short TxPayload)
{
    PrintMessage(3, "==> %s  channel %d, phyMode %d, MCS %d, BW %d, TXAnt %d, TXleng %d, TXCount %d, TxPayload %d\n",
                 "ULMAX::PLOX_Tarn_GoldenStartTX", channel, phyMode, MCS, BW, TXAnt, TXleng, TXCount, TxPayload);
    return TarnCall("ULMAX::PLOX_Tarn_GoldenStartTX", [&] { return PLOX_Tarn_StartTX(TXCount); });
}

int ULMAX::PLOX_Tarn_GoldenStopTX()
{
    PrintMessage(3, "==> %s\n", "ULMAX::PLOX_Tarn_GoldenStopTX");
    return TarnCall("ULMAX::PLOX_Tarn_GoldenStopTX", [&] { return PLOX_Tarn_StopTX(); });
}

int ULMAX::PLOX_Tarn_SetTXPath(int TxPath)
{
    PrintMessage(3, "==> %s  TxPath %d\n", "ULMAX::PLOX_Tarn_SetTXPath", TxPath);
    return TarnCall("ULMAX::PLOX_Tarn_SetTXPath", [&] { return m_EtherQA.QA_Tarn_UISetTXPath(TxPath); });
}

int ULMAX::PLOX_Tarn_SeteBFEnable(int isEnable)
{
    PrintMessage(3, "==> %s  isEnable %d\n", "ULMAX::PLOX_Tarn_SeteBFEnable", isEnable);
    return TarnCall("ULMAX::PLOX_Tarn_SeteBFEnable", [&] { return m_EtherQA.QA_Tarn_UISeteBFEnable(isEnable); });
}

int ULMAX::PLOX_Tarn_SetTXPower(unsigned int Power0, unsigned int Power1, unsigned int Power2)
{
    PrintMessage(3, "==> %s  Power0 0x%02X, Power1 0x%02X, Power2 0x%02X\n", "ULMAX::PLOX_Tarn_SetTXPower", Power0,
                 Power1, Power2);
    return TarnCall("ULMAX::PLOX_Tarn_SetTXPower",
                    [&] { return m_EtherQA.QA_Tarn_UISetTXPower(int(Power0), int(Power1), int(Power2)); });
}

int ULMAX::PLOX_Tarn_BFQueryTag(unsigned short ProfileNumber, int isITag, unsigned char* pTagValue)
{
    static const char* const kName = "ULMAX::PLOX_Tarn_BFQueryTag";
    PrintMessage(3, "==> %s  ProfileNumber %d, ,isITag %d, pTagValue 0x%02X\n", kName, ProfileNumber, isITag,
                 pTagValue ? pTagValue[0] : 0);
    return TarnCall(kName, [&] {
        const int result = m_EtherQA.QA_Tarn_BF_Query_Tag(ProfileNumber, isITag, pTagValue);
        PrintMessage(3, "==> %s  ProfileNumber %d, ,isITag %d, pTagValue 0x%02X\n", kName, ProfileNumber, isITag,
                     pTagValue ? pTagValue[0] : 0);
        return result;
    });
}

int ULMAX::PLOX_Tarn_BFWriteTag(unsigned short ProfileNumber, int isITag, unsigned char* pProfileData,
                                unsigned char Datalen)
{
    static const char* const kName = "ULMAX::PLOX_Tarn_BFWriteTag";
    PrintMessage(3, "==> %s  ProfileNumber %d, ,isITag %d, pProfileData 0x%02X, Datalen %d\n", kName, ProfileNumber,
                 isITag, pProfileData ? pProfileData[0] : 0, Datalen);
    // The command holds 20 data bytes; no data pointer sends none.
    const int length = pProfileData ? std::min<int>(Datalen, 20) : 0;
    return TarnCall(kName, [&] { return m_EtherQA.QA_Tarn_BF_Write_Tag(ProfileNumber, isITag, pProfileData, length); });
}

int ULMAX::PLOX_Tarn_BFWriteTagByStructure(unsigned short ProfileNumber, int isITag, STarnTagRecord tag)
{
    static const char* const kName = "ULMAX::PLOX_Tarn_BFWriteTagByStructure";
    PrintMessage(3, "==> %s  ProfileNumber %d, ,isITag %d\n", kName, ProfileNumber, isITag);
    std::uint8_t s[sizeof tag];
    std::memcpy(s, &tag, sizeof tag);
    std::uint8_t built[18] = {};
    built[0] = static_cast<std::uint8_t>((s[0] << 2) | (s[1] << 5) | (s[2] << 7));
    std::memcpy(built + 1, s + 3, 6);
    built[7] = static_cast<std::uint8_t>(s[9] | (s[10] << 2) | (s[11] << 4) | (s[12] << 5));
    built[8] = s[13];
    return TarnCall(kName, [&] { return m_EtherQA.QA_Tarn_BF_Write_Tag(ProfileNumber, isITag, built, 18); });
}

#define ZVB_TARN_POWER(N)                                                                                 \
    int ULMAX::PLOX_Tarn_SetTXPower##N(unsigned short Power)                                              \
    {                                                                                                     \
        PrintMessage(3, "==> %s  Power 0x%x\n", "ULMAX::PLOX_Tarn_SetTXPower" #N, Power);                 \
        return TarnCall("ULMAX::PLOX_Tarn_SetTXPower" #N, [&] { return m_EtherQA.QA_Tarn_SetTXPower##N(Power); }); \
    }
ZVB_TARN_POWER(0)
ZVB_TARN_POWER(1)
ZVB_TARN_POWER(2)
#undef ZVB_TARN_POWER

int ULMAX::PLOX_Tarn_BFQueryProfile(unsigned short a1, unsigned short a2, unsigned short a3, int isITag,
                                    unsigned char* a5)
{
    static const char* const kName = "ULMAX::PLOX_Tarn_BFQueryProfile";
    const int start = static_cast<std::int16_t>(a2);
    PrintMessage(3, "==> %s  ProfileNumber %d, StartCarrier %d, NoOfCarriers %d, isITag %d\n", kName, a1, start, a3,
                 isITag);
    return TarnCall(kName, [&] {
        const int result = m_EtherQA.QA_Tarn_BF_Query_Profile(a1, UnsignedCarrier(a2), a3, isITag, a5);
        PrintMessage(3, "==> %s  ProfileNumber %d, StartCarrier %d, NoOfCarriers %d, isITag %d\n", kName, a1, start,
                     a3, isITag);
        return result;
    });
}

int ULMAX::PLOX_Tarn_BFWriteProfile(unsigned short a1, unsigned short a2, int isITag, unsigned char* a4,
                                    unsigned char a5)
{
    static const char* const kName = "ULMAX::PLOX_Tarn_BFWriteProfile";
    const int start = static_cast<std::int16_t>(a2);
    PrintMessage(3, "==> %s  ProfileNumber %d, StartCarrier %d, isITag %d\n", kName, a1, start, isITag);
    return TarnCall(kName, [&] {
        if (a5 != 18 || !a4) {
            PrintMessage(3, "==> len(%d) != 18, error return\n", a5);
            return 0;
        }
        PrintMessage(3,
                     "ProfileNumber %d 0x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x\n",
                     a1, a4[0], a4[1], a4[2], a4[3], a4[4], a4[5], a4[6], a4[7], a4[8], a4[9], a4[10], a4[11], a4[12],
                     a4[13], a4[14], a4[15], a4[16], a4[17]);
        PrintMessage(3, "==> %s  ProfileNumber %d, StartCarrier %d, isITag %d, UnsignStartCarrier %d\n", kName, a1,
                     start, isITag, UnsignedCarrier(a2));
        return m_EtherQA.QA_Tarn_BF_Write_Profile(a1, UnsignedCarrier(a2), isITag, a4, 18);
    });
}

int ULMAX::PLOX_Tarn_TXBFGoldenInit(unsigned short Channel, unsigned short* pPower0, unsigned short* pPower1,
                                    unsigned short* pPower2)
{
    static const char* const kName = "ULMAX::PLOX_Tarn_TXBFGoldenInit";
    return TarnCall(kName, [&] {
        const int result = m_EtherQA.QA_Tarn_TXBF_GoldenInit(Channel, pPower0, pPower1, pPower2);
        PrintMessage(3, "==> %s  Channel %d, Power0 0x%02X, Power1 0x%02X, Power2 0x%02X\n", kName, Channel,
                     pPower0 ? *pPower0 : 0, pPower1 ? *pPower1 : 0, pPower2 ? *pPower2 : 0);
        return result;
    });
}

int ULMAX::PLOX_Tarn_TXBFEnable(unsigned short Enable)
{
    PrintMessage(3, "==> %s  Enable %d\n", "ULMAX::PLOX_Tarn_TXBFEnable", Enable);
    return TarnCall("ULMAX::PLOX_Tarn_TXBFEnable", [&] { return m_EtherQA.QA_Tarn_TXBF_TXBFEnable(Enable); });
}

int ULMAX::PLOX_Tarn_TXBFGoldenTxInit(unsigned short Channel, unsigned short PHYMode, unsigned short BW,
                                      unsigned short MCS, unsigned short TxAnt)
{
    PrintMessage(3, "==> %s  Channel %d, PHYMode %d, BW %d, MCS %d, TxAnt %d\n", "ULMAX::PLOX_Tarn_TXBFGoldenTxInit",
                 Channel, PHYMode, BW, MCS, TxAnt);
    return TarnCall("ULMAX::PLOX_Tarn_TXBFGoldenTxInit",
                    [&] { return m_EtherQA.QA_Tarn_TXBF_GoldenTxInit(Channel, PHYMode, BW, MCS, TxAnt); });
}

int ULMAX::PLOX_Tarn_TXBFTriggerSounding(unsigned short a1, unsigned short a2, unsigned short a3, unsigned short a4,
                                         unsigned short a5, unsigned short a6, unsigned short a7, unsigned short a8,
                                         unsigned short a9, unsigned short a10, unsigned short a11)
{
    static const char* const kName = "ULMAX::PLOX_Tarn_TXBFTriggerSounding";
    PrintMessage(3, "==> %s  Channel %d, SoundingType %d, PHYMode %d, MCS %d, BW %d, TxAnt %d \n", kName, a1, a2, a3,
                 a4, a5, a6);
    PrintMessage(3, "==> %s  RxAnt %d, TxCount %d, TxPower0 %d, TxPower1 %d, TxPower2 %d\n", kName, a7, a8, a9, a10,
                 a11);
    const int values[11] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11};
    return TarnCall(kName, [&] { return m_EtherQA.QA_Tarn_TXBF_TriggerSounding(values); });
}

int ULMAX::PLOX_TarnTXBFProfileTagValid(unsigned char validFlg, unsigned char profileIdx)
{
    static const char* const kName = "ULMAX::PLOX_TarnTXBFProfileTagValid";
    PrintMessage(3, "==> %s  validFlg %d, profileIdx %d\n", kName, validFlg, profileIdx);
    return TarnCall(kName, [&] {
        std::uint8_t tag[20] = {};
        PLOX_Tarn_BFQueryTag(profileIdx, 0, tag);
        auto trace = [&](const char* what) {
            PrintMessage(3, "==> %s, %s tag data %02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X \n",
                         kName, what, tag[0], tag[1], tag[2], tag[3], tag[4], tag[5], tag[6], tag[7], tag[8], tag[9],
                         tag[10], tag[11], tag[12], tag[13], tag[14]);
        };
        trace("query");
        tag[0] = static_cast<std::uint8_t>(validFlg ? tag[0] | 0x80 : tag[0] & 0x7F);
        trace("set");
        m_Device.Sleep(kTagWriteWait);
        PLOX_Tarn_BFWriteTag(profileIdx, 0, tag, 18);
        m_Device.Sleep(kTagWriteWait);
        return PLOX_Tarn_BFWriteTag(profileIdx, 0, tag, 18);
    });
}

int ULMAX::PLOX_BF_CreateTarnTXT(char* pFileName, int nTx, int nRx)
{
    static const char* const kName = "ULMAX::PLOX_BF_CreateTarnTXT";
    PrintMessage(3, "==> %s  pFileName %s, nTx %d, nRx %d\n", kName, pFileName ? pFileName : "(null)", nTx, nRx);
    return TarnCall(kName, [&] { return m_Device.CreateTarnTxt(pFileName, nTx, nRx); });
}

int ULMAX::PLOX_BF_loadTarnTXT(const char* pFileName)
{
    static const char* const kName = "ULMAX::PLOX_BF_loadTarnTXT";
    PrintMessage(3, "==> %s  pFileName %s\n", kName, pFileName ? pFileName : "(null)");
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    std::string text;
    if (!ZvbBfReadFile(pFileName && *pFileName ? pFileName : "Tarn.txt", &text)) {
        PrintMessage(3, "<== %s ret %d read file error\n", kName, 0);
        return 0;
    }
    const CZvbTarnFile::SLoad load = CZvbTarnFile::Parse(text);
    int result = 1;
    for (const CZvbTarnFile::SGroup& group : load.groups) {
        PrintMessage(3, "Carrire number = %d\n", group.subcarrier);
        SZvbTarnProfileRecord record = group.record;
        result = PLOX_Tarn_BFWriteProfile(0, static_cast<unsigned short>(group.subcarrier), 0, record.bytes, 18);
    }
    if (load.tooManyGroups) {
        PrintMessage(3, "<== %s ret %d input file carrire is too much carrire number >= %d, may error\n", kName, 0,
                     CZvbTarnFile::kMaxGroups);
        return 0;
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}
