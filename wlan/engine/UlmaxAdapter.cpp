// Choosing, opening and closing the adapter, and the identity and mode operations.
#include "wlan/engine/ULMAX.h"

#include "wlan/apsession/CZvbApSession.h"

#include "wlan/ctp/CtpGlobalAdapter.h"
#include "wlan/link/EtherControlInterface.h"
#include "wlan/link/QuilControlInterface.h"
#include "wlan/link/SerialControlInterface.h"
#include "zvbdevice/ZvbWire.h"

#include <cstring>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

int ULMAX::PLOX_SetDeviceType(int iDeviceType)
{
    PrintMessage(3, "==> %s  ,iDeviceType=%d\n", "ULMAX::PLOX_SetDeviceType", iDeviceType);
    m_iDeviceType = iDeviceType;
    PrintMessage(3, "<== %s ret 1\n", "ULMAX::PLOX_SetDeviceType");
    return 1;
}

int ULMAX::PLOX_GetSelectDeviceType()
{
    return m_iDeviceType;
}

int ULMAX::PLOX_SetAssignAdapter(int iAssignAdapter)
{
    PrintMessage(3, "==> %s  iAssignAdapter %d\n", "ULMAX::PLOX_SetAssignAdapter", iAssignAdapter);
    m_Device.SetAssignAdapterIndex(iAssignAdapter);
    return 1;
}

int ULMAX::PLOX_SetDriverIndex(int iIndex)
{
    PrintMessage(3, "==> %s  iIndex %d\n", "ULMAX::PLOX_SetDriverIndex", iIndex);
    m_Device.SetDriverIndex(iIndex);
    return 1;
}

int ULMAX::PLOX_SetOpenAdapter(const char* name)
{
    PrintMessage(3, "%s set AdapterName %s\n", "ULMAX::PLOX_SetOpenAdapter", name ? name : "");
    return 1;
}

int ULMAX::PLOX_RegisterCallBack(ZVBCallBack callback, int userValue)
{
    static const char* const kName = "ULMAX::PLOX_RegisterCallBack";
    PrintMessage(3, "==> %s  \n", kName);
    m_iDeviceType = 6;
    PrintMessage(3, "Device Type = %d\n", m_iDeviceType);
    ReplaceControlInterface(new QuilControlInterface(this, callback, userValue));
    PrintMessage(3, "<== %s ret 1\n", kName);
    return 1;
}

int ULMAX::PLOX_InitValue()
{
    PrintMessage(3, "==> %s\n", "ULMAX::PLOX_InitValue");
    m_iDebugMode = GetIniInt("Settings", "DebugMode", 0, "ini");
    m_iChipId = 0;
    m_iSubChipId = 0;
    m_iChipVersion = 0;
    m_Device.InitValue();
    PrintMessage(3, "<== %s ret 1\n", "ULMAX::PLOX_InitValue");
    return 1;
}

int ULMAX::PLOX_OpenAdapter()
{
    static const char* const kName = "ULMAX::PLOX_OpenAdapter";
    PrintMessage(3, "==> %s  \n", kName);
    PrintMessage(3, "ZVB DLL Build Date: %s Time: %s\n", __DATE__, __TIME__);
    // The crash-control registry value of the original platform has no counterpart here.
    PrintMessage(3, "%s set AlwaysKeepMemoryDump 1\n", kName);
    this->PLOX_InitValue();
    switch (m_iDeviceType) {
    case 5:
        // The serial adapter stack answers for this type; the open reports 1 whatever it gives.
        GA_STPOpenAdapter();
        return 1;
    case 7:
        ReplaceControlInterface(new SerialControlInterface(this));
        return SendControlCommand(0x1000, nullptr, 0, nullptr, nullptr);
    case 6:
        m_EtherQA.InitEnv();
        m_EtherQA.SetOpenStatus(1);
        ReplaceControlInterface(new QuilControlInterface(this, &QuilControlInterface::StandbyCallback, 0));
        return SendControlCommand(0x1000, nullptr, 0, nullptr, nullptr);
    default:
        break;
    }
    return OpenDriverOrEthernet(kName, true);
}

int ULMAX::PLOX_OpenAdapterWithoutDownload()
{
    static const char* const kName = "ULMAX::PLOX_OpenAdapterWithoutDownload";
    PrintMessage(3, "==> %s\n", kName);
    this->PLOX_InitValue();
    return OpenDriverOrEthernet(kName, false);
}

