// The TX and RX test settings: stored in the device back-end for the next start, and passed on
// at once where the route asks for it.
#include "wlan/engine/ULMAX.h"

#include "wlan/ctp/CtpGlobalAdapter.h"
#include "wlan/engine/ZvbChipFamilies.h"
#include "wlan/platform/CZvbIniReader.h"
#include "wlan/platform/CZvbOutputFile.h"
#include "zvbdevice/ZvbDriverWire.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace zvbroute;

// A setting that is stored and, where its routes say, passed on by one QA operation.
struct SUlmaxSetting
{
    const char* name;
    unsigned routes;  // the routes on which the QA operation is called
    int (EtherQAFunction::*qa)(int);
    void (*store)(SZvbTestSettings&, int);
    bool storeOffQaOnly;  // stored only when the QA operation is not called
    int qaMask;           // the argument bits the QA operation gets
};

#define ULMAX_STORE(field) [](SZvbTestSettings& t, int v) { t.field = static_cast<decltype(t.field)>(v); }

const SUlmaxSetting kSetPreamble {"ULMAX::PLOX_SetPreamble", kApSetting, &EtherQAFunction::QA_SetPreamble,
                                  ULMAX_STORE(m_Preamble), false, -1};
const SUlmaxSetting kSetRate {"ULMAX::PLOX_SetRate", kApSetting, &EtherQAFunction::QA_SetRate, ULMAX_STORE(m_Rate),
                              false, -1};
const SUlmaxSetting kSetNss {"ULMAX::PLOX_SetNss", kApSetting, &EtherQAFunction::QA_SetNss, ULMAX_STORE(m_Nss), false,
                             -1};
const SUlmaxSetting kSetPerPktBW {"ULMAX::PLOX_SetPerPktBW", kApSetting, &EtherQAFunction::QA_SetPerPktBW,
                                  ULMAX_STORE(CurrentPerPktBW), false, -1};
const SUlmaxSetting kSetPrimaryBW {"ULMAX::PLOX_SetPrimaryBW", kOpenCheck, nullptr, ULMAX_STORE(m_PrimaryBW), false,
                                   -1};
const SUlmaxSetting kSetAutoResponder {"ULMAX::PLOX_SetAutoResponder", kApSetting,
                                       &EtherQAFunction::QA_SetAutoResponder, nullptr, false, 0xFF};
const SUlmaxSetting kSetSTBC {"ULMAX::PLOX_SetSTBC", kApSetting, &EtherQAFunction::QA_SetSTBC, ULMAX_STORE(m_STBC),
                              true, -1};
const SUlmaxSetting kSetShortGI {"ULMAX::PLOX_SetShortGI", kApSetting, &EtherQAFunction::QA_SetShortGI,
                                 ULMAX_STORE(m_ShortGI), true, -1};
const SUlmaxSetting kSetLDPC {"ULMAX::PLOX_SetLDPC", kQaCommand, &EtherQAFunction::QA_SetLDPC, ULMAX_STORE(m_bLDPC),
                              true, -1};
const SUlmaxSetting kSetTxPower1 {"ULMAX::PLOX_SetTxPower1", kApSetting, &EtherQAFunction::QA_SetTxPower1, nullptr,
                                  false, 0xFF};
const SUlmaxSetting kSetTxPatternRandom {"ULMAX::PLOX_SetTxPatternRandom", 0, nullptr, ULMAX_STORE(m_TxPatternRandom),
                                         false, -1};

int UlmaxRunSetting(ULMAX& engine, const SUlmaxSetting& s, int value)
{
    engine.PrintMessage(3, "==> %s %d\n", s.name, value);
    const EZvbRoute route = engine.Route(s.routes);
    if (route == EZvbRoute::Closed)
        return 0;
    const bool qa = s.qa && (route == EZvbRoute::Ap || route == EZvbRoute::Unified);
    if (s.store && !(qa && s.storeOffQaOnly))
        s.store(engine.Test(), value);
    int result = 1;
    if (qa)
        result = (engine.EtherQA().*s.qa)(value & s.qaMask);
    engine.PrintMessage(3, "<== %s ret %d\n", s.name, result);
    return result;
}

}  // namespace

int ULMAX::DriverCommand(int number, std::initializer_list<std::uint32_t> words)
{
    std::vector<std::uint32_t> data(words);
    unsigned length = unsigned(data.size() * 4);
    return m_Device.SendCMDToDriver(int(zvbdriver::kDriverCommand), number, data.empty() ? nullptr : data.data(),
                                    &length);
}

