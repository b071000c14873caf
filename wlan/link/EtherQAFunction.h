#pragma once

#include "wlan/platform/CZvbNamedMutex.h"

#include <cstdint>
#include <string>

class ULMAX;

// The engine's QA command object: it builds QA command packets in its request frame and sends
// them by the driver path (a driver handle was given, or the adapter is a network adapter) or the
// raw Ethernet path. The raw path's far end does not exist here: the raw transmitter frames the
// request and sends nothing, the raw receiver reports -1 with a cleared reply. Raw exchanges
// hold the named mutex "HW_CR", whichever thread runs them.
class EtherQAFunction
{
public:
    static constexpr int kFrameSize = 6170;     // Ethernet header, QA header and 6144 payload bytes
    static constexpr int kMaxFramePayload = 6144;
    static constexpr int kStageSize = 4096;     // staging areas and the driver packet's payload
    static constexpr int kDriverPacketSize = 4108;
    static constexpr int kEtherHeader = 14;

    explicit EtherQAFunction(ULMAX* engine);

    void InitEnv();
    int GetOpenStatus() const { return m_iOpenStatus; }
    void SetOpenStatus(int status) { m_iOpenStatus = status; }
    void SetATEMode(int mode);
    void SetDeviceHandle(std::intptr_t handle);
    void SetCmdDestMacAddr(const unsigned char* mac);
    int GetRespStatus();
    int GetFcsErrCount() const { return m_FcsErrTotal; }
    // "HW_CR": held around each exchange with the device, by this object and by the device
    // back-end's driver calls, so the host's thread and the calibration worker never interleave.
    CZvbNamedMutex& HwMutex() { return m_hMutex; }

    int SendCMDBufferToDriver();
    // The driver packet in RaSendPacket to the driver (or the network adapter); its reply into
    // RaRecvPacket.
    int SendUnifiedSWFWCMDPacket();
    int SendPacket();
    int SendAPSOCCmdToDevice(int cmdId, const void* payload, int length);
    int SendAPSOCCmdToLib(int cmdId, const void* payload, int length, void* out, int* outLength);
    int SendCmdAll4Byte(int cmdId, const void* words, int* length, int rawTail);
    int StageWords(std::uint8_t offset, const void* words, int* count);
    int SendUICmdOut(int cmdId, const void* payload, int length, void* reply, int* replyCapacity);
    int QA_KorvTxBfProfileTagWrite(int tagIndex, const void* payload, int* length);
    int QA_KorvTxBfProfileTagRead(const void* profileIndex, int* length, void* reply, int* replyLength);
    void GetContendBuffer(void* out, int* capacity);

    int QA_OpenAdapter();
    int QA_CloseAdapter();

    // Test-control commands.
    int QA_StartTx(unsigned packetCount, unsigned packetSize);
    int QA_StartTxExt(const void* txRecord72);
    int QA_StartContiTx();
    int QA_StartTxCarrier();
    int QA_StartRx();
    int QA_StopTx();
    int QA_StopContiTx();
    int QA_StopTxCarrier();
    int QA_StopRx();
    int QA_SetTxPath(int path);
    int QA_SetRxPath(int path);
    int QA_SetTxIPG(int ipg);
    int QA_SetTxPower0(int power);
    int QA_SetTxPower1(int power);
    int QA_SetTxPowerEval();
    int QA_SetChannel(int channel);
    int QA_SetPreamble(int preamble);
    int QA_SetRate(int rate);
    int QA_SetNss(int nss);
    int QA_SetSystemBW(int bw);
    int QA_SetPerPktBW(int bw);
    int QA_SetPrimaryBW(int position);
    int QA_SetFreqOffset(int offset);
    int QA_SetAutoResponder(int on);
    int QA_SetTssiOnOff(int on);
    int QA_SetRxHightLowTemperatureCompersation(int value);
    int QA_SetSideBandOption(int option);
    int QA_StartContinuesTXTest(int modulation, int bw, int primaryChannel, int rate, int wfSelect);
    int QA_SetSTBC(int enable);
    int QA_SetShortGI(int enable);
    int QA_SetDPD(int onOff, int wfSelect);
    int QA_SetTssiOnOffExt(int onOff, int wfSelect);
    int QA_ContinuesTXTone(int type);
    int QA_StopContinuesTXTone();
    int QA_SetLDPC(int enable);
    int QA_TMRSetting(int setting);
    int QA_SetTXTonePower(int value0, int value1);
    int QA_SecuritySettingExt(const unsigned char* keyRecord);
    int QA_SetTxPacketTime(int slotTime, int sifsTime);
    int QA_SetPowerOnOff(int onOff, int value1, int value2);
    int QA_SetRUSettings(int band, int seg0Count, int seg1Count, const void* seg0, const int* seg0Length,
                         const void* seg1, const int* seg1Length);
    int DBDCStartRX(int band, const unsigned char* mac);
    int DBDCStopRX(int band);