int ULMAX::OpenDriverOrEthernet(const char* name, bool withDownload)
{
    int result = m_Device.OpenDevice();
    m_EtherQA.SetOpenStatus(result);
    if (m_Device.m_nNDIS) {
        PrintMessage(3, "<== %s ret %d\n", name, result);
        return result;
    }
    m_iEthCmdRetry = GetIniInt("Settings", "EthCmdRetry", -1, "ini");
    m_Device.m_iEthCmdRetry = m_iEthCmdRetry;
    m_EtherQA.m_iRecvRetry = m_iEthCmdRetry;
    if (withDownload && !m_pControlInterface)
        ReplaceControlInterface(new EtherControlInterface(this));
    if (m_iDeviceType == 2) {
        if (!m_Device.SetAssignAdapter())
            return 0;
        m_EtherQA.InitEnv();
        result = m_EtherQA.QA_OpenAdapter();
        PrintMessage(3, "Device.pEtherQA->QA_OpenAdapter() result %d\n", result);
        m_EtherQA.SetOpenStatus(result);
        if (result)
            m_EtherQA.QA_SetTxIPG(200);
        PrintMessage(3, "<== %s ret %d\n", name, result);
        return result;
    }
    if (!withDownload && !m_Device.SetAssignAdapter())
        return 0;
    m_EtherQA.InitEnv();
    m_EtherQA.SetDeviceHandle(reinterpret_cast<std::intptr_t>(m_Device.DriverHandle()));
    PrintMessage(3, "LoadDriver m_nNDIS=%d\n", m_Device.m_nNDIS);
    PrintMessage(3, "LoadDriver result=%d\n", result);
    m_EtherQA.SetOpenStatus(result);
    PrintMessage(3, "LoadDriver SLT_Mode=%d ATE_Mode=%d\n", m_Device.SLT_Mode, m_Device.ATE_Mode);
    if (result == 0 && !m_Device.SLT_Mode && !m_Device.ATE_Mode)
        PrintMessage(1, "Open adapter Fail\n");
    if (result != 1) {
        PrintMessage(3, "<== %s ret %d\n", name, result);
        return result;
    }
    // The per-chip settings are read before the initialisation too, so that its own settings
    // (firmware from files, buffer file) count at the first open.
    m_Device.GetIniSetting();
    result = m_Device.Init();
    m_Device.GetIniSetting();
    m_EtherQA.SetOpenStatus(result);
    if (withDownload)
        PrintMessage(3, "<== %s ret %d\n", name, result);
    else
        PrintMessage(3, "<== %s\n\n", name);
    return result;
}

