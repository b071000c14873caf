#pragma once

#include "wlan/ctp/CCtpEvent.h"
#include "wlan/ctp/COID.h"
#include "wlan/ctp/ICtpPort.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

// The UART implementation of the OID channel. Its frame layer keeps one fixed 64 KB pool (32
// blocks of 1024 bytes for frames and events, the queue blocks behind them), five-slot ring
// queues, a send thread that writes command frames (at most three times each, until the module
// answers ACK 0x40) and ACK/NAK frames (0x51/0x52), and a receive thread that reads the module's
// ACK/NAK and data events. Its OID layer maps OIDs to command IDs through a table of ten entries
// and runs the set, query and chip-ID flows on the caller's thread.
class CSerialOID : public COID
{
public:
    static constexpr std::uint32_t kPoolSize = 65536;
    static constexpr std::uint32_t kBlockSize = 1024;
    static constexpr std::uint32_t kBlockCount = 32;
    static constexpr std::uint32_t kFrameArea = kBlockSize * kBlockCount;
    static constexpr std::uint32_t kQueueSlots = 5;
    static constexpr std::uint32_t kHeaderSize = 32;
    static constexpr std::uint32_t kEventHeaderSize = 12;
    static constexpr std::uint8_t kAck = 0x51;
    static constexpr std::uint8_t kNak = 0x52;
    static constexpr std::uint8_t kEventAck = 0x40;
    static constexpr std::uint8_t kEventNak = 0x41;

    // TX frame control block; also a TX done entry (state 2 filled, result 0 acknowledged or 1
    // not, the command's sequence number).
    struct TFCB
    {
        TFCB* next;
        std::uint32_t eTxState;  // 0 free, 1 frame ready, 2 done or given up
        std::uint32_t retry;     // TX done entry: the result
        std::uint8_t* frame;     // TX done entry: unused
        std::uint32_t seq;       // TX done entry: the command's sequence number
    };
    // RX frame buffer node.
    struct RFB
    {
        RFB* next;
        std::uint32_t rxType;  // 1 ACK, 2 NAK, 3 event
        std::uint8_t* event;
    };
    template <class Node>
    struct SQueue
    {
        Node* head;
        Node* tail;
        std::uint32_t count;
        Node* ring;  // the first of its five nodes
    };
    struct STxQueues
    {
        SQueue<TFCB> data, ack, done;
        TFCB dataNodes[kQueueSlots], ackNodes[kQueueSlots], doneNodes[kQueueSlots];
    };
    struct SRxQueues
    {
        SQueue<RFB> data, ack;
        RFB dataNodes[kQueueSlots], ackNodes[kQueueSlots];
    };
    struct SendDataReq
    {
        std::uint8_t cmdId;
        std::uint8_t seq;
        std::uint8_t setFlag;
        std::uint16_t length;
        const std::uint8_t* payload;
    };
    struct SOidEntry;
    using PreProcess = bool (CSerialOID::*)(SendDataReq& request);
    using PostProcess = bool (CSerialOID::*)(const std::uint8_t* event, void* buffer, std::uint32_t length,
                                             std::uint32_t* written);

    // Opens COM port `port` and starts both threads; a failed step leaves the object unable to
    // send (every command then fails at the pool).
    CSerialOID(CSite* site, int port, int baudRate, int parity);
    // The same over a port given (bytes in memory for the parser's own tests).
    CSerialOID(CSite* site, std::unique_ptr<ICtpPort> port, int portNumber);
    ~CSerialOID() override;

    int GetChipID(std::uint32_t* chipId, const std::wstring& adapterName) override;
    int EnumAdapter(std::vector<AdapterName>& list) override;
    int SetOID(CAdapter* caller, std::uint32_t oid, const void* payload, std::uint32_t length) override;
    int QueryOID(CAdapter* caller, std::uint32_t oid, void* buffer, std::uint32_t length,
                 std::uint32_t* written) override;
    int QueryOIDRxStat(CAdapter* caller, std::uint32_t oid, const void* input, std::uint32_t inputLength,
                       std::uint32_t* written, void* output, std::uint32_t outputLength) override;

    static const SOidEntry arOidCMDMapTable[10];

    // 0 found, -1 not.
    static int getCMDID(std::uint32_t oid, std::uint8_t* cmdId, const SOidEntry** entry);
    // 1 when the table is sorted by OID.
    static int CheckTableOrder(const SOidEntry* table, int count);

    // The frame layer.
    int processSendDataReq(const SendDataReq& request);
    std::uint8_t* cnmMemAlloc(std::uint32_t length);
    void cnmMemFree(std::uint8_t* buffer);
    RFB* findEventBySeq(SQueue<RFB>& queue, std::uint8_t seq);
    void ageEvents(SQueue<RFB>& queue, std::uint8_t seq);
    TFCB* findTxDoneBySeq(std::uint8_t seq);

    // Reads the frames that are waiting (one receive request's worth); the receive thread's
    // step, also run directly by the parser's own tests.
    void ReceiveFrames();

