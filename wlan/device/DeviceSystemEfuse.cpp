// The device back-end's eFuse access: logical and physical blocks through the chip's eFuse
// controller or the firmware's eFuse packet, the block table and writes from the EEPROM buffer.
#include "wlan/device/DeviceSystem.h"

#include "wlan/engine/ULMAX.h"
#include "zvbdevice/ZvbDriverWire.h"

#include <cstring>

namespace {

using zvbdriver::LoadLe32;
using zvbdriver::StoreLe32;

constexpr unsigned kStart = 0x40000000u, kPresent = 0x20000000u;
constexpr int kWaitReads = 100;

bool EvenOnes(unsigned v)
{
    return __builtin_popcount(v & 0xF) % 2 == 0;
}

}  // namespace

std::uint8_t DeviceSystem::eFuseTableEntry(unsigned block)
{
    return std::uint8_t((block & 0x3F) | (EvenOnes(block) ? 0x40 : 0) | (EvenOnes(block >> 2) ? 0x80 : 0));
}

namespace {

// The controller registers on PCIe lie behind a window whose base the chip reports.
struct SEfuseAccess
{
    DeviceSystem& device;
    unsigned base = 0;
    bool window = false;

    explicit SEfuseAccess(DeviceSystem& d) : device(d)
    {
        if (device.GetDeviceType() == 0) {
            device.HwMemoryWriteDword(0x2500, DeviceSystem::kEfuseControl, 4);
            device.HwMemoryReadDword(0x2500, &base, 4);
            window = true;
        }
    }
    unsigned Address(unsigned reg) const { return window ? reg - base + 0x40000 : reg; }
    unsigned Read(unsigned reg)
    {
        unsigned value = 0;
        device.HwMemoryReadDword(Address(reg), &value, 4);
        return value;
    }
    void Write(unsigned reg, unsigned value) { device.HwMemoryWriteDword(Address(reg), value, 4); }
};

}  // namespace

namespace {

// Starts the controller and waits while it is busy: the last control value, or false after
// 100 reads.
bool EfuseRun(DeviceSystem& device, ULMAX* engine, SEfuseAccess& access, unsigned control, const char* name,
              unsigned& last, const std::function<void(int)>& sleep)
{
    access.Write(DeviceSystem::kEfuseControl, control);
    for (int reads = 0;;) {
        last = access.Read(DeviceSystem::kEfuseControl);
        ++reads;
        if (reads >= kWaitReads) {
            engine->PrintMessage(3, "%s fail iRetry>=%d\n", name, kWaitReads);
            return false;
        }
        if (!(last & kStart))
            return true;
        sleep(2);
    }
    (void)device;
}

}  // namespace

int DeviceSystem::eFuseLogicalRead(unsigned* d0, unsigned* d1, unsigned* d2, unsigned* d3, unsigned address)
{
    unsigned* out[] = {d0, d1, d2, d3};
    if (IsFamily("Nauv") || m_iDLLeFuseRW) {
        SEfuseAccess access(*this);
        unsigned last = 0;
        if (!EfuseRun(*this, pEngine, access, (address << 16) | kStart, "DeviceSystem::eFuseLogicalRead", last, m_sleep))
            return 0;
        if (!(last & kPresent))
            return -1;
        for (int i = 0; i < 4; ++i)
            if (out[i])
                *out[i] = access.Read(kEfuseReadData + 4 * unsigned(i));
        return 1;
    }
    std::uint8_t block[16] = {};
    if (!FWPacketCMD_AccessEfuse(address & ~0xFu, block, 0, 16))
        return -1;
    for (int i = 0; i < 4; ++i)
        if (out[i])
            *out[i] = LoadLe32(block + 4 * i);
    return 1;
}

int DeviceSystem::eFuseLogicalRead1(unsigned* value, unsigned address)
{
    if (IsFamily("Nauv") || m_iDLLeFuseRW) {
        SEfuseAccess access(*this);
        unsigned last = 0;
        if (!EfuseRun(*this, pEngine, access, (address << 16) | kStart, "DeviceSystem::eFuseLogicalRead", last, m_sleep))
            return 0;
        if (!(last & kPresent))
            return -1;
        *value = access.Read(kEfuseReadData + (address & 0xC)) >> (8 * (address & 3));
        return 1;
    }
    std::uint8_t block[16] = {};
    const int result = FWPacketCMD_AccessEfuse(address & ~0xFu, block, 0, 16);
    const unsigned word = LoadLe32(block + (address % 16) / 4 * 4);
    *value = (address % 4) >= 2 ? word >> 16 : word;
    return result;
}

