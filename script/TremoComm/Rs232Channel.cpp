#include "TremoComm/Rs232Channel.h"

#include "TremoComm/ComPortEnumerator.h"
#include "TremoComm/DataReceiver.h"
#include "TremoComm/ModuleLog.h"
#include "winapi/SerialApi.h"

#include <cerrno>
#include <chrono>
#include <ctime>

namespace tremo {

namespace {

constexpr int kReadBufferSize = 524288;
constexpr int kMaxEscapedMessage = 65535;
constexpr std::uint8_t kXon = 0x11;

// Local time as a file-time value (100 ns steps since 1601), for the timing trace.
unsigned long long LocalFileTime()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ticks = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() * 10;
    return static_cast<unsigned long long>(ticks + local.tm_gmtoff * 10000000LL + 116444736000000000LL);
}

}  // namespace

constexpr std::uint8_t Rs232Channel::kSyncWord[4];

Rs232Channel::Rs232Channel(int comNumber, int baudRate, int flowControl, int rxReadTimeout)
    : m_comNumber(comNumber),
      m_baudRate(baudRate),
      m_flowControl(flowControl >= 1 && flowControl <= 3 ? flowControl : 0),
      m_rxReadTimeout(rxReadTimeout != 0 ? static_cast<std::uint32_t>(rxReadTimeout) : 50),
      m_cvSupported(rxReadTimeout != 0),
      m_escapeBuffer(2 * kMaxEscapedMessage),
      m_unescaper(m_flowControl)
{
    if (m_cvSupported)
        ModuleLog::Log(1, "[RS232 Channel] Optimised Tx thread sync with Rx read timeout=%ums", m_rxReadTimeout);
    else
        ModuleLog::Log(1, "[RS232 Channel] Tx thread is not using conditional variables. Rx read timeout=%ums", 50u);
}

Rs232Channel::~Rs232Channel() { Close(); }

QzvHandle Rs232Channel::OpenComPort(int comNumber) { return SerialApi::Open(comNumber); }
void Rs232Channel::CloseComPort(QzvHandle& handle) { SerialApi::Close(handle); }
bool Rs232Channel::WritePort(QzvHandle h, const void* d, std::uint32_t s, std::uint32_t* w) { return SerialApi::Write(h, d, s, w); }
bool Rs232Channel::ReadPort(QzvHandle h, void* d, std::uint32_t s, std::uint32_t* r) { return SerialApi::Read(h, d, s, r); }
bool Rs232Channel::SetCommState(QzvHandle h, const QzvDcb& dcb) { return SerialApi::SetState(h, dcb); }
bool Rs232Channel::SetCommTimeouts(QzvHandle h, const QzvCommTimeouts& t) { return SerialApi::SetTimeouts(h, t); }
bool Rs232Channel::GetCommState(QzvHandle h, QzvDcb& dcb) { return SerialApi::GetState(h, dcb); }
bool Rs232Channel::GetCommTimeouts(QzvHandle h, QzvCommTimeouts& t) { return SerialApi::GetTimeouts(h, t); }
bool Rs232Channel::PurgeComm(QzvHandle h, std::uint32_t f) { return SerialApi::Purge(h, f); }
bool Rs232Channel::ClearCommError(QzvHandle h, std::uint32_t* e, QzvComStat* s) { return SerialApi::ClearError(h, e, s); }
bool Rs232Channel::SetupComm(QzvHandle h, std::uint32_t rx, std::uint32_t tx) { return SerialApi::SetupQueues(h, rx, tx); }
bool Rs232Channel::GetCommModemStatus(QzvHandle h, std::uint32_t* s) { return SerialApi::GetModemStatus(h, s); }