    // Register, EEPROM and eFuse commands.
    int QA_MacBbpRegRead(unsigned offset, unsigned* value);
    int QA_MacBbpRegWrite(unsigned offset, unsigned value);
    int QA_GPIORegRead(unsigned offset, unsigned* value);
    int QA_GPIORegWrite(unsigned offset, unsigned value);
    int QA_CA53RegRead(unsigned offset, unsigned* value);
    int QA_CA53RegWrite(unsigned offset, unsigned value);
    int QA_MacBbpRegBulkRead(unsigned offset, unsigned* words, int bytes);
    int QA_RfRegBulkRead(int wfSelect, unsigned offset, unsigned* words, int bytes);
    int QA_RfRegBulkWrite(int wfSelect, unsigned offset, const unsigned* words, int bytes);
    int QA_ReadEEPROM(int offset, unsigned short* value);
    int QA_WriteEEPROM(int offset, const unsigned short* value);
    int QA_ReadBulkEEPROM(int offset, int bytes, void* out);
    int QA_WriteBulkEEPROM(int offset, int bytes, const unsigned short* words);
    int QA_eFusePhysicalRead(int kind, unsigned* out0, unsigned* out1, unsigned* out2, unsigned* out3, unsigned address);
    int QA_eFuseLogicalRead(int kind, unsigned* out0, unsigned* out1, unsigned* out2, unsigned* out3, unsigned address);
    int QA_eFusePhysicalWrite(int kind, unsigned data0, unsigned data1, unsigned data2, unsigned data3, unsigned address);
    int QA_eFuseLogicalWrite(int offset, int bytes, const unsigned short* data);
    int QA_CheckEfuseMode(int* mode);
    int QA_CheckEfuseModeType(int* value);
    int QA_CheckEfuseNativeModeType(int* value);
    int QA_GetFreeEfuseBlock(unsigned char* count);
    int QA_GetFreeTotalEfuseBlock(unsigned char* freeCount, unsigned char* total, int band);

    // Statistics, calibration, MPS and FFT commands.
    int QA_ResetTxRxCounter();
    int QA_GetRxOKData(int* count);
    int QA_GetTxTransmitted(int* count);
    int QA_GetSleepCount(int* count);
    int QA_GetThermalValue(int* value);
    int QA_GetDBDCTXTonePower(int antenna, int* power);
    int QA_GetHwCounter(int* c0, int* c1, int* c2, int* c3);
    int QA_CalibrationOperation(unsigned calibrationId, const int* words, int count);
    int QA_GetFWInfo(void* out54);
    int QA_GetRxAllPktCount(int* count);
    int QA_CalibrationTestMode(int mode, int parameter);
    int QA_DoCalibrationTestItem(int item);
    int QA_GetSNR(int* snr0, int* snr1);
    int QA_WriteBufferDone(int target);
    int QA_EnableFFTCapture(int enable);
    int QA_MPSSetSeqData(int band, const int* words, int count);
    int QA_MPSSetPayloadLength(int band, const int* words, int count);
    int QA_MPSSetPacketCount(int band, const int* words, int count);
    int QA_MPSSetPowerGain(int band, const int* words, int count);
    int QA_MPSStart(int band);
    int QA_MPSStop(int band);
    // Fills the caller's statistics record (35 words) after a successful exchange.
    int QA_GetStatistics(void* record, int size);
    // The 124-byte RX statistics record: from a new exchange, or from the reply already held
    // (running totals).
    int QA_GetRXStatisticAll(void* record124);
    int QA_ParseRXStatisticAll(void* record124);

