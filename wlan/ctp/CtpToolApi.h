#pragma once

#include "wlan/ctp/CAdapter.h"

#include <cstdint>

// The tool API of the serial adapter stack: one function per adapter operation, the adapter as
// the first argument. Each traces "Wi-Fi Tool DLL:" and its name; a missing adapter or required
// output gives -3 ("Wi-Fi Tool DLL: Error! NULL pointer").
namespace ctp {

// The chip ID of the Skarn family that STPGetChipID answers.
constexpr int kSkarnChipId = 0x7961;

struct SEfuseSettings
{
    std::uint8_t bytes[10];
};
static_assert(sizeof(SEfuseSettings) == 10, "eFuse settings record");

// Creates a "Serial" site on COM 100 at 115200 baud without parity, enumerates and opens the
// first adapter: 0 (adapter stored, or none after "Open Device Failed"), -3, -4 none found.
int Initialize(CAdapter** adapter);
// The same with a site chosen by interface: 1 "Local", 2 "ADB", 3 "Serial"; -6 for others.
int Initialize(CAdapter** adapter, int interfaceCode);
// The site port, baud rate and parity that Initialize uses (tests set another port).
void SetInitializePort(int port);
int Destroy(CAdapter* adapter);

int STPGetChipID(CAdapter* adapter);
int STPGeteFuseSettings(CAdapter* adapter, SEfuseSettings* record);
int STPCheckefuseModeType(CAdapter* adapter, int* value);
int STPCheckefuseeNativModeType(CAdapter* adapter, int* value);
int STPGetFreeEfuseBlock(CAdapter* adapter, std::uint8_t* value);
int STPReadEEPROM(CAdapter* adapter, std::uint16_t offset, std::uint16_t length, std::uint16_t* words);
int STPReadBulkEEPROM(CAdapter* adapter);
int STPWriteBulkEEPROM(CAdapter* adapter);
int STPWriteEEPROM(CAdapter* adapter);

int STPOpenAdapter(CAdapter* adapter);
int STPCloseAdapter(CAdapter* adapter);
int STPSetTestMode(CAdapter* adapter, int mode);
int STPSetChannel(CAdapter* adapter, int second, std::uint32_t frequency);
int ZVBSetChannel(CAdapter* adapter, int second, std::uint32_t frequency);
int STPSetSystemBW(CAdapter* adapter, int bandwidth);
int STPSetPerPacketBW(CAdapter* adapter, int bandwidth);
int STPSetPrimaryBW(CAdapter* adapter, int selection);
int STPSetPreamble(CAdapter* adapter, int preamble);
int STPSetTxIPG(CAdapter* adapter, int gap);
int STPSetTxPowerExt(CAdapter* adapter, std::uint32_t power);
int STPSetTxPowerExtV2(CAdapter* adapter, std::uint32_t power, int band, int channel1, int channelBand1, int channel2,
                       int channelBand2, int wfSelect);
int STPSetFreqOffset(CAdapter* adapter, int offset);
int STPStartTx(CAdapter* adapter, std::uint32_t count, std::uint16_t length);
int STPStopTx(CAdapter* adapter);
int STPStartRx(CAdapter* adapter);
int STPStopRx(CAdapter* adapter);
int STPResetTxRxCounter(CAdapter* adapter);
int STPGetTxTransmitted(CAdapter* adapter, std::uint32_t* count);
int STPDBDCStopRx(CAdapter* adapter, int band);
int STPDBDCStopTx(CAdapter* adapter, int band);
int STPDBDCStartRXExt(CAdapter* adapter, int band, int rxPath, const std::uint8_t* stationMac);
int STPDBDCSetTXContent(CAdapter* adapter, int band, int frameControl, int duration, int sequenceId, int selector,
                        int txLength, int payloadLength, const std::uint8_t* address1, const std::uint8_t* address2,
                        const std::uint8_t* address3, const std::uint8_t* content);
int STPDBDCStartTX(CAdapter* adapter, int band, std::uint32_t count, int preamble, int rate, std::uint32_t power, int stbc,
                   int ldpc, int ibf, int ebf, int wlanId, int aifs, int shortGi, int txPath, int spatialStreams);
int STPDBDCContinuousTX(CAdapter* adapter, int band, int control, int antenna, int preamble, int systemBw,
                        int perPacketBw, std::uint32_t power, int primary, int channel, int rate, int cwMode);
int STPDBDCSetChannel(CAdapter* adapter, int band, int central0, int central1, int systemBw, int perPacketBw,
                      int primary, int reason, int channelBand, int setFrequency);
int STPSetBandMode(CAdapter* adapter, int type);
int STPGetBandMode(CAdapter* adapter, int* band);
int STPGetRxStatisticsAll(CAdapter* adapter, std::uint8_t* statistics288);
int STPMacBbpRegRead(CAdapter* adapter, std::uint32_t address, std::uint32_t* words, std::uint32_t byteLength);
int STPMacBbpRegReadOne(CAdapter* adapter, std::uint32_t address, std::uint32_t* value);
int STPMacBbpRegWrite(CAdapter* adapter, std::uint32_t address, std::uint32_t value);
int STPRfRegBulkRead(CAdapter* adapter, std::uint32_t address, std::uint32_t* words, std::uint32_t byteLength);
int STPRfRegBulkWrite(CAdapter* adapter, std::uint32_t address, std::uint32_t value, std::uint32_t length);
int GetWiFiSpectrumData(CAdapter* adapter, int selection, int iOrQ, std::uint32_t* sampleCount, std::uint32_t* words);
int STPSetWiFiSpectrum(CAdapter* adapter, int control, int trigger, int ringCapture, int triggerEvent, int captureNode,
                       int stopLength, int stopCycle, int bandwidth, int macTriggerEvent, int triggerBand);
int STPSetLogOnOff(CAdapter* adapter, int band, int type, int onOff, int bufferSize, void* engine, int reserved,
                   CAdapter::RxVectorWriter writer);

// The operations of the adapter itself.
int SetTestMode(CAdapter* adapter);
int SetNormalMode(CAdapter* adapter);
int SetIcapTestMode(CAdapter* adapter);
int GetMACAddr(CAdapter* adapter, std::uint8_t* address);
int ReadRegister(CAdapter* adapter, std::uint32_t address, std::uint32_t* value);
int WriteRegister(CAdapter* adapter, std::uint32_t address, std::uint32_t value);
int SetChannel(CAdapter* adapter, std::uint32_t frequency);
int SetBandWidth(CAdapter* adapter, std::uint32_t bandwidth);
int StopTest(CAdapter* adapter);
int SetGIMode(CAdapter* adapter, int mode);
int SetTempCompMode(CAdapter* adapter, int enable);
int EnableTempCompensation(CAdapter* adapter, int enable);
int StartRxTest(CAdapter* adapter);
int GetRxTestStatus(CAdapter* adapter, std::uint32_t* rxOk, std::uint32_t* crcError);
int StartTxTest(CAdapter* adapter, int gain, int rate, int preamble, int size, int count);
int GetTxTestStatus(CAdapter* adapter, std::uint32_t* sent, std::uint32_t* ok);
int StartLocalFrequecyTest(CAdapter* adapter, int gain);
int StartCarrierSuppressionTest(CAdapter* adapter, int gain, int rate);
int StartTrxIQCal(CAdapter* adapter);
int StartTSSICal(CAdapter* adapter);
int StartDPDcal(CAdapter* adapter, int gain);
int StartTriggerIcap(CAdapter* adapter);
int StartRDD(CAdapter* adapter);
int StartCHSwitchForICAP(CAdapter* adapter);
int StartCWTest(CAdapter* adapter, int gain, int rate, int preamble, int cwMode);
int StartCWTest_FennE1(CAdapter* adapter, int gain, int rate, int preamble, int cwMode);
int SetTrSwitchType(CAdapter* adapter, int value);
int SetRfSxMode(CAdapter* adapter, int value);
int SetPLLMode(CAdapter* adapter, int value);
int SetSlowClockMode(CAdapter* adapter, int value);
int SetADCMode(CAdapter* adapter, int value);
int SetMeasureMode(CAdapter* adapter, int value);
int SetVoltageCompMode(CAdapter* adapter, int value);
int SetDPDMode(CAdapter* adapter, int value);
int SetTSSIMode(CAdapter* adapter, int value);
int SetTxPwrGainCode(CAdapter* adapter, int value);
int SetTxPwrMode(CAdapter* adapter, int value);
int SetCh14FilterForJapan(CAdapter* adapter, int value);
int SetRxOkMatchRule(CAdapter* adapter, int value);
int SetChBandwidth(CAdapter* adapter, int value);
int SetDataBandwidth(CAdapter* adapter, int value);
int SetPrimarySetting(CAdapter* adapter, int value);
int SetEncodeMode(CAdapter* adapter, int value);
int SetJMode(CAdapter* adapter, int value);
int SetInternalCaptContent(CAdapter* adapter, int value);
int SetInternalCaptTriggerMode(CAdapter* adapter, int value);
int SetInternalCaptSize(CAdapter* adapter, int value);
int SetInternalCaptTriggerOffset(CAdapter* adapter, int value);
int SetModuleReversedValue(CAdapter* adapter, int value);
int GetIcapStartingAddr(CAdapter* adapter, std::uint32_t* address);
int GetIcapStoppingAddr(CAdapter* adapter, std::uint32_t* address);
int GetIcapWrapperAddr(CAdapter* adapter, std::uint32_t* address);
int GetRxRSSI(CAdapter* adapter, std::uint32_t* value);
int GetPhyRSSI(CAdapter* adapter, std::uint32_t* value);
int GetTSSICalStatus(CAdapter* adapter, std::uint32_t* status);
int GetTrxIQCalStatus(CAdapter* adapter, std::uint32_t* words, std::uint32_t length, std::uint32_t* written,
                      std::uint32_t* extra);
int GetDPDCalStatus(CAdapter* adapter, std::uint32_t* words, std::uint32_t length, std::uint32_t* written,
                    std::uint32_t* extra);
int GetRXVStatus(CAdapter* adapter, std::uint32_t* words, std::uint32_t length, std::uint32_t* written,
                 std::uint32_t* extra);
int GetRXStatisticsStatus(CAdapter* adapter, std::uint32_t* words, std::uint32_t length, std::uint32_t* written,
                          std::uint32_t* extra);
int GetMeasureStatus(CAdapter* adapter, std::uint32_t* words, std::uint32_t length, std::uint32_t* written,
                     std::uint32_t* extra);
int GetThermoSensorStatus(CAdapter* adapter, std::int32_t* low, std::int32_t* high);
int GetVoltageSensorStatus(CAdapter* adapter, std::int32_t* low, std::int32_t* high);
int GetPowerDetectorStatus(CAdapter* adapter, std::int32_t* low, std::int32_t* high);
int ReadEEPRom16(CAdapter* adapter, std::uint32_t offset, std::uint16_t* value);
int WriteEEPRom16(CAdapter* adapter, std::uint32_t offset, std::uint16_t value);
int SetDPDCalStatus(CAdapter* adapter, const std::uint32_t* words, std::uint32_t byteCount, std::uint32_t* done);
int ReadEfuse32(CAdapter* adapter, std::uint32_t address, std::uint32_t* value);
int WriteEfuse32(CAdapter* adapter, std::uint32_t address, std::uint32_t value);
int SetMacAddress(CAdapter* adapter, const std::uint8_t* address);
int SetTA(CAdapter* adapter, const std::uint8_t* address);

}  // namespace ctp
