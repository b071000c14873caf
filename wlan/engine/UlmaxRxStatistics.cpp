// RX statistics: the 31-word statistics record, the RX info record with its totals and rates,
// and the single RX values.
#include "wlan/engine/ULMAX.h"

#include "wlan/ctp/CtpGlobalAdapter.h"
#include "wlan/engine/ZvbChipFamilies.h"
#include "wlan/platform/CZvbOutputFile.h"
#include "wlan/platform/CZvbPaths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace zvbroute;

static_assert(sizeof(EtherQAFunction::m_RxInfo) == 1132, "the RX info record is 1132 bytes");

namespace {

// Words of the RX info record.
enum : int
{
    kMacFcsErr = 0, kMacMdrdy = 1, kLenMis0 = 23, kMacFcsErr1 = 24, kMacMdrdy1 = 25, kAciLower = 42, kFagcIbR0 = 26,
    kFagcWbR0 = 30, kLenMis1 = 54, kFcsPass = 69, kFcsErrorCnt = 110, kAllLenMis0 = 255, kAllLenMis1 = 256,
    kAllMdrdy0 = 257, kAllMdrdy1 = 258, kAllFcs0 = 259, kAllFcs1 = 260, kRxOk0 = 261, kRxOk1 = 262, kPer0 = 263,
    kPer1 = 264, kAllFcsPass = 265, kMpduPer0 = 266, kPerUser = 267,
};

enum class EOut { Value, Float, IntAsFloat, Signal };

struct SAction
{
    int word;  // -1: none
    EOut out;
};

// The RX info word and output of a read action (1 to 151).
SAction UlmaxAction(int action)
{
    static const int kFixed[] = {
        -1,  263, 261, 259, 257, 264, 262, 260, 258, 2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 11,
        13,  14,  15,  16,  44,  17,  18,  45,  46,  20, 21, 47, 48, 49, 50, 51, 52, 19, 26, 27,
        28,  29,  30,  31,  32,  33,  34,  35,  36,  37, 38, 39, 40, 41, 42, 43, 22, 53, 255, 256,
        55,  56,  57,  58,  59,  -1,  61,  62,  63,  64, 65, 253, 254, 67, 66, 68, 265, 266, 261, 262,
    };
    int word = -1;
    if (action >= 1 && action < 80)
        word = kFixed[action];
    else if (action >= 80 && action <= 135)
        word = 70 + (action - 80);
    else if (action >= 136 && action <= 151)
        word = kPerUser + (action - 136);
    EOut out = EOut::Value;
    if (action == 1 || action == 5 || action == 77 || (action >= 136 && action <= 151))
        out = EOut::Float;
    else if (action == 37)
        out = EOut::IntAsFloat;
    else if ((action >= 17 && action <= 20) || (action >= 25 && action <= 32) || (action >= 38 && action <= 53))
        out = EOut::Signal;
    return {word, out};
}

float UlmaxFloat(std::uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

std::uint32_t UlmaxBits(float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

}  // namespace

std::vector<std::uint32_t> ULMAX::DriverRead(int number, int words)
{
    std::vector<std::uint32_t> data(std::size_t(words), 0);
    unsigned length = unsigned(words * 4);
    if (!m_Device.SendCMDToDriver(0x223688, number, data.data(), &length))
        std::fill(data.begin(), data.end(), 0u);
    return data;
}

void ULMAX::GetRXOK_PER(int* rxOk, float* per)
{
    std::uint32_t fcs = DriverRead(33, 1)[0];
    if (IsChip(EZvbChipGroup::Nauv))
        fcs >>= 16;
    SZvbTestSettings& t = Test();
    t.m_RX_FCSErrCnt += fcs;
    t.m_RX_MdrdyCunCnt += DriverRead(20, 1)[0];
    // More errors than receptions (a counter wrapped or was reset between reads) gives no good
    // packets, never a negative count.
    const std::uint32_t ok = t.m_RX_MdrdyCunCnt > t.m_RX_FCSErrCnt ? t.m_RX_MdrdyCunCnt - t.m_RX_FCSErrCnt : 0;
    if (rxOk)
        *rxOk = int(ok);
    if (per)
        *per = t.m_RX_FCSErrCnt == 0 || t.m_RX_MdrdyCunCnt == 0
                   ? 0.0f
                   : float(t.m_RX_FCSErrCnt) / float(t.m_RX_MdrdyCunCnt);
}

int ULMAX::PLOX_GetRXStatisticsAll(void* pRxStatistics)
{
    static const char* const kName = "ULMAX::PLOX_GetRXStatisticsAll";
    PrintMessage(3, "==> %s\n", kName);
    if (Route(kOpenCheck) == EZvbRoute::Closed || !pRxStatistics)
        return 0;
    auto* record = static_cast<std::uint32_t*>(pRxStatistics);
    int result = 1;
    if (m_iDeviceType == 2) {
        // Also for the Wemp family: its refresh reads this record, so the record never reads
        // the refresh.
        result = m_EtherQA.QA_GetRXStatisticAll(record);
    } else if (m_iDeviceType == 6 || m_iDeviceType == 7) {
        std::uint8_t reply[124] = {};
        int length = sizeof reply;
        if (SendControlCommand(0x1506, nullptr, 0, reply, &length) && length > 0)
            std::memcpy(record, reply, std::size_t(std::min(length, int(sizeof reply))));
    } else if (m_Device.m_iUnifiedCmd) {
        result = m_EtherQA.QA_ParseRXStatisticAll(record);
    } else {
        PrintMessage(3, "%s ==>>\n\n", kName);
        auto pair = [&](int number, int first) {
            const std::vector<std::uint32_t> v = DriverRead(number, 2);
            record[first] = v[0];
            record[first + 1] = v[1];
        };
        pair(35, 0);
        pair(36, 2);
        pair(37, 4);
        pair(38, 6);
        int ok = 0;
        float per = 0.0f;
        GetRXOK_PER(&ok, &per);
        record[29] = std::uint32_t(ok);
        record[30] = UlmaxBits(per);
        const std::vector<std::uint32_t> rssi = DriverRead(39, 4);
        std::memcpy(record + 8, rssi.data(), 16);
        pair(34, 12);
        record[14] = DriverRead(26, 1)[0];
        pair(28, 15);
        record[28] = Test().m_RX_MdrdyCunCnt;
        record[17] = DriverRead(29, 1)[0];
        pair(45, 18);
        if (IsChip(EZvbChipGroup::Wemp)) {
            const std::uint32_t aci = DriverRead(79, 1)[0];
            const std::vector<std::uint32_t> fagc = DriverRead(80, 2);
            record[20] = (record[20] & ~0x1FFFFu) | (aci & 1u) | ((fagc[0] & 0xFFu) << 1) | ((fagc[1] & 0xFFu) << 9);
        }
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

// The Jarv family reports its RX statistics as HE RX information records, one per band.
int ULMAX::RefreshJarvRxInfo()
{
    std::uint32_t b0[115] = {}, b1[115] = {};
    this->PLOX_GetAXRXInfoAll(15, 0, b0);
    const bool dbdc = m_Device.m_iDBDCChip == 1;
    if (dbdc)
        this->PLOX_GetAXRXInfoAll(15, 1, b1);
    std::uint32_t* info = m_EtherQA.m_RxInfo;
    // m_RxInfo word <- band-0 record word.
    static const int kFromB0[][2] = {
        {kMacFcsErr, 0}, {kMacMdrdy, 1}, {kLenMis0, 2}, {kFcsPass, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 8},
        {7, 9}, {8, 10}, {9, 11}, {14, 12}, {15, 13},
        {17, 20}, {18, 26}, {45, 32}, {46, 38},                  // RCPI0 to RCPI3
        {20, 21}, {21, 27}, {47, 33}, {48, 39},                  // RSSI0 to RSSI3
        {26, 22}, {27, 28}, {28, 34}, {29, 40}, {11, 22}, {13, 28},  // FAGC in-band, IB_RSSI0/1
        {30, 23}, {31, 29}, {32, 35}, {33, 41}, {10, 23}, {12, 29},  // FAGC wide-band, WB_RSSI0/1
        {34, 24}, {35, 30}, {36, 36}, {37, 42},                  // instantaneous in-band
        {38, 25}, {39, 31}, {40, 37}, {41, 43},                  // instantaneous wide-band
        {19, 44}, {49, 45}, {50, 49}, {51, 53}, {52, 57},        // frequency offset, SNR0 to SNR3
        {kAciLower, 109}, {kAciLower + 1, 110}, {66, 112}, {67, 113}, {16, 114},
    };
    for (const auto& m : kFromB0)
        info[m[0]] = b0[m[1]];
    static const int kFromB1[][2] = {{kMacFcsErr1, 0}, {kMacMdrdy1, 1}, {kLenMis1, 2}, {63, 4}, {64, 5}, {44, 114}};
    for (const auto& m : kFromB1)
        info[m[0]] = b1[m[1]];
    for (int i = 0; i < 8; ++i)
        info[55 + i] = b1[6 + i];
    for (int word : {22, 53, 65, 68})
        info[word] = 0;
    for (int u = 0; u < 16; ++u) {
        const std::uint32_t* from = u >= 8 && dbdc ? b1 + 44 + 4 * (u - 8) : b0 + 44 + 4 * u;
        info[78 + u] = from[0];
        info[94 + u] = from[1];
        info[kFcsErrorCnt + u] = from[2];
    }
    const int pairs[][2] = {{kAllLenMis0, kLenMis0}, {kAllLenMis1, kLenMis1}, {kAllMdrdy0, kMacMdrdy},
                            {kAllMdrdy1, kMacMdrdy1}, {kAllFcs0, kMacFcsErr}, {kAllFcs1, kMacFcsErr1},
                            {kAllFcsPass, kFcsPass}};
    for (const auto& p : pairs)
        info[p[0]] += info[p[1]];
    // Good packets never go below 0; a band without MDRDY has PER 1.0.
    auto rxOk = [&](int mdrdy, int fcs, int mismatch) {
        const std::int64_t ok = std::int64_t(info[mdrdy]) - info[fcs] - info[mismatch];
        return std::uint32_t(ok < 0 ? 0 : ok);
    };
    info[kRxOk0] = rxOk(kAllMdrdy0, kAllFcs0, kAllLenMis0);
    info[kRxOk1] = rxOk(kAllMdrdy1, kAllFcs1, kAllLenMis1);
    auto per = [&](int mdrdy, int fcs, int mismatch) {
        return info[mdrdy] == 0 ? 1.0f : float(double(info[fcs]) + double(info[mismatch])) / float(info[mdrdy]);
    };
    info[kPer0] = UlmaxBits(per(kAllMdrdy0, kAllFcs0, kAllLenMis0));
    info[kPer1] = UlmaxBits(per(kAllMdrdy1, kAllFcs1, kAllLenMis1));
    for (int u = 0; u < 16; ++u)
        info[kPerUser + u] =
            UlmaxBits(info[kAllMdrdy0] == 0 ? 1.0f : float(info[kFcsErrorCnt + u]) / float(info[kAllMdrdy0]));
    return 1;
}

int ULMAX::RefreshRxInfo()
{
    std::uint32_t* info = m_EtherQA.m_RxInfo;
    m_SavedRxOk[0] = info[kRxOk0];
    m_SavedRxOk[1] = info[kRxOk1];
    if (IsChip(EZvbChipGroup::Jarv))
        return RefreshJarvRxInfo();
    const unsigned chip = ChipIdForFamily();
    int result;
    if (ZvbChipFamilyIn(chip, {"Wemp", "Nauv", "Kimb", "Lisk", "Dorn", "Pemb", "Velt"})) {
        std::memset(info, 0, sizeof m_EtherQA.m_RxInfo);
        std::uint32_t record[31] = {};
        result = this->PLOX_GetRXStatisticsAll(record);
        // The record's MDRDY and good-packet counts become this refresh's raw counts; the totals
        // below are made from them once.
        info[kMacMdrdy] = record[28];
        info[kMacFcsErr] = record[28] > record[29] ? record[28] - record[29] : 0;
        std::memcpy(info + 2, record, 20 * 4);
        info[kFagcIbR0] = (record[20] >> 1) & 0xFF;
        info[kFagcWbR0] = (record[20] >> 9) & 0xFF;
    } else if (m_iDeviceType == 5) {
        result = GA_STPGetRxStatisticsAll(reinterpret_cast<std::uint8_t*>(info));
    } else {
        std::vector<std::uint8_t> reply(2160, 0);
        int length = int(reply.size());
        result = SendControlCommand(0x1506, nullptr, 0, reply.data(), &length);
        if (length < 0 || length > int(reply.size())) {
            PrintMessage(3, "%s reply length %d refused\n", "ULMAX::PLOX_GetRXStatisticsAllExt", length);
            length = 0;
            result = 0;
        }
        if (result && m_Device.m_DLLCalRXInfo == 0)
            std::memcpy(info, reply.data(), std::size_t(std::min(length, int(sizeof m_EtherQA.m_RxInfo))));
        else if (result && length >= 1020)
            std::memcpy(info, reply.data(), 1020);
    }
    // Totals: the device's own cumulative counts, or the sum over the refreshes.
    const int pairs[][2] = {{kAllMdrdy0, kMacMdrdy}, {kAllMdrdy1, kMacMdrdy1},   {kAllFcs0, kMacFcsErr},
                            {kAllFcs1, kMacFcsErr1}, {kAllLenMis0, kLenMis0},     {kAllLenMis1, kLenMis1},
                            {kAllFcsPass, kFcsPass}};
    for (const auto& p : pairs)
        info[p[0]] = m_Device.m_bFWCumCnt ? info[p[1]] : info[p[0]] + info[p[1]];
    const bool wempKorv = ZvbChipFamilyIn(chip, {"Wemp", "Korv"});
    const bool fask = ZvbChipFamilyIn(chip, {"Fask"});
    auto rxOk = [&](int mdrdy, int fcs, int mismatch) {
        std::int64_t ok = std::int64_t(info[mdrdy]) - info[fcs] - (wempKorv ? 0 : std::int64_t(info[mismatch]));
        return std::uint32_t(ok < 0 || std::int32_t(std::uint32_t(ok)) < 0 ? 0 : ok);
    };
    info[kRxOk0] = rxOk(kAllMdrdy0, kAllFcs0, kAllLenMis0);
    info[kRxOk1] = rxOk(kAllMdrdy1, kAllFcs1, kAllLenMis1);
    auto rate = [&](int mdrdy, int fcs, int mismatchNow, int mismatchAll) {
        const float m = float(info[mdrdy]);
        if (wempKorv)
            return float(info[fcs]) / m;
        if (fask)
            return 1.0f - float(info[mismatchNow]) / m;
        return float(double(info[fcs]) + double(info[mismatchAll])) / m;
    };
    if (info[kAllMdrdy0] == 0) {
        info[kPer0] = UlmaxBits(1.0f);
    } else {
        info[kPer0] = UlmaxBits(rate(kAllMdrdy0, kAllFcs0, kLenMis0, kAllLenMis0));
        if (fask) {
            const double all = double(info[kAllFcsPass]) + double(info[kAllFcs0]);
            info[kMpduPer0] = UlmaxBits(all == 0 ? 1.0f : float(1.0 - double(info[kAllFcsPass]) / all));
        } else if (!wempKorv) {
            for (int u = 0; u < 16; ++u)
                info[kPerUser + u] = UlmaxBits(float(info[kFcsErrorCnt + u]) / float(info[kAllMdrdy0]));
        }
    }
    info[kPer1] = info[kAllMdrdy1] == 0 ? UlmaxBits(1.0f) : UlmaxBits(rate(kAllMdrdy1, kAllFcs1, kLenMis1, kAllLenMis1));
    return result;
}

int ULMAX::PLOX_GetRXStatisticsAllExt(unsigned int Action, int InData, int* a3, float* a4, int* a5)
{
    static const char* const kName = "ULMAX::PLOX_GetRXStatisticsAllExt";
    if (m_FFTRun) {
        PrintMessage(3, "==> %s  Action %d InData %d g_FFTRun %d return 0\n", kName, Action, InData, m_FFTRun.load());
        return 0;
    }
    PrintMessage(3, "==> %s  Action %d InData %d\n", kName, Action, InData);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (Action == 0) {
        const int result = RefreshRxInfo();
        PrintMessage(3, "<== %s ret %d\n", kName, result);
        return result;
    }
    if (Action > 151)
        return 1;
    const SAction a = UlmaxAction(int(Action));
    if (a.word < 0)
        return 1;
    const std::uint32_t word = m_EtherQA.m_RxInfo[a.word];
    switch (a.out) {
    case EOut::Float:
        if (a4)
            *a4 = UlmaxFloat(word);
        PrintMessage(3, "==> %s  action %u %f\n", kName, Action, double(UlmaxFloat(word)));
        break;
    case EOut::IntAsFloat:
        if (a4)
            *a4 = float(std::int32_t(word));
        PrintMessage(3, "==> %s  action %u %d\n", kName, Action, int(word));
        break;
    case EOut::Signal:
        if (a5)
            *a5 = int(word);
        PrintMessage(3, "==> %s  action %u %d\n", kName, Action, int(word));
        break;
    case EOut::Value: {
        int value = int(word);
        if (Action == 78 || Action == 79)
            value = int(word - m_SavedRxOk[Action - 78]);
        if (a3)
            *a3 = value;
        PrintMessage(3, Action == 2 ? "==> %s  RXINFO_GET_RXOK0 %d\n" : "==> %s  action value %d\n", kName, value);
        break;
    }
    }
    return 1;
}

int ULMAX::PLOX_ResetTxRxCounter()
{
    static const char* const kName = "ULMAX::PLOX_ResetTxRxCounter";
    PrintMessage(3, "==> %s\n", kName);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    std::memset(m_EtherQA.m_RxInfo, 0, sizeof m_EtherQA.m_RxInfo);
    int result = 1;
    switch (Route(kSerial | kQaCommand)) {
    case EZvbRoute::Serial:
        result = GA_STPResetTxRxCounter();
        break;
    case EZvbRoute::Ap:
    case EZvbRoute::Unified:
        result = m_EtherQA.QA_ResetTxRxCounter();
        break;
    default:
        // The PHY counters are the device back-end's; the accumulated driver counts restart here.
        Test().m_RX_FCSErrCnt = Test().m_RX_MdrdyCunCnt = 0;
        break;
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::RxValueFromRecord(const char* name, int word, int* value, bool driverRxOk)
{
    PrintMessage(3, "==> %s\n", name);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    int result = 1;
    const EZvbRoute route = Route(kQaCommand);
    if (route == EZvbRoute::Unified) {
        int v = 0;
        result = m_EtherQA.QA_GetRxOKData(&v);
        if (value)
            *value = v;
    } else if (route == EZvbRoute::Driver && driverRxOk &&
               ZvbChipFamilyIn(ChipIdForFamily(), {"Nauv", "Lisk"})) {
        GetRXOK_PER(value, nullptr);
    } else {
        std::uint32_t record[31] = {};
        result = this->PLOX_GetRXStatisticsAll(record);
        if (value)
            *value = int(record[word]);
    }
    PrintMessage(3, "<== %s ret %d\n", name, result);
    return result;
}

int ULMAX::PLOX_GetRxOKData(int* a1) { return RxValueFromRecord("ULMAX::PLOX_GetRxOKData", 29, a1, true); }
int ULMAX::PLOX_GetRxIBRSSI(int* a1) { return RxValueFromRecord("ULMAX::PLOX_GetRxIBRSSI", 9, a1, true); }

int ULMAX::PLOX_GetRxOKOther(int* a1)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (a1)
        *a1 = 0;
    return 1;
}

int ULMAX::PLOX_GetGetRXMPDU(int, int)
{
    PrintMessage(3, "==> %s  Not implement yet \n\n", "ULMAX::PLOX_GetGetRXMPDU");
    return -1;
}

int ULMAX::PLOX_GetRCPI(int* a1, int* a2)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    std::uint32_t record[31] = {};
    const int result = this->PLOX_GetRXStatisticsAll(record);
    if (a1)
        *a1 = int(record[15]);
    if (a2)
        *a2 = int(record[16]);
    return result;
}

int ULMAX::PLOX_GetRSSI(int* a1, int* a2)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    int result = 1;
    std::uint32_t pair[2] = {};
    if (m_iDeviceType == 2) {
        std::uint32_t record[31] = {};
        result = m_EtherQA.QA_GetRXStatisticAll(record);
        pair[0] = record[18];
        pair[1] = record[19];
    } else {
        const std::vector<std::uint32_t> v = DriverRead(45, 2);
        pair[0] = v[0];
        pair[1] = v[1];
    }
    if (a1)
        *a1 = int(pair[0]);
    if (a2)
        *a2 = int(pair[1]);
    return result;
}

int ULMAX::PLOX_GetRxSNR(int* a1, int* a2)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    int snr0 = 0, snr1 = 0, result = 1;
    if (m_iDeviceType == 2) {
        result = m_EtherQA.QA_GetSNR(&snr0, &snr1);
    } else {
        const std::vector<std::uint32_t> v = DriverRead(27, 2);
        snr0 = int(v[0]);
        snr1 = int(v[1]);
    }
    if (a1)
        *a1 = snr0;
    if (a2)
        *a2 = snr1;
    return result;
}

int ULMAX::PLOX_GetRxU2MData(int* a1)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (m_iDeviceType != 2)
        GetRXOK_PER(a1, nullptr);
    return 1;
}

int ULMAX::PLOX_GetRxRSSI(int*)
{
    // No source reports this value: the output stays as it was.
    return Route(kOpenCheck) == EZvbRoute::Closed ? 0 : 1;
}

int ULMAX::PLOX_GetRxAllPktCount(int* a1)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    return m_iDeviceType == 2 ? m_EtherQA.QA_GetRxAllPktCount(a1) : 1;
}

