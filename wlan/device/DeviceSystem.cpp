// The device back-end: its state and settings, the driver channel and register access.
#include "wlan/device/DeviceSystem.h"

#include "QuilByteOrder.h"
#include "wlan/engine/ULMAX.h"
#include "wlan/engine/ZvbChipFamilies.h"
#include "wlan/platform/CZvbDriverChannel.h"
#include "wlan/platform/CZvbNamedMutex.h"
#include "wlan/platform/CZvbNetAdapters.h"
#include "zvbdevice/ZvbDriverWire.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <thread>

namespace {

enum class EIniKind { Int, Hex, Text };

// One per-chip setting: read from the chip's section first, then from the fallback section
// (none: the chip's section only).
struct SDeviceIniKey
{
    const char* key;
    EIniKind kind;
    const char* fallback;
    const char* fallbackKey;  // null: the same key
    int defaultValue;
    const char* defaultText;
    int DeviceSystem::*member;
};

const SDeviceIniKey kDeviceIniKeys[] = {
    {"EFuseSize", EIniKind::Int, nullptr, nullptr, 1024, nullptr, &DeviceSystem::m_iEFuseSize},
    {"ChannelBand", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iChannelBand},
    {"EthCmdRetry", EIniKind::Int, "Settings", nullptr, 1, nullptr, &DeviceSystem::m_iEthCmdRetry},
    {"UseDriverReturn", EIniKind::Int, "Settings", nullptr, 1, nullptr, &DeviceSystem::m_iUseDriverReturn},
    {"CmdDump", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iUseCmdDump},
    {"nonLegacyPower", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iNonLegacyPower},
    {"DBDCChip", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iDBDCChip},
    {"CommandTimeout", EIniKind::Int, "Settings", nullptr, 1000, nullptr, &DeviceSystem::m_iCommandTimeout},
    {"TXRound", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iTXRound},
    {"DLLeFuseRW", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iDLLeFuseRW},
    {"TarnTXTTest", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iTarnTXTTest},
    {"BFEnable", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iBFEnable},
    {"TXJumpWorkaround", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iTXJumpWorkaround},
    {"ATE", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iATE},
    {"UNIFIEDCMD", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iUnifiedCmd},
    {"BFDebug", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iBFDebug},
    {"PrintFWContent", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iPrintFWContent},
    {"BFSoundingRateNDPA", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iBFSoundingRateNDPA},
    {"BFSoundingRateNDP", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iBFSoundingRateNDP},
    {"TarnTXPower0", EIniKind::Hex, "Settings", nullptr, 0, "15", &DeviceSystem::m_iBFTarnTXPower0},
    {"TarnTXPower1", EIniKind::Hex, "Settings", nullptr, 0, "15", &DeviceSystem::m_iBFTarnTXPower1},
    {"TarnTXPower2", EIniKind::Hex, "Settings", nullptr, 0, "12", &DeviceSystem::m_iBFTarnTXPower2},
    {"KorvFFTTest", EIniKind::Int, "FFT", nullptr, 0, nullptr, &DeviceSystem::m_iKorvFFTTest},
    {"SupportAPSOCOldCmd", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_bIsUseOldCmd},
    {"DisSmoothing", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iDisSmoothing},
    {"FFTShow", EIniKind::Hex, "FFT", "Show", 0, "12", &DeviceSystem::m_iFFTShow},
    {"ShowCompareQDFailLog", EIniKind::Int, "Settings", nullptr, 1, nullptr, &DeviceSystem::m_iShowCompareQDFailLog},
    {"RxVectorRewrite", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iRxVectorRewrite},
    {"LoadFWFromUI", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iLoadFWFromUI},
    {"ReCalWaitTime", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iReCalWaitTime},
    {"ReCallUnifiedCmd", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iReCallUnifiedCmd},
    {"DLLCalRXInfo", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_DLLCalRXInfo},
    {"FWCumCount", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_bFWCumCnt},
    {"LoadScriptLog", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iLoadScriptLog},
    {"CreateRxInfoFile", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iCreateRxInfoFile},
    {"iCapFile", EIniKind::Text, "Settings", nullptr, 0, "C:iCapFile.adc", nullptr},
    {"iCapFileDone", EIniKind::Text, "Settings", nullptr, 0, "C:iCapFile_done.txt", nullptr},
    {"BufferBin", EIniKind::Int, "Settings", nullptr, -1, nullptr, &DeviceSystem::m_iBufferBin},
    {"SupportBinFile", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iSupportBinFile},
    {"BufferBinFile", EIniKind::Text, "Settings", nullptr, 0, "", nullptr},
    {"QACmdForEfuse", EIniKind::Int, "Settings", nullptr, 0, nullptr, &DeviceSystem::m_iQACmdForEfuse},
};

}  // namespace