int DeviceSystem::eFusePhysicalRead(unsigned* d0, unsigned* d1, unsigned* d2, unsigned* d3, unsigned address)
{
    if ((IsFamily("Lisk") || IsFamily("Wemp")) && !m_iDLLeFuseRW)
        return 0;
    SEfuseAccess access(*this);
    unsigned last = 0;
    if (!EfuseRun(*this, pEngine, access, ((address << 16) + 0x40) | kStart, "DeviceSystem::eFusePhysicalRead", last,
                  m_sleep))
        return 0;
    unsigned* out[] = {d0, d1, d2, d3};
    for (int i = 0; i < 4; ++i)
        if (out[i])
            *out[i] = access.Read(kEfuseReadData + 4 * unsigned(i));
    return 1;
}

int DeviceSystem::eFusePhysicalRead1(unsigned* value, unsigned address)
{
    if (IsFamily("Lisk") || IsFamily("Wemp"))
        return 0;
    SEfuseAccess access(*this);
    unsigned last = 0;
    if (!EfuseRun(*this, pEngine, access, (((address & ~0xFu) << 16) + 0x40) | kStart, "DeviceSystem::eFusePhysicalRead",
                  last, m_sleep))
        return 0;
    *value = access.Read(kEfuseReadData + (address & 0xC)) >> (8 * (address & 3));
    return 1;
}

int DeviceSystem::eFuseReadBytes(unsigned address, unsigned count, std::uint8_t* destination)
{
    if (count > 4 || !destination)
        return 0;
    unsigned value = 0;
    const int result = eFuseLogicalRead1(&value, address);
    if (result == -1)
        value = 0xFFFFFFFFu;
    for (unsigned i = 0; i < count; ++i)
        destination[i] = std::uint8_t(value >> (8 * i));
    return result;
}

int DeviceSystem::eFusePhysicalReadBytes(unsigned address, unsigned count, std::uint8_t* destination)
{
    if (count > 4 || !destination)
        return 0;
    unsigned value = 0;
    const int result = eFusePhysicalRead1(&value, address);
    for (unsigned i = 0; i < count; ++i)
        destination[i] = std::uint8_t(value >> (8 * i));
    return result;
}

int DeviceSystem::eFuseRead(const std::uint16_t request[2], std::uint16_t* words, int zeroFill)
{
    pEngine->PrintMessage(3, "%s -->", "DeviceSystem::eFuseRead");
    int result = 0;
    for (unsigned i = 0; i < request[1]; i += 2) {
        std::uint8_t bytes[2];
        result = eFuseReadBytes(request[0] + i, 2, bytes);
        words[i / 2] = std::uint16_t(bytes[0] | (bytes[1] << 8));
        if (result == -1 && zeroFill)
            words[i / 2] = 0;
    }
    return result;
}

int DeviceSystem::eFusePhysicalReadWords(const std::uint16_t request[2], std::uint16_t* words)
{
    for (unsigned i = 0; i < request[1]; i += 2) {
        std::uint8_t bytes[2];
        eFusePhysicalReadBytes(request[0] + i, 2, bytes);
        words[i / 2] = std::uint16_t(bytes[0] | (bytes[1] << 8));
    }
    return 1;
}

int DeviceSystem::eFuseWriteDelta(unsigned* w0, unsigned* w1, unsigned* w2, unsigned* w3, unsigned address)
{
    unsigned current[4] = {};
    if (!eFusePhysicalRead(&current[0], &current[1], &current[2], &current[3], address))
        return 0;
    unsigned* words[] = {w0, w1, w2, w3};
    for (int i = 0; i < 4; ++i)
        if (current[i] & ~*words[i])
            return 0;
    for (int i = 0; i < 4; ++i)
        *words[i] ^= current[i];
    return 1;
}

int DeviceSystem::eFusePhysicalWrite(unsigned d0, unsigned d1, unsigned d2, unsigned d3, unsigned address)
{
    if (IsFamily("Lisk") || IsFamily("Wemp"))
        return 0;
    unsigned words[4] = {d0, d1, d2, d3};
    if (!eFuseWriteDelta(&words[0], &words[1], &words[2], &words[3], address))
        return 0;
    if (!(words[0] | words[1] | words[2] | words[3]))
        return 1;
    SEfuseAccess access(*this);
    for (unsigned i = 0; i < 4; ++i)
        access.Write(kEfuseWriteData + 4 * i, words[i]);
    unsigned last = 0;
    return EfuseRun(*this, pEngine, access, ((address << 16) + 0xC0) | kStart, "DeviceSystem::eFusePhysicalWrite", last,
                    m_sleep)
               ? 1
               : 0;
}

