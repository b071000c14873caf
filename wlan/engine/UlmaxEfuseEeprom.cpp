// eFuse and EEPROM operations: the store mode, eFuse capacity, EEPROM reads and writes (odd
// offsets through their aligned 16-byte block), eFuse blocks, and the host image of the store.
#include "wlan/engine/ULMAX.h"

#include "wlan/ctp/CtpGlobalAdapter.h"
#include "wlan/engine/ZvbChipFamilies.h"
#include "wlan/platform/CZvbOutputFile.h"
#include "zvbdevice/ZvbWire.h"

#include <cstdio>
#include <cstring>
#include <vector>

using namespace zvbroute;

namespace {

}  // namespace

bool ULMAX::QaStore() const
{
    return m_iDeviceType == 2 || m_Device.m_iUnifiedCmd != 0;
}

int ULMAX::PLOX_CheckEfuseMode(int* a1)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed || !a1)
        return 0;
    const int result = QaStore() ? m_EtherQA.QA_CheckEfuseMode(a1) : (*a1 = m_Device.g_EFuseMode, 1);
    PrintMessage(3, "<== %s ret %d  bEfuseMode=%d\n", "ULMAX::PLOX_CheckEfuseMode", result, *a1);
    return result;
}

int ULMAX::EfuseModeType(bool native, int* value)
{
    const char* const name = native ? "ULMAX::PLOX_CheckefuseeNativModeType" : "ULMAX::PLOX_CheckefuseModeType";
    if (!value)
        return 0;
    int result = 1;
    switch (Route(kSerial | kUart | kOpenCheck)) {
    case EZvbRoute::Serial:
        result = native ? GA_STPCheckefuseeNativModeType(value) : GA_STPCheckefuseModeType(value);
        break;
    case EZvbRoute::Uart:
        *value = 0;
        break;
    case EZvbRoute::Closed:
        return 0;
    default:
        if (QaStore())
            result = native ? m_EtherQA.QA_CheckEfuseNativeModeType(value) : m_EtherQA.QA_CheckEfuseModeType(value);
        else
            *value = native ? m_Device.eFuseNativeModeType : m_Device.eFuseModeType;
        break;
    }
    PrintMessage(3, "<== %s ret %d  ModeType=0x%08x \n", name, result, unsigned(*value));
    return result;
}

int ULMAX::PLOX_CheckefuseModeType(int* a1) { return EfuseModeType(false, a1); }
int ULMAX::PLOX_CheckefuseeNativModeType(int* a1) { return EfuseModeType(true, a1); }

int ULMAX::PLOX_SetBufferBin(unsigned char BufferBin)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const int value = static_cast<signed char>(BufferBin);
    m_Device.m_iBufferBin = value;
    if (value == 2) {
        m_Device.g_EEPROMBufferMode = 0;
        m_Device.g_EFuseMode = 1;
    }
    return SendWords(0x1316, {value});
}

int ULMAX::PLOX_SetBuffermodeOrEeprom()
{
    m_BufferMode = 1;
    return 1;
}

int ULMAX::PLOX_Setefuse()
{
    m_BufferMode = 0;
    return 1;
}

int ULMAX::PLOX_SetForceLoadEE(int bForceLoadEE)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    m_Device.m_iForceLoadEE = bForceLoadEE;
    return 1;
}

int ULMAX::PLOX_SetLoadBufferbinFileName(const char* pFileName)
{
    static const char* const kName = "ULMAX::PLOX_SetLoadBufferbinFileName";
    if (Route(kOpenCheck) == EZvbRoute::Closed || !pFileName)
        return 0;
    // The name's room is 128 bytes: a longer name is refused, not cut.
    if (std::strlen(pFileName) >= sizeof m_Device.eFuseBufferName) {
        PrintMessage(3, "%s name too long\n", kName);
        return 0;
    }
    std::strcpy(m_Device.eFuseBufferName, pFileName);
    return 1;
}

int ULMAX::PLOX_ReinitEepromSetting()
{
    return Route(kOpenCheck) == EZvbRoute::Closed ? 0 : m_Device.Init();
}

int ULMAX::PLOX_SetEEPROMToFW() { return SendControlCommand(0x110C, nullptr, 0, nullptr, nullptr); }

int ULMAX::PLOX_SetFrequencyOffsetToBufferBin(unsigned int FreqOffset, int, int, int, int)
{
    return SendWords(0x1535, {FreqOffset});
}

int ULMAX::PLOX_SetPowerToBufferBin(unsigned int Power, int Channel, int Band, int, int, int, int)
{
    return SendWords(0x1534, {Power, Channel, Band});
}

