// The device back-end's eFuse access: logical and physical blocks through the chip's eFuse
// controller or the firmware's eFuse packet, the block table and writes from the EEPROM buffer.
#include "wlan/device/DeviceSystem.h"

#include "wlan/engine/ULMAX.h"

#include <cstring>

int DeviceSystem::eFuseWriteRegisters(unsigned offset, unsigned length, const std::uint16_t* data)
{
    static const char* const kName = "DeviceSystem::eFuseWriteRegisters";
    pEngine->PrintMessage(3, "%s--> m_iDLLeFuseRW %d \n", kName, m_iDLLeFuseRW);
    if (!data || length == 0 || length > 16) {
        pEngine->PrintMessage(3, "%s Length or pData = 0 or Length> 16 return !!!!!!!!\n", kName);
        return 0;
    }
    std::uint8_t block[16] = {};
    if (length == 16) {
        std::memcpy(block, data, 16);
        return FWPacketCMD_AccessEfuse(offset, block, 1, 16);
    }
    if (length == 2) {
        if (!FWPacketCMD_AccessEfuse(offset & ~0xFu, block, 0, 16))
            return 0;
        std::memcpy(block + (offset & 0xF), data, 2);
        return FWPacketCMD_AccessEfuse(offset & ~0xFu, block, 1, 16);
    }
    return 0;
}