DeviceSystem::DeviceSystem(ULMAX* engine) : pEngine(engine), m_sleep([](int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
})
{
    pEngine->PrintMessage(3, "%s-->\n", "DeviceSystem::DeviceSystem");
    TxBuffer.assign(kTxBufferSize, 0);
    pQA = &pEngine->EtherQA();
    InitValue();
    GetDllVersion();
    pEngine->PrintMessage(3, "%s<--\n", "DeviceSystem::DeviceSystem");
}

DeviceSystem::~DeviceSystem()
{
    StopRobustThread();
    ReleaseFftDialog();
    pEngine->PrintMessage(3, "==> %s  pEEBuf %d\n", "DeviceSystem::~DeviceSystem", 0);
}

int DeviceSystem::GetDeviceType() const
{
    return pEngine->DeviceType();
}

void DeviceSystem::SetSLTMode(int mode)
{
    SLT_Mode = mode;
    pQA->SetATEMode(mode ? 1 : ATE_Mode);
}

int DeviceSystem::SetAssignAdapter()
{
    pEngine->PrintMessage(3, "%s m_iAssignAdapter %d\n", "DeviceSystem::SetAssignAdapter", m_iAssignAdapter);
    return 1;
}

void DeviceSystem::SetAssignAdapterIndex(int index)
{
    m_bAssignAdapterSet = 1;
    m_iAssignAdapter = index;
    SetAssignAdapter();
}

int DeviceSystem::GetDllVersion()
{
    // The version resource of the original becomes the library's compiled-in version text.
    DllVersion = ULMAX::kDllVersion;
    return 1;
}

void DeviceSystem::InitValue()
{
    std::memset(eFuseBufferName, 0, sizeof eFuseBufferName);
    m_iChannelBand = 0;
    m_ChipId = 0;
    m_ChipVersion = 0;
    m_chFWDSeq = 0;
    m_iDebugMode = pEngine->GetIniInt("Settings", "DebugMode", 0, "ini");
    m_iCommandTimeout = pEngine->GetIniInt("Settings", "CommandTimeout", 1000, "ini");
    if (m_bAssignAdapterSet <= 0)
        m_iAssignAdapter = pEngine->GetIniInt("Settings", "AssignAdapter", -1, "ini");
    m_ChipId = pEngine->GetIniHex("Settings", "AssignIC", "0", "ini");
    pEngine->GetIniMacAddress("Settings", "GoldenAPMac", m_GoldenAPMac, "ini");
    pEngine->GetIniMacAddress("Settings", "DutAPMac", m_DutAPMac, "ini");
    m_iUART = pEngine->GetIniInt("Settings", "UART", 0, "ini");
    RxCounters[10] = RxCounters[11] = 0;
    bFW_Load = 0;
    m_CurrentITXBFEnable = m_CurrentETXBFEnable = 0;
    m_iCalResEvCnt = 0;
    CurrentSystemBW = MuQDBW = CurrentPrimaryBW = 0;
    RecalDumpStatus = RecalStatus = 0;
    LastPrimaryBW = LastSystemBW = LastChannel = 255;
    m_iForceLoadEE = 0;
    bFW_SetBufferMode = 0;
    m_RX_FCSErrCnt = m_RX_MdrdyCunCnt = 0;
    static const unsigned char kMacs[3][6] = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                              {0x00, 0x12, 0x34, 0x56, 0x78, 0x90},
                                              {0x00, 0x0A, 0x40, 0xAA, 0xBB, 0xCC}};
    std::memcpy(MacAddress, kMacs, sizeof MacAddress);
    CurrentChannel = 1;
}

