#include "wlan/ctp/CtpToolApi.h"

#include "wlan/ctp/CSite.h"
#include "wlan/ctp/CtpTrace.h"

#include <cstring>

namespace ctp {

namespace {

int g_toolInitializePort = 100;
constexpr int kToolBaudRate = 115200;

int ToolNull()
{
    CtpDebug("Wi-Fi Tool DLL: Error! NULL pointer");
    return -3;
}

int InitializeOnSite(CAdapter** adapter, const char* siteName)
{
    if (!adapter)
        return ToolNull();
    *adapter = nullptr;
    CSite* site = new CSite(siteName, g_toolInitializePort, kToolBaudRate, 0);
    site->EnumAdapter();
    if (site->GetAdapterCnt() == 0) {
        delete site;
        return -4;
    }
    *adapter = site->OpenDevice(site->GetAdapterName(0));
    if (!*adapter)
        CtpTrace("Open Device Failed");
    return 0;
}

}  // namespace

#define CTP_TOOL_ENTER(NAME)                                                                                           \
    CtpDebug("Wi-Fi Tool DLL:" #NAME);                                                                                 \
    if (!adapter)                                                                                                      \
        return ToolNull();

void SetInitializePort(int port)
{
    g_toolInitializePort = port;
}

int Initialize(CAdapter** adapter)
{
    CtpDebug("Wi-Fi Tool DLL:Initialize");
    return InitializeOnSite(adapter, "Serial");
}

int Initialize(CAdapter** adapter, int interfaceCode)
{
    CtpDebug("Wi-Fi Tool DLL:Initialize");
    switch (interfaceCode) {
    case 1:
        CtpTrace("INTERFACE_SDIO");
        return InitializeOnSite(adapter, "Local");
    case 2:
        CtpTrace("INTERFACE_ADB");
        return InitializeOnSite(adapter, "ADB");
    case 3:
        CtpTrace("INTERFACE_UART");
        return InitializeOnSite(adapter, "Serial");
    default:
        CtpTrace("Error: Unknown INTERFACE");
        return -6;
    }
}

int Destroy(CAdapter* adapter)
{
    CTP_TOOL_ENTER(Destroy)
    CSite* site = adapter->GetSite();
    if (!site)
        return ToolNull();
    site->CloseDevice(adapter);
    delete site;
    return 0;
}

int STPGetChipID(CAdapter* adapter)
{
    CTP_TOOL_ENTER(STPGetChipID)
    return kSkarnChipId;
}

int STPGeteFuseSettings(CAdapter* adapter, SEfuseSettings* record)
{
    CTP_TOOL_ENTER(STPGeteFuseSettings)
    if (!record)
        return ToolNull();
    std::memset(record->bytes, 0, sizeof record->bytes);
    record->bytes[0] = std::uint8_t(kSkarnChipId);
    record->bytes[1] = std::uint8_t(kSkarnChipId >> 8);
    record->bytes[2] = 0x20;
    record->bytes[9] = 0x20;
    return 0;
}

int STPCheckefuseModeType(CAdapter* adapter, int* value)
{
    CTP_TOOL_ENTER(STPCheckefuseModeType)
    if (value)
        *value = 0;
    return 0;
}

int STPCheckefuseeNativModeType(CAdapter* adapter, int* value)
{
    CTP_TOOL_ENTER(STPCheckefuseeNativModeType)
    if (value)
        *value = 0;
    return 0;
}

int STPGetFreeEfuseBlock(CAdapter* adapter, std::uint8_t* value)
{
    CTP_TOOL_ENTER(STPGetFreeEfuseBlock)
    if (value)
        *value = 0;
    return 0;
}

int STPReadEEPROM(CAdapter* adapter, std::uint16_t, std::uint16_t, std::uint16_t*)
{
    CTP_TOOL_ENTER(STPReadEEPROM)
    return 0;
}

int STPReadBulkEEPROM(CAdapter* adapter)
{
    CTP_TOOL_ENTER(STPReadBulkEEPROM)
    return -2;
}

int STPWriteBulkEEPROM(CAdapter* adapter)
{
    CTP_TOOL_ENTER(STPWriteBulkEEPROM)
    return -2;
}

int STPWriteEEPROM(CAdapter* adapter)
{
    CTP_TOOL_ENTER(STPWriteEEPROM)
    return -2;
}

// Functions that forward to the adapter operation of the same name.
#define CTP_TOOL_FWD0(NAME)                                                                                            \
    int NAME(CAdapter* adapter)                                                                                        \
    {                                                                                                                  \
        CTP_TOOL_ENTER(NAME)                                                                                           \
        return adapter->NAME();                                                                                        \
    }
#define CTP_TOOL_FWD_INT(NAME)                                                                                         \
    int NAME(CAdapter* adapter, int value)                                                                             \
    {                                                                                                                  \
        CTP_TOOL_ENTER(NAME)                                                                                           \
        return adapter->NAME(value);                                                                                   \
    }
#define CTP_TOOL_FWD_OUT(NAME, TYPE, TARGET)                                                                           \
    int NAME(CAdapter* adapter, TYPE* value)                                                                           \
    {                                                                                                                  \
        CTP_TOOL_ENTER(NAME)                                                                                           \
        if (!value)                                                                                                    \
            return ToolNull();                                                                                         \
        return adapter->TARGET(value);                                                                                 \
    }
#define CTP_TOOL_FWD_TABLE(NAME)                                                                                       \
    int NAME(CAdapter* adapter, std::uint32_t* words, std::uint32_t length, std::uint32_t* written,                   \
             std::uint32_t* extra)                                                                                     \
    {                                                                                                                  \
        CTP_TOOL_ENTER(NAME)                                                                                           \
        return adapter->NAME(words, length, written, extra);                                                          \
    }
#define CTP_TOOL_FWD_HALVES(NAME)                                                                                      \
    int NAME(CAdapter* adapter, std::int32_t* low, std::int32_t* high)                                                 \
    {                                                                                                                  \
        CTP_TOOL_ENTER(NAME)                                                                                           \
        return adapter->NAME(low, high);                                                                               \
    }

CTP_TOOL_FWD0(STPOpenAdapter)
CTP_TOOL_FWD0(STPCloseAdapter)
CTP_TOOL_FWD0(STPStopTx)
CTP_TOOL_FWD0(STPStartRx)
CTP_TOOL_FWD0(STPStopRx)
CTP_TOOL_FWD0(STPResetTxRxCounter)
CTP_TOOL_FWD0(SetTestMode)
CTP_TOOL_FWD0(SetNormalMode)
CTP_TOOL_FWD0(SetIcapTestMode)
CTP_TOOL_FWD0(StopTest)
CTP_TOOL_FWD0(StartRxTest)
CTP_TOOL_FWD0(StartTrxIQCal)
CTP_TOOL_FWD0(StartTSSICal)
CTP_TOOL_FWD0(StartTriggerIcap)
CTP_TOOL_FWD0(StartRDD)
CTP_TOOL_FWD0(StartCHSwitchForICAP)
CTP_TOOL_FWD_INT(STPSetTestMode)
CTP_TOOL_FWD_INT(STPSetSystemBW)
CTP_TOOL_FWD_INT(STPSetPerPacketBW)
CTP_TOOL_FWD_INT(STPSetPrimaryBW)
CTP_TOOL_FWD_INT(STPSetPreamble)
CTP_TOOL_FWD_INT(STPSetTxIPG)
CTP_TOOL_FWD_INT(STPSetFreqOffset)
CTP_TOOL_FWD_INT(STPDBDCStopRx)
CTP_TOOL_FWD_INT(STPDBDCStopTx)
CTP_TOOL_FWD_INT(STPSetBandMode)
CTP_TOOL_FWD_INT(EnableTempCompensation)
CTP_TOOL_FWD_INT(StartLocalFrequecyTest)
CTP_TOOL_FWD_INT(StartDPDcal)
CTP_TOOL_FWD_INT(SetTrSwitchType)
CTP_TOOL_FWD_INT(SetRfSxMode)
CTP_TOOL_FWD_INT(SetPLLMode)
CTP_TOOL_FWD_INT(SetSlowClockMode)
CTP_TOOL_FWD_INT(SetADCMode)
CTP_TOOL_FWD_INT(SetMeasureMode)
CTP_TOOL_FWD_INT(SetVoltageCompMode)
CTP_TOOL_FWD_INT(SetDPDMode)
CTP_TOOL_FWD_INT(SetTSSIMode)
CTP_TOOL_FWD_INT(SetTxPwrGainCode)
CTP_TOOL_FWD_INT(SetTxPwrMode)
CTP_TOOL_FWD_INT(SetCh14FilterForJapan)
CTP_TOOL_FWD_INT(SetRxOkMatchRule)
CTP_TOOL_FWD_INT(SetChBandwidth)
CTP_TOOL_FWD_INT(SetDataBandwidth)
CTP_TOOL_FWD_INT(SetPrimarySetting)
CTP_TOOL_FWD_INT(SetEncodeMode)
CTP_TOOL_FWD_INT(SetJMode)
CTP_TOOL_FWD_INT(SetInternalCaptContent)
CTP_TOOL_FWD_INT(SetInternalCaptTriggerMode)
CTP_TOOL_FWD_INT(SetInternalCaptSize)
CTP_TOOL_FWD_INT(SetInternalCaptTriggerOffset)
CTP_TOOL_FWD_INT(SetModuleReversedValue)
CTP_TOOL_FWD_OUT(GetIcapStartingAddr, std::uint32_t, GetInternalCaptStartingAddr)
CTP_TOOL_FWD_OUT(GetIcapStoppingAddr, std::uint32_t, GetInternalCaptStoppingAddr)
CTP_TOOL_FWD_OUT(GetIcapWrapperAddr, std::uint32_t, GetInternalCaptWrapperAddr)
CTP_TOOL_FWD_OUT(GetRxRSSI, std::uint32_t, GetRxRSSI)
CTP_TOOL_FWD_OUT(GetPhyRSSI, std::uint32_t, GetPhyRSSI)
CTP_TOOL_FWD_TABLE(GetTrxIQCalStatus)
CTP_TOOL_FWD_TABLE(GetDPDCalStatus)
CTP_TOOL_FWD_TABLE(GetRXVStatus)
CTP_TOOL_FWD_TABLE(GetRXStatisticsStatus)
CTP_TOOL_FWD_TABLE(GetMeasureStatus)
CTP_TOOL_FWD_HALVES(GetThermoSensorStatus)
CTP_TOOL_FWD_HALVES(GetVoltageSensorStatus)
CTP_TOOL_FWD_HALVES(GetPowerDetectorStatus)

int SetGIMode(CAdapter* adapter, int mode)
{
    CTP_TOOL_ENTER(SetGIMode)
    return adapter->SetGuardIntervalMode(mode);
}

int SetTempCompMode(CAdapter* adapter, int enable)
{
    CTP_TOOL_ENTER(SetTempCompMode)
    return adapter->EnableTempCompensation(enable);
}

int SetChannel(CAdapter* adapter, std::uint32_t frequency)
{
    CTP_TOOL_ENTER(SetChannel)
    return adapter->SetChannel(frequency);
}

int SetBandWidth(CAdapter* adapter, std::uint32_t bandwidth)
{
    CTP_TOOL_ENTER(SetBandWidth)
    return adapter->SetBandWidth(bandwidth);
}

int GetTSSICalStatus(CAdapter* adapter, std::uint32_t* status)
{
    CTP_TOOL_ENTER(GetTSSICalStatus)
    return adapter->GetTSSICalStatus(status);
}

int GetRxTestStatus(CAdapter* adapter, std::uint32_t* rxOk, std::uint32_t* crcError)
{
    CTP_TOOL_ENTER(GetRxTestStatus)
    if (!rxOk || !crcError)
        return ToolNull();
    return adapter->GetRxTestStatus(rxOk, crcError);
}

int GetTxTestStatus(CAdapter* adapter, std::uint32_t* sent, std::uint32_t* ok)
{
    CTP_TOOL_ENTER(GetTxTestStatus)
    if (!sent || !ok)
        return ToolNull();
    return adapter->GetTxTestStatus(sent, ok);
}

int StartTxTest(CAdapter* adapter, int gain, int rate, int preamble, int size, int count)
{
    CTP_TOOL_ENTER(StartTxTest)
    return adapter->StartTxTest(gain, rate, preamble, size, count);
}

int StartCarrierSuppressionTest(CAdapter* adapter, int gain, int rate)
{
    CTP_TOOL_ENTER(StartCarrierSuppressionTest)
    return adapter->StartCarrierSuppressionTest(gain, rate);
}

int StartCWTest(CAdapter* adapter, int gain, int rate, int preamble, int cwMode)
{
    CTP_TOOL_ENTER(StartCWTest)
    return adapter->StartCWTest(gain, rate, preamble, cwMode);
}

int StartCWTest_FennE1(CAdapter* adapter, int gain, int rate, int preamble, int cwMode)
{
    CTP_TOOL_ENTER(StartCWTest_FennE1)
    return adapter->StartCWTest_FennE1(gain, rate, preamble, cwMode);
}

int GetMACAddr(CAdapter* adapter, std::uint8_t* address)
{
    CTP_TOOL_ENTER(GetMACAddr)
    return adapter->GetMACAddr(address);
}

int ReadRegister(CAdapter* adapter, std::uint32_t address, std::uint32_t* value)
{
    CTP_TOOL_ENTER(ReadRegister)
    return adapter->ReadRegister(address, value);
}

int WriteRegister(CAdapter* adapter, std::uint32_t address, std::uint32_t value)
{
    CTP_TOOL_ENTER(WriteRegister)
    return adapter->WriteRegister(address, value);
}

int ReadEEPRom16(CAdapter* adapter, std::uint32_t offset, std::uint16_t* value)
{
    CTP_TOOL_ENTER(ReadEEPRom16)
    return adapter->ReadEEPRom16(offset, value);
}

int WriteEEPRom16(CAdapter* adapter, std::uint32_t offset, std::uint16_t value)
{
    CTP_TOOL_ENTER(WriteEEPRom16)
    return adapter->WriteEEPRom16(offset, value);
}

int SetDPDCalStatus(CAdapter* adapter, const std::uint32_t* words, std::uint32_t byteCount, std::uint32_t* done)
{
    CTP_TOOL_ENTER(SetDPDCalStatus)
    return adapter->SetDPDCalStatus(words, byteCount, done);
}

int ReadEfuse32(CAdapter* adapter, std::uint32_t address, std::uint32_t* value)
{
    CTP_TOOL_ENTER(ReadEfuse32)
    return adapter->ReadEfuse32(address, value);
}

int WriteEfuse32(CAdapter* adapter, std::uint32_t address, std::uint32_t value)
{
    CTP_TOOL_ENTER(WriteEfuse32)
    return adapter->WriteEfuse32(address, value);
}

int SetMacAddress(CAdapter* adapter, const std::uint8_t* address)
{
    CTP_TOOL_ENTER(SetMacAddress)
    return adapter->SetMacAddress(address);
}

int SetTA(CAdapter* adapter, const std::uint8_t* address)
{
    CTP_TOOL_ENTER(SetTA)
    return adapter->SetTA(address);
}

int STPSetChannel(CAdapter* adapter, int second, std::uint32_t frequency)
{
    CTP_TOOL_ENTER(STPSetChannel)
    return adapter->STPSetChannel(second, frequency);
}

int ZVBSetChannel(CAdapter* adapter, int second, std::uint32_t frequency)
{
    CTP_TOOL_ENTER(ZVBSetChannel)
    return adapter->STPSetChannel(second, frequency);
}

int STPSetTxPowerExt(CAdapter* adapter, std::uint32_t power)
{
    CTP_TOOL_ENTER(STPSetTxPowerExt)
    return adapter->STPSetTxPowerExt(power);
}

int STPSetTxPowerExtV2(CAdapter* adapter, std::uint32_t power, int band, int channel1, int channelBand1, int channel2,
                       int channelBand2, int wfSelect)
{
    CTP_TOOL_ENTER(STPSetTxPowerExtV2)
    return adapter->STPSetTxPowerExtV2(power, band, channel1, channelBand1, channel2, channelBand2, wfSelect);
}

int STPStartTx(CAdapter* adapter, std::uint32_t count, std::uint16_t length)
{
    CTP_TOOL_ENTER(STPStartTx)
    return adapter->STPStartTx(count, length);
}

int STPGetTxTransmitted(CAdapter* adapter, std::uint32_t* count)
{
    CTP_TOOL_ENTER(STPGetTxTransmitted)
    if (!count)
        return ToolNull();
    std::uint32_t value = 0;
    const int result = adapter->STPGetTxTransmitted(&value);
    *count = value;
    return result;
}

int STPDBDCStartRXExt(CAdapter* adapter, int band, int rxPath, const std::uint8_t* stationMac)
{
    CTP_TOOL_ENTER(STPDBDCStartRXExt)
    return adapter->STPDBDCStartRX(band, rxPath, stationMac);
}

int STPDBDCSetTXContent(CAdapter* adapter, int band, int frameControl, int duration, int sequenceId, int selector,
                        int txLength, int payloadLength, const std::uint8_t* address1, const std::uint8_t* address2,
                        const std::uint8_t* address3, const std::uint8_t* content)
{
    CTP_TOOL_ENTER(STPDBDCSetTXContent)
    return adapter->STPDBDCSetTXContent(band, frameControl, duration, sequenceId, selector, txLength, payloadLength,
                                        address1, address2, address3, content);
}

int STPDBDCStartTX(CAdapter* adapter, int band, std::uint32_t count, int preamble, int rate, std::uint32_t power, int stbc,
                   int ldpc, int ibf, int ebf, int wlanId, int aifs, int shortGi, int txPath, int spatialStreams)
{
    CTP_TOOL_ENTER(STPDBDCStartTX)
    return adapter->STPDBDCStartTX(band, count, preamble, rate, power, stbc, ldpc, ibf, ebf, wlanId, aifs, shortGi,
                                   txPath, spatialStreams);
}

int STPDBDCContinuousTX(CAdapter* adapter, int band, int control, int antenna, int preamble, int systemBw,
                        int perPacketBw, std::uint32_t power, int primary, int channel, int rate, int cwMode)
{
    CTP_TOOL_ENTER(STPDBDCContinuousTX)
    return adapter->STPDBDCContinuousTX(band, control, antenna, preamble, systemBw, perPacketBw, power, primary, channel,
                                        rate, cwMode);
}

int STPDBDCSetChannel(CAdapter* adapter, int band, int central0, int central1, int systemBw, int perPacketBw,
                      int primary, int reason, int channelBand, int setFrequency)
{
    CTP_TOOL_ENTER(STPDBDCSetChannel)
    return adapter->STPDBDCSetChannel(band, central0, central1, systemBw, perPacketBw, primary, reason, channelBand,
                                      setFrequency);
}

int STPGetBandMode(CAdapter* adapter, int* band)
{
    CTP_TOOL_ENTER(STPGetBandMode)
    return adapter->STPGetBandMode(band);
}

int STPGetRxStatisticsAll(CAdapter* adapter, std::uint8_t* statistics)
{
    CTP_TOOL_ENTER(STPGetRxStatisticsAll)
    return adapter->STPGetRxStatisticsAll(statistics);
}

int STPMacBbpRegRead(CAdapter* adapter, std::uint32_t address, std::uint32_t* words, std::uint32_t byteLength)
{
    CTP_TOOL_ENTER(STPMacBbpRegRead)
    return adapter->STPMACBbpRegBulkRead(address, words, byteLength);
}

int STPMacBbpRegReadOne(CAdapter* adapter, std::uint32_t address, std::uint32_t* value)
{
    CTP_TOOL_ENTER(STPMacBbpRegReadOne)
    return adapter->ReadRegister(address, value);
}

int STPMacBbpRegWrite(CAdapter* adapter, std::uint32_t address, std::uint32_t value)
{
    CTP_TOOL_ENTER(STPMacBbpRegWrite)
    return adapter->WriteRegister(address, value);
}

int STPRfRegBulkRead(CAdapter* adapter, std::uint32_t address, std::uint32_t* words, std::uint32_t byteLength)
{
    CTP_TOOL_ENTER(STPRfRegBulkRead)
    return adapter->STPRfRegBulkRead(address, words, byteLength);
}

int STPRfRegBulkWrite(CAdapter* adapter, std::uint32_t address, std::uint32_t value, std::uint32_t length)
{
    CTP_TOOL_ENTER(STPRfRegBulkWrite)
    return adapter->STPRfRegBulkWrite(address, &value, length);
}

int GetWiFiSpectrumData(CAdapter* adapter, int selection, int iOrQ, std::uint32_t* sampleCount, std::uint32_t* words)
{
    CTP_TOOL_ENTER(GetWiFiSpectrumData)
    return adapter->GetWiFiSpectrumData(selection, iOrQ, sampleCount, words);
}

int STPSetWiFiSpectrum(CAdapter* adapter, int control, int trigger, int ringCapture, int triggerEvent, int captureNode,
                       int stopLength, int stopCycle, int bandwidth, int macTriggerEvent, int triggerBand)
{
    CTP_TOOL_ENTER(STPSetWiFiSpectrum)
    return adapter->STPSetWiFiSpectrum(control, trigger, ringCapture, triggerEvent, captureNode, stopLength, stopCycle,
                                       bandwidth, macTriggerEvent, triggerBand);
}

int STPSetLogOnOff(CAdapter* adapter, int band, int type, int onOff, int bufferSize, void* engine, int reserved,
                   CAdapter::RxVectorWriter writer)
{
    CTP_TOOL_ENTER(STPSetLogOnOff)
    return adapter->STPSetLogOnOff(band, type, onOff, bufferSize, engine, reserved, writer);
}

}  // namespace ctp
