#pragma once
// The proxy's server: one poll() loop over the listening socket and at most ten client
// connections, one request and one reply at a time per connection, the registry of client
// processes and the sweep that ends the proxy when none of them is alive. Requests that reach
// the update service run one after another on a worker thread, so a service that is slow to
// answer holds up only the connections waiting for it: the loop keeps accepting, answering
// get_pid and progress requests and ends on Stop() at once.
#include "ruxproxy/RuxPipeProtocol.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

class CRuxUpdateOperations;

// Ten minutes without a request: the sweep. RUXPROXY_SWEEP_MS names another period.
constexpr int kRuxSweepMilliseconds = 600000;
constexpr int kRuxMaxConnections = 10;

class CRuxPipeServer
{
public:
    CRuxPipeServer(std::string socketPath, std::string version, CRuxUpdateOperations& operations,
                   int sweepMilliseconds = kRuxSweepMilliseconds);
    ~CRuxPipeServer();
    CRuxPipeServer(const CRuxPipeServer&) = delete;
    CRuxPipeServer& operator=(const CRuxPipeServer&) = delete;

    // Serves until the last client is gone (99) or a failure (-1, -2 the socket cannot be
    // made or the name is in use, -3 the wait failed).
    int RunPipeServer();
    // Ends the loop from another thread or a signal handler; RunPipeServer then returns 99.
    void Stop();
    // After RunPipeServer: a stop found a request or a transfer still waiting on the service and
    // left it (the program then ends without waiting for it).
    bool LeftWorkBehind() const { return m_leftBehind; }

    // The registry, as start_service and close_server change it.
    void RegisterClient(std::int32_t pid) { m_clients.insert(pid); }
    int UnregisterClient(std::int32_t pid);
    bool SweepDeadClients();
    const std::set<std::int32_t>& Clients() const { return m_clients; }

private:
    struct SConnection {
        int fd = -1;
        pid_t peer = 0;
        // The request is with the worker: the connection is not read until its reply is sent.
        bool waiting = false;
        int result = 0;
        char request[kRuxMessageSize] = {};
        char reply[kRuxMessageSize] = {};
    };

    int ServeUntilEnd();
    void Accept();
    void Drop(SConnection& connection);
    // Reads and checks one request; answers it at once or hands it to the worker. False when
    // the loop is to end.
    bool Serve(SConnection& connection);
    // Sends the reply of a dispatched request and does what its result says; false when the
    // loop is to end.
    bool Answer(SConnection& connection, int result);
    // Whether the request is answered without the update service (get_pid, progress).
    static bool AnsweredAtOnce(const char* request);
    void RunWorker();
    // Answers the requests the worker has finished; false when the loop is to end.
    bool AnswerFinished();
    // Whether the worker has nothing to do; with a wait, for at most that long.
    bool WorkerIdle(int waitMilliseconds = 0);
    void StopWorker();
    int DispatchRequest(SConnection& connection);
    int DispatchUpdate(const std::vector<std::string>& words, std::string& reply);
    int DispatchUpload(const std::vector<std::string>& words, std::string& reply);
    // -c of a direction: nothing to do when no transfer is marked running.
    int Cancel(bool& busy, int (CRuxUpdateOperations::*cancel)(), const char* failure, std::string& reply);
    // The reply to starting a transfer: a failure marks the direction's status -1.
    static int Started(int result, bool& busy, std::atomic<std::int32_t>& status, const char* started,
                       const char* failure, std::string& reply);
    // The pid argument of start_service and close_server: the requesting process's own, else -1.
    static std::int32_t OwnPid(const std::vector<std::string>& words, pid_t peer);
    int CloseAfterEnd();

    std::string m_socketPath;
    std::string m_version;
    CRuxUpdateOperations& m_operations;
    int m_sweepMilliseconds;
    int m_listener = -1;
    int m_wakeup = -1;
    int m_finishedSignal = -1;
    std::atomic<bool> m_stopRequested{false};
    bool m_leftBehind = false;
    std::thread m_worker;
    std::mutex m_workLock;
    std::condition_variable m_workChanged;
    std::deque<SConnection*> m_queue;
    std::vector<SConnection*> m_finished;
    bool m_workerBusy = false;
    bool m_workerStop = false;
    std::array<SConnection, kRuxMaxConnections> m_connections;
    std::set<std::int32_t> m_clients;
};