std::string DeviceSystem::ChipSection() const
{
    char section[32];
    std::snprintf(section, sizeof section, "Settings_VQZ%04X", m_ChipId);
    return section;
}

int DeviceSystem::GetIniSetting()
{
    static const char* const kName = "DeviceSystem::GetIniSetting";
    const std::string chip = ChipSection();
    for (const SDeviceIniKey& k : kDeviceIniKeys) {
        const char* fallbackKey = k.fallbackKey ? k.fallbackKey : k.key;
        if (k.kind == EIniKind::Int) {
            int value = pEngine->GetIniInt(chip.c_str(), k.key, -1, "ini");
            if (value == -1 && k.fallback)
                value = pEngine->GetIniInt(k.fallback, fallbackKey, k.defaultValue, "ini");
            else if (value == -1)
                value = k.defaultValue;
            this->*k.member = value;
        } else if (k.kind == EIniKind::Hex) {
            const std::string text = pEngine->GetIniString(chip.c_str(), k.key, "-1", 32);
            this->*k.member = int(text == "-1" ? pEngine->GetIniHex(k.fallback, fallbackKey, k.defaultText, "ini")
                                               : ULMAX::ParseHexText(text.c_str()));
        } else {
            std::string text = pEngine->GetIniString(chip.c_str(), k.key, "Nil", 260);
            if (strcasecmp(text.c_str(), "Nil") == 0)
                text = pEngine->GetIniString(k.fallback, k.key, k.defaultText, 260);
            if (std::strcmp(k.key, "iCapFile") == 0) {
                m_striCapFile = text;
            } else if (std::strcmp(k.key, "iCapFileDone") == 0) {
                m_striCapFileDone = text;
            } else if (m_iSupportBinFile != 0 && !text.empty()) {
                std::snprintf(eFuseBufferName, sizeof eFuseBufferName, "%s", text.c_str());
            }
        }
    }
    pQA->m_bIsUseOldCmd = m_bIsUseOldCmd;
    pEngine->PrintMessage(3, "%s m_iBFTarnTXPower0 0x%02X\n", kName, unsigned(m_iBFTarnTXPower0));
    pEngine->PrintMessage(3, "%s m_iBFTarnTXPower1 0x%02X\n", kName, unsigned(m_iBFTarnTXPower1));
    pEngine->PrintMessage(3, "%s m_iBFTarnTXPower2 0x%02X\n", kName, unsigned(m_iBFTarnTXPower2));
    pEngine->PrintMessage(3, "%s m_iUnifiedCmd %d\n", kName, m_iUnifiedCmd);
    return 1;
}

bool DeviceSystem::IsFamily(const char* name) const
{
    return ZvbChipFamilyIn(m_ChipId, {name});
}

void DeviceSystem::AskContinue(const char* question)
{
    if (ATE_Mode || SLT_Mode)
        return;
    pEngine->AskContinue(question);
}

bool DeviceSystem::Control(std::uint32_t code, const void* input, std::uint32_t inputLength,
                           std::uint32_t outputCapacity, std::vector<std::uint8_t>& output)
{
    output.clear();
    if (!m_hDevice)
        return false;
    CZvbNamedMutexLock lock(pQA->HwMutex());
    return m_hDevice->Control(code, input, inputLength, outputCapacity, output);
}

