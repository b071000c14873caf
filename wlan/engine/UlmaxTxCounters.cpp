// TX counters, TX power, A-factor and PFD values, the frequency offset, the sleep count and the
// thermal sensor with its log file.
#include "wlan/engine/ULMAX.h"

#include "wlan/ctp/CtpGlobalAdapter.h"
#include "wlan/engine/ZvbChipFamilies.h"
#include "wlan/platform/CZvbOutputFile.h"
#include "wlan/platform/CZvbPaths.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

using namespace zvbroute;

namespace {

}  // namespace

int ULMAX::PLOX_GetTxInfo(int Action, int InInfo, int* a3)
{
    static const char* const kName = "ULMAX::PLOX_GetTxInfo";
    PrintMessage(3, "==> %s Action %d InInfo %d\n", kName, Action, InInfo);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    std::uint32_t* counters = m_EtherQA.m_TxTransmitted;
    int result = 1;
    if (Action == 0) {
        if (m_iDeviceType == 5) {
            std::uint32_t count = 0;
            result = GA_STPGetTxTransmitted(&count);
            counters[0] = counters[1] = count;
            if (a3)
                *a3 = int(count);
        } else {
            std::uint32_t reply[2] = {};
            int length = sizeof reply;
            result = SendControlCommand(0x1313, nullptr, 0, reply, &length);
            if (result) {
                counters[0] = reply[0];
                counters[1] = reply[1];
            }
        }
    } else if ((Action == 1 || Action == 2) && a3) {
        *a3 = int(counters[Action - 1]);
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_GetTxTransmitted(int* a1)
{
    static const char* const kName = "ULMAX::PLOX_GetTxTransmitted";
    if (Route(kOpenCheck) == EZvbRoute::Closed || !a1)
        return 0;
    if (IsChip(EZvbChipGroup::Korv)) {
        int refresh = 0;
        this->PLOX_GetTxInfo(0, 0, &refresh);
        return this->PLOX_GetTxInfo(1, 0, a1);
    }
    int result = 1;
    switch (Route(kSerial | kUart | kQaCommand)) {
    case EZvbRoute::Serial: {
        std::uint32_t count = 0;
        result = GA_STPGetTxTransmitted(&count);
        *a1 = int(count);
        return result;
    }
    case EZvbRoute::Uart: {
        int length = 4;
        SendControlCommand(0x1205, nullptr, 0, a1, &length);
        break;
    }
    case EZvbRoute::Ap:
    case EZvbRoute::Unified:
        result = m_EtherQA.QA_GetTxTransmitted(a1);
        break;
    default:
        if (m_iDeviceType == 0 || m_iDeviceType == 1 || m_iDeviceType == 3 || m_iDeviceType == 4)
            *a1 = int(DriverRead(32, 1)[0]);
        break;
    }
    PrintMessage(3, "<== %s ret %d count %d\n", kName, result, *a1);
    return result;
}

int ULMAX::PLOX_GetTxPower(int CurChannel, int Band, int* a3, int* a4, int* a5, int)
{
    std::uint32_t reply[16] = {};
    int length = sizeof reply;
    const int result = SendWords(0x130D, {CurChannel, Band, a5 ? *a5 : 0}, reply, &length);
    if (a3)
        *a3 = int(reply[0]);
    if (a4)
        *a4 = int(reply[1]);
    PrintMessage(3, "<== %s ret %d\n", "ULMAX::PLOX_GetTxPower", result);
    return result;
}

int ULMAX::PLOX_GetFreqOffset(unsigned int* a1, int* a2, int, int)
{
    static const char* const kName = "ULMAX::PLOX_GetFreqOffset";
    if (!a1)
        return 0;
    int result;
    if (ZvbChipFamilyIn(ChipIdForFamily(), {"Nauv", "Kimb"})) {
        result = this->PLOX_MacRegRead(0x80021234, a1);
        *a1 = (*a1 >> 8) & 0x7F;
    } else {
        std::uint32_t reply[4] = {};
        int length = sizeof reply;
        result = SendWords(0x130F, {a2 ? *a2 : 0}, reply, &length);
        *a1 = reply[0];
    }
    PrintMessage(3, "<== %s ret %d value 0x%x\n", kName, result, *a1);
    return result;
}

int ULMAX::PLOX_SetFreqOffset(unsigned char FreqOffset)
{
    static const char* const kName = "ULMAX::PLOX_SetFreqOffset";
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    int result;
    if (m_iDeviceType != 2 && ZvbChipFamilyIn(ChipIdForFamily(), {"Nauv", "Kimb", "Lisk", "Dorn"})) {
        DriverCommand(23, {FreqOffset});
        result = 1;
    } else {
        result = m_EtherQA.QA_SetFreqOffset(FreqOffset);
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_GetAFactor(int* a1, int* a2, float* a3, int* a4, int* a5)
{
    std::uint32_t reply[5] = {};
    int length = sizeof reply;
    const int result = SendControlCommand(0x1591, nullptr, 0, reply, &length);
    int* const outs[5] = {a1, a2, reinterpret_cast<int*>(a3), a4, a5};
    for (int i = 0; i < 5; ++i)
        if (outs[i])
            *outs[i] = int(reply[i]);
    PrintMessage(3,
                 "<== %s ret %d get FactorValue 0x%0x LDPCExtraSym 0x%0x PEDisamp 0x%0x TXPEValue 0x%0x LSIG 0x%0x\n",
                 "ULMAX::PLOX_GetAFactor", result, reply[0], reply[1], reply[2], reply[3], reply[4]);
    return result;
}

int ULMAX::PLOX_GetPFDInfo(int* a1, int)
{
    std::uint32_t reply[4] = {};
    int length = sizeof reply;
    const int result = SendControlCommand(0x1592, nullptr, 0, reply, &length);
    if (a1)
        *a1 = int(reply[0]);
    return result;
}

int ULMAX::PLOX_GetThermalValue(float* a1)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed || !a1)
        return 0;
    int* value = reinterpret_cast<int*>(a1);
    if (m_iDeviceType != 2 &&
        ZvbChipFamilyIn(ChipIdForFamily(), {"Nauv", "Korv", "Kimb", "Lisk", "Wemp", "Dorn", "Pemb", "Velt", "Surn"})) {
        unsigned length = 4;
        std::uint32_t word = 0;
        const int result = m_Device.SendCMDToDriver(0x223688, 72, &word, &length);
        *value = int(word);
        return result;
    }
    return m_EtherQA.QA_GetThermalValue(value);
}

int ULMAX::PLOX_GetThermalCRValue(int* a1)
{
    return this->PLOX_GetThermalValue(reinterpret_cast<float*>(a1));
}

int ULMAX::PLOX_GetSensorResult(float* a1, int iLog)
{
    static const char* const kName = "ULMAX::PLOX_GetSensorResult";
    if (Route(kOpenCheck) == EZvbRoute::Closed || !a1)
        return 0;
    std::uint32_t word = 0;
    unsigned length = 4;
    int result = m_Device.SendCMDToDriver(0x223688, 72, &word, &length);
    std::memcpy(a1, &word, 4);
    if (result && iLog) {
        // "Sensor.txt" in the output folder (the host program's folder unless a setting names
        // another); the numbers carry no locale.
        const std::string path = CZvbPaths::Join(CZvbPaths::OutputDir(), "Sensor.txt");
        CZvbOutputFile file;
        if (file.Open(path, true)) {
            const std::time_t now = std::time(nullptr);
            std::tm local {};
            localtime_r(&now, &local);
            file.Printf("%d/%d/%d %d:%d:%d, Sensor 0x%08X\n", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour, local.tm_min, local.tm_sec, word);
        }
        // A reading asked to be logged and not logged is no success (the writer told why).
        if (!file.Close()) {
            PrintMessage(3, "%s ===============================================\n", kName);
            PrintMessage(3, "%s open file %s fail return FALSE,\n", kName, path.c_str());
            PrintMessage(3, "%s ===============================================\n", kName);
            return 0;
        }
    }
    return result;
}

int ULMAX::PLOX_GetSleepCount(int* a1)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    int count = 0;
    const int result = m_EtherQA.QA_GetSleepCount(&count);
    if (a1)
        *a1 = count;
    return result;
}

int ULMAX::PLOX_GetTXPayloadInfo(int, int)
{
    PrintMessage(3, "==> %s  Not implement yet \n\n", "ULMAX::PLOX_GetTXPayloadInfo");
    return -1;
}
