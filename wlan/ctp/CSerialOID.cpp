#include "wlan/ctp/CSerialOID.h"

#include "wlan/ctp/CSerial.h"
#include "wlan/ctp/CtpTrace.h"

#include <chrono>
#include <cstring>
#include <new>
#include <system_error>

namespace {

std::uint16_t CtpLoad16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

void CtpStore16(std::uint8_t* p, std::uint16_t value)
{
    p[0] = std::uint8_t(value);
    p[1] = std::uint8_t(value >> 8);
}

unsigned long long CtpAddress(const void* p)
{
    return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p));
}

std::uint32_t NodeState(const CSerialOID::TFCB& node)
{
    return node.eTxState;
}

std::uint32_t NodeState(const CSerialOID::RFB& node)
{
    return node.rxType;
}

}  // namespace

template <class Node>
void CSerialOID::InitQueue(SQueue<Node>& queue, Node* nodes)
{
    for (std::uint32_t i = 0; i < kQueueSlots; ++i) {
        nodes[i] = Node {};
        nodes[i].next = &nodes[(i + 1) % kQueueSlots];
    }
    queue.head = nullptr;
    queue.tail = nullptr;
    queue.count = 0;
    queue.ring = nodes;
}

template <class Node>
Node* CSerialOID::TakeSlot(SQueue<Node>& queue)
{
    if (queue.count >= kQueueSlots)
        return nullptr;
    Node* node = queue.tail ? queue.tail->next : queue.ring;
    if (queue.count && node == queue.head)
        return nullptr;
    if (!queue.count)
        queue.head = node;
    queue.tail = node;
    ++queue.count;
    return node;
}

template <class Node>
Node* CSerialOID::RemoveHead(SQueue<Node>& queue)
{
    if (!queue.count || !queue.head || NodeState(*queue.head) == 0)
        return nullptr;
    Node* node = queue.head;
    --queue.count;
    queue.head = queue.count ? node->next : nullptr;
    return node;
}

CSerialOID::CSerialOID(CSite* site, int port, int baudRate, int parity) : COID(site), m_port(port)
{
    CtpDebug("CSerialOID::CSerialOID   +++");
    auto serial = std::make_unique<CSerial>();
    if (!serial->Open(port, baudRate, parity)) {
        CtpTrace("Error: Create Serial Port %d Fail", port);
        m_pSerial = std::move(serial);
        CheckTableOrder(arOidCMDMapTable, 10);
        CtpDebug("CSerialOID::CSerialOID   ---");
        return;
    }
    Construct(std::move(serial));
}

CSerialOID::CSerialOID(CSite* site, std::unique_ptr<ICtpPort> port, int portNumber) : COID(site), m_port(portNumber)
{
    CtpDebug("CSerialOID::CSerialOID   +++");
    Construct(std::move(port));
}

void CSerialOID::Construct(std::unique_ptr<ICtpPort> port)
{
    m_pSerial = std::move(port);
    m_poolMemory.reset(new (std::nothrow) std::uint8_t[kPoolSize]);
    if (!m_poolMemory) {
        CtpTrace("No Resource for UART");
        m_pSerial.reset();
    } else {
        cnmMemInit();
        try {
            m_sendThread = std::thread([this] {
                CtpDebug("SerialSendProc   +++");
                CtpDebug("SerialSendProc");
                SendThread();
                CtpDebug("SerialSendProc   ---");
            });
        } catch (const std::system_error&) {
            CtpTrace("Fail to create Send Thread");
            ReleasePool();
            m_pSerial.reset();
        }
        if (m_sendThread.joinable()) {
            try {
                m_receiveThread = std::thread([this] {
                    CtpDebug("SerialReceiveProc   +++");
                    CtpDebug("SerialReceiveProc");
                    ReceiveThread();
                    CtpDebug("SerialReceiveProc   ---");
                });
            } catch (const std::system_error&) {
                StopThread(m_sendThread, m_sendStopEvent);
                ReleasePool();
                m_pSerial.reset();
                CtpTrace("Fail to create Receive Thread");
            }
        }
    }
    CheckTableOrder(arOidCMDMapTable, 10);
    CtpDebug("CSerialOID::CSerialOID   ---");
}