int ULMAX::PLOX_GetEfuseBlockNr(unsigned short* a1)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (a1)
        *a1 = m_Device.eFuseBlockCount;
    PrintMessage(3, "<== %s ret %d  pEfusueBlockNr=%d\n", "ULMAX::PLOX_GetEfuseBlockNr", 1, m_Device.eFuseBlockCount);
    return 1;
}

int ULMAX::PLOX_GetEfuseSize() { return m_Device.g_nEFUSESize; }

int ULMAX::PLOX_GetFreeEfuseBlock(unsigned char* a1)
{
    static const char* const kName = "ULMAX::PLOX_GetFreeEfuseBlock";
    if (!a1)
        return 0;
    int result = 1;
    switch (Route(kSerial | kUart | kOpenCheck)) {
    case EZvbRoute::Serial:
        result = GA_STPGetFreeEfuseBlock(a1);
        break;
    case EZvbRoute::Uart:
        *a1 = 0;
        break;
    case EZvbRoute::Closed:
        return 0;
    default:
        if (m_iDeviceType != 2 && IsChip(EZvbChipGroup::RegisterLevel) && m_Device.m_iUnifiedCmd != 1)
            *a1 = static_cast<unsigned char>(m_Device.eFuseGetFreeBlockCount() & 0xFF);
        else
            result = m_EtherQA.QA_GetFreeEfuseBlock(a1);
        break;
    }
    PrintMessage(3, "<== %s ret %d  FreeBlkNum=%d\n", kName, result, *a1);
    return result;
}

int ULMAX::PLOX_GetFreeTotalEfuseBlock(unsigned char* a1, unsigned char* a2, unsigned char a3)
{
    static const char* const kName = "ULMAX::PLOX_GetFreeTotalEfuseBlock";
    int result = 1;
    switch (Route(kSerial | kUart | kOpenCheck)) {
    case EZvbRoute::Serial:
    case EZvbRoute::Uart:
        return 1;
    case EZvbRoute::Closed:
        return 0;
    default:
        if (!a1 || !a2)
            return 0;
        if (m_iDeviceType != 2 && IsChip(EZvbChipGroup::RegisterLevel) && m_Device.m_iUnifiedCmd != 1)
            *a1 = static_cast<unsigned char>(m_Device.eFuseGetFreeBlockCount() & 0xFF);  // the total stays
        else
            result = m_EtherQA.QA_GetFreeTotalEfuseBlock(a1, a2, a3);
        break;
    }
    PrintMessage(3, "<== %s ret %d  FreeBlkNum=%d  TotalBlkNum=%d\n", kName, result, *a1, *a2);
    return result;
}

// ---- EEPROM --------------------------------------------------------------------------------

int ULMAX::PLOX_ReadEEPROM(unsigned short Offset, unsigned short Length, unsigned short* a3)
{
    static const char* const kName = "ULMAX::PLOX_ReadEEPROM";
    PrintMessage(3, "==> %s Offset 0x%x Length %d\n", kName, Offset, Length);
    if (!a3)
        return 0;
    int result = 1;
    switch (Route(kSerial | kOpenCheck)) {
    case EZvbRoute::Serial:
        return GA_STPReadEEPROM(Offset, Length, a3);
    case EZvbRoute::Closed:
        return 0;
    default:
        break;
    }
    if (m_iDeviceType == 6 || m_iDeviceType == 7)
        return 1;
    if (Offset & 1) {
        if (Length != 2 && Length != 16) {
            PrintMessage(3, "==> %s, this is odd offset, length is not 2 or 16, return\n", kName);
            return 1;
        }
        std::uint16_t block[8] = {};
        result = this->PLOX_ReadEEPROM(static_cast<unsigned short>(Offset & ~0xFu), 16, block);
        std::memcpy(a3, reinterpret_cast<const std::uint8_t*>(block) + (Offset & 0xF), 2);
    } else if (m_iDeviceType == 2 || m_Device.m_iUnifiedCmd || m_Device.m_nNDIS) {
        PrintMessage(3, "==> %s  m_iUnifiedCmd %d, m_nNDIS %d \n", kName, m_Device.m_iUnifiedCmd, m_Device.m_nNDIS);
        result = m_EtherQA.QA_ReadBulkEEPROM(Offset, Length, a3);
    } else {
        result = m_Device.HwEeRead(Offset, reinterpret_cast<std::uint8_t*>(a3), Length);
    }
    PrintMessage(3, "<== %s ret %d  Data 0x%08x\n", kName, result, unsigned(a3[0]));
    return result;
}