int ULMAX::PLOX_CloseAdapter()
{
    static const char* const kName = "ULMAX::PLOX_CloseAdapter";
    PrintMessage(3, "==> %s  \n", kName);
    StopCapture();
    ApSession().DisconnectDevice();
    int result = 1;
    switch (m_iDeviceType) {
    case 5:
        GA_STPCloseAdapter();
        m_iLastDbdcChannelBand = -1;
        break;
    case 6:
    case 7:
        // The close command's answer does not change the result; the transport stays.
        SendControlCommand(0x1001, nullptr, 0, nullptr, nullptr);
        m_iLastDbdcChannelBand = -1;
        break;
    default:
        if (m_EtherQA.GetOpenStatus() == 0)
            return 0;
        if (m_iDeviceType == 2) {
            result = m_EtherQA.QA_CloseAdapter();
            m_iLastDbdcChannelBand = -1;
            PrintMessage(3, "==> %s  Reset all value\n", kName);
        } else {
            result = m_Device.UnloadDriver();
            m_EtherQA.SetDeviceHandle(0);
        }
        break;
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_GetChipID()
{
    static const char* const kName = "ULMAX::PLOX_GetChipID";
    PrintMessage(3, "==> %s\n", kName);
    if (m_iDeviceType == 5) {
        m_iChipId = GA_STPGetChipID();
        return m_iChipId;
    }
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    if (m_iChipId == 0 && (m_iDeviceType == 0 || m_iDeviceType == 1 || m_iDeviceType == 3 || m_iDeviceType == 4)) {
        m_iChipId = int(m_Device.GetChipName());
    } else if (m_iChipId == 0) {
        std::uint32_t word = 0;
        int length = 4;
        const int result = SendControlCommand(0x1514, nullptr, 0, &word, &length);
        PrintMessage(3, "==> %s  result %d, ChipId 0x%08X\n", kName, result, word);
        if (result && word != 0)
            m_iChipId = int(word);
        // A zero answer would be completed from the chip ID register by the device back-end.
    }
    PrintMessage(3, "<== %s ret 0x%08X\n", kName, unsigned(m_iChipId));
    return m_iChipId;
}

int ULMAX::PLOX_GetSubChipID()
{
    static const char* const kName = "ULMAX::PLOX_GetSubChipID";
    PrintMessage(3, "==> %s\n", kName);
    if (m_iDeviceType == 5 || m_iDeviceType == 7)
        return m_iSubChipId;
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    if (m_iSubChipId == 0) {
        std::uint32_t word = 0;
        int length = 4;
        const int result = SendControlCommand(0x151B, nullptr, 0, &word, &length);
        PrintMessage(3, "==> %s  result %d, SubChipId 0x%08X\n", kName, result, word);
        if (result)
            m_iSubChipId = int(word);
    }
    PrintMessage(3, "<== %s ret SubChipId 0x%08X\n", kName, unsigned(m_iSubChipId));
    return m_iSubChipId;
}

int ULMAX::PLOX_GetChipVersion()
{
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    PrintMessage(3, "<== %s ret = 0x%08x\n", "ULMAX::PLOX_GetChipVersion", unsigned(m_iChipVersion));
    return m_iChipVersion;
}

int ULMAX::PLOX_GetDllVersion(char* version)
{
    std::size_t i = 0;
    for (; i < 8 && kDllVersion[i]; ++i) {
        version[i] = kDllVersion[i];
        PrintMessage(3, "==> Value=%c\n", kDllVersion[i]);
    }
    version[i] = '\0';
    PrintMessage(3, "==> %s DllVersione=%s\n", "ULMAX::PLOX_GetDllVersion", version);
    return 1;
}

int ULMAX::PLOX_RadioOn()
{
    PrintMessage(3, "==> Radio ON Operation\n");
    return 1;
}

int ULMAX::PLOX_RadioOff()
{
    PrintMessage(3, "==> Radio ON Operation\n");
    return 1;
}

int ULMAX::PLOX_FineAllAdapter()
{
    PrintMessage(3, "==> %s\n", "ULMAX::PLOX_FineAllAdapter");
    PrintMessage(3, "<== %s\n", "ULMAX::PLOX_FineAllAdapter");
    return 1;
}

int ULMAX::PLOX_FreeAllAdapter()
{
    PrintMessage(3, "==> %s\n", "ULMAX::PLOX_FreeAllAdapter");
    PrintMessage(3, "<== %s\n", "ULMAX::PLOX_FreeAllAdapter");
    return 1;
}

int ULMAX::PLOX_GetMACaddress()
{
    PrintMessage(3, "==> %s\n", "ULMAX::PLOX_GetMACaddress");
    PrintMessage(3, "<== %s\n", "ULMAX::PLOX_GetMACaddress");
    return 1;
}

int ULMAX::PLOX_InitUartConfigPara(int* config)
{
    if (!config)
        return 0;
    PrintMessage(3, "==> %s  ComPortNumber=%d BaudRate=%d\n", "ULMAX::PLOX_InitUartConfigPara", config[0], config[1]);
    if (config[0] == 0 || config[1] == 0)
        return 0;
    m_UartConfig[0] = config[0];
    m_UartConfig[1] = config[1];
    return 1;
}

int ULMAX::PLOX_SetLowPower(int Enable, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_SetLowPower";
    PrintMessage(3, "==> %s  Enable %d\n", kName, Enable);
    std::uint8_t payload[4];
    zvbwire::StoreBe32(payload, std::uint32_t(Enable));
    const int result = SendControlCommand(0x110B, payload, 4, nullptr, nullptr);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_SetGolden(int Type, int, int)
{
    PrintMessage(3, "==> %s  Type %d\n", "ULMAX::PLOX_SetGolden", Type);
    g_bIsGolden = Type;
    return 1;
}

int ULMAX::PLOX_SetINicMode()
{
    SetINicCmdType();
    return 1;
}

int ULMAX::PLOX_SetStandaloneMode()
{
    SetStandaloneCmdType();
    return 1;
}

int ULMAX::PLOX_CheckDevicePowerOn(int On)
{
    static const char* const kName = "ULMAX::PLOX_CheckDevicePowerOn";
    PrintMessage(3, "==> %s On %d\n", kName, On);
    m_iDebugMode = GetIniInt("Settings", "DebugMode", 0, "ini");
    const int chipId = this->PLOX_GetChipID();
    PrintMessage(3, "==> %s  ChipId 0x%08X\n", kName, unsigned(chipId));
    // The handset's Wi-Fi is switched by a program and its arguments from the settings, never
    // through a shell; its exit code does not count.
    const std::string command =
        On ? GetIniString("Settings", "WiFiOnCommand", "adb shell svc wifi enable", 260)
           : GetIniString("Settings", "WiFiOffCommand", "adb shell svc wifi disable", 260);
    std::istringstream words(command);
    std::vector<std::string> args;
    for (std::string word; words >> word;)
        args.push_back(word);
    if (!args.empty()) {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t child = -1;
        if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0)
            ::waitpid(child, nullptr, 0);
        else
            PrintMessage(3, "Error %s: cannot start %s\n", kName, argv[0]);
    }
    if (!breadinisetting)
        ReadIniSettings();
    int result = Ping(m_IniSettings.APIP.c_str());
    PrintMessage(3, "==> %s  IP=%s Ping %d\n", kName, m_IniSettings.APIP.c_str(), result);
    PrintMessage(3, "==> %s  g_nCheckWiFiPower %d\n", kName, m_IniSettings.WiFiPower);
    if (m_IniSettings.WiFiPower == 0)
        return result;
    if (this->PLOX_OpenAdapter() != 1)
        return 0;
    unsigned value = 0;
    const int read = this->PLOX_MacRegRead(unsigned(m_IniSettings.WiFiPowerCR), &value);
    PrintMessage(3, "<== %s  ret %d CR 0x%x Value 0x%x Expectvalue 0x%x\n", kName, read,
                 unsigned(m_IniSettings.WiFiPowerCR), value, unsigned(m_IniSettings.WiFiPowerOnValue));
    result = value == unsigned(m_IniSettings.WiFiPowerOnValue) ? 1 : 0;
    this->PLOX_CloseAdapter();
    return result;
}

int ULMAX::PLOX_SUSPEND()
{
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    return m_Device.SendCMDToDriver(0x2236A4, 0, nullptr, nullptr);
}

int ULMAX::PLOX_RESUME()
{
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    return m_Device.SendCMDToDriver(0x2236A8, 0, nullptr, nullptr);
}

int ULMAX::PLOX_SetUartConfig()
{
    return m_Device.SetUartConfig(m_UartConfig);
}

int ULMAX::PLOX_OpenUartDevice()
{
    return m_Device.OpenUartDevice();
}

int ULMAX::PLOX_CloseUartDevice()
{
    return m_Device.CloseUartDevice();
}

int ULMAX::PLOX_WIFIPowerOff(unsigned char isEnable)
{
    static const char* const kName = "ULMAX::PLOX_WIFIPowerOff";
    PrintMessage(3, "==> %s  isEnable %d\n", kName, isEnable);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    if (isEnable == 0) {
        PrintMessage(3, "==> %s, don't support power on now, return FALSE\n", kName);
        return 0;
    }
    int result;
    if (m_iDeviceType == 2) {
        // The value sits in the first byte: the word goes in the library's own byte order.
        const std::uint8_t payload[4] = {isEnable, 0, 0, 0};
        result = SendControlCommand(0x152B, payload, 4, nullptr, nullptr);
    } else {
        std::uint8_t word[4] = {};
        unsigned length = sizeof word;
        result = m_Device.SendCMDToDriver(0x223688, 76, word, &length);
        result = result && length >= 4 && word[0] == 0 && word[1] == 0 && word[2] == 0 && word[3] == 0 ? 1 : 0;
    }
    PrintMessage(3, "<== %s ret %d \n", kName, result);
    return result;
}

int ULMAX::PLOX_SetPowerOnOff(int bOnOff, int a2, int a3)
{
    PrintMessage(3, "==> %s  bOnOff = %d\n", "ULMAX::PLOX_SetPowerOnOff", bOnOff);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    return m_EtherQA.QA_SetPowerOnOff(bOnOff, a2, a3);
}