int ULMAX::PLOX_GetHwCounter(int* a1, int* a2, float* a3, int* a4)
{
    static const char* const kName = "ULMAX::PLOX_GetHwCounter";
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    int result = 1, fcs = 0, falseCca = 0;
    if (m_iDeviceType == 2) {
        std::uint32_t record[31] = {};
        result = m_EtherQA.QA_GetRXStatisticAll(record);
        fcs = m_EtherQA.GetFcsErrCount();
        falseCca = int(record[3]);
    } else {
        fcs = int(Test().m_RX_FCSErrCnt);
        falseCca = int(DriverRead(36, 2)[1]);
    }
    if (a1)
        *a1 = fcs;
    if (a2)
        *a2 = 0;
    if (a3)
        *a3 = 0.0f;
    if (a4)
        *a4 = falseCca;
    PrintMessage(3, "<== %s ret %d FcsErr=%d, RxOverflow=%d, PhyErr=%d, FalseCCA=%d\n", kName, result, fcs, 0, 0,
                 falseCca);
    return result;
}

// The RX information file of a DBDC RX stop, in the output folder.
bool ULMAX::WriteRxInfoFile()
{
    static const char* const kName = "ULMAX::PLOX_DBDCStopRX";
    const std::string path = CZvbPaths::Join(CZvbPaths::OutputDir(), "RX_Info.txt");
    int value = 0;
    float fvalue = 0.0f;
    int signal = 0;
    this->PLOX_GetRXStatisticsAllExt(0, 0, &value, &fvalue, &signal);
    this->PLOX_GetRXStatisticsAllExt(1, 0, &value, &fvalue, &signal);
    char line[512];
    int used = std::snprintf(line, sizeof line, "RX PER %.3f%%,  ", double(fvalue) * 100.0);
    static const struct
    {
        unsigned action;
        const char* format;
    } kFields[] = {{2, "RX OK %d,  "},     {4, "MAC MDRDY0 %d,  "}, {11, "CCK PD %d,  "},
                   {12, "OFDM PD %d,  "},  {21, "CCK MDRDY %d,  "}, {22, "OFDM MDRDY %d \r\n"}};
    for (const auto& f : kFields) {
        value = 0;
        this->PLOX_GetRXStatisticsAllExt(f.action, 0, &value, &fvalue, &signal);
        used += std::snprintf(line + used, sizeof line - std::size_t(used), f.format, value);
    }
    // The statistics line replaces the earlier file whole, and only then is the run marked done.
    if (!CZvbPaths::WriteWhole(path, line, std::strlen(line))) {
        PrintMessage(3, "%s open file c://RX_Info.txt fail return FALSE, errnum %d, err %d\n", kName, errno, errno);
        return false;
    }
    const std::string done = CZvbPaths::Join(CZvbPaths::OutputDir(), "RX_Info_Done.txt");
    if (!CZvbOutputFile::MakeEmpty(done)) {
        PrintMessage(3, "%s open file c://RX_Info_Done.txt fail return FALSE, errnum %d, err %d\n", kName, errno,
                     errno);
        return false;
    }
    return true;
}