// ---- driver channel ------------------------------------------------------------------------

int DeviceSystem::SendCMDToDriver(int ioControlCode, int command, void* data, unsigned* length)
{
    static const char* const kName = "DeviceSystem::SendCMDToDriver";
    pEngine->PrintMessage(3, "%s, iCMD = %d-->\n", kName, command);
    const std::uint32_t code = std::uint32_t(ioControlCode);
    const bool withCommand = code == zvbdriver::kDriverCommand;
    const unsigned payload = data && length ? *length : 0;
    if (payload > kDriverBufferSize - (withCommand ? 4 : 0)) {
        pEngine->PrintMessage(3, "Error %s: payload length %u. Should be within %d ~ %u\n", kName, payload, 0,
                              kDriverBufferSize - (withCommand ? 4 : 0));
        return 0;
    }
    std::vector<std::uint8_t> input(kDriverBufferSize, 0);
    if (withCommand)
        quilbytes::StoreLe32(input.data(), std::uint32_t(command));
    if (payload)
        std::memcpy(input.data() + (withCommand ? 4 : 0), data, payload);
    if (!DrvAvail || !m_hDevice) {
        if (!ATE_Mode)
            pEngine->PrintMessage(3, "%s No Device!\n", kName);
        return 0;
    }
    std::vector<std::uint8_t> output;
    const bool ok = Control(code, input.data(), kDriverBufferSize, kDriverBufferSize, output);
    if (ok && payload) {
        if (!output.empty())
            std::memcpy(data, output.data(), std::min<std::size_t>(output.size(), payload));
        *length = unsigned(output.size());
    }
    pEngine->PrintMessage(3, "%s status %d, returned %u\n", kName, ok ? 1 : 0, unsigned(output.size()));
    for (std::size_t i = 0; i + 4 <= output.size() && i < 64; i += 4)
        pEngine->PrintMessage(5, "%s data[%zu] 0x%08X\n", kName, i / 4, zvbdriver::LoadLe32(output.data() + i));
    if (!ok && code != zvbdriver::kFwStart)
        AskContinue("HwMemoryReadDword : DeviceIoControl read failed!.\nDo you want to continue?\n");
    pEngine->PrintMessage(3, "%s<--\n", kName);
    return ok ? 1 : 0;
}

bool DeviceSystem::SendQaPacket(const void* packet, unsigned size, std::uint8_t* reply, unsigned replyCapacity,
                                unsigned* replyLength)
{
    *replyLength = 0;
    if (size > zvbdriver::kQaPacketSize)
        return false;
    std::uint8_t buffer[zvbdriver::kQaPacketSize] = {};
    std::memcpy(buffer, packet, size);
    std::vector<std::uint8_t> output;
    bool ok;
    if (m_nNDIS) {
        // The network adapter's own interface carries the packet.
        int error = 0;
        std::unique_ptr<CZvbDriverChannel> ndis = CZvbDriverChannel::Open("ndis", m_iDriverIndex, error);
        ok = ndis && ndis->Control(zvbdriver::kQaCommand, buffer, sizeof buffer, sizeof buffer, output);
    } else {
        ok = Control(zvbdriver::kQaCommand, buffer, sizeof buffer, sizeof buffer, output);
    }
    const unsigned count = unsigned(std::min<std::size_t>(output.size(), replyCapacity));
    if (count)
        std::memcpy(reply, output.data(), count);
    *replyLength = count;
    return ok;
}

