// Device modes, identity, addresses, the LED, the register script name and the log switch with
// its command-driven dumps.
#include "wlan/engine/ULMAX.h"

#include "wlan/apsession/CZvbApSession.h"
#include "wlan/apsession/CZvbDumpLog.h"
#include "wlan/ctp/CtpGlobalAdapter.h"
#include "wlan/platform/CZvbOutputFile.h"
#include "wlan/platform/CZvbPaths.h"

#include <cstdio>
#include <cstring>
#include <vector>

using namespace zvbroute;

namespace {

void UlmaxMacText(char* out, const unsigned char* mac)
{
    std::snprintf(out, 13, "%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

}  // namespace

int ULMAX::PLOX_GetInterface(int* a1)
{
    if (a1)
        *a1 = m_iDeviceType;
    PrintMessage(3, "==> %s m_iDeviceType=%d\n", "ULMAX::PLOX_GetInterface", m_iDeviceType);
    return 1;
}

int ULMAX::PLOX_GetCurrentAddr(unsigned char* a1)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed || !a1)
        return 0;
    std::memcpy(a1, m_CurrentMac, 6);
    char text[13];
    UlmaxMacText(text, a1);
    PrintMessage(3, "<== %s %s\n", "ULMAX::PLOX_GetCurrentAddr", text);
    return 1;
}

int ULMAX::PLOX_SetBandMode(int iBandMode, int iBandType, int, int)
{
    static const char* const kName = "ULMAX::PLOX_SetBandMode";
    PrintMessage(3, "==> %s  iBandMode %d, iBandType %d\n", kName, iBandMode, iBandType);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const int result = m_iDeviceType == 5 ? GA_STPSetBandMode(iBandMode, iBandType, 0, 0)
                                          : SendWords(0x152C, {iBandMode, iBandType});
    PrintMessage(3, "<== %s ret %d call Close Adapter\n", kName, result);
    if (m_iDeviceType != 6)
        this->PLOX_CloseAdapter();
    return result;
}

int ULMAX::PLOX_GetBandMode(int* a1, int)
{
    static const char* const kName = "ULMAX::PLOX_GetBandMode";
    if (!a1) {
        PrintMessage(3, "<== %s ret %d piBand=NULL\n", kName, 0);
        return 0;
    }
    PrintMessage(3, "==> %s *piBand %d\n", kName, *a1);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const int bandType = *a1;
    int result;
    if (m_iDeviceType == 5) {
        if (m_Device.m_iDBDCChip == 1)
            GA_STPSetBandMode(2, bandType, 0, 0);
        int value = bandType;
        result = GA_STPGetBandMode(&value, 0);
    } else {
        PrintMessage(3, "==> %s BandType =%d\n", kName, bandType);
        std::uint32_t reply = 0;
        int length = 4;
        result = SendWords(0x152D, {bandType}, &reply, &length);
        PrintMessage(3, "<== %s ret %d iLen %d iBandType =%d\n", kName, result, length, bandType);
        if (result && length >= 4) {
            result = int(reply);
            if (bandType == 1)
                m_Device.m_Band1 = result;
        }
    }
    PrintMessage(3, "<== %s ret %d iBandType =%d\n", kName, result, bandType);
    return result;
}

int ULMAX::PLOX_SetCfgOnOff(int Type, int Control, int band, int, int, int)
{
    PrintMessage(3, "==> %s  Type %d, Control 0x%d, band 0x%d\n", "ULMAX::PLOX_SetCfgOnOff", Type, Control, band);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    return SendWords(0x130E, {Type, Control, band});
}

int ULMAX::PLOX_GetCfgOnOff(int Type, int band, int* a3, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_GetCfgOnOff";
    PrintMessage(3, "==> %s  Type %d, band 0x%d\n", kName, Type, band);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    m_Device.m_iChannelBand = band;
    std::uint32_t reply[2] = {};
    int length = sizeof reply;
    const int result = SendWords(0x1314, {Type, band}, reply, &length);
    if (a3)
        *a3 = length >= 4 ? int(reply[0]) : 0;
    PrintMessage(3, "<== %s ret %d Status 0x%08X \n", kName, result, reply[0]);
    return result;
}