int ULMAX::PLOX_WriteEEPROM(unsigned short Offset, unsigned short Length, unsigned short* a3)
{
    static const char* const kName = "ULMAX::PLOX_WriteEEPROM";
    PrintMessage(3, "==> %s Offset 0x%x Length %d Data 0x%04x\n", kName, Offset, Length, a3 ? a3[0] : 0u);
    if (Route(kOpenCheck) == EZvbRoute::Closed || !a3)
        return 0;
    int result = 1;
    if (Offset & 1) {
        if (Length != 2 && Length != 16) {
            PrintMessage(3, "==> %s, this is odd offset, length is not 2 or 16, return\n", kName);
            return 1;
        }
        // Read-modify-write of the aligned block: only the two target bytes change.
        const unsigned short aligned = static_cast<unsigned short>(Offset & ~0xFu);
        std::uint16_t block[8] = {};
        this->PLOX_ReadEEPROM(aligned, 16, block);
        std::memcpy(reinterpret_cast<std::uint8_t*>(block) + (Offset & 0xF), a3, 2);
        result = this->PLOX_WriteEEPROM(aligned, 16, block);
    } else if (m_iDeviceType == 2) {
        result = m_EtherQA.QA_WriteBulkEEPROM(Offset, Length, a3);
    } else if (ZvbChipFamilyIn(ChipIdForFamily(), {"Nauv", "Kimb", "Lisk", "Korv"})) {
        if (m_Device.m_iUnifiedCmd)
            result = m_EtherQA.QA_WriteEEPROM(Offset, a3);
        else
            m_Device.HwEeWrite(Offset, reinterpret_cast<const std::uint8_t*>(a3), Length);  // reports its own failures
    } else if (ZvbChipFamilyIn(ChipIdForFamily(), {"Halm"}) || Length != 2) {
        result = m_EtherQA.QA_WriteBulkEEPROM(Offset, Length, a3);
    } else {
        result = m_EtherQA.QA_WriteEEPROM(Offset, a3);
    }
    PrintMessage(3, "<== %s ret %d  \n", kName, result);
    return result;
}

int ULMAX::PLOX_ReadAllEfuse(unsigned short* a1)
{
    if (!a1)
        return 0;
    const int result = m_Device.HwEeRead(0, reinterpret_cast<std::uint8_t*>(a1), m_Device.g_nEFUSESize & 0xFFFF);
    PrintMessage(3, "==> %s Data 0x%08x\n", "ULMAX::PLOX_ReadAllEfuse", unsigned(a1[0]));
    return result;
}

int ULMAX::PLOX_GetEEPROMBinVersion(void* a1)
{
    if (m_Device.g_EFuseMode != 0 || !a1)
        return 0;
    this->PLOX_ReadEEPROM(2, 2, static_cast<unsigned short*>(a1));
    return 1;
}

// ---- eFuse blocks ------------------------------------------------------------------------------

int ULMAX::PLOX_eFuseLogicalRead(int* dWData0, int* dWData1, int* dWData2, int* dWData3, unsigned int dAddr)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (!QaStore())
        return m_Device.eFuseLogicalRead(reinterpret_cast<unsigned*>(dWData0), reinterpret_cast<unsigned*>(dWData1),
                                         reinterpret_cast<unsigned*>(dWData2), reinterpret_cast<unsigned*>(dWData3),
                                         dAddr);
    return m_EtherQA.QA_eFuseLogicalRead(16, reinterpret_cast<unsigned*>(dWData0), reinterpret_cast<unsigned*>(dWData1),
                                         reinterpret_cast<unsigned*>(dWData2), reinterpret_cast<unsigned*>(dWData3),
                                         dAddr);
}

int ULMAX::PLOX_eFuseLogicalRead1(int* dWData0, unsigned int dAddr)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (!QaStore())
        return m_Device.eFuseLogicalRead1(reinterpret_cast<unsigned*>(dWData0), dAddr);
    return m_EtherQA.QA_eFuseLogicalRead(2, reinterpret_cast<unsigned*>(dWData0), nullptr, nullptr, nullptr, dAddr);
}

int ULMAX::PLOX_eFusePhysicalRead(unsigned int* dWData0, unsigned int* dWData1, unsigned int* dWData2,
                                  unsigned int* dWData3, unsigned int dAddr)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (!QaStore())
        return m_Device.eFusePhysicalRead(dWData0, dWData1, dWData2, dWData3, dAddr);
    return m_EtherQA.QA_eFusePhysicalRead(16, dWData0, dWData1, dWData2, dWData3, dAddr);
}