CSerialOID::~CSerialOID()
{
    CtpDebug("CSerialOID::~CSerialOID   +++");
    CtpTrace("Shuting down Send thread\n");
    StopThread(m_sendThread, m_sendStopEvent);
    CtpTrace("Shuting down Receive thread\n");
    StopThread(m_receiveThread, m_receiveStopEvent);
    CtpTrace("Free UART buffer");
    ReleasePool();
    if (m_pSerial) {
        CtpTrace("Free Serial Port");
        m_pSerial.reset();
    }
    CtpDebug("CSerialOID::~CSerialOID   ---");
}

void CSerialOID::StopThread(std::thread& thread, CCtpEvent& stop)
{
    if (!thread.joinable())
        return;
    stop.Set();
    // Wake the thread from its request wait so that it sees the stop at once.
    m_sendRequestEvent.Set();
    m_receiveRequestEvent.Set();
    thread.join();
    CtpDebug("Thread Close OK.\n");
    stop.Reset();
}

void CSerialOID::cnmMemInit()
{
    m_pPool = m_poolMemory.get();
    CtpTrace("Buf address: 0x%llx\n", CtpAddress(m_pPool));
    m_freeMap = 0xFFFFFFFFu;
    m_allocCnt = m_freeCnt = m_failCnt = 0;
    std::memset(m_blockCnt, 0, sizeof m_blockCnt);
    std::uintptr_t at = reinterpret_cast<std::uintptr_t>(m_pPool + kFrameArea);
    at = (at + alignof(STxQueues) - 1) & ~std::uintptr_t(alignof(STxQueues) - 1);
    m_pTxQ = new (reinterpret_cast<void*>(at)) STxQueues {};
    at += sizeof(STxQueues);
    at = (at + alignof(SRxQueues) - 1) & ~std::uintptr_t(alignof(SRxQueues) - 1);
    m_pRxQ = new (reinterpret_cast<void*>(at)) SRxQueues {};
    static_assert(kFrameArea + sizeof(STxQueues) + sizeof(SRxQueues) + 16 <= kPoolSize, "queue blocks fit the pool");
    CtpTrace("Buf address for TX Q: 0x%llx\n", CtpAddress(m_pTxQ));
    InitQueue(m_pTxQ->data, m_pTxQ->dataNodes);
    CtpTrace("Buf address for TX Q TFCB: 0x%llx\n", CtpAddress(m_pTxQ->dataNodes));
    InitQueue(m_pTxQ->ack, m_pTxQ->ackNodes);
    CtpTrace("Buf address for TX ACK Q TFCB: 0x%llx\n", CtpAddress(m_pTxQ->ackNodes));
    InitQueue(m_pTxQ->done, m_pTxQ->doneNodes);
    CtpTrace("Buf address for TX Status Q TFCB: 0x%llx\n", CtpAddress(m_pTxQ->doneNodes));
    CtpTrace("Buf address for RX Q : 0x%llx\n", CtpAddress(m_pRxQ));
    InitQueue(m_pRxQ->data, m_pRxQ->dataNodes);
    CtpTrace("Buf address for RX Data Q : 0x%llx\n", CtpAddress(m_pRxQ->dataNodes));
    InitQueue(m_pRxQ->ack, m_pRxQ->ackNodes);
    CtpTrace("Buf address for RX ACK Q : 0x%llx\n", CtpAddress(m_pRxQ->ackNodes));
}

void CSerialOID::ReleasePool()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_pPool = nullptr;
    m_pTxQ = nullptr;
    m_pRxQ = nullptr;
    m_poolMemory.reset();
}