int DeviceSystem::OpenDevice()
{
    if (m_hDevice) {
        pEngine->PrintMessage(3, "DeviceHandle exist return\n");
        return 1;
    }
    int lastError = ENOENT;
    auto open = [&](const char* interfaceClass) {
        int error = 0;
        std::unique_ptr<CZvbDriverChannel> channel = CZvbDriverChannel::Open(interfaceClass, m_iDriverIndex, error);
        DrvAvail = channel ? 1 : 0;
        if (!channel)
            lastError = error;
        m_hDevice = std::move(channel);
        return m_hDevice != nullptr;
    };
    int type = GetDeviceType();
    switch (type) {
    case -1: {
        static const struct
        {
            const char* interfaceClass;
            int type;
        } kOrder[] = {{"usb", 1}, {"pcie", 0}, {"sdio", 3}};
        for (const auto& entry : kOrder) {
            if (open(entry.interfaceClass)) {
                pEngine->SetDetectedDeviceType(entry.type);
                return 1;
            }
        }
        pEngine->SetDetectedDeviceType(2);
        pEngine->PrintMessage(3, "g_iDeviceType = %d DEVICE_APSOC return TRUE\n", 2);
        return 1;
    }
    case 1:
    case 4:
        if (!open("usb")) {
            m_nNDIS = LoadDevice();
            if (m_nNDIS)
                m_iUnifiedCmd = 1;
        }
        if (std::strcmp(eFuseBufferName, "eepromUGolden.bin") == 0)
            g_bIsGolden = 1;
        break;
    case 3:
        open("sdio");
        if (std::strcmp(eFuseBufferName, "eepromSGolden.bin") == 0)
            g_bIsGolden = 1;
        break;
    case 0:
        open("pcie");
        break;
    default:
        pEngine->PrintMessage(3, "g_iDeviceType = %d DEVICE_APSOC\n", type);
        return 1;
    }
    if (m_hDevice || m_nNDIS)
        return 1;
    pEngine->PrintMessage(3, "DeviceHandle = NULL, errNum = %d\n", lastError);
    if (!ATE_Mode && !SLT_Mode) {
        // The error box of the original is a trace line: the library never waits for a user.
        if (lastError == ENOENT)
            pEngine->PrintMessage(1, "Device not found!  Error = %d\n", 2);
        else
            pEngine->PrintMessage(1, "Open Device failed!  Error = %d\n", lastError);
    }
    return 0;
}

int DeviceSystem::LoadDevice()
{
    static const char* const kName = "DeviceSystem::LoadDevice";
    pEngine->PrintMessage(3, "%s -->\n", kName);
    CZvbNetAdapters::SAdapter adapter;
    const int found = CZvbNetAdapters::Find(CZvbDriverChannel::MemberPath("ndis", m_iDriverIndex), adapter) ? 1 : 0;
    if (found) {
        pEngine->PrintMessage(3, "GetAvailableAdapters HWID = %s  \n", adapter.hardwareId.c_str());
        pEngine->PrintMessage(3, "GetAvailableAdapters FriendlyName = %s  \n", adapter.name.c_str());
        pEngine->PrintMessage(3, "GetAvailableAdapters MacFile = %s  \n", adapter.deviceFile.c_str());
        CZvbNetAdapters::FillRecord(adapter, AdapterRecord);
        m_ndisDevicePath = adapter.deviceFile;
    }
    pEngine->PrintMessage(3, "%s <--\n", kName);
    return found;
}

int DeviceSystem::UnloadDriver()
{
    static const char* const kName = "DeviceSystem::UnloadDriver";
    if (!m_hDevice)
        return 1;
    pEngine->PrintMessage(3, "%s call DeviceIoControl\n", kName);
    std::vector<std::uint8_t> out;
    pEngine->PrintMessage(3, "%s call IOCTL_USBQA_STOP_TX ret %d\n", kName,
                          Control(zvbdriver::kStopTx, nullptr, 0, 0, out) ? 1 : 0);
    pEngine->PrintMessage(3, "%s call IOCTL_USBQA_STOP_RX0 ret %d\n", kName,
                          Control(zvbdriver::kStopRx0, nullptr, 0, 0, out) ? 1 : 0);
    pEngine->PrintMessage(3, "%s call IOCTL_USBQA_STOP_RX1 ret %d\n", kName,
                          Control(zvbdriver::kStopRx1, nullptr, 0, 0, out) ? 1 : 0);
    Sleep(1000);
    m_hDevice.reset();
    DrvAvail = 0;
    return 1;
}

