#include "ruxproxy/CRuxPipeServer.h"

#include "ruxproxy/CRuxUpdateOperations.h"
#include "ruxproxy/RuxConsole.h"
#include "ruxproxy/RuxLocalPipe.h"
#include "ruxproxy/RuxProcess.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSecondBeforeDrop = 1000;
// How long a stop waits for a request that is with the update service.
constexpr int kStopGraceMilliseconds = 500;

void Signal(int fd)
{
    const std::uint64_t one = 1;
    if (fd >= 0 && ::write(fd, &one, sizeof one) < 0) {
        // Already signalled: the counter is full, the loop wakes anyway.
    }
}

void Drain(int fd)
{
    std::uint64_t count = 0;
    if (::read(fd, &count, sizeof count) < 0) {
        // Nothing was pending.
    }
}

void CopyReply(char* buffer, const std::string& text)
{
    std::snprintf(buffer, kRuxMessageSize, "%s", text.c_str());
}

std::string ProgressText(std::int32_t status, std::int32_t percent)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d,%d", status, percent);
    return text;
}

} // namespace

CRuxPipeServer::CRuxPipeServer(std::string socketPath, std::string version, CRuxUpdateOperations& operations,
                               int sweepMilliseconds)
    : m_socketPath(std::move(socketPath)), m_version(std::move(version)), m_operations(operations),
      m_sweepMilliseconds(sweepMilliseconds > 0 ? sweepMilliseconds : kRuxSweepMilliseconds)
{
    m_wakeup = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_finishedSignal = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

CRuxPipeServer::~CRuxPipeServer()
{
    StopWorker();
    for (SConnection& connection : m_connections)
        Drop(connection);
    if (m_listener >= 0) {
        ::close(m_listener);
        ::unlink(m_socketPath.c_str());
    }
    if (m_wakeup >= 0)
        ::close(m_wakeup);
    if (m_finishedSignal >= 0)
        ::close(m_finishedSignal);
}

void CRuxPipeServer::Stop()
{
    // Only async-signal-safe work here: an atomic store and a write.
    m_stopRequested = true;
    Signal(m_wakeup);
}

void CRuxPipeServer::RunWorker()
{
    std::unique_lock<std::mutex> lock(m_workLock);
    for (;;) {
        m_workChanged.wait(lock, [this] { return m_workerStop || !m_queue.empty(); });
        if (m_workerStop)
            return;
        SConnection* connection = m_queue.front();
        m_queue.pop_front();
        m_workerBusy = true;
        lock.unlock();
        const int result = DispatchRequest(*connection);
        lock.lock();
        connection->result = result;
        m_finished.push_back(connection);
        m_workerBusy = false;
        m_workChanged.notify_all();
        Signal(m_finishedSignal);
    }
}

bool CRuxPipeServer::WorkerIdle(int waitMilliseconds)
{
    std::unique_lock<std::mutex> lock(m_workLock);
    const auto idle = [this] { return !m_workerBusy && m_queue.empty(); };
    if (waitMilliseconds <= 0)
        return idle();
    return m_workChanged.wait_for(lock, std::chrono::milliseconds(waitMilliseconds), idle);
}

void CRuxPipeServer::StopWorker()
{
    {
        std::lock_guard<std::mutex> lock(m_workLock);
        m_workerStop = true;
        m_queue.clear();
    }
    m_workChanged.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

bool CRuxPipeServer::AnswerFinished()
{
    Drain(m_finishedSignal);
    std::vector<SConnection*> finished;
    {
        std::lock_guard<std::mutex> lock(m_workLock);
        finished.swap(m_finished);
    }
    bool goOn = true;
    for (SConnection* connection : finished) {
        connection->waiting = false;
        if (goOn)
            goOn = Answer(*connection, connection->result);
    }
    return goOn;
}

bool CRuxPipeServer::AnsweredAtOnce(const char* request)
{
    const std::vector<std::string> words = SplitRequestLine(request);
    if (words.empty())
        return true;
    switch (MatchCommand(words[0].c_str())) {
    case kRuxGetPid:
    case kRuxNoCommand:
        return true;
    case kRuxUpdate:
    case kRuxUpload:
        // Progress only: read from the transfers' counters.
        for (std::size_t i = 1; i < words.size(); ++i)
            if (words[i] != "-p")
                return false;
        return words.size() > 1;
    default:
        return false;
    }
}

int CRuxPipeServer::UnregisterClient(std::int32_t pid)
{
    m_clients.erase(pid);
    return SweepDeadClients() ? kRuxReplyThenDrop : kRuxReplyThenEnd;
}

bool CRuxPipeServer::SweepDeadClients()
{
    std::vector<std::int32_t> ended;
    for (const std::int32_t pid : m_clients)
        if (!RuxProcessAlive(pid))
            ended.push_back(pid);
    for (const std::int32_t pid : ended)
        m_clients.erase(pid);
    return !m_clients.empty();
}

int CRuxPipeServer::CloseAfterEnd()
{
    m_operations.CloseConnections();
    return kRuxReplyThenEnd;
}

void CRuxPipeServer::Drop(SConnection& connection)
{
    if (connection.fd >= 0)
        ::close(connection.fd);
    connection.fd = -1;
    connection.peer = 0;
    connection.waiting = false;
}

void CRuxPipeServer::Accept()
{
    const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    pid_t pid = 0;
    uid_t uid = 0;
    if (!RuxPeerCredentials(fd, pid, uid) || uid != ::geteuid()) {
        RuxPrint("Refused a client of user %d\n", static_cast<int>(uid));
        ::close(fd);
        return;
    }
    for (SConnection& connection : m_connections) {
        if (connection.fd < 0) {
            connection.fd = fd;
            connection.peer = pid;
            return;
        }
    }
    ::close(fd); // not reached: the listener is watched only while an instance is free
}

int CRuxPipeServer::RunPipeServer()
{
    if (m_wakeup < 0 || m_finishedSignal < 0)
        return -1;
    int error = 0;
    m_listener = RuxCreateListener(m_socketPath, error);
    if (m_listener < 0) {
        RuxPrint("GetLastError=%d\n", error);
        return -2;
    }
    m_workerStop = false;
    m_worker = std::thread(&CRuxPipeServer::RunWorker, this);
    int result = ServeUntilEnd();
    if (m_stopRequested) {
        // A stop ends the proxy within a second: a request or transfer still waiting on the
        // service after a short grace is left to the program's end.
        if (WorkerIdle(kStopGraceMilliseconds) && !m_operations.TransfersRunning()) {
            StopWorker();
            result = CloseAfterEnd();
        } else {
            m_leftBehind = true;
            result = kRuxReplyThenEnd;
        }
    } else {
        StopWorker();
        if (result == kRuxReplyThenEnd)
            result = CloseAfterEnd();
    }
    for (SConnection& connection : m_connections)
        Drop(connection);
    ::close(m_listener);
    m_listener = -1;
    ::unlink(m_socketPath.c_str());
    return result;
}

int CRuxPipeServer::ServeUntilEnd()
{
    for (;;) {
        std::vector<pollfd> watched;
        std::vector<SConnection*> owners;
        watched.push_back({m_wakeup, POLLIN, 0});
        owners.push_back(nullptr);
        watched.push_back({m_finishedSignal, POLLIN, 0});
        owners.push_back(nullptr);
        bool free = false;
        for (SConnection& connection : m_connections) {
            if (connection.fd >= 0) {
                if (!connection.waiting) {
                    watched.push_back({connection.fd, POLLIN, 0});
                    owners.push_back(&connection);
                }
            } else {
                free = true;
            }
        }
        // An eleventh client waits in the listener's queue until an instance is free.
        if (free) {
            watched.push_back({m_listener, POLLIN, 0});
            owners.push_back(nullptr);
        }
        const int ready = ::poll(watched.data(), watched.size(), m_sweepMilliseconds);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return -3;
        }
        if (ready == 0) {
            // The sweep touches the connections: not while the worker uses them (its request
            // ends at the service's time-outs; the next quiet period sweeps).
            if (!WorkerIdle())
                continue;
            if (!SweepDeadClients()) {
                m_operations.Trace("Pipe client may be killed! Closing pipe server...");
                return kRuxReplyThenEnd;
            }
            m_operations.CloseConnections();
            continue;
        }
        if (watched[0].revents)
            return kRuxReplyThenEnd;
        if (watched[1].revents && !AnswerFinished())
            return kRuxReplyThenEnd;
        for (std::size_t i = 2; i < watched.size(); ++i) {
            if (!watched[i].revents)
                continue;
            if (!owners[i]) {
                Accept();
            } else if (!Serve(*owners[i])) {
                return kRuxReplyThenEnd;
            }
        }
    }
}

bool CRuxPipeServer::Serve(SConnection& connection)
{
    const int length = RuxReceiveMessage(connection.fd, connection.request);
    if (length < 0) {
        Drop(connection);
        return true;
    }
    const int handle = connection.fd;
    if (MatchCommand(connection.request) == kRuxNoCommand) {
        RuxPrint("[%d]Invalid Request: %s\n", handle, connection.request);
        Drop(connection);
        return true;
    }
    RuxPrint("[%d]Request: %s\n", handle, connection.request);
    if (!AnsweredAtOnce(connection.request)) {
        connection.waiting = true;
        {
            std::lock_guard<std::mutex> lock(m_workLock);
            m_queue.push_back(&connection);
        }
        m_workChanged.notify_all();
        return true;
    }
    return Answer(connection, DispatchRequest(connection));
}

bool CRuxPipeServer::Answer(SConnection& connection, int result)
{
    if (result == kRuxDropNoReply) {
        Drop(connection);
        return true;
    }
    const bool sent = RuxSendMessage(connection.fd, connection.reply);
    if (result == kRuxReplyThenEnd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kSecondBeforeDrop));
        return false;
    }
    if (result == kRuxReplyThenDrop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kSecondBeforeDrop));
        Drop(connection);
    } else if (!sent) {
        Drop(connection);
    }
    return true;
}