std::uint8_t* CSerialOID::cnmMemAlloc(std::uint32_t length)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_pPool) {
        CtpTrace("ERROR: Buf not ready\n");
        return nullptr;
    }
    if (length == 0) {
        CtpTrace("Allocate zero length buf");
        return nullptr;
    }
    const std::uint32_t blocks = (length + kBlockSize - 1) / kBlockSize;
    if (blocks > kBlockCount) {
        CtpTrace("Buf Size not enough");
        return nullptr;
    }
    ++m_allocCnt;
    const std::uint32_t run = blocks == 32 ? 0xFFFFFFFFu : ((1u << blocks) - 1);
    for (std::uint32_t i = 0; i + blocks <= kBlockCount; ++i) {
        const std::uint32_t mask = run << i;
        if ((m_freeMap & mask) == mask) {
            m_freeMap &= ~mask;
            m_blockCnt[i] = std::uint8_t(blocks);
            std::uint8_t* buffer = m_pPool + i * kBlockSize;
            std::memset(buffer, 0, length);
            return buffer;
        }
    }
    ++m_failCnt;
    return nullptr;
}

void CSerialOID::cnmMemFree(std::uint8_t* buffer)
{
    if (!buffer) {
        CtpTrace("Return Null memory");
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_pPool || buffer < m_pPool || buffer >= m_pPool + kFrameArea) {
        CtpTrace("Buf pointer out of range");
        return;
    }
    ++m_freeCnt;
    const std::uint32_t index = std::uint32_t(buffer - m_pPool) / kBlockSize;
    const std::uint32_t blocks = m_blockCnt[index];
    if (blocks == 0) {
        CtpTrace("Buf * and Allocated block no. out of sync.");
        return;
    }
    const std::uint32_t run = blocks == 32 ? 0xFFFFFFFFu : ((1u << blocks) - 1);
    m_freeMap |= run << index;
    m_blockCnt[index] = 0;
}

int CSerialOID::processSendDataReq(const SendDataReq& request)
{
    CtpDebug("CSerialOID::processSendDataReq   +++");
    std::uint8_t* frame = cnmMemAlloc(std::uint32_t(request.length) + kHeaderSize);
    if (!frame) {
        CtpTrace("WARNING: UART Buf out of resource\n");
        return -1;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        TFCB* slot = m_pTxQ ? TakeSlot(m_pTxQ->data) : nullptr;
        if (!slot) {
            cnmMemFree(frame);
            CtpTrace("TX Data Q out of resource\n");
            return -1;
        }
        CtpStore16(frame, std::uint16_t(request.length + kHeaderSize));
        CtpStore16(frame + 2, 0xFFFF);
        frame[4] = request.cmdId;
        frame[6] = request.setFlag ? 1 : 0;
        frame[7] = request.seq;
        frame[9] = request.cmdId == 0xED ? 4 : 0;
        if (request.payload && request.length)
            std::memcpy(frame + kHeaderSize, request.payload, request.length);
        slot->frame = frame;
        slot->retry = 0;
        slot->eTxState = 1;
        m_txDoneEvent.Reset();
        m_sendRequestEvent.Set();
    }
    CtpDebug("CSerialOID::processSendDataReq   ---");
    return 0;
}

int CSerialOID::sendAckNak(std::uint8_t seq, std::uint8_t code)
{
    std::uint8_t* frame = cnmMemAlloc(kHeaderSize);
    if (!frame) {
        CtpTrace("WARNING: UART Buf out of resource\n");
        return -1;
    }
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    TFCB* slot = m_pTxQ ? TakeSlot(m_pTxQ->ack) : nullptr;
    if (!slot) {
        cnmMemFree(frame);
        CtpTrace("TX Ack Q out of resource\n");
        return -1;
    }
    CtpStore16(frame, kHeaderSize);
    CtpStore16(frame + 2, 0xFFFF);
    frame[4] = code;
    frame[6] = 1;
    frame[7] = seq;
    slot->frame = frame;
    slot->eTxState = 1;
    CtpTrace("ACK len:%d CID:%d Seq:%d\n", int(kHeaderSize), code, seq);
    m_sendRequestEvent.Set();
    return 0;
}

void CSerialOID::sendFrame(std::uint8_t* frame)
{
    CtpStore16(frame + 2, 0xFFFF);
    if (!m_pSerial) {
        CtpTrace("Error: Serial Port not ready\n");
        return;
    }
    m_pSerial->Write(frame, CtpLoad16(frame));
}