int DeviceSystem::eFusePhysicalWriteRegisters(unsigned address, unsigned length, const std::uint8_t* data)
{
    static const char* const kName = "DeviceSystem::eFusePhysicalWriteRegisters";
    if (length == 0 || !data || length > 16) {
        pEngine->PrintMessage(3, "%s Length or pData = 0 or Length> 16 return !!!!!!!!\n", kName);
        return 0;
    }
    unsigned words[4] = {};
    eFusePhysicalRead(&words[0], &words[1], &words[2], &words[3], address & ~0xFu);
    if (length + (address % 16) > 16) {
        pEngine->PrintMessage(3, "%s copy Length error !!!!!\n", kName);
        return 0;
    }
    std::uint8_t block[16];
    for (int i = 0; i < 4; ++i)
        StoreLe32(block + 4 * i, words[i]);
    std::memcpy(block + address % 16, data, length);
    return eFusePhysicalWrite(LoadLe32(block), LoadLe32(block + 4), LoadLe32(block + 8), LoadLe32(block + 12),
                              address & ~0xFu);
}

namespace {

// The next free table entry: the first free one followed by a used one, else the last when it
// is free; -1 when the table is full.
int NextFreeEntry(const std::uint8_t* table, int count)
{
    for (int i = 0; i + 1 < count; ++i)
        if (table[i] == 0 && table[i + 1] != 0)
            return i;
    return count > 0 && table[count - 1] == 0 ? count - 1 : -1;
}

}  // namespace