bool Rs232Channel::SetUpPort()
{
    m_port = OpenComPort(m_comNumber);
    if (m_port < 0) {
        ModuleLog::LogSystemError(283, 0, true);
        ClosePort();
        return false;
    }
    std::uint32_t errors = 0;
    QzvComStat stat{};
    ClearCommError(m_port, &errors, &stat);
    if (!SetupComm(m_port, 65536, 8192)) {
        ModuleLog::LogSystemError(290, 0, true);
        ModuleLog::Log(1, "Error in changing TX/RX buffer\r\n");
        ClosePort();
        return false;
    }
    SetBaudRate(m_baudRate);
    ClearCommError(m_port, &errors, &stat);
    QzvDcb dcb{};
    if (!GetCommState(m_port, dcb)) {
        ModuleLog::LogSystemError(301, 0, true);
        ClosePort();
        return false;
    }
    if (m_flowControl != 0) {
        dcb.DCBlength = 28;
        dcb.BaudRate = static_cast<std::uint32_t>(m_baudRate);
        dcb.ByteSize = 8;
        dcb.Parity = 0;
        dcb.StopBits = 0;
        dcb.XonChar = 0x11;
        dcb.XoffChar = 0x13;
        dcb.ErrorChar = dcb.EofChar = dcb.EvtChar = 0;
        std::uint32_t flags = dcb.flags;
        flags &= ~static_cast<std::uint32_t>(kDcbParity | kDcbOutxCtsFlow | kDcbOutxDsrFlow | kDcbDtrControlMask | kDcbDsrSensitivity
                                             | kDcbTxContinueOnXoff | kDcbErrorChar | kDcbNull | kDcbRtsControlMask | kDcbAbortOnError);
        flags |= kDcbBinary | kDcbDtrControlEnable | kDcbOutX | kDcbInX | kDcbRtsControlEnable;
        dcb.flags = flags;
        ClearCommError(m_port, &errors, &stat);
        if (!SetCommState(m_port, dcb)) {
            ModuleLog::LogSystemError(336, 0, true);
            ModuleLog::Log(1, "Error in enabling flow control\r\n");
            ClosePort();
            return false;
        }
    }
    if (!PurgeComm(m_port, kPurgeTxAbort | kPurgeRxAbort | kPurgeTxClear | kPurgeRxClear)) {
        ModuleLog::LogSystemError(344, 0, true);
        ClosePort();
        return false;
    }
    const QzvCommTimeouts timeouts{1, 0, m_rxReadTimeout, 0, 1000};
    if (!SetCommTimeouts(m_port, timeouts)) {
        ModuleLog::LogSystemError(365, 0, true);
        ModuleLog::Log(1, "Error in enabling COM polling mode\r\n");
        ClosePort();
        return false;
    }
    return true;
}

void Rs232Channel::ClosePort()
{
    if (m_port >= 0)
        CloseComPort(m_port);
    m_port = -1;
}

bool Rs232Channel::SetBaudRate(int value)
{
    if (m_port < 0)
        return false;
    QzvDcb dcb{};
    if (!GetCommState(m_port, dcb)) {
        ModuleLog::LogSystemError(99, 0, true);
        return false;
    }
    dcb.BaudRate = static_cast<std::uint32_t>(value);
    if (!SetCommState(m_port, dcb)) {
        ModuleLog::LogSystemError(105, 0, true);
        return false;
    }
    PurgeComm(m_port, kPurgeTxAbort | kPurgeRxAbort | kPurgeTxClear | kPurgeRxClear);
    m_baudRate = value;
    return true;
}

bool Rs232Channel::Open()
{
    if (!m_sink || !SetUpPort()) {
        m_status = kStatusOpenFailed;
        return false;
    }
    m_stopRequested = false;
    ResetHandshake();
    if (!StartThread()) {
        m_status = kStatusOpenFailed;
        ClosePort();
        return false;
    }
    return true;
}

void Rs232Channel::Stop()
{
    {
        std::lock_guard<std::mutex> guard(m_stopLock);
        m_stopRequested = true;
    }
    m_stopSignal.notify_all();
    m_writeDone.notify_all();
}

void Rs232Channel::Close()
{
    Stop();
    JoinThread();
    if (m_port >= 0) {
        NotifyEvent(2);
        std::lock_guard<std::mutex> guard(m_portLock);
        ClosePort();
    }
}

bool Rs232Channel::SleepUnlessStopped(int ms)
{
    std::unique_lock<std::mutex> lock(m_stopLock);
    return !m_stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopRequested.load(); });
}

