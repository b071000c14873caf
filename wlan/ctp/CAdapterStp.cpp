// The command wrappers of CAdapter: the sequences through which the engine drives a serial
// adapter, and the channel-to-frequency conversion they use.
#include "wlan/ctp/CAdapter.h"

#include "QuilByteOrder.h"
#include "wlan/ctp/COID.h"
#include "wlan/ctp/CtpTrace.h"

#include <chrono>
#include <cstring>
#include <thread>

int g_DualBandMode = 0;

namespace {

constexpr std::uint32_t kStpRfRegisterBase = 0x99990000;

}  // namespace

std::uint32_t CAdapter::nicChannelNum2Freq(std::uint32_t channel)
{
    if (channel >= 1 && channel <= 13)
        return 2407000 + 5000 * channel;
    if (channel == 14)
        return 2484000;
    if (channel == 133)
        return 3665000;
    if (channel == 137)
        return 3685000;
    if (channel >= 34 && channel <= 181)
        return 5000000 + 5000 * channel;
    if (channel >= 183 && channel <= 196)
        return 4000000 + 5000 * channel;
    return 0;
}

std::uint32_t CAdapter::nicFreq2ChannelNum(std::uint32_t frequency)
{
    const auto listed = [](std::uint32_t ch) {
        if ((ch >= 1 && ch <= 14) || ch == 133 || ch == 137 || (ch >= 183 && ch <= 189) || ch == 192 || ch == 196)
            return true;
        if (ch >= 34 && ch <= 60)
            return ch % 2 == 0;
        if (ch == 64)
            return true;
        if (ch >= 100 && ch <= 140)
            return ch % 4 == 0;
        if (ch >= 149 && ch <= 169)
            return (ch - 149) % 4 == 0;
        if (ch >= 171 && ch <= 181)
            return ch % 2 == 1;
        return false;
    };
    for (std::uint32_t ch = 1; ch <= 196; ++ch)
        if (listed(ch) && nicChannelNum2Freq(ch) == frequency)
            return ch;
    return 0;
}

int CAdapter::BandwidthCode(int bandwidth)
{
    static const int kCodes[7] = {0, 1, 2, 6, 5, 3, 4};
    return bandwidth >= 0 && bandwidth <= 6 ? kCodes[bandwidth] : -1;
}

int CAdapter::STPOpenAdapter()
{
    CtpTrace("STPOpenAdapter \n");
    return SetTestMode();
}

int CAdapter::STPCloseAdapter()
{
    CtpTrace("STPCloseAdapter \n");
    return SetNormalMode();
}

int CAdapter::STPSetTestMode(int mode)
{
    CtpTrace("STPSetTestMode Mode %d\n", mode);
    CtpDebug("CAdapter::STPSetTestMode");
    return SetOID(kOidIcapTestMode, nullptr, 0);
}

int CAdapter::STPATESetBand(int band)
{
    CtpTrace("STPATESetBand i4Band = %d\n", band);
    return SetATParam(90, std::uint32_t(band));
}

int CAdapter::STPSetDBDCBandIndex(int index)
{
    CtpTrace("STPSetDBDCBandIndex idx= %d\n", index);
    return SetATParam(104, std::uint32_t(index));
}

int CAdapter::STPSetChannel(int second, std::uint32_t frequency)
{
    CtpTrace("STPSetChannel Channel = %d\n", int(nicFreq2ChannelNum(frequency)));
    return SetATParam(18 | (second ? (1u << 16) : 0), frequency);
}

int CAdapter::STPSetSystemBW(int bandwidth)
{
    const int code = BandwidthCode(bandwidth);
    if (code < 0)
        return -4;
    CtpTrace("STPSetSystemBW CBW = %d\n", code);
    return SetATParam(71, std::uint32_t(code));
}

int CAdapter::STPSetPerPacketBW(int bandwidth)
{
    const int code = BandwidthCode(bandwidth);
    if (code < 0)
        return -4;
    CtpTrace("STPSetPerPacketBW DBW = %d\n", code);
    return SetATParam(72, std::uint32_t(code));
}

