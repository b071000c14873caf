// Register access by route, and the loopback switch.
#include "wlan/engine/ULMAX.h"

#include "wlan/ctp/CtpGlobalAdapter.h"
#include "wlan/engine/ZvbChipFamilies.h"
#include "zvbdevice/ZvbWire.h"

#include <cstring>

using namespace zvbroute;

int ULMAX::PLOX_MacRegReadAuto(unsigned int Offset, unsigned int* a2)
{
    static const char* const kName = "ULMAX::PLOX_MacRegReadAuto";
    PrintMessage(3, "==> %s 0x%08X\n", kName, Offset);
    if (Route(kOpenCheck) == EZvbRoute::Closed || !a2)
        return 0;
    int result = 1;
    switch (Route(kSerial | kUart | kQaCommand)) {
    case EZvbRoute::Serial:
        result = GA_STPMacBbpRegRead(Offset, a2, 4);
        break;
    case EZvbRoute::Uart: {
        int length = 4;
        result = SendWords(0x1300, {Offset}, a2, &length);
        break;
    }
    case EZvbRoute::Ap:
    case EZvbRoute::Unified:
        result = m_EtherQA.QA_MacBbpRegRead(Offset, a2);
        break;
    default:
        result = m_Device.HwMemoryReadDwordAuto(Offset, a2, 4);
        break;
    }
    PrintMessage(3, "<== %s ret %d value 0x%08X\n", kName, result, *a2);
    return result;
}