void Rs232Channel::ResetHandshake()
{
    m_handshakeSent = m_handshakeDone = false;
    m_idleReads = m_handshakeTries = 0;
}

void Rs232Channel::HandshakeStep(bool first)
{
    if (m_handshakeDisabled) {
        m_handshakeSent = m_handshakeDone = true;
        return;
    }
    if (!m_handshakeSent) {
        m_handshakeSent = true;
        WriteAll(kSyncWord, 4);
        NotifyEvent(1);
    }
    if (first) {
        WriteAll(kSyncWord, 4);
        ModuleLog::Log(1, "Doing port connection handshaking( %d ).", m_handshakeTries);
        return;
    }
    if (m_handshakeDone)
        return;
    if (++m_idleReads < 250)
        return;
    m_idleReads = 0;
    if (++m_handshakeTries == 20) {
        ModuleLog::Log(1, "Stop doing port connection handshaking( MAX_TRY: %d )", 20);
        m_handshakeDone = true;
    }
    WriteAll(kSyncWord, 4);
    ModuleLog::Log(1, "Doing port connection handshaking( %d ).", m_handshakeTries);
}

void Rs232Channel::ErrorStep(bool reading)
{
    int& count = reading ? m_readErrorCount : m_writeErrorCount;
    ++count;
    std::uint32_t errors = 0;
    QzvComStat stat{};
    if (count <= 5) {
        ModuleLog::LogSystemError(reading ? 771 : 787, 0, true);
        ClearCommError(m_port, &errors, &stat);
        ModuleLog::Log(0, "%s ", reading ? "Error in reading COM > " : "Error in writing COM > ");
        ModuleLog::Log(1, "ComError=0x%08X, ComState={ (%d,%d,%d,%d,%d,%d,%d), %lu, %lu }.\r\n", errors,
                       int(stat.flags & 1), int((stat.flags >> 1) & 1), int((stat.flags >> 2) & 1), int((stat.flags >> 3) & 1),
                       int((stat.flags >> 4) & 1), int((stat.flags >> 5) & 1), int((stat.flags >> 6) & 1),
                       static_cast<unsigned long>(stat.cbInQue), static_cast<unsigned long>(stat.cbOutQue));
    } else {
        m_status = reading ? kStatusReadErrors : kStatusWriteErrors;
        ClearCommError(m_port, &errors, &stat);
    }
}

void Rs232Channel::StartFlowTimer()
{
    if (!m_flowTimerEnabled || m_flowControl == 0)
        return;
    WriteAll(&kXon, 1);
    m_flowTimerStop = false;
    try {
        m_flowTimer = std::thread([this] {
            while (!m_flowTimerStop) {
                if (!SleepUnlessStopped(300))
                    break;
                if (!m_flowTimerStop)
                    FlowTimerStep();
            }
        });
    } catch (...) {
        ModuleLog::Log(1, "Failed in creating flow control timer thread!(SW flow control will not work normally)\r\n");
    }
}

void Rs232Channel::StopFlowTimer()
{
    m_flowTimerStop = true;
    if (m_flowTimer.joinable())
        m_flowTimer.join();
}

void Rs232Channel::FlowTimerStep()
{
    if (m_sink && !m_sink->IsFull() && m_flowControl != 0)
        WriteAll(&kXon, 1);
}

void Rs232Channel::DeliverRead(const std::uint8_t* data, int n)
{
    if (m_flowControl != 0) {
        std::vector<std::uint8_t> out;
        out.reserve(static_cast<std::size_t>(n));
        m_unescaper.SetMode(m_flowControl);
        m_unescaper.Unescape(data, n, out, [](std::uint8_t b) {
            ModuleLog::Log(1, "RS232 escaping error(character:0x%x)!\r\n", b);
        });
        if (m_rxHook.function)
            for (std::uint8_t b : out)
                m_rxHook.function(&b, 1, m_rxHook.user);
        if (!out.empty() && m_sink)
            m_sink->Push(out.data(), static_cast<int>(out.size()));
        return;
    }
    if (m_txRxDebug)
        ModuleLog::Log(1, "[RS232 Channel] CheckIn start");
    if (!m_sink || !m_sink->Push(data, n))
        return;
    if (m_rxHook.function)
        m_rxHook.function(data, n, m_rxHook.user);
    if (m_txRxDebug)
        ModuleLog::Log(1, "[RS232 Channel] CheckIn DONE");
}

