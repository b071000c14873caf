/*
 * Keeps the settings, handle and thread state of one serial port behind the IoChannel interface.
 * Callers drive it through the overridden methods and change settings at run time through
 * IoControl. The port primitives receive the handle as an argument, so an override needs no access
 * to the private m_port. Three mutexes and several atomics divide the state between threads; the
 * plain members have no protection of their own.
 */
#pragma once
// A serial port channel: a receive thread with optional software flow control (escaping modes
// 1 to 3 and an XON timer), the sync-word handshake, re-opening of a port that disappears and
// comes back, and writes serialised against reads. The twelve port primitives are virtual.
#include "QzvCommIO.h"
#include "TremoComm/IoChannel.h"
#include "TremoComm/Rs232Escaping.h"

#include <condition_variable>
#include <mutex>
#include <vector>

namespace tremo {

// The argument travels through IoControl as void*, so the compiler cannot check that its type fits
// the code. The values are explicit and skip 0x1008, so a new entry does not shift the others.
enum IoChannelControlCode : int {
    SET_BAUDRATE = 0x1000,
    SET_FLOWCONTROL = 0x1001,
    SET_PORT = 0x1002,
    RESUME_FLOW = 0x1003,
    GET_HANDLE = 0x1004,
    SET_AUTO_RECONN_TO_SAME_COM_NUM = 0x1005,
    SET_CHANNEL_TX_RX_DEBUG = 0x1006,
    SET_CHANNEL_DISABLE_INIT_SYNC = 0x1007,
    SET_COMMSTATE = 0x1009,
    GET_COMMSTATE = 0x100A,
    SET_COMMTIMEOUTS = 0x100B,
    GET_COMMTIMEOUTS = 0x100C,
    DISABLE_FLOW_TIMER = 0x100D,
    SET_TX_HOOK = 0x100E,
    SET_RX_HOOK = 0x100F,
};

// Transmit hook: (data, whole size, user), called after every write attempt.
using TxHookFunction = void (*)(const std::uint8_t* data, int size, void* user);
// A plain function pointer cannot carry captured state, so anything the hook needs has to come
// through user.
struct TxHook {
    TxHookFunction function = nullptr;
    void* user = nullptr;
};

class Rs232Channel : public IoChannel {
public:
    enum Status { kStatusOk = 0, kStatusReadTimeout = 1, kStatusReadErrors = 2, kStatusWriteErrors = 3, kStatusOpenFailed = 4 };
    // Stored as bytes, not as a 32-bit integer, so the order is AC DB CF E5 on any endianness.
    static constexpr std::uint8_t kSyncWord[4] = {0xAC, 0xDB, 0xCF, 0xE5};

    Rs232Channel(int comNumber, int baudRate, int flowControl, int rxReadTimeout);
    ~Rs232Channel() override;

    int Run() override;
    int IoControl(int code, void* argument, void* extra) override;
    bool Open() override;
    void Close() override;
    bool Send(const std::uint8_t* data, int* length) override;
    int GetStatus() override { return m_status; }
    void Stop() override;

    int ComNumber() const { return m_comNumber; }
    std::uint32_t ReadTimeout() const { return m_rxReadTimeout; }

protected:
    // Calls made while Rs232Channel's own constructor or destructor runs reach the versions of
    // this class, not a subclass's overrides.
    virtual QzvHandle OpenComPort(int comNumber);
    virtual void CloseComPort(QzvHandle& handle);
    virtual bool WritePort(QzvHandle h, const void* data, std::uint32_t size, std::uint32_t* written);
    virtual bool ReadPort(QzvHandle h, void* data, std::uint32_t size, std::uint32_t* read);
    virtual bool SetCommState(QzvHandle h, const QzvDcb& dcb);
    virtual bool SetCommTimeouts(QzvHandle h, const QzvCommTimeouts& timeouts);
    virtual bool GetCommState(QzvHandle h, QzvDcb& dcb);
    virtual bool GetCommTimeouts(QzvHandle h, QzvCommTimeouts& timeouts);
    virtual bool PurgeComm(QzvHandle h, std::uint32_t flags);
    virtual bool ClearCommError(QzvHandle h, std::uint32_t* errors, QzvComStat* status);
    virtual bool SetupComm(QzvHandle h, std::uint32_t rxSize, std::uint32_t txSize);
    virtual bool GetCommModemStatus(QzvHandle h, std::uint32_t* status);

    // Writers waiting for the port lock right now.
    int WritersWaiting() const { return m_writePending; }

    bool m_txRxDebug = false;

private:
    bool SetUpPort();
    void ClosePort();
    bool SetBaudRate(int value);
    void ErrorStep(bool reading);
    void HandshakeStep(bool first);
    void ResetHandshake();
    bool WriteAll(const std::uint8_t* data, int size);
    void FlowTimerStep();
    void StartFlowTimer();
    void StopFlowTimer();
    bool SleepUnlessStopped(int ms);
    void DeliverRead(const std::uint8_t* data, int n);

    int m_comNumber;
    int m_baudRate;
    int m_flowControl;
    QzvHandle m_port = -1;
    std::uint32_t m_rxReadTimeout;
    // Has no default here, like the four constructor settings above, so the constructor must set
    // it before anything reads it.
    bool m_cvSupported;
    std::condition_variable m_writeDone;
    std::mutex m_portLock;
    // Writers waiting for the port lock (the flow timer and a sender may wait together).
    std::atomic<int> m_writePending{0};
    std::uint32_t m_writeTimeoutLogs = 0;
    std::mutex m_escapeLock;
    // Escape checks no bounds: a buffer it writes to needs twice the message size, 200 bytes for
    // 100 bytes of 0x11.
    std::vector<std::uint8_t> m_escapeBuffer;
    std::vector<std::uint8_t> m_readBuffer;
    std::mutex m_stopLock;
    std::condition_variable m_stopSignal;
    std::atomic<bool> m_stopRequested{false};
    TxHook m_txHook;
    std::atomic<int> m_status{0};
    // Plain, unlike m_status, so two threads must not touch these counters or the handshake fields
    // below without a common lock.
    int m_readErrorCount = 0;
    int m_writeErrorCount = 0;
    bool m_handshakeSent = false;
    bool m_handshakeDone = false;
    int m_idleReads = 0;
    int m_handshakeTries = 0;
    bool m_handshakeDisabled = false;
    // Assigning to or destroying a std::thread that is still joinable ends the process, so it must
    // be joined first.
    std::thread m_flowTimer;
    std::atomic<bool> m_flowTimerStop{false};
    bool m_flowTimerEnabled = true;
    // Starts in mode 1 and remembers an escape whose second byte has not arrived, so reads must be
    // fed to it in order.
    Rs232Escaping m_unescaper;
    bool m_autoReconnect = false;
    bool m_portGone = false;
    bool m_reopenReported = true;
};

}  // namespace tremo
