#include "wlan/ctp/CtpGlobalAdapter.h"

#include "wlan/ctp/CtpToolApi.h"
#include "wlan/ctp/CtpTrace.h"

#include <cstring>
#include <mutex>

namespace {

std::recursive_mutex g_adapterLock;
CAdapter* g_pAdapter = nullptr;
int g_iOpenResult = -3;

}  // namespace

#define CTP_GA_LOCK std::lock_guard<std::recursive_mutex> gaLock(g_adapterLock);

CAdapter* GA_CurrentAdapter()
{
    CTP_GA_LOCK
    return g_pAdapter;
}

int GA_STPOpenAdapter()
{
    CTP_GA_LOCK
    CtpTrace("start RF Tool ");
    if (g_pAdapter) {
        // The port is held by the open adapter: a second open answers with its result.
        CtpTrace("Adapter already opened\n");
        return g_iOpenResult;
    }
    ctp::Initialize(&g_pAdapter);
    g_iOpenResult = ctp::STPOpenAdapter(g_pAdapter);
    return g_iOpenResult;
}

int GA_STPCloseAdapter()
{
    CTP_GA_LOCK
    ctp::STPCloseAdapter(g_pAdapter);
    const int result = ctp::Destroy(g_pAdapter);
    g_pAdapter = nullptr;
    g_iOpenResult = -3;
    return result;
}

int GA_STPCheckefuseModeType(int* value)
{
    CTP_GA_LOCK
    return ctp::STPCheckefuseModeType(g_pAdapter, value);
}

int GA_STPCheckefuseeNativModeType(int* value)
{
    CTP_GA_LOCK
    return ctp::STPCheckefuseeNativModeType(g_pAdapter, value);
}

int GA_STPDBDCContinuousTX(int band, int control, int antenna, int preamble, int systemBw, int perPacketBw,
                           std::uint32_t power, int primary, int channel, int rate, int cwMode)
{
    CTP_GA_LOCK
    return ctp::STPDBDCContinuousTX(g_pAdapter, band, control, antenna, preamble, systemBw, perPacketBw, power, primary,
                                    channel, rate, cwMode);
}

int GA_STPDBDCSetChannel(int band, int central0, int central1, int systemBw, int perPacketBw, int primary, int,
                         int channelBand, int setFrequency)
{
    CTP_GA_LOCK
    return ctp::STPDBDCSetChannel(g_pAdapter, band, central0, central1, systemBw, perPacketBw, primary, 0, channelBand,
                                  setFrequency);
}

int GA_STPDBDCSetTXContent(int band, int frameControl, int duration, int sequenceId, int selector, int txLength,
                           int payloadLength, const std::uint8_t* address1, const std::uint8_t* address2,
                           const std::uint8_t* address3, const std::uint8_t* content)
{
    CTP_GA_LOCK
    return ctp::STPDBDCSetTXContent(g_pAdapter, band, frameControl, duration, sequenceId, selector, txLength,
                                    payloadLength, address1, address2, address3, content);
}

int GA_STPDBDCStartRXExt(int band, int rxPath, const std::uint8_t* stationMac, int, int, int)
{
    CTP_GA_LOCK
    return ctp::STPDBDCStartRXExt(g_pAdapter, band, rxPath, stationMac);
}

int GA_STPDBDCStartTX(int band, std::uint32_t count, int preamble, int rate, std::uint32_t power, int stbc, int ldpc,
                      int ibf, int ebf, int wlanId, int aifs, int shortGi, int txPath, int spatialStreams)
{
    CTP_GA_LOCK
    return ctp::STPDBDCStartTX(g_pAdapter, band, count, preamble, rate, power, stbc, ldpc, ibf, ebf, wlanId, aifs,
                               shortGi, txPath, spatialStreams);
}

int GA_STPDBDCStopRx(int band)
{
    CTP_GA_LOCK
    return ctp::STPDBDCStopRx(g_pAdapter, band);
}

int GA_STPDBDCStopTx(int band, int, int, int)
{
    CTP_GA_LOCK
    return ctp::STPDBDCStopTx(g_pAdapter, band);
}

int GA_STPGetBandMode(int* band, int)
{
    CTP_GA_LOCK
    return ctp::STPGetBandMode(g_pAdapter, band);
}

