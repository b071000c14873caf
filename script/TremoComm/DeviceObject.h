#pragma once
// The object behind one Python device: turns a connect string into connection parameters,
// opens and starts the links, keeps received messages in bounded queues until a script takes
// them, encodes command frames and, in relay mode, routes traffic through a relayer.
#include "TremoComm/ConnectParams.h"
#include "TremoComm/MessageRecord.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tremo {

class CTransactionRelayer;
class Link;
class MuxLink;

class DeviceObject {
public:
    static constexpr int kFrameBufferSize = 131082;
    static constexpr std::size_t kModemQueueBound = 300;
    static constexpr std::size_t kOtherQueueBound = 100;

    DeviceObject();
    ~DeviceObject();
    DeviceObject(const DeviceObject&) = delete;
    DeviceObject& operator=(const DeviceObject&) = delete;

    bool connect(const std::string& text);
    bool start();
    int disconnect();
    bool sendModemCommand(const std::uint8_t* data, int length);
    bool sendApCommand(const std::uint8_t* data, int length);
    std::unique_ptr<MessageRecord> takeModemMessage(std::uint32_t key1, std::uint32_t key2);
    std::unique_ptr<MessageRecord> takeApMessage(std::uint32_t key1, std::uint32_t key2);
    int searchPort();

    // Frame callbacks of the parsers (user = the device).
    static int ZhqFrameCallback(int type, const std::uint8_t* frame, int length, const FrameInfo* info, void* user);
    static int TstFrameCallback(int type, const std::uint8_t* frame, int length, const FrameInfo* info, void* user);

    // Decoders, public for tests: null for a frame that holds no whole record.
    static std::unique_ptr<MessageRecord> DecodeModemFrame(const std::uint8_t* frame, int length, int kind);
    static std::unique_ptr<MessageRecord> DecodeApPrimitive(const std::uint8_t* frame, int length);
    static std::unique_ptr<MessageRecord> DecodeApText(const std::uint8_t* frame, int length);

    // State for tests.
    int DeviceType() const { return m_deviceType; }
    const ConnectParams& Params() const { return m_params; }
    const std::string& TxName() const { return m_txName; }
    const std::string& RxName() const { return m_rxName; }
    bool HasRelayer() const { return m_relayer != nullptr; }
    Link* PrimaryLink() const { return m_primaryLink.get(); }
    std::size_t QueueSize(int kind);

    static const std::vector<std::string>& PortPatterns();

private:
    void Append(std::deque<std::unique_ptr<MessageRecord>>& queue, std::size_t bound, std::mutex& lock,
                std::unique_ptr<MessageRecord> record);
    std::unique_ptr<MessageRecord> Take(std::deque<std::unique_ptr<MessageRecord>>& queue, std::uint32_t key1,
                                        std::uint32_t key2, int offset);
    bool SendFrame(int length);

    std::map<std::string, int> m_deviceTypes;
    std::map<std::string, int> m_channelModes;
    int m_deviceType = 0;
    std::unique_ptr<Link> m_primaryLink;
    std::unique_ptr<MuxLink> m_secondaryLink;
    ConnectParams m_params;
    std::deque<std::unique_ptr<MessageRecord>> m_modemQueue;
    std::deque<std::unique_ptr<MessageRecord>> m_modemFrameQueue;
    std::deque<std::unique_ptr<MessageRecord>> m_apQueue;
    std::deque<std::unique_ptr<MessageRecord>> m_apTextQueue;
    std::mutex m_lockA;
    std::mutex m_lockB;
    std::vector<std::uint8_t> m_frameBuffer;
    std::unique_ptr<CTransactionRelayer> m_relayer;
    std::string m_txName = "TREMO_IPC_PORT1";
    std::string m_rxName = "TREMO_IPC_PORT0";
};

}  // namespace tremo