int ULMAX::PLOX_SetPreamble(unsigned char v) { return UlmaxRunSetting(*this, kSetPreamble, v); }
int ULMAX::PLOX_SetRate(unsigned char v) { return UlmaxRunSetting(*this, kSetRate, v); }
int ULMAX::PLOX_SetNss(unsigned char v) { return UlmaxRunSetting(*this, kSetNss, v); }
int ULMAX::PLOX_SetPerPktBW(unsigned char v) { return UlmaxRunSetting(*this, kSetPerPktBW, v); }
int ULMAX::PLOX_SetPrimaryBW(unsigned char v) { return UlmaxRunSetting(*this, kSetPrimaryBW, v); }
int ULMAX::PLOX_SetAutoResponder(unsigned char v) { return UlmaxRunSetting(*this, kSetAutoResponder, v); }
int ULMAX::PLOX_SetSTBC(int v) { return UlmaxRunSetting(*this, kSetSTBC, v); }
int ULMAX::PLOX_SetShortGI(int v) { return UlmaxRunSetting(*this, kSetShortGI, v); }
int ULMAX::PLOX_SetLDPC(int v) { return UlmaxRunSetting(*this, kSetLDPC, v); }
int ULMAX::PLOX_SetTxPower1(unsigned char v) { return UlmaxRunSetting(*this, kSetTxPower1, v); }
int ULMAX::PLOX_SetTxPatternRandom(int v) { return UlmaxRunSetting(*this, kSetTxPatternRandom, v); }