int CAdapter::STPSetPrimaryBW(int selection)
{
    CtpTrace("STPSetPrimaryBW Primary BW = %d\n", selection);
    return SetATParam(73, std::uint32_t(selection));
}

int CAdapter::STPSetPreamble(int preamble)
{
    if (preamble < 0 || preamble > 4)
        return -4;
    CtpTrace("STPSetPreamble Preamble = %d\n", preamble);
    return SetATParam(4, std::uint32_t(preamble));
}

int CAdapter::STPSetTxIPG(int gap)
{
    if (gap < 19 || gap > 2314)
        return -4;
    CtpTrace("STPSetTxIPG \n");
    return SetATParam(8, std::uint32_t(gap));
}

int CAdapter::STPSetTxPowerExt(std::uint32_t power)
{
    if (power >= 64) {
        power += 128;
        CtpTrace("STPSetTxPowerExt Power =0x%02x\n", power);
    }
    return SetATParam(2, power);
}

int CAdapter::STPSetTxPowerExtV2(std::uint32_t power, int band, int channel1, int channelBand1, int channel2,
                                 int channelBand2, int wfSelect)
{
    CtpTrace("STPSetTxPowerExtV2 TxPower|Band|Channel1|ChannelBand1|Channel2|ChannelBand2|WFSelect "
             "%d|%d|%d|%d|%d|%d|%d\n",
             int(power), band, channel1, channelBand1, channel2, channelBand2, wfSelect);
    return SetATParam(2, power);
}

int CAdapter::STPSetTxPayLoad(int selector, std::uint8_t content)
{
    CtpTrace("STPSetTxPayLoad %d %d\n", selector, content);
    return SetATParam(103, std::uint32_t(content) | (std::uint32_t(selector) << 16));
}

int CAdapter::STPSetFreqOffset(int offset)
{
    CtpTrace("STPSetFreqOffset FreqOffset = %d\n", offset);
    return SetATParam(107, std::uint32_t(offset));
}

int CAdapter::STPStartTx(std::uint32_t count, std::uint16_t length)
{
    CtpTrace("STPStartTx \n");
    return SetATParam(6, length) || SetATParam(7, count) || SetATParam(1, 1) ? -1 : 0;
}

int CAdapter::STPStopTx()
{
    return SetATParam(1, 0);
}

int CAdapter::STPStartRx()
{
    CtpTrace("STPStartRx \n");
    return SetATParam(1, 2);
}

int CAdapter::STPStopRx()
{
    CtpTrace("STPStopRx \n");
    return SetATParam(1, 0);
}

int CAdapter::STPResetTxRxCounter()
{
    CtpTrace("STPResetTxRxCounter\n");
    return SetATParam(91, 0);
}

int CAdapter::STPGetTxTransmitted(std::uint32_t* count)
{
    if (!count)
        return -3;
    if (GetATParam(32, count) != 0)
        return -1;
    CtpTrace("*CAdapter TxTransmittedCounter: %d", int(*count));
    return 0;
}

int CAdapter::STPDBDCStopRx(int band)
{
    CtpTrace("STPDBDCStopRx\n");
    return STPSetDBDCBandIndex(band) || SetATParam(1, 0) ? -1 : 0;
}

int CAdapter::STPDBDCStopTx(int band)
{
    CtpTrace("STPDBDCStopTx\n");
    return STPSetDBDCBandIndex(band) || SetATParam(1, 0) ? -1 : 0;
}

int CAdapter::STPDBDCStartRX(int band, int rxPath, const std::uint8_t*)
{
    CtpTrace("STPDBDCStartRX Band = %d\n", band);
    if (STPSetDBDCBandIndex(band) != 0)
        return -1;
    if (SetATParam(106, std::uint32_t(band) | (std::uint32_t(rxPath) << 16)) != 0)
        return -1;
    return SetATParam(1, 2);
}