bool CSerialOID::TakeTxAck(std::uint32_t& state, std::uint8_t*& frame)
{
    // The node is cleared under the lock: once removed, the receive thread may reuse it.
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    TFCB* node = RemoveHead(m_pTxQ->ack);
    if (!node)
        return false;
    state = node->eTxState;
    frame = node->frame;
    node->eTxState = 0;
    node->retry = 0;
    node->frame = nullptr;
    return true;
}

void CSerialOID::DrainTxAck(bool traceState)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (m_pTxQ->ack.count > 1)
            CtpTrace("WARNING: ACK Q no. > 1 (%d)", int(m_pTxQ->ack.count));
    }
    for (;;) {
        std::uint8_t* frame = nullptr;
        std::uint32_t state = 0;
        if (!TakeTxAck(state, frame))
            return;
        if (traceState)
            CtpTrace("SendThread prTxACKTFCB->eTxState 0x%x", state);
        if (state == 1 && frame) {
            CtpTrace("Send ACK Seq. 0x%x", frame[7]);
            sendFrame(frame);
        } else {
            CtpTrace("WARNING: TX ACK Q : no frame in TFCB");
        }
        if (frame)
            cnmMemFree(frame);
    }
}

void CSerialOID::SendThread()
{
    while (!m_sendStopEvent.IsSet()) {
        if (!m_sendRequestEvent.Wait(200))
            continue;
        CtpDebug("CSerialOID::SendThread   +++");
        CtpTrace("Send Thread ResetEvent");
        m_sendRequestEvent.Reset();
        DrainTxAck(false);
        {
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            if (m_pTxQ->data.count > 1)
                CtpTrace("WARNING: Data Q no. > 1 (%d)", int(m_pTxQ->data.count));
        }
        for (;;) {
            TFCB* head = nullptr;
            std::uint8_t seq = 0;
            bool acked = false;
            {
                std::lock_guard<std::recursive_mutex> lock(m_lock);
                if (!m_pTxQ->data.count)
                    break;
                head = m_pTxQ->data.head;
                seq = head->frame ? head->frame[7] : 0;
            }
            if (head->eTxState == 1) {
                while (head->eTxState != 2 && !acked && !m_sendStopEvent.IsSet()) {
                    CtpTrace("Send CMD Seq. 0x%x", seq);
                    sendFrame(head->frame);
                    ++head->retry;
                    int silentWaits = 0;
                    bool answered = false;
                    while (silentWaits < 3 && !answered && !m_sendStopEvent.IsSet()) {
                        m_receiveRequestEvent.Set();
                        if (m_hReceiveACKNAKDoneEvent.Wait(400)) {
                            std::lock_guard<std::recursive_mutex> lock(m_lock);
                            if (!m_pRxQ->ack.count) {
                                CtpTrace("ERROR: RX ACK Q empty while m_hReceiveACKNAKDoneEvent happen.");
                                continue;
                            }
                            RFB* match = findEventBySeq(m_pRxQ->ack, seq);
                            if (m_pRxQ->ack.count)
                                ageEvents(m_pRxQ->ack, seq);
                            if (!match) {
                                CtpTrace("WARN: No ACK Seq. No. matched CMD Seq. No.: 0x%x", seq);
                                continue;
                            }
                            const std::uint32_t type = match->rxType;
                            std::uint8_t* event = match->event;
                            match->rxType = 0;
                            match->event = nullptr;
                            if (!event)
                                CtpTrace("ERROR: ACK Q Contains Null ACK event ptr");
                            else
                                cnmMemFree(event);
                            if (type == 1) {
                                acked = true;
                                answered = true;
                            } else if (type == 2) {
                                answered = true;
                            } else {
                                CtpTrace("WARNING: RX ACK Q Contains invalid RX Type: %d", type);
                            }
                            continue;
                        }
                        std::uint8_t* ackFrame = nullptr;
                        std::uint32_t ackState = 0;
                        bool haveAck = false;
                        {
                            std::lock_guard<std::recursive_mutex> lock(m_lock);
                            if (m_pTxQ->ack.count) {
                                CtpTrace("WARNING: Send ACK before Wait ACK from device");
                                haveAck = TakeTxAck(ackState, ackFrame);
                            }
                        }
                        if (!haveAck) {
                            CtpTrace("ERROR: TX on waiting RX Done but No ACK/NAK, neither TX ACK req.");
                            ++silentWaits;
                            continue;
                        }
                        if (ackState == 1 && ackFrame)
                            sendFrame(ackFrame);
                        else
                            CtpTrace("WARNING: TX ACK Q : frame not ready in TFCB");
                        if (ackFrame)
                            cnmMemFree(ackFrame);
                    }
                    if (head->retry > 2)
                        head->eTxState = 2;
                }
            } else {
                CtpTrace("WARNING: TX Data Q : TFCB State not ready");
            }
            {
                std::lock_guard<std::recursive_mutex> lock(m_lock);
                if (TFCB* node = RemoveHead(m_pTxQ->data)) {
                    std::uint8_t* frame = node->frame;
                    node->eTxState = 0;
                    node->retry = 0;
                    node->frame = nullptr;
                    if (frame)
                        cnmMemFree(frame);
                }
                if (TFCB* done = TakeSlot(m_pTxQ->done)) {
                    done->eTxState = 2;
                    done->retry = acked ? 0 : 1;
                    done->seq = seq;
                    CtpTrace("TX CMD Done");
                } else {
                    CtpTrace("WARNING: Tx Done Q is overflow\n");
                }
            }
            m_txDoneEvent.Set();
            DrainTxAck(true);
        }
    }
    CtpTrace("Send Thread Terminated");
}