int Rs232Channel::Run()
{
    m_readBuffer.resize(kReadBufferSize);
    m_unescaper.Clear();
    StartFlowTimer();
    HandshakeStep(true);
    m_portGone = false;
    m_reopenReported = true;
    while (!m_stopRequested) {
        if (m_portGone) {
            if (ComPortEnumerator::PortExists(m_comNumber)) {
                std::unique_lock<std::mutex> lock(m_portLock);
                const bool reopened = SetUpPort();
                lock.unlock();
                if (reopened) {
                    ModuleLog::Log(1, "[RS232 Channel] Port COM%d appeared! Re-open it!\r\n", m_comNumber);
                    m_portGone = false;
                    m_reopenReported = true;
                    ResetHandshake();
                    HandshakeStep(true);
                } else {
                    if (m_reopenReported)
                        ModuleLog::Log(1, "[RS232 Channel] Port COM%d appeared! But failed to re-open it!\r\n", m_comNumber);
                    m_reopenReported = false;
                    SleepUnlessStopped(1000);
                }
            } else {
                SleepUnlessStopped(1000);
            }
            continue;
        }
        std::uint32_t got = 0;
        bool ok = false;
        unsigned long long lockStart = 0, lockEnd = 0, readEnd = 0;
        // A mutex is no queue: released after a read and taken straight back, the port lock
        // would go to this thread again and again while a writer waits for it, for as long as
        // the port is idle. Without the condition variable the waiting writer takes it first.
        while (!m_cvSupported && m_writePending > 0 && !m_stopRequested)
            SleepUnlessStopped(1);
        {
            lockStart = m_txRxDebug ? LocalFileTime() : 0;
            std::unique_lock<std::mutex> lock(m_portLock);
            if (m_writePending > 0 && m_cvSupported) {
                const unsigned long long sleepStart = m_txRxDebug ? LocalFileTime() : 0;
                m_writeDone.wait_for(lock, std::chrono::milliseconds(5000), [this] { return m_writePending == 0 || m_stopRequested; });
                if (m_txRxDebug) {
                    const unsigned long long sleepEnd = LocalFileTime();
                    if (sleepEnd != sleepStart)
                        ModuleLog::Log(1, "[RS232 Channel] SleepCV satrt time: %llu, end time: %llu", sleepStart, sleepEnd);
                }
            }
            lockEnd = m_txRxDebug ? LocalFileTime() : 0;
            ok = m_port >= 0 && ReadPort(m_port, m_readBuffer.data(), kReadBufferSize, &got);
            readEnd = m_txRxDebug ? LocalFileTime() : 0;
        }
        if (!ok) {
            ErrorStep(true);
            if (m_autoReconnect && !ComPortEnumerator::PortExists(m_comNumber)) {
                ModuleLog::Log(1, "[RS232 Channel] Port COM%d disappeared! Close it! Wait to re-open it...\r\n", m_comNumber);
                if (m_sink)
                    m_sink->Drain(0);
                std::lock_guard<std::mutex> guard(m_portLock);
                if (m_port >= 0) {
                    NotifyEvent(2);
                    ClosePort();
                }
                m_portGone = true;
                m_unescaper.Clear();
            }
            if (m_portGone)
                SleepUnlessStopped(1000);
            else
                std::this_thread::yield();
            continue;
        }
        if (got > 0) {
            if (m_txRxDebug) {
                ModuleLog::Log(1, "[RS232 Channel] ReadFile Size:%d Ret:%d", static_cast<int>(got), 1);
                ModuleLog::Log(1, "[RS232 Channel] Lock satrt time: %llu, end time: %llu", lockStart, lockEnd);
                ModuleLog::Log(1, "[RS232 Channel] Read commport satrt time: %llu, end time: %llu", lockEnd, readEnd);
            }
            m_rxBytes += got;
            m_handshakeDone = true;
            DeliverRead(m_readBuffer.data(), static_cast<int>(got));
            m_status = kStatusOk;
            m_readErrorCount = 0;
            std::this_thread::yield();
        } else {
            std::this_thread::yield();
            m_status = kStatusReadTimeout;
            HandshakeStep(false);
        }
    }
    {
        std::lock_guard<std::mutex> guard(m_portLock);
        std::uint32_t errors = 0;
        QzvComStat stat{};
        if (m_port >= 0)
            ClearCommError(m_port, &errors, &stat);
    }
    StopFlowTimer();
    m_readBuffer.clear();
    m_readBuffer.shrink_to_fit();
    return 0;
}