int CAdapter::STPDBDCSetTXContent(int band, int frameControl, int duration, int sequenceId, int selector, int txLength,
                                  int payloadLength, const std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
                                  const std::uint8_t* content)
{
    const std::uint8_t first = content ? content[0] : 0;
    CtpTrace("STPDBDCSetTXContent Band=%d|FC=%d|Dur=%d|SeqID=%d|RepeatRandomNormal=%d|TxLength=%d|PayloadLen=%d|pacontent=%d\n",
             band, frameControl, duration, sequenceId, selector, txLength, payloadLength, first);
    if (STPSetDBDCBandIndex(band) != 0 || SetATParam(6, std::uint32_t(txLength)) != 0)
        return -1;
    return STPSetTxPayLoad(selector, first) == 0 ? 0 : -1;
}

int CAdapter::AdjustPreambleRate(int& preamble, int& rate)
{
    if (preamble == 1) {
        preamble = 0;
        rate += 4;
    } else if (preamble == 0 && (rate == 9 || rate == 10 || rate == 11)) {
        preamble = 1;
    }
    if (STPSetPreamble(preamble) != 0)
        return -1;
    if (preamble == 1) {
        if (rate == 9)
            rate = 1;
        else if (rate == 10)
            rate = 2;
        else if (rate == 11)
            rate = 3;
    } else if (preamble >= 2 && preamble <= 4) {
        rate = int(std::uint32_t(rate) | 0x80000000u);
    }
    return 0;
}

int CAdapter::STPDBDCStartTX(int band, std::uint32_t count, int preamble, int rate, std::uint32_t power, int stbc,
                             int ldpc, int ibf, int ebf, int, int aifs, int shortGi, int txPath, int spatialStreams)
{
    if (STPSetDBDCBandIndex(band) != 0 || AdjustPreambleRate(preamble, rate) != 0)
        return -1;
    if (SetATParam(7, count) || SetATParam(3, std::uint32_t(rate)) || STPSetTxPowerExt(power) ||
        SetATParam(17, std::uint32_t(stbc)) || SetATParam(74, std::uint32_t(ldpc)) ||
        SetATParam(126, std::uint32_t(ibf)) || SetATParam(127, std::uint32_t(ebf)) ||
        SetATParam(8, std::uint32_t(aifs)) || SetATParam(16, std::uint32_t(shortGi)) ||
        SetATParam(114, std::uint32_t(spatialStreams)) || SetATParam(113, std::uint32_t(txPath)) || SetATParam(1, 1))
        return -1;
    return 0;
}

int CAdapter::STPDBDCContinuousTX(int band, int control, int antenna, int preamble, int systemBw, int perPacketBw,
                                  std::uint32_t power, int primary, int channel, int rate, int cwMode)
{
    CtpTrace("STPDBDCContinuousTX\n");
    if (STPSetDBDCBandIndex(band) != 0)
        return -1;
    if (control == 0)
        return SetATParam(1, 0);
    if (STPSetChannel(0, nicChannelNum2Freq(std::uint32_t(channel))) || STPSetPrimaryBW(primary) ||
        AdjustPreambleRate(preamble, rate) || SetATParam(3, std::uint32_t(rate)) || STPSetSystemBW(systemBw) ||
        STPSetPerPacketBW(perPacketBw) || STPSetTxPowerExt(power) || SetATParam(6, 50) || SetATParam(7, 500) ||
        SetATParam(1, 1))
        return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (SetATParam(1, 0) || SetATParam(65, std::uint32_t(cwMode)) || SetATParam(115, std::uint32_t(antenna)) ||
        SetATParam(1, 10))
        return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5200));
    return 0;
}