    // Tarn-family commands (raw path only).
    int QA_Tarn_BF_Query_Tag(int profile, int iTag, unsigned char* out18);
    int QA_Tarn_BF_Write_Tag(int profile, int iTag, const unsigned char* data, int length);
    int QA_Tarn_BF_Query_Profile(int profile, int start, int count, int iTag, unsigned char* out);
    int QA_Tarn_BF_Write_Profile(int profile, int start, int iTag, const unsigned char* data, int length);
    int QA_Tarn_TXBF_TXBFEnable(int enable);
    int QA_Tarn_TXBF_GoldenTxInit(int channel, int phyMode, int bw, int mcs, int txAnt);
    int QA_Tarn_TXBF_GoldenInit(int channel, unsigned short* power0, unsigned short* power1, unsigned short* power2);
    int QA_Tarn_SetTXPower0(int power);
    int QA_Tarn_SetTXPower1(int power);
    int QA_Tarn_SetTXPower2(int power);
    int QA_Tarn_GoldenStopTX();
    int QA_Tarn_TXBF_TriggerSounding(const int values[11]);
    int QA_Tarn_GoldenStartTX(const int values[8]);
    int QA_Tarn_UISetChannel(int channel);
    int QA_Tarn_UISetPreamble(int preamble);
    int QA_Tarn_UISetRate(int rate);
    int QA_Tarn_UISetBW(int bw);
    int QA_Tarn_UIStartTX(int count);
    int QA_Tarn_UISetTXPath(int path);
    int QA_Tarn_UISetnTnR(int streams);
    int QA_Tarn_UIStartRX();
    int QA_Tarn_UIStopTX();
    int QA_Tarn_UISeteBFEnable(int enable);
    int QA_Tarn_UISetTXPower(int power0, int power1, int power2);

    // Converts the request in RaSendPacket in place to the driver's packet: header and payload
    // words to host order (16-bit words for the EEPROM commands). False when the payload does
    // not fit the driver packet.
    bool ConvertToDriverPacket();

    // The raw Ethernet transmitter and receivers.
    int EtherSend(std::uint16_t cmdId, std::uint16_t length, const void* payload);
    int EtherRecv(int retry);

    // The RX info record: 255 words as the device reports them, then the totals and rates the
    // engine derives (RX OK, PER); the two TX transmitted counters follow it.
    static constexpr int kRxInfoWords = 283;
    std::uint32_t m_RxInfo[kRxInfoWords] = {};
    std::uint32_t m_TxTransmitted[2] = {};

    std::uint8_t RaSendPacket[kFrameSize] = {};
    std::uint8_t RaRecvPacket[kFrameSize] = {};
    std::uint16_t m_Seq = 0;
    int m_iRecvRetry = 0;
    int m_bIsUseOldCmd = 0;
    int bATEMode = 0;

    // The column names and the current row's values of the engine's IRR test file (16 columns
    // at most; the engine fills both).
    static constexpr int kTestFileColumns = 16;
    std::string m_testFileValues[kTestFileColumns];
    std::string m_testFileNames[kTestFileColumns];
    // Assigns to out the value of the first column whose name equals name without regard to
    // case; out is left as it is when no column has the name (or name is null; unused columns
    // have no name, so an empty name matches none). Returns 0.
    int GetTestFileValue(const char* name, std::string& out) const;

private:
    // How a command reaches the device: direct (EtherSend on the raw path), framed (a built
    // frame and SendPacket on the raw path), raw only (the raw path whatever the handle).
    enum class EQaPath { Direct, Framed, RawOnly };
    // The standard exchange of one command with the payload staged in m_Payload: 1 for
    // success. eeprom: the command advances m_Seq instead of setting it to 0xFFFF.
    int Exchange(const char* name, EQaPath path, std::uint16_t cmdId, int length, bool eeprom = false);
    // The standard exchange of a UI command of the Tarn family (EtherType 0x2881).
    int UiExchange(const char* name, std::uint16_t cmdId, int length);
    // The eFuse reads: address and kind in host order, four reply words as received.
    int EfuseRead(const char* name, std::uint16_t cmdId, int kind, unsigned* const outs[4], unsigned address);
    // Reply data word i: big-endian from the frame on the raw path, as received on the driver path.
    std::uint32_t ReplyWord(int index, bool converted) const;
    bool OnDriverPath() const;
    int m_LastPathDriver = 0;
    int CopyReply(int cmdId, void* out, int* outLength, bool raw);

    ULMAX* m_pEngine;
    CZvbNamedMutex m_hMutex;
    std::intptr_t DeviceHandle = 0;
    int m_iOpenStatus = 1;
    std::uint16_t m_RespStatus = 0;
    int m_FcsErrTotal = 0;
    int m_RxTotal = 0;
    // Words 29 and 30 of an RX statistics record: good packets and the FCS error ratio.
    void FinishRxStatistic(std::uint8_t* record) const;

    std::uint8_t m_LastRxStatistic[124] = {};
    std::uint8_t m_WordStage[kStageSize] = {};
    std::uint8_t m_Payload[kStageSize] = {};
};