int ULMAX::PLOX_eFusePhysicalRead1(unsigned int* dWData0, unsigned int dAddr)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (!QaStore())
        return m_Device.eFusePhysicalRead1(dWData0, dAddr);
    return m_EtherQA.QA_eFusePhysicalRead(2, dWData0, nullptr, nullptr, nullptr, dAddr);
}

int ULMAX::PLOX_eFuseLogicalWrite(unsigned short Offset, unsigned short Length, unsigned short* pData)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed || !pData)
        return 0;
    if (!QaStore())
        return m_Device.eFuseWriteRegisters(Offset, Length, pData);
    return m_EtherQA.QA_eFuseLogicalWrite(Offset, Length, pData);
}

int ULMAX::PLOX_eFusePhysicalWrite(unsigned int dWData0, unsigned int dWData1, unsigned int dWData2,
                                   unsigned int dWData3, unsigned int dAddr)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (!QaStore())
        return m_Device.eFusePhysicalWrite(dWData0, dWData1, dWData2, dWData3, dAddr);
    return m_EtherQA.QA_eFusePhysicalWrite(16, dWData0, dWData1, dWData2, dWData3, dAddr);
}

int ULMAX::PLOX_eFusePhysicalWrite1(int a1, unsigned short a2, int a3)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (!QaStore()) {
        // The data is one word: a longer length would burn whatever lies behind it.
        if (a2 > sizeof a1) {
            PrintMessage(3, "%s Length %d beyond the data word\n", "ULMAX::PLOX_eFusePhysicalWrite1", a2);
            return 0;
        }
        std::uint8_t bytes[sizeof a1];
        std::memcpy(bytes, &a1, sizeof a1);
        return m_Device.eFusePhysicalWriteRegisters(unsigned(a3) & 0xFFFF, a2, bytes);
    }
    return m_EtherQA.QA_eFusePhysicalWrite(2, unsigned(a1), 0, 0, 0, unsigned(a3) & 0xFFFF);
}

int ULMAX::PLOX_CheckEfuseAccess(unsigned int Addr, const void* a2, int a3, int* a4)
{
    static const char* const kName = "ULMAX::PLOX_CheckEfuseAccess";
    if (Route(kOpenCheck) == EZvbRoute::Closed || !a2 || a3 < 0)
        return 0;
    std::uint8_t block[16] = {};
    if (a3 >= 16) {
        std::memcpy(block, a2, 16);
    } else {
        // Data past the block's end does not fit it: refused.
        if ((Addr & 0xF) + unsigned(a3) > 16) {
            PrintMessage(3, "%s data of %d bytes at 0x%x crosses its block\n", kName, a3, Addr);
            return 0;
        }
        this->PLOX_ReadEEPROM(static_cast<unsigned short>(Addr & ~0xFu), 16, reinterpret_cast<unsigned short*>(block));
        std::memcpy(block + (Addr & 0xF), a2, std::size_t(a3));
    }
    std::uint32_t words[4];
    std::memcpy(words, block, 16);
    std::uint32_t reply[2] = {};
    int length = sizeof reply;
    const int result = SendWords(0x1315, {Addr, words[0], words[1], words[2], words[3]}, reply, &length);
    if (a4)
        *a4 = int(reply[1]);
    return result;
}

// ---- firmware packets --------------------------------------------------------------------------

int ULMAX::FWPacketStore(bool efuse, unsigned address, int* setData, int bIsSet, int length)
{
    const char* const name = efuse ? "ULMAX::PLOX_FWPacketCMD_AccessEfuse" : "ULMAX::PLOX_FWPacketCMD_AccessEEPROM";
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (!bIsSet && !setData) {
        PrintMessage(3, "==> %s  FALSE==bIsSet & NULL==setData, error, return\n", name);
        return 0;
    }
    if (length < 0 || length > 4) {
        PrintMessage(3, "%s length %d beyond the data word\n", name, length);
        return 0;
    }
    int none = 0;
    int* data = setData ? setData : &none;
    if (!bIsSet)
        *data = 0;
    int result;
    std::uint8_t bytes[16] = {};
    std::memcpy(bytes, data, 4);
    if (!efuse && m_Device.m_iUnifiedCmd) {
        unsigned short word = static_cast<unsigned short>(*data & 0xFFFF);
        result = bIsSet ? m_EtherQA.QA_WriteBulkEEPROM(int(address & 0xFFFF), length & 0xFFFF, &word)
                        : m_EtherQA.QA_ReadBulkEEPROM(int(address & 0xFFFF), length & 0xFFFF, &word);
        if (!bIsSet)
            *data = word;
    } else if (efuse) {
        result = m_Device.FWPacketCMD_AccessEfuse(address, bytes, bIsSet, length);
        if (!bIsSet)
            std::memcpy(data, bytes, 4);
    } else {
        result = m_Device.FWPacketCMD_AccessEEPROM(address, bytes, bIsSet, length);
        if (!bIsSet)
            std::memcpy(data, bytes, 4);
    }
    PrintMessage(3, "<== %s ret %d\n", name, result);
    return result;
}