int ULMAX::PLOX_SetChannel(unsigned char Channel)
{
    static const char* const kName = "ULMAX::PLOX_SetChannel";
    if (m_iDeviceType == 5 || m_iDeviceType == 7)
        return 0;
    PrintMessage(3, "==> %s %d\n", kName, Channel);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    Test().m_CurrentChannel = Channel;
    int record[7] = {};
    const int result = this->PLOX_GeteFuseSettings(record);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_SetReason(unsigned char reason)
{
    static const char* const kName = "ULMAX::PLOX_SetReason";
    PrintMessage(3, "==> %s %d\n", kName, reason);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    Test().m_Reason = reason;
    // The channel switch by bandwidth is the device back-end's (driver types only).
    PrintMessage(3, "<== %s ret 1\n", kName);
    return 1;
}

int ULMAX::PLOX_SetSystemBW(unsigned char SysBW)
{
    static const char* const kName = "ULMAX::PLOX_SetSystemBW";
    PrintMessage(3, "==> %s %d\n", kName, SysBW);
    const EZvbRoute route = Route(kApSetting);
    if (route == EZvbRoute::Closed)
        return 0;
    Test().CurrentSystemBW = SysBW;
    const bool registerFamily = ZvbChipFamilyIn(ChipIdForFamily(), {"Nauv", "Lisk"});
    static const int kField[] = {0, 1, 2, -1, -1, 3};
    if (route != EZvbRoute::Ap && registerFamily && SysBW < 6 && kField[SysBW] >= 0) {
        unsigned value = 0;
        m_Device.HwMemoryReadDwordAuto(0x212EC, &value, 4);
        m_Device.HwMemoryWriteDwordAuto(0x212EC, (value & ~0xCu) | (unsigned(kField[SysBW]) << 2), 4);
    }
    PrintMessage(3, "<== %s ret 1\n", kName);
    return 1;
}

int ULMAX::PLOX_SetTxIPG(int TxIPG)
{
    static const char* const kName = "ULMAX::PLOX_SetTxIPG";
    PrintMessage(3, "==> %s %d\n", kName, TxIPG);
    const EZvbRoute route = Route(kQaCommand);
    if (route == EZvbRoute::Closed)
        return 0;
    Test().m_TxIPG = TxIPG;
    int result = 1;
    if (route != EZvbRoute::Driver || IsChip(EZvbChipGroup::Wemp))
        result = m_EtherQA.QA_SetTxIPG(TxIPG);
    else
        DriverCommand(22, {std::uint32_t(TxIPG)});
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_SetTxPacketTime(int iSlotTime, int iSifsTime)
{
    static const char* const kName = "ULMAX::PLOX_SetTxPacketTime";
    PrintMessage(3, "==> %s %d %d\n", kName, iSlotTime, iSifsTime);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const int result = m_EtherQA.QA_SetTxPacketTime(iSlotTime, iSifsTime);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

namespace {

// The TSSI switch and the TMR setting: the QA operation on its routes, else one driver command.
int UlmaxQaOrDriver(ULMAX& engine, const char* name, unsigned routes, const std::function<int()>& qa, int number,
                    std::initializer_list<std::uint32_t> words)
{
    engine.PrintMessage(3, "==> %s\n", name);
    const EZvbRoute route = engine.Route(routes);
    if (route == EZvbRoute::Closed)
        return 0;
    const int result = route == EZvbRoute::Driver ? engine.DriverCommand(number, words) : qa();
    engine.PrintMessage(3, "<== %s ret %d\n", name, result);
    return result;
}

}  // namespace

int ULMAX::PLOX_SetTssiOnOff(unsigned char TssiOnOff)
{
    if (m_EtherQA.GetOpenStatus())
        Test().m_TssiOnOff = TssiOnOff;
    return UlmaxQaOrDriver(*this, "ULMAX::PLOX_SetTssiOnOff", kApSetting,
                           [&] { return m_EtherQA.QA_SetTssiOnOff(TssiOnOff); }, 30, {TssiOnOff, 0u});
}

int ULMAX::PLOX_SetTssiOnOffExt(unsigned char TssiOnOff, int WFSelect)
{
    if (m_EtherQA.GetOpenStatus())
        Test().m_TssiOnOff = TssiOnOff;
    return UlmaxQaOrDriver(*this, "ULMAX::PLOX_SetTssiOnOffExt", kQaCommand,
                           [&] { return m_EtherQA.QA_SetTssiOnOffExt(TssiOnOff, WFSelect); }, 30,
                           {TssiOnOff, std::uint32_t(WFSelect)});
}

int ULMAX::PLOX_TMRSetting(int a1)
{
    return UlmaxQaOrDriver(*this, "ULMAX::PLOX_TMRSetting", kQaCommand, [&] { return m_EtherQA.QA_TMRSetting(a1); },
                           42, {std::uint32_t(a1)});
}

int ULMAX::PLOX_ByPassMACCheckEnable(unsigned char isEnable)
{
    return UlmaxQaOrDriver(*this, "ULMAX::PLOX_ByPassMACCheckEnable", kOpenCheck, nullptr, 65, {isEnable});
}

int ULMAX::PLOX_SetSideBandOption(int)
{
    PrintMessage(3, "<== %s ret %d (no action)\n", "ULMAX::PLOX_SetSideBandOption", 1);
    return 1;
}

int ULMAX::PLOX_StartContiTx(int)
{
    PrintMessage(3, "<== %s ret %d (no action)\n", "ULMAX::PLOX_StartContiTx", 1);
    return 1;
}

int ULMAX::PLOX_SetTxPattern(int)
{
    PrintMessage(3, "==> %s  Not implement yet \n\n", "ULMAX::PLOX_SetTxPattern");
    return -1;
}

int ULMAX::PLOX_SetTxPatternInc(int)
{
    PrintMessage(3, "==> %s  Not implement yet \n\n", "ULMAX::PLOX_SetTxPatternInc");
    return -1;
}

int ULMAX::PLOX_SetTxPayload(int)
{
    PrintMessage(3, "==> %s  Not implement yet \n\n", "ULMAX::PLOX_SetTxPayload");
    return -1;
}

// ---- direct commands --------------------------------------------------------------------------

namespace {

int UlmaxDirect(ULMAX& engine, const char* name, bool openCheck, int cmdId, std::initializer_list<std::int64_t> words)
{
    engine.PrintMessage(3, "==> %s\n", name);
    if (openCheck && engine.Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const int result = engine.SendWords(cmdId, words);
    engine.PrintMessage(3, "<== %s ret %d\n", name, result);
    return result;
}

}  // namespace

int ULMAX::PLOX_AntSwapSet(int Band, unsigned int Ant)
{
    return UlmaxDirect(*this, "ULMAX::PLOX_AntSwapSet", true, 0x110E, {Band, Ant});
}

int ULMAX::PLOX_AntennaSel(unsigned char AntSel)
{
    return UlmaxDirect(*this, "ULMAX::PLOX_AntennaSel", true, 0x1013, {0, AntSel});
}

int ULMAX::PLOX_AntennaSelExt(int Band, unsigned int RFPortMask, unsigned int RFPort, unsigned int AntPort, int, int,
                              int)
{
    return UlmaxDirect(*this, "ULMAX::PLOX_AntennaSelExt", true, 0x1015, {Band, RFPortMask, RFPort, AntPort});
}

int ULMAX::PLOX_SetAbsoluteTxPower(int BAND, int TxPower, int PhyMode, int TxRate, int BW, int, int)
{
    return UlmaxDirect(*this, "ULMAX::PLOX_SetAbsoluteTxPower", false, 0x1016, {BAND, TxPower, PhyMode, TxRate, BW, 0, 0});
}

int ULMAX::PLOX_SetManualTxPower(int isManual, int BAND, int TxPower, int PhyMode, int TxRate, int BW, int, int)
{
    return UlmaxDirect(*this, "ULMAX::PLOX_SetManualTxPower", false, 0x1018,
                       {isManual, BAND, TxPower, PhyMode, TxRate, BW, 0});
}

int ULMAX::PLOX_SetAFactor(int a1, int a2, int a3, int a4, int a5)
{
    return UlmaxDirect(*this, "ULMAX::PLOX_SetAFactor", false, 0x1595, {a1, a2, a3, a4, a5});
}

int ULMAX::PLOX_SetFAGCRssiPath(int Band, int Path, int, int, int)
{
    return UlmaxDirect(*this, "ULMAX::PLOX_SetFAGCRssiPath", false, 0x120A, {Band, Path});
}

int ULMAX::PLOX_SetMaxPacExt(int PacExt, int, int, int)
{
    return UlmaxDirect(*this, "ULMAX::PLOX_SetMaxPacExt", false, 0x1590, {PacExt});
}

int ULMAX::PLOX_TMRSettingExt(unsigned int Type, unsigned int version, unsigned int MPThroughHold, unsigned int MPLter,
                              int, int, int)
{
    if (IsChip(EZvbChipGroup::RegisterLevel))
        return this->PLOX_TMRSetting(int(Type));
    return UlmaxDirect(*this, "ULMAX::PLOX_TMRSettingExt", false, 0x150F, {Type, version, MPThroughHold, MPLter});
}

int ULMAX::PLOX_AntSwapCap(int Band, int* Ant)
{
    static const char* const kName = "ULMAX::PLOX_AntSwapCap";
    PrintMessage(3, "==> %s %d\n", kName, Band);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    std::uint32_t reply[4] = {};
    int length = sizeof reply;
    const int result = SendWords(0x110D, {Band}, reply, &length);
    if (Ant)
        *Ant = int(reply[0]);
    PrintMessage(3, "<== %s ret %d support 0x%0x\n", kName, result, reply[0]);
    return result;
}

// ---- paths -----------------------------------------------------------------------------------

int ULMAX::PLOX_SetTxPathv2(unsigned char a1, int a2)
{
    Test().m_TxPath = a1;
    m_bPathChanged = 1;
    return UlmaxDirect(*this, "ULMAX::PLOX_SetTxPathv2", false, 0x100B, {a1, a2});
}

int ULMAX::PLOX_SetRxPathv2(unsigned char a1, int a2)
{
    Test().m_RxPath = a1;
    m_bPathChanged = 1;
    return UlmaxDirect(*this, "ULMAX::PLOX_SetRxPathv2", false, 0x100C, {a1, a2});
}

int ULMAX::SetPath(bool tx, unsigned char path)
{
    const char* const name = tx ? "ULMAX::PLOX_SetTxPath" : "ULMAX::PLOX_SetRxPath";
    if (IsChip(EZvbChipGroup::Jarv))
        return tx ? this->PLOX_SetTxPathv2(path, 0) : this->PLOX_SetRxPathv2(path, 0);
    PrintMessage(3, "==> %s %d\n", name, path);
    const EZvbRoute route = Route(kQaCommand);
    if (route == EZvbRoute::Closed)
        return 0;
    (tx ? Test().m_TxPath : Test().m_RxPath) = path;
    int result = 1;
    if (route == EZvbRoute::Ap || (route == EZvbRoute::Unified && m_iDeviceType != 6)) {
        result = tx ? m_EtherQA.QA_SetTxPath(path) : m_EtherQA.QA_SetRxPath(path);
    } else if (m_iDeviceType == 6) {
        const std::uint8_t payload[2] = {0, path};
        result = SendControlCommand(tx ? 0x100B : 0x100C, payload, 2, nullptr, nullptr);
    } else if (!tx && !IsChip(EZvbChipGroup::Wemp)) {
        // RX path registers: all paths, RX0 or RX1.
        struct SPath
        {
            unsigned bits, value;
        };
        static const SPath kPaths[] = {{0xC00000, 0x4BA43}, {0x400000, 0x4BA43}, {0x800000, 0x5BA43}};
        if (path < 3) {
            unsigned r = 0, phy = 0;
            m_Device.HwMemoryReadDwordAuto(0x21880, &r, 4);
            m_Device.HwMemoryReadDwordAuto(0x106F8, &phy, 4);
            r = (r & ~0xC00000u) | 0x180000u | kPaths[path].bits;
            m_Device.HwMemoryWriteDwordAuto(0x21880, r, 4);
            if (phy != 0xBA43)
                m_Device.HwMemoryWriteDwordAuto(0x106F8, kPaths[path].value, 4);
        }
    }
    m_bPathChanged = 1;
    PrintMessage(3, "<== %s ret %d\n", name, result);
    return result;
}

int ULMAX::PLOX_SetTxPath(unsigned char TxPath) { return SetPath(true, TxPath); }
int ULMAX::PLOX_SetRxPath(unsigned char RxPath) { return SetPath(false, RxPath); }

// ---- power -----------------------------------------------------------------------------------

int ULMAX::PLOX_SetTxPower0(unsigned char a1)
{
    static const char* const kName = "ULMAX::PLOX_SetTxPower0";
    PrintMessage(3, "==> %s %d\n", kName, a1);
    const EZvbRoute route = Route(kQaCommand);
    if (route == EZvbRoute::Closed)
        return 0;
    SZvbTestSettings& t = Test();
    t.m_TxPower = static_cast<std::int8_t>(a1);
    t.m_TxPowerWF[0] = static_cast<std::int8_t>(a1);
    int result = 1;
    if (IsChip(EZvbChipGroup::RegisterLevel)) {
        PrintMessage(3, route == EZvbRoute::Ap ? "APSOC\n" : "Win driver\n");
        if (route != EZvbRoute::Driver)
            result = m_EtherQA.QA_SetTxPower0(a1);
        else
            m_Device.SetTxPower0(a1, m_Device.TxPowerInfo[3]);  // path 1 keeps its stored power
    } else {
        const int channelBand = t.m_CurrentChannel <= 14 ? t.m_ChannelBand : 1;
        result = this->PLOX_SetTxPowerExt(static_cast<std::int8_t>(a1), 0, t.m_CurrentChannel, channelBand, 0);
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_SetTxPowerEval()
{
    static const char* const kName = "ULMAX::PLOX_SetTxPowerEval";
    PrintMessage(3, "==> %s\n", kName);
    const int result = Route(kAp) == EZvbRoute::Ap ? m_EtherQA.QA_SetTxPowerEval() : 1;
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_SetTxPowerExt(int TxPower, int BAND, int Channel, int ChannelBand, int WFSelect)
{
    return this->PLOX_SetTxPowerExtV2(TxPower, BAND, Channel, ChannelBand, 0, 0, WFSelect, 0, 0, 0, 0);
}

int ULMAX::PLOX_SetTxPowerExtV2(int TxPower, int BAND, int Channel1, int ChannelBand1, int Channel2, int ChannelBand2,
                                int, int Legacy, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_SetTxPowerExtV2";
    PrintMessage(3, "==> %s %d %d %d %d\n", kName, TxPower, BAND, Channel1, ChannelBand1);
    SZvbTestSettings& t = Test();
    t.m_NonLegacy = Legacy;
    const int low = Legacy ? -128 : -64, high = Legacy ? 127 : 63;
    const int power = TxPower < low || TxPower > high ? 0 : TxPower;
    t.m_TxPower = static_cast<std::int8_t>(power);
    PrintMessage(3, "%s Varified TxPower %d \n", kName, power);
    t.m_TxPowerWF[1] = static_cast<std::int8_t>(power);
    int result;
    if (m_iDeviceType == 5)
        result = GA_STPSetTxPowerExtV2(std::uint32_t(power), BAND, Channel1, ChannelBand1, Channel2, ChannelBand2, 1);
    else
        result = SendWords(0x1011, {power, BAND, Channel1 == 0 ? t.m_CurrentChannel : Channel1, ChannelBand1, 1,
                                    Channel2, ChannelBand2});
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_SetTXTonePower(int dec0, int dec1)
{
    static const char* const kName = "ULMAX::PLOX_SetTXTonePower";
    PrintMessage(3, "==> %s %d %d\n", kName, dec0, dec1);
    int result;
    if (Route(kAp | kUnified) != EZvbRoute::Driver) {
        result = m_EtherQA.QA_SetTXTonePower(dec0, dec1);
    } else {
        result = m_Device.SetTXTonePower(dec0, dec1);  // it refuses values out of range
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

// ---- others ----------------------------------------------------------------------------------

int ULMAX::PLOX_FrequencyOffsetTransfer(int freq, float* a2, int, int)
{
    static const char* const kName = "ULMAX::PLOX_FrequencyOffsetTransfer";
    if (!a2) {
        PrintMessage(3, "==> %s  !!! pfValuee == NULL, error\n", kName);
        return 1;
    }
    float factor = 0.0f;
    switch (Test().CurrentSystemBW) {
    case 0:
        factor = 0.61035f;
        break;
    case 1:
        factor = 1.2207f;
        break;
    case 2:
    case 6:
        factor = 2.44141f;
        break;
    default:
        break;
    }
    const float raw = static_cast<float>(static_cast<double>(static_cast<std::uint32_t>(freq)));
    *a2 = raw * factor;
    PrintMessage(3, "<== %s ret %d pfValuee = %.5f\n", kName, 1, double(*a2));
    return 1;
}

int ULMAX::PLOX_SetDevMACAddr(unsigned char* BFerMAC, unsigned char* BFeeMAC0, unsigned char* BFeeMAC1,
                              unsigned char* BFeeMAC2, unsigned char* BFeeMAC3, unsigned short nUser)
{
    static const char* const kName = "ULMAX::PLOX_SetDevMACAddr";
    auto copy = [&](unsigned char* to, const unsigned char* from, const char* what) {
        if (!from)
            return;
        std::memcpy(to, from, 6);
        PrintMessage(3, "%s %s %02X%02X%02X%02X%02X%02X\n", kName, what, from[0], from[1], from[2], from[3], from[4],
                     from[5]);
    };
    copy(m_BFerMac, BFerMAC, "BFer");
    if (nUser >= 1)
        copy(m_BFeeMac[0], BFeeMAC0, "BFee0");
    if (nUser >= 2)
        copy(m_BFeeMac[1], BFeeMAC1, "BFee1");
    if (nUser >= 3)
        copy(m_BFeeMac[2], BFeeMAC2, "BFee2");
    if (nUser == 4)
        copy(m_BFeeMac[3], BFeeMAC3, "BFee3");
    return 1;
}

// The power switch: "Port.txt" in the current folder for the port tool, which is started from
// the argument vector of the "PortPowerTool" setting (never through a shell) in that folder.
int ULMAX::PLOX_ParallelOnOff(int Behavior, int PowerAddr, int Select, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_ParallelOnOff";
    // Through the library's one writer, from the descriptor of the current folder checked as an
    // output folder of the user's own: never through a link (one planted there would empty the
    // file it leads to), nor into a file another user made first; a line the disk does not take
    // fails the switch, as the tool would read no setting.
    CZvbOutputFile file;
    if (!file.Open("Port.txt", false)) {
        PrintMessage(3, "Create PowerOnOffSetting fail\n");
        PrintMessage(3, "%s Port.txt is refused: %s\n", kName, file.Why().c_str());
        return 0;
    }
    PrintMessage(3, Behavior == 1 ? "%s Power on\n" : "%s Power off\n", kName);
    file.Printf("%d,%d\r\n", PowerAddr, Select);
    if (!file.Close()) {
        PrintMessage(3, "%s Port.txt cannot be written: %s\n", kName, file.Why().c_str());
        return 0;
    }

    const std::string tool = GetIniString("Settings", "PortPowerTool", "", 260);
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < tool.size()) {
        while (i < tool.size() && (tool[i] == ' ' || tool[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < tool.size() && tool[j] != ' ' && tool[j] != '\t')
            ++j;
        if (j > i)
            words.push_back(tool.substr(i, j - i));
        i = j;
    }
    if (words.empty()) {
        PrintMessage(3, "%s no port power tool set (PortPowerTool)\n", kName);
        return 0;
    }
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (spawned != 0) {
        PrintMessage(3, "%s cannot start %s: %s\n", kName, argv[0], std::strerror(spawned));
        return 0;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    PrintMessage(3, "%s system ret %d\n", kName, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 1;
}