int DeviceSystem::OpenUartDevice()
{
    std::vector<std::uint8_t> out;
    return m_hDevice && Control(zvbdriver::kUartOpen, nullptr, 0, 0, out) ? 1 : 0;
}

int DeviceSystem::SetUartConfig(const int config[3])
{
    std::memcpy(m_UartConfig, config, sizeof m_UartConfig);
    if (!m_hDevice)
        return 1;
    std::uint8_t record[12];
    for (int i = 0; i < 3; ++i)
        quilbytes::StoreLe32(record + 4 * i, std::uint32_t(m_UartConfig[i]));
    std::vector<std::uint8_t> out;
    return Control(zvbdriver::kUartConfig, record, sizeof record, 0, out) ? 1 : 0;
}

int DeviceSystem::CloseUartDevice()
{
    pEngine->PrintMessage(3, "%s -->\n", "DeviceSystem::CloseUartDevice");
    std::vector<std::uint8_t> out;
    return m_hDevice && Control(zvbdriver::kUartClose, nullptr, 0, 0, out) ? 1 : 0;
}

// ---- register access -----------------------------------------------------------------------

int DeviceSystem::HwMemoryReadDword(unsigned offset, unsigned* out, int length)
{
    static const char* const kName = "DeviceSystem::HwMemoryReadDword";
    pEngine->PrintMessage(5, "%s offset 0x%08X\n", kName, offset);
    const int type = GetDeviceType();
    if (type == 2) {
        pEngine->PrintMessage(5, "%s the access point SoC is not read this way\n", kName);
        return 0;
    }
    // The reply holds at most 512 bytes; more would run past it.
    if (!out || length <= 0 || length > 512) {
        pEngine->PrintMessage(3, "Error %s: length %d. Should be within %d ~ %d\n", kName, length, 1, 512);
        return 0;
    }
    std::vector<std::uint8_t> reply;
    bool ok = false;
    const char* question = "HwMemoryReadDword : DeviceIoControl read failed!.\nDo you want to continue?\n";
    if (type == 1 || type == 3 || type == 4) {
        if (!DrvAvail)
            return 0;
        std::uint8_t input[20] = {};
        if (offset & (1u << 22)) {
            quilbytes::StoreLe32(input, offset & 0xFFFF);
            quilbytes::StoreLe32(input + 4, std::uint32_t(length));
            ok = Control(zvbdriver::kReadWindow, input, sizeof input, 256, reply);
            question = "HwMemoryTestReadDword47 : DeviceIoControl read failed!.\nDo you want to continue?\n";
            if (ok)
                return 1;  // the test window's value is not handed back
        } else {
            quilbytes::StoreLe32(input, offset >> 16);
            quilbytes::StoreLe32(input + 4, offset & 0xFFFF);
            quilbytes::StoreLe32(input + 8, std::uint32_t(length));
            const std::uint32_t code = type == 3 && offset <= 0x300 ? zvbdriver::kReadSdioLow : zvbdriver::kReadBus;
            ok = Control(code, input, sizeof input, 512, reply);
        }
    } else if (type == 0) {
        if (!DrvAvail) {
            if (!ATE_Mode && !SLT_Mode)
                pEngine->PrintMessage(3, "%s No Device!\n", kName);
            return 0;
        }
        std::uint8_t input[512] = {};
        quilbytes::StoreLe32(input, offset);
        quilbytes::StoreLe32(input + 4, std::uint32_t(length));
        ok = Control(zvbdriver::kReadPcie, input, sizeof input, 512, reply);
        if (!ok)
            *out = 0xFFFFFFFFu;
    } else {
        return 0;
    }
    if (!ok) {
        AskContinue(question);
        return 0;
    }
    reply.resize(512, 0);
    std::memcpy(out, reply.data(), std::size_t(length));
    for (int i = 0; i + 4 <= length; i += 4)
        pEngine->PrintMessage(5, "%s data 0x%08X\n", kName, zvbdriver::LoadLe32(reply.data() + i));
    return 1;
}