int ULMAX::PLOX_FWPacketCMD_AccessEEPROM(unsigned int address, int* a2, int bIsSet, int a4)
{
    return FWPacketStore(false, address, a2, bIsSet, a4);
}

int ULMAX::PLOX_FWPacketCMD_AccessEfuse(unsigned int address, int* a2, int bIsSet, int a4)
{
    return FWPacketStore(true, address, a2, bIsSet, a4);
}

// ---- the host image --------------------------------------------------------------------------

int ULMAX::PLOX_CopyToEfuseBuffer(unsigned char* pEEprom, unsigned int iLength)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (iLength == 0 || iLength > sizeof m_Device.EEPROMBuffer || !pEEprom) {
        PrintMessage(3, "%s iLength %u refused\n", "ULMAX::PLOX_CopyToEfuseBuffer", iLength);
        return -1;
    }
    std::memcpy(m_Device.EEPROMBuffer, pEEprom, iLength);
    return 1;
}

int ULMAX::PLOX_WriteEFuseFromBuffer()
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    m_Device.WriteEfuseFromBuffer();
    return 1;
}

int ULMAX::PLOX_WriteBufferDone(int Target)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (QaStore())
        return m_EtherQA.QA_WriteBufferDone(Target);
    if (Target == 1)
        this->PLOX_WriteEFuseFromBuffer();
    return 1;
}

int ULMAX::PLOX_LoadbinFile(char* pFileName)
{
    static const char* const kName = "ULMAX::PLOX_LoadbinFile";
    if (Route(kOpenCheck) == EZvbRoute::Closed || !pFileName)
        return 0;
    // Only a regular file of the user's own is an image (it becomes the chip's eFuse); a short
    // one leaves zeros after its end.
    const std::size_t want = std::size_t(std::max(0, std::min(m_Device.g_nEFUSESize, 4096)));
    std::string bytes;
    if (!CZvbOutputFile::Read("the EEPROM image", pFileName, quilfiles::ETrust::Settings, &bytes, want)) {
        PrintMessage(3, "%s %s is no regular file of the user's own\n", kName, pFileName);
        return 0;
    }
    std::vector<unsigned char> image(4096, 0);
    std::memcpy(image.data(), bytes.data(), bytes.size());
    PrintMessage(3, "%s read %zu of %zu bytes\n", kName, bytes.size(), want);
    this->PLOX_CopyToEfuseBuffer(image.data(), 4096);
    return this->PLOX_WriteEFuseFromBuffer();
}

int ULMAX::PLOX_SaveEEPromBuffer(char* pPath)
{
    static const char* const kName = "ULMAX::PLOX_SaveEEPromBuffer";
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (!pPath) {
        PrintMessage(3, "==> %s pPath=NULL, return false\n", kName);
        return 0;
    }
    const int size = std::max(0, std::min(m_Device.g_nEFUSESize, 4096));
    std::vector<std::uint16_t> image(std::size_t(size) / 2, 0);
    for (int offset = 0; offset + 16 <= size; offset += 16)
        this->PLOX_ReadEEPROM(static_cast<unsigned short>(offset), 16, image.data() + offset / 2);
    // Written to a temporary of its own beside it (made from the folder's checked descriptor,
    // so no link or file another user put there is written through), then renamed: a failed
    // save leaves the old file and answers failure.
    std::string bytes;
    bytes.reserve(image.size() * 2);
    for (std::uint16_t word : image) {
        bytes.push_back(static_cast<char>(word & 0xFF));
        bytes.push_back(static_cast<char>(word >> 8));
    }
    if (!CZvbOutputFile::WriteWhole(pPath, bytes.data(), bytes.size(), 0644)) {
        PrintMessage(3, "==> %s %s cannot be written, return false\n", kName, pPath);
        return 0;
    }
    return 1;
}