void CSerialOID::ReceiveThread()
{
    if (m_receiveStopEvent.IsSet()) {
        CtpTrace("Receive Thread Terminated");
        return;
    }
    if (!m_pSerial) {
        CtpTrace("Error: Receive Thread Terminated due to Serial port not ready\n");
        return;
    }
    while (!m_receiveStopEvent.IsSet()) {
        if (!m_receiveRequestEvent.Wait(200))
            continue;
        if (m_receiveStopEvent.IsSet())
            break;
        CtpDebug("CSerialOID::ReceiveThread   +++");
        ReceiveFrames();
    }
    CtpTrace("Receive Thread Terminated");
}

void CSerialOID::ReceiveFrames()
{
    for (;;) {
        bool waiting = false;
        for (int i = 0; i < 6; ++i) {
            if (m_pSerial->BytesInQueue() > 1) {
                waiting = true;
                break;
            }
            CtpDebug("CSerialOID::ReceiveThread   ---");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!waiting)
            return;
        CtpTrace("wait rx");
        std::uint8_t lengthBytes[2] = {};
        if (m_pSerial->Read(lengthBytes, 2) < 2)
            return;
        ReceiveOneFrame(CtpLoad16(lengthBytes));
    }
}

void CSerialOID::ReceiveOneFrame(int length)
{
    const auto discard = [this](int count) {
        std::uint8_t sink[1024];
        while (count > 0) {
            const int n = m_pSerial->Read(sink, count < int(sizeof sink) ? count : int(sizeof sink));
            if (n <= 0)
                break;
            count -= n;
        }
    };
    // An event shorter than its header, or longer than the pool can hold, is read and dropped:
    // nothing is parsed past what was received.
    if (length < int(kEventHeaderSize) || length > int(kFrameArea)) {
        CtpTrace("WARNING: Event Len (%d) is invalid, event dropped\n", length);
        discard(length - 2);
        return;
    }
    std::uint8_t* event = cnmMemAlloc(std::uint32_t(length));
    if (!event) {
        CtpTrace("WARNING: UART Buf out of resource\n");
        discard(length - 2);
        return;
    }
    CtpStore16(event, std::uint16_t(length));
    const int received = m_pSerial->Read(event + 2, length - 2);
    for (int i = 0; i < received + 2; ++i)
        CtpTrace("Receive data: 0x%x ", event[i]);
    if (received < length - 2) {
        CtpTrace("Receive Len (%d) and Event Len (%d) not match.d", received + 2, length);
        sendAckNak(event[5], kNak);
        cnmMemFree(event);
        return;
    }
    const std::uint8_t eid = event[4];
    const std::uint8_t seq = event[5];
    CtpTrace("Receive an event EID: 0x%x Index: 0x%x with Len (%d) and SeqNo: 0x%x", eid, event[11], length, seq);
    if (eid == kEventAck || eid == kEventNak) {
        {
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            RFB* slot = TakeSlot(m_pRxQ->ack);
            if (!slot) {
                CtpTrace("ERROR: RX ACK Q out of RFB resource\n");
                cnmMemFree(event);
            } else {
                slot->rxType = eid == kEventAck ? 1 : 2;
                slot->event = event;
            }
        }
        m_hReceiveACKNAKDoneEvent.Set();
        return;
    }
    CtpTrace("Sending ACK for rx EVENT, SeqNo. 0x%x\n", seq);
    sendAckNak(seq, kAck);
    if (seq == m_lastEventSeq) {
        CtpTrace("Discard dulicated Event pkt: Event ID: 0x%x, Seq. No: 0x%x\n", eid, seq);
        cnmMemFree(event);
        return;
    }
    m_lastEventSeq = seq;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        RFB* slot = TakeSlot(m_pRxQ->data);
        if (!slot) {
            CtpTrace("ERROR: RX Data Q out of RFB resource\n");
            cnmMemFree(event);
            return;
        }
        slot->rxType = 3;
        slot->event = event;
    }
    m_rxDataEvent.Set();
}