int ULMAX::PLOX_GetStatistics(void* a1, int a2)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed || !a1 || a2 < 0)
        return 0;
    if (m_iDeviceType == 2)
        return m_EtherQA.QA_GetStatistics(a1, a2);
    // The driver's RX control, action 2: the statistics totals. A failed control is a failure,
    // not the 1 the call used to give whatever happened.
    return m_Device.PcieRxControl(2, 0, static_cast<std::uint8_t*>(a1), a2);
}

int ULMAX::PLOX_SetGetCollectRSSINum(int iCollectnum)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const int result = DriverCommand(69, {std::uint32_t(iCollectnum)});
    PrintMessage(3, "<== %s\n", "ULMAX::PLOX_SetGetCollectRSSINum");
    return result;
}

int ULMAX::PLOX_GetCollectRSSIAvg(unsigned int* a1, int* a2)
{
    static const char* const kName = "ULMAX::PLOX_GetCollectRSSIAvg";
    if (Route(kOpenCheck) == EZvbRoute::Closed || !a1 || !a2)
        return 0;
    std::uint32_t reply[64] = {};
    unsigned length = sizeof reply;
    if (!m_Device.SendCMDToDriver(0x223688, 68, reply, &length))
        return 0;
    // The reply must fit the caller's room (a byte count) before it is copied.
    if (*a1 < length || length > sizeof reply) {
        PrintMessage(3, "%s ipNum size %d, need %d error!!\n", kName, int(*a1), int(length));
        *a1 = unsigned(-1);
        return 0;
    }
    std::memcpy(a2, reply, length);
    *a1 = reply[0];
    return 1;
}