int CAdapter::STPDBDCSetChannel(int band, int central0, int central1, int systemBw, int perPacketBw, int primary,
                                int reason, int channelBand, int setFrequency)
{
    CtpTrace("STPDBDCSetChannel Band_idx|Central_ch0|Central_ch1|Sys_bw|Perpkt_bw|Pri_sel|Reason|u4Ch_band|u4SetFreq= "
             "%d|%d|%d|%d|%d|%d|%d|%d|%d\n",
             band, central0, central1, systemBw, perPacketBw, primary, reason, channelBand, setFrequency);
    if (central0 == central1 && systemBw == 6 && perPacketBw == 6)
        CtpTrace("Wrong Setting for POR Cal\n");
    if (STPSetDBDCBandIndex(band) != 0)
        return -1;
    std::uint32_t frequency;
    if (channelBand == 1 && central0 >= 7 && central0 <= 16)
        frequency = 5000000 + 5000 * std::uint32_t(central0);
    else if (channelBand == 1 && central0 == 6)
        frequency = 5032000;
    else
        frequency = nicChannelNum2Freq(std::uint32_t(central0));
    CtpTrace("nicChannelNum2Freq %d\n", int(frequency));
    if (STPSetChannel(0, frequency) != 0)
        return -1;
    if (systemBw == 6 && STPSetChannel(1, nicChannelNum2Freq(std::uint32_t(central1))) != 0)
        return -1;
    if (const int result = STPSetSystemBW(systemBw); result != 0)
        return result;
    if (systemBw == 6 && perPacketBw == 6)
        perPacketBw = 5;
    if (const int result = STPSetPerPacketBW(perPacketBw); result != 0)
        return result;
    return STPSetPrimaryBW(primary);
}

int CAdapter::STPSetBandMode(int type)
{
    CtpTrace("STPSetBandMode\n");
    if (type == 2)
        g_DualBandMode = 1;
    else if (type == 1)
        g_DualBandMode = 0;
    return 0;
}

int CAdapter::STPGetBandMode(int* band)
{
    CtpTrace("STPGetBandMode\n");
    if (!band)
        return -3;
    const int asked = *band;
    *band = 0;
    if (SetATParam(110, g_DualBandMode ? 1 : 0) != 0)
        return -1;
    const int result = asked == 0 ? 3 : (g_DualBandMode ? 3 : 0);
    *band = result;
    return result;
}

int CAdapter::STPGetChipID()
{
    CtpTrace("STPGetChipID\n");
    std::uint32_t chipId = 0;
    if (!m_pOID || !m_pOID->GetChipID(&chipId, m_deviceName))
        return 0;
    return int(chipId);
}

int CAdapter::STPGetRxStatisticsAll(std::uint8_t* statistics)
{
    CtpDebug("CAdapter::STPGetRxStatisticsAll");
    if (!statistics) {
        CtpTrace("Error!:NULL pointer");
        return -3;
    }
    std::uint8_t input[8] = {};
    quilbytes::StoreLe32(input + 4, 72);
    static thread_local std::uint8_t reply[8192];
    std::memset(reply, 0, sizeof reply);
    std::uint32_t written = 0;
    if (!m_pOID || !m_pOID->QueryOIDRxStat(this, kOidRxStatus, input, 8, &written, reply, sizeof reply))
        return -1;
    std::memcpy(statistics, reply + 8, 288);
    CtpTrace("STPGetRxStatisticsAll: read bytes(%d)", int(written));
    return 0;
}

int CAdapter::STPMACBbpRegBulkRead(std::uint32_t address, std::uint32_t* words, std::uint32_t byteLength)
{
    CtpTrace("STPMACBbpRegBulkRead\n");
    if (!words)
        return -3;
    for (std::uint32_t i = 0; i < byteLength / 4; ++i)
        if (ReadRegister(address + 4 * i, &words[i]) != 0)
            return -1;
    return 0;
}

int CAdapter::STPRfRegBulkRead(std::uint32_t address, std::uint32_t* words, std::uint32_t byteLength)
{
    CtpTrace("STPRfRegBulkRead\n");
    if (!words)
        return -3;
    for (std::uint32_t i = 0; i < byteLength / 4; ++i)
        if (ReadRegister((kStpRfRegisterBase + 4 * i) | address, &words[i]) != 0)
            return -1;
    return 0;
}

