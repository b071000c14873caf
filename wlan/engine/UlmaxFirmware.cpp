// Firmware and ASIC operations, the multi-packet sequence (MPS) arrays and the security key.
#include "wlan/engine/ULMAX.h"

#include "wlan/engine/ZvbChipFamilies.h"
#include "wlan/link/EtherQAFunction.h"
#include "wlan/platform/CZvbOutputFile.h"
#include "wlan/platform/CZvbPaths.h"
#include "zvbdevice/ZvbWire.h"

#include <cstdio>
#include <cstring>
#include <vector>

using namespace zvbroute;

namespace {

// Failed firmware downloads of the loaded library, only traced.
int g_iFWDFailCount = 0;

}  // namespace

int ULMAX::PLOX_ASIC_TOPInit()
{
    return Route(kOpenCheck) == EZvbRoute::Closed ? 0 : DriverCommand(1, {});
}

int ULMAX::PLOX_ASIC_MACInit()
{
    return Route(kOpenCheck) == EZvbRoute::Closed ? 0 : DriverCommand(3, {});
}

int ULMAX::PLOX_FWDownload(char* FWPath)
{
    static const char* const kName = "ULMAX::PLOX_FWDownload";
    if (FWPath)
        PrintMessage(3, "==> %s  FWPath=%s\n", kName, FWPath);
    else
        PrintMessage(3, "==> %s FWPath=NULL, use default path which the same as ZVBDLL.dll\n", kName);
    const int result = m_Device.FWDownload(FWPath);
    if (!result)
        PrintMessage(3, "%s ZVB_FWDownload return fail, g_iFWDFailCount=%d\n", kName, ++g_iFWDFailCount);
    return result;
}