    bool PoolReady() const { return m_pPool != nullptr; }
    bool ThreadsRunning() const { return m_sendThread.joinable() && m_receiveThread.joinable(); }
    std::uint32_t AllocCount() const { return m_allocCnt; }
    std::uint32_t FreeCount() const { return m_freeCnt; }
    std::uint32_t FailCount() const { return m_failCnt; }
    std::uint32_t FreeMap() const { return m_freeMap; }
    std::uint8_t CommandSeq() const { return m_cmdSeq; }
    void SetCommandSeq(std::uint8_t seq) { m_cmdSeq = seq; }
    std::uint8_t LastEventSeq() const { return m_lastEventSeq; }
    SRxQueues* RxQueues() { return m_pRxQ; }
    STxQueues* TxQueues() { return m_pTxQ; }
    std::recursive_mutex& Lock() { return m_lock; }
    CCtpEvent& RxDataEvent() { return m_rxDataEvent; }
    CCtpEvent& TxDoneEvent() { return m_txDoneEvent; }

private:
    void Construct(std::unique_ptr<ICtpPort> port);
    void cnmMemInit();
    void ReleasePool();
    void StopThread(std::thread& thread, CCtpEvent& stop);
    int sendAckNak(std::uint8_t seq, std::uint8_t code);
    void sendFrame(std::uint8_t* frame);
    void SendThread();
    void ReceiveThread();
    void DrainTxAck(bool traceState);
    void ReceiveOneFrame(int length);
    // Waits for the completion of command seq: 1 acknowledged, 0 failed (traced with the texts
    // of the flow: texts[0] time-out, texts[1] not found, texts[2] failed).
    // An earlier command's completion that comes while seq is still queued is not seq's: the
    // wait goes on for it.
    int WaitTxDone(std::uint8_t seq, const char* const texts[3], std::uint32_t cmdId);
    // True while command seq is in the TX data queue (waiting or being sent).
    bool TxDataQueued(std::uint8_t seq);
    // Waits for the reply event of seq (five waits of 1000 ms); null when none came.
    std::uint8_t* WaitReply(std::uint8_t seq, std::uint32_t oid, bool chipId);
    int QueryFlow(std::uint32_t oid, const void* input, std::uint32_t inputLength, void* output,
                  std::uint32_t outputLength, std::uint32_t* written, bool wholeReply);

    bool PreModeSwitch(SendDataReq& request, std::uint32_t mode);
    bool PreModeTest(SendDataReq& request);
    bool PreModeNormal(SendDataReq& request);
    bool PreModeIcap(SendDataReq& request);
    bool PreParamWrite(SendDataReq& request);
    bool PreParamRead(SendDataReq& request);
    bool PreCaptureSetup(SendDataReq& request);
    bool PreCaptureStatus(SendDataReq& request);
    bool PreCaptureData(SendDataReq& request);
    bool PreBasicConfig(SendDataReq& request);
    // A payload of size bytes: the action byte 1, then the first copied bytes of the caller's
    // payload of expected bytes.
    bool PreCopy(SendDataReq& request, std::uint32_t expected, std::uint32_t size, std::uint32_t copied);
    // Removes the head of the TX ACK queue: false when it is empty.
    bool TakeTxAck(std::uint32_t& state, std::uint8_t*& frame);
    bool PostMacAddress(const std::uint8_t* event, void* buffer, std::uint32_t length, std::uint32_t* written);
    std::uint8_t* PreBuild(SendDataReq& request, std::uint32_t expected, bool checkPointer, std::uint32_t size,
                           const char* outOfMemory);

    template <class Node>
    static Node* TakeSlot(SQueue<Node>& queue);
    template <class Node>
    static Node* RemoveHead(SQueue<Node>& queue);
    template <class Node>
    static void InitQueue(SQueue<Node>& queue, Node* nodes);

    std::unique_ptr<ICtpPort> m_pSerial;
    int m_port = 0;
    std::unique_ptr<std::uint8_t[]> m_poolMemory;
    std::uint8_t* m_pPool = nullptr;
    std::uint32_t m_allocCnt = 0;
    std::uint32_t m_freeCnt = 0;
    std::uint32_t m_failCnt = 0;
    std::uint32_t m_freeMap = 0;
    std::uint8_t m_blockCnt[kBlockCount] = {};
    STxQueues* m_pTxQ = nullptr;
    SRxQueues* m_pRxQ = nullptr;
    std::uint8_t m_cmdSeq = 0;
    std::uint8_t m_lastEventSeq = 255;
    std::thread m_sendThread;
    CCtpEvent m_sendStopEvent {true};
    CCtpEvent m_sendRequestEvent {true};
    CCtpEvent m_txDoneEvent {false};
    std::thread m_receiveThread;
    CCtpEvent m_receiveStopEvent {true};
    CCtpEvent m_receiveRequestEvent {false};
    CCtpEvent m_rxDataEvent {false};
    CCtpEvent m_hReceiveACKNAKDoneEvent {false};
    std::recursive_mutex m_lock;
};

// One entry of the OID command table.
struct CSerialOID::SOidEntry
{
    std::uint32_t oid;
    char name[128];
    std::uint8_t cmdId;
    PreProcess queryPre;
    PreProcess setPre;
    PostProcess queryPost;
};