std::int32_t CRuxPipeServer::OwnPid(const std::vector<std::string>& words, pid_t peer)
{
    if (words.size() < 2)
        return -1;
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(words[1].c_str(), &end, 10);
    if (errno != 0 || end == words[1].c_str() || *end != '\0' || pid != peer)
        return -1;
    return static_cast<std::int32_t>(pid);
}

int CRuxPipeServer::Cancel(bool& busy, int (CRuxUpdateOperations::*cancel)(), const char* failure,
                           std::string& reply)
{
    int result = 0;
    if (busy && (result = (m_operations.*cancel)()) != 0) {
        reply = failure;
        return result;
    }
    busy = false;
    reply = "done";
    return result;
}

int CRuxPipeServer::Started(int result, bool& busy, std::atomic<std::int32_t>& status, const char* started,
                            const char* failure, std::string& reply)
{
    if (result == 0) {
        busy = true;
        reply = started;
    } else {
        status = -1;
        reply = failure;
    }
    return result;
}

int CRuxPipeServer::DispatchUpdate(const std::vector<std::string>& words, std::string& reply)
{
    int result = kRuxDropNoReply;
    CRuxOptionScanner scanner(words, "tvpcd:");
    for (int option; (option = scanner.Next()) != -1;) {
        switch (option) {
        case 't':
            result = m_operations.DownloadRuxProxyConsole(m_version);
            if (result == 0 || result == 7004)
                reply = "done";
            break;
        case 'v': {
            std::string text;
            result = m_operations.GetLatestVersion(text);
            reply = result == 0 ? text.substr(0, 259) : std::string(kRuxNoVersionList);
            break;
        }
        case 'p':
            reply = ProgressText(CRuxUpdateOperations::s_downloadStatus, CRuxUpdateOperations::s_downloadPercent);
            result = 0;
            break;
        case 'c':
            result = Cancel(m_operations.m_downloadBusy, &CRuxUpdateOperations::CancelDownload,
                            "failed to cancel download", reply);
            break;
        case 'd':
            result = Started(m_operations.DownloadInstaller(scanner.Argument()), m_operations.m_downloadBusy,
                             CRuxUpdateOperations::s_downloadStatus, "download started", "failed to download", reply);
            break;
        default:
            reply = "arg invalid";
            return kRuxDropNoReply;
        }
    }
    return result;
}

