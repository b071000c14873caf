#pragma once

#include "wlan/platform/CZvbNamedMutex.h"

#include <cstdint>

class ULMAX;

// The engine's QA command object: it builds QA command packets in its request frame and sends
// them by the driver path (a driver handle was given) or the raw Ethernet path. Neither far end
// exists here: the raw transmitter frames the request and sends nothing, the raw receiver
// reports -1 with a cleared reply, and a driver call fails. Raw exchanges hold the named mutex
// "HW_CR", whichever thread runs them.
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

    int SendCMDBufferToDriver();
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
    int QA_SetTxIPG(int ipg);

    // Converts the request in RaSendPacket in place to the driver's packet: header and payload
    // words to host order (16-bit words for the EEPROM commands). False when the payload does
    // not fit the driver packet.
    bool ConvertToDriverPacket();

    // The raw Ethernet transmitter and receivers.
    int EtherSend(std::uint16_t cmdId, std::uint16_t length, const void* payload);
    int EtherRecv(int retry);

    std::uint8_t RaSendPacket[kFrameSize] = {};
    std::uint8_t RaRecvPacket[kFrameSize] = {};
    std::uint16_t m_Seq = 0;
    int m_iRecvRetry = 0;
    int m_bIsUseOldCmd = 0;
    int bATEMode = 0;

private:
    bool OnDriverPath() const { return DeviceHandle != 0; }
    int CopyReply(int cmdId, void* out, int* outLength, bool raw);

    ULMAX* m_pEngine;
    CZvbNamedMutex m_hMutex;
    std::intptr_t DeviceHandle = 0;
    int m_iOpenStatus = 1;
    std::uint16_t m_RespStatus = 0;
    int m_FcsErrTotal = 0;
    int m_RxTotal = 0;
    std::uint8_t m_WordStage[kStageSize] = {};
    std::uint8_t m_Payload[kStageSize] = {};
};