bool Rs232Channel::Send(const std::uint8_t* data, int* length)
{
    if (m_port < 0 || !length)
        return false;
    const int size = *length;
    if (m_flowControl == 0)
        return WriteAll(data, size);
    if (size > kMaxEscapedMessage || size < 0)
        return false;
    std::lock_guard<std::mutex> guard(m_escapeLock);
    const int n = Rs232Escaping::Escape(m_flowControl, data, size, m_escapeBuffer.data());
    return WriteAll(m_escapeBuffer.data(), n);
}

bool Rs232Channel::WriteAll(const std::uint8_t* data, int size)
{
    if (m_port < 0)
        return false;
    const unsigned long long lockStart = m_txRxDebug ? LocalFileTime() : 0;
    ++m_writePending;
    std::unique_lock<std::mutex> lock(m_portLock);
    --m_writePending;
    if (m_txRxDebug) {
        const unsigned long long lockEnd = LocalFileTime();
        if (lockEnd != lockStart)
            ModuleLog::Log(1, "[RS232 Channel] Get write lock. satrt time: %llu, end time: %llu", lockStart, lockEnd);
    }
    bool result = true;
    int done = 0;
    int retries = 0;
    while (done < size) {
        if (m_port < 0) {
            result = false;
            break;
        }
        std::uint32_t written = 0;
        const bool ok = WritePort(m_port, data + done, static_cast<std::uint32_t>(size - done), &written);
        if (m_txRxDebug)
            ModuleLog::Log(1, "[RS232 Channel] WriteFile Written Size:%d Ret:%d", static_cast<int>(written), ok ? 1 : 0);
        if (m_txHook.function)
            m_txHook.function(data, size, m_txHook.user);
        if (ok) {
            m_status = kStatusOk;
            m_writeErrorCount = 0;
            done += static_cast<int>(written);
            if (done >= size)
                break;
            std::uint32_t errors = 0;
            QzvComStat stat{};
            ClearCommError(m_port, &errors, &stat);
        } else {
            ErrorStep(false);
        }
        if (++retries > 3) {
            ++m_writeTimeoutLogs;
            if (m_writeTimeoutLogs < 12)
                ModuleLog::Log(1, "[RS232 Channel] WriteFile timeout(Retry:%d)", 3);
            else if (m_writeTimeoutLogs == 12)
                ModuleLog::Log(1, "[RS232 Channel] Reach MAX WriteFile timeout logging !");
            result = false;
            break;
        }
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        lock.lock();
    }
    if (m_txRxDebug)
        ModuleLog::Log(1, "[RS232 Channel] write size :%d(%d).", size, result ? 1 : 0);
    lock.unlock();
    m_writeDone.notify_all();
    return result;
}