int ULMAX::PLOX_MacRegWriteAuto(unsigned int Offset, unsigned int Data)
{
    static const char* const kName = "ULMAX::PLOX_MacRegWriteAuto";
    PrintMessage(3, "==> %s 0x%08X 0x%08X\n", kName, Offset, Data);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    int result = 1;
    switch (Route(kSerial | kUart | kQaCommand)) {
    case EZvbRoute::Serial:
        result = GA_STPMacBbpRegWrite(Offset, Data);
        break;
    case EZvbRoute::Uart:
        result = SendWords(0x1301, {Offset, Data});
        break;
    case EZvbRoute::Ap:
    case EZvbRoute::Unified:
        result = m_EtherQA.QA_MacBbpRegWrite(Offset, Data);
        break;
    default:
        m_Device.HwMemoryWriteDwordAuto(Offset, Data, 4);
        break;
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_GeteFuseSettings(int* a1)
{
    static const char* const kName = "ULMAX::PLOX_GeteFuseSettings";
    PrintMessage(3, "==> %s\n", kName);
    if (!a1)
        return 0;
    auto* record = reinterpret_cast<std::uint8_t*>(a1);
    int result = 1;
    switch (Route(kSerial | kUart)) {
    case EZvbRoute::Serial:
        result = GA_STPGeteFuseSettings(record);
        break;
    case EZvbRoute::Uart: {
        const unsigned chip = ChipIdForFamily();
        record[0] = static_cast<std::uint8_t>(chip);
        record[1] = static_cast<std::uint8_t>(chip >> 8);
        record[2] = record[3] = 0x20;
        for (int i = 4; i <= 8; ++i)
            record[i] = 0;
        record[9] = 0x20;
        break;
    }
    default:
        // The chip settings record as the device back-end keeps and refreshes it.
        m_Device.GeteFuseSettings(record);
        break;
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

// ---- registers by route -----------------------------------------------------------------------

int ULMAX::PLOX_MacRegBulkRead(unsigned int Offset, unsigned int* a2, int a3)
{
    static const char* const kName = "ULMAX::PLOX_MacRegBulkRead";
    PrintMessage(3, "==> %s 0x%08X %d\n", kName, Offset, a3);
    if (!a2 || a3 < 0)
        return 0;
    int result;
    switch (Route(kSerial | kUart | kQaCommand)) {
    case EZvbRoute::Serial:
        result = GA_STPMacBbpRegRead(Offset, a2, std::uint32_t(a3));
        break;
    case EZvbRoute::Uart: {
        std::uint8_t payload[6];
        zvbwire::StoreBe32(payload, Offset);
        zvbwire::StoreBe16(payload + 4, static_cast<std::uint16_t>(a3 / 4));
        int length = a3;
        SendControlCommand(0x1302, payload, 6, a2, &length);
        result = 1;
        break;
    }
    case EZvbRoute::Closed:
        return 0;
    case EZvbRoute::Ap:
    case EZvbRoute::Unified:
        result = m_EtherQA.QA_MacBbpRegBulkRead(Offset, a2, a3);
        break;
    default:
        result = m_Device.HwMemoryReadDword(Offset, a2, a3);
        break;
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_MacRegRead(unsigned int Offset, unsigned int* a2)
{
    const int result = this->PLOX_MacRegBulkRead(Offset, a2, 4);
    PrintMessage(3, "<== %s ret %d , Offset = 0x%08x, Data = 0x%08x\n", "ULMAX::PLOX_MacRegRead", result, Offset,
                 a2 ? *a2 : 0u);
    return result;
}

int ULMAX::PLOX_MacRegWrite(unsigned int Offset, unsigned int Data)
{
    static const char* const kName = "ULMAX::PLOX_MacRegWrite";
    PrintMessage(3, "==> %s 0x%08X 0x%08X\n", kName, Offset, Data);
    int result = 1;
    switch (Route(kSerial | kUart | kQaCommand)) {
    case EZvbRoute::Serial:
        result = GA_STPMacBbpRegWrite(Offset, Data);
        break;
    case EZvbRoute::Uart:
        SendWords(0x1301, {Offset, Data});
        break;
    case EZvbRoute::Closed:
        return 0;
    case EZvbRoute::Ap:
    case EZvbRoute::Unified:
        result = m_EtherQA.QA_MacBbpRegWrite(Offset, Data);
        break;
    default:
        m_Device.HwMemoryWriteDword(Offset, Data, 4);
        break;
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_BbpRegRead(unsigned int Offset, int*)
{
    // The BBP registers of older chips are reached by no route here: the value stays.
    PrintMessage(3, "==> %s 0x%08X\n", "ULMAX::PLOX_BbpRegRead", Offset);
    return Route(kOpenCheck) == EZvbRoute::Closed ? 0 : 1;
}

int ULMAX::PLOX_BbpRegWrite(int a1, int a2)
{
    PrintMessage(3, "==> %s 0x%08X 0x%08X\n", "ULMAX::PLOX_BbpRegWrite", unsigned(a1), unsigned(a2));
    return Route(kOpenCheck) == EZvbRoute::Closed ? 0 : 1;
}

// The export hands over the value's place as a 32-bit integer, which holds no pointer here: the
// value read is traced only.
int ULMAX::PLOX_CA53RegRead(unsigned int Offset, int)
{
    static const char* const kName = "ULMAX::PLOX_CA53RegRead";
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    unsigned value = 0;
    const int result = m_EtherQA.QA_CA53RegRead(Offset, &value);
    PrintMessage(3, "<== %s ret %d Offset 0x%08X Data 0x%08X\n", kName, result, Offset, value);
    return result;
}

int ULMAX::PLOX_CA53RegWrite(unsigned int Offset, unsigned int Data)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const int result = m_EtherQA.QA_CA53RegWrite(Offset, Data);
    PrintMessage(3, "<== %s ret %d\n", "ULMAX::PLOX_CA53RegWrite", result);
    return result;
}

int ULMAX::PLOX_GPIORegRead(unsigned int Offset, unsigned int* a2)
{
    switch (Route(kSerial | kUart | kQaCommand)) {
    case EZvbRoute::Serial:
    case EZvbRoute::Uart:
        return 1;
    case EZvbRoute::Closed:
        return 0;
    case EZvbRoute::Ap:
    case EZvbRoute::Unified:
        return a2 ? m_EtherQA.QA_GPIORegRead(Offset, a2) : 0;
    default:
        return a2 ? m_Device.HwMemoryReadDword(Offset, a2, 4) : 0;
    }
}

int ULMAX::PLOX_GPIORegWrite(unsigned int Offset, unsigned int Data)
{
    switch (Route(kSerial | kUart | kQaCommand)) {
    case EZvbRoute::Serial:
    case EZvbRoute::Uart:
        return 1;
    case EZvbRoute::Closed:
        return 0;
    case EZvbRoute::Ap:
    case EZvbRoute::Unified:
        return m_EtherQA.QA_GPIORegWrite(Offset, Data);
    default:
        m_Device.HwMemoryWriteDword(Offset, Data, 4);
        return 1;
    }
}

int ULMAX::PLOX_RfRegRead(unsigned char a1, unsigned char a2, unsigned char*)
{
    PrintMessage(3, "==> %s Bank = %d, Id = %d\n", "ULMAX::PLOX_RfRegRead", a1, a2);
    return 1;
}

int ULMAX::PLOX_RfRegWrite(unsigned char Bank, unsigned char Id, unsigned char)
{
    PrintMessage(3, "==> %s Bank = %d, Id = %d\n", "ULMAX::PLOX_RfRegWrite", Bank, Id);
    return 1;
}

bool ULMAX::RfByFirmwarePacket() const
{
    return m_iDeviceType != 2 && ZvbChipFamilyIn(ChipIdForFamily(), {"Nauv", "Kimb", "Lisk", "Dorn"});
}

int ULMAX::PLOX_RfRegReadV2(int WfSel, unsigned int offset, unsigned int* a3)
{
    static const char* const kName = "ULMAX::PLOX_RfRegReadV2";
    if (!a3)
        return 0;
    int result;
    switch (Route(kSerial | kUart | kOpenCheck)) {
    case EZvbRoute::Serial:
        result = GA_STPRfRegBulkRead(WfSel, offset, a3, 4);
        break;
    case EZvbRoute::Uart: {
        int length = 4;
        SendWords(0x1303, {WfSel, offset, 1}, a3, &length);
        result = 1;
        break;
    }
    case EZvbRoute::Closed:
        return 0;
    default:
        // The register-level families reach their WF registers by firmware packet.
        result = RfByFirmwarePacket() ? m_Device.HwReadRF(WfSel, offset, a3)
                                      : m_EtherQA.QA_RfRegBulkRead(WfSel, offset, a3, 4);
        break;
    }
    PrintMessage(3, "<== %s ret %d Data = 0x%08x\n", kName, result, *a3);
    return result;
}

int ULMAX::PLOX_RfRegWriteV2(int a1, int a2, int a3)
{
    static const char* const kName = "ULMAX::PLOX_RfRegWriteV2";
    const unsigned value = unsigned(a3);
    int result;
    switch (Route(kSerial | kUart | kOpenCheck)) {
    case EZvbRoute::Serial:
        result = GA_STPRfRegBulkWrite(a1, unsigned(a2), value, 4);
        break;
    case EZvbRoute::Uart:
        SendWords(0x1304, {a1, a2, 1, value});
        result = 1;
        break;
    case EZvbRoute::Closed:
        return 0;
    default:
        result = RfByFirmwarePacket() ? m_Device.HwWriteRF(a1, unsigned(a2), value)
                                      : m_EtherQA.QA_RfRegBulkWrite(a1, unsigned(a2), &value, 4);
        break;
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_RfRegBulkReadV2(int WfSel, unsigned int offset, unsigned int* a3, int a4)
{
    static const char* const kName = "ULMAX::PLOX_RfRegBulkReadV2";
    if (!a3 || a4 < 0)
        return 0;
    int result;
    switch (Route(kQaCommand)) {
    case EZvbRoute::Closed:
        return 0;
    case EZvbRoute::Ap:
    case EZvbRoute::Unified:
        result = m_EtherQA.QA_RfRegBulkRead(WfSel, offset, a3, a4);
        break;
    default:
        result = m_Device.HwReadRF(WfSel, offset, a3);  // one register whatever the length
        break;
    }
    PrintMessage(3, "<== %s ret %d , Length 0x%x, Data = 0x%08x\n", kName, result, unsigned(a4), *a3);
    return result;
}

int ULMAX::PLOX_FWPacketCMD_AccessReg(unsigned int address, unsigned int* a2, int bIsSet)
{
    static const char* const kName = "ULMAX::PLOX_FWPacketCMD_AccessReg";
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (!bIsSet && !a2) {
        PrintMessage(3, "==> %s  ALSE==bIsSet & NULL==setData, error, return\n", kName);
        return 0;
    }
    unsigned none = 0;
    unsigned* data = a2 ? a2 : &none;
    int result;
    switch (Route(kSerial | kQaCommand)) {
    case EZvbRoute::Serial:
        result = bIsSet ? GA_STPMacBbpRegWrite(address, *data) : GA_STPMacBbpRegRead(address, data, 4);
        break;
    case EZvbRoute::Ap:
        result = bIsSet ? m_EtherQA.QA_MacBbpRegWrite(address, *data) : m_EtherQA.QA_MacBbpRegRead(address, data);
        break;
    case EZvbRoute::Unified:
        result = bIsSet ? this->PLOX_MacRegWrite(address, *data) : this->PLOX_MacRegBulkRead(address, data, 4);
        break;
    default:
        if (!bIsSet)
            *data = 0;
        result = m_Device.FWPacketCMD_AccessReg(address, data, bIsSet);
        break;
    }
    PrintMessage(3, "<== %s ret %d  setData=0x%X,\n", kName, result, *data);
    return result;
}

int ULMAX::PLOX_FWPacketCMD_ReadReg(unsigned int address, void* a2)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    return this->PLOX_FWPacketCMD_AccessReg(address, static_cast<unsigned*>(a2), 0);
}

int ULMAX::PLOX_FWPacketCMD_WriteReg(int a1, int a2)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    unsigned value = unsigned(a2);
    return this->PLOX_FWPacketCMD_AccessReg(unsigned(a1), &value, 1);
}

int ULMAX::PLOX_SetUSBTxAggregate(int)
{
    PrintMessage(3, "==> %s  Not implement yet \n\n", "ULMAX::PLOX_SetUSBTxAggregate");
    return -1;
}

int ULMAX::PLOX_SetUSBTxAggregateCount(int)
{
    PrintMessage(3, "==> %s  Not implement yet \n\n", "ULMAX::PLOX_SetUSBTxAggregateCount");
    return -1;
}

int ULMAX::PLOX_SetTXRXLoopback(int LoopbackMode, int iRingOrPipe)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    // The loopback switch of the transmit path: bit 5 of register 0x4594, the ring, RX on.
    m_Device.FWDownloadPath = LoopbackMode ? 1 : 0;
    m_Device.TxRingSelect = iRingOrPipe;
    m_Device.SwitchFWDownloadPath();
    Test().m_bRxRunning = m_Device.RxOn;
    return 1;
}

int ULMAX::PLOX_MultiRWCR(int CRConut, int* a2, int* a3, float* a4, int* a5, int* a6)
{
    static const char* const kName = "ULMAX::PLOX_MultiRWCR";
    // The write flags travel as ints behind the export's float pointer.
    int isWrite = 0;
    if (a4)
        std::memcpy(&isWrite, a4, sizeof isWrite);
    PrintMessage(3, "==> %s count %d type %d RF %d write %d\n", kName, CRConut, a2 ? *a2 : 0, a3 ? *a3 : 0, isWrite);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const int result = m_Device.FWPacketCMD_AccessMultiReg(reinterpret_cast<const unsigned*>(a5),
                                                           reinterpret_cast<unsigned*>(a6), 1, CRConut);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}