int ULMAX::PLOX_FWPacketCMD_AccessWF(unsigned int address, unsigned int* a2, int bIsSet, int WF)
{
    static const char* const kName = "ULMAX::PLOX_FWPacketCMD_AccessWF";
    PrintMessage(3, "==> %s  address=0x%X, setData=x%X, bIsSet=%d, WF %d\n", kName, address, a2 ? *a2 : 0u, bIsSet,
                 WF);
    const EZvbRoute route = Route(kQaCommand);
    if (route == EZvbRoute::Closed)
        return 0;
    if (!a2) {
        if (!bIsSet)
            PrintMessage(3, "==> %s  FALSE==bIsSet & NULL==setData, error, return\n", kName);
        return 0;
    }
    if (!bIsSet)
        *a2 = 0;
    int result;
    if (route != EZvbRoute::Driver)
        result = bIsSet ? m_EtherQA.QA_RfRegBulkWrite(WF, address, a2, 4) : m_EtherQA.QA_RfRegBulkRead(WF, address, a2, 4);
    else
        result = m_Device.FWPacketCMD_AccessWF(address, a2, bIsSet, WF);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_FWPacketCMD_ClockSwitchDisable(unsigned char disable)
{
    static const char* const kName = "ULMAX::PLOX_FWPacketCMD_ClockSwitchDisable";
    PrintMessage(3, "==> %s  disable=0x%X \n", kName, disable);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (m_iDeviceType != 2 && IsChip(EZvbChipGroup::RegisterLevel))
        return m_Device.FWPacketCMD_ClockSwitchDisable(disable);
    return SendWords(0x1014, {disable});
}

int ULMAX::PLOX_GetFWBuildDate(unsigned char* pBuildDate)
{
    static const char* const kName = "ULMAX::PLOX_GetFWBuildDate";
    PrintMessage(3, "==> %s  \n", kName);
    // The Wemp family's firmware patch headers, in the firmware folder.
    std::string header;
    bool found = false;
    for (const char* name : {"wemp_patch_e2_hdr.bin", "wemp_patch_e1_hdr.bin"})
        if (!found)
            found = CZvbOutputFile::Read("the firmware image", CZvbPaths::FirmwareFile(name), quilfiles::ETrust::Settings,
                                         &header, 8);
    if (!found) {
        PrintMessage(3, "==> FW file open fail \n\n");
    } else {
        PrintMessage(3, "==> FW file open pass \n\n");
        if (pBuildDate)
            std::memcpy(pBuildDate, header.data(), header.size());
        PrintMessage(3, "==> ZVB_GetFwVersion data %x\n", header.empty() ? 0u : unsigned(std::uint8_t(header[0])));
    }
    PrintMessage(3, "<== %s ret %d\n", kName, 1);
    return 1;
}

int ULMAX::PLOX_GetFWInfo(char* a1, int* a2)
{
    static const char* const kName = "ULMAX::PLOX_GetFWInfo";
    PrintMessage(3, "==> %s  \n", kName);
    if (!a1)
        return 0;
    char reply[58] = {};
    int result = 1;
    auto fetch = [&] {
        int length = sizeof reply;
        result = SendControlCommand(0x1500, nullptr, 0, reply, &length);
        std::size_t i = 0;
        for (; i < sizeof reply && reply[i]; ++i)
            a1[i] = reply[i];
        for (; i < sizeof reply; ++i)
            a1[i] = 0;
        a1[58] = 0;
    };
    if (m_iDeviceType == 2) {
        fetch();
    } else if (a2 && *a2 == 54) {
        fetch();
        std::memcpy(m_Device.FWInformation, reply, 54);
        std::memcpy(a1, reply, 54);
    } else {
        result = 0;
        PrintMessage(3, "%s input size is not the same as fw file tail size\n", kName);
    }
    PrintMessage(3, "<== %s info %s ret %d\n", kName, result ? a1 : "", result);
    return result;
}

int ULMAX::PLOX_GetFWVersion(char* a1)
{
    static const char* const kName = "ULMAX::PLOX_GetFWVersion";
    PrintMessage(3, "==> %s  \n", kName);
    if (ZvbChipFamilyIn(ChipIdForFamily(),
                      {"Nauv", "Kimb", "Lisk", "Wemp", "Surn", "Dorn", "Velt", "Mirel", "Pemb", "Halm"}))
        return 0;
    char reply[12] = {};
    int length = sizeof reply;
    const int result = SendControlCommand(0x1317, nullptr, 0, reply, &length);
    if (a1) {
        std::size_t i = 0;
        for (; i < sizeof reply && reply[i]; ++i)
            a1[i] = reply[i];
        a1[i] = 0;
        a1[12] = 0;
    }
    PrintMessage(3, "<== %s ret %d get FW Version %s\n", kName, result, a1 ? a1 : "");
    return result;
}

int ULMAX::PLOX_TriggerPlatformModule(int Start, unsigned int PlatID)
{
    PrintMessage(3, "==> %s  Start %d, PlatID 0x%x \n", "ULMAX::PLOX_TriggerPlatformModule", Start, PlatID);
    return SendWords(0x1601, {Start, PlatID});
}

// ---- multi-packet sequence -------------------------------------------------------------------

// The array after the band word must fit one command's payload; a bad count sends nothing.
int ULMAX::MpsArray(const char* name, int cmdId, int (EtherQAFunction::*qa)(int, const int*, int), int band,
                    const int* data, int count)
{
    PrintMessage(3, "==> %s  Band %d, pData 0x%x, DataLength %d\n", name, band, data && count > 0 ? unsigned(data[0]) : 0u,
                 count);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (count < 0 || (count > 0 && !data) || 4 + 4 * std::int64_t(count) > EtherQAFunction::kStageSize) {
        PrintMessage(3, "%s DataLength %d refused\n", name, count);
        return 0;
    }
    int result;
    if (qa) {
        PrintInputData(data, count);
        result = (m_EtherQA.*qa)(band, data, count);
    } else {
        std::vector<std::uint8_t> payload(4 + 4 * std::size_t(count));
        zvbwire::StoreBe32(payload.data(), std::uint32_t(band));
        for (int i = 0; i < count; ++i)
            zvbwire::StoreBe32(payload.data() + 4 + 4 * i, std::uint32_t(data[i]));
        result = SendControlCommand(cmdId, payload.data(), int(payload.size()), nullptr, nullptr);
    }
    PrintMessage(3, "<== %s ret %d \n", name, result);
    return result;
}

int ULMAX::PLOX_MPSSetSeqData(int Band, int* pData, int DataLength)
{
    return MpsArray("ULMAX::PLOX_MPSSetSeqData", 0x1515, &EtherQAFunction::QA_MPSSetSeqData, Band, pData, DataLength);
}

int ULMAX::PLOX_MPSSetPayloadLength(int Band, int* pData, int DataLength)
{
    return MpsArray("ULMAX::PLOX_MPSSetPayloadLength", 0x1516, &EtherQAFunction::QA_MPSSetPayloadLength, Band, pData,
                    DataLength);
}

int ULMAX::PLOX_MPSSetPacketCount(int Band, int* pData, int DataLength)
{
    return MpsArray("ULMAX::PLOX_MPSSetPacketCount", 0x1517, &EtherQAFunction::QA_MPSSetPacketCount, Band, pData,
                    DataLength);
}

int ULMAX::PLOX_MPSSetPowerGain(int Band, int* pData, int DataLength)
{
    return MpsArray("ULMAX::PLOX_MPSSetPowerGain", 0x1518, &EtherQAFunction::QA_MPSSetPowerGain, Band, pData,
                    DataLength);
}

int ULMAX::PLOX_MPSSetNss(int Band, int* pData, int DataLength)
{
    return MpsArray("ULMAX::PLOX_MPSSetNss", 0x1536, nullptr, Band, pData, DataLength);
}

int ULMAX::PLOX_MPSSetPerpacketBW(int Band, int* pData, int DataLength)
{
    return MpsArray("ULMAX::PLOX_MPSSetPerpacketBW", 0x1537, nullptr, Band, pData, DataLength);
}

int ULMAX::PLOX_MPSSetSystemBW(int Band, int* pData, int DataLength)
{
    return MpsArray("ULMAX::PLOX_MPSSetSystemBW", 0x1538, nullptr, Band, pData, DataLength);
}

int ULMAX::PLOX_MPSStart(int Band)
{
    static const char* const kName = "ULMAX::PLOX_MPSStart";
    PrintMessage(3, "==> %s  Band %d\n", kName, Band);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const SZvbTestSettings& t = Test();
    this->PLOX_DBDCSetChannel(Band, t.m_CurrentChannel, t.m_CurrentChannel1, t.CurrentSystemBW, t.CurrentPerPktBW,
                              t.m_PrimaryBW, 0, t.m_ChannelBand, t.m_NewFreq);
    const int result = m_EtherQA.QA_MPSStart(Band);
    PrintMessage(3, "<== %s ret %d \n", kName, result);
    return result;
}

int ULMAX::PLOX_MPSStop(int Band)
{
    static const char* const kName = "ULMAX::PLOX_MPSStop";
    PrintMessage(3, "==> %s  Band %d\n", kName, Band);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const int result = m_iDeviceType == 2 ? m_EtherQA.QA_MPSStop(Band) : 1;
    PrintMessage(3, "<== %s ret %d \n", kName, result);
    return result;
}

// ---- security ----------------------------------------------------------------------------------

int ULMAX::PLOX_SecuritySetting(const char* PeerMAC, unsigned char CipherAlg)
{
    PrintMessage(3, "==> %s PeerMAC %s CipherAlg %d\n", "ULMAX::PLOX_SecuritySetting", PeerMAC ? PeerMAC : "",
                 CipherAlg);
    return 1;
}

int ULMAX::PLOX_SecuritySettingExt(unsigned char* a1)
{
    static const char* const kName = "ULMAX::PLOX_SecuritySettingExt";
    if (Route(kOpenCheck) == EZvbRoute::Closed || !a1)
        return 0;
    // The key material (bytes 16 on) is never traced.
    PrintMessage(3, "==> %s AddRemove %d TxKey %d KeyType %d AlgorithmId %d KeyId %d KeyLen %d\n", kName, a1[0], a1[1],
                 a1[2], a1[11], a1[12], a1[13]);
    if (m_Device.m_iUnifiedCmd) {
        m_Device.SecurityFlag = 1;
        return m_EtherQA.QA_SecuritySettingExt(a1);
    }
    return m_Device.FWPacketCMD_SetSecurity(a1);
}

int ULMAX::PLOX_GetSecurityResult(int* a1)
{
    const std::vector<std::uint32_t> reply = DriverRead(43, 1);
    if (a1)
        *a1 = int(reply[0]);
    PrintMessage(3, "<== %s ret %d piType %d\n", "ULMAX::PLOX_GetSecurityResult", 1, int(reply[0]));
    return 1;
}