int Rs232Channel::IoControl(int code, void* argument, void*)
{
    switch (code) {
    case SET_BAUDRATE: {
        if (!argument)
            return -1;
        std::lock_guard<std::mutex> guard(m_portLock);
        return SetBaudRate(*static_cast<int*>(argument)) ? 0 : -1;
    }
    case SET_FLOWCONTROL: {
        if (!argument)
            return -1;
        const int value = *static_cast<int*>(argument);
        m_flowControl = value >= 1 && value <= 3 ? value : 0;
        ModuleLog::Log(1, "[RS232 Channel][IO_CHANNEL_CONTROL_CODE] SET_FLOWCONTROL: %d", value);
        return 0;
    }
    case SET_PORT:
        if (!argument)
            return -1;
        m_comNumber = *static_cast<int*>(argument);
        ModuleLog::Log(1, "[RS232 Channel][IO_CHANNEL_CONTROL_CODE] SET_PORT: %d", m_comNumber);
        return 0;
    case RESUME_FLOW:
        FlowTimerStep();
        return 0;
    case GET_HANDLE:
        if (!argument)
            return -1;
        *static_cast<int*>(argument) = static_cast<int>(m_port);
        return 0;
    case SET_AUTO_RECONN_TO_SAME_COM_NUM:
        if (!argument)
            return -1;
        m_autoReconnect = *static_cast<std::uint8_t*>(argument) != 0;
        ModuleLog::Log(1, "[RS232 Channel][IO_CHANNEL_CONTROL_CODE] SET_AUTO_RECONN_TO_SAME_COM_NUM: %d", m_autoReconnect ? 1 : 0);
        return 0;
    case SET_CHANNEL_TX_RX_DEBUG:
        m_txRxDebug = !m_txRxDebug;
        ModuleLog::Log(1, "[RS232 Channel][IO_CHANNEL_CONTROL_CODE] SET_CHANNEL_TX_RX_DEBUG: %d", m_txRxDebug ? 1 : 0);
        return 0;
    case SET_CHANNEL_DISABLE_INIT_SYNC:
        m_handshakeDisabled = true;
        ModuleLog::Log(1, "[RS232 Channel][IO_CHANNEL_CONTROL_CODE] SET_CHANNEL_DISABLE_INIT_SYNC: %d", 1);
        return 0;
    case SET_COMMSTATE: {
        std::lock_guard<std::mutex> guard(m_portLock);
        return argument && m_port >= 0 && SetCommState(m_port, *static_cast<QzvDcb*>(argument)) ? 0 : -1;
    }
    case GET_COMMSTATE: {
        std::lock_guard<std::mutex> guard(m_portLock);
        return argument && m_port >= 0 && GetCommState(m_port, *static_cast<QzvDcb*>(argument)) ? 0 : -1;
    }
    case SET_COMMTIMEOUTS:
    case GET_COMMTIMEOUTS: {
        const bool set = code == SET_COMMTIMEOUTS;
        const char* name = set ? "SET_COMMTIMEOUTS" : "GET_COMMTIMEOUTS";
        auto* t = static_cast<QzvCommTimeouts*>(argument);
        std::lock_guard<std::mutex> guard(m_portLock);
        const bool ok = t && m_port >= 0 && (set ? SetCommTimeouts(m_port, *t) : GetCommTimeouts(m_port, *t));
        if (!ok) {
            ModuleLog::Log(1, "[RS232 Channel][IO_CHANNEL_CONTROL_CODE] %s: Fail", name);
            return -1;
        }
        ModuleLog::Log(1, "[RS232 Channel][IO_CHANNEL_CONTROL_CODE] %s: ReadIntervalTimeout(%lu), ReadTotalTimeoutMultiplier(%lu), "
                          "ReadTotalTimeoutConstant(%lu), WriteTotalTimeoutMultiplier(%lu), WriteTotalTimeoutConstant(%lu)",
                       name, static_cast<unsigned long>(t->ReadIntervalTimeout), static_cast<unsigned long>(t->ReadTotalTimeoutMultiplier),
                       static_cast<unsigned long>(t->ReadTotalTimeoutConstant), static_cast<unsigned long>(t->WriteTotalTimeoutMultiplier),
                       static_cast<unsigned long>(t->WriteTotalTimeoutConstant));
        return 0;
    }
    case DISABLE_FLOW_TIMER:
        m_flowTimerEnabled = false;
        return 0;
    case SET_TX_HOOK:
        if (!argument)
            return -1;
        m_txHook = *static_cast<TxHook*>(argument);
        return 0;
    case SET_RX_HOOK:
        if (!argument)
            return -1;
        m_rxHook = *static_cast<RxHook*>(argument);
        return 0;
    default:
        return -1;
    }
}

}  // namespace tremo