int ULMAX::PLOX_SetATEMode(int bATEMode)
{
    PrintMessage(3, "==> %s  bATEMode %d\n", "ULMAX::PLOX_SetATEMode", bATEMode);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (m_Device.m_iUnifiedCmd)
        m_EtherQA.SetATEMode(bATEMode);
    else
        m_Device.SetATEMode(bATEMode);
    return 1;
}

int ULMAX::PLOX_SetSLTMode(int bSLTMode)
{
    static const char* const kName = "ULMAX::PLOX_SetSLTMode";
    PrintMessage(3, "==> %s  bSLTMode %d\n", kName, bSLTMode);
    PrintMessage(3, "%s g_bIsDLLOpenSuccess %d, \n", kName, m_EtherQA.GetOpenStatus());
    m_EtherQA.SetOpenStatus(1);
    m_Device.SetSLTMode(bSLTMode);
    PrintMessage(3, "<== %s ret %d \n", kName, 1);
    return 1;
}

int ULMAX::PLOX_SetRadioMode(int)
{
    PrintMessage(3, "==> %s  Not implement yet \n", "ULMAX::PLOX_SetRadioMode");
    return -1;
}

int ULMAX::PLOX_SetAPSOC_OldCmd(int isUsedOld)
{
    m_EtherQA.m_bIsUseOldCmd = isUsedOld;
    PrintMessage(3, "==> %s  isUsedOld %d\n", "ULMAX::PLOX_SetAPSOC_OldCmd", isUsedOld);
    return 1;
}

int ULMAX::PLOX_SetDestMacAddr(unsigned char* a1)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed || !a1)
        return 0;
    char text[13];
    UlmaxMacText(text, a1);
    PrintMessage(3, "==> %s %s\n", "ULMAX::PLOX_SetDestMacAddr", text);
    // The destination (first) address of test frames.
    std::memcpy(m_Device.MacAddress[0], a1, 6);
    return 1;
}

int ULMAX::PLOX_SetDeviceMacAddr(unsigned char* a1)
{
    static const char* const kName = "ULMAX::PLOX_SetDeviceMacAddr";
    if (Route(kOpenCheck) == EZvbRoute::Closed || !a1)
        return 0;
    char text[13];
    UlmaxMacText(text, a1);
    PrintMessage(3, "==> %s %s\n", kName, text);
    return m_Device.AsicSetDevMac(a1);
}

int ULMAX::PLOX_SetRXMACAddr(unsigned char* a1)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed || !a1)
        return 0;
    char text[13];
    UlmaxMacText(text, a1);
    PrintMessage(3, "==> %s %s\n", "ULMAX::PLOX_SetRXMACAddr", text);
    return 1;
}

int ULMAX::PLOX_SetAPSOCCmdDestMacAddr(unsigned char* a1)
{
    static const char* const kName = "ULMAX::PLOX_SetAPSOCCmdDestMacAddr";
    if (!a1)
        return 0;
    PrintMessage(3, "==> %s set MAC %02X:%02X:%02X:%02X:%02X:%02X\n", kName, a1[0], a1[1], a1[2], a1[3], a1[4], a1[5]);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    static const unsigned char kGolden[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE};
    static const unsigned char kDut[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFD};
    unsigned char destination[6];
    std::memcpy(destination, a1, 6);
    if (std::memcmp(a1, kGolden, 6) == 0 || std::memcmp(a1, kDut, 6) == 0) {
        const bool golden = a1[5] == 0xFE;
        std::memcpy(destination, golden ? m_Device.m_GoldenAPMac : m_Device.m_DutAPMac, 6);
        g_bIsGolden = golden ? 1 : 0;
        m_Device.g_bIsGolden = g_bIsGolden;
        const unsigned char* d = destination;
        PrintMessage(3, golden ? "%s set  golden AP Mac %02X:%02X:%02X:%02X:%02X:%02X\n"
                               : "%s set  dut AP Mac %02X:%02X:%02X:%02X:%02X:%02X\n",
                     kName, d[0], d[1], d[2], d[3], d[4], d[5]);
    }
    m_EtherQA.SetCmdDestMacAddr(destination);
    return 1;
}

int ULMAX::PLOX_SetTxAddr(const void* a1)
{
    if (!a1)
        return 0;
    const auto* header = static_cast<const unsigned char*>(a1);
    for (int i = 0; i < 3; ++i)
        std::memcpy(m_Device.MacAddress[i], header + 10 + 6 * i, 6);
    PrintMessage(3, "<== ZVB_SetTxAddr\n\n");
    PrintMessage(3, "<== %s ret %d\n", "ULMAX::PLOX_SetTxAddr", 1);
    return 1;
}