int DeviceSystem::eFuseWriteRegisters(unsigned offset, unsigned length, const std::uint16_t* data)
{
    static const char* const kName = "DeviceSystem::eFuseWriteRegisters";
    pEngine->PrintMessage(3, "%s--> m_iDLLeFuseRW %d \n", kName, m_iDLLeFuseRW);
    if (!IsFamily("Nauv") && !m_iDLLeFuseRW) {
        if (!data)
            return 0;
        std::uint8_t block[16] = {};
        if (length == 16) {
            std::memcpy(block, data, 16);
            return FWPacketCMD_AccessEfuse(offset, block, 1, 16);
        }
        if (length == 2) {
            FWPacketCMD_AccessEfuse(offset & ~0xFu, block, 0, 16);
            if (offset % 16 > 14)
                return 0;
            std::memcpy(block + offset % 16, data, 2);
            return FWPacketCMD_AccessEfuse(offset & ~0xFu, block, 1, 16);
        }
        return 0;
    }
    pEngine->PrintMessage(3, "%s eFuseWriteRegisters Offset=%x, pData=%x, Length = %d\n", kName, offset,
                          data ? unsigned(data[0]) : 0u, int(length));
    if (length == 0 || !data || length > 16) {
        pEngine->PrintMessage(3, "%s Length or pData = 0 or Length> 16 return !!!!!!!!\n", kName);
        return 0;
    }
    // The table: the 32 entries of the physical blocks 0x1E0 and 0x1F0, as many as the chip uses.
    const int entries = std::min<int>(eFuseBlockCount ? eFuseBlockCount : 30, kEfuseTableEntries);
    std::uint8_t table[kEfuseTableEntries] = {};
    for (unsigned half = 0; half < 2; ++half) {
        unsigned w[4] = {};
        eFusePhysicalRead(&w[0], &w[1], &w[2], &w[3], kEfuseTableStart + 16 * half);
        for (int i = 0; i < 4; ++i)
            StoreLe32(table + 16 * half + 4 * unsigned(i), w[i]);
    }
    std::uint8_t probe[2];
    const int present = eFuseReadBytes(offset & 0xFFFE, 2, probe);
    const std::uint8_t entryValue = eFuseTableEntry(offset / 16);
    int target = -1, spare = -1;
    bool writeEntry = false, targetIsNew = false;
    if (present == -1) {
        target = NextFreeEntry(table, entries);
        writeEntry = targetIsNew = true;
        pEngine->PrintMessage(3, "%s find BlkNum =%d in table\n", kName, target);
        if (target < 0) {
            pEngine->PrintMessage(3, "eFuseWriteRegisters: out of free E-fuse space!!!\n");
            return 0;
        }
    } else {
        for (int i = 0; i < entries; ++i) {
            if (table[i] == 0 && i + 1 < entries && table[i + 1] != 0)
                spare = i;
            if (table[i] == entryValue) {
                target = i;
                break;
            }
            pEngine->PrintMessage(3, "%s can't find correct num in table\n", kName);
        }
        // A present block that no entry names has no place to be written to.
        if (target < 0)
            return 0;
    }
    pEngine->PrintMessage(3, "eFuseWriteRegisters BlkNum = %d \n", target);
    const bool wholeBlock = offset % 16 == 0 && length == 16;
    std::uint8_t image[16] = {};
    if (wholeBlock) {
        std::memcpy(image, data, 16);
    } else {
        if (length + offset % 16 > 16) {
            pEngine->PrintMessage(3, "%s copy Length error !!!!!\n", kName);
            return 0;
        }
        unsigned w[4] = {};
        eFusePhysicalRead(&w[0], &w[1], &w[2], &w[3], 16 * unsigned(target));
        for (int i = 0; i < 4; ++i)
            StoreLe32(image + 4 * i, w[i]);
        std::memcpy(image + offset % 16, data, length);
    }
    auto writeImage = [&](int block) {
        return eFusePhysicalWrite(LoadLe32(image), LoadLe32(image + 4), LoadLe32(image + 8), LoadLe32(image + 12),
                                  16 * unsigned(block));
    };
    for (int attempt = 0; attempt < 5; ++attempt) {
        int burnt;
        if (wholeBlock) {
            pEngine->PrintMessage(3, "eFuseWriteRegisters by block: Offset=0x%x\n", offset);
            burnt = writeImage(target);
        } else {
            burnt = eFusePhysicalWriteRegisters(16 * unsigned(target) + offset % 16, std::min(length, 2u),
                                                image + offset % 16);
        }
        if (!burnt) {
            if (spare < 0 || targetIsNew || spare == target || !writeImage(spare)) {
                pEngine->PrintMessage(3, "%s eFuseWritePhysical write in new block fail !!!!!\n", kName);
                return 0;
            }
            target = spare;
            spare = -1;
            targetIsNew = writeEntry = true;
        }
        if (writeEntry) {
            eFusePhysicalWriteRegisters(kEfuseTableStart + unsigned(target), 1, &entryValue);
            writeEntry = false;
        } else {
            pEngine->PrintMessage(3, "%s Don't need write to table\n", kName);
        }
        unsigned w[4] = {};
        eFuseLogicalRead(&w[0], &w[1], &w[2], &w[3], offset & 0xFFF0);
        std::uint8_t readBack[16];
        for (int i = 0; i < 4; ++i)
            StoreLe32(readBack + 4 * i, w[i]);
        if (std::memcmp(readBack, image, 16) == 0)
            return 1;
    }
    return 0;
}

int DeviceSystem::eFuseWrite(const std::uint16_t* request, unsigned requestWords)
{
    const unsigned offset = request[0], length = request[1];
    pEngine->PrintMessage(3, "%s--> Offset [%d] Length %d \n", "DeviceSystem::eFuseWrite", int(offset), int(length));
    // The data words must lie inside the request the caller gave.
    if (2 + (length + 1) / 2 > requestWords) {
        pEngine->PrintMessage(3, "Error %s: length %u. Should be within %d ~ %u\n", "DeviceSystem::eFuseWrite", length,
                              0, 2 * (requestWords - 2));
        return 0;
    }
    const std::uint16_t* data = request + 2;
    if (offset % 16 == 0 && length == 16)
        return eFuseWriteRegisters(offset, 16, data), 1;
    for (unsigned i = 0; i < length; i += 2) {
        const std::uint16_t w = data[i / 2];
        const std::uint16_t low = w & 0xFF, high = w >> 8;
        eFuseWriteRegisters(offset + i, 1, &low);
        if (high)
            eFuseWriteRegisters(offset + i + 1, 1, &high);
    }
    return 1;
}