CSerialOID::RFB* CSerialOID::findEventBySeq(SQueue<RFB>& queue, std::uint8_t seq)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const std::uint32_t count = queue.count;
    for (std::uint32_t i = 0; i < count; ++i) {
        RFB* node = RemoveHead(queue);
        if (!node)
            break;
        if (node->event[5] == seq)
            return node;
        CtpTrace("WARN: Event Seq.No: 0x%x is not expected : 0x%x  (Q num: %d)\n", node->event[5], seq, int(queue.count));
        CtpTrace("WARN: RFB status:  rxtype: 0x%x, buf ptr: 0x%llx\n", node->rxType, CtpAddress(node->event));
        CtpTrace("WARN: EVENT status:  EID: 0x%x, Length: 0x%x  SeqNo.\n", node->event[4], CtpLoad16(node->event));
        CtpTrace("WARN: RFB Buf:  ");
        const int shown = CtpLoad16(node->event) < 16 ? CtpLoad16(node->event) : 16;
        for (int b = 0; b < shown; ++b)
            CtpTrace("0x%x ", node->event[b]);
        const std::uint32_t type = node->rxType;
        std::uint8_t* event = node->event;
        if (RFB* back = TakeSlot(queue)) {
            back->rxType = type;
            back->event = event;
        }
    }
    return nullptr;
}

void CSerialOID::ageEvents(SQueue<RFB>& queue, std::uint8_t seq)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const std::uint32_t count = queue.count;
    for (std::uint32_t i = 0; i < count; ++i) {
        RFB* node = RemoveHead(queue);
        if (!node)
            break;
        const std::uint32_t type = node->rxType;
        std::uint8_t* event = node->event;
        if (event[5] < seq) {
            node->rxType = 0;
            node->event = nullptr;
            CtpTrace("WARN: Age the Event w. EID: 0x%x, Seq. No. 0x%x", event[4], event[5]);
            cnmMemFree(event);
            continue;
        }
        if (RFB* back = TakeSlot(queue)) {
            back->rxType = type;
            back->event = event;
        }
    }
}

CSerialOID::TFCB* CSerialOID::findTxDoneBySeq(std::uint8_t seq)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    SQueue<TFCB>& queue = m_pTxQ->done;
    if (queue.count && queue.head->eTxState == 2 && queue.head->seq > seq) {
        CtpTrace("ERROR: TX Done Status Seq. no is great than request CMD Seq. no\n");
        return nullptr;
    }
    while (TFCB* node = RemoveHead(queue)) {
        if (node->seq == seq)
            return node;
        CtpTrace("ERROR: Discard TX Done Status with CMD seq.: 0x%x\n", node->seq);
        node->eTxState = 0;
    }
    return nullptr;
}