int ULMAX::PLOX_SetLED(int ilenNo, int iLdCtrl)
{
    static const char* const kName = "ULMAX::PLOX_SetLED";
    PrintMessage(3, "==> %s  ilenNo %d,iLdCtrl %d \n", kName, ilenNo, iLdCtrl);
    if (m_iDeviceType == 2) {
        PrintMessage(3, "==> %s  APSOC don't support now\n", kName);
        return 1;
    }
    return m_Device.SetLED(ilenNo, iLdCtrl);
}

int ULMAX::PLOX_SetScriptFileName(const char* file)
{
    static const char* const kName = "ULMAX::PLOX_SetScriptFileName";
    const char* name = file ? file : "";
    PrintMessage(3, "==> %s  file %s\n", kName, name);
    // The name's room holds 255 characters: a longer name is refused, not cut.
    if (std::strlen(name) >= sizeof m_Device.ScriptFileName) {
        PrintMessage(3, "<== %s ret %d name too long\n", kName, 0);
        return 0;
    }
    std::strcpy(m_Device.ScriptFileName, name);
    const int result = this->PLOX_ExternalRegisterSetting();
    PrintMessage(3, "<== %s ret %d \n", kName, result);
    return result;
}

// ---- the log switch ---------------------------------------------------------------------------

namespace {

constexpr std::size_t kDumpAreaBytes = 1632000;

}  // namespace

int ULMAX::CollectDump(int cmdId, int band, std::size_t entryBytes, std::vector<std::uint32_t>& entries,
                       const SDumpTrace& trace)
{
    static const char* const kName = "ULMAX::PLOX_SetLogOnOff";
    std::vector<std::uint8_t> reply(kDumpAreaBytes);
    std::size_t total = 0;
    for (;;) {
        int length = int(reply.size());
        if (!SendWords(cmdId, {band}, reply.data(), &length) || length < 4)
            return 1;
        std::uint32_t count;
        std::memcpy(&count, reply.data(), 4);
        if (trace.countOfEveryReply)
            PrintMessage(3, "%s %s %d\n", kName, trace.count, int(count));
        if (count == 0)
            return 1;
        if (!trace.countOfEveryReply)
            PrintMessage(3, "%s %s %d\n", kName, trace.count, int(count));
        // The device's count is checked against its reply and the collection area first.
        const std::size_t bytes = std::size_t(count) * entryBytes;
        if (count > kDumpAreaBytes / entryBytes || bytes > std::size_t(length) - 4 ||
            4 + (total + count) * entryBytes > kDumpAreaBytes) {
            PrintMessage(3, "%s dump count %u does not fit the reply of %d bytes or the collection\n", kName, count,
                         length);
            return 0;
        }
        const std::size_t words = entryBytes / 4;
        entries.resize((total + count) * words);
        std::memcpy(entries.data() + total * words, reply.data() + 4, bytes);
        total += count;
        if (trace.total)
            PrintMessage(3, "%s %s %d\n", kName, trace.total, int(total));
    }
}

