#pragma once

#include "wlan/ctp/CAdapter.h"

#include <cstdint>

// The global-adapter functions: the engine's entry points for device type 5 (serial OID
// adapter). They keep one process-wide adapter, opened by GA_STPOpenAdapter and closed by
// GA_STPCloseAdapter, and forward to the tool API with it; before the open and after the close
// they return -3. One mutex guards the adapter and every call that uses it, so a close waits for
// a running call and never frees what it uses.

int GA_STPOpenAdapter();
int GA_STPCloseAdapter();
int GA_STPCheckefuseModeType(int* value);
int GA_STPCheckefuseeNativModeType(int* value);
int GA_STPDBDCContinuousTX(int band, int control, int antenna, int preamble, int systemBw, int perPacketBw,
                           std::uint32_t power, int primary, int channel, int rate, int cwMode);
int GA_STPDBDCSetChannel(int band, int central0, int central1, int systemBw, int perPacketBw, int primary, int reason,
                         int channelBand, int setFrequency);
int GA_STPDBDCSetTXContent(int band, int frameControl, int duration, int sequenceId, int selector, int txLength,
                           int payloadLength, const std::uint8_t* address1, const std::uint8_t* address2,
                           const std::uint8_t* address3, const std::uint8_t* content);
int GA_STPDBDCStartRXExt(int band, int rxPath, const std::uint8_t* stationMac, int, int, int);
int GA_STPDBDCStartTX(int band, std::uint32_t count, int preamble, int rate, std::uint32_t power, int stbc, int ldpc,
                      int ibf, int ebf, int wlanId, int aifs, int shortGi, int txPath, int spatialStreams);
int GA_STPDBDCStopRx(int band);
int GA_STPDBDCStopTx(int band, int, int, int);
int GA_STPGetBandMode(int* band, int);
int GA_STPGetChipID();
int GA_STPGetFreeEfuseBlock(std::uint8_t* value);
// Zeroes 1084 bytes of the buffer first, then reads the 288 statistics bytes into it.
int GA_STPGetRxStatisticsAll(std::uint8_t* buffer1084);
int GA_STPGetTxTransmitted(std::uint32_t* count);
int GA_GetWiFiSpectrumData(int selection, int iOrQ, std::uint32_t* sampleCount, std::uint32_t* words, int, int, int);
int GA_STPGeteFuseSettings(std::uint8_t* record10);
int GA_STPMacBbpRegRead(std::uint32_t address, std::uint32_t* words, std::uint32_t byteLength);
int GA_STPMacBbpRegWrite(std::uint32_t address, std::uint32_t value);
int GA_STPReadEEPROM(std::uint32_t offset, std::uint32_t length, std::uint16_t* words);
int GA_STPResetTxRxCounter();
int GA_STPRfRegBulkRead(int wfSelect, std::uint32_t address, std::uint32_t* words, std::uint32_t byteLength);
int GA_STPRfRegBulkWrite(int wfSelect, std::uint32_t address, std::uint32_t value, std::uint32_t length);
int GA_STPSetBandMode(int type, int, int, int);
int GA_STPSetLogOnOff(int band, int type, int onOff, int bufferSize, void* engine, int reserved,
                      CAdapter::RxVectorWriter writer);
int GA_STPSetTestMode(int mode);
int GA_STPSetTxPowerExtV2(std::uint32_t power, int band, int channel1, int channelBand1, int channel2, int channelBand2,
                          int wfSelect);
int GA_STPSetWiFiSpectrum(int control, int trigger, int ringCapture, int triggerEvent, int captureNode, int stopLength,
                          int stopCycle, int bandwidth, void*, void*, void*, void*, void*, void*, int macTriggerEvent,
                          int, int triggerBand);

// The open adapter (null when none); for the stack's own tests.
CAdapter* GA_CurrentAdapter();