int CRuxPipeServer::DispatchUpload(const std::vector<std::string>& words, std::string& reply)
{
    int result = kRuxDropNoReply;
    CRuxOptionScanner scanner(words, "pcf:");
    for (int option; (option = scanner.Next()) != -1;) {
        switch (option) {
        case 'p':
            reply = ProgressText(CRuxUpdateOperations::s_uploadStatus, CRuxUpdateOperations::s_uploadPercent);
            result = 0;
            break;
        case 'f': {
            const std::string& argument = scanner.Argument();
            const std::size_t comma = argument.find(',');
            const std::string file = argument.substr(0, comma);
            const std::string destination = comma == std::string::npos ? std::string() : argument.substr(comma + 1);
            result = Started(m_operations.UploadLogFile(file, destination), m_operations.m_uploadBusy,
                             CRuxUpdateOperations::s_uploadStatus, "upload started", "failed to upload", reply);
            break;
        }
        case 'c':
            result = Cancel(m_operations.m_uploadBusy, &CRuxUpdateOperations::CancelUpload, "failed to cancel upload",
                            reply);
            break;
        default:
            reply = "arg invalid";
            return kRuxDropNoReply;
        }
    }
    return result;
}

int CRuxPipeServer::DispatchRequest(SConnection& connection)
{
    std::memset(connection.reply, 0, sizeof connection.reply);
    const std::vector<std::string> words = SplitRequestLine(connection.request);
    if (words.empty())
        return kRuxDropNoReply;
    std::string reply;
    int result = kRuxDropNoReply;
    switch (MatchCommand(words[0].c_str())) {
    case kRuxGetPid:
        reply = std::to_string(::getpid());
        result = 0;
        break;
    case kRuxStartService: {
        // Only a client process registers itself.
        const std::int32_t pid = OwnPid(words, connection.peer);
        if (pid < 0)
            return kRuxDropNoReply;
        RegisterClient(pid);
        result = 0;
        for (int c = 0; c < CRuxUpdateOperations::kConnectionCount && result == 0; ++c)
            result = m_operations.ConnectWebServer(static_cast<CRuxUpdateOperations::EConnection>(c));
        if (result == 0) {
            reply = "done";
        } else {
            result = UnregisterClient(pid);
            reply = "fail";
        }
        break;
    }
    case kRuxUpdate:
        result = DispatchUpdate(words, reply);
        if (reply == "arg invalid")
            return kRuxDropNoReply;
        break;
    case kRuxInstall:
        if (words.size() < 2)
            return kRuxDropNoReply;
        result = m_operations.InstallUpdate(words[1]);
        if (result == 0)
            reply = "done";
        break;
    case kRuxUpload:
        result = DispatchUpload(words, reply);
        if (reply == "arg invalid")
            return kRuxDropNoReply;
        break;
    case kRuxLog: {
        std::string text;
        bool given = false;
        CRuxOptionScanner scanner(words, "o:");
        for (int option; (option = scanner.Next()) != -1;) {
            if (option != 'o')
                return kRuxDropNoReply;
            text = scanner.Argument();
            given = true;
        }
        if (!given)
            return kRuxDropNoReply;
        result = m_operations.Trace(text);
        if (result == 0)
            reply = "done";
        break;
    }
    case kRuxCloseServer: {
        const std::int32_t pid = OwnPid(words, connection.peer);
        if (pid < 0)
            return kRuxDropNoReply;
        result = UnregisterClient(pid);
        reply = "done";
        break;
    }
    case kRuxNoCommand:
        return kRuxDropNoReply;
    }
    CopyReply(connection.reply, reply);
    RuxPrint("[%d]Response: %s\n", connection.fd, connection.reply);
    return result;
}