int ULMAX::PLOX_SetLogOnOff(int Band, int Type, int OnOff, int BufferSize, int, int)
{
    static const char* const kName = "ULMAX::PLOX_SetLogOnOff";
    PrintMessage(3, "==> %s  Band = %d, Type = %d, OnOff = %d, BufferSize = %d bDeviceConnect=%d\n", kName, Band, Type,
                 OnOff, BufferSize, m_Device.bDeviceConnect);
    int result = 1;
    DumpLog().RecordLogSwitch(Band, Type, OnOff, BufferSize);
    if (!breadinisetting)
        ReadIniSettings();
    int size;
    if (m_IniSettings.BufferSize >= 1) {
        size = m_IniSettings.BufferSize;
    } else if (unsigned(BufferSize) >= 2) {
        size = BufferSize;
        PrintMessage(3, "==> %s  BufferSize = %d packet\n", kName, size);
    } else {
        size = 10;
        PrintMessage(3, "==> %s  User don't assign buffer size, use  10\n", kName);
    }
    const int savedRetry = m_EtherQA.m_iRecvRetry;
    if (OnOff == 1) {
        DumpLog().ReadRxVectorSetting();
        m_CmdDumpRunning = 0;
    } else if (OnOff == 2) {
        m_CmdDumpRunning = 1;
        m_EtherQA.m_iRecvRetry = 0;
    }
    PrintMessage(3, "==> %s  m_iUseCmdDump %d\n", kName, m_Device.m_iUseCmdDump);
    if (Type == 3) {
        m_Device.RecalDumpStatus = OnOff;
        PrintMessage(3, "==> %s RecalDumpStatus %d\n", kName, OnOff);
    }
    if (m_Device.m_iUseCmdDump && OnOff == 2) {
        if (Type == 1 && m_iDeviceType == 5)
            return GA_STPSetLogOnOff(Band, Type, OnOff, size, this, 0, nullptr);
        std::vector<std::uint32_t> entries;
        if (Type == 1) {
            result = CollectDump(0x1582, Band, 36, entries, {"RXVCount", false, nullptr});
            PrintMessage(3, "%s Start RXV data Processing==>RXVTotalCount %d\n", kName, int(entries.size() / 9));
            for (std::size_t e = 0; e + 9 <= entries.size(); e += 9) {
                CZvbDumpLog& log = DumpLog();
                std::memset(log.RxvecBuf, 0, sizeof log.RxvecBuf);
                for (int i = 0; i < 9; ++i) {
                    PrintMessage(3, "%s RXVD[%d]= %08x\n", kName, i, entries[e + std::size_t(i)]);
                    log.RxvecBuf[i] = entries[e + std::size_t(i)];
                }
                log.WriteRxVectorResult();
            }
        } else if (Type == 3) {
            result = CollectDump(0x1581, Band, 12, entries, {"RecalCount", true, "TotalRecalCount"});
            PrintMessage(3, "%s Total RecalCount Final %d\n", kName, int(entries.size() / 3));
            if (!DumpLog().ZVBCmdRecalDump(entries.data(), int(entries.size() / 3)))
                result = 0;  // the dump file lost its lines (told)
        } else if (Type == 2) {
            result = CollectDump(0x1583, Band, 8, entries, {"RDDCount", false, nullptr});
            PrintMessage(3, "%s Start RDD data Processing==>RDDTotalCount %d\n", kName, int(entries.size() / 2));
            const std::string dump = CZvbDumpLog::DumpPath(m_IniSettings.RDDDump);
            const std::string done = CZvbDumpLog::DumpPath(m_IniSettings.RDDDumpDone);
            // The marker of an earlier run goes first, and a new one comes only after the whole
            // dump: a reader never takes a part dump (or an earlier run's) for this run's.
            // The fresh open empties what an earlier run left.
            CZvbOutputFile file;
            bool whole = CZvbOutputFile::Remove(done) && file.Open(dump, false);
            for (std::size_t e = 0; whole && e + 2 <= entries.size(); e += 2) {
                char text[24];
                std::snprintf(text, sizeof text, "%08x %08x", entries[e], entries[e + 1]);
                PrintMessage(3, "%s RDD[%d]= %s\n", kName, int(e / 2), text);
                file.Printf("[RDD]%s[RDD%d]\r\n", text, Band);
            }
            whole = file.Close() && whole;
            if (!whole || !CZvbOutputFile::MakeEmpty(done)) {
                PrintMessage(3, "%s %s cannot be written, return fail\n", kName, dump.c_str());
                result = 0;
            }
        }
    } else if (m_iDeviceType != 5 && m_iDeviceType != 7) {
        result = SendWords(0x1533, {Band, Type, OnOff, size});
    }
    if (OnOff == 2)
        m_EtherQA.m_iRecvRetry = savedRetry;
    if (!m_Device.m_iUseCmdDump && OnOff == 2 && m_Device.bDeviceConnect) {
        DumpLog().nDumpStart = 0;
        PrintMessage(3, "==> %s  DispatchMessage(dmesg -c -s 50000\n", kName);
        if (Type == 4) {
            Wait(5000);
            const std::string iq = CZvbPaths::Join(CZvbPaths::OutputDir(), "IQDump.txt");
            CZvbOutputFile::MakeEmpty(iq);
            m_Device.IQDumpFlag = 1;
            ApSession().SendSocketText("cat /etc/IQDump.txt\r\n");
        } else {
            m_Device.IQDumpFlag = 0;
            Wait(2000);
            ApSession().SendSocketText(m_IniSettings.dmesg);
        }
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}