int CAdapter::STPRfRegBulkWrite(std::uint32_t address, const std::uint32_t* value, std::uint32_t)
{
    CtpTrace("STPRfRegBulkWrite\n");
    if (!value)
        return -3;
    return WriteRegister(kStpRfRegisterBase | address, *value);
}

int CAdapter::GetWiFiSpectrumData(int selection, int iOrQ, std::uint32_t* sampleCount, std::uint32_t* words)
{
    CtpTrace("GetWiFiSpectrumData WiFiSelect|IorQ %d|%d\n", selection, iOrQ);
    if (!sampleCount || !words)
        return -3;
    std::uint8_t record[560] = {};
    if (GetATParamiCapData(17, record) != 0) {
        CtpTrace("GetATParamiCapData return fail");
        return -1;
    }
    CtpTrace("SampleCount:%d", int(quilbytes::LoadLe32(record + 20)));
    const std::uint32_t length = quilbytes::LoadLe32(record + 12);
    CtpTrace("DataLength:%d", int(length));
    *sampleCount = quilbytes::LoadLe32(record + 20);
    CtpTrace("IQNumberCount:%d", int(*sampleCount));
    const std::uint32_t count = length < 128 ? length : 128;
    for (std::uint32_t i = 0; i < count; ++i)
        words[i] = quilbytes::LoadLe32(record + 48 + 4 * i);
    for (std::uint32_t i = 0; i + 1 < count; i += 2)
        CtpTrace("I[%d]:%d , Q[%d]:%d", int(i / 2), int(words[i]), int(i / 2), int(words[i + 1]));
    return 0;
}

int CAdapter::STPSetWiFiSpectrum(int control, int trigger, int ringCapture, int triggerEvent, int captureNode,
                                 int stopLength, int stopCycle, int bandwidth, int macTriggerEvent, int triggerBand)
{
    CtpTrace("STPSetWiFiSpectrum Control|Trigger|RingCapEn|TriggrtEvt|CaptureNode|CaptureStopLen|CaptureStopCycle|BW|"
             "MacTriggerEvt|TriggerBand %d|%d|%d|%d|%d|%d|%d|%d|%d|%d\n",
             control, trigger, ringCapture, triggerEvent, captureNode, stopLength, stopCycle, bandwidth, macTriggerEvent,
             triggerBand);
    static thread_local std::uint8_t record[4100];
    std::memset(record, 0, sizeof record);
    const int words[14] = {0, trigger, ringCapture, triggerEvent, captureNode, stopLength, stopCycle, macTriggerEvent,
                           0, 0, triggerBand, bandwidth, 0, 1};
    for (int i = 0; i < 14; ++i)
        quilbytes::StoreLe32(record + 4 * i, std::uint32_t(words[i]));
    if (control == 1)
        return SetATParamiCap(11, record) == 0 ? 0 : -1;
    if (control == 2)
        return GetATParamiCapStatus(12) == 0 ? 0 : -1;
    return 0;
}

int CAdapter::STPSetLogOnOff(int band, int type, int onOff, int bufferSize, void* engine, int reserved,
                             RxVectorWriter writer)
{
    CtpTrace("STPSetLogOnOff Band|Type|OnOff|BufferSize|ULMAX|Reserved1 %d|%d|%d|%d|%d|%d\n", band, type, onOff,
             bufferSize, int(reinterpret_cast<std::uintptr_t>(engine)), reserved);
    if (GetATParamRXVDump(36, 40) != 0)
        return -1;
    CtpTrace("STPSetLogOnOff pRXVCount %d\n", int(g_RXVCount));
    std::uint32_t vector[9] = {};
    int i = 0;
    const std::uint32_t count = g_RXVCount;
    for (std::uint32_t j = 0; j < count; ++j) {
        if (GetATParamRXVDump(40, 4 * j) != 0)
            return -1;
        CtpTrace("STPSetLogOnOff %d pRXVData %d\n", int(j), int(g_RXVData));
        vector[i] = g_RXVData;
        if (i == 8) {
            if (writer)
                writer(engine, vector);
            i = 0;
        } else {
            ++i;
        }
    }
    return 0;
}