int GA_STPGetChipID()
{
    CTP_GA_LOCK
    return ctp::STPGetChipID(g_pAdapter);
}

int GA_STPGetFreeEfuseBlock(std::uint8_t* value)
{
    CTP_GA_LOCK
    return ctp::STPGetFreeEfuseBlock(g_pAdapter, value);
}

int GA_STPGetRxStatisticsAll(std::uint8_t* buffer)
{
    CTP_GA_LOCK
    if (buffer)
        std::memset(buffer, 0, 1084);
    return ctp::STPGetRxStatisticsAll(g_pAdapter, buffer);
}

int GA_STPGetTxTransmitted(std::uint32_t* count)
{
    CTP_GA_LOCK
    std::uint32_t value = 0;
    const int result = ctp::STPGetTxTransmitted(g_pAdapter, &value);
    if (count)
        *count = value;
    return result;
}

int GA_GetWiFiSpectrumData(int selection, int iOrQ, std::uint32_t* sampleCount, std::uint32_t* words, int, int, int)
{
    CTP_GA_LOCK
    return ctp::GetWiFiSpectrumData(g_pAdapter, selection, iOrQ, sampleCount, words);
}

int GA_STPGeteFuseSettings(std::uint8_t* record)
{
    CTP_GA_LOCK
    return ctp::STPGeteFuseSettings(g_pAdapter, reinterpret_cast<ctp::SEfuseSettings*>(record));
}

int GA_STPMacBbpRegRead(std::uint32_t address, std::uint32_t* words, std::uint32_t byteLength)
{
    CTP_GA_LOCK
    return ctp::STPMacBbpRegRead(g_pAdapter, address, words, byteLength);
}

int GA_STPMacBbpRegWrite(std::uint32_t address, std::uint32_t value)
{
    CTP_GA_LOCK
    return ctp::STPMacBbpRegWrite(g_pAdapter, address, value);
}

int GA_STPReadEEPROM(std::uint32_t offset, std::uint32_t length, std::uint16_t* words)
{
    CTP_GA_LOCK
    return ctp::STPReadEEPROM(g_pAdapter, std::uint16_t(offset), std::uint16_t(length), words);
}

int GA_STPResetTxRxCounter()
{
    CTP_GA_LOCK
    return ctp::STPResetTxRxCounter(g_pAdapter);
}

int GA_STPRfRegBulkRead(int, std::uint32_t address, std::uint32_t* words, std::uint32_t byteLength)
{
    CTP_GA_LOCK
    return ctp::STPRfRegBulkRead(g_pAdapter, address, words, byteLength);
}

int GA_STPRfRegBulkWrite(int, std::uint32_t address, std::uint32_t value, std::uint32_t length)
{
    CTP_GA_LOCK
    return ctp::STPRfRegBulkWrite(g_pAdapter, address, value, length);
}

int GA_STPSetBandMode(int type, int, int, int)
{
    CTP_GA_LOCK
    return ctp::STPSetBandMode(g_pAdapter, type);
}

int GA_STPSetLogOnOff(int band, int type, int onOff, int bufferSize, void* engine, int reserved,
                      CAdapter::RxVectorWriter writer)
{
    CTP_GA_LOCK
    return ctp::STPSetLogOnOff(g_pAdapter, band, type, onOff, bufferSize, engine, reserved, writer);
}

int GA_STPSetTestMode(int mode)
{
    CTP_GA_LOCK
    return ctp::STPSetTestMode(g_pAdapter, mode);
}

int GA_STPSetTxPowerExtV2(std::uint32_t power, int band, int channel1, int channelBand1, int channel2, int channelBand2,
                          int wfSelect)
{
    CTP_GA_LOCK
    return ctp::STPSetTxPowerExtV2(g_pAdapter, power, band, channel1, channelBand1, channel2, channelBand2, wfSelect);
}

int GA_STPSetWiFiSpectrum(int control, int trigger, int ringCapture, int triggerEvent, int captureNode, int stopLength,
                          int stopCycle, int bandwidth, void*, void*, void*, void*, void*, void*, int macTriggerEvent,
                          int, int triggerBand)
{
    CTP_GA_LOCK
    return ctp::STPSetWiFiSpectrum(g_pAdapter, control, trigger, ringCapture, triggerEvent, captureNode, stopLength,
                                   stopCycle, bandwidth, macTriggerEvent, triggerBand);
}