void DeviceSystem::WriteEfuseFromBuffer()
{
    static const char* const kName = "DeviceSystem::WriteEfuseFromBuffer";
    const int size = std::min(g_nEFUSESize, int(sizeof EEPROMBuffer));
    if (m_iQACmdForEfuse) {
        const int remembered = m_iBufferBin > 0 ? m_iBufferBin : 0;
        pEngine->PrintMessage(3, "%s--> tempBin %d g_nEFUSESize %d\n", kName, remembered, g_nEFUSESize);
        pEEBuf.assign(2 * std::size_t(std::max(size, 0)), 0);
        ReadEEPROM(0, unsigned(g_nEFUSESize));
        pEngine->PrintMessage(3, "%s--> call ZVB_SetBufferBin\n", kName);
        pEngine->PLOX_SetBufferBin(2);
        for (int b = 0; b + 16 <= size; b += 16)
            pEngine->PLOX_WriteEEPROM(std::uint16_t(b), 16, pEEBuf.data() + b / 2);
        pEngine->PLOX_SetBufferBin(static_cast<unsigned char>(remembered));
        return;
    }
    std::memset(m_efuselogicalBuffer, 0, sizeof m_efuselogicalBuffer);
    const bool nauv = IsFamily("Nauv");
    for (unsigned b = 0; b <= 464; b += 16) {
        unsigned w[4] = {};
        const int result = eFuseLogicalRead(&w[0], &w[1], &w[2], &w[3], b);
        pEngine->PrintMessage(3, "%s--> eFuseLogicalRead %d ret %d\n", kName, int(b), result);
        if (result == -1) {
            std::memset(m_efuselogicalBuffer + b, nauv ? 0xFF : 0, 16);
            continue;
        }
        for (int i = 0; i < 4; ++i)
            StoreLe32(m_efuselogicalBuffer + b + 4 * unsigned(i), w[i]);
    }
    if (!nauv)
        pEngine->PrintMessage(3, "%s--> g_nEFUSESize %d \n", kName, g_nEFUSESize);
    for (int b = 0; b + 16 <= size; b += 16) {
        std::uint16_t request[2 + 8] = {std::uint16_t(b), 16};
        std::memcpy(request + 2, EEPROMBuffer + b, 16);
        if (nauv) {
            bool blank = true;
            for (int i = 0; i < 16; ++i)
                blank = blank && EEPROMBuffer[b + i] == 0xFF;
            if (!blank)
                eFuseWrite(request, 10);
            continue;
        }
        pEngine->PrintMessage(3, "%s--> EEPROMBuffer[%d] 0x%x : m_efuselogicalBuffer[%d] 0x%x\n", kName, b,
                              EEPROMBuffer[b], b, m_efuselogicalBuffer[b]);
        if (std::memcmp(EEPROMBuffer + b, m_efuselogicalBuffer + b, 16) != 0) {
            pEngine->PrintMessage(3, "%s--> WriteEEPROM[%d] 0x%x \n", kName, b, unsigned(request[2]));
            eFuseWrite(request, 10);
        } else {
            pEngine->PrintMessage(3, "%s--> %d :efuse data and buffer dada are the same\n", kName, b);
        }
    }
}

std::uint16_t DeviceSystem::eFuseGetFreeBlockCount()
{
    if (!(IsFamily("Nauv") || IsFamily("Kimb") || IsFamily("Lisk")) || m_iUnifiedCmd) {
        // The QA command directly: the engine's free-block query hands Nauv, Kimb and Lisk
        // chips with UNIFIEDCMD other than 1 back here, which would never end.
        unsigned char count = 0;
        if (pQA)
            pQA->QA_GetFreeEfuseBlock(&count);
        return count;
    }
    const unsigned first = eFuseBlockFirst & ~1u, last = eFuseBlockLast & ~1u;
    std::vector<std::uint8_t> map;
    for (unsigned a = first; a <= last; a += 2) {
        std::uint8_t bytes[2] = {};
        eFusePhysicalReadBytes(a, 2, bytes);
        map.push_back(bytes[0]);
        map.push_back(bytes[1]);
    }
    int firstFree = -1, lastFree = -1;
    for (std::size_t i = 0; i < map.size() && firstFree < 0; ++i)
        if (map[i] == 0)
            firstFree = int(first + i);
    for (std::size_t i = map.size(); i-- > 0 && lastFree < 0;)
        if (map[i] == 0)
            lastFree = int(first + i);
    pEngine->PrintMessage(3, "eFuseGetFreeBlockCount, LastFreeBlock= 0x%x FirstFreeBlock 0x%x\n", unsigned(lastFree),
                          unsigned(firstFree));
    if (firstFree < 0 || lastFree < firstFree)
        return 0;
    return std::uint16_t(lastFree - firstFree + 1);
}
