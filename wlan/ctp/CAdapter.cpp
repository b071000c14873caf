#include "wlan/ctp/CAdapter.h"

#include "QuilByteOrder.h"
#include "wlan/ctp/COID.h"
#include "wlan/ctp/CSite.h"
#include "wlan/ctp/CtpTrace.h"

#include <chrono>
#include <cstring>
#include <thread>

std::uint32_t g_RXVCount = 0;
std::uint32_t g_RXVData = 0;

namespace {

// The 8-byte AT parameter record: function index, 0, extension, value (little-endian).
struct SAdapterAtCmd
{
    std::uint8_t bytes[8] = {};

    SAdapterAtCmd(std::uint32_t index, std::uint16_t extension, std::uint32_t value)
    {
        bytes[0] = std::uint8_t(index);
        bytes[2] = std::uint8_t(extension);
        bytes[3] = std::uint8_t(extension >> 8);
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = std::uint8_t(value >> (8 * i));
    }
    std::uint32_t Value() const
    {
        return std::uint32_t(bytes[4]) | (std::uint32_t(bytes[5]) << 8) | (std::uint32_t(bytes[6]) << 16) |
               (std::uint32_t(bytes[7]) << 24);
    }
};

void AdapterTraceValue(const char* format, int value)
{
    if (*format)
        CtpTrace(format, value);
}

void AdapterSleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

CAdapter::CAdapter(const std::wstring& deviceName, const std::wstring& description, COID* channel, CSite* site)
    : m_deviceName(deviceName), m_pSite(site), m_pOID(channel)
{
    CtpDebug("CAdapter::CAdapter   +++");
    if (m_pOID)
        m_pOID->OpenRef();
    // The description is ASCII ("WiFi Adapter on COM100"): narrowing keeps each character.
    for (wchar_t c : description)
        m_name.push_back(c < 0x80 ? char(c) : '?');
    m_name += "@";
    if (m_pSite)
        m_name += m_pSite->GetName();
    CtpDebug("CAdapter::CAdapter   ---");
}

CAdapter::~CAdapter()
{
    CtpDebug("CAdapter::~CAdapter   +++");
    if (m_pOID)
        m_pOID->DerefOpen();
    m_pOID = nullptr;
    CtpDebug("CAdapter::~CAdapter   ---");
}

void CAdapter::OpenDevice()
{
    CtpDebug("CAdapter::OpenDevice   +++");
    ++m_referCnt;
    CtpTrace("m_referCnt:%d", m_referCnt);
    CtpDebug("CAdapter::OpenDevice   ---");
}

void CAdapter::CloseDevice()
{
    CtpDebug("CAdapter::CloseDevice   +++");
    --m_referCnt;
    CtpTrace("m_referCnt:%d", m_referCnt);
    CtpDebug("CAdapter::CloseDevice   ---");
    if (m_referCnt == 0)
        delete this;
}

int CAdapter::QueryOID(std::uint32_t oid, void* buffer, std::uint32_t length, std::uint32_t* written)
{
    CtpDebug("CAdapter::QueryOID");
    return m_pOID && m_pOID->QueryOID(this, oid, buffer, length, written) ? 0 : -1;
}

int CAdapter::SetOID(std::uint32_t oid, const void* buffer, std::uint32_t length)
{
    CtpDebug("CAdapter::SetOID");
    return m_pOID && m_pOID->SetOID(this, oid, buffer, length) ? 0 : -1;
}

int CAdapter::SetTestMode()
{
    CtpDebug("CAdapter::SetTestMode");
    if (SetOID(kOidTestMode, nullptr, 0) != 0)
        return -1;
    return SetATParam(1, 3);
}

int CAdapter::SetNormalMode()
{
    CtpDebug("CAdapter::SetNormalMode");
    if (const int result = SetATParam(1, 0); result != 0)
        return result;
    return SetOID(kOidAbortTestMode, nullptr, 0);
}

int CAdapter::SetIcapTestMode()
{
    CtpDebug("CAdapter::SetIcapTestMode");
    // The internal-capture test mode is the mode switch the capture wrappers use.
    if (SetOID(kOidIcapTestMode, nullptr, 0) != 0)
        return -1;
    return SetATParam(1, 3);
}

int CAdapter::SetPnpPower(std::uint32_t mode)
{
    CtpDebug("CAdapter::SetPnpPower");
    std::uint8_t bytes[4];
    quilbytes::StoreLe32(bytes, mode);
    if (SetOID(kOidPnpPower, bytes, 4) != 0)
        return -1;
    CtpTrace("Power Mode:%d", int(mode));
    return 0;
}

int CAdapter::GetMACAddr(std::uint8_t* address)
{
    CtpDebug("CAdapter::GetMACAddr");
    if (!address)
        return -3;
    std::uint8_t area[6] = {};
    std::uint32_t written = 0;
    if (QueryOID(kOidCurrentAddress, area, 6, &written) != 0 || written != 6)
        return -1;
    std::memcpy(address, area, 6);
    return 0;
}

int CAdapter::SetATParam(std::uint32_t index, std::uint32_t value)
{
    CtpDebug("CAdapter::SetATParam");
    SAdapterAtCmd cmd(index & 0xFF, std::uint16_t(index >> 16), value);
    if (SetOID(kOidWifiTest, cmd.bytes, 8) != 0)
        return -1;
    CtpTrace("Index:%d, Data:0x%x", int(index & 0xFFFF), value);
    return 0;
}

int CAdapter::GetATParam(std::uint32_t index, std::uint32_t* value)
{
    CtpDebug("CAdapter::GetATParam");
    SAdapterAtCmd cmd(index, 0, 0);
    std::uint32_t written = 0;
    if (QueryOID(kOidWifiTest, cmd.bytes, 8, &written) != 0)
        return -1;
    const std::uint32_t reply = cmd.Value();
    CtpTrace("Index:%d, m_AT_cmd.funcData:0x%x", int(index), reply);
    switch (cmd.bytes[0]) {
    case 32:
        if (value)
            *value = reply;
        CtpTrace("Index:%d, Data:0x%x", int(index), reply);
        break;
    case 36:
        g_RXVCount = reply;
        CtpTrace("Index:%d, g_RXVCount:0x%x", int(index), g_RXVCount);
        break;
    case 40:
        g_RXVData = reply;
        CtpTrace("Index:%d, g_RXVData:0x%x", int(index), g_RXVData);
        break;
    default:
        // The getters of the other functions read the value the module answers for their own
        // function index.
        if (value && cmd.bytes[0] == std::uint8_t(index))
            *value = reply;
        break;
    }
    return 0;
}

int CAdapter::GetATParamRXVDump(std::uint32_t index, std::uint32_t argument)
{
    CtpDebug("CAdapter::GetATParamRXVDump");
    SAdapterAtCmd cmd(index, 0, argument);
    std::uint32_t written = 0;
    if (QueryOID(kOidWifiTest, cmd.bytes, 8, &written) != 0)
        return -1;
    const std::uint32_t reply = cmd.Value();
    CtpTrace("Index:%d,  m_AT_cmd.Data:%d ,m_AT_cmd.funcData:0x%x", int(index), int(argument), reply);
    if (cmd.bytes[0] == 36) {
        g_RXVCount = reply * 9;
        CtpTrace("Index:%d, m_AT_cmd.funcData %d * 9 = g_RXVCount:%d", int(index), int(reply), int(g_RXVCount));
    } else if (cmd.bytes[0] == 40) {
        g_RXVData = reply;
        CtpTrace("Index:%d, g_RXVData:0x%x", int(index), g_RXVData);
    }
    return 0;
}

int CAdapter::GetQueryResult(std::uint32_t resultIndex, std::uint32_t* words, std::uint32_t length,
                             std::uint32_t* written, std::uint32_t* extra)
{
    CtpDebug("CAdapter::GetQueryResult");
    if (!written) {
        CtpTrace("Error!: NULL pointer");
        return -3;
    }
    *written = 0;
    if (extra)
        *extra = 0;
    SAdapterAtCmd query(36, 0, resultIndex);
    std::uint32_t got = 0;
    if (QueryOID(kOidWifiTest, query.bytes, 8, &got) != 0)
        return -1;
    std::uint32_t resultLength = query.Value();
    CtpTrace("Index:%d, Length:%d", int(resultIndex), int(resultLength));
    if (resultLength == 0)
        return -6;
    resultLength = (resultLength + 3) & ~3u;
    if (!words) {
        CtpTrace("Error!: NULL pointer");
        return -3;
    }
    const std::uint32_t target = resultLength < length ? resultLength : (length & ~3u);
    CtpTrace("u4TargetLength:%d", int(target));
    for (std::uint32_t offset = 0; offset < target; offset += 4) {
        SAdapterAtCmd cmd(resultIndex, 0, offset);
        if (QueryOID(kOidWifiTest, cmd.bytes, 8, &got) != 0)
            return -1;
        words[offset / 4] = cmd.Value();
    }
    *written = target;
    CtpTrace("*pu4ByteWritten:%d", int(target));
    return 0;
}

int CAdapter::SetATParamiCap(std::uint32_t index, std::uint8_t* record)
{
    CtpDebug("CAdapter::SetATParamiCap");
    quilbytes::StoreLe32(record, index & 0xFF);
    if (SetOID(kOidIcapMode, record, 4100) != 0)
        return -1;
    CtpTrace("Index:%d", int(index));
    return 0;
}

int CAdapter::GetATParamiCapStatus(std::uint32_t index)
{
    CtpDebug("CAdapter::GetATParamiCapStatus");
    std::uint8_t record[68] = {};
    quilbytes::StoreLe32(record, index);
    std::uint32_t written = 0;
    if (QueryOID(kOidIcapMode, record, sizeof record, &written) != 0)
        return -1;
    CtpTrace("Index:%d", int(index));
    CtpTrace("u4FuncIndex:%d", int(quilbytes::LoadLe32(record)));
    CtpTrace("u4Reserved:%d", int(quilbytes::LoadLe32(record + 8)));
    CtpTrace("u4CapDone:%d", int(quilbytes::LoadLe32(record + 4)));
    if (quilbytes::LoadLe32(record + 4) != 0) {
        CtpTrace("Index:u4CapDone Done");
        return 0;
    }
    CtpTrace("Index:u4CapDone WAIT");
    return -7;
}

int CAdapter::GetATParamiCapData(std::uint32_t index, std::uint8_t* record)
{
    CtpDebug("CAdapter::GetATParamiCapData");
    quilbytes::StoreLe32(record, index & 0xFF);
    std::uint32_t written = 0;
    if (QueryOID(kOidIcapDumpData, record, 560, &written) != 0)
        return -1;
    CtpTrace("Index:%d SampleCount %d", int(index), int(quilbytes::LoadLe32(record + 20)));
    CtpTrace("Index:%d WFCount %d", int(index), int(quilbytes::LoadLe32(record + 16)));
    const std::uint32_t length = quilbytes::LoadLe32(record + 12);
    CtpTrace("Index:%d Length %d", int(index), int(length));
    for (std::uint32_t i = 0; i + 1 < length && i + 1 < 128; i += 2)
        CtpTrace("I[%d]:%d , Q[%d]:%d", int(i / 2), int(quilbytes::LoadLe32(record + 48 + 4 * i)), int(i / 2),
                 int(quilbytes::LoadLe32(record + 48 + 4 * (i + 1))));
    return 0;
}

int CAdapter::ReadRegister(std::uint32_t address, std::uint32_t* value)
{
    CtpDebug("CAdapter::ReadRegister");
    if (!value) {
        CtpTrace("Error!:NULL pointer");
        return -3;
    }
    std::uint8_t record[8] = {};
    quilbytes::StoreLe32(record, address);
    std::uint32_t written = 0;
    if (QueryOID(kOidMcrRw, record, 8, &written) != 0)
        return -1;
    *value = quilbytes::LoadLe32(record + 4);
    CtpTrace("ReadRegister Addr:0x%x, Data:0x%x", address, *value);
    return 0;
}

int CAdapter::WriteRegister(std::uint32_t address, std::uint32_t value)
{
    CtpDebug("CAdapter::WriteRegister");
    std::uint8_t record[8];
    quilbytes::StoreLe32(record, address);
    quilbytes::StoreLe32(record + 4, value);
    if (SetOID(kOidMcrRw, record, 8) != 0)
        return -1;
    CtpTrace("WriteRegister Addr:0x%x, Data:0x%x", address, value);
    return 0;
}

int CAdapter::SetChannel(std::uint32_t frequency)
{
    return SetATParam(18, frequency);
}

int CAdapter::SetBandWidth(std::uint32_t bandwidth)
{
    return SetATParam(15, bandwidth);
}

int CAdapter::StopTest()
{
    return SetATParam(1, 0);
}

// The virtual test operations.

#define CTP_SET_OP(NAME, INDEX, TRACE)                                                                                 \
    int CAdapter::NAME(int value)                                                                                      \
    {                                                                                                                  \
        CtpDebug("CAdapter::" #NAME);                                                                                  \
        if (SetATParam(INDEX, std::uint32_t(value)) != 0)                                                              \
            return -1;                                                                                                 \
        AdapterTraceValue(TRACE, value);                                                                               \
        return 0;                                                                                                      \
    }

#define CTP_RUN_OP(NAME, CODE)                                                                                         \
    int CAdapter::NAME()                                                                                               \
    {                                                                                                                  \
        CtpDebug("CAdapter::" #NAME);                                                                                  \
        return SetATParam(1, CODE) == 0 ? 0 : -1;                                                                      \
    }

#define CTP_READ_OP(NAME, INDEX, TRACE)                                                                                \
    int CAdapter::NAME(std::uint32_t* value)                                                                           \
    {                                                                                                                  \
        CtpDebug("CAdapter::" #NAME);                                                                                  \
        if (!value) {                                                                                                  \
            CtpTrace("Error!: NULL pointer");                                                                          \
            return -3;                                                                                                 \
        }                                                                                                              \
        if (GetATParam(INDEX, value) != 0)                                                                             \
            return -1;                                                                                                 \
        CtpTrace(TRACE, *value);                                                                                       \
        return 0;                                                                                                      \
    }

#define CTP_TABLE_OP(NAME, INDEX)                                                                                      \
    int CAdapter::NAME(std::uint32_t* words, std::uint32_t length, std::uint32_t* written, std::uint32_t* extra)      \
    {                                                                                                                  \
        CtpDebug("CAdapter::" #NAME);                                                                                  \
        return GetQueryResult(INDEX, words, length, written, extra);                                                  \
    }

int CAdapter::EnableTempCompensation(int enable)
{
    CtpDebug("CAdapter::EnableTempCompensation");
    if (SetATParam(9, enable ? 1 : 0) != 0)
        return -1;
    CtpTrace("Enable:%d", enable);
    return 0;
}

CTP_RUN_OP(StartRxTest, 2)
CTP_RUN_OP(StartTrxIQCal, 7)
CTP_RUN_OP(StartTSSICal, 8)
CTP_RUN_OP(StartTriggerIcap, 11)
CTP_RUN_OP(StartRDD, 12)
CTP_RUN_OP(StartCHSwitchForICAP, 13)
CTP_SET_OP(SetGuardIntervalMode, 16, "")
CTP_SET_OP(SetTrSwitchType, 20, "Set RF Switch Type:%d")
CTP_SET_OP(SetRfSxMode, 21, "Set SX Mode:%d")
CTP_SET_OP(SetPLLMode, 22, "Set PLL Mode:%d")
CTP_SET_OP(SetSlowClockMode, 23, "Set Slow CLK Mode:%d")
CTP_SET_OP(SetADCMode, 24, "Set ADC Mode:%d")
CTP_SET_OP(SetMeasureMode, 25, "Set Measure Mode:%d")
CTP_SET_OP(SetVoltageCompMode, 26, "Set Voltage Comp. Mode:%d")
CTP_SET_OP(SetDPDMode, 28, "Set DPD Mode:%d")
CTP_SET_OP(SetTSSIMode, 29, "Set TSSI Mode:%d")
CTP_SET_OP(SetTxPwrGainCode, 30, "Set TX Gain Code:%d")
CTP_SET_OP(SetTxPwrMode, 31, "Set TX Gain Mode:%d")
CTP_SET_OP(SetCh14FilterForJapan, 66, "")
CTP_SET_OP(SetRxOkMatchRule, 70, "")
CTP_SET_OP(SetChBandwidth, 71, "")
CTP_SET_OP(SetDataBandwidth, 72, "")
CTP_SET_OP(SetPrimarySetting, 73, "")
CTP_SET_OP(SetEncodeMode, 74, "")
CTP_SET_OP(SetJMode, 75, "")
CTP_SET_OP(SetInternalCaptContent, 80, "")
CTP_SET_OP(SetInternalCaptTriggerMode, 81, "")
CTP_SET_OP(SetInternalCaptSize, 83, "")
CTP_SET_OP(SetInternalCaptTriggerOffset, 84, "")
CTP_SET_OP(SetModuleReversedValue, 128, "")
CTP_READ_OP(GetInternalCaptStartingAddr, 86, "ICAP Starting Addr:0x%x")
CTP_READ_OP(GetInternalCaptStoppingAddr, 87, "ICAP Stopping Addr:0x%x")
CTP_READ_OP(GetInternalCaptWrapperAddr, 88, "ICAP Wrapper Addr:0x%x")
CTP_READ_OP(GetRxRSSI, 46, "RxRSSI:0x%x")
CTP_READ_OP(GetPhyRSSI, 50, "PhyRSSI:0x%x")
CTP_READ_OP(GetTSSICalStatus, 38, "Get TSSI CAL. Status :0x%08X")
CTP_TABLE_OP(GetTrxIQCalStatus, 37)
CTP_TABLE_OP(GetDPDCalStatus, 39)
CTP_TABLE_OP(GetRXVStatus, 40)
CTP_TABLE_OP(GetRXStatisticsStatus, 41)
CTP_TABLE_OP(GetMeasureStatus, 42)

int CAdapter::GetRxTestStatus(std::uint32_t* rxOk, std::uint32_t* crcError)
{
    CtpDebug("CAdapter::GetRxTestStatus");
    if (!rxOk || !crcError) {
        CtpTrace("Error!: NULL pointer");
        return -3;
    }
    if (GetATParam(34, rxOk) != 0 || GetATParam(35, crcError) != 0)
        return -1;
    CtpTrace("RX OK:%d, CRC Error:%d", int(*rxOk), int(*crcError));
    return 0;
}

int CAdapter::StartTxTest(int gain, int rate, int preamble, int size, int count)
{
    CtpDebug("CAdapter::StartTxTest");
    if (SetATParam(2, gain) || SetATParam(3, rate) || SetATParam(4, preamble) || SetATParam(6, size) ||
        SetATParam(7, count) || SetATParam(1, 1))
        return -1;
    CtpTrace("TX Gain:%d, Rate:%d, Preamble:%d, Size:%d, Count:%d", gain, rate, preamble, size, count);
    return 0;
}

int CAdapter::GetTxTestStatus(std::uint32_t* sent, std::uint32_t* ok)
{
    CtpDebug("CAdapter::GetTxTestStatus");
    if (!sent || !ok) {
        CtpTrace("Error!: NULL pointer");
        return -3;
    }
    if (GetATParam(32, sent) != 0 || GetATParam(33, ok) != 0)
        return -1;
    CtpTrace("TX Packet Count:%d, OK Count:%d", int(*sent), int(*ok));
    return 0;
}

int CAdapter::StartLocalFrequecyTest(int gain)
{
    CtpDebug("CAdapter::StartLocalFrequecyTest");
    return SetATParam(2, gain) || SetATParam(1, 5) ? -1 : 0;
}

int CAdapter::StartCarrierSuppressionTest(int gain, int rate)
{
    CtpDebug("CAdapter::StartCarrierSuppressionTest");
    return SetATParam(2, gain) || SetATParam(3, rate) || SetATParam(1, 6) ? -1 : 0;
}

int CAdapter::StartDPDcal(int gain)
{
    CtpDebug("CAdapter::StartDPDcal");
    if (SetATParam(27, gain) || SetATParam(1, 9))
        return -1;
    CtpTrace("TX Gain:%d", gain);
    return 0;
}

int CAdapter::ReadHalves(std::uint32_t index, std::int32_t* low, std::int32_t* high, bool signExtendHigh,
                         const char* format)
{
    if (!low || !high) {
        CtpTrace("Error!: NULL pointer");
        return -3;
    }
    std::uint32_t value = 0;
    if (GetATParam(index, &value) != 0)
        return -1;
    *low = std::int32_t(value & 0xFFFF);
    *high = signExtendHigh ? std::int32_t(std::int16_t(value >> 16)) : std::int32_t(value >> 16);
    CtpTrace(format, value);
    return 0;
}

int CAdapter::GetThermoSensorStatus(std::int32_t* low, std::int32_t* high)
{
    CtpDebug("CAdapter::GetThermoSensorStatus");
    return ReadHalves(43, low, high, true, "Thermo Sensor:0x%08X");
}

int CAdapter::GetVoltageSensorStatus(std::int32_t* low, std::int32_t* high)
{
    CtpDebug("CAdapter::GetVoltageSensorStatus");
    return ReadHalves(44, low, high, false, "Voltage Sensor:0x%08X");
}

int CAdapter::GetPowerDetectorStatus(std::int32_t* low, std::int32_t* high)
{
    CtpDebug("CAdapter::GetPowerDetectorStatus");
    return ReadHalves(49, low, high, false, "Power Detector :0x%08X");
}

int CAdapter::ReadEEPRom16(std::uint32_t offset, std::uint16_t* value)
{
    CtpDebug("CAdapter::ReadEEPRom16");
    if (!value) {
        CtpTrace("Error!: NULL pointer");
        return -3;
    }
    std::uint8_t record[6] = {1, std::uint8_t(offset), 0, 0, 0, 0};
    std::uint32_t written = 0;
    if (QueryOID(kOidEepromRw, record, 6, &written) != 0)
        return -1;
    *value = std::uint16_t(record[4] | (record[5] << 8));
    CtpTrace("Read EEPROM Offset:%d, Data:0x%04X", int(offset), *value);
    return 0;
}

int CAdapter::WriteEEPRom16(std::uint32_t offset, std::uint16_t value)
{
    CtpDebug("CAdapter::WriteEEPRom16");
    CtpTrace("Write EEPROM Offset:%d, Data:0x%04X", int(offset), value);
    std::uint8_t record[6] = {1, std::uint8_t(offset), 0, 0, std::uint8_t(value), std::uint8_t(value >> 8)};
    return SetOID(kOidEepromRw, record, 6) == 0 ? 0 : -1;
}

int CAdapter::SetDPDCalStatus(const std::uint32_t* words, std::uint32_t byteCount, std::uint32_t* done)
{
    CtpDebug("CAdapter::SetDPDCalStatus");
    if (!words) {
        CtpTrace("Error!: NULL pointer");
        return -3;
    }
    for (std::uint32_t offset = 0; offset < byteCount; offset += 4) {
        if (SetATParam(64 | (offset << 16), words[offset / 4]) != 0)
            return -1;
        if (done)
            *done = offset + 4;
    }
    return 0;
}

int CAdapter::CwTest(int gain, int burstRate, int burstPreamble, int rate, int preamble, int cwMode)
{
    // A short packet burst first, then the tone.
    if (SetATParam(2, gain) || SetATParam(3, burstRate) || SetATParam(4, burstPreamble) || SetATParam(6, 50) ||
        SetATParam(7, 500) || SetATParam(1, 1))
        return -1;
    AdapterSleep(200);
    if (SetATParam(1, 0) || SetATParam(2, gain) || SetATParam(3, rate) || SetATParam(4, preamble) ||
        SetATParam(65, cwMode) || SetATParam(1, 10))
        return -1;
    CtpTrace("TX Gain:%d, Rate:%d, Preamble:%d, CW Mode:%d", gain, rate, preamble, cwMode);
    return 0;
}

int CAdapter::StartCWTest(int gain, int rate, int preamble, int cwMode)
{
    CtpDebug("CAdapter::StartCWTest");
    return CwTest(gain, 11, 0, rate, preamble, cwMode);
}

int CAdapter::StartCWTest_FennE1(int gain, int rate, int preamble, int cwMode)
{
    CtpDebug("CAdapter::StartCWTest_FennE1");
    return CwTest(gain, rate, preamble, rate, preamble, cwMode);
}

int CAdapter::ReadEfuse32(std::uint32_t address, std::uint32_t* value)
{
    CtpDebug("CAdapter::ReadEfuse32");
    if (!value) {
        CtpTrace("Error!: NULL pointer");
        return -3;
    }
    SAdapterAtCmd cmd(45, 0, address);
    std::uint32_t written = 0;
    if (QueryOID(kOidWifiTest, cmd.bytes, 8, &written) != 0)
        return -1;
    *value = cmd.Value();
    CtpTrace("Read EFUSE :0x%08X, 0x%08X", address, *value);
    return 0;
}

int CAdapter::WriteEfuse32(std::uint32_t address, std::uint32_t value)
{
    CtpDebug("CAdapter::WriteEfuse32");
    if (SetATParam(67 | ((address & 0xFFFF) << 16), value) != 0)
        return -1;
    CtpTrace("Write EFUSE :0x%08X, 0x%08X", address, value);
    return 0;
}

int CAdapter::SetAddress(std::uint32_t index, const std::uint8_t* address)
{
    if (!address) {
        CtpTrace("Error!: NULL pointer");
        return -3;
    }
    std::uint8_t bytes[8] = {};
    std::memcpy(bytes, address, 6);
    if (SetATParam(index, quilbytes::LoadLe32(bytes)) != 0 || SetATParam(index | (4u << 16), quilbytes::LoadLe32(bytes + 4)) != 0)
        return -1;
    return 0;
}

int CAdapter::SetMacAddress(const std::uint8_t* address)
{
    CtpDebug("CAdapter::SetMacAddress");
    return SetAddress(68, address);
}

int CAdapter::SetTA(const std::uint8_t* address)
{
    CtpDebug("CAdapter::SetTA");
    return SetAddress(69, address);
}