void DeviceSystem::HwMemoryWriteDword(unsigned offset, unsigned value, int length)
{
    static const char* const kName = "DeviceSystem::HwMemoryWriteDword";
    pEngine->PrintMessage(5, "%s offset 0x%08X value 0x%08X\n", kName, offset, value);
    const int type = GetDeviceType();
    std::uint8_t input[20] = {};
    std::uint32_t code;
    if (type == 0) {
        if (offset < 0x4000 || offset > 0x7FFF)
            pEngine->PrintMessage(5, "%s offset 0x%08X is not a host interface register\n", kName, offset);
        if (!DrvAvail) {
            if (!ATE_Mode && !SLT_Mode)
                pEngine->PrintMessage(3, "%s No Device!\n", kName);
            return;
        }
        const unsigned index = length == 2 ? offset / 2 : (length == 4 ? offset / 4 : offset);
        quilbytes::StoreLe32(input, index);
        quilbytes::StoreLe32(input + 4, std::uint32_t(length));
        quilbytes::StoreLe32(input + 8, value);
        code = zvbdriver::kWritePcie;
    } else if (type == 1 || type == 3 || type == 4) {
        if (!DrvAvail)
            return;
        quilbytes::StoreLe32(input, offset >> 16);
        quilbytes::StoreLe32(input + 4, offset & 0xFFFF);
        quilbytes::StoreLe32(input + 8, value);
        code = type == 3 && offset <= 0x300 ? zvbdriver::kWriteSdioLow : zvbdriver::kWriteBus;
    } else {
        return;
    }
    std::vector<std::uint8_t> out;
    if (!Control(code, input, sizeof input, 0, out))
        AskContinue("HwMemoryWriteDword : DeviceIoControl write failed!.\nDo you want to continue?\n");
}

int DeviceSystem::HwMemoryReadDwordAuto(unsigned offset, unsigned* out, int length)
{
    static const char* const kName = "DeviceSystem::HwMemoryReadDwordAuto";
    if (!out) {
        pEngine->PrintMessage(5, "%s  -->,data==NULL, error return !!!!\n", kName);
        return 0;
    }
    const int type = GetDeviceType();
    int result;
    if (type == 1 || type == 3 || type == 4) {
        const unsigned physical = pEngine->vqzusb_physical_addr_map(offset);
        pEngine->PrintMessage(5, "%s physical offset 0x%08X\n", kName, physical);
        result = HwMemoryReadDword(physical, out, length);
    } else if (type == 0) {
        result = HwMemoryReadDword(offset, out, length);
    } else {
        result = pQA->QA_MacBbpRegBulkRead(offset, out, length);
    }
    pEngine->PrintMessage(5, "%s offset 0x%08X result %d value 0x%08X\n", kName, offset, result, *out);
    return result;
}

void DeviceSystem::HwMemoryWriteDwordAuto(unsigned offset, unsigned value, int length)
{
    const int type = GetDeviceType();
    if (type == 1 || type == 3 || type == 4)
        HwMemoryWriteDword(pEngine->vqzusb_physical_addr_map(offset), value, length);
    else if (type == 0)
        HwMemoryWriteDword(offset, value, length);
    else
        pQA->QA_MacBbpRegWrite(offset, value);
}

unsigned DeviceSystem::GetChipName()
{
    if (m_ChipId == 0) {
        unsigned value = 0;
        if (HwMemoryReadDwordAuto(0x2008, &value, 4))
            m_ChipId = value;
    }
    pEngine->PrintMessage(3, "%s <== m_ChipId 0x%08X\n", "DeviceSystem::GetChipName", m_ChipId);
    return m_ChipId;
}
